/*
 * Drives the rules of a pipe puzzle directly: boards are dealt or laid from text, clicked at cell
 * centres, and the water is stepped by hand until it wins or spills. Board() turns eight strings
 * into cells for LayBoard(), ClickCell() turns pieces or opens the valve, and RunWater() then
 * calls Update() until it reports a result. The order matters, because pieces no longer turn once
 * the valve is open. The alpha functions take the place of sprites and decide whether a click hits
 * a piece. Deals come from rand(), so a repeatable deal needs srand() before PlumberRules is
 * constructed.
 */
#include "minigames/Plumber.h"

#include "gamesupport/SceneGameSolutions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

using namespace Fenwix;

// A board from eight rows of eight characters: '.' empty, 'B' valve, 'E' outlet, '|' and '-'
// straight pieces, '1' to '4' the corners.
std::vector<PlumberCell> Board(const char* const theRows[PlumberRules::kH])
{
	// A character's position in this string is its piece kind, so the order must match the PIPE_
	// constants: 'B' is at 1, '|' at 3 and '4' at 8.
	const std::string aKinds = ".BE|-1234";
	std::vector<PlumberCell> aCells;
	for (int aRow = 0; aRow < PlumberRules::kH; ++aRow)
		for (int aColumn = 0; aColumn < PlumberRules::kW; ++aColumn)
		{
			PlumberCell aCell;
			aCell.mType = static_cast<int>(aKinds.find(theRows[aRow][aColumn]));
			// Cells are appended row by row, so column c of row r ends up at index c + r * kW, the
			// layout the click test indexes by hand.
			aCells.push_back(aCell);
		}
	return aCells;
}

// Every piece opaque over its whole tile: 90 by 90, the half-row pieces 90 by 45.
int TileAlpha(int theKind, int theDX, int theDY)
{
	// The offsets are measured from the piece's centre, so half the height is compared: 45 for a
	// full tile, and 22, half of 45 rounded down, for the valve and the outlet.
	int aHalfHeight = theKind == PIPE_BEGIN || theKind == PIPE_END ? 22 : 45;
	return std::abs(theDX) < 45 && std::abs(theDY) < aHalfHeight ? 255 : 0;
}

// Straight pipes opaque only on a band 20 pixels wide along their axis, transparent beside it.
int PipeAlpha(int theKind, int theDX, int theDY)
{
	if (theKind == PIPE_VERT)
		return std::abs(theDX) < 10 && std::abs(theDY) < 45 ? 255 : 0;
	if (theKind == PIPE_HORZ)
		return std::abs(theDY) < 10 && std::abs(theDX) < 45 ? 255 : 0;
	return TileAlpha(theKind, theDX, theDY);
}

// Sprites that reach 70 pixels above their centre, into the half row over row 1.
int TallAlpha(int theKind, int theDX, int theDY)
{
	// The kind is ignored. A click at y 100 on the corner whose centre is clicked at 160 lies
	// about 60 above that centre: inside this sprite's 70, but outside the 45 of TileAlpha.
	return std::abs(theDX) < 45 && theDY > -70 && theDY < 45 ? 255 : 0;
}

// TileAlpha is opaque at the centre of any kind, so the result depends on the cell and the state
// of the game, not on the shape of a picture.
PlumberRules::Click ClickCell(PlumberRules& theRules, int theColumn, int theRow)
{
	PlumberPoint_t aCentre = PlumberRules::CellCentre(theColumn, theRow);
	return theRules.MouseDown(aCentre.mX, aCentre.mY, TileAlpha);
}

// Steps the water until Update() reports something other than FLOW_NOTHING. The limit of 5000 ends
// a run that never finishes; filling all 64 cells at 20 steps each would take 1280.
PlumberRules::Flow RunWater(PlumberRules& theRules, int* theSteps = nullptr)
{
	for (int aStep = 1; aStep <= 5000; ++aStep)
	{
		PlumberRules::Flow aFlow = theRules.Update(1.0f, false);
		if (aFlow != PlumberRules::FLOW_NOTHING)
		{
			// Steps count from 1 and include the one that gave the result. On a timeout theSteps
			// is left untouched, which is why callers start it at 0.
			if (theSteps != nullptr)
				*theSteps = aStep;
			return aFlow;
		}
	}
	return PlumberRules::FLOW_NOTHING;
}

// The water goes down, right, up, right, down, left and down again before it reaches END.
const char* const kWinding[PlumberRules::kH] = {
	".B......",
	".|41----",
	".32|----",
	".4-2----",
	"-|------",
	"-|------",
	"-|------",
	".E......",
};

TEST(PlumberTest, EveryDealIsSolvedByTurningAndTheClickedSolutionWins)
{
	for (unsigned aSeed = 1; aSeed <= 300; ++aSeed)
	{
		SCOPED_TRACE(aSeed);
		// The constructor deals the board, so the seed has to be set before it. SCOPED_TRACE names
		// the seed in a failure, which is enough to repeat that deal.
		srand(aSeed);
		PlumberRules aRules;
		for (int aColumn = 0; aColumn < PlumberRules::kW; ++aColumn)
		{
			EXPECT_EQ(aRules.Cell(aColumn, 0).mType, aColumn == aRules.Begin() ? PIPE_BEGIN : PIPE_EMPTY);
			EXPECT_TRUE(aRules.Cell(aColumn, PlumberRules::kH - 1).mType == PIPE_EMPTY ||
			            aRules.Cell(aColumn, PlumberRules::kH - 1).mType == PIPE_END);
			// The straight pieces and corners have the values from PIPE_VERT up, so one comparison
			// shows that the inner rows hold no gap, valve or outlet.
			for (int aRow = 1; aRow < PlumberRules::kH - 1; ++aRow)
				EXPECT_GE(aRules.Cell(aColumn, aRow).mType, PIPE_VERT);
		}

		std::vector<PlumberCell> aSolved;
		ASSERT_TRUE(SolvePlumberBoard(aRules.Cells(), aRules.Begin(), aSolved));
		// The solver gives the target kinds and the helper reaches them through real clicks, each
		// of which must turn a piece. The macro is needed because a fatal failure inside a helper
		// returns from the helper alone, not from this test.
		ASSERT_NO_FATAL_FAILURE(Fenwix::Test::TurnPipesTo(aRules, aSolved, [&aRules](int theColumn, int theRow) {
			EXPECT_EQ(ClickCell(aRules, theColumn, theRow), PlumberRules::CLICK_TURNED);
		}));
		// The valve comes last, since an open valve stops further turning.
		EXPECT_EQ(ClickCell(aRules, aRules.Begin(), 0), PlumberRules::CLICK_VALVE);
		EXPECT_EQ(RunWater(aRules), PlumberRules::FLOW_WON);
	}
}

TEST(PlumberTest, SeededDealsRepeat)
{
	srand(11);
	PlumberRules aFirst;
	// Seeding again restarts the random sequence; without it the second deal would continue where
	// the first one stopped.
	srand(11);
	PlumberRules aSecond;
	EXPECT_EQ(aFirst.Begin(), aSecond.Begin());
	for (size_t anIndex = 0; anIndex < aFirst.Cells().size(); ++anIndex)
		EXPECT_EQ(aFirst.Cells()[anIndex].mType, aSecond.Cells()[anIndex].mType);
}

TEST(PlumberTest, WaterPassesPiecesAsTheFlowTableSays)
{
	// The first four values index aMoves. SPILL is 4, one past its end, so it must be tested for
	// before mLeaving is used as an index.
	enum { L, U, R, D, SPILL };
	const int aMoves[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
	struct FlowCase
	{
		int mMoving;
		int mKind;
		int mLeaving;
	};
	// Each piece that lets water through appears once for each of its two openings. Corner 1 joins
	// left and bottom: water moving up leaves to the left, and water moving right leaves downward.
	const FlowCase aCases[] = {
		{D, PIPE_VERT, D},        {D, PIPE_CORNER_2, L},    {D, PIPE_CORNER_3, R},
		{U, PIPE_VERT, U},        {U, PIPE_CORNER_1, L},    {U, PIPE_CORNER_4, R},
		{R, PIPE_HORZ, R},        {R, PIPE_CORNER_1, D},    {R, PIPE_CORNER_2, U},
		{L, PIPE_HORZ, L},        {L, PIPE_CORNER_3, U},    {L, PIPE_CORNER_4, D},
		{D, PIPE_HORZ, SPILL},    {D, PIPE_CORNER_1, SPILL}, {R, PIPE_VERT, SPILL},
		{U, PIPE_BEGIN, SPILL},   {D, PIPE_EMPTY, SPILL},   {L, PIPE_CORNER_1, SPILL},
	};
	for (const FlowCase& aCase : aCases)
	{
		SCOPED_TRACE(std::to_string(aCase.mMoving) + " into " + std::to_string(aCase.mKind));
		int aDX = aMoves[aCase.mMoving][0];
		int aDY = aMoves[aCase.mMoving][1];
		// PassWater() rewrites the direction in place and returns false where the piece is closed.
		// For {R, PIPE_CORNER_1, D} the pair (1, 0) becomes (0, 1).
		ASSERT_EQ(PlumberRules::PassWater(aCase.mKind, aDX, aDY), aCase.mLeaving != SPILL);
		if (aCase.mLeaving != SPILL)
		{
			EXPECT_EQ(aDX, aMoves[aCase.mLeaving][0]);
			EXPECT_EQ(aDY, aMoves[aCase.mLeaving][1]);
		}
	}
}

TEST(PlumberTest, ClicksMapToCellsAndHitOnlyTheDrawnPipe)
{
	const char* const aRows[PlumberRules::kH] = {
		"..B.....",
		"..|1----",
		"--|-----",
		"--|-----",
		"--|-----",
		"--|-----",
		"--|-----",
		"..E.....",
	};
	struct ClickCase
	{
		const char* mWhat;
		int mX;
		int mY;
		PlumberRules::PieceAlpha mAlpha;
		PlumberRules::Click mResult;
		int mColumn; // the cell that turns
		int mRow;
	};
	const int aColumn3 = PlumberRules::CellCentre(3, 1).mX;
	const int aColumn2 = PlumberRules::CellCentre(2, 1).mX;
	// The two clicks at y 100 differ just in the alpha function, as do the reasons behind the two
	// at y 250: 5 pixels from the axis is within PipeAlpha's band of 10, while 30 is not.
	const ClickCase aCases[] = {
		{"centre of a corner", aColumn3, 160, TileAlpha, PlumberRules::CLICK_TURNED, 3, 1},
		{"top half row, tile-sized sprite", aColumn3, 100, TileAlpha, PlumberRules::CLICK_NOTHING, 0, 0},
		{"top half row, sprite reaching up", aColumn3, 100, TallAlpha, PlumberRules::CLICK_TURNED, 3, 1},
		{"bottom half row", aColumn2, 680, TileAlpha, PlumberRules::CLICK_NOTHING, 0, 0},
		{"on the pipe", aColumn2 + 5, 250, PipeAlpha, PlumberRules::CLICK_TURNED, 2, 2},
		{"beside the pipe", aColumn2 + 30, 250, PipeAlpha, PlumberRules::CLICK_NOTHING, 0, 0},
		{"left of the board", 40, 250, TileAlpha, PlumberRules::CLICK_NOTHING, 0, 0},
		{"right of the board", 800, 250, TileAlpha, PlumberRules::CLICK_NOTHING, 0, 0},
		{"valve", aColumn2, 92, TileAlpha, PlumberRules::CLICK_VALVE, 0, 0},
	};
	for (const ClickCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mWhat);
		PlumberRules aRules;
		// Each case lays the board afresh, so a turn or an opened valve cannot carry over into the
		// next one.
		ASSERT_TRUE(aRules.LayBoard(Board(aRows), 2));
		EXPECT_EQ(aRules.MouseDown(aCase.mX, aCase.mY, aCase.mAlpha), aCase.mResult);
		std::vector<PlumberCell> anExpected = Board(aRows);
		if (aCase.mResult == PlumberRules::CLICK_TURNED)
		{
			PlumberCell& aTurned = anExpected[aCase.mColumn + aCase.mRow * PlumberRules::kW];
			aTurned.mType = PlumberRules::Turned(aTurned.mType);
		}
		// The whole board is compared, so a click that turned the wrong piece, or a second one
		// besides the right one, would also fail.
		for (size_t anIndex = 0; anIndex < anExpected.size(); ++anIndex)
			EXPECT_EQ(aRules.Cells()[anIndex].mType, anExpected[anIndex].mType) << anIndex;
		EXPECT_EQ(aRules.IsOpened(), aCase.mResult == PlumberRules::CLICK_VALVE);
	}
}

TEST(PlumberTest, CornersTurnClockwiseThroughAllFour)
{
	// The first corner is repeated at the end so that the entry after each of the four is its
	// expected successor, the wrap from corner 4 to corner 1 included.
	const int aCycle[] = {PIPE_CORNER_1, PIPE_CORNER_2, PIPE_CORNER_3, PIPE_CORNER_4, PIPE_CORNER_1};
	for (int anIndex = 0; anIndex < 4; ++anIndex)
		EXPECT_EQ(PlumberRules::Turned(aCycle[anIndex]), aCycle[anIndex + 1]);
	EXPECT_EQ(PlumberRules::Turned(PIPE_VERT), PIPE_HORZ);
	EXPECT_EQ(PlumberRules::Turned(PIPE_HORZ), PIPE_VERT);
	EXPECT_EQ(PlumberRules::Turned(PIPE_BEGIN), PIPE_BEGIN);
	EXPECT_EQ(PlumberRules::Turned(PIPE_END), PIPE_END);
}

TEST(PlumberTest, WaterFillsACellIn20StepsAndTurnsOnEntering)
{
	PlumberRules aRules;
	ASSERT_TRUE(aRules.LayBoard(Board(kWinding), 1));
	EXPECT_TRUE(aRules.HaveMenu());
	ASSERT_EQ(ClickCell(aRules, 1, 0), PlumberRules::CLICK_VALVE);
	EXPECT_FALSE(aRules.HaveMenu());
	// With the valve open, neither a pipe nor the valve itself reacts to a click any more.
	EXPECT_EQ(ClickCell(aRules, 1, 1), PlumberRules::CLICK_NOTHING);
	EXPECT_EQ(ClickCell(aRules, 1, 0), PlumberRules::CLICK_NOTHING);

	// The amount grows by 0.05 a step, so 19 steps leave the valve cell unfilled. The twentieth
	// marks it full and moves the flow to row 1.
	for (int aStep = 1; aStep < 20; ++aStep)
		ASSERT_EQ(aRules.Update(1.0f, false), PlumberRules::FLOW_NOTHING);
	EXPECT_FALSE(aRules.Cell(1, 0).bFull);
	aRules.Update(1.0f, false);
	EXPECT_TRUE(aRules.Cell(1, 0).bFull);
	EXPECT_EQ(aRules.FlowY(), 1);

	// Each filling cell shows its fill advancing in the direction the water leaves it.
	struct Fill
	{
		int mColumn;
		int mRow;
		PlumberCrop_t mCrop; // a quarter filled, 90 by 90 tiles
	};
	// The entries follow the water's route and must stay in that order. A quarter filled leaves 90
	// * 0.75 = 67.5 uncovered, truncated to 67; where the water leaves upward or to the left, the
	// picture is shifted by the same 67 as well.
	const Fill aFills[] = {
		{1, 1, {0, 67, 0, 0, 0, 0}}, {1, 2, {0, 0, 0, 67, 0, 0}}, {2, 2, {67, 0, 0, 0, 0, 67}},
		{2, 1, {0, 0, 0, 67, 0, 0}}, {3, 1, {0, 67, 0, 0, 0, 0}}, {3, 2, {0, 67, 0, 0, 0, 0}},
		{3, 3, {0, 0, 67, 0, 67, 0}}, {2, 3, {0, 0, 67, 0, 67, 0}}, {1, 3, {0, 67, 0, 0, 0, 0}},
	};
	for (const Fill& aFill : aFills)
	{
		SCOPED_TRACE(std::to_string(aFill.mColumn) + "," + std::to_string(aFill.mRow));
		ASSERT_EQ(aRules.FlowX(), aFill.mColumn);
		ASSERT_EQ(aRules.FlowY(), aFill.mRow);
		// Five of a cell's 20 steps give the quarter fill. The loop after the checks runs the
		// other 15, which brings the water into the cell of the next entry.
		for (int aStep = 0; aStep < 5; ++aStep)
			aRules.Update(1.0f, false);
		PlumberCrop_t aCrop = aRules.FillCrop(90, 90);
		EXPECT_EQ(aCrop.mTop, aFill.mCrop.mTop);
		EXPECT_EQ(aCrop.mBottom, aFill.mCrop.mBottom);
		EXPECT_EQ(aCrop.mLeft, aFill.mCrop.mLeft);
		EXPECT_EQ(aCrop.mRight, aFill.mCrop.mRight);
		EXPECT_EQ(aCrop.mShiftX, aFill.mCrop.mShiftX);
		EXPECT_EQ(aCrop.mShiftY, aFill.mCrop.mShiftY);
		for (int aStep = 5; aStep < 20; ++aStep)
			ASSERT_EQ(aRules.Update(1.0f, false), PlumberRules::FLOW_NOTHING);
	}

	// Three more cells down column 1, then the water enters END.
	int aSteps = 0;
	EXPECT_EQ(RunWater(aRules, &aSteps), PlumberRules::FLOW_WON);
	// The three cells take 3 * 20 = 60 steps. The win comes as the water enters the outlet, which
	// is therefore never filled, and it is reported once.
	EXPECT_EQ(aSteps, 60);
	EXPECT_TRUE(aRules.Cell(1, 6).bFull);
	EXPECT_FALSE(aRules.Cell(1, 7).bFull);
	EXPECT_EQ(aRules.Update(1.0f, false), PlumberRules::FLOW_NOTHING);
}

TEST(PlumberTest, SpillsWhereverTheWaterCannotPass)
{
	struct SpillCase
	{
		const char* mWhat;
		const char* mRows[PlumberRules::kH];
		int mCellsFilled; // before the spill, the valve counted
	};
	// The steps follow from the cells filled: the first route fills the valve and six pipes, so it
	// spills after 7 * 20 = 140 steps, and the last one fills three cells and spills after 60.
	const SpillCase aCases[] = {
		{"an empty cell of the last row", {"B.......", "|-------", "|-------", "|-------", "|-------",
		                                    "|-------", "|-------", "...E...."}, 7},
		{"off the board at a side", {"B.......", "2-------", "|-------", "|-------", "|-------",
		                              "|-------", "|-------", "E......."}, 2},
		{"a piece closed toward the water", {"B.......", "|-------", "--------", "|-------",
		                                      "|-------", "|-------", "|-------", "E......."}, 2},
		{"up into an empty top cell", {".B......", ".32-----", "--------", "--------", "--------",
		                                "--------", "--------", ".E......"}, 3},
	};
	for (const SpillCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mWhat);
		std::vector<PlumberCell> aBoard = Board(aCase.mRows);
		int aBegin = 0;
		// The valve is in row 0, so its index is also its column. The loop has no bound and relies
		// on every board above containing a 'B'.
		while (aBoard[aBegin].mType != PIPE_BEGIN)
			++aBegin;
		PlumberRules aRules;
		ASSERT_TRUE(aRules.LayBoard(aBoard, aBegin));
		ASSERT_EQ(ClickCell(aRules, aBegin, 0), PlumberRules::CLICK_VALVE);
		int aSteps = 0;
		EXPECT_EQ(RunWater(aRules, &aSteps), PlumberRules::FLOW_SPILLED);
		EXPECT_EQ(aSteps, 20 * aCase.mCellsFilled);
		// The water stands under the failure message until a new board is dealt.
		EXPECT_EQ(aRules.Update(1.0f, false), PlumberRules::FLOW_NOTHING);
		EXPECT_FALSE(aRules.HaveMenu());
		aRules.ReloadLevel();
		EXPECT_FALSE(aRules.IsOpened());
		EXPECT_TRUE(aRules.HaveMenu());
	}
}

TEST(PlumberTest, WaterWaitsWhileAMessageBoxIsOpen)
{
	PlumberRules aRules;
	ASSERT_TRUE(aRules.LayBoard(Board(kWinding), 1));
	ClickCell(aRules, 1, 0);
	aRules.Update(1.0f, false);
	// One step has run before the box opens. If the 100 steps under the box counted, the valve
	// cell would be full; instead the amount stays at one step's 0.05 and the time at 0.01.
	for (int aStep = 0; aStep < 100; ++aStep)
		EXPECT_EQ(aRules.Update(1.0f, true), PlumberRules::FLOW_NOTHING);
	EXPECT_FLOAT_EQ(aRules.FlowAmount(), 0.05f);
	EXPECT_FLOAT_EQ(aRules.Time(), 0.01f);
	EXPECT_FALSE(aRules.Cell(1, 0).bFull);
}

TEST(PlumberTest, SolverAndBoardLayingRefuseBadBoards)
{
	std::vector<PlumberCell> aSolved;
	const char* const aBlocked[PlumberRules::kH] = {
		"B.......", "|-------", "|-------", "........", "|-------", "|-------", "|-------", "E.......",
	};
	// Row 3 is empty from side to side, so no turning can lead the water past it. The next two
	// calls fail on a start column without a valve and on a list of 3 cells instead of 64.
	EXPECT_FALSE(SolvePlumberBoard(Board(aBlocked), 0, aSolved));
	EXPECT_FALSE(SolvePlumberBoard(Board(aBlocked), 1, aSolved));
	EXPECT_FALSE(SolvePlumberBoard(std::vector<PlumberCell>(3), 0, aSolved));
	EXPECT_TRUE(SolvePlumberBoard(Board(kWinding), 1, aSolved));

	PlumberRules aRules;
	// A copy of the dealt board, against which the end of the test shows that a refused LayBoard()
	// changes nothing.
	std::vector<PlumberCell> aBefore = aRules.Cells();
	std::vector<PlumberCell> aBadKind = Board(kWinding);
	aBadKind[20].mType = PIPE_KINDS;
	EXPECT_FALSE(aRules.LayBoard(aBadKind, 1));
	// The valve of this board is in column 1, so a start column of 2 contradicts the cells.
	EXPECT_FALSE(aRules.LayBoard(Board(kWinding), 2));
	EXPECT_FALSE(aRules.LayBoard(std::vector<PlumberCell>(10), 0));
	for (size_t anIndex = 0; anIndex < aBefore.size(); ++anIndex)
		EXPECT_EQ(aRules.Cells()[anIndex].mType, aBefore[anIndex].mType);
}

} // namespace
