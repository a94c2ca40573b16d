#include "shell/BigMessage.h"

#include "core/FenwixAppBase.h"
#include "images/Image.h"
#include "shell/BigButton.h"
#include "shell/Corvane.h"
#include "shell/GameApp.h"
#include "widgets/WidgetManager.h"

using namespace Fenwix;

BigMessage* BigMessage::mMessageBox = nullptr;

bool BigMessage::showMessageDialog(const FenwixString& theMessage, const FenwixString& caption, bool bShowCancel,
								   bool* wasShown)
{
	if (wasShown != nullptr)
		*wasShown = mMessageBox == nullptr;
	if (mMessageBox != nullptr)
		return false;
	if (!theMessage.empty())
		GameApp::mApp->PlaySample(SOUND_MESSAGE_BOX);
	mMessageBox = new BigMessage(theMessage, caption, bShowCancel);
	bool isOk = mMessageBox->DoModal(GameApp::mApp);
	mMessageBox = nullptr;
	return isOk;
}

bool BigMessage::IsMessageBox()
{
	return mMessageBox != nullptr;
}

BigMessage::BigMessage(const FenwixString& theMessage, const FenwixString& caption, bool bShowCancel)
	: Dialog(IMAGE_MESSAGE_BOX, nullptr, 0, true, "", "", "", BUTTONS_NONE),
	  mOkButton(new BigButton(0, this, "OK")),
	  mMessage(theMessage),
	  big_message_caption(caption),
	  mSavedResult(mResult)
{
	int aPictureWidth = IMAGE_MESSAGE_BOX != nullptr ? IMAGE_MESSAGE_BOX->GetWidth() : 0;
	int aPictureHeight = BoxPictureHeight();
	Resize(GameApp::mApp->mWidth / 2 - aPictureWidth / 2, GameApp::mApp->mHeight / 2 - aPictureHeight / 2, 0, 0);
	if (bShowCancel)
	{
		FenwixString aLabel = GameApp::mApp->GetString("CANCEL");
		mCancelButton = new BigButton(1, this, aLabel.empty() ? FenwixString("CANCEL") : aLabel);
	}
}

BigMessage::~BigMessage()
{
	delete img;
	delete mOkButton;
	delete mCancelButton;
}

int BigMessage::BoxPictureHeight() const
{
	return IMAGE_MESSAGE_BOX != nullptr ? IMAGE_MESSAGE_BOX->GetHeight() : 0;
}

// The buttons stand above the box in the manager, where the modal base lets input reach them.
void BigMessage::AddButtons()
{
	mWidgetManager->AddWidget(mOkButton);
	if (mCancelButton != nullptr)
		mWidgetManager->AddWidget(mCancelButton);
}

bool BigMessage::DoModal(FenwixAppBase* theFenwixApp)
{
	theFenwixApp->AddDialog(mId, this);
	AddButtons();
	theFenwixApp->mWidgetManager->SetFocus(this);
	return WaitForResult(true) == RESULT_OK;
}

void BigMessage::LayOut(int theContentHeight)
{
	mMessageBoxHeight = 150 + theContentHeight;
	int aWidth = IMAGE_MESSAGE_BOX != nullptr ? IMAGE_MESSAGE_BOX->GetWidth() : 0;
	Resize(GameApp::mApp->mWidth / 2 - aWidth / 2, GameApp::mApp->mHeight / 2 - mMessageBoxHeight / 2, aWidth,
		   mMessageBoxHeight);
	PlaceButtons();
}

void BigMessage::PlaceButtons()
{
	int aButtonY = mY + mMessageBoxHeight - 50;
	if (mCancelButton == nullptr)
	{
		mOkButton->Resize(mX + (mWidth - 100) / 2, aButtonY, 100, mOkButton->mHeight);
		return;
	}
	int aHalfWidth = IMAGE_MESSAGE_BOX != nullptr ? IMAGE_MESSAGE_BOX->GetWidth() / 2 : 0;
	int aHalfButtons = (mOkButton->mWidth + mCancelButton->mWidth + 20) / 2;
	mOkButton->Resize(mX + aHalfWidth - aHalfButtons + 5, aButtonY, mOkButton->mWidth, mOkButton->mHeight);
	mCancelButton->Resize(mX + aHalfWidth + mOkButton->mWidth - aHalfButtons + 25, aButtonY, mCancelButton->mWidth,
						  mCancelButton->mHeight);
}

void BigMessage::UpdateF(float theFrac)
{
	Dialog::UpdateF(theFrac);
	float aFullSize = (float)BoxPictureHeight();
	if (mAppearState == 0)
	{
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

void BigMessage::ButtonDepress(int theId)
{
	if (theId == 0)
		mSavedResult = RESULT_OK;
	else if (theId == 1)
		mSavedResult = RESULT_CANCEL;
}
