/*
 * Shows a hint bubble beside a point of the screen, from fading in to removing itself. Place picks
 * the box position and arrow from the tip point. Input, the timer and message boxes only record a
 * wish to close through AskToClose; UpdateF notices that mSavedResult differs from mResult and
 * runs FadeOut, which publishes the result and hands the bubble to the app for deletion. fSize
 * carries the fade, and Draw turns it into opacity.
 */
#include "shell/Tooltip.h"

#include "common/Corvane.h"
#include "core/Color.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "images/Image.h"
#include "shell/BigButton.h"
#include "shell/ShellApp.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace Fenwix
{

TooltipPlacement_t Tooltip::Place(int theTipX, int theTipY, int W, int H, int cw, int ch, int theAreaWidth,
								  int theAreaHeight)
{
	TooltipPlacement_t aPlace{theAreaWidth / 2, theTipY - H / 2, 0};
	// W and cw cancel out, so this asks whether the tip is in the left half: in a 1024 wide area,
	// 300 puts the box to the right, 512 to the left.
	if (theTipX - W - cw / 2 < theAreaWidth - theTipX - W - cw / 2)
	{
		aPlace.mDlgX = theTipX + cw / 2;
		aPlace.mArrowID = 5;
	}
	else
	{
		aPlace.mDlgX = theTipX - W - cw / 2;
		aPlace.mArrowID = 0;
	}
	// With H = 150 and a height of 768, a level top of 225 (tip at 300) is under 300, so the box
	// goes below the tip; a top of 325 (tip at 400) ends at 475, past 468, so it goes above.
	if (aPlace.mDlgY < 2 * H)
	{
		aPlace.mDlgY = theTipY + ch / 3;
		aPlace.mArrowID = aPlace.mArrowID == 0 ? 1 : 4;
	}
	else if (theAreaHeight - 2 * H < aPlace.mDlgY + H)
	{
		aPlace.mDlgY = theTipY - H - ch / 3;
		aPlace.mArrowID = aPlace.mArrowID == 0 ? 2 : 3;
	}
	return aPlace;
}

Tooltip::Tooltip(ShellApp& theApp, const FenwixString& theTooltip, const FenwixString& caption, int x, int y,
				 bool bOkButton)
	: Dialog(IMAGE_TOOLTIP, nullptr, 0, false, "", "", "", BUTTONS_NONE),
	  mApp(theApp),
	  mTipX(x),
	  mTipY(y),
	  mTooltip(theTooltip),
	  big_Tooltip_caption(caption),
	  mSavedResult(mResult)
{
	PlaceBox();
	// Without a button the box is 30 pixels shorter. A box below the tip keeps its top; otherwise
	// the top moves down 30, so the bottom edge stays where it was.
	if (bOkButton)
	{
		mOkButton = new TooltipButton(mApp, 0, this);
		mOkButton->mLabel = "OK";
		AddWidget(mOkButton);
		mOkButton->Resize((mWidth - 100) / 2 - 5, 105, 100, mOkButton->mHeight);
	}
	else
		Resize(mDlgX, mTipY < mDlgY ? mDlgY : mDlgY + 30, mWidth, mHeight - 30);
}

Tooltip::~Tooltip()
{
	mApp.TooltipGone(this);
	// The button has to leave the widget list before it is deleted.
	RemoveAllWidgets();
	delete mOkButton;
}

void Tooltip::PlaceBox()
{
	int W = IMAGE_TOOLTIP != nullptr ? IMAGE_TOOLTIP->GetWidth() : 0;
	int H = IMAGE_TOOLTIP != nullptr ? IMAGE_TOOLTIP->GetHeight() : 0;
	int cw = IMAGE_TOOLTIP_ARROWS != nullptr ? IMAGE_TOOLTIP_ARROWS->GetCelWidth() : 0;
	int ch = IMAGE_TOOLTIP_ARROWS != nullptr ? IMAGE_TOOLTIP_ARROWS->GetCelHeight() : 0;
	TooltipPlacement_t aPlace = Place(mTipX, mTipY, W, H, cw, ch, mApp.ScreenWidth(), mApp.ScreenHeight());
	mDlgX = aPlace.mDlgX;
	mDlgY = aPlace.mDlgY;
	mArrowID = aPlace.mArrowID;
	Resize(mDlgX, mDlgY, W, H);
}

void Tooltip::AskToClose(int theResult)
{
	mSavedResult = theResult;
}

void Tooltip::UpdateF(float theFrac)
{
	Dialog::UpdateF(theFrac);
	if (mApp.IsMessageBox())
		AskToClose(RESULT_OK);
	// Once the time has run out this block is not entered again, so the timer asks only once.
	if (fTime > 0)
	{
		fTime -= 0.01f * theFrac;
		if (fTime <= 0)
			AskToClose(RESULT_OK);
	}
	float aFullSize = IMAGE_TOOLTIP != nullptr ? (float)IMAGE_TOOLTIP->GetHeight() : 0.0f;
	// A request made during the fade-in waits until it is complete. For a picture 150 high that
	// takes 38 updates of one unit.
	if (mAppearState == 0)
	{
		if (fSize < aFullSize)
			fSize += 4 * theFrac;
		if (fSize >= aFullSize)
		{
			fSize = aFullSize;
			mAppearState = 1;
		}
	}
	if (mAppearState == 1 && mSavedResult != mResult)
		FadeOut(theFrac);
}

void Tooltip::FadeOut(float theFrac)
{
	fSize -= 6 * theFrac;
	if (fSize >= 0)
		return;
	fSize = 0;
	// Only now do the two results match again, which stops UpdateF from starting another fade.
	mResult = mSavedResult;
	if (mWidgetManager != nullptr)
		mWidgetManager->RemoveWidget(this);
	mApp.SafeDeleteWidget(this);
}

// The bubble cannot be moved: a drag the dialog starts is called off at once.
void Tooltip::CancelDrag()
{
	if (!mDragging)
		return;
	mDragging = false;
	mApp.SetCursor(0);
}

void Tooltip::MouseDown(int x, int y, int theClickCount)
{
	// The dialog goes first because it may start the drag that CancelDrag then ends.
	Dialog::MouseDown(x, y, theClickCount);
	CancelDrag();
	AskToClose(RESULT_OK);
}

void Tooltip::MouseUp(int x, int y, int theClickCount)
{
	Dialog::MouseUp(x, y, theClickCount);
	CancelDrag();
	AskToClose(RESULT_OK);
}

void Tooltip::KeyDown(SDLKey theKey)
{
	Dialog::KeyDown(theKey);
	AskToClose(RESULT_OK);
}

void Tooltip::ButtonDepress(int theId)
{
	if (theId == 0)
		AskToClose(RESULT_OK);
	else if (theId == 1)
		AskToClose(RESULT_CANCEL);
}

void Tooltip::Draw(Graphics* g)
{
	int H = IMAGE_TOOLTIP->GetHeight();
	// Opacity follows fSize as a share of the picture's height: 75 of 150 gives 127.
	int a = H > 0 ? std::min(std::max((int)(fSize / H * 255), 0), 255) : 0;
	if (mOkButton != nullptr)
		mOkButton->mAlpha = a;
	// Drawn before the box, which covers the part of the arrow reaching under it.
	DrawArrow(g, a);
	g->SetColorizeImages(true);
	g->SetColor(Color(255, 255, 255, a));
	Dialog::Draw(g);
	DrawTexts(g, 3 * a / 4);
	g->SetColorizeImages(false);
}

// The arrow points at a spot outside the box, so it is drawn in screen coordinates.
void Tooltip::DrawArrow(Graphics* g, int theAlpha)
{
	int cw = IMAGE_TOOLTIP_ARROWS->GetCelWidth();
	int ch = IMAGE_TOOLTIP_ARROWS->GetCelHeight();
	// Each entry puts the arrow cel's pointing spot on the tip: cel 0 the middle of its right
	// edge, cel 4 its top left corner.
	const int OFFSETS[6][2] = {{-cw, -ch / 2}, {-cw, 0}, {-cw, -ch}, {0, -ch}, {0, 0}, {0, -ch / 2}};
	g->PushState();
	g->Translate(-mX, -mY);
	g->SetColorizeImages(true);
	g->SetColor(Color(255, 255, 255, theAlpha));
	g->SetClipRect(0, 0, 1024, 768);
	g->DrawImageCel(IMAGE_TOOLTIP_ARROWS, mTipX + OFFSETS[mArrowID][0], mTipY + OFFSETS[mArrowID][1], mArrowID);
	g->PopState();
}

void Tooltip::DrawTexts(Graphics* g, int theAlpha)
{
	int aCentre = IMAGE_TOOLTIP->GetCelWidth() / 2 - 5;
	g->SetFont(FONT_CORVANEMEDIUM);
	g->SetColor(Color(255, 255, 200, theAlpha));
	g->WriteString(big_Tooltip_caption, aCentre, 35, -1, 0, true, 0, -1, 0);
	int aWidth = g->StringWidth(big_Tooltip_caption);
	g->FillRect(aCentre - aWidth / 2, 37, aWidth, 1);
	g->SetFont(FONT_CORVANESMALL);
	int aLineSpacing = (int)(FONT_CORVANESMALL->GetHeight() * 0.9);
	int aHeight = g->GetWordWrappedHeight(273, mTooltip, aLineSpacing, nullptr);
	// Centres the text block on y = 68 whatever its height: 40 pixels of text start at (96 - 40) /
	// 2 + 20 = 48.
	g->WriteWordWrapped(TRect<int>(9, (96 - aHeight) / 2 + 20, 273, aHeight), mTooltip, aLineSpacing, 0, nullptr, -1,
						nullptr);
}

} // namespace Fenwix
