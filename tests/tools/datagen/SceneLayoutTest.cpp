// Scenes laid out from named objects: free objects stand clear of each other, given and shared
// spots are kept, the atlas holds one sector per type on the 8-pixel grid.
#include "SceneLayout.h"

#include "Output.h"
#include "SceneFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Fenwix::DataGen;

namespace
{

struct Rect_t
{
	int mLeft, mTop, mRight, mBottom;
};

Rect_t ObjectRect(const SceneSpec& theScene, size_t theIndex)
{
	const SceneObject_t& o = theScene.mObjects[theIndex];
	const SceneSector_t& s = theScene.mSectors[static_cast<size_t>(SectorOf(theScene, o))];
	int w = s.mRight - s.mLeft, h = s.mBottom - s.mTop;
	return Rect_t{o.mX - w / 2, o.mY - h / 2, o.mX - w / 2 + w, o.mY - h / 2 + h};
}

bool Overlap(const Rect_t& a, const Rect_t& b)
{
	return a.mLeft < b.mRight && b.mLeft < a.mRight && a.mTop < b.mBottom && b.mTop < a.mBottom;
}

TEST(SceneLayoutTest, FreeObjectsStandApartInsideTheAreaAndSpotsAreKept)
{
	SceneLayout aLayout("Room", 400, 300);
	aLayout.AddAt("Door", 64, 128, 380, 100);
	aLayout.Add("Key", 20, 20);
	aLayout.Add("Chest", 96, 64);
	aLayout.AddOnSpotOf("Chest_open", 104, 72, "Chest");
	for (int i = 0; i < 12; ++i)
		aLayout.Add("Coin_" + std::to_string(i), 32, 32);
	SceneSpec aScene;
	ASSERT_TRUE(aLayout.Build(aScene)) << LastError();
	ASSERT_TRUE(CheckScene(aScene)) << LastError();

	ASSERT_EQ(aScene.mObjects.size(), 16u);
	EXPECT_EQ(aScene.mObjects[0].mX, 380);
	EXPECT_EQ(aScene.mObjects[0].mY, 100);
	EXPECT_EQ(aScene.mObjects[3].mX, aScene.mObjects[2].mX);
	EXPECT_EQ(aScene.mObjects[3].mY, aScene.mObjects[2].mY);
	// The sizes are whole blocks: the key's 20 pixels become 24.
	EXPECT_EQ(ObjectRect(aScene, 1).mRight - ObjectRect(aScene, 1).mLeft, 24);
	for (size_t i = 0; i < aScene.mObjects.size(); ++i)
	{
		EXPECT_EQ(aScene.mTypes[i].mFirstFrame, static_cast<int>(i));
		EXPECT_EQ(aScene.mSectors[i].mLeft % 8 + aScene.mSectors[i].mTop % 8, 0) << i;
		if (i == 0)
			continue;
		Rect_t r = ObjectRect(aScene, i);
		EXPECT_TRUE(r.mLeft >= 0 && r.mTop >= 0 && r.mRight <= 400 && r.mBottom <= 300) << aScene.mTypes[i].mName;
		for (size_t j = 0; j < i; ++j)
			if (!(i == 3 && j == 2))
			{
				EXPECT_FALSE(Overlap(r, ObjectRect(aScene, j))) << aScene.mTypes[i].mName << " on " << aScene.mTypes[j].mName;
			}
	}
}

// An object laid over the scene keeps no room: a free object may stand under it, where one kept
// at a given point would push it aside. A given picture sets its object's size and is the sector's.
TEST(SceneLayoutTest, ObjectsLaidOverLeaveTheirRoomAndPicturesAreTheirSectors)
{
	for (bool isOver : {true, false})
	{
		SceneLayout aLayout("Pond", 200, 100);
		if (isOver)
			aLayout.AddOver("Mist", 192, 92, 100, 50);
		else
			aLayout.AddAt("Mist", 192, 92, 100, 50);
		aLayout.SetPicture(Raster(200, 96, Rgb{220, 224, 228}, 60), false);
		aLayout.Add("Stone", 32, 32);
		SceneSpec aScene;
		ASSERT_EQ(aLayout.Build(aScene), isOver) << LastError();
		if (!isOver)
			continue;
		ASSERT_TRUE(CheckScene(aScene)) << LastError();
		EXPECT_TRUE(Overlap(ObjectRect(aScene, 0), ObjectRect(aScene, 1)));
		EXPECT_EQ(ObjectRect(aScene, 0).mRight - ObjectRect(aScene, 0).mLeft, 200);
		ASSERT_EQ(aScene.mPictures.size(), 1u);
		EXPECT_EQ(aScene.mPictures[0].mSector, SectorOf(aScene, aScene.mObjects[0]));
		EXPECT_FALSE(aScene.mPictures[0].bExactAlpha);
	}
}

TEST(SceneLayoutTest, NoRoomAndUnknownSpotsAreErrors)
{
	SceneLayout aFull("Cupboard", 100, 100);
	aFull.Add("Pot", 64, 64);
	aFull.Add("Pan", 64, 64);
	SceneSpec aScene;
	EXPECT_FALSE(aFull.Build(aScene));
	EXPECT_EQ(LastError(), "scene Cupboard: no room left for Pan");

	SceneLayout aLost("Hall", 400, 300);
	aLost.AddOnSpotOf("Lid", 32, 32, "Box");
	EXPECT_FALSE(aLost.Build(aScene));
	EXPECT_EQ(LastError(), "scene Hall: Lid shares the spot of Box, which comes nowhere before it");

	SceneLayout aTwice("Hall", 400, 300);
	aTwice.Add("Vase", 32, 32);
	aTwice.Add("Vase", 32, 32);
	EXPECT_FALSE(aTwice.Build(aScene));
	EXPECT_EQ(LastError(), "scene Hall: type Vase added twice");
}

} // namespace
