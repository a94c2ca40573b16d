#include "SceneFixture.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::Picture;
using SceneTest::SceneFixture;

namespace
{

class HitTest : public SceneFixture
{
};

} // namespace

TEST_F(HitTest, TestSceneAnswersThePointsOfTheTable)
{
	auto aScene = LoadTestScene();
	SceneTest::ExpectTestSceneHits(*aScene);
}

TEST_F(HitTest, HintedObjectAnswersFirstEvenUnderAnOpaqueCoverAndPickedUp)
{
	auto aScene = LoadTestScene();
	aScene->Hint(0);
	EXPECT_EQ(0, aScene->GetObjectAt(90, 100, -1, false));
	aScene->objects[0]->bPickedup = true;
	EXPECT_EQ(0, aScene->GetObjectAt(90, 100, -1, false));
	// Not outside its own picture.
	EXPECT_EQ(-1, aScene->GetObjectAt(120, 100, -1, false));
}

TEST_F(HitTest, NothingIsHitBeforeTheAtlasLoadsExceptByRectangle)
{
	auto aScene = LoadTestScene(false);
	EXPECT_EQ(-1, aScene->GetObjectAt(110, 100, -1, false));
	aScene->bSelectByRect = true;
	EXPECT_EQ(0, aScene->GetObjectAt(110, 100, -1, false));
	aScene->bSelectByRect = false;
	aScene->LoadImages();
	EXPECT_EQ(0, aScene->GetObjectAt(110, 100, -1, false));
}

// Four objects on one 8 by 8 sector whose opacity is 255 on its left half and 0 on its right; the
// left column of the atlas beside it is a second sector, opaque everywhere.
class ShapeTest : public HitTest
{
protected:
	std::unique_ptr<ScnFile> LoadShapes(const std::vector<SceneBytes::Type>& theTypes,
										const std::vector<SceneBytes::Record>& theRecords)
	{
		WriteScene("shapes", Scr({{0, 0, 8, 8}, {8, 0, 16, 8}}, {0, 1}, theTypes), Dat(theRecords));
		SetAtlas("shapes", Picture{16, 8, [](int x, int y) { return x < 4 || x >= 8 ? 0xFF000000u : 0u; }});
		return Load("shapes");
	}
};

TEST_F(ShapeTest, SkipsWhatCannotBeClickedAndFindsWhatLiesBelow)
{
	// A plain object at the bottom, then one of each kind that a click passes through, on top.
	auto aScene = LoadShapes({{"Plate", 0}, {"Other", 1}},
							 {{50, 50, 0}, {50, 50, 1}, {50, 50, 1},
							  {50, 50, 1}, {50, 50, 1}});
	aScene->objects[1]->bPickedup = true;
	aScene->objects[2]->bOffscreen = true;
	aScene->objects[3]->bShadowObject = true;
	aScene->objects[4]->mObjType = 11;
	EXPECT_EQ(0, aScene->GetObjectAt(47, 50, -1, false));
	EXPECT_EQ(3, aScene->GetObjectAt(47, 50, -1, true)) << "a shadow when shadows count";
	EXPECT_EQ(0, aScene->GetObjectAt(47, 50, 3, true)) << "the flame is never hit";
}

TEST_F(ShapeTest, TransparentPixelsAndPointsOutsideHitNothing)
{
	auto aScene = LoadShapes({{"Ring", 0}}, {{50, 50, 0}});
	EXPECT_EQ(0, aScene->GetObjectAt(46, 46, -1, false)) << "top-left pixel";
	EXPECT_EQ(-1, aScene->GetObjectAt(50, 50, -1, false)) << "a transparent pixel";
	EXPECT_EQ(-1, aScene->GetObjectAt(45, 50, -1, false)) << "just left of the sector";
	EXPECT_EQ(-1, aScene->GetObjectAt(46, 54, -1, false)) << "just below it";
}

TEST_F(ShapeTest, MaskGivesTheShapeAtItsOwnPlace)
{
	// "Lid" is opaque only on its left half; its mask "Lid_Target", hidden, is opaque all over and
	// lies 100 pixels further right.
	auto aScene = LoadShapes({{"Lid", 0}, {"Lid_Target", 1}}, {{50, 50, 0}, {150, 50, 1}});
	ASSERT_EQ(aScene->objects[1].get(), aScene->objects[0]->mMask);
	EXPECT_TRUE(aScene->objects[1]->bOffscreen);
	EXPECT_EQ(-1, aScene->GetObjectAt(47, 50, -1, false)) << "the object's own opaque pixel";
	EXPECT_EQ(0, aScene->GetObjectAt(152, 50, -1, false)) << "where the mask is opaque";
}

TEST_F(ShapeTest, RotatedObjectIsHitOnItsTurnedShapeAndScaledOnItsUnscaledOne)
{
	// Turned by 90 degrees, the opaque left half lies at the bottom.
	auto aScene = LoadShapes({{"Plank", 0}}, {{50, 50, 0, 0, 0, 100, 90}});
	EXPECT_EQ(0, aScene->GetObjectAt(50, 52, -1, false));
	EXPECT_EQ(-1, aScene->GetObjectAt(50, 47, -1, false));
	aScene->objects[0]->rotation = 0;
	aScene->objects[0]->scale = 300;
	EXPECT_EQ(-1, aScene->GetObjectAt(40, 50, -1, false)) << "inside the drawn size only";
}

TEST_F(ShapeTest, OpacityLookupsStayInsideTheSectorAndThePicture)
{
	auto aScene = LoadShapes({{"Ring", 0}}, {{50, 50, 0}});
	Image* anAtlas = aScene->img.get();
	EXPECT_EQ(255, ScnFile::GetFrameAlpha(0, 0, 0, anAtlas, aScene.get(), false));
	EXPECT_EQ(static_cast<int>(0xFF000000u), ScnFile::GetFrameAlpha(1, 7, 7, anAtlas, aScene.get(), true));
	EXPECT_EQ(0, ScnFile::GetFrameAlpha(0, 8, 0, anAtlas, aScene.get(), false)) << "the next sector";
	EXPECT_EQ(0, ScnFile::GetFrameAlpha(2, 0, 0, anAtlas, aScene.get(), false)) << "no such sector";
	EXPECT_EQ(0, ScnFile::GetFrameAlpha(-1, 0, 0, anAtlas, aScene.get(), false));
	EXPECT_EQ(0, ScnFile::GetFrameAlpha(0, 0, 0, nullptr, aScene.get(), false));
	EXPECT_EQ(0, ScnFile::GetFrameAlpha(0, 0, 0, anAtlas, nullptr, false));
	// A band moved above the picture, and one below it, read nothing there.
	ASSERT_TRUE(aScene->SetSectorRows(0, -4, 4));
	EXPECT_EQ(0, ScnFile::GetFrameAlpha(0, 0, 3, anAtlas, aScene.get(), false));
	EXPECT_EQ(255, ScnFile::GetFrameAlpha(0, 0, 4, anAtlas, aScene.get(), false));
	ASSERT_TRUE(aScene->SetSectorRows(0, 4, 12));
	EXPECT_EQ(255, ScnFile::GetFrameAlpha(0, 0, 3, anAtlas, aScene.get(), false));
	EXPECT_EQ(0, ScnFile::GetFrameAlpha(0, 0, 4, anAtlas, aScene.get(), false));
	// An object showing no sector has no shape.
	aScene->objects[0]->frameID = 7;
	EXPECT_EQ(0, aScene->objects[0]->GetAlpha(50, 50, anAtlas, aScene.get(), false));
}

TEST_F(ShapeTest, GroupTargetIsTheLastOfTheGroupWhoseGrownBoxHoldsThePoint)
{
	// Two pieces of group 1 share the box "Cup_Box" at (100, 100), 8 by 8; a third is of group 2.
	auto aScene = LoadShapes({{"Cup", 0}, {"Cup_Box", 1}},
							 {{10, 10, 0}, {20, 10, 0}, {30, 10, 0},
							  {100, 100, 1}});
	for (int i = 0; i < 3; i++)
		aScene->objects[static_cast<size_t>(i)]->mGroupID = i < 2 ? 1 : 2;
	EXPECT_EQ(aScene->objects[1].get(), aScene->GetGroupTarget(96 - 15, 96 - 15, 1));
	EXPECT_EQ(aScene->objects[1].get(), aScene->GetGroupTarget(103 + 15, 103 + 15, 1));
	EXPECT_EQ(nullptr, aScene->GetGroupTarget(104 + 15, 100, 1));
	EXPECT_EQ(aScene->objects[2].get(), aScene->GetGroupTarget(100, 100, 2));
	EXPECT_EQ(nullptr, aScene->GetGroupTarget(100, 100, 3));
}
