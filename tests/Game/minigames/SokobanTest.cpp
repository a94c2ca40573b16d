/*
 * Checks the sokoban rules on their own, without an application or a window. Levels drawn as rows
 * of text become the three pixel maps the decoder reads, and the decoded map goes to a
 * SokobanRules placed at fixed screen coordinates. The tests then act as a player does: one click
 * selects a stone, a second on one of its arrows starts a slide, and repeated updates carry it to
 * its end, where a verdict tells whether the level is dead or complete. Searched solutions,
 * restarts and saves are run through the same rules.
 */
#include "minigames/Sokoban.h"

#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{

using namespace Fenwix;

const uint32_t kWhite = 0xFFFFFFFF;
const uint32_t kBlack = 0xFF000000;

// The three map sectors of a level drawn as text: '#' wall, '$' stone, '.' place, '*' stone on a
// place, ' ' floor. Pixels are pure black or white, as the atlas maps are.
struct Level
{
	SokobanSector_t mWalls;
	SokobanSector_t mStones;
	SokobanSector_t mPlaces;
};

Level Draw(const std::vector<std::string>& theRows)
{
	Level aLevel;
	for (SokobanSector_t* aSector : {&aLevel.mWalls, &aLevel.mStones, &aLevel.mPlaces})
	{
		// The first row sets the width, so theRows must not be empty and its rows must be equally
		// long, or pixels and size would disagree.
		aSector->mWidth = static_cast<int>(theRows[0].size());
		aSector->mHeight = static_cast<int>(theRows.size());
	}
	for (const std::string& aRow : theRows)
		for (char aMark : aRow)
		{
			aLevel.mWalls.mPixels.push_back(aMark == '#' ? kWhite : kBlack);
			aLevel.mStones.mPixels.push_back(aMark == '$' || aMark == '*' ? kWhite : kBlack);
			aLevel.mPlaces.mPixels.push_back(aMark == '.' || aMark == '*' ? kWhite : kBlack);
		}
	return aLevel;
}

SokobanMap_t Decode(const std::vector<std::string>& theRows)
{
	Level aLevel = Draw(theRows);
	SokobanMap_t aMap;
	std::string anError;
	EXPECT_TRUE(DecodeSokobanMap(aLevel.mWalls, aLevel.mStones, aLevel.mPlaces, aMap, anError)) << anError;
	return aMap;
}

// TILE_REF, 64 pixels wide, centred on cell (0, 0) at (132, 112): the grid's corner is (100, 80).
SokobanRules Rules(const std::vector<std::string>& theRows)
{
	return SokobanRules(Decode(theRows), 132, 112, 64);
}

// Stones: opaque discs of radius 20 with a faint rim to 24. Arrows: opaque squares of 16 pixels
// with a half-transparent rim to 24.
int SpriteAlpha(int theSprite, int theDX, int theDY)
{
	if (theSprite == SokobanRules::SPRITE_STONE)
	{
		int aDistance = theDX * theDX + theDY * theDY;
		// An offset of 22 pixels gives 484, between 400 and 576, so alpha 10: faint, yet enough
		// for a stone to be hit.
		return aDistance <= 20 * 20 ? 255 : (aDistance <= 24 * 24 ? 10 : 0);
	}
	// The larger of the two distances makes the outline a square. At 10 pixels the alpha is 150,
	// which the rules do not count as a hit on an arrow.
	int aReach = std::max(std::abs(theDX), std::abs(theDY));
	return aReach <= 8 ? 255 : (aReach <= 12 ? 150 : 0);
}

int Cell(const SokobanRules& theRules, int theColumn, int theRow)
{
	return theColumn + theRow * theRules.Width();
}

std::string Stones(const SokobanRules& theRules)
{
	// One character per cell with no row breaks. Walls and places are left out, so two strings of
	// one level differ just where the stones do, and a stone in mid-slide shows in neither cell.
	std::string aStones;
	for (const SokobanCell& aCell : theRules.Cells())
		aStones += aCell.bStone ? '$' : '-';
	return aStones;
}

// Selects the stone at theCell and clicks its arrow theDir: true when the slide starts.
bool StartPush(SokobanRules& theRules, int theCell, int theDir)
{
	theRules.MouseDown(theRules.CentreX(theCell), theRules.CentreY(theCell), SpriteAlpha);
	return theRules.MouseDown(theRules.ArrowX(theCell, theDir), theRules.ArrowY(theCell, theDir), SpriteAlpha);
}

SokobanVerdict_t FinishSlide(SokobanRules& theRules)
{
	// The last verdict is kept. A slide takes 20 full steps, so this is the landing's verdict only
	// when the call comes straight after StartPush().
	SokobanVerdict_t aVerdict;
	for (int aStep = 0; aStep < 20; ++aStep)
		aVerdict = theRules.Update(1.0f, false);
	EXPECT_FALSE(theRules.IsSliding());
	return aVerdict;
}

// Seven cells wide, so the stones stand at cells 2 + 2 * 7 = 16 and 3 + 3 * 7 = 24 and the places
// are 18 and 30; the save tests use such numbers in their keys.
const std::vector<std::string> kRoom = {
	"#######",
	"#     #",
	"# $ . #",
	"#  $  #",
	"# .   #",
	"#######",
};

TEST(SokobanTest, TheMapIsReadFromTheBlueOfTheAtlasPixels)
{
	SokobanSector_t aWalls{4, 1, {0xFF000081, 0xFF000080, 0x000000FF, 0xFF000000}};
	SokobanSector_t aStones{4, 1, {0, 0xFFFFFF00, 0, 0xFF0000C0}};
	SokobanSector_t aPlaces{2, 1, {0, 0xFF0000FF}}; // narrower: cells 2 and 3 have no place
	SokobanMap_t aMap;
	std::string anError;
	ASSERT_TRUE(DecodeSokobanMap(aWalls, aStones, aPlaces, aMap, anError)) << anError;
	ASSERT_EQ(aMap.mW, 4);
	ASSERT_EQ(aMap.mH, 1);
	EXPECT_TRUE(aMap.mCells[0].bWall);   // blue 129
	EXPECT_FALSE(aMap.mCells[1].bWall);  // blue 128
	EXPECT_FALSE(aMap.mCells[1].bStone); // red and green do not count
	EXPECT_TRUE(aMap.mCells[1].bLocation);
	EXPECT_TRUE(aMap.mCells[2].bWall);   // alpha does not count either
	EXPECT_TRUE(aMap.mCells[3].bStone);
	EXPECT_FALSE(aMap.mCells[3].bLocation);

	Level aLevel = Draw(kRoom);
	ASSERT_TRUE(DecodeSokobanMap(aLevel.mWalls, aLevel.mStones, aLevel.mPlaces, aMap, anError));
	EXPECT_EQ(aMap.mW, 7);
	EXPECT_EQ(aMap.mH, 6);
	EXPECT_TRUE(aMap.mCells[2 * 7 + 2].bStone);
	EXPECT_TRUE(aMap.mCells[2 * 7 + 4].bLocation);
	EXPECT_TRUE(aMap.mCells[5 * 7 + 6].bWall);
	EXPECT_FALSE(aMap.mCells[1 * 7 + 1].bWall);
}

TEST(SokobanTest, MapsTheGameCannotPlayAreRefused)
{
	struct BadMap
	{
		const char* mWhat;
		SokobanSector_t mWalls;
		SokobanSector_t mStones;
		SokobanSector_t mPlaces;
		const char* mError;
	};
	const std::vector<uint32_t> aFour(4, kBlack);
	const SokobanSector_t aStone{2, 2, {kWhite, kBlack, kBlack, kBlack}};
	const SokobanSector_t aPlace{2, 2, {kBlack, kWhite, kBlack, kBlack}};
	const BadMap aCases[] = {
		{"no cells", {0, 0, {}}, aStone, aPlace, "0 by 0"},
		{"too wide", {65, 1, std::vector<uint32_t>(65, kBlack)}, aStone, aPlace, "65 by 1"},
		{"short of pixels", {2, 2, {kBlack}}, aStone, aPlace, "wall map's pixels"},
		{"negative size", {2, 2, aFour}, {-1, 2, {}}, aPlace, "stone map's pixels"},
		{"stone on a wall", {2, 2, {kWhite, kBlack, kBlack, kBlack}}, aStone, aPlace, "column 0, row 0"},
		{"no place", {2, 2, aFour}, aStone, {2, 2, aFour}, "1 stones for 0 places"},
		{"fewer stones", {2, 2, aFour}, aStone, {2, 2, {kWhite, kWhite, kBlack, kBlack}}, "1 stones for 2 places"},
	};
	for (const BadMap& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mWhat);
		SokobanMap_t aMap;
		std::string anError;
		EXPECT_FALSE(DecodeSokobanMap(aCase.mWalls, aCase.mStones, aCase.mPlaces, aMap, anError));
		EXPECT_NE(anError.find(aCase.mError), std::string::npos) << anError;
		EXPECT_TRUE(aMap.mCells.empty());
	}
}

TEST(SokobanTest, GeometryComesFromTileRef)
{
	SokobanRules aRules = Rules(kRoom);
	EXPECT_EQ(aRules.Pitch(), 64);
	EXPECT_EQ(aRules.CentreX(0), 132);
	EXPECT_EQ(aRules.CentreY(0), 112);
	// Cell (2, 3) is centred at (260, 304); its arrows sit 30 pixels out, the left one at x 230
	// and the lower one at y 334.
	EXPECT_EQ(aRules.CentreX(Cell(aRules, 2, 3)), 100 + 2 * 64 + 32);
	EXPECT_EQ(aRules.CentreY(Cell(aRules, 2, 3)), 80 + 3 * 64 + 32);
	EXPECT_EQ(aRules.ArrowX(Cell(aRules, 2, 3), 0), aRules.CentreX(Cell(aRules, 2, 3)) - 30);
	EXPECT_EQ(aRules.ArrowY(Cell(aRules, 2, 3), 3), aRules.CentreY(Cell(aRules, 2, 3)) + 30);
}

TEST(SokobanTest, ArrowsShowWhereTheCellAheadAndTheCellBehindAreFree)
{
	struct ArrowCase
	{
		const char* mWhat;
		std::vector<std::string> mRows;
		int mColumn;
		int mRow;
		bool mArrows[4]; // left, up, right, down
	};
	// A stone can be pushed when the cell it enters and the cell opposite are both free. In the
	// second case the cell to the right is free but a wall stands on the left, so no arrow shows
	// at all; in the third the neighbouring stone blocks one side of both horizontal pushes.
	const ArrowCase aCases[] = {
		{"alone in a corridor", {"#######", "# .$  #", "#######"}, 3, 1, {true, false, true, false}},
		{"against the corridor's end", {"#####", "#$. #", "#####"}, 1, 1, {false, false, false, false}},
		{"beside another stone", {"######", "#.$$.#", "######"}, 2, 1, {false, false, false, false}},
		{"in the open", {"#####", "#   #", "# $ #", "#  .#", "#####"}, 2, 2, {true, true, true, true}},
	};
	for (const ArrowCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mWhat);
		SokobanRules aRules = Rules(aCase.mRows);
		int aCell = Cell(aRules, aCase.mColumn, aCase.mRow);
		aRules.MouseDown(aRules.CentreX(aCell), aRules.CentreY(aCell), SpriteAlpha);
		ASSERT_EQ(aRules.Selected(), aCell);
		for (int aDir = 0; aDir < 4; ++aDir)
			EXPECT_EQ(aRules.IsAvailable(aDir), aCase.mArrows[aDir]) << aDir;
	}
}

TEST(SokobanTest, StonesAndArrowsAreHitByTheirAlpha)
{
	SokobanRules aRules = Rules(kRoom);
	const int aStone = Cell(aRules, 2, 2);
	aRules.MouseDown(aRules.CentreX(aStone) + 22, aRules.CentreY(aStone), SpriteAlpha); // the faint rim
	EXPECT_EQ(aRules.Selected(), aStone);
	// The arrow's half-transparent rim is no hit: the click falls through and deselects.
	EXPECT_FALSE(aRules.MouseDown(aRules.ArrowX(aStone, 2) + 10, aRules.ArrowY(aStone, 2), SpriteAlpha));
	// The click was 40 pixels right of the stone's centre, beyond its rim of 24, so the stone did
	// not catch it either.
	EXPECT_EQ(aRules.Selected(), -1);
	aRules.MouseDown(aRules.CentreX(aStone), aRules.CentreY(aStone), SpriteAlpha);
	EXPECT_TRUE(aRules.MouseDown(aRules.ArrowX(aStone, 2) + 7, aRules.ArrowY(aStone, 2), SpriteAlpha));
	EXPECT_TRUE(aRules.IsSliding());
	EXPECT_FALSE(aRules.Cells()[aStone].bStone);
}

TEST(SokobanTest, ASlideTakes20StepsIgnoresClicksAndEndsWithTheStoneSelected)
{
	SokobanRules aRules = Rules(kRoom);
	const int aStone = Cell(aRules, 2, 2);
	const int aTarget = Cell(aRules, 3, 2);
	const int anOther = Cell(aRules, 3, 3);
	ASSERT_TRUE(StartPush(aRules, aStone, 2));
	for (int aStep = 1; aStep < 20; ++aStep)
	{
		EXPECT_FALSE(aRules.Update(1.0f, false).bDead);
		if (aStep == 10)
		{
			// Ten of 20 steps cover half the pitch of 64, that is 3.2 pixels a step.
			EXPECT_NEAR(aRules.SlideX(), aRules.CentreX(aStone) + 32.0f, 0.01f);
			EXPECT_FALSE(aRules.MouseDown(aRules.CentreX(anOther), aRules.CentreY(anOther), SpriteAlpha));
			EXPECT_EQ(aRules.Selected(), -1);
			// This call must not count as a step: if it did, the slide would end inside the loop
			// and the check after it would fail.
			EXPECT_FALSE(aRules.Update(1.0f, true).bDead); // the slide waits under a message box
		}
	}
	EXPECT_TRUE(aRules.IsSliding());
	EXPECT_FALSE(aRules.Cells()[aTarget].bStone);
	SokobanVerdict_t aVerdict = aRules.Update(1.0f, false);
	EXPECT_FALSE(aVerdict.bDead);
	EXPECT_FALSE(aVerdict.bComplete);
	EXPECT_TRUE(aRules.Cells()[aTarget].bStone);
	EXPECT_EQ(aRules.Selected(), aTarget);
	// Clicking on no stone deselects it.
	aRules.MouseDown(10, 10, SpriteAlpha);
	EXPECT_EQ(aRules.Selected(), -1);
}

TEST(SokobanTest, TheEndOfASlideJudgesTheLevel)
{
	struct JudgeCase
	{
		const char* mWhat;
		std::vector<std::string> mRows;
		int mColumn;
		int mRow;
		int mDir;
		bool mDead;
		bool mComplete;
	};
	// In the fourth case the stone at column 4, row 3 moves left and closes a square over columns
	// 2 and 3 of rows 2 and 3, none of them places, so the level is dead. In the third the stone
	// also ends in a corner, but that corner is a place and the level is complete.
	const JudgeCase aCases[] = {
		{"into a corner", {"######", "## $ #", "#    #", "#   .#", "######"}, 3, 1, 0, true, false},
		{"into a corner beside a stone that can move",
		 {"######", "## $ #", "# $  #", "#  ..#", "######"}, 3, 1, 0, false, false},
		{"into a corner onto a place", {"######", "#.$  #", "#    #", "######"}, 2, 1, 0, false, true},
		{"forming a 2 by 2 block off the places",
		 {"#######", "#     #", "# $$ .#", "# $ $.#", "#    .#", "#    .#", "#######"}, 4, 3, 0, true, false},
		{"filling the last place with a 2 by 2 block of places",
		 {"######", "#    #", "# ** #", "# *. #", "#  $ #", "#    #", "######"}, 3, 4, 1, true, true},
	};
	for (const JudgeCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mWhat);
		SokobanRules aRules = Rules(aCase.mRows);
		const std::string aFresh = Stones(aRules);
		ASSERT_TRUE(StartPush(aRules, Cell(aRules, aCase.mColumn, aCase.mRow), aCase.mDir));
		SokobanVerdict_t aVerdict = FinishSlide(aRules);
		EXPECT_EQ(aVerdict.bDead, aCase.mDead);
		EXPECT_EQ(aVerdict.bComplete, aCase.mComplete);
		EXPECT_EQ(aRules.Selected() >= 0, !aCase.mComplete || aCase.mDead);
		if (aVerdict.bDead)
		{
			aRules.ReloadLevel();
			EXPECT_EQ(Stones(aRules), aFresh);
			EXPECT_EQ(aRules.Selected(), -1);
		}
	}
}

TEST(SokobanTest, TheSearchedSolutionPlayedByClicksWins)
{
	const std::vector<std::vector<std::string>> aLevels = {
		kRoom,
		{"########", "#  .   #", "# $$ . #", "#  #$  #", "# .    #", "########"},
		{"#######", "#.  # #", "# $   #", "##  $.#", "#     #", "#######"},
	};
	for (const std::vector<std::string>& aRows : aLevels)
	{
		SokobanMap_t aMap = Decode(aRows);
		std::vector<SokobanPush_t> aPushes;
		ASSERT_TRUE(SolveSokobanMap(aMap, aPushes));
		ASSERT_FALSE(aPushes.empty());
		SokobanRules aRules(aMap, 132, 112, 64);
		SokobanVerdict_t aVerdict;
		for (const SokobanPush_t& aPush : aPushes)
		{
			// mCell is where the stone stands when its push is due, so the pushes work only in
			// this order. No verdict before the last may be a win, which shows that the search
			// stops at the first one.
			ASSERT_FALSE(aVerdict.bComplete);
			ASSERT_TRUE(StartPush(aRules, aPush.mCell, aPush.mDir));
			aVerdict = FinishSlide(aRules);
			ASSERT_FALSE(aVerdict.bDead);
		}
		EXPECT_TRUE(aVerdict.bComplete);
		EXPECT_EQ(aRules.Selected(), -1);
	}
}

TEST(SokobanTest, TheSearchFindsNoWinWhereThereIsNone)
{
	std::vector<SokobanPush_t> aPushes;
	// The stone stands in a corner, with walls above and to the left, so no push is possible from
	// the start.
	EXPECT_FALSE(SolveSokobanMap(Decode({"######", "#$   #", "#   .#", "######"}), aPushes));
	// The stone can move, but the place lies in a corridor it cannot reach.
	EXPECT_FALSE(SolveSokobanMap(Decode({"#######", "#  $  #", "#######", "#  .  #", "#######"}), aPushes));
	// With a limit of 2 the search gives up on a level it solves without one.
	EXPECT_FALSE(SolveSokobanMap(Decode(kRoom), aPushes, 2));
}

TEST(SokobanTest, RestartEndsASlideAndRestoresTheLevel)
{
	SokobanRules aRules = Rules(kRoom);
	const std::string aFresh = Stones(aRules);
	ASSERT_TRUE(StartPush(aRules, Cell(aRules, 2, 2), 2));
	FinishSlide(aRules);
	ASSERT_TRUE(StartPush(aRules, Cell(aRules, 3, 3), 0));
	// One slide is finished and a second is under way, so the restart has to undo both.
	aRules.Restart();
	EXPECT_TRUE(aRules.CanRestart());
	EXPECT_FALSE(aRules.IsSliding());
	EXPECT_EQ(Stones(aRules), aFresh);
	EXPECT_EQ(aRules.Selected(), -1);
	EXPECT_FALSE(aRules.Update(1.0f, false).bComplete);
	EXPECT_EQ(Stones(aRules), aFresh);
}

TEST(SokobanTest, ASaveDuringASlideKeepsEveryStone)
{
	SokobanRules aRules = Rules(kRoom);
	ASSERT_TRUE(StartPush(aRules, Cell(aRules, 2, 2), 1));
	aRules.Update(1.0f, false);
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.Read("mIDName"), "sokoban");
	EXPECT_EQ(aStore.Read("mID"), "21");
	// The stone went up from cell 16 to 16 - 7 = 9. One step into the slide the save already has
	// it at its destination, because it is in no cell at that moment and would otherwise be lost.
	EXPECT_EQ(aStore.Read("mCells__9"), "1");
	EXPECT_EQ(aStore.Read("mCells__16"), "0");

	SokobanRules aLoaded = Rules(kRoom);
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	FinishSlide(aRules);
	EXPECT_EQ(Stones(aLoaded), Stones(aRules));
	EXPECT_FALSE(aLoaded.IsSliding());
	EXPECT_EQ(aLoaded.Selected(), -1);
	CSerialization aSecond;
	aLoaded.Save(aSecond);
	// The loaded game is not sliding, yet its save equals the one made in mid-slide, so a save
	// carries no trace of the slide.
	EXPECT_EQ(aSecond.GSerializationStorage, aStore.GSerializationStorage);
}

TEST(SokobanTest, DamagedSavesGiveTheFreshLevel)
{
	SokobanRules aSaved = Rules(kRoom);
	// The save must differ from the fresh level, or a refused load would look the same as an
	// accepted one.
	ASSERT_TRUE(StartPush(aSaved, Cell(aSaved, 2, 2), 1));
	FinishSlide(aSaved);
	CSerialization aGood;
	aSaved.Save(aGood);
	// The good save has stones at cells 9 and 24. Setting cell 8 as well makes three, clearing
	// cell 9 leaves one, and cell 0 is a wall, so these edits fail on the arrangement although the
	// values themselves are well formed.
	Fenwix::Test::ExpectDamagedSavesRefused(
		aGood,
		{
			{"mID", "20", "\"mID\""},
			{"mID", nullptr, "\"mID\""},
			{"mIDName", "simon", "\"mIDName\""},
			{"mIDName", nullptr, "\"mIDName\""},
			{"mCells__41", nullptr, "\"mCells__41\""},
			{"mCells__9", "2", "\"mCells__9\""},
			{"mCells__0", "1", "on a wall"},
			{"mCells__8", "1", "3 stones, the map 2"},
			{"mCells__9", "0", "1 stones, the map 2"},
		},
		[] { return Rules(kRoom); }, Stones);
}

} // namespace
