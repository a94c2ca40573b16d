// The story played on the generated data set, hosted by the test's stand-in for the main menu.

#include "StoryFixture.h"

#include "common/Serialize.h"
#include "scenes/Intro.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Fenwix;
using namespace PlayTest;

namespace
{

class StoryPlayTest : public StoryFixture
{
};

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
