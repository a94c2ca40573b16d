/*
 * Finding, hiding, choosing, reordering and picking up the objects of a scene are checked here. A
 * test builds its own scene, usually from a list of type names, so that an object's index is its
 * place in that list and the expected numbers can be read against it. It then calls the scene and
 * looks at the object flags, the list order and mItems, which holds indexes into the object list.
 * Random choices are checked by properties that hold for whatever is drawn. The global gCheatMode
 * outlives a scene and is put back after each test.
 */
#include "SceneFixture.h"

#include "common/CheatMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::SceneFixture;

namespace
{

class ItemsTest : public SceneFixture
{
protected:
	void TearDown() override
	{
		// TearDown also runs after a failed fatal assertion, so a test that sets this to 1 cannot
		// change how a later one fills its items.
		gCheatMode = 0;
		SceneFixture::TearDown();
	}
};

// Takes the list by value, so the scene's own order is untouched; it serves where the set of items
// matters and the order of drawing does not.
std::vector<int> Sorted(std::vector<int> theItems)
{
	std::sort(theItems.begin(), theItems.end());
	return theItems;
}

} // namespace

TEST_F(ItemsTest, TestSceneGivesItsNamesItemsAndPickUp)
{
	auto aScene = LoadTestScene();
	SceneTest::ExpectTestSceneNamesItemsAndPickUp(*aScene);
}

TEST_F(ItemsTest, FindsByDisplayOrTypeNameFirstInListOrder)
{
	// Both vases are looked up under "Vase" and become "Blue vase", so index 1 answers as the
	// first of the two, while "vase_2" matches a type name and gives 2.
	mApp->SetString("Vase", L"Blue vase");
	auto aScene = LoadOnePerType({"Lamp", "Vase_1", "Vase_2"});
	EXPECT_EQ(1, aScene->FindObjByNameID("blue VASE"));
	EXPECT_EQ(2, aScene->FindObjByNameID("vase_2"));
	EXPECT_EQ(-1, aScene->FindObjByNameID("Vase")) << "the display name before the string table does not count";
	EXPECT_EQ(-1, aScene->FindObjByNameID(nullptr));
	EXPECT_EQ(nullptr, aScene->FindObjByName("Chair"));
	EXPECT_EQ(aScene->objects[0].get(), aScene->FindObjByName("LAMP"));
}

TEST_F(ItemsTest, GroupsByTypeNamePrefix)
{
	auto aScene = LoadOnePerType({"Door_open", "door_closed", "Window"});
	aScene->objects[2]->x = 999;
	aScene->HideItems("DOOR");
	EXPECT_TRUE(aScene->objects[0]->bOffscreen);
	EXPECT_TRUE(aScene->objects[1]->bOffscreen);
	EXPECT_FALSE(aScene->objects[2]->bOffscreen);
	// The longer prefix fits "door_closed" alone, so index 1 comes back while index 0 stays
	// hidden.
	aScene->ShowItems("door_c");
	EXPECT_TRUE(aScene->objects[0]->bOffscreen);
	EXPECT_FALSE(aScene->objects[1]->bOffscreen);

	aScene->objects[1]->mAlpha = 10;
	// A reset also restores the alpha, from 10 to 255, but leaves the window at 999 because its
	// type name lacks the prefix.
	aScene->ResetItems("Door");
	EXPECT_FALSE(aScene->objects[0]->bOffscreen);
	EXPECT_EQ(255, aScene->objects[1]->mAlpha);
	EXPECT_EQ(999, aScene->objects[2]->x);
	aScene->ShowItems(nullptr);
	EXPECT_EQ(40, aScene->objects[2]->x) << "a null prefix resets every object";
	// Null means every object when showing but none when hiding.
	aScene->HideItems(nullptr);
	EXPECT_FALSE(aScene->objects[2]->bOffscreen);
}

// Two keys and four other eligible objects; a pick of one key brings the other.
TEST_F(ItemsTest, FillItemsTakesRandomEligibleObjectsWithTheirCopies)
{
	auto aScene = LoadOnePerType({"Key_1", "Cup", "Key_2", "Pen", "Hat", "Box"});
	// Gathers the sizes met over the 40 seeds. The last check wants both 3 and 4, which proves
	// that draws with and without an added copy really occurred.
	std::set<size_t> aSizes;
	for (unsigned int aSeed = 1; aSeed <= 40; aSeed++)
	{
		srand(aSeed);
		aScene->mItems.clear();
		aScene->FillItems(3, false);
		const std::vector<int>& anItems = aScene->mItems;
		ASSERT_GE(anItems.size(), 3u);
		auto IsKey = [](int theIndex) { return theIndex == 0 || theIndex == 2; };
		// The first three entries are the picks, and copies follow them. One key among the picks
		// brings the other, 3 + 1 = 4; no key or both keys leave 3.
		long aPickedKeys = std::count_if(anItems.begin(), anItems.begin() + 3, IsKey);
		EXPECT_EQ(aPickedKeys == 1 ? 4u : 3u, anItems.size()) << "seed " << aSeed;
		long aKeys = std::count_if(anItems.begin(), anItems.end(), IsKey);
		EXPECT_TRUE(aKeys == 0 || aKeys == 2) << "seed " << aSeed;
		EXPECT_EQ(anItems.size(), std::set<int>(anItems.begin(), anItems.end()).size()) << "seed " << aSeed;
		aSizes.insert(anItems.size());
	}
	EXPECT_EQ(std::set<size_t>({3, 4}), aSizes);
}

TEST_F(ItemsTest, FillItemsLeavesOutWhatCannotBeFound)
{
	// Animated, a decoration, a shadow, hidden, a portal, then the only eligible one.
	auto aScene = LoadOnePerType({"Clock", "Smoke", "Pot", "Ghost", "portal_Hall", "Pen"}, {0x1, 0x2});
	aScene->objects[2]->bShadowObject = true;
	aScene->objects[3]->bOffscreen = true;
	// Ten are asked for but one object is eligible, so the fill has to end when the candidates run
	// out.
	aScene->FillItems(10, false);
	EXPECT_EQ(std::vector<int>({5}), aScene->mItems);
	aScene->FillItems(10, false);
	EXPECT_EQ(std::vector<int>({5}), aScene->mItems) << "an item already listed is not added again";
}

TEST_F(ItemsTest, CopiesComeWithAnItemWhateverElseKeepsThemOut)
{
	// The copies are animated and a portal; the hidden one and the decoration stay out.
	auto aScene = LoadOnePerType({"Cup_1", "Cup_2", "portal_Cup", "Cup_3", "Cup_4"}, {0, 0x1, 0, 0, 0x2});
	// Loading would name this object "Portal cup", hide it and mark it as a decoration. Undoing
	// that makes it a copy of "Cup" that is still a portal. Index 0 is then the one possible pick,
	// so no seed is needed.
	aScene->objects[2]->mObjectName = "Cup";
	aScene->objects[2]->bOffscreen = false;
	aScene->objects[2]->flags = 0;
	aScene->objects[3]->bOffscreen = true;
	aScene->FillItems(1, false);
	EXPECT_EQ(std::vector<int>({0, 1, 2}), aScene->mItems);
}

TEST_F(ItemsTest, FillItemsCountsAndCheatMode)
{
	auto aScene = LoadOnePerType({"Cup", "Pen", "Hat", "Box"});
	aScene->FillItems(-3, false);
	EXPECT_TRUE(aScene->mItems.empty()) << "a negative count takes nothing";
	// Neither index exists among four objects. Both entries stay in the list, so one new item
	// makes 2 + 1 = 3.
	aScene->mItems = {99, -1};
	aScene->FillItems(1, false);
	EXPECT_EQ(3u, aScene->mItems.size()) << "stale entries are skipped, not read";

	gCheatMode = 1;
	aScene->mItems.clear();
	// With the mode on, a count of 0 still takes nothing, while a count of 1 takes all four
	// objects.
	aScene->FillItems(0, false);
	EXPECT_TRUE(aScene->mItems.empty());
	aScene->FillItems(1, false);
	EXPECT_EQ(std::vector<int>({0, 1, 2, 3}), Sorted(aScene->mItems));
}

TEST_F(ItemsTest, SixObjectsOfOneNameAreTheBonusGroupAndNeverItems)
{
	auto aScene = LoadOnePerType({"Coin_1", "Coin_2", "Coin_3", "Cup", "Coin_4", "Coin_5", "COIN_6"}, {0, 0, 0, 0, 0x2});
	EXPECT_EQ(6, aScene->mBonusItems);
	EXPECT_EQ("Coin", aScene->mBonusName);
	// "Coin_4" is a decoration and "COIN_6" differs in case, yet both count towards the six. That
	// leaves "Cup" at index 3 as the single item.
	aScene->FillItems(10, false);
	EXPECT_EQ(std::vector<int>({3}), aScene->mItems);
	aScene->HideBonusItems();
	EXPECT_TRUE(aScene->objects[6]->bOffscreen);
	EXPECT_FALSE(aScene->objects[3]->bOffscreen);

	// Five are no group; the old name stays.
	WriteDat("named", Dat({{0, 0, 0}, {0, 0, 1}, {0, 0, 2},
						   {0, 0, 4}, {0, 0, 5}}));
	// Fetching replaces the objects by the five coins just written, so the count falls to 0.
	ASSERT_TRUE(aScene->FetchDatFile(0));
	EXPECT_EQ(0, aScene->mBonusItems);
	EXPECT_EQ("Coin", aScene->mBonusName);
}

TEST_F(ItemsTest, RandomItemsKeepsSomeOfThePrefixAndHidesTheRest)
{
	auto aScene = LoadOnePerType({"Shard_1", "Shard_2", "Vase", "Shard_3", "Shard_4"}, {0, 0, 0, 0, 0x2});
	srand(7);
	aScene->RandomItems("shard", 2);
	ASSERT_EQ(2u, aScene->mItems.size());
	// Indexes 0, 1 and 3 are the candidates. Two are kept, and the third must be both hidden and
	// marked as picked up, whichever it is.
	for (int anIndex : {0, 1, 3})
	{
		bool isKept = std::count(aScene->mItems.begin(), aScene->mItems.end(), anIndex) == 1;
		EXPECT_EQ(!isKept, aScene->objects[static_cast<size_t>(anIndex)]->bOffscreen) << anIndex;
		EXPECT_EQ(!isKept, aScene->objects[static_cast<size_t>(anIndex)]->bPickedup) << anIndex;
	}
	EXPECT_FALSE(aScene->objects[4]->bPickedup) << "a decoration is never an item";

	aScene->ShowItems(nullptr);
	// The two items of the first round vanish too: the call replaces the list, and a negative
	// count keeps nothing.
	aScene->RandomItems("Shard", -1);
	EXPECT_TRUE(aScene->mItems.empty());
	EXPECT_TRUE(aScene->objects[0]->bPickedup);
	aScene->AddManualItem("vase");
	aScene->AddManualItem("Chair");
	EXPECT_EQ(std::vector<int>({2}), aScene->mItems);
}

TEST_F(ItemsTest, ReorderingMovesOneObjectAndAdjustsNoIndex)
{
	auto aScene = LoadOnePerType({"A", "B", "C", "D"});
	aScene->mItems = {1};
	ScnObject* aB = aScene->objects[1].get();
	// A B C D becomes A C D B. The stored item 1 now points at C, so whoever reorders must correct
	// the indexes they hold; mID still tells B apart.
	EXPECT_EQ(3, aScene->MoveToTop(aB));
	EXPECT_EQ("ACDB", std::string(aScene->GetObjectName(0)) + aScene->GetObjectName(1) + aScene->GetObjectName(2) +
						  aScene->GetObjectName(3));
	EXPECT_EQ(std::vector<int>({1}), aScene->mItems);
	EXPECT_EQ(1, aB->mID);
	// D goes from index 2 to the front, giving D A C B, and the next call sends it to the end,
	// giving A C B D. The result is the object's new index.
	EXPECT_EQ(0, aScene->MoveToBottom(2));
	EXPECT_EQ("D", std::string(aScene->GetObjectName(0)));
	EXPECT_EQ(3, aScene->MoveToTop(0));
	EXPECT_EQ("D", std::string(aScene->GetObjectName(3)));

	// An object that is not in the list is refused with -1, just like an index outside 0 to 3, and
	// the order stays as it was.
	ScnObject anOutsider;
	for (int aResult : {aScene->MoveToTop(&anOutsider), aScene->MoveToTop(-1), aScene->MoveToTop(4),
						aScene->MoveToBottom(-1), aScene->MoveToBottom(4), aScene->SetObjectInPlace(4),
						aScene->SetObjectInPlace(-1)})
		EXPECT_EQ(-1, aResult);
	EXPECT_EQ("ACBD", std::string(aScene->GetObjectName(0)) + aScene->GetObjectName(1) + aScene->GetObjectName(2) +
						  aScene->GetObjectName(3));
}

TEST_F(ItemsTest, ObjectPutInPlaceGoesHomeToTheBottomDarkened)
{
	auto aScene = LoadOnePerType({"A", "Piece"});
	// The pointer is kept because the piece changes its index from 1 to 0 below.
	ScnObject* aPiece = aScene->objects[1].get();
	aPiece->x += 50;
	aPiece->bProjected = true;
	EXPECT_FALSE(aScene->ObjectInPlace(1));
	EXPECT_EQ(0, aScene->SetObjectInPlace(1));
	EXPECT_EQ(aPiece, aScene->objects[0].get());
	EXPECT_EQ(20, aPiece->x);
	EXPECT_TRUE(aPiece->bDark);
	EXPECT_FALSE(aPiece->bProjected);
	EXPECT_TRUE(aScene->ObjectInPlace(0));
	EXPECT_FALSE(aScene->ObjectInPlace(2));
	EXPECT_FALSE(aScene->ObjectInPlace(-1));
}

TEST_F(ItemsTest, PickUpAndHintStartFromTheObjectsOldClocks)
{
	auto aScene = LoadOnePerType({"Key", "Key_Shadow", "Ring"});
	ScnObject& aKey = *aScene->objects[0];
	aKey.bHint = true;
	// A value other than zero shows that picking up goes on from the old time instead of
	// restarting it.
	aKey.fPickedupTime = 0.25f;
	aScene->PickupObject(0, 900, 700);
	EXPECT_TRUE(aKey.bPickedup);
	EXPECT_FALSE(aKey.bHint);
	EXPECT_EQ(0.25f, aKey.fPickedupTime);
	EXPECT_EQ(900, aKey.mTargetX);
	EXPECT_EQ(700, aKey.mTargetY);
	EXPECT_EQ(1, aKey.cropLeft);
	EXPECT_NE(0u, aScene->objects[1]->flags & ScnObject::FLAG_FADE_OUT) << "the shadow fades out";

	ScnObject& aRing = *aScene->objects[2];
	aRing.bZoomOnPickup = false;
	aScene->PickupObject(2, 0, 0);
	EXPECT_EQ(1, aRing.fPickedupTime) << "an object that does not zoom starts to fade at once";
	aRing.fHintTime = 3;
	aScene->Hint(2);
	EXPECT_TRUE(aRing.bHint);
	EXPECT_EQ(3, aRing.fHintTime);
	// The scene has indexes 0 to 2; these calls have no result to check and must simply return.
	aScene->PickupObject(3, 0, 0);
	aScene->PickupObject(-1, 0, 0);
	aScene->Hint(3);
}
