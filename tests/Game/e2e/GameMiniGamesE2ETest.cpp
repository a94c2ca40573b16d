// Every mini-game of the game table in its story scene, from a profile crafted by the game's own
// code with the game running there: Skip on the side panel ends each in the game's own loop, and
// for a representative few in the built executable, started on that profile, Play clicked on the
// menu and Skip clicked and answered as a player would.
#include "GameRun.h"
#include "GameScreens.h"
#include "PlayerInput.h"

#include "menus/MainMenu.h"
#include "play/EpisodeRules.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "play/StoryScript.h"
#include "scenes/ScnFile.h"
#include "shell/BigMessage.h"
#include "support/MenuPlayFixture.h"
#include "support/DataFolders.h"
#include "support/TempFolder.h"

#include "common/Corvane.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

// The story's countdown when the profile is crafted: Skip is offered from 600 s left.
const float CRAFTED_TIME = 1000.0f;
const float SKIP_SECONDS = 600.0f;
// The panel's commands are written from x 878 on, 128 wide.
const int COMMAND_LEFT = 878;
const int COMMAND_WIDTH = 128;

// Where the story opens a game: the first episode that gives a scene the game.
struct GamePlace_t
{
	int mID;
	int mChapter;
	int mEpisode;
};

std::vector<GamePlace_t> StoryGamePlaces()
{
	std::vector<GamePlace_t> aPlaces;
	std::set<int> aSeen;
	for (int aChapter = 0; aChapter < STORY_CHAPTER_COUNT; aChapter++)
	{
		for (int anEpisode = 0; FindStoryEpisode(aChapter, anEpisode) != nullptr; anEpisode++)
		{
			for (const StoryStep_s& aStep : FindStoryEpisode(aChapter, anEpisode)->mSteps)
			{
				if (aStep.mKind == STORY_GAME && aSeen.insert(aStep.mValue).second)
					aPlaces.push_back({aStep.mValue, aChapter, anEpisode});
			}
		}
	}
	return aPlaces;
}

bool HasStep(const StoryEpisode_s& theEpisode, StoryStepKind theKind)
{
	for (const StoryStep_s& aStep : theEpisode.mSteps)
		if (aStep.mKind == theKind)
			return true;
	return false;
}

// An episode played in the investigation screen, not a cut-scene or a passage to the next one.
bool IsSceneEpisode(const StoryEpisode_s& theEpisode)
{
	for (StoryStepKind aKind : {STORY_PLAY_CUT_SCENE, STORY_CHAPTER_CHANGE, STORY_ALL_CLUES_FOUND, STORY_END_OF_STORY})
		if (HasStep(theEpisode, aKind))
			return false;
	return true;
}

// The episode after the last cut-scene that dropped the screen, up to theEpisode.
int FirstEpisodeOfScreen(int theChapter, int theEpisode)
{
	for (int anEpisode = theEpisode; anEpisode > 0; anEpisode--)
		if (HasStep(*FindStoryEpisode(theChapter, anEpisode - 1), STORY_DROP_SCREEN))
			return anEpisode;
	return 0;
}

// The games played in the executable too, one start each (a start takes the splash's fifteen
// seconds): a game opened in a scene that is not the episode's first, one whose scene was finished
// before it (its win ends the episode, after a box of its own), and one whose win changes its scene.
bool IsPlayedInTheExecutable(int theID)
{
	return theID == LISTENER_HANOI_TOWERS || theID == LISTENER_PRISM || theID == LISTENER_PLUMBER;
}

// The object a won game brings into its scene, by game.
const char* ObjectShownByWin(int theID)
{
	if (theID == LISTENER_PLUMBER)
		return "Tunel";
	if (theID == LISTENER_PICKLOCK)
		return "Chest_Open";
	return nullptr;
}

// A profile crafted for one game, and where to find things in it.
struct CraftedRun_t
{
	GamePlace_t mPlace;
	std::string mName;  // the game's name, for the screenshots
	std::string mHome;
	int mSceneIndex = -1;
	int mSkipY = -1;
	int mShownObject = -1; // ObjectShownByWin's index in the scene, -1 for none
};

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

// Enter for the question and for each box the game's win road opens, until no command of the game
// has been lit under the pointer for three seconds: a command under it is lit while the game runs
// (Solve later takes Skip's place once the time is under ten minutes), the boxes leave the panel
// drawn. False when the commands are still there after 60 seconds.
bool AnswerUntilTheGameHasGone(int theY)
{
	typedef std::chrono::steady_clock Clock;
	Clock::time_point anEnd = Clock::now() + std::chrono::seconds(60);
	Clock::time_point aLastLit = Clock::now();
	Clock::time_point aLastAnswer = Clock::time_point();
	while (Clock::now() - aLastLit < std::chrono::seconds(3))
	{
		if (Clock::now() > anEnd)
			return false;
		Frame aScreen = GameE2E::GrabScreen();
		if (aScreen.IsEmpty() || CommandLitAt(aScreen, theY))
		{
			aLastLit = Clock::now();
			if (aLastLit - aLastAnswer > std::chrono::seconds(1))
			{
				GameE2E::PressKey("Return");
				aLastAnswer = aLastLit;
			}
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
	}
	return true;
}

void WriteLastProfile(const std::string& theHome, const std::string& theName)
{
	std::filesystem::create_directories(theHome + "/.Hobwick_Quillory");
	WriteTextFile(theHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini",
				  "<?xml version=\"1.0\" ?>\n<Registry>\n\t<Key ID=\"LastProfile\">\n\t\t<Value value=\"" + theName +
					  "\"/>\n\t</Key>\n</Registry>\n");
}

class GameMiniGamesE2ETest : public MenuPlayFixture
{
protected:
	// The profiles are crafted by the game in this process, on SDL's dummy driver, so that the
	// executables have the test's display to themselves.
	GameOptions_t Options() override
	{
		GameOptions_t anOptions = GameFixture::Options();
		anOptions.mDisplay = Display::Dummy;
		anOptions.mRenderer = Renderer::Software;
		return anOptions;
	}

	// Bob's profile with thePlace's game running in its scene, written into a HOME of its own with
	// bob as the last profile; false when the table has no game for it or the game has no commands.
	bool CraftRun(const GamePlace_t& thePlace, CraftedRun_t& theRun)
	{
		Player& aPlayer = ThePlayer();
		ForgetGames();
		EnterEpisodesOfScreen(thePlace.mChapter, thePlace.mEpisode);
		ScreenSelect& aScreen = *aPlayer.mScreenSelect;
		for (size_t i = 0; i < aScreen.mScreens.size(); i++)
		{
			const ScnFileInfo_s& anEntry = aScreen.mScreens[i];
			if (anEntry.mPuzzleLevel == thePlace.mID ||
				(anEntry.mSubEventListener != nullptr && anEntry.mSubEventListener->mID == thePlace.mID))
				theRun.mSceneIndex = static_cast<int>(i);
		}
		if (theRun.mSceneIndex == -1)
		{
			ADD_FAILURE() << "no scene of chapter " << thePlace.mChapter << " episode " << thePlace.mEpisode
						  << " has game " << thePlace.mID;
			return false;
		}
		aScreen.InitScreen(theRun.mSceneIndex);
		aScreen.SetActiveScreen(theRun.mSceneIndex);
		if (aScreen.ActiveGame() == nullptr)
			aScreen.SpawnPuzzle();
		// A game without the panel's commands (the safe, the zodiac) has no Skip to test.
		if (aScreen.ActiveGame() == nullptr || !aScreen.ActiveGame()->HaveMenu())
			return false;
		RunSteps(5);
		if (aScreen.ActiveGame() == nullptr)
			return false;
		theRun.mPlace = thePlace;
		theRun.mName = aScreen.ActiveGame()->mIDName;
		EXPECT_EQ(aScreen.ActiveGame()->mID, thePlace.mID);
		if (const char* anObject = ObjectShownByWin(thePlace.mID))
			theRun.mShownObject = aScreen.ActiveEntry()->mFile->FindObjByNameID(anObject);
		aPlayer.bRelaxedMode = false;
		aPlayer.mTime = CRAFTED_TIME;
		theRun.mSkipY = PanelCommandAt(aScreen, &ScreenSelect::bSkipHighlight, [this] { DrawFrame(); });
		EXPECT_NE(theRun.mSkipY, -1) << theRun.mName << ": no Skip";
		SaveShot(theRun.mName + "-crafted");
		EXPECT_TRUE(Menu()->SaveGame("bob"));
		theRun.mHome = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/minigame-" + theRun.mName;
		std::filesystem::remove_all(theRun.mHome);
		std::filesystem::create_directories(SaveFolderOf(theRun.mHome));
		std::filesystem::copy_file(ProfilePath(0), ProfilePathOf(theRun.mHome, 0));
		WriteLastProfile(theRun.mHome, "bob");
		return theRun.mSkipY != -1;
	}

	// The scene episodes that build theEpisode's screen, from the cut-scene that dropped the one
	// before, entered as Play enters them; their objectives are not told.
	void EnterEpisodesOfScreen(int theChapter, int theEpisode)
	{
		Player& aPlayer = ThePlayer();
		Menu()->bMenu = false;
		// Another chapter: the first episode entered builds its screen afresh.
		aPlayer.mActiveChapterID = -1;
		for (int anEpisode = FirstEpisodeOfScreen(theChapter, theEpisode); anEpisode <= theEpisode; anEpisode++)
		{
			if (!IsSceneEpisode(*FindStoryEpisode(theChapter, anEpisode)))
				continue;
			mApp->SetString(EpisodeKey(theChapter, anEpisode, "OBJECTIVE"), L"");
			aPlayer.ChapterSelected(theChapter, anEpisode);
			RunUntil([&] { return aPlayer.mScreenSelect != nullptr && !mApp->IsPageEffect(); }, 500, "the episode");
		}
	}

	// The games of the place before go: their scenes let go of them first.
	void ForgetGames()
	{
		Player& aPlayer = ThePlayer();
		if (aPlayer.mScreenSelect != nullptr)
		{
			for (ScnFileInfo_s& anEntry : aPlayer.mScreenSelect->mScreens)
				anEntry.mSubEventListener = nullptr;
		}
		aPlayer.ErasePuzzles();
	}

	// Skip clicked where the panel lit it, its question and the win road's boxes answered: the game
	// leaves the list, ten minutes taken.
	void SkipHere(const CraftedRun_t& theRun)
	{
		Player& aPlayer = ThePlayer();
		ClickAt(940, theRun.mSkipY);
		RunUntil([&] { return aPlayer.FindPuzzle(theRun.mPlace.mID) == nullptr && !BigMessage::IsMessageBox(); },
				 1000, theRun.mName + " to be skipped");
		EXPECT_LE(aPlayer.mTime, CRAFTED_TIME - SKIP_SECONDS);
		EXPECT_GT(aPlayer.mTime, 0.0f);
		SaveShot(theRun.mName + "-skipped-here");
	}

	// The executable on theRun's HOME: Play on the menu, the game's Skip lit under the pointer and
	// clicked, its question answered with Enter; the window closed, which saves the profile.
	void PlayAndSkip(const CraftedRun_t& theRun)
	{
		// The executable finds the display; the dummy driver was this process's.
		GameE2E::RunningGame aGame(SampleDataFolder(), theRun.mHome, {"SDL_VIDEODRIVER"});
		unsigned long aWindow = aGame.WaitForWindow(60);
		ASSERT_NE(aWindow, 0u) << "no window";
		std::vector<std::pair<int, int>> anItems;
		Frame aScreen = GameE2E::WaitForScreen(
			[&](const Frame& theScreen) {
				anItems = GameE2E::MenuItemsDrawn(theScreen);
				return anItems.size() == 4;
			},
			90);
		ASSERT_EQ(anItems.size(), 4u) << "no menu line";
		EXPECT_TRUE(GameE2E::ClickAt(aWindow, (anItems[0].first + anItems[0].second) / 2, 731));
		EXPECT_TRUE(GameE2E::MovePointer(aWindow, 940, theRun.mSkipY));
		aScreen = GameE2E::WaitForScreen([&](const Frame& theScreen) { return CommandLitAt(theScreen, theRun.mSkipY); }, 60);
		SaveFrame(aScreen, ShotPath(theRun.mName + "-open"));
		ASSERT_TRUE(CommandLitAt(aScreen, theRun.mSkipY)) << "Skip is not drawn under the pointer";
		EXPECT_TRUE(GameE2E::ClickAt(aWindow, 940, theRun.mSkipY));
		EXPECT_TRUE(AnswerUntilTheGameHasGone(theRun.mSkipY)) << "the game's commands stay";
		SaveFrame(GameE2E::GrabScreen(), ShotPath(theRun.mName + "-skipped"));
		EXPECT_EQ(aGame.CloseWindow(aWindow, 30), 0);
	}

	// The profile the executable saved at its end: the game over and left, ten minutes taken.
	void CheckSkipped(const CraftedRun_t& theRun)
	{
		CSerialization aProfile = ReadProfile(theRun.mHome, 0);
		const std::string aScene = std::to_string(theRun.mSceneIndex);
		ASSERT_EQ(aProfile.Read("PROFILE_NAME"), "bob") << "no profile saved";
		EXPECT_EQ(aProfile.Read("mPuzzlesInProgress.size"), "0");
		float aTime = std::stof(aProfile.Read("mTime"));
		EXPECT_LE(aTime, CRAFTED_TIME - SKIP_SECONDS);
		EXPECT_GT(aTime, 0.0f);
		// A scene that was finished before its game ends its episode with the game.
		if (aProfile.Read("mActiveEpisodeID") != std::to_string(theRun.mPlace.mEpisode))
			return;
		EXPECT_EQ(aProfile.Read("mActiveScreenID"), aScene) << "the story scene goes on";
		EXPECT_EQ(aProfile.Read("mScreens.mPuzzleLevel_" + aScene), "0");
		EXPECT_EQ(aProfile.Read("mScreens.mSubEventListener_" + aScene), "");
		if (theRun.mShownObject >= 0)
		{
			std::string anObject = aScene + "_" + std::to_string(theRun.mShownObject);
			EXPECT_EQ(aProfile.Read("mScreens.mObjectOffscreen_" + anObject), "0") << "the win's object shows";
		}
	}
};

// Each game opens in its story scene and shows Skip on the panel, which ends it; in the executable
// the crafted profile brings it back there, and Skip ends it: the scene goes on without it, ten
// minutes less on the clock, its effect shown. The story's games the table does not have, and those
// without the panel's commands, are listed and left out.
TEST_F(GameMiniGamesE2ETest, EveryGameOfTheTableOpensInItsStorySceneAndSkipEndsIt)
{
	Craft(0, "bob");
	StartMenu("bob");
	AnswerEveryBox();
	Player& aPlayer = ThePlayer();
	aPlayer.bSelectGameMode = false;
	for (const char* aTip : {"TIP_CLUES", "TIP_TIMER", "TIP_HINT", "TIP_DESTINATION", "TIP_DESTINATION_1",
							 "TIP_DESTINATION_2", "TIP_DIARY", "TIP_PLAY", "TIP_PUZZLE"})
		aPlayer.SetTipShown(aTip);
	std::vector<CraftedRun_t> aRuns;
	std::string aLeftOut;
	for (const GamePlace_t& aPlace : StoryGamePlaces())
	{
		CraftedRun_t aRun;
		if (!CraftRun(aPlace, aRun))
		{
			aLeftOut += " " + std::to_string(aPlace.mID);
			continue;
		}
		SkipHere(aRun);
		if (IsPlayedInTheExecutable(aPlace.mID))
			aRuns.push_back(aRun);
	}
	std::cout << "games without a row in the table or without commands:" << aLeftOut << "\n";
	ASSERT_FALSE(aRuns.empty());

	GameE2E::PrivateDisplay aDisplay;
	ASSERT_TRUE(aDisplay.IsRunning());
	for (const CraftedRun_t& aRun : aRuns)
	{
		SCOPED_TRACE(aRun.mName);
		PlayAndSkip(aRun);
		CheckSkipped(aRun);
	}
}

} // namespace
