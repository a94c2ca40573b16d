#ifndef GAME_SHELL_BIGBUTTON_H
#define GAME_SHELL_BIGBUTTON_H

#include "core/Common.h"
#include "widgets/Widget.h"

namespace Fenwix
{

class ButtonListener;
class Font;
class Graphics;
class Image;

// The fading picture button of the message box and the tooltip. Pressing it only plays the click
// sound; releasing the left button over it reports ButtonDepress(id) to its listener. It lives in
// screen coordinates beside its box, above it in the widget manager.
class FadingButton : public Widget
{
public:
	int mId;
	ButtonListener* mButtonListener;
	FenwixString mLabel;
	Image* mButtonImage;
	Font* mFont;
	// Opacity of the picture and the label, 0 to 255, set by the box as it fades.
	int mAlpha;

public:
	FadingButton(int theId, ButtonListener* theButtonListener, const FenwixString& theLabel, Image* theImage,
				 Font* theFont, int theExtraWidth, int theAlpha);

	void Draw(Graphics* g) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
};

class BigButton : public FadingButton
{
public:
	BigButton(int theId, ButtonListener* theButtonListener, const FenwixString& theLabel);
};

class TooltipButton : public FadingButton
{
public:
	TooltipButton(int theId, ButtonListener* theButtonListener, const FenwixString& theLabel);
};

} // namespace Fenwix

#endif
