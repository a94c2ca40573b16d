// The real executable on the generated data set, ended while its title shows.
#include "GameRun.h"
#include "GameScreens.h"
#include "support/SampleData.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace
{

// Closing the window during the splash sequence, or the system's request to end (SIGTERM, which
// SDL turns into the same quit event), ends the game normally with the settings written; the
// board is never made. Each waits for the window first: before it, SDL has not yet set up the
// handling a signal would need.
TEST(GameQuitE2ETest, QuitDuringTheSplashSequenceWritesTheSettingsFile)
{
	GameE2E::PrivateDisplay aDisplay;
	ASSERT_TRUE(aDisplay.IsRunning());
	for (bool isSignal : {false, true})
	{
		SCOPED_TRACE(isSignal ? "SIGTERM" : "window closed");
		std::string aHome = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/quit" + (isSignal ? "-signal" : "-window");
		std::filesystem::remove_all(aHome);
		std::filesystem::create_directories(aHome);
		{
			GameE2E::RunningGame aGame(Fenwix::SampleDataFolder(), aHome);
			unsigned long aWindow = aGame.WaitForWindow(60);
			ASSERT_NE(aWindow, 0u) << "no window";
			GameE2E::SaveScreen(isSignal ? "before-signal" : "before-close");
			if (isSignal)
			{
				aGame.Signal(SIGTERM);
				EXPECT_EQ(aGame.WaitForExit(30), 0);
			}
			else
				EXPECT_EQ(aGame.CloseWindow(aWindow, 30), 0);
		}
		EXPECT_TRUE(std::filesystem::exists(aHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini"));
	}
}

} // namespace
