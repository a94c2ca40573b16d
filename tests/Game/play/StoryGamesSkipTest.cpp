// Every scene game of the story in its story scene, opened through the main menu's player as
// crafted play opens it: Skip on the side panel, clicked where it is drawn, ends it in the game's
// own loop, ten minutes taken from the clock. One test per game, each its own process.

#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "shell/BigMessage.h"
#include "gamesupport/MenuPlayFixture.h"
#include "gamesupport/StoryGamePlaces.h"

#include <gtest/gtest.h>

#include <string>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

// The story's countdown when the game opens: Skip is offered from 600 s left.
const float CRAFTED_TIME = 1000.0f;
const float SKIP_SECONDS = 600.0f;

class StoryGamesSkipTest : public MenuPlayFixture, public ::testing::WithParamInterface<GamePlace_t>
{
protected:
	GameOptions_t Options() override
	{
		GameOptions_t anOptions = GameFixture::Options();
		anOptions.mDisplay = Display::Dummy;
		anOptions.mRenderer = Renderer::Software;
		return anOptions;
	}
};

TEST_P(StoryGamesSkipTest, OpensInItsStorySceneAndThePanelsSkipEndsIt)
{
	const GamePlace_t& aPlace = GetParam();
	Craft(0, "bob");
	StartMenu("bob");
	AnswerEveryBox();
	QuietPlayer();
	ASSERT_NE(OpenStoryGame(aPlace), -1);
	Player& aPlayer = ThePlayer();
	ScreenSelect& aScreen = *aPlayer.mScreenSelect;
	CEventListener* aGame = aScreen.ActiveGame();
	ASSERT_NE(aGame, nullptr) << "the game table makes the game";
	EXPECT_EQ(aGame->mID, aPlace.mID);
	const std::string aName = aGame->mIDName;
	if (!aGame->HaveMenu())
	{
		EXPECT_TRUE(aPlace.mID == LISTENER_SAFE || aPlace.mID == LISTENER_ZODIAC)
			<< aName << ": only the safe and the zodiac go without the panel's commands";
		return;
	}
	RunSteps(5);
	ASSERT_EQ(aScreen.ActiveGame(), aGame) << aName << " stays open";
	aPlayer.bRelaxedMode = false;
	aPlayer.mTime = CRAFTED_TIME;
	int aSkipY = PanelCommandAt(aScreen, &ScreenSelect::bSkipHighlight, [this] { DrawFrame(); });
	ASSERT_NE(aSkipY, -1) << aName << ": no Skip";
	SaveShot(aName + "-open");

	// A win may end the episode with its screen: only the player is read from here on.
	ClickAt(940, aSkipY);
	RunUntil([&] { return aPlayer.FindPuzzle(aPlace.mID) == nullptr && !BigMessage::IsMessageBox(); }, 1000,
			 aName + " to be skipped");
	EXPECT_LE(aPlayer.mTime, CRAFTED_TIME - SKIP_SECONDS);
	EXPECT_GT(aPlayer.mTime, 0.0f);
	SaveShot(aName + "-skipped");
}

INSTANTIATE_TEST_SUITE_P(Story, StoryGamesSkipTest, ::testing::ValuesIn(StoryGamePlaces()),
						 [](const ::testing::TestParamInfo<GamePlace_t>& theInfo) {
							 return "Game" + std::to_string(theInfo.param.mID);
						 });

} // namespace
