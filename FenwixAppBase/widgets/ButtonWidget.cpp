/*
 * Turns mouse events on a button into listener callbacks and draws it as a plain bevelled box or
 * from images. Entering and leaving prepare mOverAlpha, Update moves it step by step, and Draw
 * combines it with the pressed and hover state to choose a look. Image looks come from separate
 * images or from rectangles of mButtonImage. The button deletes only its own copy of the font;
 * images and listener stay with whoever supplied them.
 */
#include "widgets/ButtonWidget.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "images/Image.h"
#include "widgets/ButtonListener.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace Fenwix
{

int gButtonWidgetColors[6][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {132, 132, 132}, {212, 212, 212}};

ButtonWidget::ButtonWidget(int theId, ButtonListener* theButtonListener)
	: mId(theId),
	  mLabelJustify(0),
	  mFont(nullptr),
	  mButtonImage(nullptr),
	  mOverImage(nullptr),
	  mDownImage(nullptr),
	  mDisabledImage(nullptr),
	  mInverted(false),
	  mBtnNoDraw(false),
	  mFrameNoDraw(false),
	  mButtonListener(theButtonListener),
	  mOverAlpha(0),
	  mOverAlphaSpeed(0),
	  mOverAlphaFadeInSpeed(0)
{
	mHasAlpha = true;
	SetColors(gButtonWidgetColors, NUM_COLORS);
}

ButtonWidget::~ButtonWidget()
{
	delete mFont;
}

// The copy is made before the old one goes: the given font may be this button's own.
void ButtonWidget::SetFont(Font* theFont)
{
	Font* aCopy = theFont != nullptr ? theFont->Duplicate() : nullptr;
	delete mFont;
	mFont = aCopy;
}

bool ButtonWidget::IsButtonDown()
{
	return mIsDown && mIsOver && !mDisabled;
}

// A rectangle of non-zero width counts as an image by itself, since DrawButtonImage then takes it
// from mButtonImage and ignores theImage.
bool ButtonWidget::HaveButtonImage(Image* theImage, const TRect<int>& theRect)
{
	return theImage != nullptr || theRect.mWidth != 0;
}

void ButtonWidget::DrawButtonImage(Graphics* g, Image* theImage, const TRect<int>& theRect, int x, int y)
{
	if (theRect.mWidth != 0)
		g->DrawImage(mButtonImage, x, y, theRect);
	else
		g->DrawImage(theImage, x, y);
}

void ButtonWidget::SetDisabled(bool isDisabled)
{
	Widget::SetDisabled(isDisabled);
	if (HaveButtonImage(mDisabledImage, mDisabledRect))
		MarkDirty();
}

bool ButtonWidget::NeedsRedrawOnHover()
{
	return mIsDown || HaveButtonImage(mOverImage, mOverRect) || GetColor(COLOR_LABEL_HILITE) != GetColor(COLOR_LABEL);
}

void ButtonWidget::MouseEnter()
{
	// With a fade-in speed, a leftover alpha stays and Update raises it from there. Without one it
	// is cleared, so that Draw shows the solid over image and not a half-faded one.
	if (mOverAlphaFadeInSpeed == 0 && mOverAlpha > 0)
		mOverAlpha = 0;
	if (NeedsRedrawOnHover())
		MarkDirty();
	if (mButtonListener != nullptr)
		mButtonListener->ButtonMouseEnter(mId);
}

// A fade-out starts from the full over look.
void ButtonWidget::MouseLeave()
{
	// Without a fade-in the solid over look is drawn while mOverAlpha is 0, so a fade-out has to
	// be set to 1 first. An alpha of 0.4 from an unfinished fade is kept and falls from there.
	if (mOverAlphaSpeed == 0 && mOverAlpha > 0)
		mOverAlpha = 0;
	else if (mOverAlphaSpeed > 0 && mOverAlpha == 0)
		mOverAlpha = 1;
	if (NeedsRedrawOnHover())
		MarkDirty();
	if (mButtonListener != nullptr)
		mButtonListener->ButtonMouseLeave(mId);
}

void ButtonWidget::MouseMove(int x, int y)
{
	if (mButtonListener != nullptr)
		mButtonListener->ButtonMouseMove(mId, x, y);
}

void ButtonWidget::MouseDown(int x, int y, int theBtnNum, int theClickCount)
{
	// MarkDirty still runs on this button after the callback, so the listener must not delete the
	// button from inside it.
	if (mButtonListener != nullptr)
		mButtonListener->ButtonPress(mId, theClickCount);
	MarkDirty();
}

// A release away from the button cancels the click.
void ButtonWidget::MouseUp(int x, int y, int theBtnNum, int theClickCount)
{
	if (mIsOver && mWidgetManager != nullptr && mWidgetManager->mHasFocus && mButtonListener != nullptr)
		mButtonListener->ButtonDepress(mId);
	MarkDirty();
}

void ButtonWidget::Update()
{
	Widget::Update();
	if (mIsDown && mIsOver && mButtonListener != nullptr)
		mButtonListener->ButtonDownTick(mId);
	// A speed of 0.25 takes the alpha from 1 to 0 in four updates. While the button is held with
	// the cursor outside, neither branch runs and the alpha waits.
	if (!mIsDown && !mIsOver && mOverAlpha > 0)
	{
		mOverAlpha = mOverAlphaSpeed > 0 ? std::max(0.0, mOverAlpha - mOverAlphaSpeed) : 0.0;
		MarkDirty();
	}
	else if (mIsOver && mOverAlphaFadeInSpeed > 0 && mOverAlpha < 1)
	{
		mOverAlpha = std::min(1.0, mOverAlpha + mOverAlphaFadeInSpeed);
		MarkDirty();
	}
}

void ButtonWidget::DrawLabel(Graphics* g, int x, int y)
{
	g->SetColor(GetColor(mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL));
	g->DrawString(mLabel, x, y);
}

void ButtonWidget::Draw(Graphics* g)
{
	if (mBtnNoDraw)
		return;
	bool isDown = IsButtonDown() != mInverted;
	g->SetFont(mFont);
	// An over image alone does not lead to the image look; the button is then drawn plain.
	if (mButtonImage == nullptr && mDownImage == nullptr)
		DrawPlainLook(g, isDown);
	else
		DrawImageLook(g, isDown);
}

namespace
{

struct LabelPos
{
	int mX;
	int mY;
};

// Justify 0 centres, 1 aligns right, other values align left. A label 40 wide with ascent 12,
// centred in 100 by 30, gets x = 30 and y = (30 + 12 - 2 - 1) / 2 = 19. If the label is wider than
// the button, a centred x turns negative.
LabelPos LabelPosition(Font* theFont, const FenwixString& theLabel, int theJustify, int theWidth, int theHeight)
{
	if (theFont == nullptr)
		return LabelPos{0, 0};
	int aLabelWidth = theFont->StringWidth(theLabel);
	int aAscent = theFont->GetAscent();
	int x = theJustify == 0 ? (theWidth - aLabelWidth) / 2 : (theJustify == 1 ? theWidth - aLabelWidth : 0);
	return LabelPos{x, (theHeight + aAscent - aAscent / 6 - 1) / 2};
}

} // namespace

void ButtonWidget::DrawPlainLook(Graphics* g, bool isDown)
{
	if (!mFrameNoDraw)
	{
		g->SetColor(GetColor(COLOR_BKG));
		g->FillRect(0, 0, mWidth, mHeight);
		int aTopLeft = isDown ? COLOR_DARK_OUTLINE : COLOR_LIGHT_OUTLINE;
		int aBottomRight = isDown ? COLOR_LIGHT_OUTLINE : COLOR_DARK_OUTLINE;
		g->SetColor(GetColor(aTopLeft));
		// The top and left lines stop one pixel short and leave the shared corners to the bottom
		// and right lines.
		g->FillRect(0, 0, mWidth - 1, 1);
		g->FillRect(0, 0, 1, mHeight - 1);
		g->SetColor(GetColor(aBottomRight));
		g->FillRect(0, mHeight - 1, mWidth, 1);
		g->FillRect(mWidth - 1, 0, 1, mHeight);
		g->SetColor(GetColor(COLOR_MEDIUM_OUTLINE));
		if (isDown)
		{
			g->FillRect(1, 1, mWidth - 3, 1);
			g->FillRect(1, 1, 1, mHeight - 3);
		}
		else
		{
			g->FillRect(1, mHeight - 2, mWidth - 2, 1);
			g->FillRect(mWidth - 2, 1, 1, mHeight - 2);
		}
	}
	if (mFont == nullptr)
		return;
	LabelPos aPos = LabelPosition(mFont, mLabel, mLabelJustify, mWidth, mHeight);
	int aShift = isDown ? 1 : 0;
	DrawLabel(g, aPos.mX + aShift, aPos.mY + aShift);
}

void ButtonWidget::DrawImageLook(Graphics* g, bool isDown)
{
	LabelPos aPos = LabelPosition(mFont, mLabel, mLabelJustify, mWidth, mHeight);
	if (isDown)
	{
		// A dedicated down look is drawn in place; a borrowed over or normal look is moved by one
		// pixel so that the press still shows.
		if (HaveButtonImage(mDownImage, mDownRect))
			DrawButtonImage(g, mDownImage, mDownRect, 0, 0);
		else if (HaveButtonImage(mOverImage, mOverRect))
			DrawButtonImage(g, mOverImage, mOverRect, 1, 1);
		else if (HaveButtonImage(mButtonImage, mNormalRect))
			DrawButtonImage(g, mButtonImage, mNormalRect, 1, 1);
		if (mFont != nullptr)
		{
			g->SetColor(GetColor(COLOR_LABEL_HILITE));
			g->DrawString(mLabel, aPos.mX + 1, aPos.mY + 1);
		}
		return;
	}
	bool hasOverLook = HaveButtonImage(mOverImage, mOverRect);
	// The order decides: a disabled look beats hovering, and the fade is tested before the solid
	// over image because both conditions hold during a fade-in.
	if (mDisabled && HaveButtonImage(mDisabledImage, mDisabledRect))
		DrawButtonImage(g, mDisabledImage, mDisabledRect, 0, 0);
	else if (mOverAlpha > 0 && hasOverLook)
		DrawFadedOverLook(g);
	else if ((mIsOver || mIsDown) && hasOverLook)
		DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
	else if (HaveButtonImage(mButtonImage, mNormalRect))
		DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
	if (mFont != nullptr)
		DrawLabel(g, aPos.mX, aPos.mY);
}

void ButtonWidget::DrawFadedOverLook(Graphics* g)
{
	// The normal look is drawn before colorizing starts, or it would fade as well. At 0.5 the over
	// look goes on top with alpha 127, and colorizing is switched off afterwards so that later
	// images are not tinted.
	if (mOverAlpha < 1 && HaveButtonImage(mButtonImage, mNormalRect))
		DrawButtonImage(g, mButtonImage, mNormalRect, 0, 0);
	g->SetColorizeImages(true);
	g->SetColor(Color(255, 255, 255, (int)(mOverAlpha * 255)));
	DrawButtonImage(g, mOverImage, mOverRect, 0, 0);
	g->SetColorizeImages(false);
}

} // namespace Fenwix
