// The drawing scenes and the cut-scene's data of the generated sample set, read by the game.
#include "CutsceneData.h"
#include "scenes/Intro.h"
#include "scenes/ScnFile.h"
#include "gamesupport/GameFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace Fenwix;

namespace
{

class SampleDrawingDataTest : public Fenwix::Test::GameFixture
{
};

} // namespace

// "Effects" holds an object of every effect type the naming rules give, the companions the effects
// look for, and a lighting layer; the naming rules hide its water, and it has no "Wall".
TEST_F(SampleDrawingDataTest, EffectsSceneHasEveryEffectAndItsCompanions)
{
	ScnFile aScene(mApp.get(), "Effects", false, true, true);
	std::set<int> aTypes;
	for (const auto& anObject : aScene.objects)
		aTypes.insert(anObject->mObjType);
	// Owners give the window type; no name does.
	for (int aType = ScnObject::EFFECT_FLIES; aType <= ScnObject::EFFECT_MOONSTONE_LIGHT; aType++)
	{
		EXPECT_EQ(aType == ScnObject::EFFECT_WINDOW ? 0u : 1u, aTypes.count(aType)) << aType;
	}
	EXPECT_NE(nullptr, aScene.img_bg_1);
	EXPECT_NE(nullptr, aScene.mPS_smoke);
	EXPECT_NE(nullptr, aScene.mPS_steam);
	for (const char* aName : {"STATIC_STEAM", "GOLD_FISH_MIRROR", "Moonstone", "Basement", "BUTTERFLY_1_2"})
		EXPECT_NE(nullptr, aScene.FindObjByName(aName)) << aName;
	EXPECT_EQ(nullptr, aScene.FindObjByName("Wall"));
	EXPECT_NE(nullptr, aScene.FindObjByName("Lamp")->mLighting);
	EXPECT_NE(nullptr, aScene.FindObjByName("Rug")->mLighting);
	EXPECT_TRUE(aScene.FindObjByName("EFFECT_WATER")->bOffscreen);
	EXPECT_TRUE(aScene.FindObjByName("GOLD_FISH_MIRROR")->bOffscreen);

	// The first puff hisses with the generated sound, asked for as "Sounds\steam".
	aScene.EnterScene();
	for (int aStep = 0; aStep < 20; aStep++)
		aScene.Update(1.0f);
	EXPECT_GE(aScene.mSteamSnd, 0);
	bool hasHissed = false;
	for (const Fenwix::Test::SoundRecord& aSound : Log().mSounds)
		hasHissed = hasHissed || aSound.mId == aScene.mSteamSnd;
	EXPECT_TRUE(hasHissed);
}

// The pictures' captions come from the string table, the first under the picture's name and the
// second under "intro" and its name; chapter titles take their words from it too.
TEST_F(SampleDrawingDataTest, CutSceneTextsComeFromTheStringTable)
{
	Intro anIntro(mApp.get(), 0, false);
	EXPECT_EQ("Fog lies over the harbour at dusk.", anIntro.AddFrame(DataGen::CUTSCENE_WIDE, LEFTRIGHT, nullptr, 6)->comment);
	Frame_t* aSmall = anIntro.AddFrame(DataGen::CUTSCENE_SMALL, NONE, nullptr, 6);
	EXPECT_EQ("A letter waits on the inspector's desk.", aSmall->comment);
	EXPECT_EQ(std::string("intro") + DataGen::CUTSCENE_SMALL, aSmall->tcomment);
	EXPECT_EQ("Chapter 1\n\nDay 3\nThe marshes", anIntro.ChapterDayLoc(1, 3, 2));
	EXPECT_NE(nullptr, anIntro.vignette);
	EXPECT_NE(nullptr, anIntro.vignetteb);
}
