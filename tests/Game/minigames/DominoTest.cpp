/*
 * Tests the domino rules by themselves, without a window or a host: nine tiles with a digit on
 * each of four edges, and a board of three rows of three places. Scene builds the object list,
 * Game seeds rand() and hands the list to Restart, and the tests then go through the cycle a
 * player's mouse would: Take, MouseMove, PutDown, judged by the DominoDrop that comes back. Tiles
 * and places count from 0 to 8, while Take and Object want object ids, so TileObject and
 * PlaceObject translate. The later tests save a board, sometimes damage the stored values, and
 * load them into a board of another seed.
 */
#include "minigames/Domino.h"
#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"
#include "DominoPlaces.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using DominoPlaces::PlaceX;
using DominoPlaces::PlaceY;

using Fenwix::CSerialization;
using Fenwix::DominoDrop;
using Fenwix::DominoObject_t;
using Fenwix::DominoRules;

// Where the tiles start: inside the bounds and at least 100 pixels from every place.
const int kTileSpots[9][2] = {{170, 284}, {170, 496}, {712, 284}, {712, 496}, {334, 284},
                              {546, 284}, {334, 496}, {546, 496}, {440, 284}};
// A free spot off the board, far enough from every place.
const int kOffBoard[2] = {440, 496};

// The scene as its object file lays it out: a frame, nine tiles, nine places, ten digits.
std::vector<DominoObject_t> Scene()
{
	// Ids follow the order of the list: 0 is the frame, 1 to 9 the tiles, 10 to 18 the places and
	// 19 to 28 the digits. Some tests use these as bare numbers, such as 19 for a digit or index
	// 14 for a place, so inserting an object here shifts them.
	std::vector<DominoObject_t> aScene;
	aScene.push_back({0, "Frame", 440, 390, 640, 640, false, false});
	for (int t = 0; t < 9; ++t)
		aScene.push_back({1 + t, "Tile_" + std::to_string(t + 1), kTileSpots[t][0], kTileSpots[t][1], 100, 100, false, false});
	// Names count from 1 where the rules count from 0: place 4 is named Tile_5_shadow and has id
	// 14.
	for (int s = 0; s < 9; ++s)
		aScene.push_back({10 + s, "Tile_" + std::to_string(s + 1) + "_shadow", PlaceX(s), PlaceY(s), 100, 100, false, true});
	for (int d = 0; d < 10; ++d)
		aScene.push_back({19 + d, std::to_string(d), 900, 700, 20, 20, false, false});
	return aScene;
}

// Seeds before the rules object is made or started, so that the whole deal follows from theSeed.
DominoRules Game(unsigned theSeed)
{
	srand(theSeed);
	DominoRules aRules;
	// EXPECT and not ASSERT, because ASSERT macros return without a value and do not compile in a
	// function that returns one.
	EXPECT_TRUE(aRules.Restart(Scene())) << aRules.MissingName();
	return aRules;
}

// Dereferences without a check, so theId must belong to an object of the scene. Take changes the
// draw order, so fetch the object again after it instead of keeping the reference.
const DominoObject_t& ObjectOf(const DominoRules& theRules, int theId)
{
	return *theRules.Object(theId);
}

// Takes the object (a tile, or a filled place) at its centre and puts it down at the point.
DominoDrop Carry(DominoRules& theRules, int theId, int theX, int theY)
{
	// Taking the object by its exact centre leaves no offset between mouse and tile, so the tile's
	// centre lands on (theX, theY) unless the bounds stop it.
	const DominoObject_t& anObject = ObjectOf(theRules, theId);
	EXPECT_GE(theRules.Take(theId, anObject.mX, anObject.mY), 0);
	theRules.MouseMove(theX, theY);
	return theRules.PutDown();
}

// Works for a tile lying free: a placed tile is hidden and has to be taken through its place's
// object instead.
DominoDrop TileToPlace(DominoRules& theRules, int theTile, int theShadow)
{
	return Carry(theRules, theRules.TileObject(theTile), PlaceX(theShadow), PlaceY(theShadow));
}

TEST(DominoTest, EveryDealFitsTileForTileAndAFullBoardWins)
{
	// Two hundred seeds, since the fit must hold for whatever rand() deals. Tile t belongs in
	// place t, and the places fill row by row, so a new tile is checked against its left and upper
	// neighbours.
	for (unsigned aSeed = 1; aSeed <= 200; ++aSeed)
	{
		DominoRules aRules = Game(aSeed);
		for (int t = 0; t < 9; ++t)
		{
			ASSERT_TRUE(aRules.CanPlaced(t, t)) << "seed " << aSeed << " tile " << t;
			// The ninth tile, t = 8, completes the board, and its put-down reports the win in
			// place of kPlaced.
			ASSERT_EQ(TileToPlace(aRules, t, t), t < 8 ? DominoDrop::kPlaced : DominoDrop::kWon) << aSeed;
			EXPECT_EQ(aRules.PlaceTile(t), t);
			// A placed tile's own object is hidden and the place's object is shown in its stead,
			// so one of the two is visible at a time.
			EXPECT_TRUE(ObjectOf(aRules, aRules.TileObject(t)).bHidden);
			EXPECT_FALSE(ObjectOf(aRules, aRules.PlaceObject(t)).bHidden);
		}
	}
}

TEST(DominoTest, DealsRepeatFromTheSeed)
{
	DominoRules aFirst = Game(77);
	DominoRules aSecond = Game(77);
	for (int t = 0; t < 9; ++t)
		for (int e = 0; e < 4; ++e)
			EXPECT_EQ(aFirst.Number(t, e), aSecond.Number(t, e));
}

TEST(DominoTest, PlacesRefuseFilledPlacesAndDisagreeingEdges)
{
	DominoRules aRules = Game(5);
	// An empty neighbourhood takes any tile.
	EXPECT_EQ(TileToPlace(aRules, 2, 4), DominoDrop::kPlaced);
	// A filled place sends the tile back where it came from.
	EXPECT_EQ(TileToPlace(aRules, 0, 4), DominoDrop::kReturned);
	// The return goes to the spot the tile was taken from, here x = 170, and not to where the
	// mouse let go.
	EXPECT_EQ(ObjectOf(aRules, aRules.TileObject(0)).mX, kTileSpots[0][0]);
	EXPECT_FALSE(ObjectOf(aRules, aRules.TileObject(0)).bHidden);
	// A tile whose left edge disagrees with tile 2's right edge is refused right of it.
	int aMismatch = -1;
	// Edges run left, top, right, bottom from 0 to 3. Place 5 lies right of place 4, so the left
	// digit (edge 0) of the candidate meets the right digit (edge 2) of tile 2. Tile 0 may be
	// chosen too, as its refused put-down left it free.
	for (int t = 0; t < 9 && aMismatch < 0; ++t)
		if (t != 2 && aRules.Number(t, 0) != aRules.Number(2, 2))
			aMismatch = t;
	// A deal in which the left digits all match would leave -1 here, and the lines below would
	// then index with it.
	ASSERT_GE(aMismatch, 0);
	EXPECT_FALSE(aRules.CanPlaced(aMismatch, 5));
	EXPECT_EQ(TileToPlace(aRules, aMismatch, 5), DominoDrop::kReturned);
	EXPECT_EQ(aRules.PlaceTile(5), -1);
	// Diagonal places impose nothing.
	EXPECT_TRUE(aRules.CanPlaced(aMismatch, 0));
}

TEST(DominoTest, AFilledPlaceHandsItsTileOver)
{
	DominoRules aRules = Game(6);
	ASSERT_EQ(TileToPlace(aRules, 2, 4), DominoDrop::kPlaced);
	int aPlace = aRules.PlaceObject(4);
	EXPECT_EQ(aRules.DigitsOf(aPlace), 2);

	// Taken out and dropped back on its own place, it goes in again.
	EXPECT_EQ(Carry(aRules, aPlace, PlaceX(4) + 20, PlaceY(4) - 20), DominoDrop::kPlaced);
	// The drop was 20 pixels off the centre both ways and still counted as place 4.
	EXPECT_EQ(aRules.PlaceTile(4), 2);

	// Taken out, the tile stands at the place's centre on top of the draw order.
	int aTile = aRules.Take(aPlace, PlaceX(4) + 7, PlaceY(4) + 3);
	// Take was given the place's id but answers with the tile's: from here on the tile is what
	// moves.
	EXPECT_EQ(aTile, aRules.TileObject(2));
	EXPECT_EQ(aRules.Objects().back().mId, aTile);
	// Grabbing 7 pixels right of the centre does not shift the tile; it appears at the centre
	// itself.
	EXPECT_EQ(ObjectOf(aRules, aTile).mX, PlaceX(4));
	EXPECT_FALSE(ObjectOf(aRules, aTile).bHidden);
	EXPECT_TRUE(ObjectOf(aRules, aPlace).bHidden);
	// With its tile gone the place has no digits to draw; they belong to the tile's own object
	// again.
	EXPECT_EQ(aRules.DigitsOf(aPlace), -1);
	// Places 5 and 7, the neighbours of place 8, are empty, so the tile is accepted whatever its
	// digits are.
	aRules.MouseMove(PlaceX(8), PlaceY(8));
	EXPECT_EQ(aRules.PutDown(), DominoDrop::kPlaced);
	// Put down onto a filled place, a tile taken out of a place goes back into it.
	EXPECT_EQ(TileToPlace(aRules, 0, 0), DominoDrop::kPlaced);
	// Tile 2 came out of place 8, so being refused by the filled place 0 puts it back into place 8
	// and hides it again, rather than leaving it loose.
	EXPECT_EQ(Carry(aRules, aRules.PlaceObject(8), PlaceX(0), PlaceY(0)), DominoDrop::kReturned);
	EXPECT_EQ(aRules.PlaceTile(8), 2);
	EXPECT_TRUE(ObjectOf(aRules, aTile).bHidden);
	EXPECT_EQ(aRules.PlaceTile(0), 0);

	// Put down away from every place, it stays there off the board and can be taken again.
	EXPECT_EQ(Carry(aRules, aRules.PlaceObject(8), kOffBoard[0], kOffBoard[1]), DominoDrop::kLeft);
	EXPECT_EQ(aRules.PlaceTile(8), -1);
	EXPECT_EQ(ObjectOf(aRules, aTile).mX, kOffBoard[0]);
	// Off the board the tile is taken by its own id, no longer through place 8.
	EXPECT_EQ(aRules.Take(aTile, kOffBoard[0], kOffBoard[1]), aTile);
}

TEST(DominoTest, OnlyTilesAreTakenAndCarriedInsideTheBounds)
{
	DominoRules aRules = Game(7);
	EXPECT_EQ(aRules.Take(0, 440, 390), -1) << "the frame";
	EXPECT_EQ(aRules.Take(aRules.PlaceObject(3), PlaceX(3), PlaceY(3)), -1) << "an empty place";
	EXPECT_EQ(aRules.Take(19, 900, 700), -1) << "a digit";
	EXPECT_EQ(aRules.Take(99, 0, 0), -1) << "no such object";

	int aTile = aRules.TileObject(4);
	ASSERT_EQ(aRules.Take(aTile, kTileSpots[4][0] + 10, kTileSpots[4][1] + 5), aTile);
	// The refusal must also leave the hand as it was: the moves below still carry tile 4.
	EXPECT_EQ(aRules.Take(aRules.TileObject(5), kTileSpots[5][0], kTileSpots[5][1]), -1) << "one in hand";
	aRules.MouseMove(300, 300);
	// The tile keeps the offset of the grab: taken 10 right and 5 below its centre, it stands at
	// 300 - 10 = 290 and 300 - 5 = 295.
	EXPECT_EQ(ObjectOf(aRules, aTile).mX, 290);
	EXPECT_EQ(ObjectOf(aRules, aTile).mY, 295);
	aRules.MouseMove(0, 0);
	// The centre stops half a tile inside the bounds that start at 120 and 68: 120 + 50 = 170 and
	// 68 + 50 = 118.
	EXPECT_EQ(ObjectOf(aRules, aTile).mX, 170);
	EXPECT_EQ(ObjectOf(aRules, aTile).mY, 118);
	aRules.MouseMove(5000, 5000);
	// At the far corner the bounds are 762 and 710, so the centre stops at 712 and 660.
	EXPECT_EQ(ObjectOf(aRules, aTile).mX, 712);
	EXPECT_EQ(ObjectOf(aRules, aTile).mY, 660);
}

TEST(DominoTest, TheTileInHandPulsesAndDigitsSitByTheirEdges)
{
	DominoRules aRules = Game(8);
	int aTile = aRules.TileObject(1);
	aRules.Take(aTile, kTileSpots[1][0], kTileSpots[1][1]);
	aRules.Update(50.0f);
	// The numbers agree with 200 + 55 * sin(0.03 * time), the product cut to a whole number: at 50
	// the sine of 1.5 gives 54.86, so 254.
	EXPECT_EQ(aRules.Grey(aTile), 254);
	aRules.Update(100.0f);
	// Updates add up to 150 here; the sine of 4.5 gives -53.76, cut to -53, so 147. Rounding down
	// would give 146.
	EXPECT_EQ(aRules.Grey(aTile), 147) << "sin(4.5) * 55 truncates toward zero";
	EXPECT_EQ(aRules.Grey(aRules.TileObject(2)), 255);
	EXPECT_EQ(aRules.DigitsOf(aTile), 1);
	EXPECT_EQ(aRules.DigitsOf(0), -1);

	int aDx, aDy;
	// The offset depends on whether the digit sits on a tile or on a filled place, so both kinds
	// are sampled.
	DominoRules::DigitOffset(0, false, aDx, aDy);
	EXPECT_EQ(aDx, -38);
	EXPECT_EQ(aDy, -3);
	DominoRules::DigitOffset(3, true, aDx, aDy);
	EXPECT_EQ(aDx, -8);
	EXPECT_EQ(aDy, 22);
}

TEST(DominoTest, ResetPutsTheSceneBackAndKeepsTheDigits)
{
	DominoRules aRules = Game(9);
	int aDigits[9][4];
	for (int t = 0; t < 9; ++t)
		for (int e = 0; e < 4; ++e)
			aDigits[t][e] = aRules.Number(t, e);
	// Leaves the board in three states at once before the restart: tile 0 in a place, tile 3 loose
	// off its start and tile 5 in hand.
	TileToPlace(aRules, 0, 0);
	Carry(aRules, aRules.TileObject(3), kOffBoard[0], kOffBoard[1]);
	aRules.Take(aRules.TileObject(5), kTileSpots[5][0], kTileSpots[5][1]);

	ASSERT_TRUE(aRules.Restart(Scene()));
	EXPECT_FALSE(aRules.IsHolding());
	std::vector<DominoObject_t> aScene = Scene();
	ASSERT_EQ(aRules.Objects().size(), aScene.size());
	for (size_t i = 0; i < aScene.size(); ++i)
	{
		// Taking tiles had moved them to the end of the draw order, so comparing ids index by
		// index shows that the order is restored as well.
		EXPECT_EQ(aRules.Objects()[i].mId, aScene[i].mId);
		EXPECT_EQ(aRules.Objects()[i].mX, aScene[i].mX);
		bool isTile = i >= 1 && i <= 9;
		// On an empty board the frame and the tiles are shown. The digits went in with both flags
		// false, so it is Restart that hides them.
		EXPECT_EQ(aRules.Objects()[i].bHidden, !isTile && i != 0) << aScene[i].mName;
	}
	for (int t = 0; t < 9; ++t)
	{
		EXPECT_EQ(aRules.PlaceTile(t), -1);
		for (int e = 0; e < 4; ++e)
			EXPECT_EQ(aRules.Number(t, e), aDigits[t][e]);
	}
}

TEST(DominoTest, AMissingObjectIsNamedAndNamesIgnoreCase)
{
	std::vector<DominoObject_t> aScene = Scene();
	aScene[1].mName = "TILE_1";
	// Index 14 is the place named Tile_5_shadow. The upper-case TILE_1 must still be found, so
	// that this is the name reported.
	aScene.erase(aScene.begin() + 14);
	DominoRules aRules;
	EXPECT_FALSE(aRules.Restart(aScene));
	EXPECT_EQ(aRules.MissingName(), "Tile_5_shadow");
	EXPECT_EQ(aRules.TileObject(0), 1);
	EXPECT_EQ(aRules.Take(1, kTileSpots[0][0], kTileSpots[0][1]), -1) << "an incomplete board takes nothing";
	EXPECT_FALSE(aRules.Load(CSerialization()));
}

// The index under which a saved object of the name was written.
int SavedIndex(const CSerialization& theStore, const std::string& theName)
{
	// A missing key reads as an empty string, which ends the search; it therefore relies on names
	// being saved without a gap.
	for (int i = 0; !theStore.Read(CSerialization::IP("domino_name", i)).empty(); ++i)
		if (theStore.Read(CSerialization::IP("domino_name", i)) == theName)
			return i;
	return -1;
}

void SetSaved(CSerialization& theStore, const std::string& theName, const char* theField, const std::string& theValue)
{
	// Objects are saved in draw order, so a tile that was moved has an index other than its id and
	// must be looked up by name.
	int anIndex = SavedIndex(theStore, theName);
	ASSERT_GE(anIndex, 0) << theName;
	theStore.Write(CSerialization::IP(theField, anIndex), theValue);
}

TEST(DominoTest, ASaveWithATileTakenOutRestoresItOffTheBoard)
{
	DominoRules aRules = Game(10);
	TileToPlace(aRules, 0, 0);
	TileToPlace(aRules, 1, 1);
	// The tile stays in hand while the board is saved, which is the state under test.
	int aTile = aRules.Take(aRules.PlaceObject(1), PlaceX(1), PlaceY(1));
	aRules.MouseMove(kOffBoard[0], kOffBoard[1]);
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.Read("domino_shadow_id_1"), "-1");
	// The scene has 29 objects, so 28 is the last index.
	EXPECT_EQ(SavedIndex(aStore, "Tile_2"), 28) << "on top of the draw order";
	EXPECT_EQ(aStore.Read("domino_offscreen_0"), "0");

	// Another seed deals other digits, so the equal digits below have to come from the save.
	DominoRules aLoaded = Game(11);
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	EXPECT_FALSE(aLoaded.IsHolding());
	EXPECT_EQ(aLoaded.PlaceTile(0), 0);
	EXPECT_EQ(aLoaded.PlaceTile(1), -1);
	EXPECT_EQ(ObjectOf(aLoaded, aTile).mX, kOffBoard[0]);
	EXPECT_EQ(ObjectOf(aLoaded, aTile).mY, kOffBoard[1]);
	EXPECT_FALSE(ObjectOf(aLoaded, aTile).bHidden);
	EXPECT_TRUE(ObjectOf(aLoaded, aRules.PlaceObject(1)).bHidden);
	// Tile 1 was saved at index 28, yet after loading it is back at index 2, where the scene lists
	// it.
	EXPECT_EQ(aLoaded.Objects()[2].mId, 2) << "the draw order is the file's";
	for (int t = 0; t < 9; ++t)
		for (int e = 0; e < 4; ++e)
			EXPECT_EQ(aLoaded.Number(t, e), aRules.Number(t, e));
	// Tile 1 fits beside tile 0 again, which needs the digits and the filled place 0 restored
	// together.
	EXPECT_EQ(TileToPlace(aLoaded, 1, 1), DominoDrop::kPlaced);
}

TEST(DominoTest, DamagedSavesLeaveTheFreshBoardAlone)
{
	// A saved game with tile 0 in place 0.
	DominoRules aSaved = Game(12);
	TileToPlace(aSaved, 0, 0);
	CSerialization aGood;
	aSaved.Save(aGood);

	// Digits are stored as tile * 4 + edge: number 2 is tile 0's right edge and number 4 tile 1's
	// left edge, which must agree. Rows that change several values keep the rest consistent, so
	// that the named rule is the one broken.
	Fenwix::Test::ExpectDamagedSavesRefused(
		aGood,
		{
			{"digit out of range", [](CSerialization& s) { s.WriteI("domino_number_7", 10); }},
			{"digits that do not fit tile for tile",
			 [](CSerialization& s) { s.WriteI("domino_number_2", (s.ReadI("domino_number_4") + 1) % 10); }},
			{"place mark out of range", [](CSerialization& s) { s.WriteI("domino_shadow_id_3", 9); }},
			{"one tile in two places",
			 [](CSerialization& s) {
				 s.WriteI("domino_shadow_id_1", 0);
				 // Shows place 1 as a filled place would be, leaving the double use of tile 0 as
				 // the fault.
				 SetSaved(s, "Tile_2_shadow", "domino_offscreen", "0");
			 }},
			{"a placed tile against its neighbour",
			 [](CSerialization& s) {
				 // Only tile 8's right edge is not 0: in place 0 it meets tile 1's left edge.
				 for (int i = 0; i < 36; ++i)
					 s.WriteI(CSerialization::IP("domino_number", i), i == 34 ? 5 : 0);
				 // Index 34 is 8 * 4 + 2, the right edge of tile 8. In the solved board nothing
				 // lies right of it, so the digits still fit tile for tile; moved to place 0, its
				 // 5 meets tile 1's 0.
				 s.WriteI("domino_shadow_id_0", 8);
				 s.WriteI("domino_shadow_id_1", 1);
				 // Tile 0 leaves place 0 and is shown again, while tiles 8 and 1 go into places
				 // and are hidden.
				 SetSaved(s, "Tile_1", "domino_offscreen", "0");
				 SetSaved(s, "Tile_9", "domino_offscreen", "1");
				 SetSaved(s, "Tile_2", "domino_offscreen", "1");
				 SetSaved(s, "Tile_2_shadow", "domino_offscreen", "0");
			 }},
			{"a placed tile shown", [](CSerialization& s) { SetSaved(s, "Tile_1", "domino_offscreen", "0"); }},
			{"an empty place shown", [](CSerialization& s) { SetSaved(s, "Tile_5_shadow", "domino_offscreen", "0"); }},
			{"a free tile outside the area", [](CSerialization& s) { SetSaved(s, "Tile_3", "domino_x", "100"); }},
			{"a place moved", [](CSerialization& s) { SetSaved(s, "Tile_5_shadow", "domino_x", "300"); }},
			{"a hidden mark not 0 or 1", [](CSerialization& s) { SetSaved(s, "Tile_4", "domino_offscreen", "yes"); }},
			{"a position missing", [](CSerialization& s) { s.GSerializationStorage.erase("domino_y_28"); }},
		},
		[] { return Game(13); },
		[](const DominoRules& theRules) {
			// One value each from the places, the digits and the positions. The saved board has
			// tile 0 in place 0 and a fresh one has -1 there, so a half-applied load would show.
			return std::make_tuple(theRules.PlaceTile(0), theRules.Number(0, 2),
			                       ObjectOf(theRules, theRules.TileObject(0)).mX);
		});
	DominoRules aRules = Game(13);
	// The undamaged save loads into the same kind of board, so the refusals above are due to the
	// damage.
	EXPECT_TRUE(aRules.Load(aGood)) << aRules.LoadError();
}

} // namespace
