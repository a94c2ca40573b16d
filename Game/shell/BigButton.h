#ifndef GAME_SHELL_BIGBUTTON_H
#define GAME_SHELL_BIGBUTTON_H

#include "widgets/DialogButton.h"

namespace Fenwix
{

class Font;
class Graphics;
class Image;
class ShellApp;
class WidgetManager;

// The picture button of the message box and the tooltip, faded with its box. Pressing it only plays
// the click sound; releasing the button over it reports ButtonDepress(id) to its listener.
class FadingButton : public DialogButton
{
public:
	// Opacity of the picture and the label, 0 to 255, set by the box as it fades.
	int mAlpha;

public:
	FadingButton(ShellApp& theApp, Image* thePicture, Font* theFont, int theExtraWidth, int theAlpha, int theId,
				 ButtonListener* theButtonListener);

	void AddedToManager(WidgetManager* theWidgetManager) override;
	void Draw(Graphics* g) override;
	void MouseDown(int x, int y, int theClickCount) override;

private:
	// Plays the click.
	ShellApp& mApp;
	// Added to the label's width to make the button's width.
	int mExtraWidth;
};

class BigButton : public FadingButton
{
public:
	BigButton(ShellApp& theApp, int theId, ButtonListener* theButtonListener);
};

class TooltipButton : public FadingButton
{
public:
	TooltipButton(ShellApp& theApp, int theId, ButtonListener* theButtonListener);
};

} // namespace Fenwix

#endif
