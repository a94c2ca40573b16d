/*
 * Checks how a scene answers lookups, changes frames and sector rows, makes and finds objects,
 * loads its pictures and lets go of its sounds. Each test calls LoadVaseKeyRug, which writes one
 * small scene to disk as "room" and reads it back, so the expected numbers follow from the tables
 * written there. The picture and sound tests also read what the fixture's application and sound
 * manager recorded. Pictures must be registered with the application before the load that asks for
 * them.
 */
#include "SceneFixture.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::Picture;
using SceneTest::SceneFixture;

namespace
{

class ScnFileTest : public SceneFixture
{
protected:
	// Sectors 10 by 20 and 30 by 5; "Vase" has frames 0-1 (sectors 1, 0), "Key" frame 2 (sector 1) and
	// "Rug", the last type, no frame at all.
	std::unique_ptr<ScnFile> LoadVaseKeyRug(bool theLoadImagesNow = true)
	{
		// A type's number is its first index into the frame table {1, 0, 1}, and its frames end
		// where the next type's begin. "Rug" starts at 3, the table's length, and so has none. A
		// record gives x, y and type, then optionally flags, frame and scale.
		WriteScene("room", Scr({{0, 0, 10, 20}, {10, 0, 40, 5}}, {1, 0, 1}, {{"Vase", 0}, {"Key", 2}, {"Rug", 3}}),
				   Dat({{10, 20, 0, 0, 1, 150}, {30, 40, 1}, {50, 60, 0}}));
		return Load("room", false, false, theLoadImagesNow);
	}
};

const Picture SMALL_PICTURE{2, 2, [](int x, int y) { return 0xFF000000u; }};

} // namespace

TEST_F(ScnFileTest, LookupsAnswerInsideTheTablesAndNothingOutside)
{
	auto aScene = LoadVaseKeyRug();
	EXPECT_EQ(0, aScene->GetFrame(0, 1));
	EXPECT_EQ(1, aScene->GetFrame(1, 0));
	EXPECT_EQ(2, aScene->GetFramesMax(0));
	EXPECT_EQ(0, aScene->GetFramesMax(2));
	EXPECT_EQ(30, aScene->GetTileWidth(1));
	EXPECT_EQ(5, aScene->GetTileHeight(1));
	EXPECT_EQ(10, aScene->GetLeft(1));
	EXPECT_STREQ("Key", aScene->GetTypeName(1));
	EXPECT_STREQ("Key", aScene->GetObjectName(1));
	EXPECT_EQ(1, aScene->FindObjType("Key"));
	// The first object shows frame 1 of "Vase", sector 0, at 150 percent.
	EXPECT_EQ(0, aScene->objects[0]->frameID);
	// Sector 0 is 10 by 20, so 150 percent gives 10 * 150 / 100 = 15 and 30.
	EXPECT_EQ(15, aScene->GetObjectWidth(0));
	EXPECT_EQ(30, aScene->GetObjectHeight(0));

	// GetFrame(0, 2) is the subtle case: index 2 exists in the frame table but belongs to "Key",
	// so the limit is the type's own frame count and not the table's length.
	for (short aFrame : {aScene->GetFrame(-1, 0), aScene->GetFrame(3, 0), aScene->GetFrame(0, 2), aScene->GetFrame(0, -1),
					   aScene->GetFrame(2, 0)})
		EXPECT_EQ(-1, aFrame);
	for (int aValue : std::vector<int>{aScene->GetFramesMax(-1), aScene->GetFramesMax(3), aScene->GetTileWidth(2),
					   aScene->GetTileWidth(-1), aScene->GetTileHeight(2), aScene->GetLeft(2), aScene->GetTop(-1),
					   aScene->GetObjectWidth(3), aScene->GetObjectHeight(-1)})
		EXPECT_EQ(0, aValue);
	EXPECT_STREQ("", aScene->GetTypeName(3));
	EXPECT_STREQ("", aScene->GetTypeName(-1));
	EXPECT_STREQ("", aScene->GetObjectName(3));
	EXPECT_STREQ("", aScene->GetObjectName(-1));
	// 255 is the answer for "no such type", and the match is case-sensitive.
	EXPECT_EQ(255, aScene->FindObjType("key"));
	EXPECT_EQ(255, aScene->FindObjType(nullptr));
}

TEST_F(ScnFileTest, SetFrameShowsAFrameOfTheTypeOrAnEmptySector)
{
	auto aScene = LoadVaseKeyRug();
	ScnObject& aVase = *aScene->objects[2];
	// Stands for triangles kept from an earlier projection. SetFrame has to drop them, or the
	// object would go on showing its old picture.
	aVase.bProjected = true;
	aScene->SetFrame(2, 1);
	EXPECT_EQ(0, aVase.frameID);
	EXPECT_FALSE(aVase.bProjected);
	aScene->SetFrame(2, 2);
	EXPECT_EQ(-1, aVase.frameID);
	EXPECT_EQ(0, aScene->GetObjectWidth(2));
	// No object has these indexes; the calls must simply return.
	aScene->SetFrame(3, 0);
	aScene->SetFrame(-1, 0);
}

TEST_F(ScnFileTest, SectorRowsChangeOnlyForAnExistingSectorOfSize0OrMore)
{
	auto aScene = LoadVaseKeyRug();
	EXPECT_TRUE(aScene->SetSectorRows(1, 40, 80));
	EXPECT_EQ(40, aScene->GetTop(1));
	EXPECT_EQ(40, aScene->GetTileHeight(1));
	EXPECT_EQ(30, aScene->GetTileWidth(1));
	// Rows 80 to 40 would give a height of -40. A refused call leaves the sector as it was, which
	// the last line confirms.
	EXPECT_FALSE(aScene->SetSectorRows(1, 80, 40));
	EXPECT_FALSE(aScene->SetSectorRows(2, 0, 1));
	EXPECT_FALSE(aScene->SetSectorRows(-1, 0, 1));
	EXPECT_EQ(40, aScene->GetTileHeight(1));
}

TEST_F(ScnFileTest, NewObjectShowsTheFirstFrameOfItsType)
{
	auto aScene = LoadVaseKeyRug();
	std::unique_ptr<ScnObject> aKey = ScnFile::NewObj(aScene.get(), 1, -5, 7);
	ASSERT_NE(nullptr, aKey);
	EXPECT_EQ(1, aKey->type);
	EXPECT_EQ(1, aKey->frameID);
	EXPECT_EQ(-5, aKey->x);
	EXPECT_EQ(7, aKey->oy);
	EXPECT_EQ(0u, aKey->flags);
	// The position given to NewObj is also the one that SetDefaults goes back to.
	aKey->x = 100;
	aKey->SetDefaults();
	EXPECT_EQ(-5, aKey->x);
	EXPECT_EQ(3u, aScene->objects.size()) << "not added to the scene";
	EXPECT_EQ(-1, ScnFile::NewObj(aScene.get(), 2, 0, 0)->frameID) << "a type without frames";
	EXPECT_EQ(nullptr, ScnFile::NewObj(aScene.get(), 3, 0, 0));
	EXPECT_EQ(nullptr, ScnFile::NewObj(nullptr, 0, 0, 0));
}

TEST_F(ScnFileTest, ObjectsOfATypeAreFoundInListOrder)
{
	auto aScene = LoadVaseKeyRug();
	ScnObject* aFirst = aScene->FindFirstObj(0);
	EXPECT_EQ(aScene->objects[0].get(), aFirst);
	EXPECT_EQ(aScene->objects[2].get(), aScene->FindNextObj(aFirst, 0));
	EXPECT_EQ(nullptr, aScene->FindNextObj(aScene->objects[2].get(), 0));
	EXPECT_EQ(nullptr, aScene->FindFirstObj(2));
	// An object that is not in the list has no successor there, whatever its type.
	ScnObject anOutsider;
	EXPECT_EQ(nullptr, aScene->FindNextObj(&anOutsider, 0));
}

TEST_F(ScnFileTest, PicturesLoadOnceNowOrWhenAsked)
{
	// The keys must match the requested names to the character: the main picture is asked for with
	// backslashes, the thumbnail with slashes.
	mApp->mPictures["Data\\room\\room"] = SMALL_PICTURE;
	mApp->mPictures["Data/room/thumb"] = SMALL_PICTURE;
	auto aScene = LoadVaseKeyRug(false);
	EXPECT_NE(nullptr, aScene->thumb);
	EXPECT_EQ(1, mApp->mImageRequests["Data/room/rain"]);
	EXPECT_EQ(nullptr, aScene->img);
	EXPECT_EQ(0, mApp->mImageRequests["Data\\room\\room"]);
	EXPECT_TRUE(aScene->bLoadImages);

	aScene->LoadImages();
	aScene->LoadImages();
	EXPECT_NE(nullptr, aScene->img);
	EXPECT_EQ(nullptr, aScene->img_bg);
	EXPECT_FALSE(aScene->bLoadImages);
	for (const char* aName : {"Data\\room\\room", "Data\\room\\room_bg", "Data\\room\\room_bg_1"})
		EXPECT_EQ(1, mApp->mImageRequests[aName]) << aName << ": a missing picture is not asked for again";

	// A second scene asks for its pictures itself, so the application's count rises from 1 to 2.
	auto aLoadedNow = Load("room", false, false, true);
	EXPECT_NE(nullptr, aLoadedNow->img);
	EXPECT_EQ(2, mApp->mImageRequests["Data\\room\\room_bg_1"]);
}

// A screen built on a scene is deleted through the scene.
TEST_F(ScnFileTest, DestructionReleasesTheLoadedSoundsThroughTheBaseClass)
{
	struct Screen : public ScnFile
	{
		// A member that needs destroying, which a destructor run for ScnFile alone would leave
		// undone.
		std::vector<std::string> mOwn{"kept"};
		Screen(GameApp* theApp) : ScnFile(theApp, "room", false, false, false) {}
	};
	// Called for the files it writes; the scene it returns is dropped at once.
	LoadVaseKeyRug();
	mSounds->mFiles = {"Data/room/snd/2"};
	std::unique_ptr<ScnFile> aScene = std::make_unique<Screen>(mApp.get());
	aScene->PlaySFX(0);
	aScene->PlaySFX(1);
	aScene->mSteamSnd = 77;
	aScene.reset();
	// Only one of the two sounds played has a file, so a single loaded handle, 10, is released,
	// followed by the 77 set by hand.
	EXPECT_EQ(std::vector<unsigned int>({10, 77}), mSounds->mReleased);
}
