/*
 * Checks the Mahjong rules alone, with no window or host: dealing, which tiles are free, clicking,
 * shuffling, solving, drawing positions and saves. Boards come in two ways, dealt from a layout of
 * one byte per place, or loaded from a hand-made save when a test needs known kinds. Clicks pass
 * through HitTest, which finds a place under the mouse, and then Click, which changes the
 * selection or removes a pair. Dealing and shuffling draw from the global rand, so tests that
 * depend on the result seed it just before.
 */
#include "minigames/Mahjong.h"
#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace
{

using Fenwix::CSerialization;
using Fenwix::MahjongRules;

// Layer, column, row, the reverse of the row, column, layer order in calcPos, getAt,
// pieceSelectable and BodyCentre.
struct Place
{
	int mL, mX, mY;
};

struct Tile
{
	int mL, mX, mY, mKind;
};

// Builds a layout with a byte for each of the 504 places, zero where no tile goes. The zeros are
// part of the data, so it has to stay a std::string with its length and not pass through a C
// string.
std::string Layout(const std::vector<Place>& thePlaces, char theMark = 1)
{
	std::string aBytes(MahjongRules::kPlaces, '\0');
	for (const Place& aPlace : thePlaces)
		aBytes[MahjongRules::calcPos(aPlace.mY, aPlace.mX, aPlace.mL)] = theMark;
	return aBytes;
}

// Layer 0 all along columns 0 and 6: 24 tiles, every one of them free.
std::vector<Place> SideColumns()
{
	std::vector<Place> aPlaces;
	for (int aY = 0; aY < MahjongRules::kRows; aY++)
	{
		aPlaces.push_back({0, 0, aY});
		aPlaces.push_back({0, 6, aY});
	}
	return aPlaces;
}

// The empty board supplies all 504 keys, which Load insists on; the listed tiles then overwrite
// theirs.
CSerialization StoreOf(const std::vector<Tile>& theTiles)
{
	MahjongRules anEmpty;
	CSerialization aStore;
	anEmpty.Save(aStore);
	for (const Tile& aTile : theTiles)
		aStore.WriteI(CSerialization::IP("Mahjong", MahjongRules::calcPos(aTile.mY, aTile.mX, aTile.mL)), aTile.mKind);
	return aStore;
}

// Each kind in theTiles must occur an even number of times, or Load refuses the board. The check
// is an EXPECT because ASSERT cannot be used in a function that returns a value.
MahjongRules BoardOf(const std::vector<Tile>& theTiles)
{
	MahjongRules aRules;
	EXPECT_TRUE(aRules.Load(StoreOf(theTiles))) << aRules.LoadError();
	return aRules;
}

// Only kinds still on the board get an entry, so the size of the map is the number of different
// kinds and an empty map means an empty board.
std::map<int, int> KindCounts(const MahjongRules& theRules)
{
	std::map<int, int> aCounts;
	for (int aPlace = 0; aPlace < MahjongRules::kPlaces; aPlace++)
		if (theRules.getAt(aPlace) != 0)
			aCounts[theRules.getAt(aPlace)]++;
	return aCounts;
}

// The mouse over a 46 by 56 opaque body.
MahjongRules::BodyHit MouseAt(int theX, int theY)
{
	// Captures the mouse position by value, as the function outlives this call. The edges are
	// excluded: 22 px to the side of the centre hits, 23 px misses.
	return [theX, theY](int theCentreX, int theCentreY) {
		return theX > theCentreX - 23 && theX < theCentreX + 23 && theY > theCentreY - 28 && theY < theCentreY + 28;
	};
}

// Clicks the centre of the place's body, so if another tile's body lies over that point, the click
// goes to that tile instead.
int ClickOn(MahjongRules& theRules, int theY, int theX, int theL)
{
	int aCentreX = 0;
	int aCentreY = 0;
	MahjongRules::BodyCentre(theY, theX, theL, &aCentreX, &aCentreY);
	return theRules.Click(theRules.HitTest(MouseAt(aCentreX, aCentreY)));
}

TEST(MahjongRulesTest, TheDealGivesKindsInPairsCyclingThroughTwelve)
{
	// 28 places on layer 0, marked with assorted non-zero bytes: kinds 1 and 2 four times.
	std::vector<Place> aPlaces;
	// Fills columns 0 and 1 with 12 rows each, then 4 rows of column 2. The 28 tiles are 14 pairs:
	// one for each of the 12 kinds, then a second for kinds 1 and 2.
	for (int anIndex = 0; anIndex < 28; anIndex++)
		aPlaces.push_back({0, anIndex / 12, anIndex % 12});
	std::string aLayout = Layout(aPlaces, static_cast<char>(0xff));
	// This place was marked already, as index 15 of the loop; only its byte changes. Any non-zero
	// byte marks a tile, so the count stays at 28.
	aLayout[MahjongRules::calcPos(3, 1, 0)] = 'x';

	srand(7);
	MahjongRules aRules;
	aRules.Restart(&aLayout);
	// The number that follows the deal, kept to measure below how many the deal consumed.
	int aNext = rand();
	EXPECT_EQ(aRules.Count(), 28);
	for (int aPlace = 0; aPlace < MahjongRules::kPlaces; aPlace++)
		EXPECT_EQ(aRules.getAt(aPlace) != 0, aLayout[aPlace] != 0) << aPlace;
	std::map<int, int> aCounts = KindCounts(aRules);
	EXPECT_EQ(aCounts.size(), 12u);
	for (int aKind = 1; aKind <= 12; aKind++)
		EXPECT_EQ(aCounts[aKind], aKind <= 2 ? 4 : 2) << aKind;

	// The mix draws 2 x 10000 numbers; the same seed deals the same board.
	srand(7);
	for (int aDraw = 0; aDraw < 20000; aDraw++)
		rand();
	EXPECT_EQ(rand(), aNext);
	srand(7);
	MahjongRules aRepeat;
	aRepeat.Restart(&aLayout);
	for (int aPlace = 0; aPlace < MahjongRules::kPlaces; aPlace++)
		EXPECT_EQ(aRepeat.getAt(aPlace), aRules.getAt(aPlace));
}

// An odd layout loses the tile of its last marked place, since a lone tile could never be matched:
// five marks give four tiles and one mark gives none. The short layout has only two bytes and the
// other 502 places count as empty. The long one has ten marked bytes too many, which would give 12
// tiles if they were read.
TEST(MahjongRulesTest, LayoutFilesOfEveryShape)
{
	const std::string aFive = Layout({{0, 2, 2}, {0, 2, 3}, {1, 2, 2}, {0, 4, 4}, {5, 0, 0}});
	const std::string aOne = Layout({{0, 0, 0}});
	const std::string aShort = Layout({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}).substr(0, 2);
	const std::string aLong = Layout({{0, 0, 0}, {0, 0, 1}}) + std::string(10, '\1');
	const struct
	{
		const char* mName;
		const std::string* mLayout;
		int mCount;
		int mEmptied; // a marked place left empty, or -1
	} aCases[] = {
		{"missing", nullptr, 0, -1},
		{"a single place: no pair, no mix", &aOne, 0, MahjongRules::calcPos(0, 0, 0)},
		{"odd: the last place stays empty", &aFive, 4, MahjongRules::calcPos(0, 0, 5)},
		{"short: the missing bytes are empty", &aShort, 2, -1},
		{"long: bytes past 504 are not read", &aLong, 2, -1},
	};
	for (const auto& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mName);
		MahjongRules aRules;
		aRules.Restart(aCase.mLayout);
		EXPECT_EQ(aRules.Count(), aCase.mCount);
		// A deal without tiles counts as solved at once.
		EXPECT_EQ(aRules.IsPuzzleSolved(), aCase.mCount == 0);
		if (aCase.mEmptied >= 0)
		{
			EXPECT_EQ(aRules.getAt(aCase.mEmptied), 0);
		}
		for (const auto& aKind : KindCounts(aRules))
			EXPECT_EQ(aKind.second % 2, 0) << aKind.first;
	}
}

TEST(MahjongRulesTest, OnlyThePlaceDirectlyAboveCoversAndASideMustBeOpen)
{
	// Row 1: columns 0 to 3 on layer 0, column 2 on layer 1; row 5: column 6 with a left
	// neighbour; row 8: column 3 with a tile above and to the left on layer 1; row 10: layer 5.
	const MahjongRules aRules = BoardOf({{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 2}, {0, 3, 1, 2}, {1, 2, 1, 3},
										 {0, 5, 5, 3}, {0, 6, 5, 4}, {0, 3, 8, 4}, {1, 2, 8, 5}, {5, 4, 10, 5}});
	// A side is open at the edge of the board or where the neighbouring place on the same layer is
	// empty. Tile 1,2,1 is therefore free although the layer below it has tiles on both sides.
	const struct
	{
		int mL, mX, mY;
		bool bFree;
	} aCases[] = {
		{0, 0, 1, true},   // column 0, whatever its inner neighbour
		{0, 1, 1, false},  // tiles on both sides
		{0, 2, 1, false},  // covered from directly above
		{0, 3, 1, true},   // its right side is open
		{1, 2, 1, true},   {0, 6, 5, true}, {0, 5, 5, true},
		{0, 3, 8, true},   // the tile above and to the left does not cover it
		{5, 4, 10, true},  // nothing lies above layer 5
		{0, 4, 4, false},  // an empty place
	};
	for (const auto& aCase : aCases)
		EXPECT_EQ(aRules.pieceSelectable(aCase.mY, aCase.mX, aCase.mL), aCase.bFree)
			<< aCase.mL << "," << aCase.mX << "," << aCase.mY;
}

TEST(MahjongRulesTest, ClicksSelectMatchAndIgnoreCoveredTiles)
{
	// Kinds 1 and 2 each have a free pair in the side columns; kind 3 lies as a stack, so its
	// lower tile is covered.
	MahjongRules aRules = BoardOf({{0, 0, 0, 1}, {0, 0, 1, 2}, {0, 6, 0, 1}, {0, 6, 1, 2}, {0, 6, 5, 3}, {1, 6, 5, 3}});
	int aBelowX = 0;
	int aBelowY = 0;
	MahjongRules::BodyCentre(5, 6, 0, &aBelowX, &aBelowY);
	// The top-most body under the mouse is the one on layer 1; the lower one shows at its right.
	EXPECT_EQ(aRules.HitTest(MouseAt(aBelowX, aBelowY)), MahjongRules::calcPos(5, 6, 1));
	// The test body reaches less than 23 px to each side, so a miss at +20 means the upper body is
	// centred at least 3 px further left.
	EXPECT_EQ(aRules.HitTest(MouseAt(aBelowX + 20, aBelowY)), MahjongRules::calcPos(5, 6, 0));
	EXPECT_EQ(aRules.HitTest(MouseAt(600, 600)), -1);

	EXPECT_EQ(ClickOn(aRules, 0, 0, 0), MahjongRules::kSelected);
	// A covered tile is reported but does not disturb the selection, as the next line checks.
	EXPECT_EQ(aRules.Click(aRules.HitTest(MouseAt(aBelowX + 20, aBelowY))), MahjongRules::kCovered);
	EXPECT_EQ(aRules.Selected(), MahjongRules::calcPos(0, 0, 0));
	EXPECT_EQ(ClickOn(aRules, 0, 0, 0), MahjongRules::kSelected); // again: stays selected
	EXPECT_EQ(ClickOn(aRules, 1, 6, 0), MahjongRules::kSelected); // another kind: selection moves
	EXPECT_EQ(aRules.Selected(), MahjongRules::calcPos(1, 6, 0));
	// HitTest gives -1 where there is no tile, and Click takes that as a click on the table.
	EXPECT_EQ(aRules.Click(-1), MahjongRules::kCleared);
	EXPECT_EQ(aRules.Selected(), -1);

	EXPECT_EQ(ClickOn(aRules, 1, 6, 0), MahjongRules::kSelected);
	EXPECT_EQ(ClickOn(aRules, 1, 0, 0), MahjongRules::kRemoved);
	EXPECT_EQ(aRules.Count(), 4);
	EXPECT_EQ(aRules.Selected(), -1);
	EXPECT_EQ(aRules.getAt(1, 0, 0) + aRules.getAt(1, 6, 0), 0);
}

// Plays the 24 tiles down as 12 pairs. The tiles stand only in the two side columns, so they are
// all free and the pairs can go in any order.
TEST(MahjongRulesTest, AFullGameEmptiesTheBoard)
{
	srand(3);
	const std::string aLayout = Layout(SideColumns());
	MahjongRules aRules;
	aRules.Restart(&aLayout);
	ASSERT_EQ(aRules.Count(), 24);
	for (int aPair = 0; aPair < 12; aPair++)
	{
		// Finds the lowest place that still has a tile; the loop ends as soon as aFirst is set.
		int aFirst = -1;
		for (int aPlace = 0; aPlace < MahjongRules::kPlaces && aFirst < 0; aPlace++)
			aFirst = aRules.getAt(aPlace) != 0 ? aPlace : -1;
		ASSERT_GE(aFirst, 0);
		ASSERT_EQ(aRules.Click(aFirst), MahjongRules::kSelected);
		for (int aPlace = aFirst + 1; aPlace < MahjongRules::kPlaces; aPlace++)
			if (aRules.getAt(aPlace) == aRules.getAt(aFirst))
			{
				ASSERT_EQ(aRules.Click(aPlace), MahjongRules::kRemoved);
				// The stop is needed: aFirst has just been emptied and reads 0, so the next empty
				// place would pass as its partner.
				break;
			}
		// Solved exactly on the twelfth pair, not before.
		EXPECT_EQ(aRules.IsPuzzleSolved(), aPair == 11);
	}
	EXPECT_EQ(aRules.Count(), 0);
}

// True when every tile above layer 0 has another directly beneath it.
bool IsGapFree(const MahjongRules& theRules)
{
	for (int anX = 0; anX < MahjongRules::kColumns; anX++)
		for (int aY = 0; aY < MahjongRules::kRows; aY++)
			for (int aL = 1; aL < MahjongRules::kLayers; aL++)
				if (theRules.getAt(aY, anX, aL) != 0 && theRules.getAt(aY, anX, aL - 1) == 0)
					return false;
	return true;
}

TEST(MahjongRulesTest, ShuffleMovesTopTilesToSupportedStacksAndKeepsThemAll)
{
	// Layer 0 full in rows 1 to 9 and one tile in row 0: every move lands on the lowest free layer.
	std::vector<Tile> aTiles = {{0, 0, 0, 1}};
	// Adds 63 tiles to make 64. The kind comes from the size before the push, halved, so indexes 0
	// and 1 share kind 1, 2 and 3 share kind 2, and so on, which keeps each kind even as Load
	// requires.
	for (int anX = 0; anX < MahjongRules::kColumns; anX++)
		for (int aY = 1; aY <= 9; aY++)
			aTiles.push_back({0, anX, aY, static_cast<int>(aTiles.size()) / 2 % 12 + 1});
	// Several seeds, because the moves are random and one lucky shuffle would prove little.
	for (unsigned aSeed = 1; aSeed <= 20; aSeed++)
	{
		MahjongRules aRules = BoardOf(aTiles);
		std::map<int, int> aBefore = KindCounts(aRules);
		srand(aSeed);
		aRules.Shuffle();
		EXPECT_EQ(aRules.Count(), 64);
		EXPECT_EQ(KindCounts(aRules), aBefore);
		EXPECT_TRUE(IsGapFree(aRules)) << aSeed;
		EXPECT_EQ(aRules.getAt(0, 0, 0), 0) << aSeed; // row 0 is never a target
		// Layer 3 stays empty: a shuffle stacks tiles no higher than layer 2.
		for (int aY = 0; aY < MahjongRules::kRows; aY++)
			for (int anX = 0; anX < MahjongRules::kColumns; anX++)
				EXPECT_EQ(aRules.getAt(aY, anX, 3), 0);
	}

	// Layers 0 to 2 full in rows 1 to 9 leave no room: nothing moves.
	std::vector<Tile> aFull;
	for (int aL = 0; aL < 3; aL++)
		for (int anX = 0; anX < MahjongRules::kColumns; anX++)
			for (int aY = 1; aY <= 9; aY++)
				aFull.push_back({aL, anX, aY, 1});
	// The 189 tiles above are all of kind 1, an odd number that Load would refuse; this one makes
	// 190. It lies outside rows 1 to 9 and is free to move, yet has nowhere to go.
	aFull.push_back({0, 3, 11, 1});
	MahjongRules aRules = BoardOf(aFull);
	CSerialization aBefore;
	aRules.Save(aBefore);
	srand(5);
	aRules.Shuffle();
	CSerialization anAfter;
	aRules.Save(anAfter);
	EXPECT_EQ(anAfter.GSerializationStorage, aBefore.GSerializationStorage);
}

// The selected tile may move away and another land in its place: a shuffle drops the selection.
TEST(MahjongRulesTest, ShuffleDropsTheSelection)
{
	MahjongRules aRules = BoardOf({{0, 0, 11, 4}, {0, 6, 11, 4}});
	ASSERT_EQ(ClickOn(aRules, 11, 0, 0), MahjongRules::kSelected);
	srand(1);
	aRules.Shuffle();
	// Makes sure the selected tile really moved; otherwise the check below would not cover a
	// selection left on an empty place.
	ASSERT_EQ(aRules.getAt(11, 0, 0), 0);
	EXPECT_EQ(aRules.Selected(), -1);
}

TEST(MahjongRulesTest, UnsupportedTargetsTakeATileOnlyWhenTwoRemain)
{
	for (unsigned aSeed = 1; aSeed <= 10; aSeed++)
	{
		// Tiles in row 11 neighbour no stack of rows 1 to 9: two of them move all the same.
		MahjongRules aTwo = BoardOf({{0, 0, 11, 4}, {0, 6, 11, 4}});
		srand(aSeed);
		aTwo.Shuffle();
		EXPECT_EQ(aTwo.Count(), 2);
		// Looks at the whole row, so a tile that merely slid along row 11 would fail too.
		for (int anX = 0; anX < MahjongRules::kColumns; anX++)
			EXPECT_EQ(aTwo.getAt(11, anX, 0), 0) << aSeed;

		MahjongRules aFour = BoardOf({{0, 0, 11, 4}, {0, 2, 11, 4}, {0, 4, 11, 5}, {0, 6, 11, 5}});
		srand(aSeed);
		aFour.Shuffle();
		// 4 + 4 + 5 + 5 = 18: with four tiles left, support is still required, so all of them stay
		// in place.
		EXPECT_EQ(aFour.getAt(11, 0, 0) + aFour.getAt(11, 2, 0) + aFour.getAt(11, 4, 0) + aFour.getAt(11, 6, 0), 18);
	}
}

TEST(MahjongRulesTest, SolvePuzzleEmptiesTheBoardOnce)
{
	MahjongRules aRules = BoardOf({{0, 0, 0, 1}, {0, 6, 0, 1}});
	EXPECT_EQ(ClickOn(aRules, 0, 0, 0), MahjongRules::kSelected);
	aRules.SolvePuzzle();
	EXPECT_TRUE(aRules.IsPuzzleSolved());
	EXPECT_EQ(aRules.Selected(), -1);
	EXPECT_TRUE(KindCounts(aRules).empty());
	// A second call on the empty board must change nothing.
	aRules.SolvePuzzle();
	EXPECT_TRUE(aRules.IsPuzzleSolved());
}

TEST(MahjongRulesTest, DrawingPositionsAndTints)
{
	int anX = 0;
	int aY = 0;
	// Row 3, column 2, layer 1. The face below is centred 1 px further left than the body.
	MahjongRules::BodyCentre(3, 2, 1, &anX, &aY);
	EXPECT_EQ(anX, 130);
	EXPECT_EQ(aY, 152);
	MahjongRules::FaceCentre(3, 2, 1, &anX, &aY);
	EXPECT_EQ(anX, 129);
	EXPECT_EQ(aY, 152);
	EXPECT_EQ(MahjongRules::Tint(0), 175);
	// Each layer adds 20, so layer 4 gives 175 + 80 = 255; layer 5 would reach 275 and is held at
	// 255.
	EXPECT_EQ(MahjongRules::Tint(4), 255);
	EXPECT_EQ(MahjongRules::Tint(5), 255);
}

TEST(MahjongRulesTest, SaveAndLoadKeepEveryTileAndRejectDamage)
{
	srand(11);
	const std::string aLayout = Layout(SideColumns());
	MahjongRules aRules;
	aRules.Restart(&aLayout);
	// A tile is selected before saving to show that the selection does not come back with the
	// board.
	ASSERT_EQ(ClickOn(aRules, 0, 0, 0), MahjongRules::kSelected);
	CSerialization aStore;
	aRules.Save(aStore);
	// Six layers of seven columns and twelve rows, empty places included; the selection has no
	// entry of its own.
	EXPECT_EQ(aStore.GSerializationStorage.size(), 504u);
	EXPECT_EQ(aStore.Read("Mahjong_503"), "0");
	EXPECT_EQ(aStore.Read("Mahjong_0"), std::to_string(aRules.getAt(0)));

	MahjongRules aLoaded;
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	EXPECT_EQ(aLoaded.Count(), 24);
	EXPECT_EQ(aLoaded.Selected(), -1);
	for (int aPlace = 0; aPlace < MahjongRules::kPlaces; aPlace++)
		EXPECT_EQ(aLoaded.getAt(aPlace), aRules.getAt(aPlace));

	// Place 100 is empty in this save and each kind occurs twice, so writing kind 1 there makes
	// three of them, and clearing place 0 leaves its partner alone. The board under test holds
	// just two tiles of kind 1, unlike the 24 saved, so a partly applied load would alter the
	// count or the tile compared.
	Fenwix::Test::ExpectDamagedSavesRefused(
		aStore,
		{
			{"Mahjong_250", nullptr},
			{"Mahjong_100", "13"},
			{"Mahjong_100", "-1"},
			{"Mahjong_100", "one"},
			{"Mahjong_100", "1"}, // odd kind count
			{"Mahjong_0", "0"},   // a tile lost
		},
		[] { return BoardOf({{0, 0, 0, 1}, {0, 6, 0, 1}}); },
		[](const MahjongRules& theRules) { return std::make_pair(theRules.Count(), theRules.getAt(0, 6, 0)); });
}

} // namespace
