// The scene "Test" of the generated sample set, read by the game on its own data: the pictures,
// string table and sound files are the generated ones.
#include "SceneFixture.h"

#include "gamesupport/GameFixture.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

class SampleTestSceneTest : public Test::GameFixture
{
protected:
	std::unique_ptr<ScnFile> LoadTest() { return std::make_unique<ScnFile>(mApp.get(), "Test", false, true, true); }

	// The file of every sound the game played, in order.
	std::vector<std::string> PlayedFiles()
	{
		std::vector<std::string> aFiles;
		for (const Fenwix::Test::SoundRecord& aSound : Log().mSounds)
			aFiles.push_back(aSound.mFile);
		return aFiles;
	}
};

} // namespace

TEST_F(SampleTestSceneTest, PicturesLoadAndThePointsOfTheTableAnswer)
{
	auto aScene = LoadTest();
	ASSERT_NE(nullptr, aScene->img);
	EXPECT_EQ(64, aScene->img->GetWidth());
	EXPECT_NE(nullptr, aScene->img_bg);
	EXPECT_EQ(nullptr, aScene->img_bg_1);
	EXPECT_NE(nullptr, aScene->thumb);
	EXPECT_NE(nullptr, aScene->img_rain);
	SceneTest::ExpectTestSceneHits(*aScene);
	aScene->Hint(0);
	EXPECT_EQ(0, aScene->GetObjectAt(90, 100, -1, false)) << "a hinted object is found under the opaque cover";
}

TEST_F(SampleTestSceneTest, NamesItemsAndPickUpAreTheTables)
{
	auto aScene = LoadTest();
	SceneTest::ExpectTestSceneNamesItemsAndPickUp(*aScene);
}

// Twelve numbered sounds and the two of the scene's element of "properties/extra.xml".
TEST_F(SampleTestSceneTest, SoundsAreTheNumberedOnesThenTheExtraOnes)
{
	auto aScene = LoadTest();
	ASSERT_EQ(14u, aScene->mSoundName.size());
	aScene->PlaySFX(12);
	aScene->PlaySFX(13);
	aScene->PlaySFX(11);
	aScene->PlaySFX(14);
	EXPECT_EQ(std::vector<std::string>({"Data/Test/snd/extra_1", "Data/Test/snd/extra_2", "Data/Test/snd/12"}),
			  PlayedFiles());
	for (int anIndex : {11, 12, 13})
		EXPECT_GE(aScene->mSoundID[static_cast<size_t>(anIndex)], 0) << anIndex;
	EXPECT_EQ(ScnFile::SOUND_NOT_LOADED, aScene->mSoundID[0]);
}
