#ifndef FENWIX_WIDGETS_SCROLLLISTENER_H
#define FENWIX_WIDGETS_SCROLLLISTENER_H

namespace Fenwix
{

// Told the new position of a scroll bar, identified by its id. Listeners are never deleted through
// this interface, so its destructor is protected and not virtual.
class ScrollListener
{
public:
	virtual void ScrollPosition(int theId, double thePosition) {}

protected:
	~ScrollListener() {}
};

} // namespace Fenwix

#endif
