// The real executable on the generated data set, closed while it runs.
#include "GameRun.h"
#include "GameScreens.h"
#include "support/SampleData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

// Closing the window during the splash sequence ends the game normally with the settings written;
// the board is never made. (A quit once the board shows is part of the phases test.) The quit is
// sent once the first splash picture shows: by then SDL turns it into its quit event.
TEST(GameQuitE2ETest, QuitDuringTheSplashSequenceWritesTheSettingsFile)
{
	GameE2E::PrivateDisplay aDisplay;
	ASSERT_TRUE(aDisplay.IsRunning());
	std::string aHome = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/quit";
	std::filesystem::remove_all(aHome);
	std::filesystem::create_directories(aHome);
	std::string aData = Fenwix::SampleDataFolder();
	GameE2E::MeanColor aSplash = GameE2E::FileMean(aData + "/Data/images/splash.jpg");
	ASSERT_TRUE(aSplash.IsValid());
	{
		GameE2E::RunningGame aGame(aData, aHome);
		ASSERT_TRUE(GameE2E::WaitUntilShowing(aSplash, 90));
		EXPECT_EQ(aGame.Quit(30), 0);
	}
	EXPECT_TRUE(std::filesystem::exists(aHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini"));
}

} // namespace
