#ifndef FENWIX_WIDGETS_DIALOGLISTENER_H
#define FENWIX_WIDGETS_DIALOGLISTENER_H

namespace Fenwix
{

// Callbacks of framework dialogs: the dialog's id and the button id (1000 OK or yes, 1001 cancel
// or no). Listeners are never deleted through this interface.
class DialogListener
{
public:
	virtual void DialogButtonPress(int theDialogId, int theButtonId) {}
	virtual void DialogButtonDepress(int theDialogId, int theButtonId) {}

protected:
	~DialogListener() {}
};

} // namespace Fenwix

#endif
