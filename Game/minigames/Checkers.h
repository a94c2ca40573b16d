#ifndef GAME_MINIGAMES_CHECKERS_H
#define GAME_MINIGAMES_CHECKERS_H

// Peg solitaire on the 33-hole cross of a 7 by 7 grid, indexed by column X and row Y. Points are
// given relative to the game's origin: the listener subtracts its scene offsets from the mouse
// position. The listener plays the button sound when `PickUp` lifts a peg and the swing sound when
// `PutDown` jumps.

#include "scenes/ScnFile.h"
#include "shell/EventListener.h"
#include "widgets/ButtonListener.h"

#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class ShellApp;
class Graphics;
class MiniGameHost;
class SavedStateReader;

struct CheckersField_t
{
	bool bHidden = false;  // not part of the board
	bool bDraught = false; // a peg stands in the hole
};

class CheckersRules
{
public:
	enum
	{
		kSize = 7
	};
	enum PutDown_t
	{
		kNoPegInHand,
		kJumped,
		kReturned // back to its hole, the pick-up's undo entry dropped
	};

	// 32 pegs, the centre hole empty, nothing in hand, no undo entries.
	CheckersRules();
	void Restart();

	// With no peg in hand and the game unsolved, lifts the first peg, row by row, whose hole lies
	// within the hit distance of the point, keeping the board before it as an undo entry.
	bool PickUp(int theX, int theY);
	// Puts the peg in hand into the first empty hole under the point when that is a jump of two
	// places along a row, a column or a diagonal over a peg, which is removed; anything else
	// returns the peg to its hole.
	PutDown_t PutDown(int theX, int theY);

	// One peg on the board and none in hand.
	bool IsPuzzleSolved() const;
	// The skip: a peg in hand goes back, then a single peg stands in the centre hole.
	void SolvePuzzle();

	bool IsDraught(int theX, int theY) const;
	bool IsHidden(int theX, int theY) const;
	int DraughtsLeft() const;
	// The hole of the peg in hand as Y * 7 + X, or -1.
	int Selected() const { return mSelected; }
	int UndoSize() const { return static_cast<int>(mUndo.size()); }

	// Centre of hole (X, Y) relative to the game's origin: 40 px apart across, 38 down, row 2
	// 3 px and row 6 1 px lower.
	static void HoleCentre(int theX, int theY, int* theCentreX, int* theCentreY);

	// "checkers_undo_size", each undo board's cells as "checkers_undo_<i>_<X>_<Y>" and the
	// board's as "checkers_<X>_<Y>", each "1" or "0". A peg in hand is written in its hole and its
	// pick-up's undo entry left out.
	void Save(CSerialization& theStore) const;
	// Adopts a saved game only when every key is present and every board holds pegs as "0" or
	// "1", none on a hidden cell and 1 to 32 of them, with 0 to 31 undo boards. Otherwise false,
	// the state untouched and the reason in `LoadError`.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

private:
	struct StoredField
	{
		CheckersField_t field[kSize][kSize];
	};

	static StoredField FreshBoard();
	static int CountPegs(const StoredField& theBoard);
	static bool IsHit(int theX, int theY, int theHoleX, int theHoleY);
	static void SaveBoard(CSerialization& theStore, const std::string& theName, const StoredField& theBoard);
	static StoredField LoadBoard(SavedStateReader& theReader, const std::string& theName);
	// The hole under the point, row by row, whose peg is theWithPeg; false when there is none.
	bool FindHole(int theX, int theY, bool theWithPeg, int* theHoleX, int* theHoleY) const;
	void ReturnPeg();

	StoredField mBoard;
	int mSelected;
	std::vector<StoredField> mUndo;
	std::string mLoadError;
};

// The diary game (listener id 9): a peg is lifted by a press on it and put down where the button
// is released; a jump removes the peg jumped over, anything else sends the peg back. The diary
// places it on its page through the scene's offsets, passes it input in screen coordinates and
// never updates it. It counts as solved with one peg left; from then on input does nothing.
class Checkers : public CEventListener, public ButtonListener, public ScnFile
{
public:
	// Its listener name, "checkers", is given by the maker that the diary and the profile use.
	Checkers(ShellApp* theApp, MiniGameHost* theHost);

	// The board's holes, each peg where it stands and the peg in hand under the mouse.
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	void MouseDrag(int x, int y) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	// The board and the boards before each move; load keeps the fresh board when the saved ones
	// fail a check (one line on stderr); both return true.
	bool save(CSerialization* theStore) override;
	bool load(CSerialization* theStore) override;
	// One peg and none in hand, or a scene without the peg picture (the game cannot be played).
	bool IsPuzzleSolved() override;
	// The diary's skip: a single peg in the centre hole.
	void SolvePuzzle() override;
	// The diary's restart: the fresh board, no moves kept.
	void Restart() override;

	CheckersRules mRules;
	// The peg picture, drawn once for every peg; null when the scene lacks it.
	ScnObject* mDraught;
	// The last mouse position, in screen coordinates.
	int mPX = 0;
	int mPY = 0;
	// The player, host of the games on the diary's pages.
	MiniGameHost* mHost;

private:
	void DrawPeg(Graphics* g, int theX, int theY);
};

} // namespace Fenwix

#endif
