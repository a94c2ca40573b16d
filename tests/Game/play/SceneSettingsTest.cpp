// The story's scene settings as a loaded scene takes them.
#include "PlayFixture.h"

#include "play/SceneSettings.h"
#include "play/StoryScript.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using namespace PlayTest;

namespace
{

// Builds a small scene from named test objects, loads it as a ScnFile, finds the settings row for
// its name and applies that row. The tests then read the scene's own fields and those of the
// objects looked up by name. The fixture's Configured method does all the preparation, so a test
// names only the objects its row is checked on.
class SceneSettingsTest : public PlayFixture
{
protected:
	// The caller owns the scene returned; object pointers found in it are used only while that
	// owner lives. The -1 defaults go to the row lookup unchanged.
	std::unique_ptr<ScnFile> Configured(const std::string& theName, const std::vector<TestObject>& theObjects,
	                                    int theChapter = -1, int theEpisode = -1)
	{
		AddScene(MakeScene(theName, theObjects));
		std::unique_ptr<ScnFile> aScene(new ScnFile(mApp.get(), theName, false, false, false));
		const SceneSettings_s* aRow = FindSceneSettings(theName, theChapter, theEpisode);
		// An ASSERT would not compile here, since it returns without a value. The failure is
		// therefore recorded, and the null check below keeps the missing row from being
		// dereferenced.
		EXPECT_NE(aRow, nullptr) << theName;
		if (aRow != nullptr)
			ApplySceneSettings(*aScene, *aRow);
		return aScene;
	}
};

TEST_F(SceneSettingsTest, TheSewerLinksTheLanternAndGroupsTheValves)
{
	std::unique_ptr<ScnFile> s = Configured("Sewer", {{"Matchbox_Lantern", 100, 100},
	                                                   {"Effect_fireplace", 200, 100},
	                                                   {"Lantern_placed", 300, 100},
	                                                   {"Valve_1", 100, 300},
	                                                   {"Valve_2", 200, 300}});
	const ScnObject& aMatchbox = *s->FindObjByName("Matchbox_Lantern");
	EXPECT_EQ(aMatchbox.mBox, s->FindObjByName("Effect_fireplace"));
	EXPECT_EQ(aMatchbox.mDragTarget, s->FindObjByName("Lantern_placed"));
	EXPECT_FALSE(aMatchbox.bSmoothMove);
	// As the carrying cases in ScreenSelectTest show, a piece may land on the slot of another
	// piece with the same group number.
	EXPECT_EQ(s->FindObjByName("Valve_1")->mGroupID, 1);
	EXPECT_EQ(s->FindObjByName("Valve_2")->mGroupID, 1);
	EXPECT_EQ(s->fAnimateSpeed, 0.5f);
	EXPECT_EQ(s->fFireSpeed, 12.0f);
	// The comparison is exact, so the value has to arrive as the very float 0.3f, not as a near
	// result of arithmetic.
	EXPECT_EQ(s->waveAmplitude, 0.3f);
	EXPECT_EQ(s->waveHeight, 3.0f);
	EXPECT_EQ(s->mMinBgAnimIntensity, 200.0f);
}

TEST_F(SceneSettingsTest, TheTreasuryShowsTheMoonstonesTargetAndHidesTheTreasure)
{
	std::unique_ptr<ScnFile> s = Configured("Treasury", {{"Moonstone", 100, 100},
	                                                      {"Moonstone_Target", 400, 400},
	                                                      {"Skull_1", 100, 300},
	                                                      {"Lighting_1", 300, 300},
	                                                      {"TREASURE", 500, 300}});
	const ScnObject& aStone = *s->FindObjByName("Moonstone");
	ScnObject* aTarget = s->FindObjByName("Moonstone_Target");
	EXPECT_EQ(aStone.mDragTarget, aTarget);
	EXPECT_EQ(aStone.mMask, nullptr);
	EXPECT_FALSE(aTarget->bOffscreen);
	EXPECT_EQ(aStone.mAlpha, 128.0f);
	EXPECT_EQ(s->FindObjByName("Skull_1")->mOriginalObjectName, "TreasurySkull");
	EXPECT_EQ(s->FindObjByName("Skull_1")->mGroupID, 1);
	EXPECT_TRUE(s->FindObjByName("Lighting_1")->bShadowObject);
	EXPECT_TRUE(s->FindObjByName("TREASURE")->bOffscreen);
	EXPECT_EQ(s->FindObjByName("TREASURE")->mAlpha, 0.0f);

	// Given twice, as a loaded game gives them after the story did, the target stays.
	ApplySceneSettings(*s, *FindSceneSettings("Treasury", -1, -1));
	// aStone refers to the object inside the scene, so this reads its state after the second
	// application, against the pointer taken after the first.
	EXPECT_EQ(aStone.mDragTarget, aTarget);
}

TEST_F(SceneSettingsTest, OtherScenesTakeTheirRows)
{
	std::unique_ptr<ScnFile> aBoys = Configured("Boy_Room", {{"WINDOW", 100, 100}});
	EXPECT_EQ(aBoys->FindObjByName("WINDOW")->mObjType, 12);
	EXPECT_EQ(aBoys->FindObjByName("WINDOW")->cropLeft, 0);
	EXPECT_EQ(aBoys->fRainSpeed, 0.5f);

	std::unique_ptr<ScnFile> aCrypt = Configured("Crypt", {{"Chest", 100, 100}});
	const ScnObject& aChest = *aCrypt->FindObjByName("Chest");
	EXPECT_FALSE(aChest.bZoomOnPickup);
	EXPECT_EQ(aChest.mMaxAlpha, 1);
	EXPECT_EQ(aChest.mAlpha, 1.0f);

	std::unique_ptr<ScnFile> aRoom = Configured("Wating_room", {{"Hiding_place", 100, 100}, {"Note_10", 200, 100}});
	EXPECT_FALSE(aRoom->FindObjByName("Hiding_place")->bZoomOnPickup);
	// Only this bit is tested: flags of 0x42 would pass as well, 0x40 would not.
	EXPECT_EQ(aRoom->FindObjByName("Note_10")->flags & 2u, 2u);

	std::unique_ptr<ScnFile> aCemetery = Configured("Cemetery", {{"ANIM_1", 100, 100}, {"ANIM_2", 100, 100}});
	EXPECT_FALSE(aCemetery->bAnimate);
	EXPECT_TRUE(aCemetery->bOneWayAnim);
	// With an empty list the loop below would check nothing and still pass.
	ASSERT_FALSE(aCemetery->objects_anim.empty());
	for (ScnObject* aPicture : aCemetery->objects_anim)
		EXPECT_TRUE(aPicture->bOffscreen);

	std::unique_ptr<ScnFile> aHelen = Configured("Helen_room_night", {{"EFFECT_FLAME", 100, 100}});
	EXPECT_TRUE(aHelen->bEffectFireplaceDoFire);
	EXPECT_EQ(aHelen->FindObjByName("EFFECT_FLAME")->mObjType, 0);

	std::unique_ptr<ScnFile> aSlum = Configured("Slum_night", {{"Apple", 100, 100}});
	EXPECT_TRUE(aSlum->bRandomLighting);

	// Chapter 0 and episode 1 take part in this lookup, unlike the others here, which pass -1 for
	// both.
	std::unique_ptr<ScnFile> aCabinet = Configured("Cabinet", {{"Apple", 100, 100}}, 0, 1);
	EXPECT_EQ(aCabinet->fAllItemsFoundDelay, 0.0f);
}

} // namespace
