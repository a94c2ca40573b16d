#ifndef FENWIX_WIDGETS_WIDGETAPP_H
#define FENWIX_WIDGETS_WIDGETAPP_H

#include "resources/ResourceApp.h"
#include "widgets/DialogListener.h"

namespace Fenwix
{

// The part of the application object that widgets and dialogs talk to: the cursor, the update
// loop that a modal wait runs, the dialog registry, and the listener of framework dialogs. The
// application defines these above this folder.
class WidgetApp : public ResourceApp, public DialogListener
{
public:
	WidgetApp();
	~WidgetApp() override;

	virtual void SetCursor(int theCursorNum) = 0;
	// One update step of the application; false once the application is shutting down.
	virtual bool UpdateAppStep(bool* updated) = 0;
	virtual bool KillDialog(int theDialogId) = 0;

	// Edit widgets accept bytes 128 to 255 as well as ASCII.
	bool mbAllowExtendedChars = true;
};

// The application that dialogs made without a widget manager answer to; none outside an
// application.
extern WidgetApp* gWidgetApp;

} // namespace Fenwix

#endif
