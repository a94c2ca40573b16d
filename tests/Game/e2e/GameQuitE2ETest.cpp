// The real executable on the generated data set, closed while it runs.
#include "GameRun.h"
#include "support/SampleData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace
{

// Closing the window during the splash sequence and after the board has come both end the game
// normally with the settings written.
TEST(GameQuitE2ETest, QuitWritesTheSettingsFile)
{
	for (int aSeconds : {2, 18})
	{
		std::string aHome = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/quit" + std::to_string(aSeconds);
		std::filesystem::remove_all(aHome);
		std::filesystem::create_directories(aHome);
		{
			GameE2E::RunningGame aGame(Fenwix::SampleDataFolder(), aHome);
			std::this_thread::sleep_for(std::chrono::seconds(aSeconds));
			EXPECT_EQ(aGame.Quit(30), 0) << "after " << aSeconds << " s";
		}
		EXPECT_TRUE(std::filesystem::exists(aHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini"))
			<< "after " << aSeconds << " s";
	}
}

} // namespace
