// The safe and its sudoku in the real game under the main menu, with the cheat mode on: Raylot's
// room (chapter 2, episode 3) opens the safe once its items are found; the safe opens the diary on
// the sudoku's page; the sudoku clicked full from its state gives the clue "sudoku"; Quit and a new
// start keep the safe's dials; the dials clicked to 4-9-3-5-1 open the safe, give its clue, end
// the sudoku and clear the puzzle page, and the story goes on.
#include "gamesupport/MenuPlayFixture.h"
#include "support/DataFolders.h"

#include "diary/Diary.h"
#include "menus/MainMenu.h"
#include "menus/MenuDialog.h"
#include "menus/Options.h"
#include "minigames/Safe.h"
#include "minigames/Sudoku.h"
#include "play/ScreenSelect.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

const int COMBINATION[] = {4, 9, 3, 5, 1};

class SafePlayTest : public MenuPlayFixture
{
protected:
	// Story texts empty: the boxes that play opens close by themselves; the games' clues keep theirs.
	GameOptions_t Options() override
	{
		GameOptions_t anOptions = MenuPlayFixture::Options();
		anOptions.mDataFolder = QuietDataFolder();
		return anOptions;
	}

	bool IsDiaryOpen() { return Menu()->bDiary && TheDiary().t == 1.0f; }
	Safe* TheSafe()
	{
		ScreenSelect* aScreen = ThePlayer().mScreenSelect;
		return aScreen == nullptr ? nullptr : dynamic_cast<Safe*>(aScreen->ActiveGame());
	}
	Sudoku* TheSudoku() { return dynamic_cast<Sudoku*>(ThePlayer().FindPuzzle(LISTENER_SUDOKU)); }
	std::pair<std::string, std::string> PuzzlePages()
	{
		size_t aPage = static_cast<size_t>(TheDiary().FindBookmark("PUZZLES")->mPageID);
		return {TheDiary().mPages[aPage], TheDiary().mPages[aPage + 1]};
	}
	bool HasClue(const std::string& theClue)
	{
		for (const std::string& aPage : TheDiary().mPages)
			if (aPage.find("[text=" + theClue + "]") != std::string::npos)
				return true;
		return false;
	}

	// Every empty cell clicked, then its digit of the file's solution on the dial round it.
	void SolveSudoku(Sudoku& theSudoku)
	{
		const int s = theSudoku.mDigits.mHeight;
		for (int c = 0; c < SudokuRules::kSize; c++)
			for (int r = 0; r < SudokuRules::kSize; r++)
			{
				if (theSudoku.mRules.Digit(c, r) != 0)
					continue;
				int aDigit = theSudoku.mRules.Original(c, r);
				Click(theSudoku.mX + s * c + 5, theSudoku.mY + s * r + 5);
				ASSERT_EQ(theSudoku.mRules.Selected(), c + 9 * r);
				Click(theSudoku.mX + s * c + s / 2 - 43 + 26 * ((aDigit - 1) % 3) + 13,
					  theSudoku.mY + s * r + s / 2 - 39 + 26 * ((aDigit - 1) / 3) + 13);
				ASSERT_EQ(theSudoku.mRules.Digit(c, r), aDigit);
			}
	}
	// The dial's "down" button, which turns it up a digit (9 to 1), clicked as often as theDigit is
	// digits above the one it shows; each click checked to have turned it.
	void TurnDial(int theDial, int theDigit)
	{
		const ScnObject* aButton = TheSafe()->FindObjByName(("Dial_" + std::to_string(theDial + 1) + "_down").c_str());
		ASSERT_NE(aButton, nullptr);
		const int aClicks = (theDigit - TheSafe()->mRules.Number(theDial) + 9) % 9;
		for (int aClick = 1; aClick <= aClicks; aClick++)
		{
			const int aShown = TheSafe()->mRules.Number(theDial);
			Click(static_cast<int>(aButton->x), static_cast<int>(aButton->y));
			ASSERT_EQ(TheSafe()->mRules.Number(theDial), aShown % 9 + 1)
				<< "click " << aClick << " of " << aClicks << " on dial " << theDial;
		}
		ASSERT_EQ(TheSafe()->mRules.Number(theDial), theDigit);
	}
	// The in-game menu (the panel's menu button), answered "Main menu", its dialog at the place it
	// takes in play.
	void LeaveForTheMenu()
	{
		At(Step() + 1, [&] { ThePlayer().Quit2MainMenu(); });
		// The dialog's buttons answer the pointer they were drawn under.
		When([&] { return Menu()->mInGameOptions != nullptr && Menu()->mInGameOptions->fPosY == 0.0f; }, [&] {
			std::pair<int, int> aCentre = ObjectCentre("Options", "CREDITS_Unpressed");
			MoveMouseTo(aCentre.first - MenuDialog::OFFSET_OVER_MENU, aCentre.second);
			At(Step() + 2, [&, aCentre] {
				DrawFrame();
				ClickAt(aCentre.first - MenuDialog::OFFSET_OVER_MENU, aCentre.second);
			});
		});
		RunUntil([&] { return Menu()->bMenu && Menu()->mInGameOptions == nullptr && !mApp->IsPageEffect(); }, 600,
				 "the main menu");
	}
	std::string Dials()
	{
		std::string aDials;
		for (int aDial = 0; aDial < SafeRules::kDials; aDial++)
			aDials += std::to_string(TheSafe()->mRules.Number(aDial));
		return aDials;
	}
};


TEST_F(SafePlayTest, TheSafeGivesTheSudokuWhoseClueOpensItAndKeepsItsDialsOverARestart)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = 5;
	aGame.mCheat = 1;
	aGame.mActiveChapterID = 2;
	Craft(0, "bob", aGame);
	StartMenu("bob");
	ASSERT_EQ(gCheatMode, 1);
	QuietPlayer();
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return ThePlayer().mIntro != nullptr; }, 200, "the chapter's cut-scene");
	SkipCutScene();
	WaitForPlay(1, 600);
	// Episodes 1 and 2 are the story tests'.
	ThePlayer().AllCluesFound();
	WaitForPlay(2, 600);
	ThePlayer().AllCluesFound();
	WaitForPlay(3, 600);
	ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
	ASSERT_EQ(aScreen.ActiveEntry()->mName, "Raylot_room");
	ASSERT_EQ(aScreen.ActiveEntry()->mPuzzleLevel, LISTENER_SAFE);

	// The cheat finds every item; the safe opens and at once opens the diary on the sudoku.
	PressKey(SDLK_RETURN);
	RunUntil([&] { return TheSafe() != nullptr; }, 1500, "the safe");
	RunUntil([&] { return IsDiaryOpen(); }, 300, "the diary");
	RunSteps(2);
	DrawFrame();
	EXPECT_EQ(PuzzlePages(), std::make_pair(std::string("PUZZLE_SUDOKU_LEFT"), std::string("PUZZLE_SUDOKU_RIGHT")));
	EXPECT_EQ(TheDiary().mPageID, TheDiary().FindBookmark("PUZZLES")->mPageID);
	Sudoku* aSudoku = TheSudoku();
	ASSERT_NE(aSudoku, nullptr) << "the page made the sudoku";
	EXPECT_EQ(aSudoku->mX, aSudoku->mOffsetX);
	SaveShot("sudoku-page");

	// Solved from its state by clicks: the clue and its box, once.
	AnswerNextBox(Text("foundclue"), BoxAnswer::Ok);
	ASSERT_NO_FATAL_FAILURE(SolveSudoku(*aSudoku));
	RunUntil([&] { return !mApp->IsMessageBox(); }, 300, "the clue's box to close");
	EXPECT_TRUE(aSudoku->IsPuzzleSolved());
	ASSERT_NE(Log().FindBox(Text("foundclue")), nullptr);
	EXPECT_EQ(Log().FindBox(Text("foundclue"))->mText, Text("sudoku"));
	EXPECT_TRUE(HasClue("sudoku"));
	SaveShot("sudoku-solved");
	TheDiary().PageCurl(-1);
	RunUntil([&] { return !Menu()->bDiary; }, 100, "the diary to close");

	// Half the combination set, then Quit and a new start: the safe is as it was, its page not
	// given again, the solved sudoku still in progress.
	RunSteps(5);
	ASSERT_NE(TheSafe(), nullptr);
	ASSERT_NO_FATAL_FAILURE(TurnDial(0, COMBINATION[0]));
	ASSERT_NO_FATAL_FAILURE(TurnDial(1, COMBINATION[1]));
	ASSERT_NO_FATAL_FAILURE(TurnDial(2, COMBINATION[2] + 1));
	const std::string aDials = Dials();
	SaveShot("safe-half-set");
	LeaveForTheMenu();
	Quit();
	CSerialization aSaved = Profile(0);
	EXPECT_EQ(aSaved.Read("Safe_initialized"), "1");
	EXPECT_EQ(aSaved.Read("Safe__0"), "4");
	EXPECT_EQ(aSaved.Read("sudoku_solved"), "1");
	Restart();
	StartMenu("bob");
	QuietPlayer();
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return !Menu()->bMenu && TheSafe() != nullptr && !mApp->IsPageEffect(); }, 300, "the safe again");
	EXPECT_EQ(Dials(), aDials);
	RunSteps(30);
	EXPECT_FALSE(Menu()->bDiary) << "the sudoku's page is not given twice";
	ASSERT_NE(TheSudoku(), nullptr);
	EXPECT_TRUE(TheSudoku()->IsPuzzleSolved());

	// The combination opens the safe: its clue, the sudoku ended, the puzzle page cleared.
	AnswerNextBox(Text("foundclue"), BoxAnswer::Ok);
	for (int aDial = 0; aDial < SafeRules::kDials; aDial++)
		ASSERT_NO_FATAL_FAILURE(TurnDial(aDial, COMBINATION[aDial]));
	SaveShot("safe-combination");
	RunUntil([&] { return TheSafe() == nullptr; }, 600, "the safe to open");
	std::string aLastClue;
	for (const MessageBoxRecord& aBox : Log().mBoxes)
		if (aBox.mCaption == Text("foundclue"))
			aLastClue = aBox.mText;
	EXPECT_EQ(aLastClue, Text("diaries_at_raylot_room"));
	EXPECT_TRUE(HasClue("diaries_at_raylot_room"));
	EXPECT_EQ(TheSudoku(), nullptr);
	EXPECT_EQ(PuzzlePages(), std::make_pair(std::string(), std::string()));
	DrawFrame();
	SaveShot("safe-open");
	// The room's items are all found: the story goes on.
	RunUntil([&] { return ThePlayer().mActiveEpisodeID == 4 && !mApp->IsMessageBox(); }, 600, "episode 4");
}

} // namespace
