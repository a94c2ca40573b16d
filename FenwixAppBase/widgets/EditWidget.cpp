/*
 * Edits, scrolls and draws one line of text. Keys and characters meet in ProcessKey, which
 * remembers the old state, applies the edit, trims the text to its limits and then lets the
 * listener accept or roll back the result. The selection runs between mCursorPos and mHilitePos,
 * where -1 means no mark; keys and mouse share both. mLeftPos is the first character shown, and
 * FocusCursor moves it to keep the caret in view. Drawing makes two passes, with the caret or
 * selection box laid over the plain text.
 */
#include "widgets/EditWidget.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "widgets/StockWidgetHelpers.h"
#include "widgets/WidgetApp.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <memory>

namespace Fenwix
{

int gEditWidgetColors[5][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};

namespace
{

const char kCopyChar = 3;
const char kCutChar = 24;
const char kPasteChar = 22;
const char kUndoChar = 26;
// The application's cursor number for text entry.
const int kTextCursor = 3;

} // namespace

EditWidget::EditWidget(int theId, EditListener* theEditListener)
	: mId(theId),
	  mFont(nullptr),
	  mEditListener(theEditListener),
	  mShowingCursor(false),
	  mDrawSelOverride(false),
	  mHadDoubleClick(false),
	  mCursorPos(0),
	  mHilitePos(-1),
	  mBlinkAcc(0),
	  mBlinkDelay(40),
	  mLeftPos(0),
	  mMaxChars(-1),
	  mMaxPixels(-1),
	  mPasswordChar(0),
	  mUndoCursor(0),
	  mUndoHilitePos(0),
	  mLastModifyIdx(0)
{
	SetColors(gEditWidgetColors, 5);
}

EditWidget::~EditWidget()
{
	delete mFont;
	ClearWidthCheckFonts();
}

// The copy is made before the old one goes: the given font may be this field's own.
void EditWidget::SetFont(Font* theFont, Font* theWidthCheckFont)
{
	Font* aCopy = theFont != nullptr ? theFont->Duplicate() : nullptr;
	delete mFont;
	mFont = aCopy;
	// A new font also drops the earlier width checks; without new ones the text is measured in
	// mFont.
	ClearWidthCheckFonts();
	if (theWidthCheckFont != nullptr)
		AddWidthCheckFont(theWidthCheckFont, -1);
}

void EditWidget::AddWidthCheckFont(Font* theFont, int theMaxPixels)
{
	if (theFont != nullptr)
		mWidthCheckList.push_back(WidthCheck{theFont->Duplicate(), theMaxPixels});
}

void EditWidget::ClearWidthCheckFonts()
{
	for (WidthCheck& aCheck : mWidthCheckList)
		delete aCheck.mFont;
	mWidthCheckList.clear();
}

// Selects the whole text, with the mark at 0 and the cursor at the end. Neither the length limits
// nor the listener are consulted here; the limits take hold when ProcessKey next handles a key.
void EditWidget::SetText(const FenwixString& theText, bool leftPosToZero)
{
	mString = theText;
	mCursorPos = (int)mString.size();
	mHilitePos = 0;
	if (leftPosToZero)
		mLeftPos = 0;
	else
		FocusCursor(true);
	MarkDirty();
}

FenwixString EditWidget::GetDisplayString()
{
	if (mPasswordChar == 0)
		return mString;
	// The mask is rebuilt when its length or its character no longer fits. It has one character
	// for each character of the text, so cursor positions are valid in both strings.
	if (mPasswordDisplayString.size() != mString.size() ||
		(!mPasswordDisplayString.empty() && mPasswordDisplayString[0] != mPasswordChar))
		mPasswordDisplayString.assign(mString.size(), mPasswordChar);
	return mPasswordDisplayString;
}

bool EditWidget::IsPartOfWord(char theChar)
{
	return false;
}

// A background that is not opaque shows what lies below, which must then be redrawn too.
void EditWidget::MarkDirty()
{
	if (GetColor(COLOR_BKG).mAlpha != 255)
		MarkDirtyFull();
	else
		WidgetContainer::MarkDirty();
}

void EditWidget::KeyDown(SDLKey theKey)
{
	bool isLetterCode = theKey >= 65 && theKey <= 89;
	// A key passes no character, and InsertChar refuses 0, so keys without a case in HandleKey
	// change neither text nor selection.
	if (!isLetterCode && (mEditListener == nullptr || mEditListener->AllowKey(mId, theKey)))
		ProcessKey(theKey, 0);
	Widget::KeyDown(theKey);
}

void EditWidget::KeyChar(char theChar)
{
	ProcessKey(SDLK_UNKNOWN, theChar);
	Widget::KeyChar(theChar);
}

bool EditWidget::IsKeyHeld(SDLKey theLeft, SDLKey theRight)
{
	return mWidgetManager != nullptr && (mWidgetManager->mKeyDown[theLeft] || mWidgetManager->mKeyDown[theRight]);
}

void EditWidget::ProcessKey(SDLKey theKey, char theChar)
{
	if (theKey == SDLK_LSHIFT || theKey == SDLK_RSHIFT || theKey == SDLK_LCTRL || theKey == SDLK_RCTRL)
		return;
	bool shiftDown = IsKeyHeld(SDLK_LSHIFT, SDLK_RSHIFT);
	bool controlDown = IsKeyHeld(SDLK_LCTRL, SDLK_RCTRL);
	bool removeHilite = !shiftDown;
	bool bigChange = false;
	// The edits below index the string by this position, so it must lie within the text first.
	mCursorPos = std::clamp(mCursorPos, 0, (int)mString.size());
	// Shift drops the mark before the cursor moves: at 3, Shift and Right leave the mark at 3 and
	// the cursor at 4. If the cursor stays put, the mark is taken away again below.
	if (shiftDown && mHilitePos == -1)
		mHilitePos = mCursorPos;
	FenwixString anOldString = mString;
	int anOldCursor = mCursorPos;
	int anOldHilite = mHilitePos;
	if (!HandleControlChar(theChar, &removeHilite, &bigChange))
		HandleKey(theKey, theChar, shiftDown, controlDown, &removeHilite, &bigChange);
	// Excess characters fall off the end, wherever the edit was. With a limit of 5, typing x at
	// position 2 of abcde gives abxcd.
	if (mMaxChars >= 0 && mString.size() > (size_t)mMaxChars)
		mString.resize((size_t)mMaxChars);
	EnforceMaxPixels();
	// MoveLeft, MoveRight and Backspace may step one place beyond the text and rely on this clamp.
	mCursorPos = std::clamp(mCursorPos, 0, (int)mString.size());
	mHilitePos = std::min(mHilitePos, (int)mString.size());
	// A moving caret restarts its blink in the visible phase, so it can be followed.
	if (mCursorPos != anOldCursor)
	{
		mBlinkAcc = 0;
		mShowingCursor = true;
	}
	FocusCursor(true);
	if (removeHilite || mHilitePos == mCursorPos)
		mHilitePos = -1;
	// The listener sees the text after trimming, and is asked even when only the cursor moved. A
	// refusal brings back text, cursor and mark together.
	if (mEditListener != nullptr && !mEditListener->AllowText(mId, mString))
	{
		mString = anOldString;
		mCursorPos = anOldCursor;
		mHilitePos = anOldHilite;
	}
	else if (bigChange)
	{
		mUndoString = anOldString;
		mUndoCursor = anOldCursor;
		mUndoHilitePos = anOldHilite;
	}
	MarkDirty();
}

// True means the character is used up and HandleKey is skipped.
bool EditWidget::HandleControlChar(char theChar, bool* removeHilite, bool* bigChange)
{
	switch (theChar)
	{
	case kCopyChar:
		if (HasSelection())
			*removeHilite = false;
		return true;
	case kCutChar:
		if (HasSelection())
		{
			DeleteSelection();
			*bigChange = true;
		}
		return true;
	case kPasteChar:
		return true;
	case kUndoChar:
		mLastModifyIdx = -1;
		// Swapping makes a second undo bring the undone text back. bigChange must stay false here,
		// or ProcessKey would overwrite the state just saved.
		std::swap(mString, mUndoString);
		std::swap(mCursorPos, mUndoCursor);
		std::swap(mHilitePos, mUndoHilitePos);
		*removeHilite = false;
		return true;
	default:
		return false;
	}
}

void EditWidget::HandleKey(SDLKey theKey, char theChar, bool shiftDown, bool controlDown, bool* removeHilite,
						   bool* bigChange)
{
	switch (theKey)
	{
	case SDLK_LEFT: MoveLeft(shiftDown, controlDown); break;
	case SDLK_RIGHT: MoveRight(shiftDown, controlDown); break;
	case SDLK_BACKSPACE:
		if (!mString.empty())
			Backspace(bigChange);
		break;
	case SDLK_DELETE:
		if (!mString.empty())
			DeleteForward(bigChange);
		break;
	case SDLK_HOME: mCursorPos = 0; break;
	case SDLK_END: mCursorPos = (int)mString.size(); break;
	case SDLK_RETURN:
		if (mEditListener != nullptr)
			mEditListener->EditWidgetText(mId, mString);
		break;
	default:
		// A refused character leaves the selection standing.
		if (!InsertChar(theChar, bigChange))
			*removeHilite = false;
		break;
	}
}

void EditWidget::MoveLeft(bool shiftDown, bool controlDown)
{
	if (controlDown)
	{
		while (mCursorPos > 0 && !IsPartOfWord(mString[(size_t)mCursorPos - 1]))
			mCursorPos--;
		while (mCursorPos > 0 && IsPartOfWord(mString[(size_t)mCursorPos - 1]))
			mCursorPos--;
	}
	else if (shiftDown || mHilitePos == -1)
		mCursorPos--;
	else
		mCursorPos = std::min(mCursorPos, mHilitePos);
}

void EditWidget::MoveRight(bool shiftDown, bool controlDown)
{
	if (controlDown)
	{
		// Both loops look one character ahead, so they stop one short and the step below completes
		// the move. In abc, where no character counts as part of a word, the cursor goes from 0 to
		// 2 and then to 3.
		int aLast = (int)mString.size() - 1;
		while (mCursorPos < aLast && IsPartOfWord(mString[(size_t)mCursorPos + 1]))
			mCursorPos++;
		while (mCursorPos < aLast && !IsPartOfWord(mString[(size_t)mCursorPos + 1]))
			mCursorPos++;
	}
	if (shiftDown || mHilitePos == -1)
		mCursorPos++;
	else
		mCursorPos = std::max(mCursorPos, mHilitePos);
}

void EditWidget::DeleteSelection()
{
	int aLength = (int)mString.size();
	int aStart = std::clamp(std::min(mCursorPos, mHilitePos), 0, aLength);
	int anEnd = std::clamp(std::max(mCursorPos, mHilitePos), 0, aLength);
	mString.erase((size_t)aStart, (size_t)(anEnd - aStart));
	mCursorPos = aStart;
	mHilitePos = -1;
}

// Deleting at consecutive positions forms one undo step.
void EditWidget::Backspace(bool* bigChange)
{
	if (HasSelection())
	{
		DeleteSelection();
		*bigChange = true;
		return;
	}
	int anOldCursor = mCursorPos;
	if (mCursorPos > 0)
		mString.erase((size_t)mCursorPos - 1, 1);
	mCursorPos--;
	// Shift may have put a mark at the old cursor position, which would now select text.
	mHilitePos = -1;
	// After a backspace at 5 the cursor is 4 and mLastModifyIdx is 3, so the next one at 4 joins
	// the run. InsertChar uses the same test, so typing and backspacing can share an undo step.
	if ((long long)anOldCursor != (long long)mLastModifyIdx + 1)
		*bigChange = true;
	mLastModifyIdx = mCursorPos - 1;
}

void EditWidget::DeleteForward(bool* bigChange)
{
	if (HasSelection())
	{
		DeleteSelection();
		*bigChange = true;
		return;
	}
	if ((size_t)mCursorPos < mString.size())
		mString.erase((size_t)mCursorPos, 1);
	// The cursor stays where it is here, so a run means deleting again at the same position.
	if (mCursorPos != mLastModifyIdx)
		*bigChange = true;
	mLastModifyIdx = mCursorPos;
}

// Typing at consecutive positions forms one undo step.
bool EditWidget::InsertChar(char theChar, bool* bigChange)
{
	// Through unsigned char, codes above 127 stay in the range 128 to 255 even where char is
	// signed.
	unsigned int aCode = (unsigned char)theChar;
	WidgetApp* anApp = mWidgetManager != nullptr ? mWidgetManager->mApp : gWidgetApp;
	unsigned int aTop = anApp != nullptr && anApp->mbAllowExtendedChars ? 255 : 127;
	// Without a font nothing can be typed, and a character without width is refused because it
	// would not show.
	if (aCode < 32 || aCode > aTop || mFont == nullptr || mFont->StringWidth(FenwixString(1, theChar)) <= 0)
		return false;
	// Asked before the selection is deleted, so a refusal loses no text.
	if (mEditListener != nullptr && !mEditListener->AllowChar(mId, theChar))
		return false;
	if (HasSelection())
	{
		DeleteSelection();
		*bigChange = true;
	}
	else
	{
		// Typing at 5 sets mLastModifyIdx to 5 and the cursor to 6; the next character at 6 then
		// continues the run.
		if ((long long)mCursorPos != (long long)mLastModifyIdx + 1)
			*bigChange = true;
		mLastModifyIdx = mCursorPos;
		mHilitePos = -1;
	}
	mString.insert((size_t)mCursorPos, 1, theChar);
	mCursorPos++;
	// Scrolls by single characters first, so that the ten-character call in ProcessKey need not
	// jump.
	FocusCursor(false);
	return true;
}

void EditWidget::EnforceMaxPixels()
{
	if (mWidthCheckList.empty())
	{
		if (mMaxPixels > 0)
			TrimToWidth(mFont, mMaxPixels);
		return;
	}
	// The text must fit in each listed font. An entry without a positive width of its own uses
	// mMaxPixels, and is skipped if that is not positive either.
	for (WidthCheck& aCheck : mWidthCheckList)
	{
		int aWidth = aCheck.mWidth > 0 ? aCheck.mWidth : mMaxPixels;
		if (aWidth > 0)
			TrimToWidth(aCheck.mFont, aWidth);
	}
}

void EditWidget::TrimToWidth(Font* theFont, int theWidth)
{
	if (theFont == nullptr)
		return;
	while (!mString.empty() && theFont->StringWidth(mString) > theWidth)
		mString.pop_back();
}

int EditWidget::TextWidth(const FenwixString& theString, int theLength)
{
	if (mFont == nullptr)
		return 0;
	return mFont->StringWidth(theString.substr(0, (size_t)std::clamp(theLength, 0, (int)theString.size())));
}

void EditWidget::FocusCursor(bool bigJump)
{
	int aStep = bigJump ? 10 : 1;
	// With mLeftPos 25 and the cursor at 12, a big jump goes to 15 and then to 5.
	while (mCursorPos < mLeftPos && mLeftPos > 0)
	{
		mLeftPos = std::max(0, mLeftPos - aStep);
		MarkDirty();
	}
	if (mFont == nullptr)
		return;
	FenwixString aDisplay = GetDisplayString();
	// The text area is 8 pixels narrower than the field, 4 on each side. A field no wider than
	// that could never fit the caret, so it is left alone.
	while (mWidth > 8 && TextWidth(aDisplay, mCursorPos) - TextWidth(aDisplay, mLeftPos) >= mWidth - 8)
	{
		int aNewLeft = std::min(mLeftPos + aStep, (int)aDisplay.size() - 1);
		// No further progress is possible at the last character, and without this the loop would
		// not end.
		if (aNewLeft <= mLeftPos)
			break;
		mLeftPos = aNewLeft;
		MarkDirty();
	}
}

int EditWidget::GetCharAt(int x, int y)
{
	FenwixString aDisplay = GetDisplayString();
	size_t aLeft = (size_t)std::clamp(mLeftPos, 0, (int)aDisplay.size());
	int aResult = (int)aLeft;
	if (mFont == nullptr)
		return aResult;
	for (size_t i = aLeft; i < aDisplay.size(); i++)
	{
		long long aBefore = mFont->StringWidth(aDisplay.substr(aLeft, i - aLeft));
		long long aWith = mFont->StringWidth(aDisplay.substr(aLeft, i - aLeft + 1));
		// A character is passed once x is 5 pixels beyond its middle, which takes in the 4-pixel
		// text margin. With characters 10 wide and nothing scrolled, x 19 gives position 1 and x
		// 20 gives 2.
		if (x >= (aBefore + aWith) / 2 + 5)
			aResult = (int)i + 1;
	}
	return aResult;
}

// Marks the word at the cursor and leaves the cursor just after it. A character that is not part
// of a word is selected alone: at 2 the mark is 2 and the cursor 3. Past the last character
// nothing happens.
void EditWidget::HiliteWord()
{
	FenwixString aDisplay = GetDisplayString();
	if (mCursorPos < 0 || (size_t)mCursorPos >= aDisplay.size())
		return;
	mHilitePos = mCursorPos;
	while (mHilitePos > 0 && IsPartOfWord(aDisplay[(size_t)mHilitePos - 1]))
		mHilitePos--;
	while ((size_t)mCursorPos + 1 < aDisplay.size() && IsPartOfWord(aDisplay[(size_t)mCursorPos + 1]))
		mCursorPos++;
	mCursorPos++;
}

void EditWidget::MouseDown(int x, int y, int theBtnNum, int theClickCount)
{
	Widget::MouseDown(x, y, theBtnNum, theClickCount);
	mHilitePos = -1;
	mCursorPos = GetCharAt(x, y);
	if (theClickCount > 1)
	{
		mHadDoubleClick = true;
		HiliteWord();
	}
	MarkDirty();
	FocusCursor(false);
}

void EditWidget::MouseDrag(int x, int y)
{
	Widget::MouseDrag(x, y);
	// The first drag step anchors the selection where the press put the cursor.
	if (mHilitePos == -1)
		mHilitePos = mCursorPos;
	mCursorPos = GetCharAt(x, y);
	MarkDirty();
	FocusCursor(false);
}

void EditWidget::MouseUp(int x, int y, int theBtnNum, int theClickCount)
{
	Widget::MouseUp(x, y, theBtnNum, theClickCount);
	if (mHilitePos == mCursorPos)
		mHilitePos = -1;
	// After a double click the word is chosen again at the release point, replacing whatever a
	// drag in between had selected.
	if (mHadDoubleClick)
	{
		mHilitePos = -1;
		mCursorPos = GetCharAt(x, y);
		mHadDoubleClick = false;
		HiliteWord();
	}
	MarkDirty();
}

void EditWidget::MouseEnter()
{
	Widget::MouseEnter();
	SetWidgetCursor(this, kTextCursor);
}

void EditWidget::MouseLeave()
{
	Widget::MouseLeave();
	SetWidgetCursor(this, 0);
}

void EditWidget::Update()
{
	Widget::Update();
	// The counter runs only with focus. At the delay of 40, the caret changes on the 41st update.
	if (!mHasFocus || ++mBlinkAcc <= mBlinkDelay)
		return;
	MarkDirty();
	mBlinkAcc = 0;
	mShowingCursor = !mShowingCursor;
}

void EditWidget::GotFocus()
{
	Widget::GotFocus();
	mShowingCursor = true;
	mBlinkAcc = 0;
	MarkDirty();
}

void EditWidget::LostFocus()
{
	Widget::LostFocus();
	mShowingCursor = false;
	MarkDirty();
}

void EditWidget::Resize(int theX, int theY, int theWidth, int theHeight)
{
	Widget::Resize(theX, theY, theWidth, theHeight);
	// A narrower field may have pushed the caret out of view.
	FocusCursor(false);
}

void EditWidget::Draw(Graphics* g)
{
	g->SetColor(GetColor(COLOR_BKG));
	g->FillRect(0, 0, mWidth, mHeight);
	if (mFont != nullptr)
	{
		DrawTextPass(g, false);
		DrawTextPass(g, true);
	}
	g->SetColor(GetColor(COLOR_OUTLINE));
	g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

// The second pass draws the text again inside the caret or selection box, in the box's colours.
void EditWidget::DrawTextPass(Graphics* g, bool isCaretPass)
{
	// The clipping is set on a separate Graphics, so it does not affect the caller's or the other
	// pass.
	std::unique_ptr<Graphics> aG(g->Create());
	aG->SetFont(mFont);
	FenwixString aDisplay = GetDisplayString();
	int aTop = (mHeight - mFont->GetHeight()) / 2;
	bool showsCaret = mHasFocus || mDrawSelOverride;
	if (!isCaretPass)
		aG->ClipRect(4, 0, mWidth - 8, mHeight);
	else
	{
		int aLeftWidth = TextWidth(aDisplay, mLeftPos);
		int aCaretX = TextWidth(aDisplay, mCursorPos) - aLeftWidth;
		int anOtherX = HasSelection() ? TextWidth(aDisplay, mHilitePos) - aLeftWidth : aCaretX + 2;
		// Without a selection this makes both edges equal, so the caret's 2-pixel box shrinks to
		// nothing: 50 to 52 becomes 52 to 52. A selection only has its cursor edge shifted by 2.
		if (!mShowingCursor)
			aCaretX += 2;
		int aRight = std::max(0, mWidth - 8);
		// Ends of the selection that are scrolled out of view are pulled to the edges of the text
		// area.
		aCaretX = std::clamp(aCaretX, 0, aRight);
		anOtherX = std::clamp(anOtherX, 0, aRight);
		TRect<int> aBox(4 + std::min(aCaretX, anOtherX), aTop, std::abs(aCaretX - anOtherX), mFont->GetHeight());
		aG->ClipRect(aBox);
		if (showsCaret)
		{
			aG->SetColor(GetColor(COLOR_HILITE));
			aG->FillRect(aBox);
		}
	}
	aG->SetColor(GetColor(isCaretPass && showsCaret ? COLOR_HILITE_TEXT : COLOR_TEXT));
	size_t aLeft = (size_t)std::clamp(mLeftPos, 0, (int)aDisplay.size());
	aG->DrawString(aDisplay.substr(aLeft), 4, aTop + mFont->GetAscent());
}

} // namespace Fenwix
