// The Hanoi towers in the boy's room of chapter 1, played through the real main menu on the
// generated story data.

#include "HanoiDriver.h"
#include "gamesupport/MenuPlayFixture.h"

#include "common/Serialize.h"
#include "menus/MainMenu.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;
using namespace PlayTest;

namespace
{

class MenuHanoiTest : public HanoiDriver<MenuPlayFixture>
{
};

// The five activating items open the towers while the room has items left. Reset asks and deals
// afresh; Solve later closes them; the cheat finds the room's other items and they come back as
// they were, the same game. Quit on the menu mid-tower and Play after a new start: the towers run
// in the room as they were. Reset again, and the scripted 31 moves win: the room goes on without
// them.
TEST_F(MenuHanoiTest, TheTowersOpenResetWaitSurviveAQuitAndAreWonIn31Moves)
{
	PlayChapter(1);
	EnterScene("Boy_Room");
	for (const char* anItem : HANOI_ACTIVATING_ITEMS)
	{
		ASSERT_EQ(Towers(), nullptr) << "open before " << anItem << " was found";
		ClickObject("Boy_Room", anItem);
		RunSteps(100);
	}
	RunUntil([&] { return Towers() != nullptr && !BigMessage::IsMessageBox(); }, 1000, "the towers to open");
	DrawFrame();
	EXPECT_GT(Screen().ActiveEntry()->mClues, 0) << "the room's other items remain";
	SaveShot("towers-open");
	const std::vector<int> FRESH = Disks();

	ASSERT_NO_FATAL_FAILURE(Move(0, 2));
	ASSERT_NO_FATAL_FAILURE(Move(0, 1));
	ASSERT_TRUE(ClickCommand(&ScreenSelect::bResetHighlight));
	EXPECT_EQ(Disks(), FRESH);
	ASSERT_NO_FATAL_FAILURE(Move(0, 2));

	HanoiTowers* aTowers = Towers();
	const std::vector<int> aLeft = Disks();
	ASSERT_TRUE(ClickCommand(&ScreenSelect::bSolveLaterHighlight)) << "items are left to find";
	EXPECT_EQ(Towers(), nullptr);
	EXPECT_EQ(ThePlayer().mPuzzlesInProgress.size(), 1u);
	PressKey(SDLK_RETURN);
	RunUntil([&] { return Towers() != nullptr && !BigMessage::IsMessageBox(); }, 1000, "the towers to come back");
	DrawFrame();
	EXPECT_EQ(Towers(), aTowers) << "the same game";
	EXPECT_EQ(Disks(), aLeft);
	EXPECT_EQ(ThePlayer().mPuzzlesInProgress.size(), 1u);

	ASSERT_NO_FATAL_FAILURE(Move(0, 1));
	const std::vector<int> aMidTower = Disks();
	SaveShot("mid-tower");
	LeaveAndQuit();
	ReloadAndPlay();
	EXPECT_EQ(Screen().ActiveEntry()->mName, "Boy_Room");
	ASSERT_NE(Towers(), nullptr);
	EXPECT_EQ(Disks(), aMidTower);
	EXPECT_EQ(ThePlayer().mPuzzlesInProgress.size(), 1u);
	SaveShot("mid-tower-resumed");

	ASSERT_TRUE(ClickCommand(&ScreenSelect::bResetHighlight));
	ASSERT_NO_FATAL_FAILURE(Solve(5, 0, 2, 1));
	SaveShot("towers-solved");
	RunUntil([&] { return Screen().ActiveGame() == nullptr && !BigMessage::IsMessageBox(); }, 300, "the win");
	EXPECT_TRUE(ThePlayer().mPuzzlesInProgress.empty());
	EXPECT_EQ(Screen().ActiveEntry()->mPuzzleLevel, 0);
	RunSteps(10);
	EXPECT_FALSE(Menu()->bMenu);
	EXPECT_EQ(ThePlayer().mActiveEpisodeID, 1) << "the other room still has items";
	SaveShot("towers-won");
}

} // namespace
