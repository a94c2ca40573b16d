#include "widgets/Dialog.h"

#include "core/FenwixAppBase.h"
#include "widgets/DialogListener.h"

#include <algorithm>

namespace Fenwix
{

Dialog::Dialog(Image* theComponentImage, Image* theButtonComponentImage, int theId, bool isModal,
			   const FenwixString& theDialogHeader, const FenwixString& theDialogLines,
			   const FenwixString& theDialogFooter, int theButtonMode)
	: mComponentImage(theComponentImage),
	  mButtonComponentImage(theButtonComponentImage),
	  mId(theId),
	  mIsModal(isModal),
	  mResult(INT_MAX),
	  mDialogHeader(theDialogHeader),
	  mDialogLines(theDialogLines),
	  mDialogFooter(theDialogFooter),
	  mButtonMode(theButtonMode),
	  mDialogListener(gFenwixAppBase),
	  mPressedButton(0)
{
}

bool Dialog::IsModal()
{
	return mIsModal;
}

int Dialog::CountTextLines() const
{
	int aCount = mDialogHeader.empty() ? 0 : 1;
	if (!mDialogLines.empty())
		aCount += 1 + (int)std::count(mDialogLines.begin(), mDialogLines.end(), '\n');
	if (!mDialogFooter.empty() && mButtonMode != BUTTONS_FOOTER)
		aCount++;
	return aCount;
}

int Dialog::GetPreferredHeight(int theWidth)
{
	int aButtons = mButtonMode == BUTTONS_NONE ? 0 : BUTTON_HEIGHT;
	return CountTextLines() * LINE_HEIGHT + aButtons;
}

// The buttons share a strip along the bottom edge: one button fills it, two split it in halves.
int Dialog::GetButtonAt(int x, int y)
{
	if (mButtonMode == BUTTONS_NONE || x < 0 || x >= mWidth || y < mHeight - BUTTON_HEIGHT || y >= mHeight)
		return 0;
	if (mButtonMode == BUTTONS_FOOTER)
		return ID_FOOTER;
	return x < mWidth / 2 ? ID_YES : ID_NO;
}

void Dialog::MouseDown(int x, int y, int theClickCount)
{
	mPressedButton = theClickCount == 1 ? GetButtonAt(x, y) : 0;
	if (mPressedButton != 0 && mDialogListener != nullptr)
		mDialogListener->DialogButtonPress(mId, mPressedButton);
}

void Dialog::MouseUp(int x, int y, int theClickCount)
{
	int aButton = mPressedButton;
	mPressedButton = 0;
	if (aButton == 0 || GetButtonAt(x, y) != aButton)
		return;
	mResult = aButton;
	if (mDialogListener != nullptr)
		mDialogListener->DialogButtonDepress(mId, aButton);
}

int Dialog::WaitForResult(bool autoKill)
{
	while (gFenwixAppBase->UpdateAppStep(nullptr) && mWidgetManager != nullptr && mResult == INT_MAX)
	{
	}
	if (autoKill)
		gFenwixAppBase->KillDialog(mId);
	return mResult;
}

} // namespace Fenwix
