/*
 * Runs a modal message box that fades in, waits for an answer, fades out and only then hands the
 * answer over. Keys and buttons store just mSavedResult; UpdateF copies it to mResult at the end
 * of the fade. fSize drives that fade, rising to the height of the box picture and falling back to
 * 0, and FadeAlpha turns it into an opacity. The first Draw of a message measures its text and
 * pictures, and LayOut then sizes the box and places the buttons.
 */
#include "shell/BigMessage.h"

#include "common/Corvane.h"
#include "core/Color.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "images/MemoryImage.h"
#include "shell/BigButton.h"
#include "shell/ShellApp.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace Fenwix
{

// mSavedResult starts equal to mResult, which the Dialog constructor has already set; UpdateF
// takes a later difference between the two as an answer.
BigMessage::BigMessage(ShellApp& theApp, const FenwixString& theMessage, const FenwixString& caption,
					   bool bShowCancel)
	: Dialog(IMAGE_MESSAGE_BOX, nullptr, 0, true, "", "", "", BUTTONS_NONE),
	  mApp(theApp),
	  mOkButton(new BigButton(theApp, 0, this)),
	  mMessage(theMessage),
	  big_message_caption(caption),
	  mSavedResult(mResult)
{
	int aPictureWidth = IMAGE_MESSAGE_BOX != nullptr ? IMAGE_MESSAGE_BOX->GetWidth() : 0;
	int aPictureHeight = BoxPictureHeight();
	// Centred by the picture but with size 0, since the real size depends on the content and comes
	// from LayOut.
	Resize(mApp.ScreenWidth() / 2 - aPictureWidth / 2, mApp.ScreenHeight() / 2 - aPictureHeight / 2, 0, 0);
	mOkButton->mLabel = "OK";
	AddWidget(mOkButton);
	if (bShowCancel)
	{
		FenwixString aLabel = mApp.GetString("CANCEL");
		mCancelButton = new BigButton(mApp, 1, this);
		mCancelButton->mLabel = aLabel.empty() ? FenwixString("CANCEL") : aLabel;
		AddWidget(mCancelButton);
	}
	// An empty message is an invisible pause: its buttons, drawn as the box's children, are hidden
	// too.
	if (mMessage.empty())
	{
		mOkButton->SetVisible(false);
		if (mCancelButton != nullptr)
			mCancelButton->SetVisible(false);
	}
}

BigMessage::~BigMessage()
{
	// The buttons leave the box before they are deleted, so that it keeps no pointers to freed
	// widgets. The box owns the loaded picture too.
	RemoveAllWidgets();
	delete img;
	delete mOkButton;
	delete mCancelButton;
}

int BigMessage::BoxPictureHeight() const
{
	return IMAGE_MESSAGE_BOX != nullptr ? IMAGE_MESSAGE_BOX->GetHeight() : 0;
}

bool BigMessage::DoModal()
{
	mApp.AddModalDialog(this);
	return WaitForResult(true) == RESULT_OK;
}

void BigMessage::LayOut(int theContentHeight)
{
	// Content 80 high makes a box 230 high, with the buttons at y 180.
	mMessageBoxHeight = 150 + theContentHeight;
	int aWidth = IMAGE_MESSAGE_BOX != nullptr ? IMAGE_MESSAGE_BOX->GetWidth() : 0;
	Resize(mApp.ScreenWidth() / 2 - aWidth / 2, mApp.ScreenHeight() / 2 - mMessageBoxHeight / 2, aWidth,
		   mMessageBoxHeight);
	// Comes last because it reads the box height and width set above.
	PlaceButtons();
}

void BigMessage::PlaceButtons()
{
	int aButtonY = mMessageBoxHeight - 50;
	if (mCancelButton == nullptr)
	{
		mOkButton->Resize((mWidth - 100) / 2, aButtonY, 100, mOkButton->mHeight);
		return;
	}
	int aHalfWidth = IMAGE_MESSAGE_BOX != nullptr ? IMAGE_MESSAGE_BOX->GetWidth() / 2 : 0;
	// With a picture 400 wide and buttons of 100 and 120, aHalfButtons is 120: OK runs from 85 to
	// 185 and Cancel from 205 to 325, which leaves 20 between them.
	int aHalfButtons = (mOkButton->mWidth + mCancelButton->mWidth + 20) / 2;
	mOkButton->Resize(aHalfWidth - aHalfButtons + 5, aButtonY, mOkButton->mWidth, mOkButton->mHeight);
	mCancelButton->Resize(aHalfWidth + mOkButton->mWidth - aHalfButtons + 25, aButtonY, mCancelButton->mWidth,
						  mCancelButton->mHeight);
}

void BigMessage::UpdateF(float theFrac)
{
	Dialog::UpdateF(theFrac);
	float aFullSize = (float)BoxPictureHeight();
	if (mAppearState == 0)
	{
		// For a picture 240 high and a theFrac of 1, opening from 0 takes 20 updates, or 60 for an
		// empty message.
		if (fSize < aFullSize)
			fSize += (mMessage.empty() ? 4 : 12) * theFrac;
		if (fSize >= aFullSize)
		{
			fSize = aFullSize;
			mAppearState = 1;
			if (mMessage.empty())
				mSavedResult = RESULT_OK;
		}
	}
	// An answer given while the box is still opening waits here until it has reached full size.
	// Closing runs at twice the opening speed of a written message. Once fSize drops below 0 the
	// two results become equal, which also ends this branch.
	if (mAppearState == 1 && mSavedResult != mResult)
	{
		fSize -= 24 * theFrac;
		if (fSize < 0)
		{
			fSize = 0;
			mResult = mSavedResult;
		}
	}
}

void BigMessage::KeyDown(SDLKey theKey)
{
	Dialog::KeyDown(theKey);
	if (theKey == SDLK_ESCAPE)
		mSavedResult = RESULT_CANCEL;
	else if (theKey == SDLK_RETURN)
		mSavedResult = RESULT_OK;
}

// The box cannot be moved: a drag the dialog starts is called off at once.
void BigMessage::MouseDown(int x, int y, int theClickCount)
{
	Dialog::MouseDown(x, y, theClickCount);
	if (mDragging)
	{
		mDragging = false;
		mApp.SetCursor(0);
	}
}

void BigMessage::ButtonDepress(int theId)
{
	// The ids are those the constructor gave the OK and Cancel buttons.
	if (theId == 0)
		mSavedResult = RESULT_OK;
	else if (theId == 1)
		mSavedResult = RESULT_CANCEL;
}

int BigMessage::FadeAlpha() const
{
	int H = BoxPictureHeight();
	// With a picture 240 high and fSize at 120 the opacity is 127; without a picture it is 0.
	return H > 0 ? std::min(std::max((int)(fSize / H * 255), 0), 255) : 0;
}

// An empty message draws nothing: the box is an invisible pause that answers OK by itself.
void BigMessage::Draw(Graphics* g)
{
	if (mMessage.empty())
		return;
	int a = FadeAlpha();
	g->SetColorizeImages(true);
	g->SetColor(Color(255, 255, 255, a));
	Dialog::Draw(g);
	// The buttons carry their own opacity, so they are given the box's here to fade in step with
	// it.
	mOkButton->mAlpha = a;
	if (mCancelButton != nullptr)
		mCancelButton->mAlpha = a;
	DrawCaption(g, a);
	TRect<int> aRoom = DrawMessage(g, a);
	// A height of -1 marks a box not yet laid out. DrawMessage starts with 300 free, so if 242 are
	// left, the content took 58.
	if (mMessageBoxHeight == -1)
		LayOut(300 - aRoom.mHeight);
	g->SetColorizeImages(false);
}

void BigMessage::DrawCaption(Graphics* g, int theAlpha)
{
	int aCentre = IMAGE_MESSAGE_BOX->GetCelWidth() / 2;
	g->SetFont(FONT_CORVANEMEDIUM);
	g->SetColor(Color(255, 255, 200, theAlpha));
	g->WriteString(big_message_caption, aCentre, 40, -1, 0, true, 0, -1, 0);
	int aWidth = g->StringWidth(big_message_caption);
	g->FillRect(aCentre - aWidth / 2, 45, aWidth, 1);
}

TRect<int> BigMessage::DrawMessage(Graphics* g, int theAlpha)
{
	// Whatever moves mY down takes the same amount off mHeight, so their sum stays 360 and the
	// height left over tells Draw how much was used.
	TRect<int> aRect(13, 60, 300, 300);
	int aLineSpacing = (int)(FONT_CORVANESMALL->GetHeight() * 1.1);
	FenwixString aPending;
	size_t i = 0;
	while (i < mMessage.size())
	{
		if (mMessage[i] != '[')
		{
			aPending += mMessage[i++];
			continue;
		}
		// Text before a tag is written first, so that the tag takes effect below it.
		WritePending(g, aPending, aRect, aLineSpacing, theAlpha);
		// A tag without a closing bracket runs to the end of the message. The opening bracket
		// stays in aTag and the closing one does not, so [img=a.png] yields the name a.png. Tags
		// of other kinds are skipped.
		size_t anEnd = std::min(mMessage.find(']', i), mMessage.size());
		FenwixString aTag = mMessage.substr(i, anEnd - i);
		if (aTag.compare(0, 5, "[img=") == 0)
			DrawPicture(g, aTag.substr(5), aRect, theAlpha);
		else if (aTag.compare(0, 3, "[br") == 0)
		{
			aRect.mY += aLineSpacing;
			aRect.mHeight -= aLineSpacing;
		}
		i = anEnd + 1;
	}
	WritePending(g, aPending, aRect, aLineSpacing, theAlpha);
	return aRect;
}

void BigMessage::WritePending(Graphics* g, FenwixString& thePending, TRect<int>& theRect, int theLineSpacing,
							  int theAlpha)
{
	if (thePending.empty())
		return;
	g->SetFont(FONT_CORVANESMALL);
	g->SetColor(Color(255, 255, 200, theAlpha));
	int aHeight = g->WriteWordWrapped(theRect, thePending, theLineSpacing, 0, nullptr, -1, nullptr);
	// Both the rectangle and thePending belong to the caller: the next piece continues below this
	// text, and clearing keeps it from being written twice.
	theRect.mY += aHeight;
	theRect.mHeight -= aHeight;
	thePending.clear();
}

// The first picture named is loaded once; a missing one is not looked for again on later draws.
void BigMessage::DrawPicture(Graphics* g, const FenwixString& theName, TRect<int>& theRect, int theAlpha)
{
	if (img == nullptr && !mTriedPicture)
	{
		mTriedPicture = true;
		img = mApp.GetImage("Data/Pics/" + theName);
	}
	if (img == nullptr)
		return;
	g->SetColor(Color(255, 255, 255, theAlpha));
	// A picture 200 wide in the 300 wide room that begins at x 13 is drawn from 13 + 50 = 63.
	g->DrawImage(img, theRect.mX + (theRect.mWidth - img->GetWidth()) / 2, theRect.mY);
	theRect.mY += img->GetHeight();
	theRect.mHeight -= img->GetHeight();
}

} // namespace Fenwix
