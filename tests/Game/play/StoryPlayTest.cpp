// The story played on the generated data set, hosted by the test's stand-in for the main menu: the
// data written with fixed fillers (every first fill takes every filler) and empty message texts
// (the boxes play opens anyway close by themselves), items clicked at their manifest centres.

#include "PlayFixture.h"

#include "ObjectManifest.h"
#include "SampleData.h"

#include "common/Serialize.h"
#include "scenes/Intro.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Fenwix;
using namespace PlayTest;

namespace
{

class StoryPlayTest : public Test::GameFixture
{
protected:
	static std::unique_ptr<::TempFolder> gData;
	static bool gWritten;
	static DataGen::ObjectManifest gObjects;
	std::unique_ptr<PlayHarness> mHarness;

	static void SetUpTestSuite()
	{
		gData.reset(new ::TempFolder());
		DataGen::DataSetOptions_t anOptions;
		anOptions.mFillersEqualFirstFill = true;
		anOptions.mEmptyMessageTexts = true;
		gWritten = DataGen::WriteSampleData(gData->Path(), anOptions) && gObjects.Load(gData->File("objects.txt"));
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

	Player& ThePlayer() { return mHarness->mPlayer; }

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

	// Clicks every item left in the active scene at its manifest centre, a second apart so that
	// no click counts as random clicking.
	int FindEveryItem()
	{
		ScreenSelect& aScreen = *ThePlayer().mScreenSelect;
		const ScnFileInfo_s& anEntry = *aScreen.ActiveEntry();
		std::string aScene = anEntry.mName;
		std::vector<int> anItems = anEntry.mFile->mItems;
		int aClicked = 0;
		for (int anItem : anItems)
		{
			const DataGen::ObjectEntry_t* anObject = nullptr;
			for (const DataGen::ObjectEntry_t& aListed : gObjects.Entries())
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

std::unique_ptr<::TempFolder> StoryPlayTest::gData;
bool StoryPlayTest::gWritten = false;
DataGen::ObjectManifest StoryPlayTest::gObjects;

// The opening: the cut-scene clicked through, the fifteen items of the cabinet found by clicks,
// and the third episode saved with the cabinet and the garden, which a fresh player loads again.
TEST_F(StoryPlayTest, TheOpeningPlaysToTheGardenAndIsSavedThere)
{
	Player& aPlayer = ThePlayer();
	aPlayer.ChapterSelected(0, 0);
	ASSERT_NE(aPlayer.mIntro, nullptr);
	EXPECT_EQ(mHarness->mStoryPictures.size(), 4u) << "the opening's story pages";
	SkipCutScene();
	ASSERT_NE(aPlayer.mScreenSelect, nullptr);
	EXPECT_EQ(aPlayer.mActiveEpisodeID, 1);
	ASSERT_EQ(aPlayer.mScreenSelect->ActiveEntry()->mName, "Cabinet");
	EXPECT_EQ(aPlayer.mScreenSelect->ActiveEntry()->mClues, 15);
	SaveShot("cabinet");

	EXPECT_EQ(FindEveryItem(), 15);
	RunUntil([&] { return aPlayer.mActiveEpisodeID == 2; }, 1000, "the second scene episode");
	ScreenSelect& aScreen = *aPlayer.mScreenSelect;
	ASSERT_EQ(aScreen.mScreens.size(), 2u);
	EXPECT_EQ(aScreen.mScreens[0].mName, "Cabinet");
	EXPECT_EQ(aScreen.mScreens[1].mName, "Garden");
	for (int anItem : aScreen.mScreens[0].mFile->mItems)
		EXPECT_TRUE(aScreen.mScreens[0].mFile->objects[static_cast<size_t>(anItem)]->bPickedup) << anItem;
	SaveShot("cabinet-done");

	CSerialization aStore;
	ASSERT_TRUE(aPlayer.save(&aStore));
	EXPECT_EQ(aStore.Read("mActiveChapterID"), "0");
	EXPECT_EQ(aStore.Read("mActiveEpisodeID"), "2");
	EXPECT_EQ(aStore.Read("mActiveEventListener->mID"), std::to_string(LISTENER_SCREEN_SELECT));
	EXPECT_EQ(aStore.Read("mScreens.mName_0"), "Cabinet");
	EXPECT_EQ(aStore.Read("mScreens.mName_1"), "Garden");

	Player aLoaded(mApp.get(), nullptr);
	aLoaded.mHost = mHarness.get();
	std::string aWhy;
	ASSERT_TRUE(aLoaded.Load(aStore, &aWhy)) << aWhy;
	ASSERT_NE(aLoaded.mScreenSelect, nullptr);
	EXPECT_EQ(aLoaded.mActiveEventListener, aLoaded.mScreenSelect);
	EXPECT_EQ(aLoaded.mScreenSelect->mScreens.size(), 2u);
	EXPECT_EQ(aLoaded.mScreenSelect->mScreens[0].mClues, 0);
	EXPECT_GT(aLoaded.mScreenSelect->mScreens[1].mClues, 0);
}

} // namespace
