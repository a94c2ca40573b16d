// The sudoku on its generated scene and puzzle files, placed on a page as the diary places it and
// given input in screen coordinates as the diary passes it on: the deal, the dial, conflicts, the
// win's clue, the skip and the cheat, the saved game, and a scene lacking a sprite type.
#include "minigames/Sudoku.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "common/Serialize.h"
#include "diary/DiaryPages.h"
#include "play/PlayHost.h"
#include "play/Player.h"
#include "shell/GameApp.h"
#include "gamesupport/MiniGameHarness.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include "MiniGamesDiary.h"
#include "SceneBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

// The board's corner on the screen, as the diary's offsets would put it.
const int PAGE_X = 300;
const int PAGE_Y = 140;
const int CELL = 40;

// The main menu as the sudoku sees it: only the diary's contents.
class DiaryOnlyHost : public PlayHost
{
public:
	explicit DiaryOnlyHost(GameApp* theApp) : mJournal(theApp) {}
	bool IsMenuShown() override { return false; }
	void ShowMenu() override {}
	bool IsMenuDialogOpen() override { return false; }
	void ShuffleMusic(bool, bool, bool) override {}
	DiaryPages* Journal() override { return &mJournal; }
	void NewDiary() override {}
	bool IsDiaryShown() override { return true; }
	void OpenDiary(int, int) override {}
	void AddStoryPages(Intro*) override {}
	int ShowGameModeDialog(Player*) override { return 1; }
	int ShowOptionsDialog() override { return 1; }
	CEventListener* OptionsDialog() override { return nullptr; }
	CEventListener* GameModeDialog() override { return nullptr; }

	DiaryPages mJournal;
};

// The diary's page: draws the game placed on it.
class PageWidget : public Widget
{
public:
	explicit PageWidget(Sudoku& theGame) : mGame(theGame) { Resize(0, 0, 1024, 768); }
	void Update() override { MarkDirty(); }
	void Draw(Graphics* g) override { mGame.Draw(g); }

private:
	Sudoku& mGame;
};

// A game in progress on generated puzzle 0 with theBlanks (column, row) empty, the rest given.
CSerialization Saved(const std::vector<std::pair<int, int>>& theBlanks)
{
	DataGen::SudokuGrid_t aGrid = DataGen::SudokuPuzzleGrid(0);
	CSerialization aStore;
	aStore.WriteB("sudoku_solved", false);
	for (int c = 0; c < 9; c++)
		for (int r = 0; r < 9; r++)
		{
			bool isBlank = std::find(theBlanks.begin(), theBlanks.end(), std::make_pair(c, r)) != theBlanks.end();
			aStore.WriteI(CSerialization::IP2("sudoku", c, r), isBlank ? 0 : aGrid[c][r]);
			aStore.WriteI(CSerialization::IP2("sudoku_original", c, r), aGrid[c][r]);
			aStore.WriteB(CSerialization::IP2("sudoku_locked", c, r), !isBlank);
			aStore.WriteB(CSerialization::IP2("sudoku_invalid", c, r), false);
		}
	return aStore;
}

int Solution(int theColumn, int theRow)
{
	return DataGen::SudokuPuzzleGrid(0)[theColumn][theRow];
}

class SudokuListenerTest : public Fenwix::Test::MiniGameFixture
{
protected:
	std::unique_ptr<DiaryOnlyHost> mMenu;
	std::unique_ptr<Player> mPlayer;
	std::unique_ptr<Sudoku> mGame;
	std::unique_ptr<PageWidget> mPage;

	void SetUp() override
	{
		MiniGameFixture::SetUp();
		if (IsSkipped())
			return;
		gCheatMode = 0;
		mMenu.reset(new DiaryOnlyHost(mApp.get()));
		mPlayer.reset(new Player(mApp.get(), nullptr));
		mPlayer->mHost = mMenu.get();
		srand(23);
		mGame.reset(new Sudoku(mApp.get(), mPlayer.get()));
		mGame->mOffsetX = PAGE_X;
		mGame->mOffsetY = PAGE_Y;
		mPage.reset(new PageWidget(*mGame));
		mApp->mWidgetManager->AddWidget(mPage.get());
		DrawFrame();
	}
	void TearDown() override
	{
		gCheatMode = 0;
		if (mPage)
			mApp->mWidgetManager->RemoveWidget(mPage.get());
		mPage.reset();
		mGame.reset();
		mPlayer.reset();
		mMenu.reset();
		MiniGameFixture::TearDown();
	}

	void Load(const CSerialization& theStore)
	{
		CSerialization aStore = theStore;
		ASSERT_TRUE(mGame->load(&aStore));
		DrawFrame();
	}
	// A click on the cell, then one on the dial's digit (0 for a point off the dial).
	void Enter(int theColumn, int theRow, int theDigit)
	{
		mGame->MouseDown(PAGE_X + CELL * theColumn + 3, PAGE_Y + CELL * theRow + 3, 1);
		ASSERT_EQ(mGame->mRules.Selected(), theColumn + 9 * theRow);
		DrawFrame();
		int x = PAGE_X + CELL * 8 + 20;
		int y = PAGE_Y + CELL * 8 + 20;
		if (theDigit > 0)
		{
			x = PAGE_X + CELL * theColumn + CELL / 2 - 43 + 26 * ((theDigit - 1) % 3) + 13;
			y = PAGE_Y + CELL * theRow + CELL / 2 - 39 + 26 * ((theDigit - 1) / 3) + 13;
		}
		mGame->MouseMove(x, y);
		ASSERT_EQ(mGame->mRules.SelectedDial(), theDigit - 1);
		mGame->MouseDown(x, y, 1);
		DrawFrame();
	}
	int Clues() const
	{
		int aCount = 0;
		for (const std::string& aPage : mMenu->mJournal.mPages)
			aCount += aPage.find("[text=sudoku]") != std::string::npos;
		return aCount;
	}
};

TEST_F(SudokuListenerTest, TheDealReadsAGeneratedFileColumnByColumnAndHidesTheSpriteTypes)
{
	EXPECT_EQ(mGame->mIDName, "sudoku");
	EXPECT_TRUE(mGame->IsDiaryPuzzle());
	EXPECT_TRUE(mGame->HaveMenu());
	EXPECT_FALSE(mGame->CanRestart());
	EXPECT_FALSE(mGame->IsPuzzleSolved());
	EXPECT_EQ(mGame->mDigits.mHeight, 40);
	EXPECT_EQ(mGame->mDial.mHeight, 26);
	EXPECT_EQ(mGame->mSmall.mHeight, 27);
	for (const char* aType : {"digits", "dial", "digits_small"})
		EXPECT_TRUE(mGame->FindObjByName(aType)->bOffscreen) << aType;
	EXPECT_EQ(mGame->mX, PAGE_X);
	EXPECT_EQ(mGame->mY, PAGE_Y);

	// Exactly one of the nine files, read column by column (their grids are not symmetric).
	int aFileNumber = -1;
	for (int n = 0; n < 9; n++)
		if (DataGen::SudokuPuzzleGrid(n)[0][1] == mGame->mRules.Original(0, 1) &&
			DataGen::SudokuPuzzleGrid(n)[1][0] == mGame->mRules.Original(1, 0))
			aFileNumber = n;
	ASSERT_NE(aFileNumber, -1);
	DataGen::SudokuGrid_t aFile = DataGen::SudokuPuzzleGrid(aFileNumber);
	int aGiven = 0;
	for (int c = 0; c < 9; c++)
		for (int r = 0; r < 9; r++)
		{
			ASSERT_EQ(mGame->mRules.Original(c, r), aFile[c][r]) << c << "," << r;
			aGiven += mGame->mRules.IsLocked(c, r);
			EXPECT_EQ(mGame->mRules.Digit(c, r), mGame->mRules.IsLocked(c, r) ? aFile[c][r] : 0);
		}
	EXPECT_EQ(aGiven, 31);
	SaveShot("dealt");
}

// A digit repeating one of its box turns both red; entering the right one turns the other back;
// a click off the dial empties the cell. Every entry plays the button sound.
TEST_F(SudokuListenerTest, ConflictsTurnRedAndBackAndAClickOffTheDialEmptiesTheCell)
{
	Load(Saved({{0, 0}, {1, 0}, {4, 4}}));
	// The digit of (1, 0) entered at (0, 0): a conflict within the box and the row.
	Enter(0, 0, Solution(1, 0));
	SaveShot("dial");
	EXPECT_TRUE(mGame->mRules.IsInvalid(0, 0));
	Enter(1, 0, Solution(1, 0));
	EXPECT_TRUE(mGame->mRules.IsInvalid(0, 0));
	EXPECT_TRUE(mGame->mRules.IsInvalid(1, 0));
	SaveShot("conflict");
	Enter(0, 0, Solution(0, 0));
	EXPECT_FALSE(mGame->mRules.IsInvalid(0, 0));
	EXPECT_FALSE(mGame->mRules.IsInvalid(1, 0));
	Enter(0, 0, 0);
	EXPECT_EQ(mGame->mRules.Digit(0, 0), 0);
	EXPECT_EQ(mGame->mRules.Selected(), -1);
	EXPECT_EQ(Log().SoundCount(SOUND_BTN), 4);

	// A given cell selects nothing.
	ASSERT_TRUE(mGame->mRules.IsLocked(2, 0));
	mGame->MouseDown(PAGE_X + CELL * 2 + 3, PAGE_Y + 3, 1);
	EXPECT_EQ(mGame->mRules.Selected(), -1);
}

TEST_F(SudokuListenerTest, TheLastRightDigitWinsWithTheClueTheFoundSoundAndOneBox)
{
	Load(Saved({{4, 4}}));
	const std::string aCaption = mApp->GetString("foundclue");
	AnswerNextBox(aCaption, BoxAnswer::Ok);
	Enter(4, 4, Solution(4, 4));
	EXPECT_TRUE(mGame->IsPuzzleSolved());
	ASSERT_NE(Log().FindBox(aCaption), nullptr);
	EXPECT_EQ(Log().FindBox(aCaption)->mText, mApp->GetString("sudoku"));
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), 1);
	EXPECT_EQ(Log().SoundCount(SOUND_BTN), 1);
	EXPECT_EQ(Clues(), 1);
	SaveShot("won");

	// Solved: clicks, the skip and the cheat do nothing more.
	gCheatMode = 1;
	mGame->MouseDown(PAGE_X + CELL * 4 + 3, PAGE_Y + CELL * 4 + 3, 1);
	mGame->SolvePuzzle();
	mGame->KeyChar(13);
	EXPECT_EQ(mGame->mRules.Selected(), -1);
	EXPECT_EQ(Log().mBoxes.size(), 1u);
	EXPECT_EQ(Clues(), 1);
}

// The skip and Enter in the cheat mode put the file's solution up with the clue and its box, but
// without the found sound; Enter does nothing out of the cheat mode.
TEST_F(SudokuListenerTest, TheCheatSolvesWithTheClueButNoFoundSound)
{
	Load(Saved({{0, 0}, {4, 4}, {8, 8}}));
	mGame->KeyChar(13);
	EXPECT_FALSE(mGame->IsPuzzleSolved());
	gCheatMode = 1;
	mGame->KeyChar('x');
	EXPECT_FALSE(mGame->IsPuzzleSolved());
	AnswerNextBox(mApp->GetString("foundclue"), BoxAnswer::Ok);
	mGame->KeyChar(13);
	EXPECT_TRUE(mGame->IsPuzzleSolved());
	for (int c = 0; c < 9; c++)
		for (int r = 0; r < 9; r++)
			EXPECT_EQ(mGame->mRules.Digit(c, r), Solution(c, r));
	EXPECT_EQ(Log().SoundCount(SOUND_FOUND), 0);
	EXPECT_EQ(Log().mBoxes.size(), 1u);
	EXPECT_EQ(Clues(), 1);
}

TEST_F(SudokuListenerTest, AGameInProgressComesBackAndADamagedOneGivesTheFreshDeal)
{
	Load(Saved({{0, 0}, {1, 0}}));
	Enter(0, 0, Solution(1, 0));
	CSerialization aStore;
	mGame->save(&aStore);
	EXPECT_EQ(aStore.Read("sudoku_invalid_0_0"), "1");
	Sudoku aLoaded(mApp.get(), mPlayer.get());
	ASSERT_TRUE(aLoaded.load(&aStore));
	CSerialization aResaved;
	aLoaded.save(&aResaved);
	EXPECT_EQ(aResaved.GSerializationStorage, aStore.GSerializationStorage);

	Fenwix::Test::ExpectRefusedLoadsKeepTheFreshGame(
		aStore, {{"sudoku_3_4", "10"}, {"sudoku_solved", nullptr}, {"sudoku_locked_1_0", "1"}},
		[&] { return new Sudoku(mApp.get(), mPlayer.get()); }, "sudoku");
}

// The sample set but for a "sudoku" scene without its dial.
class BrokenSudokuTest : public Fenwix::Test::OwnSceneFixture
{
protected:
	std::string SceneName() const override { return "sudoku"; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override
	{
		theScene.AddShape("digits", 360, 40);
		theScene.AddShape("digits_small", 238, 27);
		theScene.Place("digits", 180, 20);
		theScene.Place("digits_small", 180, 100);
	}
};

TEST_F(BrokenSudokuTest, ASceneLackingTheDialIsNamedAndTheGameCountsAsSolved)
{
	Player aPlayer(mApp.get(), nullptr);
	testing::internal::CaptureStderr();
	Sudoku aGame(mApp.get(), &aPlayer);
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_EQ(anError, "Scene \"sudoku\" has no sprite type \"dial\" for its mini-game\n");
	EXPECT_TRUE(aGame.IsPuzzleSolved());
	aGame.MouseDown(10, 10, 1);
	aGame.MouseMove(10, 10);
	EXPECT_EQ(aGame.mRules.Selected(), -1);
	aGame.SolvePuzzle();
	EXPECT_TRUE(Log().mBoxes.empty());
}

} // namespace
