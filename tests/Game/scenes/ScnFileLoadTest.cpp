/*
 * Loading a scene is checked from files written by the tests themselves: a table file with sectors
 * and object types, and numbered object files that place those types. The type names drive much of
 * the result, as they decide effect types, hiding, display names, links between objects and
 * emitters. A test writes the files, loads the scene and compares its fields; some then fetch
 * another numbered object file into the same scene to see what is replaced and what stays. Damaged
 * and missing files are told apart by what appears on stderr.
 */
#include "SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::SceneFixture;

namespace
{

class LoadTest : public SceneFixture
{
};

// One row of the naming table: the first two fields go into the scene files, and the other four
// are what the loaded object must show.
struct NamingCase
{
	const char* mTypeName;
	// Flags stored with the object in the file. They add to what the name decides: "PALM_2" is a
	// decoration here through its 0x2, not through its name.
	int mFileFlags;
	// Expected in both mObjType and mDefObjType, which are equal after loading.
	int mObjType;
	bool mDecoration;
	bool mHidden;
	// Nothing from the first digit on survives, underscores become blanks and letters after the
	// first turn to lower case: "BUTTERFLY_3_1" gives "Butterfly", and "7up" gives an empty name.
	const char* mDisplayName;
};

// Later rules overwrite earlier ones; tests ignore case.
const NamingCase NAMING_CASES[] = {
	{"ANIM_1", 0, 0, true, false, "Anim"},
	{"anim_2", 0, 0, true, true, "Anim"},
	{"EFFECT_FLY", 0, 1, true, false, "Effect fly"},
	{"EFFECT_STEAM_1", 0, 15, true, false, "Effect steam"},
	{"EFFECT_SMOKE", 0, 14, true, false, "Effect smoke"},
	{"EFFECT_WATER", 0, 4, true, true, "Effect water"},
	{"EFFECT_FOG", 0, 9, true, false, "Effect fog"},
	{"EFFECT_FOG_WATER_1", 0, 10, true, true, "Effect fog water"},
	{"effect_lily", 0, 6, true, false, "Effect lily"},
	{"PTERODACTIL_2", 0, 18, false, false, "Pterodactil"},
	{"skeleton_3", 0, 18, false, false, "Skeleton"},
	{"Skeleton_30", 0, 0, false, false, "Skeleton"},
	{"LIGHTING_A", 0, 19, false, false, "Lighting a"},
	{"PALM_1", 0, 0, false, false, "Palm"},
	{"PALM_2", 0x2, 17, true, false, "Palm"},
	{"EFFECT_BALLOON", 0, 16, true, false, "Effect balloon"},
	{"EFFECT_FISH_2", 0, 5, true, false, "Effect fish"},
	{"GOLD_FISH", 0, 13, true, false, "Gold fish"},
	{"GOLD_FISH_MIRROR", 0, 0, false, true, "Gold fish mirror"},
	{"EFFECT_FLARE", 0, 2, true, false, "Effect flare"},
	{"EFFECT_FIREPLACE", 0, 7, true, false, "Effect fireplace"},
	{"EFFECT_FIRE_1", 0, 11, true, false, "Effect fire"},
	{"EFFECT_FLAME", 0, 11, true, false, "Effect flame"},
	{"EFFECT_GODRAYS", 0, 3, true, false, "Effect godrays"},
	{"EFFECT_LIGHT_2", 0, 3, true, false, "Effect light"},
	{"BUTTERFLY_3_1", 0, 8, true, false, "Butterfly"},
	{"BUTTERFLY_3_2", 0, 0, false, true, "Butterfly"},
	{"portal_Garden", 0, 0, true, true, "Portal garden"},
	{"Old_key_2", 0, 0, false, false, "Old key"},
	{"7up", 0, 0, false, false, ""},
	{"VASE", 0, 0, false, false, "Vase"},
	{"Vase_12", 0, 0, false, false, "Vase"},
	// Only trailing blanks go, and the first character is already a blank.
	{"__Odd name__", 0, 0, false, false, "  odd name"},
	{"A_name_of_all_thirty_two_letters", 0, 0, false, false, "A name of all thirty two letters"},
};

} // namespace

TEST_F(LoadTest, NamingRulesGiveEffectTypesFlagsHidingAndDisplayNames)
{
	// The whole table is loaded as one scene, so a row's position is also the index of its object.
	std::vector<std::string> aNames;
	std::vector<int> aFlags;
	for (const NamingCase& aCase : NAMING_CASES)
	{
		aNames.push_back(aCase.mTypeName);
		aFlags.push_back(aCase.mFileFlags);
	}
	auto aScene = LoadOnePerType(aNames, aFlags);
	// Fatal, because the loop below indexes the objects by row.
	ASSERT_EQ(aNames.size(), aScene->objects.size());
	for (size_t i = 0; i < aNames.size(); i++)
	{
		const NamingCase& aCase = NAMING_CASES[i];
		const ScnObject& anObject = *aScene->objects[i];
		EXPECT_EQ(aCase.mObjType, anObject.mObjType) << aCase.mTypeName;
		EXPECT_EQ(aCase.mObjType, anObject.mDefObjType) << aCase.mTypeName;
		EXPECT_EQ(aCase.mDecoration, (anObject.flags & ScnObject::FLAG_EFFECT) != 0) << aCase.mTypeName;
		EXPECT_EQ(aCase.mHidden, anObject.bOffscreen) << aCase.mTypeName;
		EXPECT_EQ(aCase.mDisplayName, anObject.mObjectName) << aCase.mTypeName;
		EXPECT_EQ(static_cast<int>(i), anObject.mID);
	}
	// The two rows of the picture cycle must stay first in the table, since these checks address
	// them as 0 and 1.
	EXPECT_EQ(std::vector<ScnObject*>({aScene->objects[0].get(), aScene->objects[1].get()}), aScene->objects_anim);
	EXPECT_EQ(1, aScene->objects[0]->x) << "a picture of the cycle moves by a pixel";
	EXPECT_EQ(21, aScene->objects[1]->y);
	// The moved picture stands at x = 1 while ox still holds the 0 it was placed at.
	EXPECT_EQ(0, aScene->objects[0]->ox);
	// Index 27 is the row of "portal_Garden"; a row added above it shifts this number. The text
	// after the prefix becomes the portal's target.
	EXPECT_EQ("Garden", aScene->objects[27]->mPortal);
	EXPECT_EQ(0, aScene->objects[27]->mAlpha);
	EXPECT_TRUE(aScene->bEffectFlare && aScene->bEffectFireplace && aScene->bEffectFire && aScene->bEffectGodrays);
}

TEST_F(LoadTest, NamingRulesSetTheirSceneEffectAlone)
{
	// A type name and the four scene flags it should leave behind when it is the sole object.
	struct SceneEffect
	{
		const char* mTypeName;
		bool mFlare, mFireplace, mFire, mGodrays;
	};
	const SceneEffect EFFECTS[] = {
		{"EFFECT_FIREPLACE_2", false, true, false, false},
		{"EFFECT_FLAME", false, false, true, false},
		{"EFFECT_FLARE", true, false, false, false},
		// A butterfly's second picture animates the rays though the scene has none.
		{"BUTTERFLY_3_2", false, false, false, true},
		{"Fireplace", false, false, false, false},
	};
	for (const SceneEffect& anEffect : EFFECTS)
	{
		// A fresh scene for each row keeps a flag set by one name from hiding that another name
		// failed to set it or set too much.
		auto aScene = LoadOnePerType({anEffect.mTypeName});
		EXPECT_EQ(anEffect.mFlare, aScene->bEffectFlare) << anEffect.mTypeName;
		EXPECT_EQ(anEffect.mFireplace, aScene->bEffectFireplace) << anEffect.mTypeName;
		EXPECT_EQ(anEffect.mFire, aScene->bEffectFire) << anEffect.mTypeName;
		EXPECT_EQ(anEffect.mGodrays, aScene->bEffectGodrays) << anEffect.mTypeName;
	}
}

TEST_F(LoadTest, FirstSteamAndSmokeObjectsPlaceTheEmittersForGood)
{
	// Objects stand 20 pixels apart in x, so the first steam object gives x = 20 and the smoke
	// object x = 40. The second steam object, further right, must not move the emitter.
	auto aScene = LoadOnePerType({"Cup", "EFFECT_STEAM_1", "EFFECT_SMOKE_1", "EFFECT_STEAM_2"});
	ASSERT_NE(nullptr, aScene->mPS_steam);
	EXPECT_EQ(20, aScene->mPS_steam->fX);
	EXPECT_EQ(20, aScene->mPS_steam->fY);
	EXPECT_EQ(-80, aScene->mPS_steam->fDX);
	EXPECT_EQ(0, aScene->mPS_steam->fPPS) << "no steam before the first puff";
	EXPECT_TRUE(aScene->mPS_steam->bSizeOut);
	ASSERT_NE(nullptr, aScene->mPS_smoke);
	EXPECT_EQ(40, aScene->mPS_smoke->fX);
	EXPECT_EQ(-20, aScene->mPS_smoke->fDY);
	EXPECT_EQ(0.5f, aScene->mPS_smoke->fPPS);
	EXPECT_EQ(49, aScene->mPS_smoke->fMaxDist);

	// Kept to compare identity: after the fetch the scene must still own this very emitter, not a
	// new one with equal values.
	CParticleSystem* aSteam = aScene->mPS_steam.get();
	// The new variant holds just "EFFECT_STEAM_2", at (500, 500). The emitter still stands at x =
	// 20, so fetching neither rebuilds nor moves it.
	WriteDat("named", Dat({{500, 500, 3}}), 1);
	ASSERT_TRUE(aScene->FetchDatFile(1));
	EXPECT_EQ(aSteam, aScene->mPS_steam.get());
	EXPECT_EQ(20, aSteam->fX);
}

TEST_F(LoadTest, DisplayNameIsLookedUpInTheStringTable)
{
	// The key is the name derived from the type, "Old key", not the type name itself. It is set
	// before loading, when names are looked up.
	mApp->SetString("Old key", L"Rusty key");
	auto aScene = LoadOnePerType({"Old_key_2", "Old_key_3"});
	EXPECT_EQ("Rusty key", aScene->objects[1]->mObjectName);
	EXPECT_EQ("Old key", aScene->objects[1]->mOriginalObjectName);
}

TEST_F(LoadTest, LinksFindTheirObjectsByTypeNameThenDisplayName)
{
	const std::vector<std::string> NAMES = {
		"Lamp",	 "Lamp_Lighting", "Stove",	   "Stove_Fireplace", "Vase",		 "Vase_Target", "Vase_Box",
		"Vase_Placed", "Cup", "Cup_incomplete", "Key", "Key_Shadow", "Coin_1", "Coin_Shadow",
	};
	auto aScene = LoadOnePerType(NAMES);
	auto At = [&aScene](size_t i) { return aScene->objects[i].get(); };
	// The member pointer lets one loop check four different link fields; mFrom and mTo are indexes
	// into NAMES.
	struct Link
	{
		size_t mFrom;
		ScnObject* ScnObject::*mLink;
		size_t mTo;
		bool mHidden;
	};
	// "Coin_1" has no shadow named after its full type name and finds "Coin_Shadow" through its
	// display name "Coin". Shadows and the "_incomplete" box stay visible, while the other linked
	// objects are hidden.
	const Link LINKS[] = {
		{0, &ScnObject::mLighting, 1, true}, {2, &ScnObject::mLighting, 3, true},	{4, &ScnObject::mMask, 5, true},
		{4, &ScnObject::mBox, 6, true},		 {8, &ScnObject::mBox, 9, false},		{10, &ScnObject::mShadow, 11, false},
		{12, &ScnObject::mShadow, 13, false},
	};
	for (const Link& aLink : LINKS)
	{
		EXPECT_EQ(At(aLink.mTo), At(aLink.mFrom)->*aLink.mLink) << NAMES[aLink.mFrom];
		EXPECT_NE(0u, At(aLink.mTo)->flags & ScnObject::FLAG_EFFECT) << NAMES[aLink.mTo];
		EXPECT_EQ(aLink.mHidden, At(aLink.mTo)->bOffscreen) << NAMES[aLink.mTo];
	}
	EXPECT_TRUE(At(11)->bShadowObject);
	EXPECT_TRUE(At(13)->bShadowObject);
	// "Vase" already took "Vase_Box", so "Vase_Placed" remains an ordinary visible object without
	// the decoration flag.
	EXPECT_FALSE(At(7)->bOffscreen) << "a second box name is not linked";
	EXPECT_EQ(0u, At(7)->flags);
	EXPECT_EQ(nullptr, At(0)->mBox);
	EXPECT_FALSE(At(0)->bPuzzleElement);
}

TEST_F(LoadTest, PuzzleModeMakesPiecesAndHidesTheirShadows)
{
	// "Pot_Shadow" comes before its piece; "Coin_1" has a shadow only by its display name.
	auto aScene = LoadOnePerType({"Pot_Shadow", "Pot", "Key", "Key_Shadow", "Coin_1", "Coin_Shadow", "Hidden_fog"},
								 {0, 0, 0, 0, 0, 0, 0x2}, true);
	auto At = [&aScene](size_t i) { return aScene->objects[i].get(); };
	// The shadow is read before its piece, yet the link is found and the shadow is not taken for a
	// piece, so neither result depends on the order in the file.
	EXPECT_TRUE(At(1)->bPuzzleElement);
	EXPECT_EQ(At(0), At(1)->mShadow);
	EXPECT_TRUE(At(0)->bOffscreen);
	EXPECT_FALSE(At(0)->bPuzzleElement) << "a shadow is not a piece";
	EXPECT_TRUE(At(2)->bPuzzleElement);
	EXPECT_TRUE(At(3)->bOffscreen);
	EXPECT_FALSE(At(3)->bPuzzleElement);
	EXPECT_TRUE(At(4)->bPuzzleElement);
	EXPECT_EQ(nullptr, At(4)->mShadow) << "pieces find shadows by type name only";
	// Without a link from the piece nothing hides this shadow, but its name still keeps it from
	// becoming a piece.
	EXPECT_FALSE(At(5)->bOffscreen);
	EXPECT_FALSE(At(5)->bPuzzleElement);
	EXPECT_FALSE(At(6)->bPuzzleElement) << "decorations are left alone";
}

TEST_F(LoadTest, VariantsReplaceTheObjectsAndKeepItemsAndEffects)
{
	auto aScene = LoadOnePerType({"ANIM_1", "ANIM_2", "EFFECT_FLARE", "Cup"});
	// Type 3 is "Cup". The number 2 given here is the one passed to FetchDatFile below; writing
	// the file alone changes nothing in the loaded scene.
	WriteDat("named", Dat({{7, 8, 3}}), 2);
	ASSERT_EQ(4u, aScene->objects.size());
	EXPECT_EQ(2u, aScene->objects_anim.size());
	aScene->mItems = {3};
	aScene->mFly.push_back(Fly_s{});
	// The insect points at an object that the fetch destroys, which is why the insects have to go
	// together with the objects.
	aScene->mFly.back().parent = aScene->objects[0].get();

	ASSERT_TRUE(aScene->FetchDatFile(2));
	ASSERT_EQ(1u, aScene->objects.size());
	EXPECT_EQ(7, aScene->objects[0]->x);
	EXPECT_EQ(1, aScene->hnumObjects);
	EXPECT_TRUE(aScene->objects_anim.empty()) << "the cycle goes with the old objects";
	EXPECT_TRUE(aScene->mFly.empty()) << "and so do the insects";
	// Index 3 no longer exists in a list of one object; the items are kept as they are, and their
	// indexes are not adapted to the new variant.
	EXPECT_EQ(std::vector<int>({3}), aScene->mItems);
	EXPECT_TRUE(aScene->bEffectFlare);
	// A step walks the scene after the exchange and would follow pointers to destroyed objects if
	// the cycle or an insect had been left behind.
	aScene->Update(10.0f);

	// A failed fetch still drops the old objects, so the scene is empty afterwards until another
	// variant loads.
	EXPECT_FALSE(aScene->FetchDatFile(3));
	EXPECT_TRUE(aScene->objects.empty());
	ASSERT_TRUE(aScene->FetchDatFile(0));
	EXPECT_EQ(2u, aScene->objects_anim.size());
	// The cycle is rebuilt from the new objects, not restored from the old pointers.
	EXPECT_EQ(aScene->objects[0].get(), aScene->objects_anim[0]);
}

TEST_F(LoadTest, DamagedFilesAreNamedOnceAndLeaveTheSceneEmpty)
{
	// Both parts are valid on their own, so a row that damages one of them shows that this damage
	// alone causes the refusal.
	const std::string GOOD_SCR = Scr({{0, 0, 10, 10}}, {0}, {{"Cup", 0}});
	const std::string GOOD_DAT = Dat({{1, 2, 0}});
	struct Damage
	{
		const char* mWhat;
		std::string mScr;
		std::string mDat;
		const char* mRefused;  // the file named on stderr, or none
		// True when the table file itself is good. The sector width is then 10 instead of 0, and
		// one line is printed instead of two.
		bool mHasTables;
	};
	const Damage DAMAGES[] = {
		{"tables cut short", GOOD_SCR.substr(0, GOOD_SCR.size() - 1), GOOD_DAT, "damaged.scr", false},
		{"first frames backwards", Scr({{0, 0, 10, 10}}, {0, 0}, {{"Cup", 1}, {"Pan", 0}}), GOOD_DAT, "damaged.scr",
		 false},
		{"negative count", GOOD_SCR, Dat({}, -1), "damaged.dat", true},
		{"missing type", GOOD_SCR, Dat({{1, 2, 1}}), "damaged.dat", true},
		{"frame past its type", GOOD_SCR, Dat({{1, 2, 0, 0, 1}}), "damaged.dat", true},
		{"record cut short", GOOD_SCR, GOOD_DAT.substr(0, GOOD_DAT.size() - 1), "damaged.dat", true},
	};
	for (const Damage& aDamage : DAMAGES)
	{
		WriteScene("damaged", aDamage.mScr, aDamage.mDat);
		// Capturing has to begin before the load, as the refusals are printed during it.
		testing::internal::CaptureStderr();
		auto aScene = Load("damaged");
		std::string anOutput = testing::internal::GetCapturedStderr();
		EXPECT_TRUE(aScene->objects.empty()) << aDamage.mWhat;
		EXPECT_EQ(aDamage.mHasTables ? 10 : 0, aScene->GetTileWidth(0)) << aDamage.mWhat;
		// Position 0 means the output starts with this message, so the file at fault is named
		// first.
		EXPECT_EQ(0u, anOutput.find(std::string("Scene file Data/damaged/") + aDamage.mRefused + " refused: "))
			<< aDamage.mWhat << ": " << anOutput;
		// A refused table also refuses the objects that need it.
		EXPECT_EQ(aDamage.mHasTables ? 1 : 2, std::count(anOutput.begin(), anOutput.end(), '\n')) << anOutput;
		// A scene left empty must still take a step and answer a click with -1.
		aScene->Update(1.0f);
		EXPECT_EQ(-1, aScene->GetObjectAt(1, 2, -1, false));
	}
}

// A file that does not exist counts as absent, not damaged: no message, no objects, a sector width
// of 0, and false from a later fetch.
TEST_F(LoadTest, MissingFilesAreSilent)
{
	testing::internal::CaptureStderr();
	auto aScene = Load("nowhere");
	EXPECT_EQ("", testing::internal::GetCapturedStderr());
	EXPECT_TRUE(aScene->objects.empty());
	EXPECT_EQ(0, aScene->GetTileWidth(0));
	EXPECT_FALSE(aScene->FetchDatFile(1));
}
