#ifndef TESTS_GAME_SHELL_GAMEFIXTURE_H
#define TESTS_GAME_SHELL_GAMEFIXTURE_H

// A game application started on the generated data set, in a window, driven by the scripted clock.

#include "display/DDImage.h"
#include "resources/ResourceManager.h"
#include "shell/GameApp.h"
#include "support/AppTestDriver.h"
#include "support/SampleData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace GameTest
{

// The game application, counting the pictures it is asked to load by name; pictures given sizes
// here are blank images of that size instead of files.
class TestGameApp : public Fenwix::GameApp
{
public:
	std::map<std::string, int> mImageRequests;
	std::map<std::string, std::pair<int, int>> mPictureSizes;

	Fenwix::DDImage* GetImage(const Fenwix::FenwixString& theFileName, bool commitBits) override
	{
		mImageRequests[theFileName]++;
		std::map<std::string, std::pair<int, int>>::const_iterator aSize = mPictureSizes.find(theFileName);
		if (aSize == mPictureSizes.end())
			return GameApp::GetImage(theFileName, commitBits);
		Fenwix::DDImage* anImage = new Fenwix::DDImage(mDDInterface);
		anImage->Create(aSize->second.first, aSize->second.second);
		return anImage;
	}
};

class GameFixture : public ::testing::Test
{
protected:
	std::string mOldFolder;
	std::unique_ptr<TestGameApp> mApp;
	std::unique_ptr<Fenwix::Test::AppTestDriver> mDriver;

	// The data folder the game starts in.
	virtual std::string DataFolder() { return Fenwix::SampleDataFolder(); }

	void SetUp() override
	{
		Fenwix::Test::AppTestDriver::PrepareEnvironment();
		char aBuffer[4096];
		mOldFolder = getcwd(aBuffer, sizeof(aBuffer)) != nullptr ? aBuffer : ".";
		ASSERT_EQ(chdir(DataFolder().c_str()), 0);
		mApp.reset(new TestGameApp());
		mApp->mIsWindowed = true;
		mDriver.reset(new Fenwix::Test::AppTestDriver(mApp.get()));
		mApp->Init();
	}

	void TearDown() override
	{
		mDriver.reset();
		mApp.reset();
		EXPECT_EQ(chdir(mOldFolder.c_str()), 0);
	}

	// Loads the main group on the loading thread and counts the game as loaded, leaving the title
	// screen in place: screens that need the main group's resources can then run.
	void LoadMainGroup()
	{
		mApp->StartLoadingThread();
		mApp->WaitForLoadingThread();
		ASSERT_FALSE(mApp->mLoadingFailed);
		mApp->mLoaded = true;
	}

	// Starts the loading thread and runs steps until the game counts as loaded and the splash
	// sequence has handed over to the board, at most theMaxUpdates of them.
	void RunUntilBoard(int theMaxUpdates = 3000)
	{
		mApp->StartLoadingThread();
		for (int i = 0; i < theMaxUpdates && mApp->mBoard == nullptr; i++)
			ASSERT_TRUE(mDriver->RunUpdates(1));
		ASSERT_NE(mApp->mBoard, nullptr);
	}
};

} // namespace GameTest

#endif
