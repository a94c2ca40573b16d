// The side panel's item lines: one per display name with the objects left, the line's object
// following the latest fade, the counted and "#" forms of the text, and the grey strike.
#include "play/ItemList.h"

#include "scenes/ScnObject.h"

#include <gtest/gtest.h>

#include <map>

using namespace Fenwix;

namespace
{

// Objects by display name (the original name the same unless given), all shown and unfound.
std::vector<std::unique_ptr<ScnObject>> Objects(const std::vector<std::pair<std::string, std::string>>& theNames)
{
	std::vector<std::unique_ptr<ScnObject>> anObjects;
	for (const auto& aName : theNames)
	{
		anObjects.emplace_back(new ScnObject());
		anObjects.back()->mObjectName = aName.first;
		anObjects.back()->mOriginalObjectName = aName.second.empty() ? aName.first : aName.second;
	}
	return anObjects;
}

void Find(ScnObject& theObject, float theAlpha, bool bGone)
{
	theObject.bPickedup = true;
	theObject.mAlpha = theAlpha;
	theObject.bOffscreen = bGone;
}

struct Line_s
{
	std::string mName;
	int mCount;
	int mObjID;
	int mID;
};

void ExpectLines(const std::vector<ItemDisplay_s>& theLines, const std::vector<Line_s>& theExpected)
{
	ASSERT_EQ(theLines.size(), theExpected.size());
	for (size_t i = 0; i < theLines.size(); i++)
	{
		SCOPED_TRACE(theExpected[i].mName);
		EXPECT_EQ(theLines[i].mName, theExpected[i].mName);
		EXPECT_EQ(theLines[i].mCount, theExpected[i].mCount);
		EXPECT_EQ(theLines[i].mObjID, theExpected[i].mObjID);
		EXPECT_EQ(theLines[i].mID, theExpected[i].mID);
	}
}

TEST(ItemListTest, LinesGroupByDisplayNameAndCountWhatIsLeft)
{
	// Objects 0 to 4: two holes, a shell, another hole (another case), a decoy not listed.
	auto anObjects = Objects({{"Bullet hole", "bullet hole"}, {"Bullet hole", ""}, {"Bullet shell", ""},
	                          {"BULLET HOLE", ""}, {"Decoy", ""}});
	std::vector<int> anItems = {0, 2, 1, 3};
	ExpectLines(BuildItemList(anItems, anObjects, nullptr), {{"Bullet hole", 3, 3, 0}, {"Bullet shell", 1, 2, 1}});

	// A hole found and still fading out (flag 0x20) counts; hidden it does not.
	Find(*anObjects[1], 120, true);
	anObjects[1]->flags = ScnObject::FLAG_FADE_OUT;
	EXPECT_EQ(BuildItemList(anItems, anObjects, nullptr)[0].mCount, 3);
	anObjects[1]->flags = 0;
	EXPECT_EQ(BuildItemList(anItems, anObjects, nullptr)[0].mCount, 2);
	// Carried to its slot, a hidden object still counts.
	EXPECT_EQ(BuildItemList(anItems, anObjects, anObjects[1].get())[0].mCount, 3);
	// Bad indexes in the list are passed by.
	ExpectLines(BuildItemList({7, -1, 2}, anObjects, nullptr), {{"Bullet shell", 1, 2, 2}});
}

TEST(ItemListTest, TheLineFollowsItsLatestObjectStillVisible)
{
	auto anObjects = Objects({{"Key", ""}, {"Key", ""}, {"Key", ""}});
	std::vector<int> anItems = {0, 1, 2};
	// The last one found and gone: the line stays with the one found before, still fading.
	Find(*anObjects[0], 255, true);
	Find(*anObjects[1], 90, false);
	Find(*anObjects[2], 0, true);
	EXPECT_EQ(BuildItemList(anItems, anObjects, nullptr)[0].mObjID, 1);
	// All gone: the first entry stands for the line.
	Find(*anObjects[1], 0, true);
	Find(*anObjects[0], 0, true);
	EXPECT_EQ(BuildItemList(anItems, anObjects, nullptr)[0].mObjID, 0);
	// One not found wins over earlier ones.
	anObjects[1]->bPickedup = false;
	EXPECT_EQ(BuildItemList(anItems, anObjects, nullptr)[0].mObjID, 1);
}

TEST(ItemListTest, TextCountsFromTwoAndTheHashOverrideWins)
{
	std::map<std::string, std::string> aTable = {{"#Hanoi tower", "Toy tower"}, {"#Coin (3)", "Three coins"}};
	auto aLookup = [&](const std::string& theId) {
		auto aText = aTable.find(theId);
		return aText == aTable.end() ? std::string() : aText->second;
	};
	struct Case
	{
		std::string mName;
		std::string mOriginal;
		int mCount;
		std::string mText;
	};
	const Case aCases[] = {
		{"Bullet hole", "bullet hole", 1, "Bullet hole"},
		{"Bullet hole", "bullet hole", 0, "Bullet hole"},
		{"Bullet hole", "bullet hole", 3, "Bullet hole (3)"},
		{"Tower", "Hanoi tower", 1, "Toy tower"},
		// The override is asked for in the counted form.
		{"Tower", "Hanoi tower", 2, "Tower (2)"},
		{"Coin", "Coin", 3, "Three coins"},
		{"Coin", "Coin", 2, "Coin (2)"},
		// A name is text, never a format.
		{"50%d %s", "x", 2, "50%d %s (2)"},
	};
	for (const Case& aCase : aCases)
	{
		ItemDisplay_s aLine(0, aCase.mName, aCase.mOriginal, aCase.mCount, 0);
		EXPECT_EQ(ItemLineText(aLine, aLookup), aCase.mText) << aCase.mName << " " << aCase.mCount;
	}
}

TEST(ItemListTest, GreyAndStrikeFollowTheFoundObjectsFade)
{
	ScnObject anObject;
	struct Case
	{
		int mCount;
		bool bPickedup;
		float mAlpha;
		int mGrey;
		float mStrike;
	};
	const Case aCases[] = {
		{2, false, 255, 255, 0.0f},  // objects left
		{2, true, 100, 255, 0.0f},   // one of two found: the line stays white
		{1, false, 255, 255, 0.0f},  // the last one not found yet
		{1, true, 255, 255, 0.0f},   // just found, not faded yet
		{1, true, 101.9f, 178, 154.0f / 255.0f},
		{1, true, 0, 128, 1.0f},     // faded
		{0, true, 200, 128, 1.0f},   // none left: grey and struck whatever the object
	};
	for (const Case& aCase : aCases)
	{
		SCOPED_TRACE(testing::Message() << aCase.mCount << " " << aCase.mAlpha);
		anObject.bPickedup = aCase.bPickedup;
		anObject.mAlpha = aCase.mAlpha;
		ItemLineLook_s aLook = ItemLineLook(ItemDisplay_s(0, "x", "x", aCase.mCount, 0), anObject);
		EXPECT_EQ(aLook.mColor, Color(aCase.mGrey, aCase.mGrey, aCase.mGrey, 255));
		EXPECT_FLOAT_EQ(aLook.mStrike, aCase.mStrike);
	}
}

TEST(ItemListTest, ThePictureShowsTheFirstLineWithObjectsLeft)
{
	std::vector<ItemDisplay_s> aLines = {ItemDisplay_s(0, "a", "a", 0, 4), ItemDisplay_s(1, "b", "b", 2, 5),
	                                     ItemDisplay_s(3, "c", "c", 1, 6)};
	ASSERT_NE(FirstLineLeft(aLines), nullptr);
	EXPECT_EQ(FirstLineLeft(aLines)->mObjID, 5);
	aLines[1].mCount = aLines[2].mCount = 0;
	EXPECT_EQ(FirstLineLeft(aLines), nullptr);
}

} // namespace
