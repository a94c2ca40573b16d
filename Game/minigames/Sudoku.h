#ifndef GAME_MINIGAMES_SUDOKU_H
#define GAME_MINIGAMES_SUDOKU_H

// The 9 by 9 number puzzle. Cells are indexed by column (0 left) and row (0 top). Points are given
// relative to the board's top-left corner (the mouse less the scene offsets) together with the
// cell pitch s, the height of the "digits" sprite. A deal reads one of nine puzzle files, each a
// solved grid of 81 digits listed column by column, and blanks 50 cells of it.

#include "scenes/ScnFile.h"
#include "shell/EventListener.h"

#include <functional>
#include <string>

namespace Fenwix
{

class CSerialization;
class MiniGameHost;

class SudokuRules
{
public:
	enum
	{
		kSize = 9,
		kPuzzles = 9,
		kBlanks = 50
	};
	enum Click_t
	{
		kIgnored,  // nothing happens
		kSelected, // a cell is selected and the dial opens
		kEntered,  // the button sound: the cell took the dial's digit or was emptied
		kWon       // as kEntered, then the win: the found sound, the clue and its message
	};
	// Reads the bytes of puzzle file theNumber (0 to 8), named by kPuzzlePath; false when the file
	// cannot be opened.
	typedef std::function<bool(int theNumber, std::string* theBytes)> PuzzleReader;
	static constexpr const char* kPuzzlePath = "data/sudoku/puzzle%d.bin";

	// An empty board; `Restart` deals.
	SudokuRules();
	// Draws the puzzle number with rand(), reads it through theReader, then blanks 50 cells with
	// rand(). A file that is not exactly 81 bytes forming a solved grid counts as missing: the
	// board stays empty and nothing is given, though the blanking draws its numbers all the same.
	void Restart(const PuzzleReader& theReader);

	// While a cell is selected, finds the dial button under the point (fixed 26-px hot zone).
	void MouseMove(int theX, int theY, int theCellSize);
	// Selects an editable cell, or enters the dial's digit into the selected one (a click off the
	// dial empties it), then marks conflicts and tests for the win. Ignored once solved.
	Click_t Click(int theX, int theY, int theCellSize);

	bool IsPuzzleSolved() const { return bPuzzleSolved; }
	// The skip and the cheat key: the file's solution on the board, no conflicts. True when it
	// solved the puzzle (the clue and its message follow, without the found sound); false when it
	// was solved already.
	bool SolvePuzzle();

	// The digit theDigit + 1 occurs in no other cell of the cell's column, row and box.
	bool IsNumberValid(int theColumn, int theRow, int theDigit) const;
	int Digit(int theColumn, int theRow) const { return mBoard[theColumn][theRow]; }
	int Original(int theColumn, int theRow) const { return mBoardOriginal[theColumn][theRow]; }
	bool IsLocked(int theColumn, int theRow) const { return mBoardLocked[theColumn][theRow]; }
	bool IsInvalid(int theColumn, int theRow) const { return mBoardInvalid[theColumn][theRow]; }
	// The selected cell as column + 9 * row, or -1.
	int Selected() const { return mSelected; }
	// The dial button under the mouse, 0 to 8 (row * 3 + column), or -1.
	int SelectedDial() const { return mSelectedDial; }

	// Exactly 81 bytes, column by column, forming a solved grid of the digits 1 to 9.
	static bool IsPuzzleFile(const std::string& theBytes);

	// Centre of a cell relative to the board's corner (halves truncated).
	static void CellCentre(int theColumn, int theRow, int theCellSize, int* theX, int* theY);
	// Left edge of small digit theDigit (1 to 9) in its sprite: steps of 26.5 px, truncated.
	static int SmallDigitLeft(int theDigit);

	// "sudoku_solved" and, for every cell, "sudoku_<c>_<r>", "sudoku_original_<c>_<r>",
	// "sudoku_locked_<c>_<r>" and "sudoku_invalid_<c>_<r>".
	void Save(CSerialization& theStore) const;
	// Adopts a saved game only when all 325 keys are present, digits are 0 to 9, flags "0" or "1",
	// the originals form a solved grid (or are all 0, from a missing file) and every locked cell
	// holds its original digit. Otherwise false, the state untouched and the reason in
	// `LoadError`. No cell is selected afterwards.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

private:
	typedef int Grid[kSize][kSize];
	typedef bool Flags[kSize][kSize];

	static bool IsSolvedGrid(const Grid& theGrid);
	// The grid of a puzzle file; false, with theGrid all 0, when the bytes are no puzzle file.
	static bool ReadPuzzleFile(const std::string& theBytes, Grid& theGrid);
	static bool IsValidIn(const Grid& theGrid, int theColumn, int theRow, int theDigit);
	void MarkConflicts();
	bool IsWon() const;

	Grid mBoard;
	Grid mBoardOriginal;
	Flags mBoardInvalid;
	Flags mBoardLocked;
	bool bPuzzleSolved;
	int mSelected;
	int mSelectedDial;
	std::string mLoadError;
};

// The diary game (listener id 10), drawn on the puzzle page at the scene offset the diary sets. A
// click on an empty cell opens a dial of the nine digits round it, black where the digit fits, red
// where it would conflict; the next click enters the digit under the mouse or, off the dial,
// empties the cell. A grid full without conflicts gives the clue "sudoku" and its message.
class Sudoku : public CEventListener, public ScnFile
{
public:
	Sudoku(ShellApp* theApp, MiniGameHost* theHost);

	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	// Enter in the cheat mode solves the puzzle.
	void KeyChar(char theChar) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseDrag(int x, int y) override;
	// The 325 keys; load takes a saved game only when it passes every check, else keeps the fresh
	// deal (one line on stderr); either way it returns true.
	bool save(CSerialization* theStore) override;
	bool load(CSerialization* theStore) override;
	// Also true when the scene lacks a sprite type the game draws with, so the story goes on.
	bool IsPuzzleSolved() override;
	// A new deal from a puzzle file drawn at random.
	void Restart() override;
	// The skip and the cheat: the file's solution, the clue and its message, no found sound.
	void SolvePuzzle() override;

	// The atlas strip of a sprite type: its first frame's left and top, and its height.
	struct Strip_t
	{
		int mLeft = 0;
		int mTop = 0;
		int mHeight = 0;
	};

	SudokuRules mRules;
	// The player, host of the games on the diary's pages.
	MiniGameHost* mHost;
	// The board's top-left corner on the screen: the scene offset at the last draw.
	int mX = 0;
	int mY = 0;
	// "digits": the cell pitch s is its height; "dial": faces d high; "digits_small".
	Strip_t mDigits;
	Strip_t mDial;
	Strip_t mSmall;
	// The scene lacks one of the three sprite types.
	bool bBroken;

private:
	// The clue "sudoku" in the diary and its text in a box, OK only.
	void GiveClue();
	// The dial round the selected cell and the small digits on it.
	void DrawDial(Graphics* g);
};

} // namespace Fenwix

#endif
