// A scene game in the built executable, one test per game, each on a display of its own: the
// profile is crafted by the game's own code in this process with the game running in its story
// scene; the executable started on it, Play clicked on the menu, Skip lit under the pointer,
// clicked and its question answered as a player would; the window closed, which saves the
// profile, and the profile read back. One game's run is killed (kill -9) instead, once its end has
// been saved as a checkpoint: what a crash leaves is the game's end, not the crafted start. Every
// step prints a line, and a step that stalls fails the test within its minute, naming the game and
// the step. (Skip in every game's story scene is played in-process by StoryGamesSkipTest.)
#include "GameRun.h"
#include "GameScreens.h"
#include "MessageBoxOnScreen.h"
#include "PlayerInput.h"
#include "StoryPlaceFixture.h"

#include "menus/MainMenu.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "scenes/ScnFile.h"
#include "scenes/ScnObject.h"
#include "gamesupport/StoryGamePlaces.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

typedef std::chrono::steady_clock Clock;

// The story's countdown when the profile is crafted: Skip is offered from 600 s left.
const float CRAFTED_TIME = 1000.0f;
const float SKIP_SECONDS = 600.0f;
// The panel's commands are written from x 878 on, 128 wide.
const int COMMAND_LEFT = 878;
const int COMMAND_WIDTH = 128;
// Each step of the executable's run waits at most this long, so that a stalled run fails within its
// minute naming the step it stalled in; but the splash, waited for while its screen changes
// (GameE2E::WaitThroughTitle).
const int STEP_SECONDS = 55;
// The game whose run is killed once its end is saved, rather than closed: its win changes the most.
const int KILLED_GAME = LISTENER_PLUMBER;

// The object a won game brings into its scene, by game.
const char* ObjectShownByWin(int theID)
{
	if (theID == LISTENER_PLUMBER)
		return "Tunel";
	return nullptr;
}

// The boxes a won game's win road opens for the player to answer, by game: the prism's success
// message (the road's own box is empty and closes by itself).
int WinBoxes(int theID)
{
	return theID == LISTENER_PRISM ? 1 : 0;
}

// Some pixel of the command's line at theY drawn in the highlight's red.
bool CommandLitAt(const Frame& theScreen, int theY)
{
	for (int y = theY - 8; y <= theY + 8; y++)
	{
		for (int x = COMMAND_LEFT; x < COMMAND_LEFT + COMMAND_WIDTH; x++)
		{
			uint32_t aPixel = theScreen.At(x, y);
			if (((aPixel >> 16) & 0xFF) > 200 && ((aPixel >> 8) & 0xFF) < 60 && (aPixel & 0xFF) < 60)
				return true;
		}
	}
	return false;
}

// The games played in the executable: one opened in a scene that is not the episode's first, one
// whose scene was finished before it (its win ends the episode, after a box of its own), and one
// whose win changes its scene (KILLED_GAME).
std::vector<GamePlace_t> ExecutablePlaces()
{
	return {StoryGamePlace(LISTENER_HANOI_TOWERS), StoryGamePlace(LISTENER_PRISM), StoryGamePlace(LISTENER_PLUMBER)};
}

class GameMiniGamesE2ETest : public GameE2E::StoryPlaceFixture, public ::testing::WithParamInterface<GamePlace_t>
{
protected:
	std::string mName;
	std::string mHome;
	int mSceneIndex = -1;
	int mSkipY = -1;
	int mShownObject = -1;
	Clock::time_point mStart = Clock::now();

	// The step now taken, with the seconds since the test began, printed so that a stalled run's
	// output names it.
	void Progress(const std::string& theStep)
	{
		double aSeconds = std::chrono::duration<double>(Clock::now() - mStart).count();
		std::cout << "[" << mName << " " << static_cast<int>(aSeconds) << " s] " << theStep << std::endl;
	}

	// Bob's profile with the place's game running in its scene, written into a HOME of its own
	// with bob as the last profile.
	void CraftRun(const GamePlace_t& thePlace)
	{
		Craft(0, "bob");
		StartMenu("bob");
		AnswerEveryBox();
		QuietPlayer();
		mSceneIndex = OpenStoryGame(thePlace);
		ASSERT_NE(mSceneIndex, -1);
		Player& aPlayer = ThePlayer();
		ScreenSelect& aScreen = *aPlayer.mScreenSelect;
		ASSERT_NE(aScreen.ActiveGame(), nullptr);
		mName = aScreen.ActiveGame()->mIDName;
		RunSteps(5);
		ASSERT_NE(aScreen.ActiveGame(), nullptr) << mName << " stays open";
		if (const char* anObject = ObjectShownByWin(thePlace.mID))
			mShownObject = aScreen.ActiveEntry()->mFile->FindObjByNameID(anObject);
		aPlayer.bRelaxedMode = false;
		aPlayer.mTime = CRAFTED_TIME;
		mSkipY = PanelCommandAt(aScreen, &ScreenSelect::bSkipHighlight, [this] { DrawFrame(); });
		ASSERT_NE(mSkipY, -1) << mName << ": no Skip";
		SaveShot(mName + "-crafted");
		ASSERT_TRUE(Menu()->SaveGame("bob"));
		mHome = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/minigame-" + mName;
		std::filesystem::remove_all(mHome);
		std::filesystem::create_directories(SaveFolderOf(mHome));
		std::filesystem::copy_file(ProfilePath(0), ProfilePathOf(mHome, 0));
		GameE2E::WriteLastProfile(mHome, "bob");
	}

	// Enter once for each box Skip brings, its question and the boxes of the game's win road
	// (WinBoxes): each waited for until it stands whole on the screen, and seen to go after its
	// Enter. "" when every one did, else which did not.
	std::string AnswerTheBoxesOfTheSkip()
	{
		const GameE2E::MessageBoxOnScreen aBoxes(SampleDataFolder());
		if (!aBoxes.IsReadable())
			return "the message box picture does not read";
		const int aCount = 1 + WinBoxes(GetParam().mID);
		Frame anAnswered;
		for (int aBox = 1; aBox <= aCount; aBox++)
		{
			const std::string aWhich = "box " + std::to_string(aBox) + " of " + std::to_string(aCount);
			Progress("waiting for " + aWhich + " to show, then Enter");
			Frame aShown = GameE2E::WaitForScreen(
				[&](const Frame& theScreen) {
					return aBoxes.IsShown(theScreen) && !aBoxes.IsSameBox(theScreen, anAnswered);
				},
				STEP_SECONDS);
			SaveFrame(aShown, ShotPath(mName + "-box-" + std::to_string(aBox)));
			if (!aBoxes.IsShown(aShown) || aBoxes.IsSameBox(aShown, anAnswered))
				return aWhich + " did not show";
			if (!GameE2E::PressKey("Return"))
				return "no Enter for " + aWhich;
			Frame anAfter = GameE2E::WaitForScreen(
				[&](const Frame& theScreen) { return !aBoxes.IsSameBox(theScreen, aShown); }, STEP_SECONDS);
			if (aBoxes.IsSameBox(anAfter, aShown))
				return aWhich + " stayed after its Enter";
			anAnswered = aShown;
		}
		Frame aGone = GameE2E::WaitForScreen([&](const Frame& theScreen) { return !CommandLitAt(theScreen, mSkipY); },
											 STEP_SECONDS);
		return CommandLitAt(aGone, mSkipY) ? "the game's commands stay" : "";
	}

	// True once the profile on the crafted HOME holds no game in progress: the game's end was
	// saved. False when that has not come within the step's time.
	bool WaitForTheEndSaved()
	{
		Clock::time_point anEnd = Clock::now() + std::chrono::seconds(STEP_SECONDS);
		while (ReadProfile(mHome, 0).Read("mPuzzlesInProgress.size") != "0")
		{
			if (Clock::now() > anEnd)
				return false;
			std::this_thread::sleep_for(std::chrono::milliseconds(100));
		}
		return true;
	}

	// The executable on the crafted HOME: Play on the menu, the game's Skip lit under the pointer
	// and clicked, its question answered with Enter; the window closed, which saves the profile, or
	// (isKilled) the game killed once it has saved the game's end as its checkpoint.
	void PlayAndSkip(bool isKilled)
	{
		Progress("starting a display of its own");
		GameE2E::PrivateDisplay aDisplay;
		ASSERT_TRUE(aDisplay.IsRunning()) << "no display";
		Progress("starting the game, waiting for its window");
		// The executable finds the display; the dummy driver was this process's.
		GameE2E::RunningGame aGame(SampleDataFolder(), mHome, {"SDL_VIDEODRIVER"});
		unsigned long aWindow = aGame.WaitForWindow(GameE2E::WINDOW_SECONDS);
		ASSERT_NE(aWindow, 0u) << mName << ": no window";
		Progress("waiting for the menu line after the splash");
		std::vector<std::pair<int, int>> anItems;
		std::string aWhyNot;
		Frame aScreen = GameE2E::WaitThroughTitle(
			[&](const Frame& theScreen) {
				anItems = GameE2E::MenuItemsDrawn(theScreen);
				return anItems.size() == 4;
			},
			&aWhyNot);
		ASSERT_EQ(anItems.size(), 4u) << mName << ": no menu line: " << aWhyNot;
		Progress("clicking Play, waiting for Skip lit under the pointer");
		EXPECT_TRUE(GameE2E::ClickAt(aWindow, (anItems[0].first + anItems[0].second) / 2, 731));
		EXPECT_TRUE(GameE2E::MovePointer(aWindow, 940, mSkipY));
		aScreen = GameE2E::WaitForScreen([&](const Frame& theScreen) { return CommandLitAt(theScreen, mSkipY); },
										 STEP_SECONDS);
		SaveFrame(aScreen, ShotPath(mName + "-open"));
		ASSERT_TRUE(CommandLitAt(aScreen, mSkipY)) << mName << ": Skip is not drawn under the pointer";
		Progress("clicking Skip, answering its question and the win's boxes");
		EXPECT_TRUE(GameE2E::ClickAt(aWindow, 940, mSkipY));
		EXPECT_EQ(AnswerTheBoxesOfTheSkip(), "") << mName;
		SaveFrame(GameE2E::GrabScreen(), ShotPath(mName + "-skipped"));
		if (isKilled)
		{
			Progress("waiting for the game's end to be saved without quitting, then killing the game");
			EXPECT_TRUE(WaitForTheEndSaved()) << mName << ": the game's end was not saved";
			aGame.Signal(SIGKILL);
			EXPECT_EQ(aGame.WaitForExit(GameE2E::EXIT_SECONDS), -1) << mName << ": killed";
			return;
		}
		Progress("closing the window");
		EXPECT_EQ(aGame.CloseWindow(aWindow, GameE2E::EXIT_SECONDS), 0) << mName << ": the game did not end by itself";
	}

	// The profile the executable saved at its end or at the game's end: the game over and left, ten
	// minutes taken.
	void CheckSkipped(const GamePlace_t& thePlace)
	{
		CSerialization aProfile = ReadProfile(mHome, 0);
		const std::string aScene = std::to_string(mSceneIndex);
		ASSERT_EQ(aProfile.Read("PROFILE_NAME"), "bob") << "no profile saved";
		EXPECT_EQ(aProfile.Read("mPuzzlesInProgress.size"), "0");
		float aTime = std::stof(aProfile.Read("mTime"));
		EXPECT_LE(aTime, CRAFTED_TIME - SKIP_SECONDS);
		EXPECT_GT(aTime, 0.0f);
		// A scene that was finished before its game ends its episode with the game.
		if (aProfile.Read("mActiveEpisodeID") != std::to_string(thePlace.mEpisode))
			return;
		EXPECT_EQ(aProfile.Read("mActiveScreenID"), aScene) << "the story scene goes on";
		EXPECT_EQ(aProfile.Read("mScreens.mPuzzleLevel_" + aScene), "0");
		EXPECT_EQ(aProfile.Read("mScreens.mSubEventListener_" + aScene), "");
		if (mShownObject >= 0)
		{
			// Saved at once at the game's end, the object has yet to begin its fade: it shows as
			// soon as the scene runs again.
			std::string anObject = aScene + "_" + std::to_string(mShownObject);
			bool isFading = (atoi(aProfile.Read("mScreens.mObjectFlags_" + anObject).c_str()) & ScnObject::FLAG_FADE_IN) != 0;
			EXPECT_TRUE(aProfile.Read("mScreens.mObjectOffscreen_" + anObject) == "0" || isFading)
				<< "the win's object shows";
		}
	}
};

// The crafted profile brings the game back in its story scene, and Skip ends it: the scene goes
// on without it, ten minutes less on the clock, its effect shown; all of it kept by a kill after
// the game's end.
TEST_P(GameMiniGamesE2ETest, SkipOnThePanelEndsTheGameInTheExecutable)
{
	const GamePlace_t& aPlace = GetParam();
	ASSERT_NE(aPlace.mID, -1) << "the story opens the game";
	mName = "game " + std::to_string(aPlace.mID);
	mStart = Clock::now();
	Progress("crafting the profile in this process");
	ASSERT_NO_FATAL_FAILURE(CraftRun(aPlace));
	ASSERT_NO_FATAL_FAILURE(PlayAndSkip(aPlace.mID == KILLED_GAME));
	Progress("reading the saved profile");
	CheckSkipped(aPlace);
}

INSTANTIATE_TEST_SUITE_P(Executable, GameMiniGamesE2ETest, ::testing::ValuesIn(ExecutablePlaces()),
						 [](const ::testing::TestParamInfo<GamePlace_t>& theInfo) {
							 return "Game" + std::to_string(theInfo.param.mID);
						 });

} // namespace
