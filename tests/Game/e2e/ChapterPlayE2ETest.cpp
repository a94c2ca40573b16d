// Chapter play through the real main menu on the generated data: a new profile plays the opening,
// finds the study's items by clicks, goes back to the menu by the clock's Main menu and quits; the
// profile read back holds what was played, and the next start's Play resumes it.
#include "MenuStoryFixture.h"

#include "diary/Diary.h"
#include "menus/MainMenu.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/ScnFile.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <string>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

class ChapterPlayE2ETest : public MenuStoryFixture
{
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

} // namespace
