#ifndef GAME_MINIGAMES_PLUMBER_H
#define GAME_MINIGAMES_PLUMBER_H

// The pipe game's rules: an 8 by 8 board of pipe pieces between a valve (BEGIN) in the top half row
// and an outlet (END) in the bottom half row. Every deal is a random walk from the valve to the
// outlet whose cells get the right shapes in random orientations, so turning pieces always solves
// it. Once the valve is opened the water runs a cell every 20 steps; it wins on entering END and
// spills anywhere else it cannot pass. Nothing of a board is saved: a reloaded game deals afresh.
//
// The screen passes in the alpha of a piece's scene object around its centre (the hit shape of the
// pipes and of the valve), plays the sounds that the results name, shows the failure message after
// a spill and then calls `ReloadLevel`, and draws from the board, the flow and `FillCrop`.

#include "minigames/GameTimer.h"
#include "minigames/SceneGame.h"

#include <functional>
#include <string>
#include <vector>

namespace Fenwix
{

class MiniGameHost;

// Piece kinds; the scene object of kind k is named in the table of `PlumberRules::kPieceNames`.
enum PlumberKind
{
	PIPE_EMPTY = 0,
	PIPE_BEGIN,
	PIPE_END,
	PIPE_VERT,
	PIPE_HORZ,
	PIPE_CORNER_1, // left and bottom
	PIPE_CORNER_2, // left and top
	PIPE_CORNER_3, // top and right
	PIPE_CORNER_4, // right and bottom
	PIPE_KINDS
};

struct PlumberCell
{
	int mType = PIPE_EMPTY;
	bool bFull = false; // the water has passed through
};

// How much of the filling cell's full picture is cut away on each side, and how far the picture is
// moved so that the part left stays in place (the fill advances in the water's direction).
struct PlumberCrop_t
{
	int mTop = 0;
	int mBottom = 0;
	int mLeft = 0;
	int mRight = 0;
	int mShiftX = 0;
	int mShiftY = 0;
};

struct PlumberPoint_t
{
	int mX;
	int mY;
};

class PlumberRules
{
public:
	static constexpr int kW = 8;
	static constexpr int kH = 8;
	static constexpr int kDX = 90;
	static constexpr int kDY = 90;
	static constexpr int kX = 73;
	static constexpr int kY = 70;
	static const char* const kPieceNames[PIPE_KINDS];     // null for PIPE_EMPTY
	static const char* const kFullPieceNames[PIPE_KINDS]; // null for PIPE_EMPTY
	static constexpr const char* kFailedText = "PLUMBER_FAILED_TEXT";
	static constexpr const char* kFailedHeader = "PLUMBER_FAILED_HEADER";

	// The alpha of kind's scene object at (theDX, theDY) from its centre; 0 when the scene lacks it.
	typedef std::function<int(int theKind, int theDX, int theDY)> PieceAlpha;

	enum Click
	{
		CLICK_NOTHING,
		CLICK_TURNED, // a piece turned: the scene's first sound
		CLICK_VALVE   // the valve opened: the scene's second sound
	};
	enum Flow
	{
		FLOW_NOTHING,
		FLOW_WON,    // the water entered END: the win road
		FLOW_SPILLED // the failure message, then `ReloadLevel`
	};

	// Deals the first board.
	PlumberRules();

	// Deals a new board and closes the valve.
	void ReloadLevel();
	// Lays a given board (mW·mH cells, row by row) with BEGIN in column theBegin of row 0 and the
	// valve closed; false, changing nothing, when the board has another size, a kind out of range or
	// no BEGIN at theBegin. For tests and tools that need a particular board.
	bool LayBoard(const std::vector<PlumberCell>& theCells, int theBegin);

	// A click at (x, y), any button: opens the valve or turns the piece under it. Ignored while the
	// water runs.
	Click MouseDown(int theX, int theY, const PieceAlpha& theAlpha);
	// One step of theStep hundredths of a second. The water waits while a message box is open and
	// after a win or a spill (until the next board).
	Flow Update(float theStep, bool theIsMessageBox);

	// The side panel's entries are withheld while the water runs.
	bool HaveMenu() const { return !bOpened; }

	const std::vector<PlumberCell>& Cells() const { return mCells; }
	const PlumberCell& Cell(int theColumn, int theRow) const { return mCells[theColumn + theRow * kW]; }
	int Begin() const { return mBegin; }
	bool IsOpened() const { return bOpened; }
	// The cell now filling and how full it is, while the valve is open.
	int FlowX() const { return mFlow_X; }
	int FlowY() const { return mFlow_Y; }
	int FlowDX() const { return mFlow_DX; }
	int FlowDY() const { return mFlow_DY; }
	float FlowAmount() const;
	float Time() const { return mClock.Seconds(); }
	// The valve wheel's frame, 0 to 2 ("VENTIL_1" to "VENTIL_3").
	int VentilFrame() const;

	// The centre at which a cell's piece is drawn (the half rows have theirs off the middle).
	static PlumberPoint_t CellCentre(int theColumn, int theRow);
	// The crop of the filling cell's full picture, tile size theTileWidth by theTileHeight.
	PlumberCrop_t FillCrop(int theTileWidth, int theTileHeight) const;
	// A quarter turn clockwise; BEGIN, END and empty cells do not turn.
	static int Turned(int theKind);
	// Water moving in (theDX, theDY) enters a piece of theKind: true, with the direction in which it
	// leaves, when the piece has an opening toward the water; false for a spill.
	static bool PassWater(int theKind, int& theDX, int& theDY);

private:
	PlumberCell& At(int theColumn, int theRow) { return mCells[theColumn + theRow * kW]; }
	static bool IsOnBoard(int theColumn, int theRow);
	void WalkPath();
	Flow Spill();

	std::vector<PlumberCell> mCells;
	int mBegin = 0;
	bool bOpened = false;
	bool bEnded = false; // won or spilled; the water stands until the next board
	Stopwatch mClock;
	int mFlow_X = 0;
	int mFlow_Y = 0;
	int mFlow_DX = 0;
	int mFlow_DY = 1;
	Stopwatch mFill; // of the filling cell
};

// A rotation search: turns the pieces of theCells (a board as `PlumberRules` holds it, BEGIN in
// column theBegin) so that water from the valve reaches END. True, with the turned board in
// theSolved, when some turning does; BEGIN, END and empty cells never turn.
bool SolvePlumberBoard(const std::vector<PlumberCell>& theCells, int theBegin,
                       std::vector<PlumberCell>& theSolved);

// The scene game (listener id 27): turn the pipes with clicks, open the valve, and the water wins
// on reaching the outlet; a spill shows the failure message and deals a new board. Nothing is
// kept in a profile.
class Plumber : public SceneGame
{
public:
	Plumber(ShellApp* theApp, MiniGameHost* theHost);

	// Runs the water: the win road at the outlet, the failure message and a new board at a spill.
	void Step(float theFrac) override;
	void Draw(Graphics* g) override;
	// In the cheat mode Enter wins at once and Space deals a new board, also while the water runs.
	void KeyChar(char theChar) override;
	// Opens the valve or turns the pipe under the mouse, any button; nothing while the water runs.
	void MouseDown(int x, int y, int theClickCount) override;
	// The side panel's skip and solve later are withheld while the water runs.
	bool HaveMenu() override;

	PlumberRules mRules;
	// Indexed by kind; null for PIPE_EMPTY.
	ScnObject* mPipe[PIPE_KINDS];
	ScnObject* mPipeFull[PIPE_KINDS];
	ScnObject* mVentil[3];

private:
	void DrawCell(Graphics* g, int theColumn, int theRow);
	void DrawFilling(Graphics* g, ScnObject* thePiece);
};

} // namespace Fenwix

#endif
