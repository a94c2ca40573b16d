// The cut-scenes' pictures of the generated data set, as the cut-scene player and the diary load them.
#include "CutScenes.h"

#include "support/DataFolders.h"

#include "images/ImageLib.h"
#include "play/StoryScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::DataGen;

namespace
{

// Every frame of the script with a picture: the picture pans across the band (1024 by 496) either
// way, so it is larger both ways; its small copy for the diary's story pages is a quarter as wide.
TEST(CutScenesTest, EveryPictureOfTheScriptIsLargerThanTheBandAndHasASmallCopy)
{
	std::vector<std::string> aNames;
	for (int c = 0; c < STORY_CHAPTER_COUNT; ++c)
		for (int e = 0; e < StoryEpisodeCount(c); ++e)
			for (const StoryStep_s& aStep : FindStoryEpisode(c, e)->mSteps)
				if (aStep.mKind == STORY_FRAME && std::find(aNames.begin(), aNames.end(), aStep.mName) == aNames.end())
					aNames.push_back(aStep.mName);
	EXPECT_EQ(aNames.size(), 25u);
	EXPECT_EQ(aNames, CutScenePictureNames());
	for (const std::string& aName : aNames)
	{
		std::unique_ptr<ImageLib::Image> aPicture(ImageLib::GetImage(SampleDataFolder() + "/Data/cutscene/" + aName));
		std::unique_ptr<ImageLib::Image> aCopy(ImageLib::GetImage(SampleDataFolder() + "/Data/Pics/" + aName));
		ASSERT_NE(aPicture, nullptr) << aName;
		ASSERT_NE(aCopy, nullptr) << aName;
		EXPECT_GT(aPicture->mWidth, 1024) << aName;
		EXPECT_GT(aPicture->mHeight, 496) << aName;
		EXPECT_EQ(aCopy->mWidth * CUT_SCENE_SMALL_FACTOR, aPicture->mWidth) << aName;
		EXPECT_EQ(aCopy->mHeight * CUT_SCENE_SMALL_FACTOR, aPicture->mHeight) << aName;
	}
}

} // namespace
