/*
 * Fades a picture button by putting one opacity, mAlpha, into its picture and both label colours
 * at each Draw. The owner keeps mAlpha up to date and sets the label before the button joins a
 * widget manager, because AddedToManager takes the width from it. BigButton and TooltipButton
 * differ only in picture, font, extra width and starting opacity.
 */
#include "shell/BigButton.h"

#include "common/Corvane.h"
#include "core/Color.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "images/Image.h"
#include "shell/ShellApp.h"

namespace Fenwix
{

FadingButton::FadingButton(ShellApp& theApp, Image* thePicture, Font* theFont, int theExtraWidth, int theAlpha,
						   int theId, ButtonListener* theButtonListener)
	: DialogButton(thePicture, theId, theButtonListener), mAlpha(theAlpha), mApp(theApp), mExtraWidth(theExtraWidth)
{
	SetFont(theFont);
	// This width is provisional, since AddedToManager replaces it; the height is kept.
	Resize(mX, mY, thePicture != nullptr ? thePicture->GetWidth() : 0,
		   thePicture != nullptr ? thePicture->GetHeight() : 0);
	mDoFinger = false;
}

void FadingButton::AddedToManager(WidgetManager* theWidgetManager)
{
	DialogButton::AddedToManager(theWidgetManager);
	// A BigButton whose label is 40 wide becomes 40 + 64 = 104 wide.
	int aLabelWidth = mFont != nullptr ? mFont->StringWidth(mLabel) : 0;
	Resize(mX, mY, aLabelWidth + mExtraWidth, mHeight);
}

// The colours are set in place, without marking the button dirty, since they change with every
// step of the fade that redraws it anyway.
void FadingButton::Draw(Graphics* g)
{
	mColors.resize(COLOR_LABEL_HILITE + 1);
	mColors[COLOR_LABEL] = Color(255, 255, 200, mAlpha);
	mColors[COLOR_LABEL_HILITE] = Color(255, 255, 255, mAlpha);
	g->SetColorizeImages(true);
	g->SetColor(Color(255, 255, 255, mAlpha));
	DialogButton::Draw(g);
	g->SetColorizeImages(false);
}

void FadingButton::MouseDown(int x, int y, int theClickCount)
{
	mApp.PlaySample(SOUND_BUTTON);
}

BigButton::BigButton(ShellApp& theApp, int theId, ButtonListener* theButtonListener)
	: FadingButton(theApp, IMAGE_MESSAGE_BOX_BUTTON, FONT_CORVANEMEDIUM, 64, 255, theId, theButtonListener)
{
}

// Starts at opacity 0, so it stays invisible until its owner raises mAlpha.
TooltipButton::TooltipButton(ShellApp& theApp, int theId, ButtonListener* theButtonListener)
	: FadingButton(theApp, IMAGE_TOOLTIP_BUTTON, FONT_CORVANESMALL, 16, 0, theId, theButtonListener)
{
}

} // namespace Fenwix
