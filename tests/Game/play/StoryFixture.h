#ifndef TESTS_GAME_PLAY_STORYFIXTURE_H
#define TESTS_GAME_PLAY_STORYFIXTURE_H

// The story played on the generated data set, hosted by the test's stand-in for the main menu: the
// data written with fixed fillers (every first fill takes every filler) and empty message texts
// (the boxes play opens anyway close by themselves), items clicked at their manifest centres.

#include "PlayFixture.h"

#include "support/DataFolders.h"
#include "gamesupport/StoryDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace PlayTest
{

class StoryFixture : public Fenwix::Test::StoryDriver
{
protected:
	std::unique_ptr<PlayHarness> mHarness;

	Fenwix::Test::GameOptions_t Options() override
	{
		Fenwix::Test::GameOptions_t anOptions = GameFixture::Options();
		anOptions.mDataFolder = Fenwix::Test::StoryDataFolder();
		return anOptions;
	}

	void SetUp() override
	{
		StoryDriver::SetUp();
		if (IsSkipped())
			return;
		RunUntilBoard();
		mHarness.reset(new PlayHarness(mApp.get()));
		// The game mode is the dialogs' business; play here is timed. A tip's bubble would take
		// the click after it: the tips are the play tests' business.
		mHarness->mPlayer.bSelectGameMode = false;
		for (const char* aTip : {"TIP_CLUES", "TIP_TIMER", "TIP_HINT", "TIP_DESTINATION", "TIP_DESTINATION_1",
		                         "TIP_DESTINATION_2", "TIP_DIARY"})
			mHarness->mPlayer.SetTipShown(aTip);
	}

	void TearDown() override
	{
		mHarness.reset();
		StoryDriver::TearDown();
	}

	Fenwix::Player& ThePlayer() override { return mHarness->mPlayer; }

	void SetString(const std::string& theId, const std::string& theText)
	{
		mApp->SetString(theId, Fenwix::StringToWString(theText));
	}
};

} // namespace PlayTest

#endif
