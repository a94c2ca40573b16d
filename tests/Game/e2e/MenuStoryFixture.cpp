/*
 * Plays the story inside the test process through the game's own menu, screens and diary. PlayFrom
 * crafts and starts a profile, WaitForPlay runs until the episode is ready, and clicks then go to
 * positions taken from the live game objects. LeaveAndQuit or CloseAndRead ends the game and
 * returns profile 0. Waits go through RunUntil with a limit and a name for what is awaited, and
 * TearDown puts back the game makers that a test replaced.
 */
#include "MenuStoryFixture.h"

#include "common/CheatMode.h"
#include "diary/Diary.h"
#include "diary/Puzzle.h"
#include "menus/MainMenu.h"
#include "menus/Options.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "shell/BigMessage.h"
#include "shell/Tooltip.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Fenwix
{
namespace Test
{

void MenuStoryFixture::TearDown()
{
	StopAnswering();
	gCheatMode = 0;
	for (auto& aMaker : mOldMakers)
		SetGameMaker(aMaker.first, aMaker.second);
	MenuPlayFixture::TearDown();
}

void MenuStoryFixture::PlayFrom(int theChapter, int theEpisode, const std::vector<std::string>& theKeptTips)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = theChapter;
	aGame.mActiveChapterID = theChapter;
	aGame.mActiveEpisodeID = theEpisode;
	Craft(0, "bob", aGame);
	StartMenu("bob");
	ASSERT_EQ(Menu()->mProfileName, "bob");
	ThePlayer().bSelectGameMode = false;
	QuietTips(theKeptTips);
	AnswerEveryBox();
	if (theEpisode == 0)
	{
		ClickMenuItem(MainMenu::ITEM_PLAY);
		RunUntil([&] { return !Menu()->bMenu; }, 100, "play to start");
		return;
	}
	// A profile without a screen starts its chapter afresh: the episode is entered as the chapter's
	// play would enter it, under the menu as its host.
	Menu()->bMenu = false;
	ThePlayer().ChapterSelected(theChapter, theEpisode);
}

void MenuStoryFixture::WaitForPlay(int theEpisode)
{
	// Screen() dereferences mScreenSelect without a check, so a test calls it only after this wait
	// has seen the pointer set.
	RunUntil([&] { return !Menu()->bMenu && ThePlayer().mActiveEpisodeID == theEpisode &&
						  ThePlayer().mScreenSelect != nullptr && !mApp->IsMessageBox(); },
			 1500, "episode " + std::to_string(theEpisode));
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
	// The scene's pictures, which its hit tests read, load at its first draw.
	DrawFrame();
}

ScreenSelect& MenuStoryFixture::Screen()
{
	return *ThePlayer().mScreenSelect;
}

CSerialization MenuStoryFixture::LeaveAndQuit()
{
	// A tip's bubble takes the next mouse-down: the player clicks it away first.
	if (mApp->IsTooltip() && !Log().mTooltips.empty())
	{
		ClickAt(Log().mTooltips.back().mX, Log().mTooltips.back().mY);
		RunUntil([&] { return !mApp->IsTooltip(); }, 100, "the tip to close");
	}
	// Registered before the click that opens the options, so the answer is ready when the dialog
	// appears.
	When([&] { return Menu()->mInGameOptions != nullptr; },
		 [&] { Menu()->mInGameOptions->mFinalResult = SettingsDialog::RESULT_SECOND; });
	DrawFrame();
	std::pair<int, int> aButton = ObjectCentre("Menu", "Menu_pressed");
	ClickAt(aButton.first + Screen().mMenu->mOffsetX, aButton.second);
	RunUntil([&] { return Menu()->bMenu && !mApp->IsPageEffect(); }, 300, "the main menu");
	StopAnswering();
	Quit();
	return Profile(0);
}

CSerialization MenuStoryFixture::CloseAndRead()
{
	StopAnswering();
	QuitByClosingWindow();
	return Profile(0);
}

void MenuStoryFixture::FakeGame(int theID, const char* theName)
{
	// SetGameMaker's result is kept for TearDown to put back. The maker holds theName as a bare
	// pointer, so the text must live as long as the maker can be called; a string literal does.
	mOldMakers.push_back(std::make_pair(theID, SetGameMaker(theID, [this, theID, theName](const GameContext_s&) {
											mGamesMade++;
											CEventListener* aGame = new CEventListener(theID);
											aGame->mIDName = theName;
											return aGame;
										})));
}

Diary& MenuStoryFixture::TheDiary()
{
	return *Menu()->mDiary;
}

void MenuStoryFixture::WaitForDiary()
{
	RunUntil([&] { return Menu()->bDiary && TheDiary().t == 1.0f; }, 1500, "the diary to open");
	mApp->mDrawSteps = true;
	RunSteps(2);
}

// Repeats the diary's tab layout: y moves on by TAB_STEP only for a tab that is shown. With three
// bookmarks and the second hidden, the third stands at TAB_Y + TAB_STEP. An unknown title fails
// the test and gives 0.
int MenuStoryFixture::TabY(const std::string& theTitle)
{
	const Diary& d = TheDiary();
	// A page number outside mPages counts as empty, so asking for the second page of a pair at the
	// end of the diary is allowed.
	auto isEmpty = [&](int i) { return i < 0 || i >= static_cast<int>(d.mPages.size()) || d.mPages[static_cast<size_t>(i)].empty(); };
	int y = Diary::TAB_Y;
	for (size_t i = 0; i < d.mBookmarks.size(); i++)
	{
		// With five bookmarks opened from the menu, i + 2 < 5 skips 0 to 2 and leaves 3 and 4. A
		// page ID of -1 is not tested for empty pages, so such a tab stays.
		const Bookmark_t& aMark = d.mBookmarks[i];
		// From the menu only the last two, else no section whose first pair is empty.
		if ((d.bMenu && i + 2 < d.mBookmarks.size()) ||
			(aMark.mPageID != -1 && isEmpty(aMark.mPageID) && isEmpty(aMark.mPageID + 1)))
			continue;
		if (aMark.mTitle == theTitle)
			return y;
		y += Diary::TAB_STEP;
	}
	ADD_FAILURE() << "no tab " << theTitle;
	return 0;
}

void MenuStoryFixture::ClickTab(const std::string& theTitle)
{
	int y = TabY(theTitle);
	MoveMouseTo(Diary::TAB_X, y);
	RunSteps(2);
	ClickAt(Diary::TAB_X, y);
	RunUntilInputDone();
	RunSteps(2);
}

void MenuStoryFixture::CarryPiecesHome(Puzzle& thePuzzle)
{
	// One round more than there are objects: with three pieces, three rounds carry and the fourth
	// finds none left and returns. The bound also ends the loop if a piece never turns dark.
	for (size_t aRound = 0; aRound <= thePuzzle.objects.size(); aRound++)
	{
		ScnObject* aPiece = nullptr;
		for (const auto& anObject : thePuzzle.objects)
		{
			if (anObject->bPuzzleElement && !anObject->bDark && aPiece == nullptr)
				aPiece = anObject.get();
		}
		if (aPiece == nullptr)
			return;
		// The pieces may overlap: the one on top is lifted where it alone lies.
		thePuzzle.MoveToTop(aPiece);
		ClickAt(static_cast<int>(aPiece->x) + thePuzzle.mOffsetX, static_cast<int>(aPiece->y) + thePuzzle.mOffsetY);
		RunUntilInputDone();
		RunSteps(2);
		// Looked up again after the click: the lifted piece is the last in the list, and ox and oy
		// give its home.
		ScnObject& aCarried = *thePuzzle.objects.back();
		ClickAt(static_cast<int>(aCarried.ox) + thePuzzle.mOffsetX, static_cast<int>(aCarried.oy) + thePuzzle.mOffsetY);
		RunUntilInputDone();
		RunSteps(2);
	}
}

} // namespace Test
} // namespace Fenwix
