// The real executable on the generated data set, ended while its title shows.
#include "GameRun.h"
#include "GameScreens.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

namespace
{

// Closing the window during the splash sequence, or the system's request to end (SIGTERM, or
// SIGHUP when the terminal closes, which the game takes as the same quit), ends the game normally
// with the settings written; the board is never made. Each waits for the window first, so that
// the signal comes while the game runs.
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
		{
			GameE2E::RunningGame aGame(Fenwix::SampleDataFolder(), aHome);
			unsigned long aWindow = aGame.WaitForWindow(60);
			ASSERT_NE(aWindow, 0u) << "no window";
			GameE2E::SaveScreen("before-" + aName);
			if (isSignal)
			{
				aGame.Signal(aSignal);
				EXPECT_EQ(aGame.WaitForExit(30), 0);
			}
			else
				EXPECT_EQ(aGame.CloseWindow(aWindow, 30), 0);
		}
		EXPECT_TRUE(std::filesystem::exists(aHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini"));
	}
}

} // namespace
