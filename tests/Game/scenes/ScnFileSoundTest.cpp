/*
 * Sounds of a scene are checked against a fake sound manager that records loads, plays and stops,
 * and loads just the names a test puts in mFiles. A scene lists twelve numbered names and may add
 * extra ones from an XML file. An entry is loaded when it is first played, and mSoundID then
 * remembers the outcome, so a failure is not tried again. Ambient sounds start after EnterScene
 * and run on a timeout counted down by the steps.
 */
#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::FakeSoundInstance;
using SceneTest::SceneFixture;

namespace
{

class SoundTest : public SceneFixture
{
protected:
	void SetUp() override
	{
		SceneFixture::SetUp();
		// The scenes hold no objects, as sounds alone matter here. "Garden" has a capital while
		// its XML section has none, so finding the section must ignore case.
		for (const char* aScene : {"Garden", "cellar"})
			WriteScene(aScene, Scr({{0, 0, 10, 10}}, {0}, {{"Cup", 0}}), Dat({}));
	}

	// The first garden section gives two names, since an element counts by its val attribute and
	// not by its tag, and the note has none. The second garden section is not read.
	void WriteExtraSounds()
	{
		WriteFile("properties/extra.xml", "<?xml version=\"1.0\"?>\n"
										  "<cellar><sound val=\"Sounds/drip\"/></cellar>\n"
										  "<garden>\n"
										  "  <sound val=\"Sounds/birds\"/>\n"
										  "  <note text=\"no sound here\"/>\n"
										  "  <wind val=\"Sounds/wind\"/>\n"
										  "</garden>\n"
										  "<garden><sound val=\"Sounds/never\"/></garden>\n");
	}

	// Numbers start at 1 while list indexes start at 0, so index 3 holds number 4.
	static std::string Numbered(const std::string& theScene, int theNumber)
	{
		return "Data/" + theScene + "/snd/" + std::to_string(theNumber);
	}
};

} // namespace

TEST_F(SoundTest, SceneWithSoundsListsTwelveNumberedAndItsExtraSounds)
{
	WriteExtraSounds();
	mSounds->mFiles = {"Sounds/birds"};
	auto aScene = Load("Garden", false, true);
	// Twelve numbered names and the two of the garden section make 14; the extra ones sit at
	// indexes 12 and 13.
	ASSERT_EQ(14u, aScene->mSoundName.size());
	EXPECT_EQ(Numbered("Garden", 1), aScene->mSoundName[0]);
	EXPECT_EQ(Numbered("Garden", 12), aScene->mSoundName[11]);
	EXPECT_EQ("Sounds/wind", aScene->mSoundName[13]);
	EXPECT_EQ(std::vector<int>(14, ScnFile::SOUND_NOT_LOADED), aScene->mSoundID);
	EXPECT_TRUE(mSounds->mLoads.empty()) << "sounds load when first played";

	aScene->PlaySFX(12);
	ASSERT_EQ(std::vector<std::string>({"Sounds/birds"}), mSounds->Played());
	const FakeSoundInstance& anInstance = *mSounds->mInstances.back();
	EXPECT_EQ(1.0, anInstance.mBaseVolume);
	EXPECT_EQ(1.0, anInstance.mVolume);
	EXPECT_FALSE(anInstance.mLooping);
	EXPECT_TRUE(anInstance.mAutoRelease);
	aScene->PlaySFX(12);
	EXPECT_EQ(1u, mSounds->mLoads.size()) << "loaded once, kept";
	EXPECT_EQ(2u, mSounds->Played().size());
}

TEST_F(SoundTest, SceneWithoutSoundsBuildsTheNumberedNamesOnFirstPlay)
{
	WriteExtraSounds();
	mSounds->mFiles = {Numbered("cellar", 1)};
	auto aScene = Load("cellar");
	EXPECT_TRUE(aScene->mSoundName.empty());
	// The extra sound for the cellar exists in the XML file, yet neither entering nor stepping
	// asks for it, and the first play builds just the twelve.
	aScene->EnterScene();
	Steps(*aScene, 50);
	EXPECT_TRUE(mSounds->mLoads.empty()) << "no ambient sound";
	aScene->PlaySFX(0);
	EXPECT_EQ(12u, aScene->mSoundName.size()) << "without the extra sounds";
	EXPECT_EQ(std::vector<std::string>({Numbered("cellar", 1)}), mSounds->Played());
}

TEST_F(SoundTest, SoundThatFailsIsTriedOnceAndIndexesOutsideTheListPlayNothing)
{
	auto aScene = Load("cellar", false, true);
	aScene->PlaySFX(3);
	aScene->PlaySFX(3);
	EXPECT_EQ(std::vector<std::string>({Numbered("cellar", 4)}), mSounds->mLoads);
	EXPECT_EQ(ScnFile::SOUND_FAILED, aScene->mSoundID[3]);
	aScene->PlaySFX(-1);
	// No XML file is written in this test, so the list ends at index 11 and 12 is the first index
	// outside it.
	aScene->PlaySFX(12);
	EXPECT_EQ(1u, mSounds->mLoads.size());
	EXPECT_TRUE(mSounds->Played().empty());
}

TEST_F(SoundTest, AmbientSoundRetriesEveryStepUntilOneLoadsThenWaits6To12Seconds)
{
	mSounds->mFiles = {Numbered("cellar", 5)};
	auto aScene = Load("cellar", false, true);
	aScene->EnterScene();
	EXPECT_FLOAT_EQ(0.1f, aScene->fSoundTimeout);
	Steps(*aScene, 9);
	EXPECT_TRUE(mSounds->mLoads.empty()) << "not within the first 0.1 s";

	// Each step picks rand() % 12 until the fifth sound is picked; a failed pick is loaded once.
	const unsigned int SEED = 3;
	// Plays the draws through in advance. The forecast holds as long as a step calls rand() once
	// for its pick and for nothing else before a sound plays.
	srand(SEED);
	std::vector<std::string> anExpectedLoads;
	std::set<int> aTried;
	int aPicks = 0;
	for (int aPick = -1; aPick != 4; aPicks++)
	{
		aPick = rand() % 12;
		// The insertion succeeds the first time a number is drawn, so a repeated pick adds to
		// aPicks but not to the expected loads.
		if (aTried.insert(aPick).second)
			anExpectedLoads.push_back(Numbered("cellar", aPick + 1));
	}
	ASSERT_GT(aPicks, 2) << "a seed with failed picks first";

	// The same seed gives the scene the same draws, and the negative timeout makes a sound due at
	// once, so steps and picks can be compared one to one.
	srand(SEED);
	aScene->fSoundTimeout = -1;
	int aSteps = 0;
	// The limit ends the loop should no sound ever play.
	while (mSounds->Played().empty() && aSteps < 1000)
	{
		EXPECT_LT(aScene->fSoundTimeout, 0);
		aScene->Update(1.0f);
		aSteps++;
	}
	EXPECT_EQ(aPicks, aSteps);
	EXPECT_EQ(anExpectedLoads, mSounds->mLoads);
	ASSERT_EQ(std::vector<std::string>({Numbered("cellar", 5)}), mSounds->Played());
	const FakeSoundInstance& anInstance = *mSounds->mInstances.back();
	EXPECT_GE(anInstance.mVolume, 0.3);
	EXPECT_LT(anInstance.mVolume, 0.8);
	EXPECT_EQ(anInstance.mVolume, anInstance.mBaseVolume);
	EXPECT_FALSE(anInstance.mLooping);
	EXPECT_TRUE(anInstance.mAutoRelease);
	EXPECT_GE(aScene->fSoundTimeout, 6);
	EXPECT_LT(aScene->fSoundTimeout, 12);
}

TEST_F(SoundTest, AllAmbientSoundsFailedLoadsNothingMore)
{
	auto aScene = Load("cellar", false, true);
	aScene->EnterScene();
	// Meeting all twelve numbers takes about 37 random picks on average, so 500 steps leave ample
	// room without a seed.
	Steps(*aScene, 500);
	EXPECT_EQ(12u, mSounds->mLoads.size());
	EXPECT_EQ(std::vector<int>(12, ScnFile::SOUND_FAILED), aScene->mSoundID);
	EXPECT_LT(aScene->fSoundTimeout, 0);
	// Stopping must reach the sound manager even when the scene's sound updates are off.
	aScene->bUpdateSounds = false;
	aScene->StopAllSounds();
	EXPECT_EQ(1, mSounds->mStops);
}

// The list is optional: a missing one is silent, one that does not parse is named on stderr in
// one line, as the scene's other files are; neither adds a name.
TEST_F(SoundTest, ExtraSoundsFileIsOptionalAndADamagedOneIsNamed)
{
	// An entry already present shows that a failed read leaves the list alone and a good one
	// appends to it.
	std::vector<std::string> aList = {"kept"};
	testing::internal::CaptureStderr();
	EXPECT_FALSE(ScnFile::LoadExtraSounds("garden", aList));
	EXPECT_EQ("", testing::internal::GetCapturedStderr());
	WriteFile("properties/extra.xml", "<garden><sound val=\"x\"/>");
	testing::internal::CaptureStderr();
	EXPECT_FALSE(ScnFile::LoadExtraSounds("garden", aList));
	std::string anErrors = testing::internal::GetCapturedStderr();
	EXPECT_EQ(0u, anErrors.find("Scene file properties/extra.xml refused: Error reading Element value")) << anErrors;
	EXPECT_EQ(1, std::count(anErrors.begin(), anErrors.end(), '\n')) << anErrors;
	// Here the inner element is closed by the wrong tag, an error that is reported with its line,
	// 2.
	WriteFile("properties/extra.xml", "<garden>\n<sound val=\"x\"></garden>");
	testing::internal::CaptureStderr();
	EXPECT_FALSE(ScnFile::LoadExtraSounds("garden", aList));
	anErrors = testing::internal::GetCapturedStderr();
	EXPECT_EQ(0u, anErrors.find("Scene file properties/extra.xml refused: line 2: ")) << anErrors;
	EXPECT_EQ(std::vector<std::string>({"kept"}), aList);
	WriteExtraSounds();
	// True means the file was read, not that a name was added: "Hall" has no section, and the list
	// stays at one entry.
	EXPECT_TRUE(ScnFile::LoadExtraSounds("Hall", aList));
	EXPECT_EQ(1u, aList.size());
	EXPECT_TRUE(ScnFile::LoadExtraSounds("CELLAR", aList));
	EXPECT_EQ(std::vector<std::string>({"kept", "Sounds/drip"}), aList);
}
