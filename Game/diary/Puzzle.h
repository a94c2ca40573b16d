#ifndef GAME_DIARY_PUZZLE_H
#define GAME_DIARY_PUZZLE_H

// The diary's puzzles on a scene of their own: a picture puzzle, whose scattered pieces are carried
// one at a time onto the place marks until the whole picture ("FINAL") shows, or a decode puzzle,
// whose word tiles, laid out in shuffled rows, are carried onto their places in a text ("TEXT").
// A click picks a piece up, the next click drops it; pieces lie within the clip rectangle that the
// diary gives, on a page whose place the scene offset gives.
//
// Each puzzle keeps its state under keys that carry its listener id ("puzzle_11_x_3" is the x of
// object 3 of puzzle 11), so that two puzzles in progress keep their own states in one profile.

#include "core/Rect.h"
#include "scenes/ScnFile.h"
#include "shell/EventListener.h"

#include <string>
#include <vector>

namespace Fenwix
{

class ShellApp;

// Where a picture piece's centre may be dropped: within the clip, half a tile in from its left and
// right edges, and from half a tile less 16 pixels below its top to half a tile less 32 pixels
// above its bottom. The left and upper bounds are applied first, so the others win when the clip is
// too small.
TPoint<int> ClampToClip(TPoint<int> theCentre, int theHalfWidth, int theHalfHeight, const TRect<int>& theClip);

// Whether a piece at (theX, theY) lies close enough to its home (theHomeX, theHomeY) to stay there:
// less than 20 pixels off on each axis.
bool IsNearHome(float theX, float theY, float theHomeX, float theHomeY);

// The decode rows: tiles of the given sizes laid from x 16 in rows starting at theRowY, 16 pixels
// apart; a tile whose right half would pass x 350 starts a new row, lowered by the tallest tile of
// the row before (a tall tile that wraps does not push its own row down; it counts for the row it
// opens). The centres, in the order of the sizes.
std::vector<TPoint<int>> DecodeRows(const std::vector<TPoint<int>>& theSizes, int theRowY);

// rand() modulo theRange, theRange raised to at least 1: a clip too small for a piece still lays
// it out.
int RandomBelow(int theRange);

class Puzzle : public CEventListener, public ScnFile
{
public:
	// The area of the page where pieces may lie.
	TRect<int> mClipRect;
	// The index of the piece being carried, -1 for none.
	int mSelectedObject = -1;
	// Seconds since the puzzle was made.
	float fPuzzleTime = 0;
	// The last mouse position while carrying.
	int mPrevX = -1;
	int mPrevY = -1;
	bool bPuzzleComplete = false;
	bool bPuzzleDecode = false;

public:
	// The scene thePuzzleName in puzzle mode, without scene sounds, its pictures loaded at the first
	// draw; "decode" hits its tiles by their rectangles. The whole picture is hidden and on top.
	Puzzle(ShellApp* theApp, const std::string& thePuzzleName);

	// Lay the pieces out for the clip rectangle and scene offset set before.
	void InitPuzzleElements();
	void InitDecodeElements();

	void Update(float theFrac) override;
	void Draw(Graphics* g) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseMove(int x, int y) override;
	void MouseDrag(int x, int y) override;
	void KeyChar(char theChar) override;
	bool IsPuzzleSolved() override { return bPuzzleComplete; }
	void SolvePuzzle() override;
	// The state under this puzzle's id. A state whose id or name is not this puzzle's, or that moves
	// a piece beyond any page, is refused: the puzzle keeps the state it had.
	bool save(CSerialization* theStore) override;
	bool load(CSerialization* theStore) override;

	// Pieces carry no scene effects.
	void ObjectDrawn(Graphics* g, ScnObject* obj) override {}
	void ObjectDrawing(Graphics* g, ScnObject* obj) override {}

private:
	void PickUp(int x, int y);
	void Drop();
	void DropDecodeTile(ScnObject& theTile);
	void DropPicturePiece(ScnObject& thePiece);
	bool AllPiecesInPlace() const;
	void ShowFinalOnly();
	int FinalIndex();
	// "puzzle_<id>_" + theName, and the same with "_<index>".
	std::string Key(const char* theName) const;
	std::string Key(const char* theName, size_t theIndex) const;
	bool CheckState(const CSerialization& theStore, std::string* theWhy) const;
};

} // namespace Fenwix

#endif
