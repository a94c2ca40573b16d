// The real executable on the generated data set, ended while its title shows.
#include "GameRun.h"
#include "GameScreens.h"
#include "support/DataFolders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Every path under theFolder with its size and modification time, sorted.
std::vector<std::string> TreeOf(const std::string& theFolder)
{
	std::vector<std::string> aTree;
	for (const std::filesystem::directory_entry& anEntry : std::filesystem::recursive_directory_iterator(theFolder))
	{
		std::string aLine = anEntry.path().string();
		if (anEntry.is_regular_file())
			aLine += " " + std::to_string(anEntry.file_size()) + " " +
					 std::to_string(anEntry.last_write_time().time_since_epoch().count());
		aTree.push_back(aLine);
	}
	std::sort(aTree.begin(), aTree.end());
	return aTree;
}

// Closing the window during the splash sequence ends the game normally with the settings written;
// the board is never made. The system's request to end (SIGTERM, or SIGHUP when the terminal
// closes) cannot ask anything: the game says which signal ends it, writes its settings all the
// same and exits with 128 + the signal's number. Each waits for the window first, so that the
// signal comes while the game runs.
TEST(GameQuitE2ETest, QuitDuringTheSplashSequenceWritesTheSettingsFile)
{
	GameE2E::PrivateDisplay aDisplay;
	ASSERT_TRUE(aDisplay.IsRunning());
	for (int aSignal : {0, SIGTERM, SIGHUP})
	{
		bool isSignal = aSignal != 0;
		std::string aName = isSignal ? sigabbrev_np(aSignal) : "window";
		SCOPED_TRACE(aName);
		std::string aHome = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/quit-" + aName;
		std::filesystem::remove_all(aHome);
		std::filesystem::create_directories(aHome);
		std::string aStderrFile = aHome + "/stderr.txt";
		{
			GameE2E::RunningGame aGame(Fenwix::SampleDataFolder(), aHome, {}, aStderrFile);
			unsigned long aWindow = aGame.WaitForWindow(GameE2E::WINDOW_SECONDS);
			ASSERT_NE(aWindow, 0u) << "no window within " << GameE2E::WINDOW_SECONDS << " s";
			GameE2E::SaveScreen("before-" + aName);
			if (isSignal)
			{
				aGame.Signal(aSignal);
				ASSERT_EQ(aGame.WaitForExit(GameE2E::EXIT_SECONDS), 128 + aSignal) << "the end on the signal";
			}
			else
				ASSERT_EQ(aGame.CloseWindow(aWindow, GameE2E::EXIT_SECONDS), 0) << "the end on the window's close";
		}
		std::string aStderr = ReadTextFile(aStderrFile);
		EXPECT_EQ(aStderr.find("ending on SIG" + aName) != std::string::npos, isSignal) << aStderr;
		EXPECT_TRUE(std::filesystem::exists(aHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini"));
	}
}

// Two copies on one home folder: the second finds the first holding the save folder, says so in
// one line and ends with status 1, having written nothing, not even its settings. Once the first
// has died (kill -9) the system has freed the folder, and a new copy plays.
TEST(GameQuitE2ETest, ASecondCopyOnTheSameHomeEndsWithoutWritingAnything)
{
	GameE2E::PrivateDisplay aDisplay;
	ASSERT_TRUE(aDisplay.IsRunning());
	std::string aHome = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/two-copies";
	std::filesystem::remove_all(aHome);
	std::filesystem::create_directories(aHome);
	{
		GameE2E::RunningGame aFirst(Fenwix::SampleDataFolder(), aHome);
		ASSERT_NE(aFirst.WaitForWindow(GameE2E::WINDOW_SECONDS), 0u) << "first copy: no window";
		std::vector<std::string> aBefore = TreeOf(aHome);
		GameE2E::GameRun aSecond = GameE2E::RunGame(Fenwix::SampleDataFolder(), aHome, GameE2E::EXIT_SECONDS);
		ASSERT_NE(aSecond.mStatus, GameE2E::STILL_RUNNING) << "second copy: no end within " << GameE2E::EXIT_SECONDS << " s";
		EXPECT_EQ(aSecond.mStatus, 1);
		EXPECT_EQ(std::count(aSecond.mStderr.begin(), aSecond.mStderr.end(), '\n'), 1) << aSecond.mStderr;
		EXPECT_NE(aSecond.mStderr.find("another copy of the game is running"), std::string::npos) << aSecond.mStderr;
		EXPECT_EQ(TreeOf(aHome), aBefore);
		EXPECT_FALSE(aFirst.HasEnded());
		aFirst.Signal(SIGKILL);
		EXPECT_EQ(aFirst.WaitForExit(GameE2E::EXIT_SECONDS), -1) << "first copy: the end on kill -9";
	}
	GameE2E::RunningGame aThird(Fenwix::SampleDataFolder(), aHome);
	unsigned long aWindow = aThird.WaitForWindow(GameE2E::WINDOW_SECONDS);
	ASSERT_NE(aWindow, 0u) << "third copy: no window after the first copy died";
	EXPECT_EQ(aThird.CloseWindow(aWindow, GameE2E::EXIT_SECONDS), 0) << "third copy: the end on the window's close";
	EXPECT_TRUE(std::filesystem::exists(aHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini"));
}

} // namespace
