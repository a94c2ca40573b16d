// Chapter play through the real main menu on the generated data: a new profile plays the opening,
// finds the study's items by clicks, goes back to the menu by the clock's Main menu and quits; the
// profile read back holds what was played, and the next start's Play resumes it.
#include "support/DataFolders.h"
#include "gamesupport/MenuPlayFixture.h"

#include "diary/Diary.h"
#include "menus/Options.h"
#include "menus/SettingsDialog.h"
#include "menus/MainMenu.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/ScnFile.h"
#include "shell/BigMessage.h"
#include "shell/Tooltip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

class ChapterPlayTest : public MenuPlayFixture
{
protected:
	// Fixed fillers (every first fill takes every filler, so no item is left to chance), message
	// texts as generated: every box is answered by the test's script.
	GameOptions_t Options() override
	{
		GameOptions_t anOptions = MenuPlayFixture::Options();
		anOptions.mDataFolder = FillersDataFolder();
		return anOptions;
	}

	// A point of the active scene with no object under it.
	std::pair<int, int> EmptySpot()
	{
		ScnFile& aScene = *ThePlayer().mScreenSelect->ActiveEntry()->mFile;
		for (int y = 100; y < 700; y += 20)
			for (int x = 100; x < 800; x += 20)
				if (aScene.GetObjectAt(x, y, -1, true) == -1)
					return std::make_pair(x, y);
		ADD_FAILURE() << "no empty spot";
		return std::make_pair(0, 0);
	}

	// Three clicks on nothing theStepsApart apart; the box of random clicking answered. Returns the
	// countdown and the hint meter as the box showed; -1 for both when no box came.
	std::pair<float, float> ClickThrice(int theStepsApart)
	{
		std::pair<int, int> aSpot = EmptySpot();
		std::pair<float, float> anAtBox(-1.0f, -1.0f);
		size_t aBoxes = Log().mBoxes.size();
		OnNextBox(Text("STATUS2_HEADER"), [&] {
			anAtBox = std::make_pair(ThePlayer().mTime, ThePlayer().fHint);
			PressKey(SDLK_RETURN);
		});
		int aStart = Step() + 1;
		for (int i = 0; i < 3; i++)
			mDriver->Click(aStart + i * theStepsApart, aSpot.first, aSpot.second);
		int anEnd = aStart + 3 * theStepsApart + 100;
		RunUntil([&] { return Step() >= anEnd && !mApp->IsMessageBox(); }, 1000, "the clicks");
		if (Log().mBoxes.size() > aBoxes)
		{
			EXPECT_EQ(Log().mBoxes.back().mCaption, Text("STATUS2_HEADER"));
		}
		return anAtBox;
	}

	// The play time at each bubble as it opens, by the tip's text, from now on.
	void NotePlayTimeAtTips()
	{
		size_t aShown = Log().mTooltips.size();
		When([this, aShown] { return Log().mTooltips.size() > aShown; },
			 [this] {
				 mPlayTimeAtTip[Log().mTooltips.back().mText] = ThePlayer().fGlobalTime;
				 NotePlayTimeAtTips();
			 });
	}

	// Runs until the bubble of theTip has shown and closed by itself.
	void WaitForTip(const char* theTip, int theMaxSteps)
	{
		std::string aText = Text(theTip);
		RunUntil(
			[&] {
				return !mApp->IsTooltip() &&
				       std::any_of(Log().mTooltips.begin(), Log().mTooltips.end(),
				                   [&](const TooltipRecord& aTooltip) { return aTooltip.mText == aText; });
			},
			theMaxSteps, theTip);
	}

	std::vector<std::string> SavedTips()
	{
		CSerialization aProfile = Profile(0);
		std::vector<std::string> aSaved;
		for (int i = 0; i < aProfile.ReadI("mTipsShownSize"); i++)
			aSaved.push_back(aProfile.Read(CSerialization::IP("mTipsShown", i)));
		return aSaved;
	}

	std::map<std::string, float> mPlayTimeAtTip;
};

TEST_F(ChapterPlayTest, TheOpeningIsSavedInTheGardenAndPlayResumesIt)
{
	StartMenu();
	EnterName("bob");
	QuietTips();
	PlayTheOpening(false);
	ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
	ASSERT_EQ(aScreen.ActiveEntry()->mName, "Cabinet");
	EXPECT_EQ(aScreen.ActiveEntry()->mClues, 15);
	SaveShot("cabinet");

	AnswerEveryBox();
	EXPECT_EQ(FindEveryItem(), 15);
	WaitForPlay(2, 1000);
	StopAnswering();
	SaveShot("garden-listed");
	BackToMenu();
	SaveShot("menu");
	Quit();

	CSerialization aProfile = Profile(0);
	EXPECT_EQ(aProfile.Read("mActiveChapterID"), "0");
	EXPECT_EQ(aProfile.Read("mActiveEpisodeID"), "2");
	EXPECT_EQ(aProfile.Read("mActiveEventListener->mID"), std::to_string(LISTENER_SCREEN_SELECT));
	EXPECT_EQ(aProfile.Read("mScreens.size"), "2");
	EXPECT_EQ(aProfile.Read("mScreens.mName_0"), "Cabinet");
	EXPECT_EQ(aProfile.Read("mScreens.mName_1"), "Garden");
	ASSERT_EQ(aProfile.ReadI("mScreens.mCluesCount_0"), 15);
	for (int k = 0; k < 15; k++)
		EXPECT_EQ(aProfile.Read(CSerialization::IP2("mScreens.mCluesPickedup", 0, k)), "1") << k;
	for (int i = 0; i < 4; i++)
		EXPECT_EQ(aProfile.Read(CSerialization::IP("mPagesText", i)).rfind("[img=", 0), 0u) << i;
	EXPECT_EQ(aProfile.Read("mBookmarksPageID_1"), "4") << "the clues follow the four story pages";
	EXPECT_EQ(aProfile.Read("mPagesText_4"), "[h1][text=CLUE] #1[br][h0][text=CHAPTER_0_1_CLUE]");

	Restart();
	StartMenu("bob");
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return !Menu()->bMenu; }, 100, "play");
	EXPECT_EQ(ThePlayer().mIntro, nullptr);
	EXPECT_EQ(ThePlayer().mActiveEpisodeID, 2);
	ASSERT_NE(ThePlayer().mScreenSelect, nullptr);
	ASSERT_EQ(ThePlayer().mScreenSelect->mScreens.size(), 2u);
	EXPECT_EQ(ThePlayer().mScreenSelect->mScreens[1].mName, "Garden");
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
	SaveShot("resumed");
}

// Random clicking: three clicks on nothing within 0.3 s give the box and cost 30 s of the
// countdown, or in relaxed play the hint; 0.6 s apart they give nothing. The clock on the panel
// opens the in-game menu, paused, a press below it does not; the scene ends at x 853.
TEST_F(ChapterPlayTest, RandomClicksTheClockAndTheScenesEdge)
{
	for (bool isRelaxed : {false, true})
	{
		SCOPED_TRACE(isRelaxed ? "relaxed" : "timed");
		if (isRelaxed)
		{
			Restart();
			std::filesystem::remove_all(SaveFolderOf(Home()));
		}
		StartMenu();
		EnterName(isRelaxed ? "rae" : "tim");
		QuietTips();
		PlayTheOpening(isRelaxed);
		Player& aPlayer = ThePlayer();
		ASSERT_EQ(aPlayer.bRelaxedMode, isRelaxed);
		EXPECT_EQ(ClickThrice(60).first, -1.0f) << "0.6 s apart";
		float aBefore = aPlayer.mTime;
		std::pair<float, float> anAtBox = ClickThrice(10);
		ASSERT_GE(anAtBox.first, 0.0f) << "the box of random clicking";
		EXPECT_EQ(Log().mBoxes.back().mText, Text(isRelaxed ? "STATUS2_TEXT_NOTIMER" : "STATUS2_TEXT"));
		if (isRelaxed)
		{
			EXPECT_EQ(anAtBox.second, 0.0f);
			BackToMenu();
			Quit();
			EXPECT_EQ(Profile(0).Read("fHint"), "0");
			// Untouched since the mode was chosen. The first step under the game-mode dialog still
			// ran the countdown of the timed mode the game starts in: the pause shade, which stops
			// it, only begins to darken in that step.
			EXPECT_EQ(Profile(0).Read("mTime"), "2699.990");
			continue;
		}
		EXPECT_NEAR(anAtBox.first, aBefore - 30.0f, 1.0f);
		EXPECT_EQ(anAtBox.second, 1.0f);

		// Below the clock nothing opens; on it the in-game menu, paused, answered Continue.
		DrawFrame();
		ClickAt(940, 158);
		RunUntilInputDone();
		RunSteps(5);
		EXPECT_EQ(Menu()->mInGameOptions, nullptr);
		int aPausedUnderOptions = -1;
		When([&] { return Menu()->mInGameOptions != nullptr; },
			 [&] {
				 aPausedUnderOptions = aPlayer.mPaused;
				 Menu()->mInGameOptions->mFinalResult = SettingsDialog::RESULT_FIRST;
			 });
		ClickAt(940, 94);
		RunUntil([&] { return aPausedUnderOptions >= 0 && Menu()->mInGameOptions == nullptr; }, 200, "the in-game menu");
		EXPECT_EQ(aPausedUnderOptions, 1);
		EXPECT_EQ(aPlayer.mPaused, 0);

		// The violin, one of the items to find, laid across the scene's edge: the data keeps every
		// object inside the play area.
		ScnFile& aCabinet = *aPlayer.mScreenSelect->ActiveEntry()->mFile;
		int aViolinIndex = aCabinet.FindObjByNameID("Violin");
		ScnObject& aViolin = *aCabinet.objects[static_cast<size_t>(aViolinIndex)];
		std::pair<int, int> aCentre = ObjectCentre("Cabinet", "Violin");
		ASSERT_LE(aCentre.first + aCabinet.GetObjectWidth(aViolinIndex) / 2, 845);
		aViolin.x = 853.0f;
		ClickAt(854, aCentre.second);
		RunUntilInputDone();
		RunSteps(5);
		EXPECT_FALSE(aViolin.bPickedup);
		ClickAt(853, aCentre.second);
		RunUntilInputDone();
		RunSteps(5);
		EXPECT_TRUE(aViolin.bPickedup);
		SaveShot("violin-found");
		BackToMenu();
		Quit();
	}
}

// The countdown run down to 5 s: the box of the time-out after about 5 s, and the chapter starts
// again from its cut-scene with a new diary, the clue found before gone.
TEST_F(ChapterPlayTest, TheTimeRunOutStartsTheChapterAgainWithANewDiary)
{
	StartMenu();
	EnterName("bob");
	QuietTips();
	PlayTheOpening(false);
	ASSERT_EQ(Menu()->mDiary->mPages[4], "[h1][text=CLUE] #1[br][h0][text=CHAPTER_0_1_CLUE]");
	ThePlayer().mTime = ThePlayer().mCurrentTime = 5.0f;
	int aStart = Step();
	AnswerNextBox(Text("STATUS0_HEADER"), BoxAnswer::Ok);
	RunUntil([&] { return ThePlayer().mIntro != nullptr && !mApp->IsMessageBox(); }, 800, "the time-out");
	const MessageBoxRecord* aBox = Log().FindBox(Text("STATUS0_HEADER"));
	ASSERT_NE(aBox, nullptr);
	// The clock shows the time a little behind the countdown: it comes after about 5 s.
	EXPECT_NEAR(aBox->mShownStep - aStart, 500, 50);
	EXPECT_EQ(ThePlayer().mActiveChapterID, 0);
	EXPECT_EQ(ThePlayer().mActiveEpisodeID, 0);
	EXPECT_EQ(ThePlayer().mTime, 2700.0f);
	for (const std::string& aPage : Menu()->mDiary->mPages)
		EXPECT_EQ(aPage.find("[text=CLUE]"), std::string::npos) << aPage;
	SaveShot("chapter-again");
}

// The tips of the opening in their order, each when its time comes, and saved: the play tip on the
// menu, the item list's at once, the clock's after 9 s of play, the hint's after 20 s without a
// find. The hint marks the one item left and, pressed again with its meter empty, says so; the mark
// is kept by the profile. The study done, the destination button and then its list lead to the
// garden.
TEST_F(ChapterPlayTest, TipsTheHintAndTheDestinationList)
{
	StartMenu();
	EnterName("bob");
	WaitForTip("TIP_PLAY", 1000);
	NotePlayTimeAtTips();
	PlayTheOpening(false);
	RunUntil([&] { return Log().mTooltips.size() == 4 && !mApp->IsTooltip(); }, 6000, "the tips of the study");
	std::vector<std::string> aTips;
	for (const TooltipRecord& aTooltip : Log().mTooltips)
		aTips.push_back(aTooltip.mText);
	ASSERT_EQ(aTips, (std::vector<std::string>{Text("TIP_PLAY"), Text("TIP_CLUES"), Text("TIP_TIMER"), Text("TIP_HINT")}));
	// Play time counts while no bubble, box or dialog is open, as the time since the last find does.
	EXPECT_LT(mPlayTimeAtTip[Text("TIP_CLUES")], 1.5f);
	EXPECT_GT(mPlayTimeAtTip[Text("TIP_TIMER")], 9.0f);
	EXPECT_LT(mPlayTimeAtTip[Text("TIP_TIMER")], 10.5f);
	EXPECT_GT(mPlayTimeAtTip[Text("TIP_HINT")], 20.0f);
	EXPECT_LT(mPlayTimeAtTip[Text("TIP_HINT")], 21.5f);

	// A clue's bubble would take the click after it.
	ThePlayer().SetTipShown("TIP_DIARY");
	AnswerEveryBox();
	EXPECT_EQ(FindEveryItem(1), 14);
	StopAnswering();
	ScreenSelect* aScreen = ThePlayer().mScreenSelect;
	ScnFile* aCabinet = aScreen->ActiveEntry()->mFile;
	// The last find is counted once its object has flown to the list.
	RunUntil([&] { return aScreen->ActiveEntry()->mClues == 1 && !mApp->IsMessageBox(); }, 300, "one item left");
	int aLast = aCabinet->mItems.back();
	std::string aLastName = aCabinet->GetObjectName(aLast);
	ASSERT_FALSE(aCabinet->objects[static_cast<size_t>(aLast)]->bPickedup);
	EXPECT_EQ(ThePlayer().fHint, 1.0f);
	DrawFrame();
	ClickAt(911, 525);
	RunUntilInputDone();
	RunSteps(5);
	EXPECT_EQ(std::count_if(aCabinet->mItems.begin(), aCabinet->mItems.end(),
	                        [&](int anItem) { return aCabinet->objects[static_cast<size_t>(anItem)]->bHint; }),
	          1);
	EXPECT_TRUE(aCabinet->objects[static_cast<size_t>(aLast)]->bHint);
	EXPECT_LT(ThePlayer().fHint, 0.01f);
	SaveShot("hint");
	AnswerNextBox(Text("STATUS1_HEADER"), BoxAnswer::Ok);
	ClickAt(911, 525);
	RunUntil([&] { return Log().FindBox(Text("STATUS1_HEADER")) != nullptr && !mApp->IsMessageBox(); }, 300,
	         "the empty meter's box");
	EXPECT_EQ(Log().FindBox(Text("STATUS1_HEADER"))->mText, Text("STATUS1_TEXT"));
	BackToMenu();
	Quit();
	std::vector<std::string> aSaved = SavedTips();
	for (const char* aTip : {"TIP_PLAY", "TIP_CLUES", "TIP_TIMER", "TIP_HINT"})
		EXPECT_EQ(std::count(aSaved.begin(), aSaved.end(), aTip), 1) << aTip;

	// Played on after a restart, the mark still on the item.
	Restart();
	StartMenu("bob");
	ClickMenuItem(MainMenu::ITEM_PLAY);
	RunUntil([&] { return !Menu()->bMenu; }, 100, "play");
	RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
	aScreen = ThePlayer().mScreenSelect;
	ASSERT_NE(aScreen, nullptr);
	aCabinet = aScreen->ActiveEntry()->mFile;
	EXPECT_TRUE(aCabinet->objects[static_cast<size_t>(aLast)]->bHint);
	EXPECT_FALSE(aCabinet->objects[static_cast<size_t>(aLast)]->bPickedup);
	AnswerEveryBox();
	DrawFrame();
	ClickObject("Cabinet", aLastName);
	WaitForPlay(2, 1000);
	StopAnswering();
	ASSERT_EQ(aScreen->mScreens.size(), 2u);
	EXPECT_EQ(aScreen->ActiveEntry()->mName, "Cabinet");
	EXPECT_FALSE(aScreen->bDestinationSelect) << "not before its tip in the first chapter";
	// The destination button's tip, the button, the list's tip, then the list's one entry.
	WaitForTip("TIP_DESTINATION", 1000);
	DrawFrame();
	ClickAt(911, 630);
	RunUntil([&] { return aScreen->bDestinationSelect; }, 100, "the destination list");
	WaitForTip("TIP_DESTINATION_1", 1000);
	SaveShot("destinations");
	DrawFrame();
	ClickAt(940, 270);
	RunUntil([&] { return aScreen->ActiveEntry()->mName == "Garden" && !mApp->IsPageEffect(); }, 300, "the garden");
	EXPECT_FALSE(aScreen->bDestinationSelect);
	SaveShot("garden");
	BackToMenu();
	Quit();
	EXPECT_EQ(Profile(0).Read("mActiveScreenID"), "1");
	aSaved = SavedTips();
	for (const char* aTip : {"TIP_DESTINATION", "TIP_DESTINATION_1"})
		EXPECT_EQ(std::count(aSaved.begin(), aSaved.end(), aTip), 1) << aTip;
	EXPECT_EQ(std::count(aSaved.begin(), aSaved.end(), "TIP_HINT"), 0) << "it may come again in each episode";
}

// Case board 4 on the menu starts chapter 3 with a new diary that holds the story and clues of the
// chapters before it: here the opening's two story pictures and two clues, and nothing of chapter
// 3 itself (its objective clues taken out of the texts): one pair of each section.
TEST_F(ChapterPlayTest, TheFourthCaseBoardGivesADiaryOfTheEarlierChapters)
{
	CraftedGame_t aGame;
	aGame.mChaptersUnlocked = 5;
	Craft(0, "bob", aGame);
	StartMenu("bob");
	QuietTips();
	for (int e = 0; e <= 10; e++)
		mApp->SetString("CHAPTER_3_" + std::to_string(e) + "_CLUE", L"");
	DrawFrame();
	ClickObject("MainMenu", "case_4");
	RunUntil([&] { return !Menu()->bMenu && ThePlayer().mIntro != nullptr; }, 100, "chapter 3");
	EXPECT_EQ(ThePlayer().mActiveChapterID, 3);
	AnswerEveryBox();
	SkipCutScene();
	WaitForPlay(1, 1000);
	StopAnswering();
	SaveShot("chapter-3");
	BackToMenu();
	Quit();

	CSerialization aProfile = Profile(0);
	EXPECT_EQ(aProfile.Read("mActiveChapterID"), "3");
	EXPECT_EQ(aProfile.Read("mPagesSize"), "8");
	std::vector<std::string> aBookmarks;
	for (int i = 0; i < aProfile.ReadI("mBookmarksSize"); i++)
		aBookmarks.push_back(aProfile.Read(CSerialization::IP("mBookmarksPageID", i)));
	EXPECT_EQ(aBookmarks, (std::vector<std::string>{"0", "2", "4", "6", "-1"}));
	for (int j = 0; j < 2; j++)
	{
		std::string aPicture = Text(("STORY_0_" + std::to_string(j)).c_str());
		EXPECT_EQ(aProfile.Read(CSerialization::IP("mPagesText", j)), "[img=" + aPicture + "][text=intro" + aPicture + "]");
	}
	EXPECT_EQ(aProfile.Read("mPagesText_2"), "[h1][text=CLUE] #1[br][h0][text=" + Text("CLUE_0_0") + "]");
	EXPECT_EQ(aProfile.Read("mPagesText_3"), "[h1][text=CLUE] #2[br][h0][text=" + Text("CLUE_0_1") + "]");
}

class ClockDisplayTest : public ChapterPlayTest, public ::testing::WithParamInterface<Renderer>
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions = ChapterPlayTest::Options();
		anOptions.mRenderer = GetParam();
		return anOptions;
	}
};

// The panel's clock writes the time, or "Paused", in the window in its dial's middle, and its hands
// turn around that window, never across the text: paused, wherever the hands point, the window
// shows the same pixels, while the ring around it changes with them; in either renderer.
TEST_P(ClockDisplayTest, TheHandsTurnAroundTheWindowWhereTheTimeIsWritten)
{
	const int CLOCK_X = 940, CLOCK_Y = 94, WINDOW = 38, RING_FROM = 46, RING_TO = 52;
	StartMenu();
	EnterName("tim");
	QuietTips();
	PlayTheOpening(false);
	SaveShot("running");
	Player& aPlayer = ThePlayer();
	aPlayer.mPaused = 1;
	// Both hands pointing each way in turn: the first turns with the minutes, the second with the
	// seconds.
	const int ELAPSED[] = {0, 7 * 60 + 52, 15 * 60 + 15, 22 * 60 + 37, 30 * 60 + 30, 37 * 60 + 22, 44 * 60 + 45};
	Frame aFirst;
	for (int anElapsed : ELAPSED)
	{
		SCOPED_TRACE(anElapsed);
		aPlayer.mCurrentTime = static_cast<float>(aPlayer.mMaxTime * 60 - anElapsed);
		Frame aFrame = anElapsed == 0 ? SaveShot("paused") : ReadFrame();
		if (aFirst.IsEmpty())
		{
			aFirst = aFrame;
			continue;
		}
		int aWindowChanges = 0, aRingChanges = 0;
		for (int y = CLOCK_Y - RING_TO; y <= CLOCK_Y + RING_TO; ++y)
			for (int x = CLOCK_X - RING_TO; x <= CLOCK_X + RING_TO; ++x)
			{
				int aSquare = (x - CLOCK_X) * (x - CLOCK_X) + (y - CLOCK_Y) * (y - CLOCK_Y);
				bool isChanged = aFrame.At(x, y) != aFirst.At(x, y);
				aWindowChanges += aSquare <= WINDOW * WINDOW && isChanged;
				aRingChanges += aSquare >= RING_FROM * RING_FROM && aSquare <= RING_TO * RING_TO && isChanged;
			}
		EXPECT_EQ(aWindowChanges, 0) << "a hand crosses the window";
		EXPECT_GT(aRingChanges, 0) << "the hands did not turn";
	}
}

INSTANTIATE_TEST_SUITE_P(Renderers, ClockDisplayTest, ::testing::Values(Renderer::Software, Renderer::OpenGL),
                         [](const ::testing::TestParamInfo<Renderer>& theInfo) {
	                         return theInfo.param == Renderer::OpenGL ? "OpenGL" : "Software";
                         });

} // namespace
