/*
 * Deals, plays, solves and draws a board of turnable pipes. A deal walks at random from the valve
 * down to the outlet and gives each cell on the way a straight or a corner as the path needs, in a
 * random orientation. Clicks turn pieces until one on the valve sets the flow's cell and
 * direction; timed steps then fill cell after cell, and PassWater decides whether the next piece
 * takes the water and where it leaves. The solver asks the same PassWater, so it follows the rules
 * of the running game. The screen class shares one scene object among all cells of a kind.
 */
#include "minigames/Plumber.h"

#include "common/CheatMode.h"
#include "core/Common.h"
#include "graphics/Graphics.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "shell/ShellApp.h"

#include <cstdlib>

namespace Fenwix
{

namespace
{

// The water fills five cells a second.
const float kCellsPerSecond = 5.0f;
// The valve wheel turns ten frames a second.
const float kVentilFramesPerSecond = 10.0f;

// Each side is a single bit, so a piece is the union of its two openings, and masking out the
// entry leaves exactly the exit.
enum Side
{
	SIDE_LEFT = 1,
	SIDE_UP = 2,
	SIDE_RIGHT = 4,
	SIDE_DOWN = 8
};

// The sides through which water passes a turnable piece; 0 for the others.
int Openings(int theKind)
{
	switch (theKind)
	{
	case PIPE_VERT: return SIDE_UP | SIDE_DOWN;
	case PIPE_HORZ: return SIDE_LEFT | SIDE_RIGHT;
	case PIPE_CORNER_1: return SIDE_LEFT | SIDE_DOWN;
	case PIPE_CORNER_2: return SIDE_LEFT | SIDE_UP;
	case PIPE_CORNER_3: return SIDE_UP | SIDE_RIGHT;
	case PIPE_CORNER_4: return SIDE_RIGHT | SIDE_DOWN;
	default: return 0;
	}
}

// Only the signs count, the horizontal one first; PassWater hands in a unit step along one axis.
int SideOf(int theDX, int theDY)
{
	if (theDX < 0)
		return SIDE_LEFT;
	if (theDX > 0)
		return SIDE_RIGHT;
	return theDY < 0 ? SIDE_UP : SIDE_DOWN;
}

} // namespace

const char* const PlumberRules::kPieceNames[PIPE_KINDS] = {
	nullptr, "BEGIN", "END", "VERT", "HORZ", "CORNER_1", "CORNER_2", "CORNER_3", "CORNER_4"};
const char* const PlumberRules::kFullPieceNames[PIPE_KINDS] = {
	nullptr,         "BEGIN_FULL",    "END_FULL",      "VERT_FULL",    "HORZ_FULL",
	"CORNER_1_FULL", "CORNER_2_FULL", "CORNER_3_FULL", "CORNER_4_FULL"};

PlumberRules::PlumberRules()
{
	ReloadLevel();
}

bool PlumberRules::IsOnBoard(int theColumn, int theRow)
{
	return theColumn >= 0 && theColumn < kW && theRow >= 0 && theRow < kH;
}

// The flow's cell and direction keep their old values here: MouseDown sets them when the valve
// opens, and neither Update nor DrawCell uses them before that.
void PlumberRules::ReloadLevel()
{
	bOpened = false;
	bEnded = false;
	mClock.Reset();
	mFill.Reset();
	mCells.assign(kW * kH, PlumberCell());
	mBegin = rand() % kW;
	At(mBegin, 0).mType = PIPE_BEGIN;
	WalkPath();
}

// The path from below the valve to the last row, then random pieces everywhere else in the middle
// rows, then END where the walk ended. The walk never steps up and never onto its own cells, and a
// step down is always open, so it ends.
void PlumberRules::WalkPath()
{
	int aColumn = mBegin;
	int aRow = 1;
	// The water reaches the first cell from the valve above it, so that cell counts as entered
	// vertically.
	bool wasVertical = true;
	while (aRow != kH - 1)
	{
		int aStepX = 0;
		int aStepY = 0;
		do
		{
			// Draws 0 to 2 go left, 3 to 5 right and only 6 goes down, which makes the path wind
			// along the rows. A draw that leaves the board or meets a laid cell is repeated.
			int aDraw = rand() % 7;
			aStepX = aDraw < 3 ? -1 : (aDraw < 6 ? 1 : 0);
			aStepY = aDraw == 6 ? 1 : 0;
		} while (!IsOnBoard(aColumn + aStepX, aRow + aStepY) ||
		         At(aColumn + aStepX, aRow + aStepY).mType != PIPE_EMPTY);
		bool isVertical = aStepY != 0;
		// A cell can be shaped only once the step out of it is known: a change between vertical
		// and horizontal needs a corner, going straight on a straight piece. A cell entered from
		// above and left to the right may get any of the four corners; turning brings it to
		// CORNER_3, top and right.
		At(aColumn, aRow).mType = isVertical != wasVertical ? PIPE_CORNER_1 + rand() % 4 : PIPE_VERT + rand() % 2;
		aColumn += aStepX;
		aRow += aStepY;
		wasVertical = isVertical;
	}
	// Indices 8 to 55 are rows 1 to 6. Cells of the path are no longer empty here, so the filler
	// cannot break it.
	for (int anIndex = kW; anIndex < kW * (kH - 1); ++anIndex)
		if (mCells[anIndex].mType == PIPE_EMPTY)
			mCells[anIndex].mType = PIPE_VERT + rand() % 6;
	At(aColumn, aRow).mType = PIPE_END;
}

bool PlumberRules::LayBoard(const std::vector<PlumberCell>& theCells, int theBegin)
{
	// Everything is checked before the first assignment, so a refused board leaves the current
	// game as it was. The size test stands first because the last condition indexes the vector. An
	// END is not asked for.
	if (theCells.size() != static_cast<size_t>(kW * kH) || theBegin < 0 || theBegin >= kW ||
	    theCells[theBegin].mType != PIPE_BEGIN)
		return false;
	for (const PlumberCell& aCell : theCells)
		if (aCell.mType < PIPE_EMPTY || aCell.mType >= PIPE_KINDS)
			return false;
	mCells = theCells;
	mBegin = theBegin;
	bOpened = false;
	bEnded = false;
	mClock.Reset();
	mFill.Reset();
	return true;
}

PlumberPoint_t PlumberRules::CellCentre(int theColumn, int theRow)
{
	// The outer rows are half as high as the others. Row 0 covers y 70 to 114 with its centre at
	// 92, row 1 starts at 115 with its centre at 160, and row 7 starts at 655 with its centre at
	// 678.
	int aX = kX + theColumn * kDX + kDX / 2;
	if (theRow == 0)
		return {aX, kY + kDY / 4};
	if (theRow == kH - 1)
		return {aX, kY + kDY / 2 + (kH - 2) * kDY + kDY - kDY / 2 - kDY / 4};
	return {aX, kY + theRow * kDY};
}

int PlumberRules::Turned(int theKind)
{
	switch (theKind)
	{
	case PIPE_VERT: return PIPE_HORZ;
	case PIPE_HORZ: return PIPE_VERT;
	case PIPE_CORNER_4: return PIPE_CORNER_1;
	case PIPE_CORNER_1:
	case PIPE_CORNER_2:
	case PIPE_CORNER_3: return theKind + 1;
	default: return theKind;
	}
}

bool PlumberRules::PassWater(int theKind, int& theDX, int& theDY)
{
	// Water moving down comes in at the top, so the entry is the side opposite to the movement. In
	// CORNER_3 (top and right) the side left over is the right one, and the direction changes from
	// (0, 1) to (1, 0). On false the caller's direction is untouched.
	int anEntry = SideOf(-theDX, -theDY);
	int anOpenings = Openings(theKind);
	if ((anOpenings & anEntry) == 0)
		return false;
	int anExit = anOpenings & ~anEntry;
	theDX = anExit == SIDE_LEFT ? -1 : (anExit == SIDE_RIGHT ? 1 : 0);
	theDY = anExit == SIDE_UP ? -1 : (anExit == SIDE_DOWN ? 1 : 0);
	return true;
}

PlumberRules::Click PlumberRules::MouseDown(int theX, int theY, const PieceAlpha& theAlpha)
{
	if (bOpened)
		return CLICK_NOTHING;
	// The valve is tested before the grid, because the row formula below would count a click in
	// its half row as row 1.
	PlumberPoint_t aValve = CellCentre(mBegin, 0);
	if (theAlpha(PIPE_BEGIN, theX - aValve.mX, theY - aValve.mY) > 128)
	{
		bOpened = true;
		// The valve's own cell is the first to fill, so one cell's time passes before the water
		// enters row 1.
		mFlow_X = mBegin;
		mFlow_Y = 0;
		mFlow_DX = 0;
		mFlow_DY = 1;
		return CLICK_VALVE;
	}
	// Both divisions truncate toward zero, so the top half row maps to row 1.
	int aColumn = (theX - kX) / kDX;
	int aRow = (theY - kY - kDY / 2) / kDY + 1;
	// The bottom half row is refused here: y 655 gives 540 / 90 + 1 = 7.
	if (aColumn < 0 || aColumn >= kW || aRow < 1 || aRow > kH - 2)
		return CLICK_NOTHING;
	PlumberCell& aCell = At(aColumn, aRow);
	if (aCell.mType == PIPE_EMPTY)
		return CLICK_NOTHING;
	PlumberPoint_t aCentre = CellCentre(aColumn, aRow);
	// A click inside the cell but beside the drawn pipe does nothing; an alpha of exactly 128
	// still counts as a miss.
	if (theAlpha(aCell.mType, theX - aCentre.mX, theY - aCentre.mY) <= 128)
		return CLICK_NOTHING;
	aCell.mType = Turned(aCell.mType);
	return CLICK_TURNED;
}

PlumberRules::Flow PlumberRules::Spill()
{
	bEnded = true;
	return FLOW_SPILLED;
}

PlumberRules::Flow PlumberRules::Update(float theStep, bool theIsMessageBox)
{
	if (!bOpened || bEnded || theIsMessageBox)
		return FLOW_NOTHING;
	mFill.Advance(theStep);
	mClock.Advance(theStep);
	if (FlowAmount() < 1.0f)
		return FLOW_NOTHING;
	// Time beyond the full cell is dropped, so one call moves the water by at most one cell,
	// however long the step.
	mFill.Reset();
	// The cell is marked before the position moves on. After a spill the position may lie off the
	// board; DrawCell only compares it and never indexes with it.
	At(mFlow_X, mFlow_Y).bFull = true;
	mFlow_X += mFlow_DX;
	mFlow_Y += mFlow_DY;
	if (!IsOnBoard(mFlow_X, mFlow_Y))
		return Spill();
	int aKind = At(mFlow_X, mFlow_Y).mType;
	// END has no openings in the table, so it must be recognised before PassWater, which would
	// report a spill. Water wins from whichever side it enters.
	if (aKind == PIPE_END)
	{
		bEnded = true;
		return FLOW_WON;
	}
	// The direction is taken on entering, so a filling corner already points where it will leave.
	if (!PassWater(aKind, mFlow_DX, mFlow_DY))
		return Spill();
	return FLOW_NOTHING;
}

int PlumberRules::VentilFrame() const
{
	// The clock advances only while the water runs, so the wheel stands still before the valve
	// opens and after the end. At 0.35 seconds the count is 3.5, cut to 3, which is frame 0 again.
	return static_cast<int>(mClock.Count(kVentilFramesPerSecond)) % 3;
}

float PlumberRules::FlowAmount() const
{
	return mFill.Count(kCellsPerSecond);
}

PlumberCrop_t PlumberRules::FillCrop(int theTileWidth, int theTileHeight) const
{
	PlumberCrop_t aCrop;
	// With a quarter filled and a tile 90 high, 67 rows are still empty. Water going down cuts
	// them from the bottom and needs no shift; water going up cuts them from the top and moves the
	// picture down by 67. Update resets the fill on reaching one, so the empty part does not turn
	// negative.
	int anEmptyX = static_cast<int>((1.0f - FlowAmount()) * theTileWidth);
	int anEmptyY = static_cast<int>((1.0f - FlowAmount()) * theTileHeight);
	if (mFlow_DY > 0)
		aCrop.mBottom = anEmptyY;
	else if (mFlow_DY < 0)
	{
		aCrop.mTop = anEmptyY;
		aCrop.mShiftY = anEmptyY;
	}
	else if (mFlow_DX > 0)
		aCrop.mRight = anEmptyX;
	else
	{
		aCrop.mLeft = anEmptyX;
		aCrop.mShiftX = anEmptyX;
	}
	return aCrop;
}

namespace
{

// Depth-first over the orientations that let the water on, with one visit per cell (a cell holds
// one orientation, so the water never passes it twice). A branch is dropped as soon as the cell
// above END can no longer be reached through unvisited pieces.
class PlumberSearch
{
public:
	PlumberSearch(const std::vector<PlumberCell>& theCells, int theEndColumn)
	    : mCells(theCells), mVisited(theCells.size(), false), mEndColumn(theEndColumn)
	{
	}

	// On success the cells along the route keep the orientations that worked, and the whole chain
	// of calls returns true at once. On failure the cell gets back its kind and its unvisited
	// mark, so that another branch may use it.
	bool Walk(int theColumn, int theRow, int theDX, int theDY)
	{
		if (theColumn < 0 || theColumn >= PlumberRules::kW || theRow < 0 || theRow >= PlumberRules::kH)
			return false;
		int anIndex = theColumn + theRow * PlumberRules::kW;
		int aKind = mCells[anIndex].mType;
		if (aKind == PIPE_END)
			return true;
		// Kinds below PIPE_VERT that get here are empty cells or BEGIN, which take no water. The
		// flood fill comes last because it is the costly test.
		if (aKind < PIPE_VERT || mVisited[anIndex] || !CanReachEnd(theColumn, theRow))
			return false;
		mVisited[anIndex] = true;
		bool isStraight = aKind == PIPE_VERT || aKind == PIPE_HORZ;
		int aFirst = isStraight ? PIPE_VERT : PIPE_CORNER_1;
		int aLast = isStraight ? PIPE_HORZ : PIPE_CORNER_4;
		// Turning never makes a corner of a straight piece, so only the piece's own family is
		// tried. Of the four corners PassWater lets two through: for water coming from above,
		// CORNER_2 to the left and CORNER_3 to the right.
		for (int aKindTried = aFirst; aKindTried <= aLast; ++aKindTried)
		{
			int aDX = theDX;
			int aDY = theDY;
			if (!PlumberRules::PassWater(aKindTried, aDX, aDY))
				continue;
			mCells[anIndex].mType = aKindTried;
			if (Walk(theColumn + aDX, theRow + aDY, aDX, aDY))
				return true;
		}
		mCells[anIndex].mType = aKind;
		mVisited[anIndex] = false;
		return false;
	}

	const std::vector<PlumberCell>& Cells() const { return mCells; }

private:
	// A flood fill that ignores the pieces' shapes and stays in rows 1 to 6. Reaching the goal
	// proves no solution, but failing to reach it rules one out on a dealt board, where the last
	// row holds nothing but END.
	bool CanReachEnd(int theColumn, int theRow) const
	{
		const int aGoal = mEndColumn + (PlumberRules::kH - 2) * PlumberRules::kW;
		std::vector<bool> aSeen(mCells.size(), false);
		std::vector<int> aStack(1, theColumn + theRow * PlumberRules::kW);
		aSeen[aStack[0]] = true;
		while (!aStack.empty())
		{
			int anIndex = aStack.back();
			aStack.pop_back();
			if (anIndex == aGoal)
				return true;
			const int aColumn = anIndex % PlumberRules::kW;
			const int aRow = anIndex / PlumberRules::kW;
			const int aNext[4][2] = {{aColumn - 1, aRow}, {aColumn + 1, aRow}, {aColumn, aRow - 1}, {aColumn, aRow + 1}};
			for (const auto& aCell : aNext)
			{
				if (aCell[0] < 0 || aCell[0] >= PlumberRules::kW || aCell[1] < 1 || aCell[1] > PlumberRules::kH - 2)
					continue;
				int aNextIndex = aCell[0] + aCell[1] * PlumberRules::kW;
				if (!aSeen[aNextIndex] && !mVisited[aNextIndex] && mCells[aNextIndex].mType >= PIPE_VERT)
				{
					aSeen[aNextIndex] = true;
					aStack.push_back(aNextIndex);
				}
			}
		}
		return false;
	}

	std::vector<PlumberCell> mCells;
	std::vector<bool> mVisited;
	int mEndColumn;
};

} // namespace

bool SolvePlumberBoard(const std::vector<PlumberCell>& theCells, int theBegin,
                       std::vector<PlumberCell>& theSolved)
{
	const int aLastRow = (PlumberRules::kH - 1) * PlumberRules::kW;
	if (theCells.size() != static_cast<size_t>(PlumberRules::kW * PlumberRules::kH) || theBegin < 0 ||
	    theBegin >= PlumberRules::kW || theCells[theBegin].mType != PIPE_BEGIN)
		return false;
	int anEndColumn = -1;
	for (int aColumn = 0; aColumn < PlumberRules::kW; ++aColumn)
		if (theCells[aLastRow + aColumn].mType == PIPE_END)
			anEndColumn = aColumn;
	if (anEndColumn < 0)
		return false;
	PlumberSearch aSearch(theCells, anEndColumn);
	// The search starts below the valve with the water moving down, just as MouseDown starts the
	// flow. It works on its own copy, and theSolved is written only after a success.
	if (!aSearch.Walk(theBegin, 1, 0, 1))
		return false;
	theSolved = aSearch.Cells();
	return true;
}

} // namespace Fenwix

namespace Fenwix
{

namespace
{

// The board's clip, and the whole screen it goes back to.
const int kScreenWidth = 1024;
const int kScreenHeight = 768;

void PlaceAt(ScnObject* theObject, const PlumberPoint_t& theCentre)
{
	theObject->x = static_cast<float>(theCentre.mX);
	theObject->y = static_cast<float>(theCentre.mY);
}

} // namespace

Plumber::Plumber(ShellApp* theApp, MiniGameHost* theHost)
	: SceneGame(LISTENER_PLUMBER, "plumber", theApp, theHost, "plumber", true)
{
	GameObjects anObjects(*this);
	// The name tables hold null for the empty kind, so it is not looked up; the loops below skip
	// the null.
	mPipe[PIPE_EMPTY] = nullptr;
	mPipeFull[PIPE_EMPTY] = nullptr;
	for (int aKind = PIPE_BEGIN; aKind < PIPE_KINDS; aKind++)
	{
		mPipe[aKind] = anObjects.Find(PlumberRules::kPieceNames[aKind]);
		mPipeFull[aKind] = anObjects.Find(PlumberRules::kFullPieceNames[aKind]);
	}
	for (int aFrame = 0; aFrame < 3; aFrame++)
		mVentil[aFrame] = anObjects.Find(StrFormat("VENTIL_%d", aFrame + 1));
	bBroken = anObjects.IsBroken();
	// Only the game draws them, on its cells.
	for (ScnObject* aPiece : mPipe)
		if (aPiece != nullptr)
			aPiece->bOffscreen = true;
	for (ScnObject* aPiece : mPipeFull)
		if (aPiece != nullptr)
			aPiece->bOffscreen = true;
	for (ScnObject* aVentil : mVentil)
		if (aVentil != nullptr)
			aVentil->bOffscreen = true;
}

void Plumber::Step(float theFrac)
{
	PlumberRules::Flow aFlow = mRules.Update(theFrac, mApp->IsMessageBox());
	if (aFlow == PlumberRules::FLOW_WON)
		Win();
	else if (aFlow == PlumberRules::FLOW_SPILLED)
	{
		// ReloadLevel closes the valve, so the next steps do nothing until the player opens it on
		// the new board, and the spill is reported once.
		Fail(PlumberRules::kFailedText, PlumberRules::kFailedHeader);
		mRules.ReloadLevel();
	}
}

void Plumber::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
	if (bBroken)
		return;
	// Six full rows and two half rows make seven heights: 630 pixels, from y 70 to 700.
	g->SetClipRect(PlumberRules::kX, PlumberRules::kY, PlumberRules::kDX * PlumberRules::kW,
				   PlumberRules::kDY * (PlumberRules::kH - 1));
	for (int aRow = 0; aRow < PlumberRules::kH; aRow++)
		for (int aColumn = 0; aColumn < PlumberRules::kW; aColumn++)
			DrawCell(g, aColumn, aRow);
	g->SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}

void Plumber::DrawCell(Graphics* g, int theColumn, int theRow)
{
	const PlumberCell& aCell = mRules.Cell(theColumn, theRow);
	if (aCell.mType == PIPE_EMPTY)
		return;
	PlumberPoint_t aCentre = PlumberRules::CellCentre(theColumn, theRow);
	ScnObject* aPiece = aCell.bFull ? mPipeFull[aCell.mType] : mPipe[aCell.mType];
	PlaceAt(aPiece, aCentre);
	aPiece->Draw(g, img.get(), this);
	// The plain piece is already drawn, and the filled part goes over it. The valve must be open,
	// since the flow's cell is left over from the previous board until then.
	if (mRules.IsOpened() && theColumn == mRules.FlowX() && theRow == mRules.FlowY())
	{
		PlaceAt(mPipeFull[aCell.mType], aCentre);
		DrawFilling(g, mPipeFull[aCell.mType]);
	}
	if (aCell.mType == PIPE_BEGIN)
	{
		ScnObject* aVentil = mVentil[mRules.VentilFrame()];
		PlaceAt(aVentil, aCentre);
		aVentil->Draw(g, img.get(), this);
	}
}

// The part of the cell the water has reached so far: the crop leaves it where the whole picture
// would have it.
void Plumber::DrawFilling(Graphics* g, ScnObject* thePiece)
{
	PlumberCrop_t aCrop = mRules.FillCrop(GetTileWidth(thePiece->frameID), GetTileHeight(thePiece->frameID));
	thePiece->cropTop = aCrop.mTop;
	thePiece->cropBottom = aCrop.mBottom;
	thePiece->cropLeft = aCrop.mLeft;
	thePiece->cropRight = aCrop.mRight;
	thePiece->x += aCrop.mShiftX;
	thePiece->y += aCrop.mShiftY;
	thePiece->Draw(g, img.get(), this);
	// The same object draws the full cells of its kind, so a crop left behind would cut those too.
	// The shifted position needs no reset, because PlaceAt sets it before each use.
	thePiece->cropTop = 0;
	thePiece->cropBottom = 0;
	thePiece->cropLeft = 0;
	thePiece->cropRight = 0;
}

void Plumber::KeyChar(char theChar)
{
	SceneGame::KeyChar(theChar);
	if (!bBroken && gCheatMode != 0 && theChar == ' ')
		mRules.ReloadLevel();
}

void Plumber::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	// The plain picture is the hit shape; pieces cannot be clicked once the water runs, so the
	// full one is not needed.
	PlumberRules::Click aClick = mRules.MouseDown(x, y, [this](int theKind, int theDX, int theDY) {
		return AlphaFromCentre(*this, mPipe[theKind], theDX, theDY);
	});
	if (aClick == PlumberRules::CLICK_TURNED)
		PlaySFX(0);
	else if (aClick == PlumberRules::CLICK_VALVE)
		PlaySFX(1);
}

bool Plumber::HaveMenu()
{
	return mRules.HaveMenu();
}

} // namespace Fenwix
