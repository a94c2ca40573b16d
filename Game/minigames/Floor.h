#ifndef GAME_MINIGAMES_FLOOR_H
#define GAME_MINIGAMES_FLOOR_H

// The rules of the sliding floor blocks: on a board of 6 by 6 cells, blocks slide along their
// longer side and never through each other; the key block must leave across the board's right
// edge, in each of three stages. A stage's layout is the scene's object file for that stage: the
// screen reads the three layouts once and passes them in, passes the object under a click, plays
// the sounds the rules report, reloads the scene's objects when the stage changes and copies the
// rules' positions onto them after every call.

#include "minigames/GameTimer.h"
#include "minigames/SceneGame.h"

#include <array>
#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class MiniGameHost;
class SavedStateReader;

// A scene object of a stage's layout, in the object file's order.
struct FloorObject_t
{
	std::string mName;   // type name
	int mX, mY;          // centre
	int mWidth, mHeight; // size of its atlas frame
	bool bEffect;        // object flag 0x2: a decoration or marker, never a block
	bool bKey;           // object flag 0x1: the key block
};
typedef std::vector<FloorObject_t> FloorLayout;

// What a mouse action did, for the screen.
enum class FloorEvent
{
	kNothing,
	kDropped,   // the block in hand was let go: the slide sound plays
	kNextStage, // the key block left: the found sound plays; the scene loads the layout of Round()
	kWon,       // the win road
};

// One slide of a solution: the block (its index in the layout) moves until its top-left cell is
// (mColumn, mRow). The last slide takes the key block out: column 6 (or row 6 for a key block that
// slides up and down), which the mouse reaches by pushing the block on past the board's edge.
struct FloorSlide_t
{
	int mObject;
	int mColumn;
	int mRow;
};

class FloorRules
{
public:
	static const int kCell = 107;
	static const int kCells = 6;
	static const int kLeft = 120;
	static const int kTop = 68;
	static const int kRight = kLeft + kCells * kCell;  // 762
	static const int kBottom = kTop + kCells * kCell;  // 710
	static const int kDropBottom = 708; // the mouse below this lets the block go
	static const int kShrink = 6;       // pictures may overlap their neighbours by this much
	static const int kMaxRounds = 3;

	// Starts at stage 1 with its layout snapped to the grid.
	explicit FloorRules(const std::array<FloorLayout, kMaxRounds>& theStages);

	void Update(float theStep) { mClock.Advance(theStep); }
	// Lets go of any block and lays the current stage out again.
	void Restart();

	bool IsHolding() const { return mHeld >= 0; }
	int Held() const { return mHeld; }
	// Takes the block under the point (the object's index in Objects(), from the scene's hit test
	// without shadows) and works out how far it may slide.
	void Take(int theObject, int theX, int theY);
	// A click while a block is in hand lets it go where it is.
	FloorEvent Release();
	FloorEvent MouseMove(int theX, int theY);
	// Puts every block on the nearest cell (an exact half goes down).
	void SnapTiles();

	int Round() const { return mRound; }
	int MaxRounds() const { return mMaxRounds; }
	int BoundMin() const { return mBoundMin; }
	int BoundMax() const { return mBoundMax; }
	const FloorLayout& Objects() const { return mObjects; }
	static bool IsHorizontal(const FloorObject_t& theObject) { return theObject.mHeight < theObject.mWidth; }

	// The clip and tint of an object drawn by the scene: false for objects drawn as they are;
	// otherwise the board is the clip and the tint is given (the key block and the exit marker
	// red, the block in hand and the marker pulsing).
	bool ObjectTint(int theObject, int& theRed, int& theGreen, int& theBlue) const;
	// The side panel's text from the texts of "floor" and "floor_round".
	std::string InfoText(const std::string& theFloor, const std::string& theRound) const;

	// Keys "mRound", "mMaxRounds" and "floor_x", "floor_y" indexed by object. The block in hand
	// is saved where it is.
	void Save(CSerialization& theStore) const;
	// Adopts a saved stage whose blocks lie on the board without overlapping; positions are not
	// snapped. Otherwise changes nothing and returns false with the reason in LoadError().
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

private:
	void LoadStage();
	void FindRange();
	// Keeps the block's edges inside the range along its axis; true when its far edge was held.
	bool HoldInRange(int& theCentre, int theWanted, int theHalf) const;
	FloorEvent SlideAcross(FloorObject_t& theBlock, int theX);
	FloorEvent SlideDown(FloorObject_t& theBlock, int theY);
	void CheckBlocks(SavedStateReader& theReader) const;

	std::array<FloorLayout, kMaxRounds> mStages;
	FloorLayout mObjects;
	Stopwatch mClock;
	int mHeld = -1;
	int mPrevX = 0, mPrevY = 0;
	int mBoundMin = 0, mBoundMax = 0;
	int mOffX = 0, mOffY = 0;
	int mRound = 1;
	int mMaxRounds = kMaxRounds;
	std::string mLoadError;
};

// The "floor_round" text with its first "%d" replaced by the round and its second by the number
// of rounds, "%%" by "%"; everything else, other conversions included, stays as written. The text
// is data, so it is never handed to a formatter.
std::string FormatFloorRound(const std::string& theText, int theRound, int theMaxRounds);

// Searches the fewest slides that let the layout's key block leave the board. False, with the
// reason in theWhy when given, for a layout whose blocks are not whole cells on the board, overlap,
// or have not exactly one key block, and for a layout that cannot be solved.
bool SolveFloorStage(const FloorLayout& theLayout, std::vector<FloorSlide_t>& theSolution, std::string* theWhy = nullptr);

// The scene game (listener id 17): a click takes a block, moving the mouse slides it, the next click
// lets it go; the key block out of the right edge opens the next stage, the third exit wins. The
// scene's objects are the current stage's object file, placed where the rules have the blocks.
class Floor : public SceneGame
{
public:
	Floor(ShellApp* theApp, MiniGameHost* theHost);

	void Step(float theFrac) override;
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	// Takes the block under the point, or lets the block in hand go where it is.
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override;
	// The stage and the positions; load takes them only when they pass every check, else keeps the
	// fresh game (one line on stderr); either way it returns true.
	bool save(CSerialization* theStore) override;
	bool load(CSerialization* theStore) override;
	// Lets go of any block and lays the current stage out again.
	void Restart() override;
	bool CanRestart() override { return true; }
	// The text "floor" and, below it, the stage out of the stages from "floor_round".
	std::string GetInfo() override;
	// Blocks and the exit marker: the board's clip and their tint, the whole screen again after.
	void ObjectDrawing(Graphics* g, ScnObject* obj) override;
	void ObjectDrawn(Graphics* g, ScnObject* obj) override;

	// Made from the stages read from the scene once it is loaded (a stage's object file that is
	// missing or has no key block leaves the game broken).
	FloorRules mRules;

private:
	// The three stages' layouts as their object files give them; a stage that cannot be had is
	// named on stderr and marks the game broken.
	std::array<FloorLayout, FloorRules::kMaxRounds> ReadStages();
	// The scene's objects become the current stage's, placed as the rules have them.
	void ShowStage();
	void ShowRules();
	void OnEvent(FloorEvent theEvent);
};

} // namespace Fenwix

#endif
