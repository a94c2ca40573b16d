#ifndef FENWIX_WIDGETS_DIALOGBUTTON_H
#define FENWIX_WIDGETS_DIALOGBUTTON_H

#include "widgets/ButtonWidget.h"

namespace Fenwix
{

// Colours of a new dialog button: a white label on the plain look's grey.
extern int gDialogButtonColors[6][3];

// A button drawn as a stretchable box from one component image, as dialogs use them.
class DialogButton : public ButtonWidget
{
public:
	Image* mComponentImage;
	int mTranslateX;
	int mTranslateY;
	int mTextOffsetX;
	int mTextOffsetY;

public:
	DialogButton(Image* theComponentImage, int theId, ButtonListener* theListener);

	void Draw(Graphics* g) override;

private:
	void DrawStateBox(Graphics* g, bool isDown);
};

} // namespace Fenwix

#endif
