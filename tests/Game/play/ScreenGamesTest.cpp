// Mini-games opened by a finished scene through the game table, and what scene callbacks, games
// and the end of an episode may do to the screen while it is updating.
#include "PlayFixture.h"

#include "play/GameTable.h"
#include "scenes/Intro.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Fenwix;
using namespace Fenwix::Test;
using namespace PlayTest;

namespace
{

// A scene game that counts its steps and may do something to the screen from inside its update.
class FakeGame : public CEventListener
{
public:
	explicit FakeGame(int theID) : CEventListener(theID) {}
	void SetAlpha(int theAlpha) override { mAlpha = theAlpha; }
	void Update(float theFrac) override
	{
		mSteps++;
		if (mOnUpdate)
			mOnUpdate();
	}
	bool IsDiaryPuzzle() override { return false; }

	int mAlpha = -1;
	int mSteps = 0;
	std::function<void()> mOnUpdate;
};

class ScreenGamesTest : public PlayFixture
{
protected:
	void SetUp() override
	{
		PlayFixture::SetUp();
		if (IsSkipped())
			return;
		AddScene(MakeScene("Boy_Room", Fillers(3)));
		AddScene(MakeScene("Cabinet", Fillers(3)));
		AddScene(MakeScene("Garden", Fillers(3)));
		for (int anID : {LISTENER_HANOI_TOWERS, LISTENER_MAHJONG})
			mOldRows.push_back(std::make_pair(anID, SetGameMaker(anID, [this](const GameContext_s& theContext) {
				                                  mMade++;
				                                  mScreenGiven = theContext.mScreen;
				                                  return new FakeGame(LISTENER_HANOI_TOWERS);
			                                  })));
	}

	void TearDown() override
	{
		for (auto& aRow : mOldRows)
			SetGameMaker(aRow.first, aRow.second);
		PlayFixture::TearDown();
	}

	// The first scene with one item and the game theGame to open once it is found; the item is
	// found.
	void FindTheLastItem(int theGame)
	{
		ThePlayer().mActiveChapterID = 9;
		StartScreen({"Boy_Room"});
		SetItems({"Apple"});
		ThePlayer().mScreenSelect->mScreens[0].mPuzzleLevel = theGame;
		Click(80, 80);
	}

	int mMade = 0;
	ScreenSelect* mScreenGiven = nullptr;
	std::vector<std::pair<int, GameMaker>> mOldRows;
};

TEST_F(ScreenGamesTest, AFinishedSceneOpensItsGameFromTheTableOnce)
{
	FindTheLastItem(LISTENER_HANOI_TOWERS);
	Player& aPlayer = ThePlayer();
	RunUntil([&] { return aPlayer.mScreenSelect->ActiveGame() != nullptr; }, 400, "the game to open");
	EXPECT_EQ(mMade, 1);
	EXPECT_EQ(mScreenGiven, aPlayer.mScreenSelect);
	ASSERT_EQ(aPlayer.mPuzzlesInProgress.size(), 1u);
	FakeGame& aGame = *static_cast<FakeGame*>(aPlayer.mPuzzlesInProgress[0]);
	EXPECT_EQ(aPlayer.mScreenSelect->mScreens[0].mPuzzleLevel, 0);
	RunSteps(3);
	EXPECT_EQ(aGame.mAlpha, 255);
	EXPECT_GE(aGame.mSteps, 3);
	EXPECT_EQ(aPlayer.mActiveEpisodeID, 0) << "the scene is not finished while its game runs";

	// Opened again, the game in progress comes back as it was: not made, not listed twice.
	ScnFileInfo_s& anEntry = *aPlayer.mScreenSelect->ActiveEntry();
	anEntry.mSubEventListener = nullptr;
	anEntry.mPuzzleLevel = LISTENER_HANOI_TOWERS;
	aPlayer.mScreenSelect->SpawnPuzzle();
	EXPECT_EQ(mMade, 1);
	EXPECT_EQ(aPlayer.mPuzzlesInProgress.size(), 1u);
	EXPECT_EQ(aPlayer.mScreenSelect->ActiveGame(), &aGame);
}

// A scene opens only scene games: a diary game's row, or an id without a row, gives none, and the
// scene then ends the episode as one without a game does.
TEST_F(ScreenGamesTest, ASceneOpensNoDiaryGameAndNoGameWithoutARow)
{
	for (int aGame : {LISTENER_MAHJONG, LISTENER_SAFE})
	{
		SCOPED_TRACE(aGame);
		FindTheLastItem(aGame);
		Player& aPlayer = ThePlayer();
		RunUntil([&] { return aPlayer.mActiveEpisodeID == 1; }, 400, "the episode to end");
		EXPECT_EQ(mMade, 0);
		EXPECT_TRUE(aPlayer.mPuzzlesInProgress.empty());
		aPlayer.mActiveEpisodeID = 0;
		EndScreen();
		RunUntil([&] { return !mApp->IsPageEffect(); }, 100, "the page to turn");
	}
}

// The clue's message box of a found item runs further steps inside the scene's update; meanwhile
// the list of scenes grows (moving its entries) and the scene updating leaves it. Its file lives
// until the step is over, and the screen reads its entries afresh.
TEST_F(ScreenGamesTest, TheListMayChangeWhileTheSceneUpdatesItsFoundItem)
{
	SetString("foundclue", "Clue found");
	SetString("apple_at_boy_room", "An apple");
	FindTheLastItem(0);
	ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
	OnNextBox("Clue found", [&] {
		for (int i = 0; i < 30; i++)
			aScreen.AddScreen(i % 2 == 0 ? "Cabinet" : "Garden", 0, "", 0);
		aScreen.EraseScreen(0);
		PressKey(SDLK_RETURN);
	});
	RunUntil([&] { return Log().FindBox("Clue found") != nullptr && !BigMessage::IsMessageBox(); }, 400, "the clue");
	RunSteps(5);
	EXPECT_EQ(aScreen.mScreens.size(), 30u);
	ASSERT_NE(aScreen.ActiveEntry(), nullptr);
	EXPECT_EQ(aScreen.ActiveEntry()->mName, "Cabinet");
}

// A game may change the scenes from inside its own update, its own scene included.
TEST_F(ScreenGamesTest, AGameMayChangeTheScenesFromInsideItsUpdate)
{
	FindTheLastItem(LISTENER_HANOI_TOWERS);
	Player& aPlayer = ThePlayer();
	RunUntil([&] { return aPlayer.mScreenSelect->ActiveGame() != nullptr; }, 400, "the game to open");
	FakeGame& aGame = *static_cast<FakeGame*>(aPlayer.mScreenSelect->ActiveGame());
	ScreenSelect& aScreen = *aPlayer.mScreenSelect;
	bool bDone = false;
	aGame.mOnUpdate = [&] {
		if (bDone)
			return;
		bDone = true;
		for (int i = 0; i < 20; i++)
			aScreen.AddScreen("Garden", 0, "", 0);
		aScreen.EraseScreen(0);
		aPlayer.ErasePuzzle(aGame.mID);
	};
	RunSteps(5);
	EXPECT_EQ(aScreen.mScreens.size(), 20u);
	EXPECT_TRUE(aPlayer.mPuzzlesInProgress.empty());
	EXPECT_TRUE(aPlayer.mPuzzlesToErase.empty()) << "deleted at the next step";
}

// The end of an episode is asked for from inside the screen's update; the next episode, a
// cut-scene, lets the screen go. It is deleted only once the step is over.
TEST_F(ScreenGamesTest, TheScreenThatEndsItsEpisodeOutlivesItsUpdate)
{
	Player& aPlayer = ThePlayer();
	aPlayer.mActiveChapterID = 0;
	aPlayer.mActiveEpisodeID = 3;
	StartScreen({"Cabinet"});
	SetItems({"Apple"});
	Click(80, 80);
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 4; }, 400, "the cut-scene");
	EXPECT_EQ(aPlayer.mScreenSelect, nullptr);
	EXPECT_EQ(aPlayer.mActiveEventListener, aPlayer.mIntro);
	RunSteps(3);
}

} // namespace
