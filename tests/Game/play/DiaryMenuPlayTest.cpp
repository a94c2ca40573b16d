// The diary puzzle of the story played through the real main menu on the generated data: the
// episode that ends with the dancing men opens the diary on them, the profile keeps them across a
// restart, and the pieces carried home or the page's Skip let the story go on.
#include "gamesupport/MenuPlayFixture.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "diary/Diary.h"
#include "diary/Puzzle.h"
#include "graphics/Graphics.h"
#include "menus/MainMenu.h"
#include "menus/Options.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/Intro.h"
#include "support/RecordingFont.h"
#include "support/RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

class DiaryMenuPlayTest : public MenuPlayFixture
{
protected:
	// Every step drawn from the diary's opening on: its tabs, page buttons and pieces answer the
	// pointer as the last frame found it.
	void WaitForDiary()
	{
		MenuPlayFixture::WaitForDiary();
		mApp->mDrawSteps = true;
	}

	// From a fresh profile to the end of chapter 0 episode 3, whose items the cheat's Enter finds:
	// the diary opens on the puzzles' pair.
	void PlayToTheDancingMen()
	{
		PlayFrom(0, 0);
		RunUntil([&] { return ThePlayer().mIntro != nullptr; }, 100, "the opening cut-scene");
		ThePlayer().mIntro->bFinished = true;
		// The first two episodes are played by the story's own tests.
		WaitForPlay(1);
		ThePlayer().AllCluesFound();
		WaitForPlay(2);
		ThePlayer().AllCluesFound();
		WaitForPlay(3);
		ASSERT_EQ(Screen().mScreens.size(), 3u);
		gCheatMode = 1;
		for (size_t aScene : {2u, 1u, 0u})
		{
			Screen().SetActiveScreen(static_cast<int>(aScene));
			PressKey(SDLK_RETURN);
			RunUntilInputDone();
			RunUntil([&] { return Screen().mScreens[aScene].mClues == 0; }, 600,
					 "the items of " + Screen().mScreens[aScene].mName);
		}
		gCheatMode = 0;
		WaitForDiary();
		mPuzzles = TheDiary().FindBookmark("PUZZLES")->mPageID;
	}

	std::string SavedPage(const CSerialization& theProfile, int thePage)
	{
		return theProfile.Read(CSerialization::IP("mPagesText", thePage));
	}

	Puzzle* TheMen() { return dynamic_cast<Puzzle*>(ThePlayer().FindPuzzle(LISTENER_DANCING_MEN)); }

	// One draw of the diary, its three fonts stood in for by recorders: the texts written.
	std::vector<std::string> DiaryTexts()
	{
		RecordingFont aFonts[3] = {RecordingFont(8), RecordingFont(8), RecordingFont(8)};
		Font** const SLOTS[3] = {&FONT_CORVANE, &FONT_CORVANESMALL, &FONT_CORVANEMEDIUM};
		Font* anOld[3];
		for (int i = 0; i < 3; i++)
		{
			anOld[i] = *SLOTS[i];
			*SLOTS[i] = &aFonts[i];
		}
		RecordingImage aScreen(1024, 768);
		Graphics g(&aScreen);
		TheDiary().Draw(&g);
		std::vector<std::string> aTexts;
		for (int i = 0; i < 3; i++)
		{
			*SLOTS[i] = anOld[i];
			for (const std::string& aText : aFonts[i].Texts())
				aTexts.push_back(aText);
		}
		return aTexts;
	}

	bool Wrote(const std::string& theText)
	{
		std::vector<std::string> aTexts = DiaryTexts();
		return std::find(aTexts.begin(), aTexts.end(), theText) != aTexts.end();
	}

	// The point of the left page's Skip as the page lays it out: the middle column, probed down the
	// page until a draw finds the mouse on the button.
	bool FindSkip(int* theX, int* theY)
	{
		TRect<int> aPage = TheDiary().PageFrame(false);
		*theX = aPage.mX + aPage.mWidth / 2;
		for (*theY = aPage.mY; *theY < aPage.mY + aPage.mHeight; *theY += 4)
		{
			TheDiary().MouseMove(*theX, *theY);
			RecordingImage aScreen(1024, 768);
			Graphics g(&aScreen);
			TheDiary().Draw(&g);
			if (TheDiary().mActiveButton.bHighlight && TheDiary().mActiveButton.mAction == "skip")
				return true;
		}
		return false;
	}

	int mPuzzles = -1;
};

// Opened at the episode's end over a veil, the puzzle waits when closed unsolved; Quit saves it
// with its pages; after a restart the journal opens on it, the pieces carried home solve it and
// show its solved text, and closing completes the episode and goes on to the next one's
// cut-scene; the window closed there saves neither the puzzle nor its pages.
TEST_F(DiaryMenuPlayTest, TheDancingMenWaitAcrossARestartAndTheStoryGoesOnOnceSolved)
{
	PlayToTheDancingMen();
	EXPECT_EQ(TheDiary().mPageID, mPuzzles);
	EXPECT_EQ(TheDiary().mPages[static_cast<size_t>(mPuzzles)], "PUZZLE_0_3_LEFT");
	EXPECT_EQ(TheDiary().mPages[static_cast<size_t>(mPuzzles) + 1], "PUZZLE_0_3_RIGHT");
	// The sample data's book, centred at (455, 400).
	EXPECT_EQ(TheDiary().BookCorner().mX, 455 - TheDiary().GetTileWidth(TheDiary().GetFrame(0, 1)) / 2);
	EXPECT_EQ(TheDiary().BookCorner().mY, 400 - TheDiary().GetTileHeight(TheDiary().GetFrame(0, 1)) / 2);
	ASSERT_NE(TheMen(), nullptr) << "the page made the puzzle";
	Frame anOpen = SaveShot("opened");

	ClickTab("CLOSE");
	RunUntil([&] { return !Menu()->bDiary; }, 100, "the diary to close");
	RunSteps(300);
	// Below the book the scene shows through the veil: black at alpha 100.
	Frame aClosed = ReadFrame();
	for (int aShift : {0, 8, 16})
	{
		int aVeiled = static_cast<int>((anOpen.At(20, 740) >> aShift) & 0xFF);
		int aBare = static_cast<int>((aClosed.At(20, 740) >> aShift) & 0xFF);
		EXPECT_NEAR(aVeiled, aBare * (255 - 100) / 255, 6) << "channel at bit " << aShift;
	}
	EXPECT_EQ(ThePlayer().mActiveEpisodeID, 3);
	CSerialization aSaved = LeaveAndQuit();
	EXPECT_EQ(aSaved.ReadI("mActiveEpisodeID"), 3);
	EXPECT_EQ(aSaved.ReadI("mPuzzlesInProgress.size"), 1);
	EXPECT_EQ(aSaved.ReadI("mPuzzlesInProgress.mID_0"), LISTENER_DANCING_MEN);
	EXPECT_EQ(aSaved.ReadI("puzzle_11_mID"), LISTENER_DANCING_MEN);
	EXPECT_EQ(aSaved.Read("puzzle_11_mIDName"), "dancing_men");
	EXPECT_EQ(SavedPage(aSaved, mPuzzles), "PUZZLE_0_3_LEFT");
	EXPECT_EQ(SavedPage(aSaved, mPuzzles + 1), "PUZZLE_0_3_RIGHT");

	Restart();
	StartMenu("bob");
	AnswerEveryBox();
	ClickMenuItem(MainMenu::ITEM_PLAY);
	WaitForPlay(3);
	ASSERT_NE(TheMen(), nullptr) << "loaded with the profile";
	DrawFrame();
	int aJournalX = 0;
	int aJournalY = 0;
	Screen().JournalPoint(&aJournalX, &aJournalY);
	ClickAt(aJournalX, aJournalY);
	WaitForDiary();
	EXPECT_EQ(TheDiary().mPageID, mPuzzles) << "the journal opens on the waiting puzzle";
	const std::string SOLVED = "The drawing is whole again.";
	EXPECT_FALSE(Wrote(SOLVED));
	CarryPiecesHome(*TheMen());
	EXPECT_TRUE(TheMen()->IsPuzzleSolved());
	EXPECT_TRUE(Wrote(SOLVED));
	SaveShot("solved");

	size_t aBoxes = Log().mBoxes.size();
	ClickTab("CLOSE");
	RunUntil([&] { return ThePlayer().mActiveEpisodeID == 4; }, 600, "episode 4");
	std::vector<std::string> aTexts;
	for (size_t i = aBoxes; i < Log().mBoxes.size(); i++)
		aTexts.push_back(Log().mBoxes[i].mText);
	EXPECT_NE(std::find(aTexts.begin(), aTexts.end(), Text("CHAPTER_0_3_COMPLETE")), aTexts.end());
	EXPECT_NE(ThePlayer().mIntro, nullptr) << "episode 4's cut-scene";
	aSaved = CloseAndRead();
	EXPECT_EQ(aSaved.ReadI("mActiveEpisodeID"), 4);
	EXPECT_EQ(aSaved.ReadI("mPuzzlesInProgress.size"), 0);
	// The clues have moved the puzzles' pair on: its bookmark finds it.
	int aPair = aSaved.ReadI("mBookmarksPageID_2");
	EXPECT_EQ(SavedPage(aSaved, aPair), "");
	EXPECT_EQ(SavedPage(aSaved, aPair + 1), "");
}

// The page's Skip asks first; OK takes ten minutes off the clock and solves the puzzle, and
// closing the diary ends the episode.
TEST_F(DiaryMenuPlayTest, ThePagesSkipCostsTenMinutesAndSolvesThePuzzle)
{
	PlayToTheDancingMen();
	ThePlayer().bRelaxedMode = false;
	ThePlayer().mTime = 700.0f;
	int x = 0;
	int y = 0;
	ASSERT_TRUE(FindSkip(&x, &y)) << "a Skip on the left page";
	MoveMouseTo(x, y);
	RunSteps(2);
	ASSERT_TRUE(TheDiary().mActiveButton.bHighlight);
	size_t aBoxes = Log().mBoxes.size();
	ClickAt(x, y);
	RunUntilInputDone();
	RunUntil([&] { return TheMen() != nullptr && TheMen()->IsPuzzleSolved(); }, 300, "the puzzle skipped");
	ASSERT_GT(Log().mBoxes.size(), aBoxes);
	EXPECT_EQ(Log().mBoxes[aBoxes].mCaption, Text("TIP32_HEADER"));
	EXPECT_EQ(Log().mBoxes[aBoxes].mText, Text("TIP32_TEXT"));
	EXPECT_NEAR(ThePlayer().mTime, 100.0f, 1.0f);
	SaveShot("skipped");
	ClickTab("CLOSE");
	RunUntil([&] { return ThePlayer().mActiveEpisodeID == 4; }, 600, "episode 4");
}

// Credits from the options over the menu: the credits' and the closing tab, the credits' texts, and
// neither page numbers nor arrows.
TEST_F(DiaryMenuPlayTest, CreditsOverTheMenuShowOnlyTheirTabsAndTexts)
{
	Craft(0, "bob");
	StartMenu("bob");
	// The dialog's pictures, which its hit tests read, load at its first draw.
	mApp->mDrawSteps = true;
	ClickMenuItem(MainMenu::ITEM_OPTIONS);
	RunUntil([&] { return Menu()->mOptions != nullptr && Menu()->mOptions->Alpha() == 255 &&
						  Menu()->mOptions->objects.front()->mAlpha == 255; },
			 200, "the options to show");
	ClickObject("Options", "CREDITS_Unpressed");
	WaitForDiary();
	EXPECT_TRUE(TheDiary().bMenu);
	std::vector<std::string> aTexts = DiaryTexts();
	for (const char* aText : {"Credits", "Sample data"})
		EXPECT_NE(std::find(aTexts.begin(), aTexts.end(), aText), aTexts.end()) << aText;
	for (const char* aTab : {"CREDITS", "CLOSE"})
		EXPECT_NE(std::find(aTexts.begin(), aTexts.end(), Text(aTab)), aTexts.end()) << aTab;
	for (const std::string& aText : aTexts)
	{
		for (const char* aTab : {"STORY", "CLUES", "PUZZLES"})
			EXPECT_NE(aText, Text(aTab));
		EXPECT_NE(aText.compare(0, 2, "- "), 0) << "a page number " << aText;
		EXPECT_NE(aText, ">>");
		EXPECT_NE(aText, "<<");
	}
	SaveShot("credits");
	ClickTab("CLOSE");
	RunUntil([&] { return !Menu()->bDiary; }, 100, "the diary to close");
}

} // namespace
