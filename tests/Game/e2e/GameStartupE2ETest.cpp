// The real executable on a damaged copy of the generated data set.
#include "GameRun.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

// Runs the real executable on data or in an environment it cannot start with, and checks that it
// ends with an error instead of hanging. SetUp gives each test its own folder, named after the
// test, holding a fresh copy of the sample data and an empty home. A test then damages what it
// needs to, hands both folders to RunGame and judges the exit status and the text on stderr.
class GameStartupE2ETest : public ::testing::Test
{
protected:
	std::string mFolder;
	std::string mHome;

	void SetUp() override
	{
		const ::testing::TestInfo* aTest = ::testing::UnitTest::GetInstance()->current_test_info();
		std::string aRoot = std::string(FENWIX_TEST_BINARY_DIR) + "/e2e/" + aTest->name();
		// The copy below does not overwrite, so files left by an earlier run would make it throw;
		// a manifest changed by that run must not survive either.
		std::filesystem::remove_all(aRoot);
		mFolder = aRoot + "/data";
		mHome = aRoot + "/home";
		std::filesystem::create_directories(mHome);
		std::filesystem::copy(Fenwix::SampleDataFolder(), mFolder, std::filesystem::copy_options::recursive);
	}

	std::string ManifestPath() const { return mFolder + "/properties/resources.xml"; }
};

TEST_F(GameStartupE2ETest, UnreadableManifestEndsWithItsErrorOnStderr)
{
	struct Case
	{
		const char* mManifest;
		const char* mError;
	};
	// In order: no manifest at all, one whose Resources start tag is never closed, and one that is
	// well-formed XML but lists a font at fonts/none.txt. The cases share one folder, and each
	// replaces only the manifest.
	const Case CASES[] = {
		{nullptr, "resources.xml"},
		{"<ResourceManifest><Resources id=\"Init\" <Font/></Resources></ResourceManifest>", "resources.xml"},
		{"<ResourceManifest><Resources id=\"Init\"><Font id=\"FONT_CORVANE\" path=\"fonts/none.txt\"/>"
		 "</Resources></ResourceManifest>",
		 "Resource error"},
	};
	for (const Case& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mManifest == nullptr ? "no manifest" : aCase.mManifest);
		if (aCase.mManifest == nullptr)
			std::filesystem::remove(ManifestPath());
		else
			std::ofstream(ManifestPath()) << aCase.mManifest;
		// The temporary stream above was destroyed at the end of its statement, so the manifest is
		// written out before the game starts.
		GameE2E::GameRun aRun = GameE2E::RunGame(mFolder, mHome, GameE2E::EXIT_SECONDS);
		ASSERT_NE(aRun.mStatus, GameE2E::STILL_RUNNING) << "no end within " << GameE2E::EXIT_SECONDS << " s";
		EXPECT_GT(aRun.mStatus, 0) << "an error's exit status, not a clean end or a signal:\n" << aRun.mStderr;
		// Without a newline find returns npos, and substr then takes the whole output.
		std::string aFirstLine = aRun.mStderr.substr(0, aRun.mStderr.find('\n'));
		EXPECT_NE(aFirstLine.find(aCase.mError), std::string::npos) << aRun.mStderr;
	}
}

TEST_F(GameStartupE2ETest, MissingDataFolderIsNamedOnStderr)
{
	GameE2E::GameRun aRun = GameE2E::RunGame(mFolder + "/none", mHome, GameE2E::EXIT_SECONDS);
	EXPECT_EQ(aRun.mStatus, 1);
	EXPECT_NE(aRun.mStderr.find("quillory"), std::string::npos) << aRun.mStderr;
}

// With no display to reach, the game does not run on unseen: one line says why, the status is 1,
// and the settings file from an earlier run is left alone.
TEST_F(GameStartupE2ETest, WithoutADisplayTheStartFailsWithOneLine)
{
	std::string aSettings = mHome + "/.Hobwick_Quillory/Hobwick.Quillory.ini";
	std::filesystem::create_directories(mHome + "/.Hobwick_Quillory");
	std::ofstream(aSettings) << "<Registry/>\n";
	GameE2E::GameRun aRun =
		GameE2E::RunGame(mFolder, mHome, GameE2E::EXIT_SECONDS, {"DISPLAY=:9876", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY"});
	EXPECT_EQ(aRun.mStatus, 1) << aRun.mStderr;
	const std::string kLine = "cannot open a window: no display could be reached (DISPLAY is :9876)";
	size_t aFound = aRun.mStderr.find(kLine);
	EXPECT_NE(aFound, std::string::npos) << aRun.mStderr;
	// If the line was not found, aFound is npos and adding 1 wraps to 0, so the whole output is
	// searched.
	EXPECT_EQ(aRun.mStderr.find("cannot open a window", aFound + 1), std::string::npos) << aRun.mStderr;
	std::ifstream aFile(aSettings);
	std::string aText((std::istreambuf_iterator<char>(aFile)), std::istreambuf_iterator<char>());
	EXPECT_EQ(aText, "<Registry/>\n");
}

} // namespace
