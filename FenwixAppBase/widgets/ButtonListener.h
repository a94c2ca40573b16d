#ifndef FENWIX_WIDGETS_BUTTONLISTENER_H
#define FENWIX_WIDGETS_BUTTONLISTENER_H

namespace Fenwix
{

// Callbacks of buttons, identified by integer ids. Listeners are never deleted through this
// interface, so its destructor is protected and not virtual.
class ButtonListener
{
public:
	virtual void ButtonPress(int theId) {}
	virtual void ButtonPress(int theId, int theClickCount) { ButtonPress(theId); }
	virtual void ButtonDepress(int theId) {}
	virtual void ButtonDownTick(int theId) {}
	virtual void ButtonMouseEnter(int theId) {}
	virtual void ButtonMouseLeave(int theId) {}
	virtual void ButtonMouseMove(int theId, int theX, int theY) {}

protected:
	~ButtonListener() {}
};

} // namespace Fenwix

#endif
