// Scenes put together sprite by sprite: packing on the block grid, shared sectors, names.
#include "SceneBuilder.h"

#include "Output.h"
#include "SceneFiles.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <string>

using namespace Fenwix::DataGen;

namespace
{

// Two tests feed a SceneBuilder by hand and look at the SceneSpec that Build fills. The first adds
// sprites of awkward sizes, an alias and two placed objects, then checks the sectors for grid,
// bounds and overlap before following the objects back to their types and sectors. The second adds
// one mistake per builder; the adding calls return nothing it checks, so a mistake shows when
// Build returns false and LastError gives the text. Overlaps serves the first test and counts
// shared blocks, not just shared pixels.
bool Overlaps(const SceneSector_t& a, const SceneSector_t& b)
{
	// Rounds an edge up to the next block boundary: with blocks of 8, 71 gives (71 + 7) / 8 * 8 =
	// 72. The left and top edges are compared as they are, since the test checks separately that
	// they lie on the grid.
	auto anEnd = [](int theEdge) { return (theEdge + ALPHA_BLOCK - 1) / ALPHA_BLOCK * ALPHA_BLOCK; };
	return a.mLeft < anEnd(b.mRight) && b.mLeft < anEnd(a.mRight) && a.mTop < anEnd(b.mBottom) &&
	       b.mTop < anEnd(a.mBottom);
}

// Sizes that are no multiple of 8 still start on the grid and share no block; the tallest sprite
// takes the atlas's corner; an alias shows its original's sector; objects name their types.
TEST(SceneBuilderTest, SpritesArePackedTallestFirstOnTheBlockGrid)
{
	SceneBuilder aBuilder("Packed");
	aBuilder.AddShape("Wide", 1000, 20);
	aBuilder.AddPicture("Odd", Raster(71, 71, Rgb{1, 2, 3}, 255));
	aBuilder.AddShape("Tall", 30, 360);
	aBuilder.AddAlias("Tall_again", "Tall");
	aBuilder.AddShape("Dot", 8, 8);
	aBuilder.Place("Odd", 10, 20, 0x2);
	aBuilder.Place("Tall_again", 30, 40);
	SceneSpec aScene;
	ASSERT_TRUE(aBuilder.Build(aScene)) << LastError();
	ASSERT_TRUE(CheckScene(aScene)) << LastError();

	// Four sprites give four sectors, while the alias adds a fifth type without a sector of its
	// own.
	ASSERT_EQ(aScene.mSectors.size(), 4u);
	ASSERT_EQ(aScene.mTypes.size(), 5u);
	const SceneSector_t& aTall = aScene.mSectors[static_cast<size_t>(SectorOfType(aScene, "Tall"))];
	EXPECT_EQ(aTall.mLeft, 0);
	EXPECT_EQ(aTall.mTop, 0);
	EXPECT_EQ(aTall.mBottom, 360);
	EXPECT_EQ(SectorOfType(aScene, "Tall_again"), SectorOfType(aScene, "Tall"));
	for (size_t i = 0; i < aScene.mSectors.size(); ++i)
	{
		const SceneSector_t& s = aScene.mSectors[i];
		EXPECT_EQ(s.mLeft % ALPHA_BLOCK, 0);
		EXPECT_EQ(s.mTop % ALPHA_BLOCK, 0);
		EXPECT_LE(s.mRight, aScene.mAtlasWidth);
		EXPECT_LE(s.mBottom, aScene.mAtlasHeight);
		// Comparing with the earlier sectors alone takes each pair once and keeps a sector from
		// being tested against itself.
		for (size_t k = 0; k < i; ++k)
			EXPECT_FALSE(Overlaps(s, aScene.mSectors[k])) << i << " and " << k;
	}
	const SceneSector_t& anOdd = aScene.mSectors[static_cast<size_t>(SectorOfType(aScene, "Odd"))];
	EXPECT_EQ(anOdd.mRight - anOdd.mLeft, 71);
	ASSERT_EQ(aScene.mPictures.size(), 1u);
	EXPECT_EQ(aScene.mPictures[0].mSector, SectorOfType(aScene, "Odd"));

	ASSERT_EQ(aScene.mObjects.size(), 2u);
	EXPECT_EQ(aScene.mTypes[static_cast<size_t>(aScene.mObjects[0].mType)].mName, "Odd");
	EXPECT_EQ(aScene.mObjects[0].mFlags, 0x2);
	EXPECT_EQ(aScene.mTypes[static_cast<size_t>(aScene.mObjects[1].mType)].mName, "Tall_again");
	EXPECT_EQ(SectorOf(aScene, aScene.mObjects[1]), SectorOfType(aScene, "Tall"));
}

TEST(SceneBuilderTest, WrongNamesAreReportedWhenBuilding)
{
	const struct
	{
		const char* mCase;
		void (*mAdd)(SceneBuilder&);
		const char* mError;
	} CASES[] = {
	    {"object of no sprite", [](SceneBuilder& b) { b.Place("Missing", 0, 0); },
	     "scene Named: no sprite named Missing"},
	    {"sprite twice", [](SceneBuilder& b) { b.AddShape("Key", 8, 8); }, "scene Named: sprite Key added twice"},
	    {"alias of no sprite", [](SceneBuilder& b) { b.AddAlias("Copy", "Nothing"); },
	     "alias Copy of no sprite Nothing"},
	    {"sprite of no size", [](SceneBuilder& b) { b.AddShape("Flat", 8, 0); }, "sprite Flat has no size"},
	};
	// The builder already holds Key before the case's own step, which is what makes the second Key
	// a duplicate. The error is searched for as a part of LastError, because some cases give the
	// text without the scene's name.
	for (const auto& aCase : CASES)
	{
		SceneBuilder aBuilder("Named");
		aBuilder.AddShape("Key", 16, 16);
		aCase.mAdd(aBuilder);
		SceneSpec aScene;
		EXPECT_FALSE(aBuilder.Build(aScene)) << aCase.mCase;
		EXPECT_NE(LastError().find(aCase.mError), std::string::npos) << aCase.mCase << ": " << LastError();
	}
}

} // namespace
