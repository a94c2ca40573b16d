#include "shell/BigButton.h"

#include "core/Color.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "images/Image.h"
#include "shell/Corvane.h"
#include "shell/GameApp.h"
#include "widgets/ButtonListener.h"

namespace Fenwix
{

FadingButton::FadingButton(int theId, ButtonListener* theButtonListener, const FenwixString& theLabel,
						   Image* theImage, Font* theFont, int theExtraWidth, int theAlpha)
	: mId(theId),
	  mButtonListener(theButtonListener),
	  mLabel(theLabel),
	  mButtonImage(theImage),
	  mFont(theFont),
	  mAlpha(theAlpha)
{
	int aLabelWidth = theFont != nullptr ? theFont->StringWidth(theLabel) : 0;
	Resize(0, 0, aLabelWidth + theExtraWidth, theImage != nullptr ? theImage->GetHeight() : 0);
}

// The whole picture as a box, the label centred on it; while pressed both move one pixel right and
// down. Everything fades with mAlpha.
void FadingButton::Draw(Graphics* g)
{
	if (g == nullptr)
		return;
	int aShift = mIsDown ? 1 : 0;
	g->Translate(aShift, aShift);
	g->SetColorizeImages(true);
	g->SetColor(Color(255, 255, 255, mAlpha));
	g->DrawImageBox(TRect<int>(0, 0, mWidth, mHeight), mButtonImage);
	g->SetColorizeImages(false);
	if (mFont != nullptr)
	{
		g->SetFont(mFont);
		g->SetColor(mIsOver ? Color(255, 255, 255, mAlpha) : Color(255, 255, 200, mAlpha));
		int anAscent = mFont->GetAscent();
		int aY = (mHeight + anAscent - mFont->GetAscentPadding() - anAscent / 6 - 1) / 2;
		g->DrawString(mLabel, (mWidth - mFont->StringWidth(mLabel)) / 2, aY);
	}
	g->Translate(-aShift, -aShift);
}

void FadingButton::MouseDown(int x, int y, int theClickCount)
{
	GameApp::mApp->PlaySample(SOUND_BUTTON);
}

void FadingButton::MouseUp(int x, int y, int theClickCount)
{
	bool isOver = x >= 0 && x < mWidth && y >= 0 && y < mHeight;
	if (theClickCount == 1 && isOver && mButtonListener != nullptr)
		mButtonListener->ButtonDepress(mId);
}

BigButton::BigButton(int theId, ButtonListener* theButtonListener, const FenwixString& theLabel)
	: FadingButton(theId, theButtonListener, theLabel, IMAGE_MESSAGE_BOX_BUTTON, FONT_CORVANEMEDIUM, 64, 255)
{
}

TooltipButton::TooltipButton(int theId, ButtonListener* theButtonListener, const FenwixString& theLabel)
	: FadingButton(theId, theButtonListener, theLabel, IMAGE_TOOLTIP_BUTTON, FONT_CORVANESMALL, 16, 0)
{
}

} // namespace Fenwix
