/*
 * Measures, lays out and draws a text box with up to two buttons, lets the mouse drag it, and can
 * run the application until it is answered. Resize places the buttons, and the manager hooks add,
 * remove and reorder them along with the dialog. A button's release reaches ButtonDepress, which
 * stores the result that WaitForResult polls for and then tells the listener. GetPreferredHeight
 * and Draw step through the same header, lines and footer, so a change of spacing in one belongs
 * in the other too.
 */
#include "widgets/Dialog.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "images/Image.h"
#include "widgets/DialogButton.h"
#include "widgets/DialogListener.h"
#include "widgets/WidgetApp.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace Fenwix
{

FenwixString DIALOG_YES_STRING = "YES";
FenwixString DIALOG_NO_STRING = "NO";
FenwixString DIALOG_OK_STRING = "OK";
FenwixString DIALOG_CANCEL_STRING = "CANCEL";

int gDialogColors[7][3] = {{255, 255, 255}, {255, 255, 0},	 {255, 255, 255}, {255, 255, 255},
						   {255, 255, 255}, {80, 80, 80}, {255, 255, 255}};

namespace
{

const int kDragMargin = 8;

Font* DuplicateFont(Font* theFont)
{
	return theFont != nullptr ? theFont->Duplicate() : nullptr;
}

} // namespace

Dialog::Dialog(Image* theComponentImage, Image* theButtonComponentImage, int theId, bool isModal,
			   const FenwixString& theDialogHeader, const FenwixString& theDialogLines,
			   const FenwixString& theDialogFooter, int theButtonMode)
	: mDialogListener(gWidgetApp),
	  mComponentImage(theComponentImage),
	  mYesButton(nullptr),
	  mNoButton(nullptr),
	  mNumButtons(0),
	  mDialogHeader(theDialogHeader),
	  mDialogFooter(theDialogFooter),
	  mDialogLines(theDialogLines),
	  mButtonMode(theButtonMode),
	  mHeaderFont(nullptr),
	  mLinesFont(nullptr),
	  mTextAlign(0),
	  mLineSpacingOffset(0),
	  mButtonHeight(theButtonComponentImage != nullptr ? theButtonComponentImage->GetHeight() : 24),
	  mContentInsets(24, 24, 24, 24),
	  mSpaceAfterHeader(10),
	  mDragging(false),
	  mDragMouseX(0),
	  mDragMouseY(0),
	  mId(theId),
	  mIsModal(isModal),
	  mResult(NO_RESULT),
	  mButtonHorzSpacing(8),
	  mButtonSidePadding(0)
{
	// The buttons must exist before the SetColor calls below, which hand the label colours on to
	// them.
	MakeButtons(theButtonComponentImage);
	mHasTransparencies = true;
	mHasAlpha = true;
	mPriority = 1;
	SetColors(gDialogColors, NUM_COLORS);
	// Black labels suit the buttons' plain grey look; the shared table stays as it is.
	if (theButtonComponentImage == nullptr)
	{
		SetColor(COLOR_BUTTON_TEXT, Color(0, 0, 0));
		SetColor(COLOR_BUTTON_TEXT_HILITE, Color(0, 0, 0));
	}
}

Dialog::~Dialog()
{
	// Waits can be nested, and each has its own record on the stack, so the whole chain is told
	// before the dialog goes.
	for (Wait* aWait = mWait; aWait != nullptr; aWait = aWait->mOuter)
	{
		aWait->mDeleted = true;
		aWait->mResult = mResult;
	}
	delete mYesButton;
	delete mNoButton;
	delete mHeaderFont;
	delete mLinesFont;
}

void Dialog::MakeButtons(Image* theButtonComponentImage)
{
	if (mButtonMode == BUTTONS_YES_NO || mButtonMode == BUTTONS_OK_CANCEL)
	{
		mYesButton = new DialogButton(theButtonComponentImage, ID_YES, this);
		mNoButton = new DialogButton(theButtonComponentImage, ID_NO, this);
		mYesButton->mLabel = mButtonMode == BUTTONS_YES_NO ? DIALOG_YES_STRING : DIALOG_OK_STRING;
		mNoButton->mLabel = mButtonMode == BUTTONS_YES_NO ? DIALOG_NO_STRING : DIALOG_CANCEL_STRING;
		mNumButtons = 2;
	}
	else if (mButtonMode == BUTTONS_FOOTER)
	{
		// ID_FOOTER has the same value as ID_YES, so ButtonPress and ButtonDepress accept this
		// button too. The footer text is its label here and is therefore not measured or drawn as
		// text.
		mYesButton = new DialogButton(theButtonComponentImage, ID_FOOTER, this);
		mYesButton->mLabel = mDialogFooter;
		mNumButtons = 1;
	}
}

// The given font may be one button's own, which that button's SetFont replaces; the other button
// copies from a private copy instead.
void Dialog::SetButtonFont(Font* theFont)
{
	Font* aCopy = DuplicateFont(theFont);
	if (mYesButton != nullptr)
		mYesButton->SetFont(aCopy);
	if (mNoButton != nullptr)
		mNoButton->SetFont(aCopy);
	delete aCopy;
}

// The copy is made before the old one goes: the given font may be this dialog's own.
void Dialog::SetHeaderFont(Font* theFont)
{
	Font* aCopy = DuplicateFont(theFont);
	delete mHeaderFont;
	mHeaderFont = aCopy;
}

void Dialog::SetLinesFont(Font* theFont)
{
	Font* aCopy = DuplicateFont(theFont);
	delete mLinesFont;
	mLinesFont = aCopy;
}

void Dialog::SetColor(int theIdx, const Color& theColor)
{
	Widget::SetColor(theIdx, theColor);
	if (theIdx != COLOR_BUTTON_TEXT && theIdx != COLOR_BUTTON_TEXT_HILITE)
		return;
	// The dialog's label colours 3 and 4 become colours 0 and 1 of a button.
	int aButtonIdx = theIdx == COLOR_BUTTON_TEXT ? 0 : 1;
	if (mYesButton != nullptr)
		mYesButton->SetColor(aButtonIdx, theColor);
	if (mNoButton != nullptr)
		mNoButton->SetColor(aButtonIdx, theColor);
}

void Dialog::AddedToManager(WidgetManager* theWidgetManager)
{
	Widget::AddedToManager(theWidgetManager);
	if (mYesButton != nullptr)
		theWidgetManager->AddWidget(mYesButton);
	if (mNoButton != nullptr)
		theWidgetManager->AddWidget(mNoButton);
}

void Dialog::RemovedFromManager(WidgetManager* theWidgetManager)
{
	Widget::RemovedFromManager(theWidgetManager);
	if (mYesButton != nullptr)
		theWidgetManager->RemoveWidget(mYesButton);
	if (mNoButton != nullptr)
		theWidgetManager->RemoveWidget(mNoButton);
}

// The buttons move with the dialog when it changes place among its siblings.
void Dialog::OrderInManagerChanged()
{
	Widget::OrderInManagerChanged();
	if (mWidgetManager == nullptr)
		return;
	if (mYesButton != nullptr)
		mWidgetManager->PutInfront(mYesButton, this);
	if (mNoButton != nullptr)
		mWidgetManager->PutInfront(mNoButton, this);
}

void Dialog::Update()
{
	Widget::Update();
}

void Dialog::Resize(int theX, int theY, int theWidth, int theHeight)
{
	// The buttons are placed from the dialog's new position and size, so the base class must store
	// these first. Changed insets, spacing or button height show up at the next Resize.
	Widget::Resize(theX, theY, theWidth, theHeight);
	LayoutButtons();
}

void Dialog::LayoutButtons()
{
	int anInnerWidth = mWidth - mContentInsets.mLeft - mContentInsets.mRight - mBackgroundInsets.mLeft -
					   mBackgroundInsets.mRight;
	// Buttons lie beside the dialog in the manager, so their places start from mX and mY and not
	// from 0.
	int aLeft = mX + mBackgroundInsets.mLeft + mContentInsets.mLeft;
	int aTop = mY + mHeight - mContentInsets.mBottom - mBackgroundInsets.mBottom - mButtonHeight;
	if (mYesButton != nullptr && mNoButton != nullptr)
	{
		// With width 300, content insets of 24, no background insets, no side padding and spacing
		// 8, the inner width is 252 and each button gets 122. They start 24 and 154 pixels from
		// the dialog's left edge, and the second ends at 276, on the right inset. An odd pixel is
		// left over at the right.
		int aButtonWidth = (anInnerWidth - 2 * mButtonSidePadding - mButtonHorzSpacing) / 2;
		int aYesX = aLeft + mButtonSidePadding;
		mYesButton->Resize(aYesX, aTop, aButtonWidth, mButtonHeight);
		mNoButton->Resize(aYesX + aButtonWidth + mButtonHorzSpacing, aTop, aButtonWidth, mButtonHeight);
	}
	else if (mYesButton != nullptr)
		mYesButton->Resize(aLeft, aTop, anInnerWidth, mButtonHeight);
}

// Texts without their font take no room: the creator sets fonts before texts are measured.
int Dialog::GetPreferredHeight(int theWidth)
{
	int aHeight = mContentInsets.mTop + mContentInsets.mBottom + mBackgroundInsets.mTop + mBackgroundInsets.mBottom;
	// Set once some text has been counted, so that a gap is added only between parts that are
	// there.
	bool needSpace = false;
	if (!mDialogHeader.empty() && mHeaderFont != nullptr)
	{
		aHeight += mHeaderFont->GetHeight() - mHeaderFont->GetAscentPadding();
		needSpace = true;
	}
	if (!mDialogLines.empty() && mLinesFont != nullptr)
	{
		if (needSpace)
			aHeight += mSpaceAfterHeader;
		Graphics aMeasure(nullptr);
		aMeasure.SetFont(mLinesFont);
		aHeight += GetWordWrappedHeight(&aMeasure, LinesWidth(theWidth), mDialogLines, LineSpacing());
		needSpace = true;
	}
	if (!mDialogFooter.empty() && mButtonMode != BUTTONS_FOOTER && mHeaderFont != nullptr)
	{
		if (needSpace)
			aHeight += 8;
		aHeight += mHeaderFont->GetLineSpacing();
		needSpace = true;
	}
	if (mYesButton != nullptr)
	{
		if (needSpace)
			aHeight += 8;
		aHeight += mButtonHeight + 8;
	}
	return aHeight;
}

// The last 4 pixels are a margin of 2 on each side, matching the 2 that Draw adds to the left
// edge. Measuring and drawing both use this width, so the text wraps alike in both.
int Dialog::LinesWidth(int theWidth)
{
	return theWidth - mContentInsets.mLeft - mContentInsets.mRight - mBackgroundInsets.mLeft -
		   mBackgroundInsets.mRight - 4;
}

// Needs mLinesFont; callers check it first.
int Dialog::LineSpacing()
{
	return mLinesFont->GetLineSpacing() + mLineSpacingOffset;
}

void Dialog::DrawBox(Graphics* g)
{
	if (mComponentImage != nullptr)
	{
		TRect<int> aBox(mBackgroundInsets.mLeft, mBackgroundInsets.mTop,
						mWidth - mBackgroundInsets.mLeft - mBackgroundInsets.mRight,
						mHeight - mBackgroundInsets.mTop - mBackgroundInsets.mBottom);
		g->DrawImageBox(aBox, mComponentImage);
		return;
	}
	g->SetColor(GetColor(COLOR_OUTLINE));
	g->DrawRect(12, 12, mWidth - 25, mHeight - 25);
	g->SetColor(GetColor(COLOR_BKG));
	g->FillRect(13, 13, mWidth - 26, mHeight - 26);
	// The half-transparent shadow strips meet without overlapping, which would darken the corner.
	// For a 200 by 100 dialog the right strip covers rows 24 to 87 and the bottom one rows 88 to
	// 99.
	g->SetColor(Color(0, 0, 0, 128));
	g->FillRect(mWidth - 12, 24, 12, mHeight - 36);
	g->FillRect(24, mHeight - 12, mWidth - 24, 12);
}

void Dialog::Draw(Graphics* g)
{
	DrawBox(g);
	int y = mContentInsets.mTop + mBackgroundInsets.mTop;
	if (!mDialogHeader.empty() && mHeaderFont != nullptr)
	{
		// Here y becomes the header's baseline, and the step after the text moves it past the rest
		// of the font height. Together they add the same header height as GetPreferredHeight.
		y += mHeaderFont->GetAscent() - mHeaderFont->GetAscentPadding();
		g->SetFont(mHeaderFont);
		g->SetColor(GetColor(COLOR_HEADER));
		WriteCenteredLine(g, y, mDialogHeader);
		y += mHeaderFont->GetHeight() - mHeaderFont->GetAscent() + mSpaceAfterHeader;
	}
	g->SetFont(mLinesFont);
	g->SetColor(GetColor(COLOR_LINES));
	if (!mDialogLines.empty() && mLinesFont != nullptr)
	{
		TRect<int> aLinesRect(mBackgroundInsets.mLeft + mContentInsets.mLeft + 2, y, LinesWidth(mWidth), 0);
		y += WriteWordWrapped(g, aLinesRect, mDialogLines, LineSpacing(), -1);
	}
	if (!mDialogFooter.empty() && mButtonMode != BUTTONS_FOOTER && mHeaderFont != nullptr)
	{
		y += 8 + mHeaderFont->GetLineSpacing();
		g->SetFont(mHeaderFont);
		g->SetColor(GetColor(COLOR_FOOTER));
		WriteCenteredLine(g, y, mDialogFooter);
	}
}

void Dialog::SetCursor(int theCursorNum)
{
	if (mWidgetManager != nullptr && mWidgetManager->mApp != nullptr)
		mWidgetManager->mApp->SetCursor(theCursorNum);
}

void Dialog::MouseDown(int x, int y, int theBtnNum, int theClickCount)
{
	// Only a click count of 1 starts a drag. The grab point is kept in the dialog's own
	// coordinates.
	if (theClickCount == 1)
	{
		SetCursor(2);
		mDragging = true;
		mDragMouseX = x;
		mDragMouseY = y;
	}
	Widget::MouseDown(x, y, theBtnNum, theClickCount);
}

void Dialog::MouseUp(int x, int y, int theBtnNum, int theClickCount)
{
	if (mDragging)
	{
		mDragging = false;
		SetCursor(0);
	}
	Widget::MouseUp(x, y, theBtnNum, theClickCount);
}

// The dialog may leave the screen by at most 8 pixels on each side; when it stops at an edge the
// grab point slides so that the mouse stays on the dialog.
void Dialog::MouseDrag(int x, int y)
{
	if (mDragging && mWidgetManager != nullptr)
	{
		int aNewX = mX + x - mDragMouseX;
		int aNewY = mY + y - mDragMouseY;
		// The lower bound is applied last, so a dialog larger than the screen rests at -8. A
		// dialog 300 wide on a manager 800 wide can go from -8 to 508.
		aNewX = std::max(-kDragMargin, std::min(aNewX, mWidgetManager->mWidth - mWidth + kDragMargin));
		aNewY = std::max(-kDragMargin, std::min(aNewY, mWidgetManager->mHeight - mHeight + kDragMargin));
		// The grab point is worked out from the clamped place. With mX 500, x 60 and grab point 30
		// the dialog wants 530 but stops at 508, and the grab point becomes 52, since 508 + 52 is
		// still the mouse's 560.
		mDragMouseX = mX + x - aNewX;
		mDragMouseY = mY + y - aNewY;
		// Keeps the grab point at least 8 pixels inside the dialog's edges.
		mDragMouseX = std::max(kDragMargin, std::min(mDragMouseX, mWidth - kDragMargin - 1));
		mDragMouseY = std::max(kDragMargin, std::min(mDragMouseY, mHeight - kDragMargin - 1));
		Move(aNewX, aNewY);
	}
	Widget::MouseDrag(x, y);
}

bool Dialog::IsModal()
{
	return mIsModal;
}

// A dialog deleted during its own wait has been killed already: its last result is the answer,
// and nothing is left to kill.
int Dialog::WaitForResult(bool autoKill)
{
	if (gWidgetApp == nullptr)
		return mResult;
	WidgetApp* anApp = gWidgetApp;
	Wait aWait{mWait, false, NO_RESULT};
	mWait = &aWait;
	// mDeleted must be tested right after the step and before the members, as the step may have
	// deleted this dialog. The loop also ends when the application stops or the dialog leaves its
	// manager, and the answer is then still NO_RESULT. One step runs even if a result is already
	// there.
	while (anApp->UpdateAppStep(nullptr) && !aWait.mDeleted && mWidgetManager != nullptr && mResult == NO_RESULT)
	{
	}
	if (aWait.mDeleted)
		return aWait.mResult;
	// The record is unhooked and the result copied before KillDialog, after which the dialog may
	// be gone and must not be read.
	mWait = aWait.mOuter;
	int aResult = mResult;
	if (autoKill)
		anApp->KillDialog(mId);
	return aResult;
}

void Dialog::ButtonPress(int theId)
{
	if ((theId == ID_YES || theId == ID_NO) && mDialogListener != nullptr)
		mDialogListener->DialogButtonPress(mId, theId);
}

void Dialog::ButtonDepress(int theId)
{
	if (theId != ID_YES && theId != ID_NO)
		return;
	// Stored before the listener is called: if the listener deletes the dialog, the destructor
	// still passes this answer to the running waits.
	mResult = theId;
	if (mDialogListener != nullptr)
		mDialogListener->DialogButtonDepress(mId, theId);
}

void Dialog::ButtonDownTick(int theId)
{
}

} // namespace Fenwix
