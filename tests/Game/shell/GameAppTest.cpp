/*
 * Checks the game application from construction through start-up, loading and the title sequence
 * to the board, together with the ways this can fail. Plain tests construct the application
 * without starting it, while the fixture tests start it and advance it by update steps. The main
 * resource group is loaded by a second thread, and the main loop picks up its progress and its
 * errors. Failures during Init end the process, so those cases run in a child process and are
 * judged by exit status and error output.
 */
#include "shell/GameApp.h"

#include "gamesupport/GameFixture.h"
#include "common/Corvane.h"
#include "shell/Board.h"
#include "shell/TitleScreen.h"
#include "support/TempFolder.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

using namespace Fenwix;
using Fenwix::Test::GameFixture;

namespace
{

TEST(GameAppSettingsTest, ConstructorFixesTheProductSettings)
{
	Fenwix::Test::AppTestDriver::PrepareEnvironment();
	GameApp anApp;
	EXPECT_EQ(GameApp::mApp, &anApp);
	EXPECT_EQ(anApp.mProdName, "Quillory: Wendrake");
	EXPECT_EQ(anApp.mTitle, "Quillory: Wendrake");
	EXPECT_EQ(anApp.mProductVersion, "1.0");
	EXPECT_EQ(anApp.mRegKey, "Hobwick\\Quillory");
	EXPECT_EQ(anApp.mWidth, 1024);
	EXPECT_EQ(anApp.mHeight, 768);
	EXPECT_EQ(anApp.mFullscreenBits, 32);
	EXPECT_FALSE(anApp.mIsWindowed);
	EXPECT_FALSE(anApp.mDebugKeysEnabled);
	EXPECT_TRUE(anApp.mVSyncUpdates);
	EXPECT_TRUE(anApp.mAutoEnable3D);
	EXPECT_EQ(anApp.mTitleScreen, nullptr);
	EXPECT_EQ(anApp.mBoard, nullptr);
	EXPECT_FALSE(anApp.IsPageEffect());
	// The application makes no dialog of its own for this call and answers null.
	EXPECT_EQ(anApp.NewDialog(1, true, "a", "b", "c", 0), nullptr);
}

// A missing or damaged string table leaves the texts empty: the start goes on, with one line that
// names the file and what is wrong with it.
TEST(GameAppStringTableTest, UnusableStringTableIsNamedOnStderr)
{
	Fenwix::Test::AppTestDriver::PrepareEnvironment();
	TempFolder aFolder;
	aFolder.Write("damaged.xml", "<variables>\n<string name=\"A\" val=\"b\">\n</variables>\n");
	GameApp anApp;
	const std::pair<std::string, const char*> aCases[] = {
		{aFolder.File("missing.xml"), "Unable to open file"},
		{aFolder.File("damaged.xml"), "(3)"},
	};
	for (const auto& aCase : aCases)
	{
		testing::internal::CaptureStderr();
		EXPECT_FALSE(anApp.LoadVariables(aCase.first.c_str()));
		std::string anErrors = testing::internal::GetCapturedStderr();
		// Position 0 means the output begins with this sentence; a match further on would fail.
		EXPECT_EQ(anErrors.find("The string table is not loaded: "), 0u) << anErrors;
		EXPECT_NE(anErrors.find(aCase.first), std::string::npos) << anErrors;
		EXPECT_NE(anErrors.find(aCase.second), std::string::npos) << anErrors;
		EXPECT_EQ(std::count(anErrors.begin(), anErrors.end(), '\n'), 1) << anErrors;
	}
	// The damaged file does define A before the error, so this shows that no half-read table is
	// kept.
	EXPECT_EQ(anApp.GetString("A"), "");
}

TEST_F(GameFixture, InitShowsTheTitleScreenWithTheStartupGroupsExtracted)
{
	ASSERT_NE(mApp->mTitleScreen, nullptr);
	EXPECT_EQ(mApp->mTitleScreen->img, IMAGE_SPLASH);
	EXPECT_NE(IMAGE_SPLASH, nullptr);
	EXPECT_NE(FONT_CORVANESMALL, nullptr);
	EXPECT_EQ(mApp->mTitleScreen->mWidth, 1024);
	EXPECT_EQ(mApp->mTitleScreen->mHeight, 768);
	const std::list<Widget*>& aWidgets = mApp->mWidgetManager->mWidgets;
	EXPECT_NE(std::find(aWidgets.begin(), aWidgets.end(), mApp->mTitleScreen), aWidgets.end());
	// Just the main group counts as loading work; its size in the sample data is 25. The groups
	// needed by the title screen are already extracted at this point.
	EXPECT_EQ(mApp->mNumLoadingThreadTasks, mApp->mResourceManager->GetNumResources("CORVANE"));
	EXPECT_EQ(mApp->mNumLoadingThreadTasks, 25);
	EXPECT_EQ(mApp->GetCursor(), 11);
	EXPECT_FALSE(mApp->IsPageEffect());
}

TEST_F(GameFixture, LoadingThreadFillsTheMainGroupAndTheBoardFollowsTheSplashSequence)
{
	RunUntilBoard();
	EXPECT_EQ(mApp->mCompletedLoadingThreadTasks, 25);
	// The cursor goes from 11 during the title sequence to 0 once the board is there.
	EXPECT_EQ(mApp->GetCursor(), 0);
	EXPECT_NE(IMAGE_MESSAGE_BOX, nullptr);
	EXPECT_GE(SOUND_TREASURE, 0);
	EXPECT_EQ(mApp->mTitleScreen, nullptr);
	EXPECT_EQ(mApp->mWidgetManager->mFocusWidget, mApp->mBoard);
	EXPECT_EQ(mApp->mBoard->mWidth, 1024);
	// Picture 1, then the missing picture 2 hands over to the last one, seven seconds before the end.
	EXPECT_EQ(mApp->mImageRequests["Data\\images\\splash1"], 1);
	EXPECT_EQ(mApp->mImageRequests["Data\\images\\splash2"], 1);
	EXPECT_EQ(mApp->mImageRequests["Data\\images\\splash_final"], 1);
	// 800 steps lead up to the last picture and 700 follow it, which makes its seven seconds 100
	// steps each. Up to 5 steps more are allowed for the handover.
	EXPECT_GE(mApp->mUpdateCount, 800 + 700);
	EXPECT_LE(mApp->mUpdateCount, 800 + 700 + 5);
	EXPECT_EQ(mApp->ExitStatus(), 0);
}

TEST_F(GameFixture, LoadingThreadRedrawRequestBecomesADirtyTitleScreenOnTheMainThread)
{
	mApp->mTitleScreen->mDirty = false;
	// Stands in for the loading thread, which leaves a flag instead of touching the widget. The
	// next update on the main thread turns the flag into a dirty widget and clears it.
	mApp->mTitleDirty = true;
	ASSERT_TRUE(mDriver->RunUpdates(1));
	EXPECT_FALSE(mApp->mTitleDirty);
	EXPECT_TRUE(mApp->mTitleScreen->mDirty);
}

TEST_F(GameFixture, QuitDuringTheSplashSequenceEndsWithoutABoard)
{
	// Step 100 lies well inside the sequence of about 1500 steps, so the title screen is still
	// there and no board has been made. Quitting early is no error, hence status 0.
	mDriver->Quit(100);
	mDriver->RunMainLoop(5000);
	EXPECT_EQ(mApp->mBoard, nullptr);
	EXPECT_NE(mApp->mTitleScreen, nullptr);
	EXPECT_TRUE(mApp->mShutdown);
	EXPECT_EQ(mApp->ExitStatus(), 0);
}

TEST_F(GameFixture, FocusChangesPauseTheBoard)
{
	RunUntilBoard();
	mApp->LostFocus();
	// Losing the focus raises the pause level by one and regaining it takes that one back.
	EXPECT_EQ(mApp->mBoard->mPauseLevel, 1);
	mApp->GotFocus();
	EXPECT_EQ(mApp->mBoard->mPauseLevel, 0);
}

// A copy of the sample data set whose manifest the test replaces.
class BrokenDataFixture : public GameFixture
{
protected:
	// A member, so that the folder exists before SetUp and Options ask for its path and lasts as
	// long as the fixture.
	TempFolder mFolder;

	Fenwix::Test::GameOptions_t Options() override
	{
		Fenwix::Test::GameOptions_t anOptions;
		anOptions.mDataFolder = mFolder.Path();
		return anOptions;
	}

	// Returns the sample manifest with the main group, from its opening to its closing tag,
	// replaced by theMainGroup. The first closing tag after the opening one is taken as its end,
	// so groups must not be nested, and the opening tag must be spelled exactly as searched for.
	static std::string Manifest(const std::string& theMainGroup)
	{
		std::ifstream aStream(SampleDataFolder() + "/properties/resources.xml");
		std::string aText((std::istreambuf_iterator<char>(aStream)), std::istreambuf_iterator<char>());
		size_t aStart = aText.find("<Resources id=\"CORVANE\">");
		size_t anEnd = aText.find("</Resources>", aStart) + std::string("</Resources>").size();
		return aText.substr(0, aStart) + theMainGroup + aText.substr(anEnd);
	}

	void SetUp() override
	{
		// The "/." copies what is in the folder and not the folder itself. The single quotes keep
		// a path with spaces in one piece.
		std::string aCopy = "cp -r '" + SampleDataFolder() + "/.' '" + mFolder.Path() + "'";
		ASSERT_EQ(system(aCopy.c_str()), 0);
		// The temporary stream closes at the end of this statement, so the manifest is complete on
		// disk before the base SetUp starts the game on it.
		std::ofstream(mFolder.File("properties/resources.xml"))
			<< Manifest("<Resources id=\"CORVANE\"><Image id=\"IMAGE_ARROW\" path=\"images/none\"/></Resources>");
		GameFixture::SetUp();
	}
};

TEST_F(BrokenDataFixture, MainGroupFailureShutsDownWithTheErrorOnStderr)
{
	mDriver->RunMainLoop(5000);
	// The error arises on the loading thread and is kept as a flag that ends the main loop. Its
	// text is printed by ExitStatus, which is why capturing starts only just before that call.
	EXPECT_TRUE(mApp->mLoadingFailed);
	EXPECT_EQ(mApp->mBoard, nullptr);
	testing::internal::CaptureStderr();
	EXPECT_EQ(mApp->ExitStatus(), 1);
	std::string anError = testing::internal::GetCapturedStderr();
	EXPECT_NE(anError.find("images/none"), std::string::npos) << anError;
}

// Start-up failures end the process; each case runs in a child process of its own.
struct StartupFailure
{
	const char* mName;
	// Null removes the manifest from the copied data instead of replacing it.
	const char* mManifest;
	// Matched as a regular expression anywhere in the child's error output, so a dot stands for
	// any character.
	const char* mError;
};

void PrintTo(const StartupFailure& theCase, std::ostream* theStream)
{
	*theStream << theCase.mName;
}

class StartupFailureTest : public ::testing::TestWithParam<StartupFailure>
{
};

TEST_P(StartupFailureTest, EndsWithTheResourceErrorAndStatusOne)
{
	// In this style the child starts the test program afresh and runs this test again up to
	// EXPECT_EXIT, instead of going on from a fork of a process that may have threads. The folder
	// is therefore prepared a second time in the child.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	TempFolder aFolder;
	std::string aCopy = "cp -r '" + SampleDataFolder() + "/.' '" + aFolder.Path() + "'";
	ASSERT_EQ(system(aCopy.c_str()), 0);
	std::string aManifest = aFolder.File("properties/resources.xml");
	if (GetParam().mManifest == nullptr)
		remove(aManifest.c_str());
	else
		std::ofstream(aManifest) << GetParam().mManifest;
	Fenwix::Test::AppTestDriver::PrepareEnvironment();
	// The game starts with OpenGL unless its settings say otherwise, which needs a real display.
	if (!Fenwix::Test::AppTestDriver::HasRealDisplay())
		FENWIX_NO_DISPLAY();
	// The block's own exits use 2 for a failed folder change and 0 for a start that succeeds.
	// Neither can pass for the expected status 1.
	EXPECT_EXIT(
		{
			if (chdir(aFolder.Path().c_str()) != 0)
				exit(2);
			// exit() with SDL's audio thread running can crash in its callback during static
			// destruction; without an audio device the status shows the start-up path alone.
			setenv("SDL_AUDIODRIVER", "none", 1);
			GameApp anApp;
			anApp.mIsWindowed = true;
			anApp.Init();
			exit(0);
		},
		testing::ExitedWithCode(1), GetParam().mError);
}

// Each case gets one stage further than the one before: no manifest, no Init group, an Init font
// without its file, and a complete Init group followed by an empty title group. The expected text
// names the first thing that cannot be found at that stage.
const StartupFailure STARTUP_FAILURES[] = {
	{"MissingManifest", nullptr, "resources.xml"},
	{"NoInitGroup", "<ResourceManifest><Resources id=\"TitleScreen\"/></ResourceManifest>", "FONT_CORVANE"},
	{"InitFontMissing",
	 "<ResourceManifest><Resources id=\"Init\"><Font id=\"FONT_CORVANE\" path=\"fonts/none.txt\"/></Resources>"
	 "<Resources id=\"TitleScreen\"/></ResourceManifest>",
	 "fonts/none.txt"},
	{"TitleScreenImageNotExtracted",
	 "<ResourceManifest><Resources id=\"Init\"><Font id=\"FONT_CORVANE\" path=\"fonts/corvane.txt\"/>"
	 "<Font id=\"FONT_CORVANESMALL\" path=\"fonts/corvane_small.txt\"/>"
	 "<Font id=\"FONT_CORVANEMEDIUM\" path=\"fonts/corvane_medium.txt\"/>"
	 "<Image id=\"IMAGE_CUSTOM_CURSOR\" path=\"images/custom_cursor\"/></Resources>"
	 "<Resources id=\"TitleScreen\"/></ResourceManifest>",
	 "IMAGE_CORVANELOADINGBAR"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartupFailureTest, testing::ValuesIn(STARTUP_FAILURES),
						 [](const testing::TestParamInfo<StartupFailure>& theInfo) {
							 // Used as part of the test name, so each mName must be unique and
							 // free of spaces and punctuation.
							 return std::string(theInfo.param.mName);
						 });

} // namespace
