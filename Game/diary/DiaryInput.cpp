/*
 * Turns mouse and key events into page turns, bookmark jumps and button answers, and hands them on
 * to the games on the shown page. MouseMove works out which bookmark or arrow lies under the
 * mouse, and MouseDown acts on that stored result, not on its own position, so a press relies on
 * an earlier move. MouseUp answers the button that was highlighted at the last draw. The games are
 * reached through mActiveListeners, which PlacePuzzle fills; a button finds its game by name
 * through the player instead.
 */
#include "diary/Diary.h"

#include "common/Corvane.h"
#include "play/Player.h"
#include "shell/EventListener.h"
#include "shell/ShellApp.h"

#include <algorithm>

namespace Fenwix
{

namespace
{

// The arrows' boxes around the "<<" and ">>" at the page bottoms, relative to the book's corner.
const TRect<int> NEXT_ARROW(822, 565, 40, 30);
// With the book's corner at (100, 50) this box runs from x 146 to 186 and y 615 to 645, and Inside
// takes x 147 to 185 and y 616 to 644.
const TRect<int> PREVIOUS_ARROW(46, 565, 40, 30);
const float SKIP_PENALTY = 600.0f;
const char* const TIP_TURNPAGE = "TIP_TURNPAGE";

// Strictly inside theBox moved by theCorner.
bool Inside(const TRect<int>& theBox, TPoint<int> theCorner, int x, int y)
{
	int aLeft = theCorner.mX + theBox.mX;
	int aTop = theCorner.mY + theBox.mY;
	return aLeft < x && x < aLeft + theBox.mWidth && aTop < y && y < aTop + theBox.mHeight;
}

} // namespace

void Diary::Forward(void (CEventListener::*theCall)(int, int), int x, int y)
{
	// A copy is walked, so a call that changes mActiveListeners cannot upset the loop.
	std::vector<CEventListener*> aListeners = mActiveListeners;
	for (CEventListener* aListener : aListeners)
		(aListener->*theCall)(x, y);
}

void Diary::Forward(void (CEventListener::*theCall)(int, int, int), int x, int y, int theClickCount)
{
	std::vector<CEventListener*> aListeners = mActiveListeners;
	for (CEventListener* aListener : aListeners)
		(aListener->*theCall)(x, y, theClickCount);
}

void Diary::MouseMove(int x, int y)
{
	if (t < 1.0f)
		return;
	mMouseX = x;
	mMouseY = y;
	// One frame's size serves for all tabs. A tab 40 wide is hit from TAB_X - 19 to TAB_X + 19, as
	// its edges do not count.
	int aTile = GetFrame(0, 0);
	int aHalfWidth = GetTileWidth(aTile) / 2;
	int aHalfHeight = GetTileHeight(aTile) / 2;
	mHighlightBookmark = -1;
	for (const Tab_s& aTab : ShownTabs())
	{
		if (TAB_X - aHalfWidth < x && x < TAB_X + aHalfWidth && aTab.mY - aHalfHeight < y && y < aTab.mY + aHalfHeight)
		{
			mHighlightBookmark = static_cast<int>(aTab.mBookmark);
			break;
		}
	}
	bLeftHighlight = bRightHighlight = false;
	if (!bMenu)
	{
		TPoint<int> aCorner = BookCorner();
		// Pages go in pairs: with 10 pages a next pair is offered up to mPageID 7, and not when
		// its first page is empty.
		if (mPageID < static_cast<int>(mPages.size()) - 2 && !IsPageEmpty(mPageID + 2))
			bRightHighlight = Inside(NEXT_ARROW, aCorner, x, y);
		if (mPageID > 1)
			bLeftHighlight = Inside(PREVIOUS_ARROW, aCorner, x, y);
	}
	Forward(&CEventListener::MouseMove, x, y);
}

void Diary::MouseDown(int x, int y, int theClickCount)
{
	if (t < 1.0f)
		return;
	Player* aPlayer = ThePlayer();
	if (mHighlightBookmark >= 0 && static_cast<size_t>(mHighlightBookmark) < mBookmarks.size())
		PageCurl(mBookmarks[static_cast<size_t>(mHighlightBookmark)].mPageID);
	else if (bRightHighlight && mPageID < static_cast<int>(mPages.size()) - 2)
	{
		// MouseMove may return at its t test before it refreshes the highlights, so the spent one
		// is cleared by hand.
		bRightHighlight = false;
		PageCurl(mPageID + 2);
		MouseMove(x, y);
		if (aPlayer != nullptr)
			aPlayer->SetTipShown(TIP_TURNPAGE);
	}
	else if (bLeftHighlight && mPageID > 1)
	{
		bLeftHighlight = false;
		PageCurl(mPageID - 2);
		MouseMove(x, y);
		if (aPlayer != nullptr)
			aPlayer->SetTipShown(TIP_TURNPAGE);
	}
	else
		MarkShownPageRead();
	Forward(&CEventListener::MouseDown, x, y, theClickCount);
}

// One call marks one page: with both pages below 1, the first press sets mPageID and the next
// press the page after it.
void Diary::MarkShownPageRead()
{
	for (int aPage : {mPageID, mPageID + 1})
	{
		if (aPage < 0 || static_cast<size_t>(aPage) >= mPagesAlpha.size())
			return;
		if (mPagesAlpha[static_cast<size_t>(aPage)] < 1.0f)
		{
			mPagesAlpha[static_cast<size_t>(aPage)] = 1.0f;
			return;
		}
	}
}

void Diary::MouseUp(int x, int y, int theClickCount)
{
	Forward(&CEventListener::MouseUp, x, y, theClickCount);
	if (mActiveButton.bHighlight && !mActiveButton.mAction.empty())
		AnswerButton();
}

// The button is answered as it was at the last draw; the question may run the game's steps, so
// the button is copied first.
void Diary::AnswerButton()
{
	Player* aPlayer = ThePlayer();
	if (aPlayer == nullptr)
		return;
	const Diary_button_t aButton = mActiveButton;
	if (aButton.mAction == "shuffle")
	{
		mApp->PlaySample(SOUND_BUTTON);
		if (CEventListener* aGame = UnsolvedGame(aButton.mParam))
			aGame->Shuffle();
		return;
	}
	bool isSkip = aButton.mAction == "skip";
	if (!isSkip && aButton.mAction != "restart")
		return;
	std::string aText = isSkip ? (aPlayer->bRelaxedMode ? "TIP32_TEXT_NOTIMER" : "TIP32_TEXT") : "TIP33_TEXT";
	std::string aCaption = isSkip ? "TIP32_HEADER" : "TIP33_HEADER";
	if (!mApp->Ask(aText, aCaption))
		return;
	// The player may have changed while the question was open; the game is looked up afresh.
	aPlayer = ThePlayer();
	if (aPlayer == nullptr)
		return;
	// The time stops at 0: 1000 becomes 400, but 450 becomes 0.
	if (isSkip && !aPlayer->bRelaxedMode)
		aPlayer->mTime = std::max(aPlayer->mTime - SKIP_PENALTY, 0.0f);
	CEventListener* aGame = UnsolvedGame(aButton.mParam);
	if (aGame == nullptr)
		return;
	if (isSkip)
		aGame->SolvePuzzle();
	else
		aGame->Restart();
}

// Null stands for no player, no such game or a solved one; AnswerButton then leaves the games
// alone.
CEventListener* Diary::UnsolvedGame(const std::string& theName)
{
	Player* aPlayer = ThePlayer();
	CEventListener* aGame = aPlayer != nullptr ? aPlayer->FindPuzzle(theName) : nullptr;
	return aGame != nullptr && !aGame->IsPuzzleSolved() ? aGame : nullptr;
}

void Diary::MouseDrag(int x, int y)
{
	Forward(&CEventListener::MouseDrag, x, y);
}

void Diary::KeyChar(char theChar)
{
	std::vector<CEventListener*> aListeners = mActiveListeners;
	for (CEventListener* aListener : aListeners)
		aListener->KeyChar(theChar);
}

} // namespace Fenwix
