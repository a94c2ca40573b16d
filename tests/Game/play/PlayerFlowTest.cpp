// The player's chapter flow in the running game: episodes entered from the story script, their
// ends, the countdown, tips, found clues and the cheat.
#include "PlayFixture.h"

#include "common/CheatMode.h"
#include "play/GameTable.h"
#include "scenes/Intro.h"
#include "shell/BigMessage.h"
#include "shell/Tooltip.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using namespace Fenwix::Test;
using namespace PlayTest;

namespace
{

class PlayerFlowTest : public PlayFixture
{
protected:
	void SetUp() override
	{
		PlayFixture::SetUp();
		if (IsSkipped())
			return;
		AddScene(MakeScene("Cabinet", Fillers(8)));
		AddScene(MakeScene("Garden", Fillers(3)));
		AddScene(MakeScene("Garage", Fillers(2)));
		AddScene(MakeScene("Wating_room", Fillers(4)));
		SetString("newobjective", "New objective");
	}

	void TearDown() override
	{
		gCheatMode = 0;
		PlayFixture::TearDown();
	}

	void WaitForThePage() { RunUntil([&] { return !mApp->IsPageEffect(); }, 100, "the page to turn"); }
	std::vector<std::string> SceneNames()
	{
		std::vector<std::string> aNames;
		for (const ScnFileInfo_s& anEntry : ThePlayer().mScreenSelect->mScreens)
			aNames.push_back(anEntry.mName);
		return aNames;
	}
	std::vector<std::string> BoxTexts()
	{
		std::vector<std::string> aTexts;
		for (const MessageBoxRecord& aBox : Log().mBoxes)
			aTexts.push_back(aBox.mText);
		return aTexts;
	}
};

TEST_F(PlayerFlowTest, TheFirstChapterOpensWithItsCutSceneThenItsScenesInOrder)
{
	Player& aPlayer = ThePlayer();
	aPlayer.ChapterSelected(0, 0);
	EXPECT_EQ(mHarness->mNewDiaries, 1);
	ASSERT_NE(aPlayer.mIntro, nullptr);
	EXPECT_EQ(aPlayer.mActiveEventListener, aPlayer.mIntro);
	EXPECT_EQ(aPlayer.mScreenSelect, nullptr) << "a cut-scene drops the screen";
	std::vector<std::string> aFrames;
	for (const Frame_t& aFrame : aPlayer.mIntro->frames)
		aFrames.push_back(aFrame.imgname + "/" + std::to_string(aFrame.effect) + "@" + std::to_string(aFrame.mTrackID));
	EXPECT_EQ(aFrames, (std::vector<std::string>{"01/4@6", "011/1@6", "02/3@6", "03/3@6", "/0@6"}));
	EXPECT_EQ(mHarness->mStoryPictures, (std::vector<std::string>{"01", "011", "02", "03"}));
	EXPECT_TRUE(mApp->IsPageEffect());
	EXPECT_EQ(aPlayer.mChaptersUnlocked, 0);

	// The cut-scene's end enters the first scene episode, whose objective puts its clue in the
	// diary by its id.
	SetString("CHAPTER_0_1_OBJECTIVE", "Look around the cabinet");
	SetString("CHAPTER_0_1_CLUE", "Shots were fired");
	AnswerNextBox("New objective", BoxAnswer::Ok);
	aPlayer.mIntro->bFinished = true;
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 1 && !mApp->IsMessageBox(); }, 300, "episode 1");
	EXPECT_EQ(aPlayer.mIntro, nullptr);
	ASSERT_NE(aPlayer.mScreenSelect, nullptr);
	EXPECT_EQ(aPlayer.mActiveEventListener, aPlayer.mScreenSelect);
	EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Cabinet"}));
	EXPECT_EQ(aPlayer.mScreenSelect->mActiveScreenID, 0);
	EXPECT_EQ(aPlayer.mScreenSelect->ActiveEntry()->mClues, 8) << "fill 10 of eight fillers";
	EXPECT_EQ(mHarness->mDiary->mPages[0], "[h1][text=CLUE] #1[br][h0][text=CHAPTER_0_1_CLUE]");

	// The second episode goes on without turning the page, in the same screen.
	WaitForThePage();
	ScreenSelect* aScreen = aPlayer.mScreenSelect;
	aPlayer.ChapterSelected(0, 2);
	EXPECT_FALSE(mApp->IsPageEffect());
	EXPECT_EQ(aPlayer.mScreenSelect, aScreen);
	EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Cabinet", "Garden"}));
	EXPECT_EQ(aScreen->mActiveScreenID, 0);

	aPlayer.ChapterSelected(0, 3);
	EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Cabinet", "Garden", "Garage"}));
	EXPECT_EQ(aScreen->mActiveScreenID, 2);
	EXPECT_EQ(aScreen->mScreens[1].mClues, 3);
}

// The last episode of the first chapter enters the next chapter from inside itself: the new
// chapter's objective comes first, then the old episode's own.
TEST_F(PlayerFlowTest, AChapterChangeEntersTheNextChapterAndFinishesItsOwnSteps)
{
	SetString("CHAPTER_1_0_OBJECTIVE", "Chapter one");
	SetString("CHAPTER_0_5_OBJECTIVE", "Chapter zero, last");
	AnswerNextBox("New objective", BoxAnswer::Ok);
	bool isDone = false;
	At(Step() + 1, [&] {
		ThePlayer().ChapterSelected(0, 5);
		isDone = true;
	});
	OnNextBox("New objective", [&] { OnNextBox("New objective", [&] { PressKey(SDLK_RETURN); }); });
	RunUntil([&] { return isDone; }, 500, "both objectives");
	EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Chapter one", "Chapter zero, last"}));
	EXPECT_EQ(ThePlayer().mActiveChapterID, 1);
	EXPECT_EQ(ThePlayer().mActiveEpisodeID, 0);
	ASSERT_NE(ThePlayer().mIntro, nullptr);
	EXPECT_EQ(ThePlayer().mIntro->frames.size(), 1u) << "the caption of chapter 1";
	EXPECT_EQ(ThePlayer().mChaptersUnlocked, 1);
}

// Entering an episode fills the hint meter, drops the pending tip, lets the hint tip come again and
// never lowers the chapters unlocked; ending one unpauses the game and enters the next.
TEST_F(PlayerFlowTest, EnteringRefillsTheHintAndEndingUnpauses)
{
	Player& aPlayer = ThePlayer();
	aPlayer.fHint = 0.25f;
	aPlayer.fBlinkHint = 0.5f;
	aPlayer.SetTipShown("TIP_HINT");
	aPlayer.Tip("TIP_OTHER", 1, 2, 5.0f);
	aPlayer.ChapterSelected(3, 0);
	EXPECT_FLOAT_EQ(aPlayer.fHint, 1.0f);
	EXPECT_FLOAT_EQ(aPlayer.fBlinkHint, 0.0f);
	EXPECT_FLOAT_EQ(aPlayer.fTipTimeout, 0.0f);
	EXPECT_FALSE(aPlayer.TipShown("TIP_HINT"));
	EXPECT_EQ(aPlayer.mChaptersUnlocked, 3);
	aPlayer.ChapterSelected(1, 0);
	EXPECT_EQ(aPlayer.mChaptersUnlocked, 3);
	EXPECT_EQ(aPlayer.mActiveChapterID, 1);
	aPlayer.mPaused = 1;
	aPlayer.AllCluesFound();
	EXPECT_EQ(aPlayer.mActiveEpisodeID, 1);
	EXPECT_EQ(aPlayer.mPaused, 0);
}

TEST_F(PlayerFlowTest, TheFourthChapterKeepsItsScreenThroughTheCutSceneAndOpensTheGameAtOnce)
{
	Player& aPlayer = ThePlayer();
	aPlayer.ChapterSelected(4, 1);
	ScreenSelect* aScreen = aPlayer.mScreenSelect;
	ASSERT_NE(aScreen, nullptr);
	EXPECT_EQ(aScreen->mScreens[0].mPuzzleLevel, LISTENER_FLOOR);
	aPlayer.ChapterSelected(4, 2);
	EXPECT_EQ(aPlayer.mScreenSelect, aScreen);
	EXPECT_EQ(aPlayer.mActiveEventListener, aPlayer.mIntro);
	aPlayer.mIntro->bFinished = true;
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 3; }, 100, "episode 3");
	EXPECT_EQ(aPlayer.mScreenSelect, aScreen);
	EXPECT_EQ(aPlayer.mActiveEventListener, aScreen);
	EXPECT_EQ(aScreen->mScreens[0].mPuzzleLevel, LISTENER_PRISM);
	EXPECT_TRUE(aScreen->bAllCluesFound) << "not made active again, which would clear it";
}

TEST_F(PlayerFlowTest, TheEndOfTheStoryReturnsToTheMenuWithoutAnObjective)
{
	SetString("CHAPTER_5_7_OBJECTIVE", "never shown");
	ThePlayer().ChapterSelected(5, 7);
	EXPECT_EQ(ThePlayer().mActiveChapterID, -1);
	EXPECT_EQ(ThePlayer().mActiveEpisodeID, -1);
	EXPECT_EQ(mHarness->mMenuShown, 1);
	EXPECT_TRUE(Log().mBoxes.empty());
	EXPECT_EQ(ThePlayer().mChaptersUnlocked, 5);
}

// Ending an episode is refused while a message box is open; the player asks again at its first
// step without one, so that a cut-scene's end or a chapter change never stops the story.
TEST_F(PlayerFlowTest, AnEndRefusedForAMessageBoxComesAtTheFirstStepWithoutOne)
{
	Player& aPlayer = ThePlayer();
	aPlayer.mActiveChapterID = 9;
	StartScreen({"Cabinet"});
	SetItems({"Apple"});
	int aClosed = -1;
	OnNextBox("Hold", [&] {
		aPlayer.AllCluesFound();
		EXPECT_EQ(aPlayer.mActiveEpisodeID, 0) << "refused";
		PressKey(SDLK_RETURN);
	});
	At(Step() + 1, [&] {
		mApp->ShowMessage("Hold on", "Hold", false);
		aClosed = Step();
	});
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 1; }, 300, "the episode to end");
	EXPECT_LE(Step(), aClosed + 1);
}

TEST_F(PlayerFlowTest, WhenTheTimeRunsOutTheChapterStartsAgainWithANewDiary)
{
	SetString("STATUS0_HEADER", "Out of time");
	Player& aPlayer = ThePlayer();
	aPlayer.mActiveChapterID = 0;
	aPlayer.mActiveEpisodeID = 1;
	StartScreen({"Cabinet"});
	SetItems({"Apple"});
	aPlayer.mTime = aPlayer.mCurrentTime = 5.0f;
	mHarness->mDiary->InsertClue("old_clue");
	int aStart = Step();
	AnswerNextBox("Out of time", BoxAnswer::Ok);
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 0; }, 700, "the chapter to start again");
	const MessageBoxRecord* aBox = Log().FindBox("Out of time");
	ASSERT_NE(aBox, nullptr);
	EXPECT_NEAR(aBox->mShownStep - aStart, 500, 2);
	EXPECT_EQ(mHarness->mNewDiaries, 2) << "the time-out's and the opening's";
	EXPECT_EQ(mHarness->mDiary->mPages[0], "") << "the old clue is gone";
	ASSERT_NE(aPlayer.mIntro, nullptr);
	EXPECT_EQ(aPlayer.mTime, 2700.0f);
}

TEST_F(PlayerFlowTest, TheFirstPlayAsksForTheGameMode)
{
	SetString("CHAPTER_0_1_OBJECTIVE_INACTIVE", "Find the clues");
	Player& aPlayer = ThePlayer();
	aPlayer.bSelectGameMode = true;
	StartScreen({"Cabinet"});
	SetItems({"Apple"});
	AnswerNextBox("New objective", BoxAnswer::Ok);
	RunUntil([&] { return !aPlayer.bSelectGameMode && !mApp->IsMessageBox(); }, 300, "the mode");
	EXPECT_EQ(mHarness->mGameModeShown, 1);
	ASSERT_NE(Log().FindBox("New objective"), nullptr);
	EXPECT_EQ(Log().FindBox("New objective")->mText, "Find the clues");
	EXPECT_EQ(aPlayer.mPaused, 0);

	// Backing out returns to the menu, and the mode is asked again next time.
	aPlayer.bSelectGameMode = true;
	mHarness->mGameModeResult = 2;
	RunSteps(2);
	EXPECT_EQ(mHarness->mGameModeShown, 2);
	EXPECT_TRUE(mHarness->bMenu);
	EXPECT_TRUE(aPlayer.bSelectGameMode);
	EXPECT_EQ(Log().MusicOf("FadeOutAll").size(), 1u);
}

// One tip at a time, each once: the clues after the first second of play, the clock after 9 s,
// the hint after 20 s of finding nothing in the first chapter. Play time and the idle time stand
// still while a bubble shows.
TEST_F(PlayerFlowTest, TipsComeOneAtATimeAsTheirTimeComes)
{
	for (const char* aTip : {"TIP_CLUES", "TIP_TIMER", "TIP_HINT"})
	{
		SetString(aTip, aTip);
		ThePlayer().EraseTip(aTip);
	}
	Player& aPlayer = ThePlayer();
	aPlayer.mActiveChapterID = 0;
	StartScreen({"Cabinet"});
	SetItems({"Apple", "Basket"});
	int aStart = Step();
	RunUntil([&] { return Log().mTooltips.size() == 3; }, 4000, "three tips");
	std::vector<std::string> aTips;
	for (const TooltipRecord& aTooltip : Log().mTooltips)
		aTips.push_back(aTooltip.mText + "@" + std::to_string(aTooltip.mX) + "," + std::to_string(aTooltip.mY));
	EXPECT_EQ(aTips, (std::vector<std::string>{"TIP_CLUES@872,311", "TIP_TIMER@877,97", "TIP_HINT@911,525"}));
	// The clock tip waits for the first bubble to close; the hint's for 20 s without a find, which
	// the bubbles' time does not count.
	EXPECT_LT(Log().mTooltips[0].mStep - aStart, 120);
	EXPECT_GT(Log().mTooltips[1].mStep - aStart, 1000 + 500);
	EXPECT_GT(Log().mTooltips[2].mStep - Log().mTooltips[1].mStep, 1000 + 500);
	EXPECT_EQ(aPlayer.mScreenSelect->fLastFoundObject < 1.0f, true) << "the hint tip restarts the idle time";
}

// Changing scenes withdraws the bubble on show: it closes and its tip may come again.
TEST_F(PlayerFlowTest, ChangingScenesWithdrawsTheTipOnShow)
{
	SetString("TIP_CLUES", "Find these");
	ThePlayer().EraseTip("TIP_CLUES");
	ThePlayer().mActiveChapterID = 0;
	StartScreen({"Cabinet", "Garden"});
	SetItems({"Apple"});
	RunUntil([&] { return mApp->IsTooltip(); }, 300, "the tip");
	ThePlayer().mScreenSelect->SetActiveScreen(1);
	EXPECT_FALSE(ThePlayer().TipShown("TIP_CLUES"));
	RunUntil([&] { return !mApp->IsTooltip(); }, 100, "the bubble to go");
}

TEST_F(PlayerFlowTest, EnterWithTheCheatFindsEveryItemOrEndsAnEmptyEpisode)
{
	gCheatMode = 1;
	Player& aPlayer = ThePlayer();
	aPlayer.mActiveChapterID = 9;
	StartScreen({"Cabinet"});
	SetItems({"Apple", "Basket", "Candle"});
	PressKey(SDLK_RETURN);
	RunUntilInputDone();
	for (const char* anItem : {"Apple", "Basket", "Candle"})
		EXPECT_TRUE(Object(0, anItem).bPickedup) << anItem;
	// A chapter without a script keeps the screen, whose finished scene ends the next episode
	// too: the scene goes as soon as the first has ended.
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 1; }, 400, "the scene to end the episode");

	// An episode without an active scene ends on Enter.
	aPlayer.mScreenSelect->EraseScreen(0);
	WaitForThePage();
	PressKey(SDLK_RETURN);
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 2; }, 100, "the empty episode to end");
}

// A found item whose clue id has a text becomes a diary clue with its message and, the first time,
// the tip at the journal; a group gives its clue when its last piece has gone.
TEST_F(PlayerFlowTest, FoundItemsBecomeCluesAndAGroupItsClueWhenComplete)
{
	AddScene(MakeScene("Garage", {{"Ticket", 100, 100}, {"Hole_1", 200, 100}, {"Hole_2", 300, 100}}));
	SetString("foundclue", "Clue found");
	SetString("ticket_at_garage", "A ticket");
	SetString("all_hole_at_garage", "Two holes");
	SetString("TIP_DIARY", "Your diary");
	ThePlayer().EraseTip("TIP_DIARY");
	StartScreen({"Garage"});
	SetItems({"Ticket", "Hole_1", "Hole_2"});
	AnswerNextBox("Clue found", BoxAnswer::Ok);
	Click(100, 100);
	RunUntil([&] { return Log().mTooltips.size() == 1; }, 400, "the diary tip");
	EXPECT_EQ(Log().mTooltips[0].mX, 900 - 30);
	EXPECT_EQ(Log().mTooltips[0].mY, 650);

	Click(200, 100);
	RunUntil([&] { return Object(0, "Hole_1").bOffscreen; }, 300, "the first hole to go");
	RunSteps(10);
	EXPECT_EQ(Log().mBoxes.size(), 1u) << "no clue while a piece is left";
	AnswerNextBox("Clue found", BoxAnswer::Ok);
	Click(300, 100);
	RunUntil([&] { return Log().mBoxes.size() == 2 && !mApp->IsMessageBox(); }, 300, "the group's clue");
	EXPECT_EQ(Log().mBoxes[1].mText, "Two holes");
	EXPECT_EQ(mHarness->mDiary->mPages[0], "[h1][text=CLUE] #1[br][h0][text=ticket_at_garage]");
	EXPECT_EQ(mHarness->mDiary->mPages[1], "[h1][text=CLUE] #2[br][h0][text=all_hole_at_garage]");
	EXPECT_EQ(Log().mTooltips.size(), 1u) << "the diary tip once";
}

} // namespace
