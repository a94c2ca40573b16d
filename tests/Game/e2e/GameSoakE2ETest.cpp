// The built executable played at random for a while: clicks, drags, pointer moves and keys. Each
// run starts from a profile crafted by the game in this process: in a mini-game in its story
// scene, in a story episode's investigation screen, or at a chapter's start (its cut-scene first).
// The run waits for the menu, clicks Play (again whenever play has left for the menu), plays at
// random and closes the window at its end, which saves the profile. It fails on a crash or any
// other unclean end, a sanitizer report on the game's stderr, a hang or resident memory that keeps
// growing. Each run prints the screens it reached and where the saved profile stands, and its
// resident memory; the last line sums them up.
//
// FENWIX_SOAK_SECONDS sets the time (default 60), FENWIX_SOAK_SEED the input's seed (default the
// clock; it is printed). scripts/soak.sh runs this in the sanitizer build with leak detection.
#include "GameRun.h"
#include "GameScreens.h"
#include "PlayerInput.h"
#include "StoryPlaceFixture.h"

#include "menus/MainMenu.h"
#include "play/GameTable.h"
#include "play/Player.h"
#include "play/StoryScript.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;
using namespace GameE2E;

namespace
{

typedef std::chrono::steady_clock Clock;

const int WIDTH = 1024;
const int HEIGHT = 768;
// The window, the menu after the title and the game's end are waited for as GameRun.h and
// GameScreens.h bound them; a Play clicked takes the menu away within PLAY_SECONDS.
const int PLAY_SECONDS = 30;
const int HANG_SECONDS = 10;
// A run of the long soak plays this long from the first click on Play (its start and the title
// come before, a minute or two under the sanitizers); the last run takes what is left, a short
// rest included.
const int PLAY_SECONDS_PER_RUN = 150;
const int SHORTEST_PLAY_SECONDS = 100;
// Memory is judged on runs with at least this many samples after the warm-up. Samples are taken
// from the first click on Play, about a hundred a run, at most one a second.
const size_t WARM_UP_SAMPLES = 20;
const size_t MIN_JUDGED_SAMPLES = 60;
const double SAMPLES_PER_RUN = 100.0;
// Between actions, and how often the screen is looked at for the menu's return.
const int ACTION_PAUSE_MS = 30;
const int MENU_CHECK_SECONDS = 5;
// Play on the menu line's baseline.
const int MENU_LINE_Y = 731;

const char* const KEYS[] = {"Escape", "Return", "space", "Tab", "BackSpace", "Delete", "Left", "Right",
							"Up", "Down", "a", "z", "shift+q", "1", "F1", "F10"};

const char* const REPORTS[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
							   "WARNING: ThreadSanitizer"};

long EnvironmentNumber(const char* theName, long theDefault)
{
	const char* aValue = getenv(theName);
	return aValue != nullptr && *aValue != '\0' ? strtol(aValue, nullptr, 10) : theDefault;
}

// A number from a /proc status file ("Name:\t123 kB"), -1 when it is not there.
long StatusField(const std::string& thePath, const std::string& theField)
{
	std::ifstream aFile(thePath);
	std::string aLine;
	while (std::getline(aFile, aLine))
	{
		if (aLine.compare(0, theField.size() + 1, theField + ":") == 0)
			return strtol(aLine.c_str() + theField.size() + 1, nullptr, 10);
	}
	return -1;
}

std::string ReadAll(const std::string& thePath)
{
	std::ifstream aFile(thePath);
	return std::string(std::istreambuf_iterator<char>(aFile), std::istreambuf_iterator<char>());
}

// Every frame of the main loop sleeps, waits for the display or for another thread: the main
// thread's voluntary context switches stand still only while it is stuck (blocked for good or
// spinning), which is how a hang is seen from outside.
class HangWatch
{
public:
	explicit HangWatch(pid_t theGame)
		: mStatusPath("/proc/" + std::to_string(theGame) + "/task/" + std::to_string(theGame) + "/status")
	{
	}

	// Whether the main thread has stood still for HANG_SECONDS.
	bool IsHung()
	{
		long aSwitches = StatusField(mStatusPath, "voluntary_ctxt_switches");
		Clock::time_point aNow = Clock::now();
		if (aSwitches != mSwitches)
		{
			mSwitches = aSwitches;
			mLastChange = aNow;
		}
		return aSwitches >= 0 && aNow - mLastChange > std::chrono::seconds(HANG_SECONDS);
	}

private:
	std::string mStatusPath;
	long mSwitches = -1;
	Clock::time_point mLastChange = Clock::now();
};

// Whether the growth keeps on: after the warm-up, the lowest of the last third of the samples lies
// above the highest of the first third by more than a quarter and 32 MB. Runs with too few samples
// are not judged.
bool IsJudged(const std::vector<long>& theSamples)
{
	return theSamples.size() >= WARM_UP_SAMPLES + MIN_JUDGED_SAMPLES;
}

bool KeepsGrowing(const std::vector<long>& theSamples)
{
	if (!IsJudged(theSamples))
		return false;
	std::vector<long> aJudged(theSamples.begin() + WARM_UP_SAMPLES, theSamples.end());
	size_t aThird = aJudged.size() / 3;
	long aFirstHigh = *std::max_element(aJudged.begin(), aJudged.begin() + aThird);
	long aLastLow = *std::min_element(aJudged.end() - aThird, aJudged.end());
	return aLastLow > aFirstHigh + aFirstHigh / 4 && aLastLow - aFirstHigh > 32 * 1024;
}

std::string MemoryLine(const std::vector<long>& theSamples, double theInterval)
{
	if (theSamples.empty())
		return "no samples";
	std::ostringstream aLine;
	aLine << theSamples.size() << " samples every " << theInterval << " s: first " << theSamples.front() / 1024
		  << " MB, lowest " << *std::min_element(theSamples.begin(), theSamples.end()) / 1024 << " MB, highest "
		  << *std::max_element(theSamples.begin(), theSamples.end()) / 1024 << " MB, last "
		  << theSamples.back() / 1024 << " MB; "
		  << (IsJudged(theSamples) ? "growth judged: none that keeps on" : "too few samples to judge growth");
	return aLine.str();
}

// Where a run starts: a mini-game in its scene, a scene episode, or a chapter's start.
struct SoakStart_t
{
	enum Kind
	{
		kGame,
		kScene,
		kChapter
	} mKind;
	GamePlace_t mPlace; // the game's id (kGame only), chapter and episode
};

// The first scene episode of each chapter.
std::vector<GamePlace_t> SceneEpisodes()
{
	std::vector<GamePlace_t> anEpisodes;
	for (int aChapter = 0; aChapter < STORY_CHAPTER_COUNT; aChapter++)
	{
		for (int anEpisode = 0; FindStoryEpisode(aChapter, anEpisode) != nullptr; anEpisode++)
		{
			if (IsSceneEpisode(aChapter, anEpisode))
			{
				anEpisodes.push_back({0, aChapter, anEpisode});
				break;
			}
		}
	}
	return anEpisodes;
}

// What one run saw.
struct RunRecord_t
{
	std::string mStart;
	bool bMenu = false;
	int mPlays = 0;
	// Plays on the menu that left it shown: random input may have left a box open on it.
	int mRefusedPlays = 0;
	std::string mEnd;
	std::vector<long> mResident;
	double mInterval = 1.0;
};

class GameSoakE2ETest : public StoryPlaceFixture
{
protected:
	std::mt19937 mRandom;
	std::string mRoot;
	Clock::time_point mEnd;
	int mRuns = 0;
	int mActions = 0;
	std::vector<GamePlace_t> mGamePlaces;
	std::vector<GamePlace_t> mSceneEpisodes;
	std::map<std::string, int> mReached;

	void SetUp() override
	{
		StoryPlaceFixture::SetUp();
		unsigned aSeed = (unsigned)EnvironmentNumber("FENWIX_SOAK_SEED", (long)time(nullptr));
		long aSeconds = EnvironmentNumber("FENWIX_SOAK_SECONDS", 60);
		printf("Soak: %ld s, seed %u\n", aSeconds, aSeed);
		mRandom.seed(aSeed);
		mEnd = Clock::now() + std::chrono::seconds(aSeconds);
		mRoot = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/soak";
		std::filesystem::remove_all(mRoot);
		std::filesystem::create_directories(mRoot);
		mGamePlaces = StoryGamePlaces();
		mSceneEpisodes = SceneEpisodes();
	}

	int Pick(int theCount) { return std::uniform_int_distribution<int>(0, theCount - 1)(mRandom); }

	// Runs go round the kinds of start, a mini-game first; which one of its kind is drawn.
	SoakStart_t NextStart()
	{
		switch (mRuns % 3)
		{
		case 0: return {SoakStart_t::kGame, mGamePlaces[Pick((int)mGamePlaces.size())]};
		case 1: return {SoakStart_t::kScene, mSceneEpisodes[Pick((int)mSceneEpisodes.size())]};
		default: return {SoakStart_t::kChapter, {0, Pick(STORY_CHAPTER_COUNT), 0}};
		}
	}

	std::string GameName(int theID)
	{
		std::unique_ptr<CEventListener> aGame(MakeGame(theID, GameContext_s{mApp.get(), &ThePlayer(), nullptr}));
		return aGame != nullptr ? aGame->mIDName : "game " + std::to_string(theID);
	}

	// Bob's profile at theStart in a fresh HOME with bob as the last profile; what it holds.
	std::string CraftHome(const SoakStart_t& theStart, const std::string& theHome)
	{
		std::filesystem::create_directories(SaveFolderOf(theHome));
		WriteLastProfile(theHome, "bob");
		const GamePlace_t& aPlace = theStart.mPlace;
		std::string aWhere = "chapter " + std::to_string(aPlace.mChapter) + " episode " + std::to_string(aPlace.mEpisode);
		if (theStart.mKind == SoakStart_t::kChapter)
		{
			CraftedGame_t aGame;
			aGame.mChaptersUnlocked = aPlace.mChapter;
			aGame.mActiveChapterID = aPlace.mChapter;
			EXPECT_TRUE(CraftProfile(theHome, 0, "bob", aGame));
			return "the start of chapter " + std::to_string(aPlace.mChapter);
		}
		if (theStart.mKind == SoakStart_t::kGame)
		{
			OpenStoryGame(aPlace);
			aWhere = GameName(aPlace.mID) + " in " + aWhere;
		}
		else
		{
			EnterScreenOf(aPlace.mChapter, aPlace.mEpisode);
			aWhere = "the investigation screen of " + aWhere;
		}
		RunSteps(5);
		EXPECT_TRUE(Menu()->SaveGame("bob"));
		std::filesystem::copy_file(ProfilePath(0), ProfilePathOf(theHome, 0));
		return aWhere;
	}

	// Where the profile the game saved at its end stands.
	std::string SavedPlace(const std::string& theHome)
	{
		CSerialization aProfile = ReadProfile(theHome, 0);
		if (aProfile.Read("PROFILE_NAME") != "bob")
			return "no profile saved";
		std::string aPlace = "chapter " + aProfile.Read("mActiveChapterID") + " episode " +
							 aProfile.Read("mActiveEpisodeID");
		std::string aScreen = aProfile.Read("mActiveEventListener->mID");
		if (aScreen == std::to_string(LISTENER_INTRO))
			return aPlace + ", its cut-scene";
		if (aScreen != std::to_string(LISTENER_SCREEN_SELECT))
			return aPlace + ", no screen open";
		std::string aScene = aProfile.Read("mActiveScreenID");
		aPlace += ", scene " + aProfile.Read("mScreens.mName_" + aScene);
		mReached["scene " + aProfile.Read("mScreens.mName_" + aScene)]++;
		std::string aGame = aProfile.Read("mScreens.mSubEventListener_" + aScene);
		if (!aGame.empty())
		{
			aPlace += " with " + GameName(atoi(aGame.c_str())) + " open";
			mReached["mini-game " + GameName(atoi(aGame.c_str()))]++;
		}
		return aPlace + ", " + aProfile.Read("mPuzzlesInProgress.size") + " game(s) in progress";
	}

	// One random action; false when it did not reach the window.
	bool Act(unsigned long theWindow)
	{
		mActions++;
		int aKind = Pick(100);
		bool isDone;
		if (aKind < 50)
			isDone = GameE2E::ClickAt(theWindow, Pick(WIDTH), Pick(HEIGHT));
		else if (aKind < 65)
			isDone = GameE2E::DragFromTo(theWindow, Pick(WIDTH), Pick(HEIGHT), Pick(WIDTH), Pick(HEIGHT));
		else if (aKind < 75)
			isDone = GameE2E::MovePointer(theWindow, Pick(WIDTH), Pick(HEIGHT));
		else
			isDone = GameE2E::PressKey(KEYS[Pick((int)(sizeof(KEYS) / sizeof(KEYS[0])))]);
		std::this_thread::sleep_for(std::chrono::milliseconds(ACTION_PAUSE_MS));
		return isDone;
	}

	// The menu line's Play, when the screen shows the menu.
	static bool FindPlayOn(const Frame& theScreen, int* theX)
	{
		std::vector<std::pair<int, int>> anItems = GameE2E::MenuItemsDrawn(theScreen);
		if (anItems.size() != 4)
			return false;
		*theX = (anItems[0].first + anItems[0].second) / 2;
		return true;
	}

	static bool FindPlay(int* theX) { return FindPlayOn(GameE2E::GrabScreen(), theX); }

	// Waits for theCondition while the game runs, watching for a hang; false when it did not come.
	bool WaitWhileRunning(RunningGame& theGame, HangWatch& theWatch, int theSeconds, const std::function<bool()>& theCondition)
	{
		Clock::time_point anEnd = Clock::now() + std::chrono::seconds(theSeconds);
		while (Clock::now() < anEnd && !theGame.HasEnded())
		{
			if (theCondition())
				return true;
			EXPECT_FALSE(theWatch.IsHung()) << "run " << mRuns << ": no frame for " << HANG_SECONDS << " s";
			if (HasFailure())
				return false;
			std::this_thread::sleep_for(std::chrono::milliseconds(500));
		}
		return false;
	}

	// The menu's Play after the title; "" when it came, else why not.
	std::string WaitForMenu(RunningGame& theGame, HangWatch& theWatch, int* thePlayX)
	{
		bool isMenu = false;
		std::string aWhyNot;
		GameE2E::WaitThroughTitle(
			[&](const Frame& theScreen) {
				isMenu = FindPlayOn(theScreen, thePlayX);
				return isMenu || theGame.HasEnded() || theWatch.IsHung();
			},
			&aWhyNot);
		if (isMenu)
			return "";
		return theGame.HasEnded() ? "the game ended" : aWhyNot;
	}

	// Play clicked on the menu; true once the menu has gone.
	bool ClickPlay(RunningGame& theGame, unsigned long theWindow, HangWatch& theWatch, int thePlayX)
	{
		GameE2E::ClickAt(theWindow, thePlayX, MENU_LINE_Y);
		int anX = 0;
		return WaitWhileRunning(theGame, theWatch, PLAY_SECONDS, [&] { return !FindPlay(&anX); });
	}

	// The end of the play now starting: PLAY_SECONDS_PER_RUN on, or the end of the soak when that
	// comes first or less than a short run's play would be left after it.
	Clock::time_point PlayEnd() const
	{
		Clock::time_point anEnd = Clock::now() + std::chrono::seconds(PLAY_SECONDS_PER_RUN);
		return mEnd < anEnd + std::chrono::seconds(SHORTEST_PLAY_SECONDS) ? mEnd : anEnd;
	}

	// One run of the game, from its start to its end; a failure names what happened and where the
	// game's stderr is.
	void PlayOneRun()
	{
		const SoakStart_t aStart = NextStart();
		mRuns++;
		RunRecord_t aRecord;
		const std::string aHome = mRoot + "/run" + std::to_string(mRuns);
		aRecord.mStart = CraftHome(aStart, aHome);
		const std::string aLog = aHome + ".stderr";
		// The executable finds the display; the dummy driver was this process's.
		RunningGame aGame(SampleDataFolder(), aHome, {"SDL_VIDEODRIVER"}, aLog);
		unsigned long aWindow = aGame.WaitForWindow(WINDOW_SECONDS);
		ASSERT_NE(aWindow, 0u) << "run " << mRuns << ": no window; stderr:\n" << ReadAll(aLog);
		HangWatch aWatch(aGame.Pid());
		int aPlayX = 0;
		std::string aNoMenu = WaitForMenu(aGame, aWatch, &aPlayX);
		ASSERT_FALSE(aWatch.IsHung()) << "run " << mRuns << ", the title: no frame for " << HANG_SECONDS << " s";
		aRecord.bMenu = aNoMenu.empty();
		EXPECT_TRUE(aRecord.bMenu) << "run " << mRuns << ", the menu after the title: " << aNoMenu;
		if (aRecord.bMenu)
		{
			// Nothing but the start comes before this Play: it must take the menu away.
			ASSERT_TRUE(ClickPlay(aGame, aWindow, aWatch, aPlayX)) << "run " << mRuns << ": Play left the menu shown";
			aRecord.mPlays++;
		}
		SaveScreen("run" + std::to_string(mRuns) + "-play");
		PlayAtRandom(aGame, aWindow, aWatch, PlayEnd(), aRecord);
		ASSERT_FALSE(HasFailure());
		SaveScreen("run" + std::to_string(mRuns) + "-end");
		bool isOpen = !aGame.HasEnded();
		int aStatus = isOpen ? aGame.CloseWindow(aGame.WaitForWindow(WINDOW_SECONDS), EXIT_SECONDS)
							 : aGame.WaitForExit(EXIT_SECONDS);
		std::string aStderr = ReadAll(aLog);
		for (const char* aReport : REPORTS)
			ASSERT_EQ(aStderr.find(aReport), std::string::npos) << "run " << mRuns << ":\n" << aStderr;
		ASSERT_EQ(aStatus, 0) << "run " << mRuns << " ended uncleanly (-1: a signal; " << STILL_RUNNING << ": no end in "
							  << EXIT_SECONDS << " s); stderr:\n" << aStderr;
		aRecord.mEnd = (isOpen ? "window closed at " : "the game quit at ") + SavedPlace(aHome);
		Report(aRecord);
		std::ostringstream aSamples;
		for (long aSample : aRecord.mResident)
			aSamples << aSample << " ";
		ASSERT_FALSE(KeepsGrowing(aRecord.mResident))
			<< "run " << mRuns << ": resident kB every " << aRecord.mInterval << " s: " << aSamples.str();
	}

	// Random actions until theEnd, resident memory sampled. When random input brings the main menu
	// back, Play takes the run back into play; a box that input left open on the menu may refuse it,
	// and then the run goes on at random without Play, so that no click is made twice.
	// The game makes a new window when the options change the renderer or the screen mode: an
	// action that misses looks the window up again.
	void PlayAtRandom(RunningGame& theGame, unsigned long theWindow, HangWatch& theWatch, Clock::time_point theEnd,
					  RunRecord_t& theRecord)
	{
		double aSeconds = std::chrono::duration<double>(theEnd - Clock::now()).count();
		theRecord.mInterval = std::min(1.0, std::max(0.25, aSeconds / SAMPLES_PER_RUN));
		const auto aStep = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(theRecord.mInterval));
		const std::string aStatus = "/proc/" + std::to_string(theGame.Pid()) + "/status";
		Clock::time_point aNextSample = Clock::now();
		Clock::time_point aNextMenuCheck = Clock::now() + std::chrono::seconds(MENU_CHECK_SECONDS);
		while (Clock::now() < theEnd && !theGame.HasEnded())
		{
			if (!Act(theWindow))
				theWindow = theGame.WaitForWindow(WINDOW_SECONDS);
			ASSERT_FALSE(theWatch.IsHung()) << "run " << mRuns << ": no frame for " << HANG_SECONDS << " s";
			if (Clock::now() >= aNextSample)
			{
				theRecord.mResident.push_back(StatusField(aStatus, "VmRSS"));
				aNextSample += aStep;
			}
			int aPlayX = 0;
			if (theRecord.mRefusedPlays == 0 && Clock::now() >= aNextMenuCheck && FindPlay(&aPlayX))
			{
				if (ClickPlay(theGame, theWindow, theWatch, aPlayX))
					theRecord.mPlays++;
				else
					theRecord.mRefusedPlays++;
				aNextMenuCheck = Clock::now() + std::chrono::seconds(MENU_CHECK_SECONDS);
			}
		}
	}

	void Report(const RunRecord_t& theRecord)
	{
		mReached["title"]++;
		if (theRecord.bMenu)
			mReached["main menu"]++;
		if (theRecord.mPlays > 0)
			mReached["play"]++;
		printf("Soak run %d: from %s; reached the title%s%s%s; %s\n", mRuns, theRecord.mStart.c_str(),
			   theRecord.bMenu ? ", the main menu" : "",
			   theRecord.mPlays > 0 ? (", play (Play clicked " + std::to_string(theRecord.mPlays) + " time(s))").c_str()
									: "",
			   theRecord.mRefusedPlays > 0 ? ", then a Play refused by a box left open" : "", theRecord.mEnd.c_str());
		printf("Soak run %d memory: %s\n", mRuns, MemoryLine(theRecord.mResident, theRecord.mInterval).c_str());
		// A long soak shows its progress as it goes.
		fflush(stdout);
	}
};

TEST_F(GameSoakE2ETest, RandomPlayFromCraftedProfilesUntilTheTimeIsUp)
{
	Craft(0, "bob");
	StartMenu("bob");
	AnswerEveryBox();
	// The game-mode dialog and the tips would wait for answers while the places are crafted.
	QuietPlayer();
	GameE2E::PrivateDisplay aDisplay;
	ASSERT_TRUE(aDisplay.IsRunning());
	while (Clock::now() < mEnd && !HasFailure())
		PlayOneRun();
	std::string aReached;
	for (const auto& aScreen : mReached)
		aReached += (aReached.empty() ? "" : ", ") + aScreen.first + " (" + std::to_string(aScreen.second) + ")";
	printf("Soak: %d runs, %d actions; screens reached (runs): %s\n", mRuns, mActions, aReached.c_str());
}

} // namespace
