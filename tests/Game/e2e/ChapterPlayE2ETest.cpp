// Chapter play through the real main menu on the generated data: a new profile plays the opening,
// finds the study's items by clicks, goes back to the menu by the clock's Main menu and quits; the
// profile read back holds what was played, and the next start's Play resumes it.
#include "MenuStoryFixture.h"

#include "diary/Diary.h"
#include "menus/Options.h"
#include "menus/SettingsDialog.h"
#include "menus/MainMenu.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/ScnFile.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

class ChapterPlayE2ETest : public MenuStoryFixture
{
protected:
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
		RunUntil([&] { return Step() >= anEnd && !BigMessage::IsMessageBox(); }, 1000, "the clicks");
		if (Log().mBoxes.size() > aBoxes)
		{
			EXPECT_EQ(Log().mBoxes.back().mCaption, Text("STATUS2_HEADER"));
		}
		return anAtBox;
	}
};

TEST_F(ChapterPlayE2ETest, TheOpeningIsSavedInTheGardenAndPlayResumesIt)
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
	WaitForEpisode(2);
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
TEST_F(ChapterPlayE2ETest, RandomClicksTheClockAndTheScenesEdge)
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
			// Untouched since the mode was chosen: the step that opened the game-mode dialog ran the
			// countdown of the timed mode it started in, before the pause shade came.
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
		EXPECT_EQ(Options::mDlg, nullptr);
		int aPausedUnderOptions = -1;
		When([] { return Options::mDlg != nullptr; },
			 [&] {
				 aPausedUnderOptions = aPlayer.mPaused;
				 Options::mDlg->mFinalResult = SettingsDialog::RESULT_FIRST;
			 });
		ClickAt(940, 94);
		RunUntil([&] { return aPausedUnderOptions >= 0 && Options::mDlg == nullptr; }, 200, "the in-game menu");
		EXPECT_EQ(aPausedUnderOptions, 1);
		EXPECT_EQ(aPlayer.mPaused, 0);

		// The violin lies across the scene's edge.
		ScnFile& aCabinet = *aPlayer.mScreenSelect->ActiveEntry()->mFile;
		ScnObject& aViolin = *aCabinet.objects[static_cast<size_t>(aCabinet.FindObjByNameID("Violin"))];
		std::pair<int, int> aCentre = ObjectCentre("Cabinet", "Violin");
		ASSERT_EQ(aCentre.first, 853);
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
TEST_F(ChapterPlayE2ETest, TheTimeRunOutStartsTheChapterAgainWithANewDiary)
{
	StartMenu();
	EnterName("bob");
	QuietTips();
	PlayTheOpening(false);
	ASSERT_EQ(Menu()->mDiary->mPages[4], "[h1][text=CLUE] #1[br][h0][text=CHAPTER_0_1_CLUE]");
	ThePlayer().mTime = ThePlayer().mCurrentTime = 5.0f;
	int aStart = Step();
	AnswerNextBox(Text("STATUS0_HEADER"), BoxAnswer::Ok);
	RunUntil([&] { return ThePlayer().mIntro != nullptr && !BigMessage::IsMessageBox(); }, 800, "the time-out");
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

} // namespace
