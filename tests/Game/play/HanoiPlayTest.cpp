// The Hanoi towers in play on the generated story data, hosted by the test's stand-in for the main
// menu: the boy's room of chapter 1 opens the towers once its five activating items are found,
// while other items remain; a saved profile brings them back as they were; the side panel resets
// them and leaves them for later; the room's last item brings them back; the scripted 31 moves
// win; opened again, they are skipped.

#include "FakeSceneGame.h"
#include "HanoiDriver.h"
#include "StoryFixture.h"

#include "common/Serialize.h"
#include "minigames/Hanoi_Towers.h"
#include "shell/BigButton.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Fenwix;
using namespace Fenwix::Test;
using namespace PlayTest;

namespace
{

class HanoiStoryFixture : public StoryFixture
{
protected:
	void SetUp() override
	{
		StoryFixture::SetUp();
		if (IsSkipped())
			return;
		// The commands' questions, answered by script.
		mApp->SetString("TIP32_TEXT", L"Skip?");
		mApp->SetString("TIP32_HEADER", L"Skip");
		mApp->SetString("TIP33_TEXT", L"Again?");
		mApp->SetString("TIP33_HEADER", L"Reset");
	}

	ScreenSelect& Screen() { return *ThePlayer().mScreenSelect; }

	// A click, and the frame a player sees before the next one.
	void Click(int x, int y)
	{
		ClickAt(x, y);
		RunUntilInputDone();
		DrawFrame();
	}
	// Clicks the OK button of the open box, laid out as its first drawing does.
	void ClickOk()
	{
		BigMessage* aBox = mApp->MessageBox();
		if (aBox->mMessageBoxHeight == -1)
			aBox->LayOut(0);
		const Widget& anOk = *aBox->mOkButton;
		ClickAt(aBox->mX + anOk.mX + anOk.mWidth / 2, aBox->mY + anOk.mY + anOk.mHeight / 2);
	}
	// The panel's command, found and clicked as a player would; false when it is not offered.
	bool ClickCommand(bool ScreenSelect::*theHighlight)
	{
		int y = PanelCommandAt(Screen(), theHighlight, [this] { DrawFrame(); });
		if (y == -1)
			return false;
		Click(940, y);
		return true;
	}
};

class HanoiPlayTest : public HanoiDriver<HanoiStoryFixture>
{
};

TEST_F(HanoiPlayTest, TheBoyRoomOpensTheTowersWhichAreSavedResetSolvedAndSkipped)
{
	Player& aPlayer = ThePlayer();
	aPlayer.ChapterSelected(1, 1);
	RunUntil([&] { return aPlayer.mScreenSelect != nullptr && !mApp->IsPageEffect(); }, 500, "the episode");
	int aRoom = -1;
	for (size_t i = 0; i < Screen().mScreens.size(); i++)
		if (Screen().mScreens[i].mName == "Boy_Room")
			aRoom = static_cast<int>(i);
	ASSERT_NE(aRoom, -1);
	Screen().InitScreen(aRoom);
	Screen().SetActiveScreen(aRoom);
	DrawFrame();
	for (const char* anItem : HANOI_ACTIVATING_ITEMS)
	{
		ASSERT_EQ(Towers(), nullptr) << "open before " << anItem << " was found";
		ClickObject("Boy_Room", anItem);
		RunSteps(100);
	}
	RunUntil([&] { return Towers() != nullptr; }, 1000, "the towers to open");
	DrawFrame();
	EXPECT_GT(Screen().ActiveEntry()->mClues, 0) << "the other items remain";
	SaveShot("hanoi-open");
	ASSERT_NO_FATAL_FAILURE(Move(0, 2));
	ASSERT_NO_FATAL_FAILURE(Move(0, 1));

	CSerialization aStore;
	aPlayer.save(&aStore);
	const std::string aRoomKey = std::to_string(aRoom);
	EXPECT_EQ(aStore.Read("mScreens.mSubEventListener_" + aRoomKey), "15");
	EXPECT_EQ(aStore.Read("mScreens.mPuzzleLevel_" + aRoomKey), "15") << "the room still owns the towers";
	EXPECT_EQ(aStore.Read("mPuzzlesInProgress.size"), "1");
	EXPECT_EQ(aStore.Read("mPuzzlesInProgress.mID_0"), "15");
	EXPECT_EQ(aStore.Read("Hanoi_Stack_2_0"), "4");
	EXPECT_EQ(aStore.Read("Hanoi_Stack_1_0"), "3");
	{
		Player aLoaded(mApp.get());
		aLoaded.mHost = mHarness.get();
		std::string aWhy;
		ASSERT_TRUE(aLoaded.Load(aStore, &aWhy)) << aWhy;
		ASSERT_NE(aLoaded.mScreenSelect, nullptr);
		ASSERT_EQ(aLoaded.mScreenSelect->ActiveEntry()->mName, "Boy_Room");
		HanoiTowers* aTowers = dynamic_cast<HanoiTowers*>(aLoaded.mScreenSelect->ActiveGame());
		ASSERT_NE(aTowers, nullptr);
		EXPECT_EQ(aLoaded.mPuzzlesInProgress.size(), 1u);
		for (int aColumn = 0; aColumn < 3; aColumn++)
			for (int aLevel = 0; aLevel < 5; aLevel++)
				EXPECT_EQ(aTowers->mRules.At(aColumn, aLevel), Towers()->mRules.At(aColumn, aLevel));
	}

	// The click right after the question is answered, by Enter or on its OK button, takes a disk:
	// the press and release that closed the box leave nothing behind.
	for (bool byClick : {false, true})
	{
		SCOPED_TRACE(byClick ? "answered by a click" : "answered by Enter");
		if (byClick)
			OnNextBox("Reset", [this] { ClickOk(); });
		else
			AnswerNextBox("Reset", BoxAnswer::Ok);
		ASSERT_TRUE(ClickCommand(&ScreenSelect::bResetHighlight));
		EXPECT_EQ(TopOf(0), 4);
		EXPECT_EQ(TopOf(1), -1);
		EXPECT_EQ(TopOf(2), -1);
		ASSERT_NO_FATAL_FAILURE(Move(0, 2));
	}
	AnswerNextBox("Reset", BoxAnswer::Ok);
	ASSERT_TRUE(ClickCommand(&ScreenSelect::bResetHighlight));
	EXPECT_EQ(TopOf(0), 4);

	// Left for later while items remain: the room's last item brings them back as they were.
	ASSERT_TRUE(ClickCommand(&ScreenSelect::bSolveLaterHighlight)) << "items are left to find";
	EXPECT_EQ(Towers(), nullptr);
	EXPECT_EQ(aPlayer.mPuzzlesInProgress.size(), 1u);
	RunUntil([&] { return !mApp->IsMessageBox(); }, 300, "the towers to close");
	EXPECT_GT(FindEveryItem(), 0);
	EXPECT_EQ(aPlayer.mPuzzlesInProgress.size(), 1u) << "the pickups left the towers in progress";
	RunUntil([&] { return Towers() != nullptr; }, 1000, "the towers to come back");
	DrawFrame();
	EXPECT_EQ(TopOf(0), 4);
	EXPECT_EQ(Screen().mScreens[static_cast<size_t>(aRoom)].mPuzzleLevel, 0);
	EXPECT_FALSE(ClickCommand(&ScreenSelect::bSolveLaterHighlight)) << "nothing left to find";

	ASSERT_NO_FATAL_FAILURE(Solve(5, 0, 2, 1));
	SaveShot("hanoi-solved");
	RunUntil([&] { return Screen().ActiveGame() == nullptr; }, 300, "the win");
	EXPECT_TRUE(aPlayer.mPuzzlesInProgress.empty());
	EXPECT_EQ(Screen().mScreens[static_cast<size_t>(aRoom)].mPuzzleLevel, 0);
	RunSteps(10);
	DrawFrame();
	SaveShot("hanoi-won");

	// Opened again, as an activating item does while the room is played, and skipped for ten
	// minutes. The finished room offered the other scene meanwhile: back to the room's panel.
	Screen().bDestinationSelect = false;
	Screen().mScreens[static_cast<size_t>(aRoom)].mPuzzleLevel = LISTENER_HANOI_TOWERS;
	Screen().SpawnPuzzle();
	ASSERT_NE(Towers(), nullptr);
	// The screen's own opening at its next step puts the panel's pointer aside; the player clicks
	// skip in a frame after it.
	RunSteps(2);
	aPlayer.mTime = 700.0f;
	AnswerNextBox("Skip", BoxAnswer::Ok);
	ASSERT_TRUE(ClickCommand(&ScreenSelect::bSkipHighlight));
	EXPECT_EQ(Screen().ActiveGame(), nullptr);
	EXPECT_LE(aPlayer.mTime, 100.0f);
	EXPECT_TRUE(aPlayer.mPuzzlesInProgress.empty());
}

} // namespace
