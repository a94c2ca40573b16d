#ifndef TESTS_GAME_PLAY_STORYFIXTURE_H
#define TESTS_GAME_PLAY_STORYFIXTURE_H

// The story played on the generated data set, hosted by the test's stand-in for the main menu: the
// data written with fixed fillers (every first fill takes every filler) and empty message texts
// (the boxes play opens anyway close by themselves), items clicked at their manifest centres.

#include "PlayFixture.h"

#include "ObjectManifest.h"
#include "SampleData.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace PlayTest
{

class StoryFixture : public Fenwix::Test::GameFixture
{
protected:
	static std::unique_ptr<::TempFolder> gData;
	static bool gWritten;
	static Fenwix::DataGen::ObjectManifest gObjects;
	std::unique_ptr<PlayHarness> mHarness;

	static void SetUpTestSuite()
	{
		gData.reset(new ::TempFolder());
		Fenwix::DataGen::DataSetOptions_t anOptions;
		anOptions.mFillersEqualFirstFill = true;
		anOptions.mEmptyMessageTexts = true;
		gWritten = Fenwix::DataGen::WriteSampleData(gData->Path(), anOptions) && gObjects.Load(gData->File("objects.txt"));
	}
	static void TearDownTestSuite() { gData.reset(); }

	Fenwix::Test::GameOptions_t Options() override
	{
		Fenwix::Test::GameOptions_t anOptions = GameFixture::Options();
		anOptions.mDataFolder = gData->Path();
		return anOptions;
	}

	void SetUp() override
	{
		ASSERT_TRUE(gWritten) << "the data set with fixed fillers";
		GameFixture::SetUp();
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
		GameFixture::TearDown();
	}

	Fenwix::Player& ThePlayer() { return mHarness->mPlayer; }

	// Clicks through the cut-scene, a frame a click, until it has ended.
	void SkipCutScene()
	{
		for (int aClick = 0; aClick < 20 && ThePlayer().mIntro != nullptr; aClick++)
		{
			ClickAt(512, 384);
			RunSteps(10);
		}
		RunUntil([&] { return ThePlayer().mIntro == nullptr; }, 300, "the cut-scene to end");
		// Clicks wait for the turning page.
		RunUntil([&] { return !mApp->IsPageEffect(); }, 300, "the page to turn");
	}

	// The manifest's centre of theName in theScene; fails the test when it is not listed.
	void ClickListed(const std::string& theScene, const std::string& theName)
	{
		const Fenwix::DataGen::ObjectEntry_t* anObject = gObjects.Find(theScene, theName);
		if (anObject == nullptr)
			throw std::runtime_error(theName + " of " + theScene + " is not in the manifest");
		ClickAt(anObject->mX, anObject->mY);
	}

	void SetString(const std::string& theId, const std::string& theText)
	{
		mApp->SetString(theId, Fenwix::StringToWString(theText));
	}

	// Clicks every item left in the active scene at its manifest centre, a second apart so that
	// no click counts as random clicking.
	int FindEveryItem()
	{
		Fenwix::ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
		const Fenwix::ScnFileInfo_s& anEntry = *aScreen.ActiveEntry();
		std::string aScene = anEntry.mName;
		std::vector<int> anItems = anEntry.mFile->mItems;
		int aClicked = 0;
		for (int anItem : anItems)
		{
			const Fenwix::DataGen::ObjectEntry_t* anObject = nullptr;
			for (const Fenwix::DataGen::ObjectEntry_t& aListed : gObjects.Entries())
			{
				if (aListed.mScene == aScene && aListed.mIndex == anItem)
					anObject = &aListed;
			}
			if (anObject == nullptr)
			{
				ADD_FAILURE() << "item " << anItem << " of " << aScene << " is not in the manifest";
				continue;
			}
			ClickAt(anObject->mX, anObject->mY);
			RunSteps(100);
			aClicked++;
		}
		return aClicked;
	}
};

} // namespace PlayTest

#endif
