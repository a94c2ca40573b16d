/*
 * Follows the application object from start to end: Init, the loading thread, the main loop,
 * shutdown and the settings file left behind, with the choice of screen mode and the resource
 * manifest besides. StartupApp counts its hooks and holds its loading thread before each task
 * until the test releases it, so progress can be read at known points. The fixture does not call
 * Init, because many tests first set fields that Init reads. Starts that must end the process run
 * as death tests, in a child process whose exit status and message are checked.
 */
#include "app/FenwixAppBase.h"

#include "display/DDInterface.h"
#include "resources/ResourceManager.h"
#include "sound/SDLMixerMusicInterface.h"
#include "sound/SDLMixerSoundManager.h"
#include "support/AppTestDriver.h"
#include "support/RealTimeWait.h"
#include "support/TempFolder.h"
#include "widgets/WidgetManager.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Fenwix
{
namespace
{

using Test::AppTestDriver;

// The settings file of the key "Test\App".
FenwixString SettingsFile()
{
	// The backslash of the key turns into "_" in the folder name and into "." in the file name.
	return AppTestDriver::HomeFolder() + "/.Test_App/Test.App.ini";
}

// Counts its hooks and, on the loading thread, does the tasks that the test releases one by one.
class StartupApp : public FenwixAppBase
{
public:
	// The atomics are written by the test's thread while the loading thread reads them. This one
	// is a count and not an index: a value of 2 lets tasks 0 and 1 finish and holds task 2.
	std::atomic<int> mReleasedTasks{0};
	std::atomic<bool> mFailLoading{false};
	std::atomic<bool> mChooseHandCursor{false};
	int mShutdownHooks = 0;
	int mCompletedHooks = 0;
	bool mCompletedOnMainThread = false;

	StartupApp()
	{
		mRegKey = "Test\\App";
		mWidth = 800;
		mHeight = 600;
	}

	void LoadingThreadProc() override
	{
		if (mFailLoading)
		{
			// Calling Shutdown on this thread is what the application takes as a loading failure.
			// No task is counted before the return.
			Shutdown();
			return;
		}
		for (int i = 0; i < 4 && !mShutdown; i++)
		{
			// Checking mShutdown here keeps a closing application from waiting for ever on a task
			// nobody will release. A shutdown during the wait still counts this one task before
			// the loop ends.
			while (mReleasedTasks <= i && !mShutdown)
				SDL_Delay(1);
			mCompletedLoadingThreadTasks++;
		}
		if (mChooseHandCursor)
			SetCursor(1);
	}

	void LoadingThreadCompleted() override
	{
		mCompletedHooks++;
		mCompletedOnMainThread = IsMainThread();
	}

	void ShutdownHook() override { mShutdownHooks++; }
};

class StartupTest : public ::testing::Test
{
protected:
	std::unique_ptr<StartupApp> mApp;
	std::unique_ptr<AppTestDriver> mDriver;

	void SetUp() override
	{
		AppTestDriver::PrepareEnvironment();
		mApp.reset(new StartupApp());
		mDriver.reset(new AppTestDriver(mApp.get()));
	}

	void TearDown() override
	{
		// 100 is more than the four tasks, so a loading thread that is still held can finish
		// before the application goes. Tests that destroy the application themselves leave null
		// here.
		if (mApp != nullptr)
			mApp->mReleasedTasks = 100;
		mDriver.reset();
		mApp.reset();
	}

	// The loading thread runs in real time.
	void WaitForCompletedTasks(int theCount)
	{
		auto isDone = [&] { return mApp->mCompletedLoadingThreadTasks >= theCount; };
		// The wait gives up after five seconds. The equality below then catches both a stuck
		// thread and one that did more than was released, but a failed ASSERT leaves only this
		// helper and the test goes on.
		Fenwix::Test::WaitInRealTime(isDone, std::chrono::seconds(5));
		ASSERT_EQ(mApp->mCompletedLoadingThreadTasks, theCount);
	}
};

TEST_F(StartupTest, InitOpensTheWindowAudioAndKeyRepeat)
{
	mApp->Init();
	ASSERT_TRUE(mApp->mInitialized);
	ASSERT_NE(mApp->surface, nullptr);
	EXPECT_EQ(mApp->surface->w, 800);
	EXPECT_EQ(mApp->surface->format->BitsPerPixel, 32);
	EXPECT_EQ(mApp->mScreenBounds, Rect(0, 0, 800, 600));
	EXPECT_EQ(mApp->mWidgetManager->mWidth, 800);
	EXPECT_NE(dynamic_cast<SDLMixerSoundManager*>(mApp->mSoundManager), nullptr);
	EXPECT_NE(dynamic_cast<SDLMixerMusicInterface*>(mApp->mMusicInterface), nullptr);
	EXPECT_TRUE(mApp->mSoundManager->Initialized());
	int aDelay = 0;
	int anInterval = 0;
	// SDL has key repeat off until it is asked for, so these two times, in milliseconds, come from
	// the application's start.
	SDL_GetKeyRepeat(&aDelay, &anInterval);
	EXPECT_EQ(aDelay, 500);
	EXPECT_EQ(anInterval, 30);
	if (AppTestDriver::HasRealDisplay())
	{
		EXPECT_NE(mApp->mHandCursor, nullptr);
		EXPECT_NE(mApp->mDraggingCursor, nullptr);
	}
}

TEST_F(StartupTest, ShutdownBeforeInitMakesNoWindowAndWritesNothing)
{
	mApp->Shutdown();
	mApp->Init();
	mApp->Start();
	// Init still notes the main thread before it stops; the window, the display interface and the
	// loading thread are never made.
	EXPECT_NE(mApp->mPrimaryThreadId, 0u);
	EXPECT_EQ(mApp->surface, nullptr);
	EXPECT_EQ(mApp->mDDInterface, nullptr);
	EXPECT_FALSE(mApp->mLoadingThreadStarted);
	// Both are destroyed before the file is read, so settings written on destruction would be
	// found.
	mDriver.reset();
	mApp.reset();
	EXPECT_TRUE(ReadTextFile(SettingsFile()).empty());
}

TEST_F(StartupTest, ShutdownHookRunsOnce)
{
	mApp->Init();
	mApp->Shutdown();
	mApp->Shutdown();
	EXPECT_EQ(mApp->mShutdownHooks, 1);
	EXPECT_TRUE(mApp->mExitToTop);
}

TEST_F(StartupTest, LoadingProgressCountsTasksAndIsWholeOnceLoaded)
{
	// Five tasks are announced but the thread does only four. Progress therefore goes from 2 / 5 =
	// 0.4 to 4 / 5 = 0.8 and reaches 1.0 only through the loaded state.
	mApp->mNumLoadingThreadTasks = 5;
	mApp->Init();
	EXPECT_EQ(mApp->GetLoadingThreadProgress(), 0.0);
	mApp->StartLoadingThread();
	mApp->mReleasedTasks = 2;
	WaitForCompletedTasks(2);
	EXPECT_DOUBLE_EQ(mApp->GetLoadingThreadProgress(), 0.4);
	mApp->mReleasedTasks = 4;
	mApp->WaitForLoadingThread();
	EXPECT_DOUBLE_EQ(mApp->GetLoadingThreadProgress(), 0.8);
	// The end of the thread alone does not make the application loaded. An update step on the main
	// thread has to notice it, and that step also calls the completed hook.
	EXPECT_FALSE(mApp->mLoaded);
	mDriver->RunUpdates(1);
	EXPECT_TRUE(mApp->mLoaded);
	EXPECT_EQ(mApp->GetLoadingThreadProgress(), 1.0);
	mDriver->RunUpdates(3);
	EXPECT_EQ(mApp->mCompletedHooks, 1);
	EXPECT_TRUE(mApp->mCompletedOnMainThread);
}

TEST_F(StartupTest, ProgressIsZeroWithoutTasksAndNeverAboveOne)
{
	mApp->Init();
	mApp->StartLoadingThread();
	mApp->mReleasedTasks = 4;
	WaitForCompletedTasks(4);
	// No number of tasks was announced, so four finished tasks must give 0 and not a division by
	// zero.
	EXPECT_EQ(mApp->GetLoadingThreadProgress(), 0.0);
	mApp->mNumLoadingThreadTasks = 2;
	// 4 / 2 would be 2.0, so the result is capped. No update step has run, so the loaded state is
	// not the cause.
	EXPECT_EQ(mApp->GetLoadingThreadProgress(), 1.0);
}

TEST_F(StartupTest, MainLoopRunsLoadsAndWritesTheSettingsAtTheEnd)
{
	mApp->mNumLoadingThreadTasks = 4;
	// The tasks are released beforehand, since WaitForLoadingThread below would otherwise block on
	// a held thread.
	mApp->mReleasedTasks = 4;
	mApp->Init();
	mApp->StartLoadingThread();
	mApp->WaitForLoadingThread();
	mDriver->RunMainLoop(50);
	EXPECT_EQ(mApp->mUpdateCount, 50);
	EXPECT_TRUE(mApp->mLoaded);
	EXPECT_FALSE(mApp->mRunning);
	EXPECT_TRUE(mApp->mLoadingThreadCompleted);
	// The application still exists here, so the settings were written as the main loop ended and
	// not on destruction.
	EXPECT_NE(ReadTextFile(SettingsFile()).find("<Key ID=\"MusicVolume\">"), FenwixString::npos);
}

TEST_F(StartupTest, ShutdownFromTheLoadingThreadIsALoadingFailure)
{
	mApp->mFailLoading = true;
	mApp->Init();
	// The number is only an upper bound. Ending with fewer updates shows that the failure, not the
	// driver, stopped the loop.
	mDriver->RunMainLoop(100000);
	EXPECT_TRUE(mApp->mLoadingFailed);
	EXPECT_TRUE(mApp->mShutdown);
	EXPECT_EQ(mApp->mShutdownHooks, 1);
	EXPECT_LT(mApp->mUpdateCount, 100000);
}

TEST_F(StartupTest, CursorChosenOnTheLoadingThreadIsAppliedOnTheNextStep)
{
	mApp->mChooseHandCursor = true;
	mApp->mReleasedTasks = 4;
	mApp->Init();
	mApp->mMouseIn = true;
	mApp->StartLoadingThread();
	mApp->WaitForLoadingThread();
	// On the loading thread SetCursor only records the number and marks it pending. The SDL cursor
	// changes in the next update step, on the main thread.
	EXPECT_EQ(mApp->GetCursor(), 1);
	EXPECT_TRUE(mApp->mCursorPending);
	mApp->UpdateAppStep(nullptr);
	EXPECT_FALSE(mApp->mCursorPending);
	if (AppTestDriver::HasRealDisplay())
	{
		EXPECT_EQ(SDL_GetCursor(), mApp->mHandCursor);
	}
}

TEST_F(StartupTest, WindowAsLargeAsTheLargestModeIsForcedFullScreen)
{
	// The list has the form SDL_ListModes returns: largest mode first, ended by a null pointer.
	SDL_Rect aLargest = {0, 0, 1024, 768};
	SDL_Rect aSmaller = {0, 0, 800, 600};
	SDL_Rect* aModes[] = {&aLargest, &aSmaller, nullptr};
	struct Case
	{
		int mWidth;
		int mHeight;
		bool mForced;
	};
	// Reaching the largest mode in one direction is enough: 1024x100 is forced by its width and
	// 100x768 by its height, while 1023x767 falls one short in both and keeps its window.
	const Case kCases[] = {{1024, 100, true}, {100, 768, true}, {1023, 767, false}, {2000, 2000, true}};
	for (const Case& aCase : kCases)
	{
		// Forcing changes both flags, so they are set back before each case.
		mApp->mIsWindowed = true;
		mApp->mForceFullscreen = false;
		mApp->mWidth = aCase.mWidth;
		mApp->mHeight = aCase.mHeight;
		mApp->CheckDisplayModes(aModes);
		EXPECT_EQ(mApp->mForceFullscreen, aCase.mForced) << aCase.mWidth << "x" << aCase.mHeight;
		EXPECT_EQ(mApp->mIsWindowed, !aCase.mForced);
	}
	mApp->mIsWindowed = true;
	mApp->mForceFullscreen = false;
	// SDL returns this value when any size will do. It is not a list and must not be read as one.
	// The size is still 2000x2000 from the last case, yet nothing is forced.
	mApp->CheckDisplayModes((SDL_Rect**)-1);
	EXPECT_TRUE(mApp->mIsWindowed);
}

TEST_F(StartupTest, ForcedFullScreenIsKeptBySwitchingAndUses16BitsWithoutOpenGL)
{
	mApp->mWidth = 1024;
	mApp->mHeight = 768;
	mApp->mFullscreenBits = 32;
	mApp->mIsWindowed = false;
	mApp->mForceFullscreen = true;
	mApp->Init();
	EXPECT_EQ(mApp->surface->format->BitsPerPixel, 16);
	// This asks for a window, but the forced full screen wins.
	mApp->SwitchScreenMode(true);
	EXPECT_FALSE(mApp->mIsWindowed);
	EXPECT_NE(mApp->surface->flags & SDL_FULLSCREEN, 0u);
}

TEST_F(StartupTest, FailedOpenGLStartFallsBackToSoftwareAndIsStored)
{
	mApp->Init();
	// The software renderer is already in use, so this is no change and the user's flag stays
	// clear.
	mApp->Set3DAcclerated(false, true);
	EXPECT_FALSE(mApp->mUserChanged3DSetting);
	mApp->Set3DAcclerated(true, true);
	EXPECT_FALSE(mApp->Is3DAccelerated());
	EXPECT_TRUE(mApp->mUserChanged3DSetting);
	mDriver.reset();
	mApp.reset();
	FenwixString aSettings = ReadTextFile(SettingsFile());
	size_t aKey = aSettings.find("<Key ID=\"Is3D\">");
	ASSERT_NE(aKey, FenwixString::npos);
	// The search starts at the key, so it finds that key's own value. 17 is the length of the
	// expected text.
	EXPECT_EQ(aSettings.compare(aSettings.find("<Value", aKey), 17, "<Value value=\"0\"/"), 0);
}

TEST_F(StartupTest, RemadeWindowKeepsTheRendererInUse)
{
	mApp->Init();
	// The stored setting now disagrees with the renderer in use. Making the window again must not
	// take it up.
	mApp->RegistryWriteBoolean("Is3D", true);
	mApp->MakeWindow();
	EXPECT_FALSE(mApp->Is3DAccelerated());
}

TEST_F(StartupTest, AutomaticMutesAreNotStored)
{
	mApp->Init();
	// The mute is still in force when the application is destroyed, yet the stored value must be
	// 0.
	mApp->Mute(true);
	mDriver.reset();
	mApp.reset();
	FenwixString aSettings = ReadTextFile(SettingsFile());
	size_t aKey = aSettings.find("<Key ID=\"Muted\">");
	ASSERT_NE(aKey, FenwixString::npos);
	EXPECT_EQ(aSettings.compare(aSettings.find("<Value", aKey), 17, "<Value value=\"0\"/"), 0);
}

TEST(StartupFailureTest, NoDisplayModeEndsTheProcessWithAMessage)
{
	::testing::FLAGS_gtest_death_test_style = "threadsafe";
	AppTestDriver::PrepareEnvironment();
	FenwixAppBase anApp;
	// A null list is how SDL says that no mode fits. An exit status keeps only eight bits, so an
	// exit with -1 also arrives as 255.
	EXPECT_EXIT(anApp.CheckDisplayModes(nullptr), ::testing::ExitedWithCode(255), "No modes available!");
}

TEST(StartupFailureTest, VideoModeThatCannotBeSetEndsTheProcessWithAMessage)
{
	::testing::FLAGS_gtest_death_test_style = "threadsafe";
	AppTestDriver::PrepareEnvironment();
	EXPECT_EXIT(
		{
			FenwixAppBase anApp;
			anApp.mWidth = 100000;
			anApp.mHeight = 100000;
			anApp.mIsWindowed = false;
			anApp.Init();
		},
		::testing::ExitedWithCode(1), "Could not set the video mode");
}

// With no display to reach, SDL would take its "offscreen" driver and the game would run unseen.
// Unless a driver was asked for by name, that ends the start with one line and status 1.
TEST(StartupFailureTest, NoReachableDisplayEndsTheStartWithOneLine)
{
	::testing::FLAGS_gtest_death_test_style = "threadsafe";
	AppTestDriver::PrepareEnvironment();
	// The environment is changed inside the child process, so later tests keep theirs. The message
	// is a regular expression, hence the escaped brackets.
	EXPECT_EXIT(
		{
			unsetenv("SDL_VIDEODRIVER");
			setenv("DISPLAY", ":9876", 1);
			FenwixAppBase anApp;
			anApp.Init();
		},
		::testing::ExitedWithCode(1), "cannot open a window: no display could be reached \\(DISPLAY is :9876\\)");
}

// Each of the system's requests to end (a closed terminal, Ctrl-C, SIGTERM) ends the run as the
// close button does, with the settings written; the handlers go with the application.
TEST_F(StartupTest, QuitSignalsEndTheRunAndTheSettingsAreWritten)
{
	for (int aSignal : {SIGHUP, SIGINT, SIGTERM})
	{
		SCOPED_TRACE(strsignal(aSignal));
		// SetUp made the application for the first signal only. Each pass destroys its own, so the
		// later ones build another in a newly prepared environment.
		if (mApp == nullptr)
		{
			AppTestDriver::PrepareEnvironment();
			mApp.reset(new StartupApp());
			mDriver.reset(new AppTestDriver(mApp.get()));
		}
		mApp->mReleasedTasks = 4;
		mApp->Init();
		// The application's handler must be in place by now, as the default action of these
		// signals would end the test process.
		raise(aSignal);
		mDriver->RunMainLoop(100000);
		EXPECT_TRUE(mApp->mShutdown);
		EXPECT_EQ(mApp->mShutdownHooks, 1);
		EXPECT_LT(mApp->mUpdateCount, 100);
		mDriver.reset();
		mApp.reset();
		EXPECT_NE(ReadTextFile(SettingsFile()).find("<Key ID=\"InProgress\">"), FenwixString::npos);
		struct sigaction anAction;
		// With no new action given, sigaction only reports the current one. The application is
		// gone, so the default must be back.
		sigaction(aSignal, nullptr, &anAction);
		EXPECT_EQ(anAction.sa_handler, SIG_DFL);
	}
}

// The manifest is read relative to the working directory, as the game runs in its data folder.
class ResourceManifestTest : public ::testing::Test
{
protected:
	FenwixString mProperties;

	void SetUp() override
	{
		::testing::FLAGS_gtest_death_test_style = "threadsafe";
		AppTestDriver::PrepareEnvironment();
		mProperties = AppTestDriver::HomeFolder() + "/properties";
		mkdir(mProperties.c_str(), 0777);
	}

	void WriteManifest(const char* theText)
	{
		std::ofstream aStream((mProperties + "/resources.xml").c_str());
		aStream << theText;
	}

	// The last call in the test below runs in the test process itself, so the old working
	// directory has to be restored for the tests that follow.
	static void LoadInHome()
	{
		char anOldFolder[4096] = {};
		ASSERT_NE(getcwd(anOldFolder, sizeof(anOldFolder)), nullptr);
		ASSERT_EQ(chdir(AppTestDriver::HomeFolder().c_str()), 0);
		FenwixAppBase anApp;
		anApp.LoadResourceManifest();
		EXPECT_FALSE(anApp.mResourceManager->mHasFailed);
		ASSERT_EQ(chdir(anOldFolder), 0);
	}
};

TEST_F(ResourceManifestTest, ManifestThatCannotBeReadEndsTheProcessNamingTheCause)
{
	// In the threadsafe style the child runs the test again from its start, SetUp included, up to
	// this statement. The folder and any manifest written earlier in the test are therefore made
	// anew in the child.
	EXPECT_EXIT(LoadInHome(), ::testing::ExitedWithCode(1), "Resource file not found: properties//resources.xml");
	WriteManifest("<Resources/>");
	EXPECT_EXIT(LoadInHome(), ::testing::ExitedWithCode(1), "Expecting ResourceManifest tag");
	WriteManifest("<ResourceManifest><Resources id=\"Init\"/></ResourceManifest>");
	LoadInHome();
}

} // namespace
} // namespace Fenwix
