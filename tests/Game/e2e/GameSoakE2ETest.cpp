// The built executable played at random for a while: clicks, drags, keys and now and then the close
// button, restarted after each quit. It fails on a crash or any other unclean end, a sanitizer
// report on the game's stderr, a hang or resident memory that keeps growing.
//
// FENWIX_SOAK_SECONDS sets the time (default 60), FENWIX_SOAK_SEED the input's seed (default the
// clock; it is printed). scripts/soak.sh runs this in the sanitizer build with leak detection.
#include "GameRun.h"
#include "GameScreens.h"
#include "PlayerInput.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

typedef std::chrono::steady_clock Clock;

const int WIDTH = 1024;
const int HEIGHT = 768;
// Under the sanitizers the start takes several seconds.
const int WINDOW_SECONDS = 90;
const int EXIT_SECONDS = 60;
const int HANG_SECONDS = 10;
// Memory is judged on runs with at least this many samples (one a second) after the warm-up.
const size_t WARM_UP_SAMPLES = 20;
const size_t MIN_JUDGED_SAMPLES = 60;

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

// Growth that keeps on: after the warm-up, the lowest of the last third of the samples lies above
// the highest of the first third by more than a quarter and 32 MB.
bool KeepsGrowing(const std::vector<long>& theSamples)
{
	if (theSamples.size() < WARM_UP_SAMPLES + MIN_JUDGED_SAMPLES)
		return false;
	std::vector<long> aJudged(theSamples.begin() + WARM_UP_SAMPLES, theSamples.end());
	size_t aThird = aJudged.size() / 3;
	long aFirstHigh = *std::max_element(aJudged.begin(), aJudged.begin() + aThird);
	long aLastLow = *std::min_element(aJudged.end() - aThird, aJudged.end());
	return aLastLow > aFirstHigh + aFirstHigh / 4 && aLastLow - aFirstHigh > 32 * 1024;
}

class GameSoakE2ETest : public ::testing::Test
{
protected:
	std::mt19937 mRandom;
	std::string mRoot;
	std::string mData;
	Clock::time_point mEnd;
	int mRuns = 0;
	int mActions = 0;

	void SetUp() override
	{
		unsigned aSeed = (unsigned)EnvironmentNumber("FENWIX_SOAK_SEED", (long)time(nullptr));
		long aSeconds = EnvironmentNumber("FENWIX_SOAK_SECONDS", 60);
		printf("Soak: %ld s, seed %u\n", aSeconds, aSeed);
		mRandom.seed(aSeed);
		mEnd = Clock::now() + std::chrono::seconds(aSeconds);
		mRoot = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/soak";
		std::filesystem::remove_all(mRoot);
		std::filesystem::create_directories(mRoot + "/home");
		mData = Fenwix::SampleDataFolder();
	}

	int Pick(int theCount) { return std::uniform_int_distribution<int>(0, theCount - 1)(mRandom); }

	// One random action; false when it asked the window to close.
	bool Act(unsigned long theWindow)
	{
		mActions++;
		int aKind = Pick(100);
		if (aKind == 0)
		{
			GameE2E::SendCloseRequest(theWindow);
			return false;
		}
		if (aKind < 50)
			GameE2E::ClickAt(theWindow, Pick(WIDTH), Pick(HEIGHT));
		else if (aKind < 65)
			GameE2E::DragFromTo(theWindow, Pick(WIDTH), Pick(HEIGHT), Pick(WIDTH), Pick(HEIGHT));
		else if (aKind < 75)
			GameE2E::MovePointer(theWindow, Pick(WIDTH), Pick(HEIGHT));
		else
			GameE2E::PressKey(KEYS[Pick((int)(sizeof(KEYS) / sizeof(KEYS[0])))]);
		return true;
	}

	// One run of the game, from its start to its end; a failure names what happened and where the
	// game's stderr is.
	void PlayOneRun()
	{
		mRuns++;
		std::string aLog = mRoot + "/run" + std::to_string(mRuns) + ".stderr";
		GameE2E::RunningGame aGame(mData, mRoot + "/home", GameE2E::Environment(), aLog);
		unsigned long aWindow = aGame.WaitForWindow(WINDOW_SECONDS);
		ASSERT_NE(aWindow, 0u) << "run " << mRuns << ": no window; stderr:\n" << ReadAll(aLog);
		HangWatch aWatch(aGame.Pid());
		std::vector<long> aResident;
		Clock::time_point aNextSample = Clock::now();
		bool isOpen = true;
		while (isOpen && Clock::now() < mEnd && !aGame.HasEnded())
		{
			isOpen = Act(aWindow);
			ASSERT_FALSE(aWatch.IsHung()) << "run " << mRuns << ": no frame for " << HANG_SECONDS << " s";
			if (Clock::now() >= aNextSample)
			{
				aResident.push_back(StatusField("/proc/" + std::to_string(aGame.Pid()) + "/status", "VmRSS"));
				aNextSample += std::chrono::seconds(1);
			}
		}
		int aStatus = isOpen ? aGame.CloseWindow(aWindow, EXIT_SECONDS) : aGame.WaitForExit(EXIT_SECONDS);
		std::string aStderr = ReadAll(aLog);
		for (const char* aReport : REPORTS)
			ASSERT_EQ(aStderr.find(aReport), std::string::npos) << "run " << mRuns << ":\n" << aStderr;
		ASSERT_EQ(aStatus, 0) << "run " << mRuns << " ended uncleanly (-1: killed, a signal or no end in "
							  << EXIT_SECONDS << " s); stderr:\n" << aStderr;
		std::ostringstream aSamples;
		for (long aSample : aResident)
			aSamples << aSample << " ";
		ASSERT_FALSE(KeepsGrowing(aResident)) << "run " << mRuns << ": resident kB once a second: " << aSamples.str();
	}
};

TEST_F(GameSoakE2ETest, RandomInputUntilTheTimeIsUp)
{
	GameE2E::PrivateDisplay aDisplay;
	ASSERT_TRUE(aDisplay.IsRunning());
	while (Clock::now() < mEnd && !HasFatalFailure())
		PlayOneRun();
	printf("Soak: %d runs, %d actions\n", mRuns, mActions);
}

} // namespace
