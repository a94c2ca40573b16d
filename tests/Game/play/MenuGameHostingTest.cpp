// Mini-games hosted in play under the real main menu, on the generated story data with a test game
// standing in for the story's games: opened by a finished scene, saved with the profile at Quit,
// resumed by Play after a new start, and skipped from the side panel.

#include "FakeSceneGame.h"
#include "gamesupport/MenuPlayFixture.h"
#include "PanelRecording.h"

#include "common/Corvane.h"
#include "common/Serialize.h"
#include "menus/MainMenu.h"
#include "scenes/ScnFile.h"
#include "scenes/ScnObject.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using namespace Fenwix::Test;
using namespace PlayTest;

namespace
{

class MenuGameHostingTest : public MenuPlayFixture
{
protected:
	FakeSceneGame* Game() { return dynamic_cast<FakeSceneGame*>(Screen().ActiveGame()); }
	// Bob in the treasury's episode of chapter 5, as a chapter started from the menu stands in its
	// first.
	void StandInTreasury()
	{
		CraftedGame_t aGame;
		aGame.mChaptersUnlocked = 5;
		aGame.mCheat = 1;
		ASSERT_NO_FATAL_FAILURE(StartWith(aGame));
		Menu()->bMenu = false;
		ThePlayer().ChapterSelected(5, 5);
		Settle(500);
		DrawFrame();
		ASSERT_EQ(Screen().ActiveEntry()->mName, "Treasury");
	}
};

// The cheat finds the boy's room's every item: the room's game opens and the panel's header shows
// its info. Quit on the menu saves it running there with its clicks; after a new start, Play
// brings back the same game in the room. Skip is offered only with ten minutes left, costs them,
// and the game leaves the list at the next step.
TEST_F(MenuGameHostingTest, TheBoyRoomsGameIsSavedAtQuitResumedByPlayAndSkipped)
{
	FakeGameRows aRows({LISTENER_HANOI_TOWERS});
	PlayChapter(1);
	EnterScene("Boy_Room");
	const int ROOM = Screen().mActiveScreenID;
	PressKey(SDLK_RETURN);
	RunUntil([&] { return Game() != nullptr && Screen().ActiveEntry()->mPuzzleLevel == 0; }, 1000,
			 "the room done and its game open");
	EXPECT_EQ(Screen().ActiveEntry()->mName, "Boy_Room");
	EXPECT_EQ(Screen().ActiveEntry()->mClues, 0);
	Game()->mWinningClicks = 0;
	Click(300, 300);
	Click(300, 300);
	EXPECT_TRUE(PanelDraw(Screen()).Wrote("Fake game 15"));
	SaveShot("game-open");

	LeaveAndQuit();
	CSerialization aProfile = Profile(0);
	const std::string aRoom = std::to_string(ROOM);
	EXPECT_EQ(aProfile.Read("mActiveScreenID"), aRoom);
	EXPECT_EQ(aProfile.Read("mScreens.mSubEventListener_" + aRoom), "15");
	EXPECT_EQ(aProfile.Read("mScreens.mPuzzleLevel_" + aRoom), "0");
	EXPECT_EQ(aProfile.Read("mPuzzlesInProgress.size"), "1");
	EXPECT_EQ(aProfile.Read("mPuzzlesInProgress.mID_0"), "15");
	EXPECT_EQ(aProfile.Read("fake_game_15"), "2");

	ReloadAndPlay();
	EXPECT_EQ(Screen().ActiveEntry()->mName, "Boy_Room");
	ASSERT_NE(Game(), nullptr);
	EXPECT_EQ(Game()->mClicks, 2);
	EXPECT_EQ(ThePlayer().mPuzzlesInProgress.size(), 1u);
	SaveShot("game-resumed");

	ThePlayer().bRelaxedMode = false;
	ThePlayer().mTime = 599.0f;
	EXPECT_FALSE(ClickCommand(&ScreenSelect::bSkipHighlight)) << "skip with less than ten minutes";
	ThePlayer().mTime = 700.0f;
	int aDeleted = *aRows.mDeleted;
	ASSERT_TRUE(ClickCommand(&ScreenSelect::bSkipHighlight));
	ASSERT_NE(Log().FindBox(Text("TIP32_HEADER")), nullptr);
	EXPECT_EQ(Log().FindBox(Text("TIP32_HEADER"))->mText, Text("TIP32_TEXT"));
	EXPECT_LE(ThePlayer().mTime, 100.0f);
	EXPECT_EQ(Screen().ActiveGame(), nullptr);
	EXPECT_TRUE(ThePlayer().mPuzzlesInProgress.empty());
	RunUntil([&] { return *aRows.mDeleted == aDeleted + 1; }, 10, "the skipped game to be deleted");
}

// The treasury's episode of chapter 5: the moonstone's writing opens the library, whose books
// found open its game; the zodiac, opened in the treasury, is won there: the library and its game
// go, the wall slides while the scene quakes, and the episode ends only 8 s later.
TEST_F(MenuGameHostingTest, WinningTheZodiacLeavesOneSceneOpensTheWallAndEndsTheEpisodeLater)
{
	FakeGameRows aRows({LISTENER_SIMON, LISTENER_ZODIAC});
	StandInTreasury();
	ClickObject("Treasury", "Moonstone");
	RunUntil([&] { return Screen().mPickupObject != nullptr; }, 100, "the moonstone carried");
	ClickObject("Treasury", "Moonstone_Target");
	RunSteps(300);
	ClickObject("Treasury", "Writing");
	RunUntil([&] { return Game() != nullptr && !BigMessage::IsMessageBox(); }, 1500, "the zodiac");
	ASSERT_EQ(Game()->mID, LISTENER_ZODIAC);
	ASSERT_EQ(Screen().mScreens.size(), 2u);

	EnterScene("Library");
	PressKey(SDLK_RETURN);
	RunUntil([&] { return Game() != nullptr && !BigMessage::IsMessageBox(); }, 1500, "the library's game");
	ASSERT_EQ(Game()->mID, LISTENER_SIMON);
	ASSERT_EQ(ThePlayer().mPuzzlesInProgress.size(), 2u);
	EnterScene("Treasury");
	ASSERT_NE(Game(), nullptr);
	ASSERT_EQ(Game()->mID, LISTENER_ZODIAC);
	int aQuakes = Log().SoundCount(SOUND_EARTHQUAKE);

	Click(300, 300);
	int aWon = Step();
	ASSERT_EQ(Screen().mScreens.size(), 1u);
	EXPECT_EQ(Screen().ActiveEntry()->mName, "Treasury");
	EXPECT_EQ(ThePlayer().FindPuzzle(LISTENER_SIMON), nullptr);
	EXPECT_EQ(ThePlayer().FindPuzzle(LISTENER_ZODIAC), nullptr);
	ScnFile& aTreasury = *Screen().ActiveEntry()->mFile;
	ScnObject* aWall = aTreasury.FindObjByName("WALL");
	ASSERT_NE(aWall, nullptr);
	EXPECT_NE(aWall->flags & ScnObject::FLAG_SLIDE_DOWN, 0u);
	EXPECT_GT(aTreasury.fQuakeTime, 4.5f);
	EXPECT_EQ(Log().SoundCount(SOUND_EARTHQUAKE), aQuakes + 1);
	RunSteps(100);
	SaveShot("wall-sliding");
	RunUntil([&] { return ThePlayer().mActiveEpisodeID == 6; }, 1500, "the episode to end");
	EXPECT_GE(Step() - aWon, 800) << "the scene waits 8 s";
	EXPECT_EQ(*aRows.mDeleted, 2);
}

} // namespace
