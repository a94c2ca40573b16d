/*
 * Draws a dialog's button by stretching a component image to its size and centring the label on
 * it; without that image the base class draws its own look. Draw picks between one box for all
 * states, which shifts with its label while pressed, and DrawStateBox, which picks a part of the
 * image by state. The pressed shift is undone at the end, so the Graphics goes back unshifted.
 */
#include "widgets/DialogButton.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"

namespace Fenwix
{

int gDialogButtonColors[6][3] = {{255, 255, 255}, {255, 255, 255}, {0, 0, 0},
								 {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};

DialogButton::DialogButton(Image* theComponentImage, int theId, ButtonListener* theListener)
	: ButtonWidget(theId, theListener),
	  mComponentImage(theComponentImage),
	  mTranslateX(1),
	  mTranslateY(1),
	  mTextOffsetX(0),
	  mTextOffsetY(0)
{
	mDoFinger = true;
	SetColors(gDialogButtonColors, NUM_COLORS);
}

void DialogButton::Draw(Graphics* g)
{
	if (mBtnNoDraw)
		return;
	if (mComponentImage == nullptr)
	{
		ButtonWidget::Draw(g);
		return;
	}
	bool isDown = IsButtonDown();
	if (mNormalRect.mWidth == 0)
	{
		if (isDown)
			g->Translate(mTranslateX, mTranslateY);
		g->DrawImageBox(TRect<int>(0, 0, mWidth, mHeight), mComponentImage);
	}
	else
	{
		DrawStateBox(g, isDown);
		if (isDown)
			g->Translate(mTranslateX, mTranslateY);
	}
	if (mFont != nullptr)
	{
		g->SetFont(mFont);
		g->SetColor(GetColor(mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL));
		int x = mTextOffsetX + (mWidth - mFont->StringWidth(mLabel)) / 2;
		// This is the baseline. With height 24, ascent 12 and no ascent padding it is (24 + 12 - 2
		// - 1) / 2 = 16.
		int y = mTextOffsetY +
				(mHeight + mFont->GetAscent() - mFont->GetAscentPadding() - mFont->GetAscent() / 6 - 1) / 2;
		g->DrawString(mLabel, x, y);
	}
	if (isDown)
		g->Translate(-mTranslateX, -mTranslateY);
}

// With state rectangles the box is stretched from the part of the component image for the state;
// only the label moves while pressed.
void DialogButton::DrawStateBox(Graphics* g, bool isDown)
{
	TRect<int> aDest(0, 0, mWidth, mHeight);
	// Disabled wins over pressed, and pressed over the fade.
	if (mDisabled && mDisabledRect.mWidth > 0 && mDisabledRect.mHeight > 0)
		g->DrawImageBox(mDisabledRect, aDest, mComponentImage);
	else if (isDown)
		g->DrawImageBox(mDownRect, aDest, mComponentImage);
	else if (mOverAlpha > 0)
	{
		// During a fade the over part is blended onto the normal one; at mOverAlpha 0.5 its alpha
		// is 127. At 1 it is drawn alone.
		if (mOverAlpha < 1)
			g->DrawImageBox(mNormalRect, aDest, mComponentImage);
		g->SetColorizeImages(true);
		g->SetColor(Color(255, 255, 255, (int)(mOverAlpha * 255)));
		g->DrawImageBox(mOverRect, aDest, mComponentImage);
		g->SetColorizeImages(false);
	}
	else if (!mIsOver)
		g->DrawImageBox(mNormalRect, aDest, mComponentImage);
	else
		g->DrawImageBox(mOverRect, aDest, mComponentImage);
}

} // namespace Fenwix
