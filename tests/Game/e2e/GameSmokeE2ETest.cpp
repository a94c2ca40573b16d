// The built executable on the generated data set, on a display of its own, played as a player
// would: watched through screenshots, clicked and typed at through xdotool, closed by its window.
#include "GameRun.h"
#include "GameScreens.h"
#include "PlayerInput.h"
#include "support/SampleData.h"

#include "ObjectManifest.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Fenwix::Test::Frame;

typedef std::vector<std::pair<std::string, uint32_t>> Pictures;

// The picture the screen shows, when its mean colour is close to one of them; "" while it shows a
// mixture (a cross-fade) or something else.
std::string Showing(uint32_t theScreen, const Pictures& thePictures)
{
	for (const std::pair<std::string, uint32_t>& aPicture : thePictures)
	{
		if (GameE2E::ColorDistance(theScreen, aPicture.second) <= 20)
			return aPicture.first;
	}
	return "";
}

// The pictures shown, in order, each once per showing, until theExpected has been seen in order or
// the time is up; the first screen of each showing is kept as a screenshot.
std::vector<std::string> WatchScreen(const Pictures& thePictures, const std::vector<std::string>& theExpected,
									 int theSeconds)
{
	std::vector<std::string> aSeen;
	size_t aMatched = 0;
	std::chrono::steady_clock::time_point anEnd = std::chrono::steady_clock::now() + std::chrono::seconds(theSeconds);
	while (aMatched < theExpected.size() && std::chrono::steady_clock::now() < anEnd)
	{
		Frame aScreen = GameE2E::GrabScreen();
		std::string aName = Showing(GameE2E::MeanOf(aScreen), thePictures);
		if (aName.empty() || (!aSeen.empty() && aSeen.back() == aName))
			continue;
		aSeen.push_back(aName);
		Fenwix::Test::SaveFrame(aScreen, Fenwix::Test::ShotPath(std::to_string(aSeen.size()) + "-" + aName));
		if (aName == theExpected[aMatched])
			aMatched++;
	}
	return aSeen;
}

std::string FreshHome(const std::string& theName)
{
	std::string aHome = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/" + theName;
	std::filesystem::remove_all(aHome);
	std::filesystem::create_directories(aHome);
	return aHome;
}

// The splash resource, the numbered splash picture and "splash_final" follow each other (each
// brightening with the loading progress; the last one's black end is too short to catch), then the
// board shows the game's background. The player clicks the Test scene's key where the object
// manifest puts it, types, presses Escape, and closes the window: the game ends normally and has
// written its settings.
TEST(GameSmokeE2ETest, SplashPicturesThenTheBoardTakesInputAndClosingTheWindowWritesTheSettings)
{
	GameE2E::PrivateDisplay aDisplay;
	ASSERT_TRUE(aDisplay.IsRunning());
	std::string aHome = FreshHome("smoke");
	std::string aData = Fenwix::SampleDataFolder();
	const Pictures PICTURES = {
		{"splash", GameE2E::MeanOf(GameE2E::PictureFile(aData + "/Data/images/splash"))},
		{"splash1", GameE2E::MeanOf(GameE2E::PictureFile(aData + "/Data/images/splash1"))},
		{"splash_final", GameE2E::MeanOf(GameE2E::PictureFile(aData + "/Data/images/splash_final"))},
		{"black", 0x000000},
	};
	Fenwix::DataGen::ObjectManifest anObjects;
	ASSERT_TRUE(anObjects.Load(aData + "/" + Fenwix::DataGen::OBJECT_MANIFEST_PATH));
	const Fenwix::DataGen::ObjectEntry_t* aKey = anObjects.Find("Test", "Rusty key");
	ASSERT_NE(aKey, nullptr);

	GameE2E::RunningGame aGame(aData, aHome);
	unsigned long aWindow = aGame.WaitForWindow(60);
	ASSERT_NE(aWindow, 0u) << "no window";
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

	EXPECT_TRUE(GameE2E::ClickAt(aWindow, aKey->mX, aKey->mY));
	EXPECT_TRUE(GameE2E::TypeText("Holmes was here"));
	EXPECT_TRUE(GameE2E::PressKey("Escape"));
	Frame aBoard = GameE2E::SaveScreen("after-input");
	EXPECT_EQ(Showing(GameE2E::MeanOf(aBoard), PICTURES), "splash");
	EXPECT_EQ(aGame.CloseWindow(aWindow, 30), 0);

	std::string aSettings = aHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini";
	TiXmlDocument aDocument(aSettings.c_str());
	ASSERT_TRUE(aDocument.LoadFile()) << aSettings;
	ASSERT_NE(aDocument.RootElement(), nullptr);
	EXPECT_STREQ(aDocument.RootElement()->Value(), "Registry");
	int aKeys = 0;
	for (TiXmlElement* anEntry = aDocument.RootElement()->FirstChildElement("Key"); anEntry != nullptr;
		 anEntry = anEntry->NextSiblingElement("Key"))
		aKeys++;
	EXPECT_GE(aKeys, 10);
}

} // namespace
