// The real executable on the generated data set, on a display of its own, watched through
// screenshots while it runs.
#include "GameRun.h"
#include "GameScreens.h"
#include "support/SampleData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

using GameE2E::FileMean;
using GameE2E::MeanColor;

typedef std::vector<std::pair<std::string, MeanColor>> Pictures;

// The picture the screen shows, when its mean colour is close to one of them; "" while it shows a
// mixture (a cross-fade) or something else.
std::string Showing(const MeanColor& theScreen, const Pictures& thePictures)
{
	for (const std::pair<std::string, MeanColor>& aPicture : thePictures)
	{
		if (theScreen.DistanceTo(aPicture.second) <= 20)
			return aPicture.first;
	}
	return "";
}

// The pictures shown, in order, each once per showing, until theExpected has been seen in order or
// the time is up.
std::vector<std::string> WatchScreen(const Pictures& thePictures, const std::vector<std::string>& theExpected,
									 int theSeconds)
{
	std::vector<std::string> aSeen;
	size_t aMatched = 0;
	std::chrono::steady_clock::time_point anEnd = std::chrono::steady_clock::now() + std::chrono::seconds(theSeconds);
	while (aMatched < theExpected.size() && std::chrono::steady_clock::now() < anEnd)
	{
		std::string aName = Showing(GameE2E::ScreenMean(), thePictures);
		if (aName.empty() || (!aSeen.empty() && aSeen.back() == aName))
			continue;
		aSeen.push_back(aName);
		if (aName == theExpected[aMatched])
			aMatched++;
	}
	return aSeen;
}

// The splash resource, the numbered splash picture and "splash_final" follow each other (each
// brightening with the loading progress; the last one's black end is too short to catch), then the
// board shows the game's background.
TEST(GamePhasesE2ETest, SplashPicturesThenTheBoardAndAQuitWritesTheSettings)
{
	GameE2E::PrivateDisplay aDisplay;
	ASSERT_TRUE(aDisplay.IsRunning());
	std::string aHome = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/phases";
	std::filesystem::remove_all(aHome);
	std::filesystem::create_directories(aHome);
	std::string aData = Fenwix::SampleDataFolder();
	const Pictures PICTURES = {
		{"splash", FileMean(aData + "/Data/images/splash.jpg")},
		{"splash1", FileMean(aData + "/Data/images/splash1.jpg")},
		{"splash_final", FileMean(aData + "/Data/images/splash_final.jpg")},
		{"black", MeanColor{0, 0, 0}},
	};
	for (const std::pair<std::string, MeanColor>& aPicture : PICTURES)
		ASSERT_TRUE(aPicture.second.IsValid()) << aPicture.first;

	GameE2E::RunningGame aGame(aData, aHome);
	const std::vector<std::string> PHASES = {"splash", "splash1", "splash_final", "splash"};
	std::vector<std::string> aSeen = WatchScreen(PICTURES, PHASES, 90);
	std::string aSeenText;
	for (const std::string& aName : aSeen)
		aSeenText += aName + " ";
	std::vector<std::string> aPhasesSeen;
	for (const std::string& aName : aSeen)
	{
		if (aPhasesSeen.size() < PHASES.size() && aName == PHASES[aPhasesSeen.size()])
			aPhasesSeen.push_back(aName);
	}
	EXPECT_EQ(aPhasesSeen, PHASES) << "seen: " << aSeenText;
	EXPECT_EQ(aGame.Quit(30), 0);
	EXPECT_TRUE(std::filesystem::exists(aHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini"));
}

} // namespace
