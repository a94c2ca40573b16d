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

// Closing the window during the splash sequence ends the game normally with the settings written;
// the board is never made. (A quit once the board shows is part of the phases test.)
TEST(GameQuitE2ETest, QuitDuringTheSplashSequenceWritesTheSettingsFile)
{
	std::string aHome = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/quit";
	std::filesystem::remove_all(aHome);
	std::filesystem::create_directories(aHome);
	{
		GameE2E::RunningGame aGame(Fenwix::SampleDataFolder(), aHome);
		std::this_thread::sleep_for(std::chrono::seconds(2));
		EXPECT_EQ(aGame.Quit(30), 0);
	}
	EXPECT_TRUE(std::filesystem::exists(aHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini"));
}

} // namespace
