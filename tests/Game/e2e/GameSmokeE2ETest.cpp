// The built executable on the generated data set, on a display of its own, played as a player
// would: watched through screenshots, clicked and typed at through xdotool, closed by its window.
#include "GameRun.h"
#include "GameScreens.h"
#include "PlayerInput.h"
#include "gamesupport/ProfileFiles.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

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
// the wait through the title ends (theWhyNot says why); the first screen of each showing is kept as
// a screenshot.
std::vector<std::string> WatchScreen(const Pictures& thePictures, const std::vector<std::string>& theExpected,
									 std::string* theWhyNot)
{
	std::vector<std::string> aSeen;
	size_t aMatched = 0;
	GameE2E::WaitThroughTitle(
		[&](const Frame& theScreen) {
			std::string aName = Showing(GameE2E::MeanOf(theScreen), thePictures);
			if (!aName.empty() && (aSeen.empty() || aSeen.back() != aName))
			{
				aSeen.push_back(aName);
				Fenwix::Test::SaveFrame(theScreen, Fenwix::Test::ShotPath(std::to_string(aSeen.size()) + "-" + aName));
				if (aName == theExpected[aMatched])
					aMatched++;
			}
			return aMatched == theExpected.size();
		},
		theWhyNot);
	return aSeen;
}

std::string FreshHome(const std::string& theName)
{
	std::string aHome = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/" + theName;
	std::filesystem::remove_all(aHome);
	std::filesystem::create_directories(aHome);
	return aHome;
}

// The new-profile dialog shows: a patch of its background, left of its OK button, is as the
// dialog's atlas picture has it.
bool ShowsNewProfileDialog(const Frame& theScreen, const Frame& theDialogAtlas)
{
	// The background's sector (400 by 240 at the atlas's top left) is centred on (512, 384).
	uint32_t anExpected = Fenwix::Test::MeanColor(theDialogAtlas, 8, 216, 60, 16);
	return GameE2E::ColorDistance(Fenwix::Test::MeanColor(theScreen, 320, 480, 60, 16), anExpected) <= 20;
}

std::string SettingOf(const std::string& theHome, const std::string& theKey)
{
	TiXmlDocument aDocument((theHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini").c_str());
	if (!aDocument.LoadFile() || aDocument.RootElement() == nullptr)
		return "(no settings file)";
	for (TiXmlElement* anEntry = aDocument.RootElement()->FirstChildElement("Key"); anEntry != nullptr;
		 anEntry = anEntry->NextSiblingElement("Key"))
	{
		const char* anId = anEntry->Attribute("ID");
		TiXmlElement* aValue = anEntry->FirstChildElement("Value");
		if (anId != nullptr && theKey == anId && aValue != nullptr && aValue->Attribute("value") != nullptr)
			return aValue->Attribute("value");
	}
	return "(no " + theKey + ")";
}

// The splash resource, the numbered splash picture and "splash_final" follow each other (each
// brightening with the loading progress; the last one's black end is too short to catch), then the
// main menu with the new-profile dialog. The player types "bob" and Enter: the first profile is
// written; clicks the drawn Quit and answers yes: the game ends normally with "bob" as the last
// profile. Started again, it loads bob without asking: the menu line shows at once.
TEST(GameSmokeE2ETest, SplashPicturesThenTheMenuMakesAProfileThatQuitKeepsForTheNextStart)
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
	Frame aDialogAtlas = GameE2E::PictureFile(aData + "/Data/NewGame/NewGame");
	ASSERT_FALSE(aDialogAtlas.IsEmpty());
	{
		GameE2E::RunningGame aGame(aData, aHome);
		unsigned long aWindow = aGame.WaitForWindow(GameE2E::WINDOW_SECONDS);
		ASSERT_NE(aWindow, 0u) << "first start: no window within " << GameE2E::WINDOW_SECONDS << " s";
		const std::vector<std::string> PHASES = {"splash", "splash1", "splash_final"};
		std::string aWhyNot;
		std::vector<std::string> aSeen = WatchScreen(PICTURES, PHASES, &aWhyNot);
		std::string aSeenText;
		for (const std::string& aName : aSeen)
			aSeenText += aName + " ";
		ASSERT_EQ(aWhyNot, "") << "first start, the splash pictures: seen " << aSeenText;
		std::vector<std::string> aPhasesSeen;
		for (const std::string& aName : aSeen)
		{
			if (aPhasesSeen.size() < PHASES.size() && aName == PHASES[aPhasesSeen.size()])
				aPhasesSeen.push_back(aName);
		}
		EXPECT_EQ(aPhasesSeen, PHASES) << "seen: " << aSeenText;

		Frame aMenu = GameE2E::WaitThroughTitle(
			[&](const Frame& theScreen) { return ShowsNewProfileDialog(theScreen, aDialogAtlas); }, &aWhyNot);
		Fenwix::Test::SaveFrame(aMenu, Fenwix::Test::ShotPath("menu-new-profile"));
		ASSERT_EQ(aWhyNot, "") << "first start, the new-profile dialog after the splash";
		EXPECT_TRUE(GameE2E::MenuItemsDrawn(aMenu).empty()) << "the menu line is hidden behind the dialog";

		EXPECT_TRUE(GameE2E::TypeText("bob"));
		EXPECT_TRUE(GameE2E::PressKey("Return"));
		std::vector<std::pair<int, int>> anItems;
		aMenu = GameE2E::WaitForScreen(
			[&](const Frame& theScreen) {
				anItems = GameE2E::MenuItemsDrawn(theScreen);
				return anItems.size() == 4;
			},
			30);
		Fenwix::Test::SaveFrame(aMenu, Fenwix::Test::ShotPath("menu-of-bob"));
		Fenwix::CSerialization aProfile = Fenwix::Test::ReadProfile(aHome, 0);
		EXPECT_EQ(aProfile.GSerializationStorage.size(), 74u);
		EXPECT_EQ(aProfile.Read("PROFILE_NAME"), "bob");
		ASSERT_EQ(anItems.size(), 4u) << "first start: no menu line within 30 s of the dialog's Enter";

		EXPECT_TRUE(GameE2E::ClickAt(aWindow, (anItems[3].first + anItems[3].second) / 2, 731));
		Frame aQuestion = GameE2E::WaitForScreen([&](const Frame& theScreen) { return GameE2E::MenuItemsDrawn(theScreen).size() != 4; }, 10);
		Fenwix::Test::SaveFrame(aQuestion, Fenwix::Test::ShotPath("quit-question"));
		EXPECT_TRUE(GameE2E::PressKey("Return"));
		ASSERT_EQ(aGame.WaitForExit(GameE2E::EXIT_SECONDS), 0) << "first start, the end after Quit's question";
	}
	EXPECT_EQ(SettingOf(aHome, "LastProfile"), "bob");

	// The pointer is still where the first run clicked Quit, which it would light up: it is moved off
	// the menu line before the game starts, so that the window opens under it there and every item is
	// drawn white.
	ASSERT_TRUE(GameE2E::MoveScreenPointer(512, 100));
	GameE2E::RunningGame aGame(aData, aHome);
	unsigned long aWindow = aGame.WaitForWindow(GameE2E::WINDOW_SECONDS);
	ASSERT_NE(aWindow, 0u) << "second start: no window within " << GameE2E::WINDOW_SECONDS << " s";
	EXPECT_TRUE(GameE2E::IsPointerAt(aWindow, 512, 100)) << "the window stands at the screen's corner";
	std::string aWhyNot;
	Frame aMenu = GameE2E::WaitThroughTitle(
		[&](const Frame& theScreen) { return GameE2E::MenuItemsDrawn(theScreen).size() == 4; }, &aWhyNot);
	Fenwix::Test::SaveFrame(aMenu, Fenwix::Test::ShotPath("menu-at-the-second-start"));
	ASSERT_EQ(aWhyNot, "") << "second start, the menu line after the splash, so no dialog";
	EXPECT_FALSE(ShowsNewProfileDialog(aMenu, aDialogAtlas));
	EXPECT_EQ(aGame.CloseWindow(aWindow, GameE2E::EXIT_SECONDS), 0) << "second start, the end on the window's close";
	EXPECT_EQ(Fenwix::Test::ReadProfile(aHome, 0).Read("PROFILE_NAME"), "bob");
	EXPECT_FALSE(std::filesystem::exists(Fenwix::Test::ProfilePathOf(aHome, 1)));
	EXPECT_EQ(SettingOf(aHome, "LastProfile"), "bob");
}

} // namespace
