// A sudoku puzzle file of any bytes, then a player's clicks on the board and its dial: the first
// byte gives the file's length (up to one past a puzzle's 81, as far as the game reads), the file's
// bytes follow, then two bytes a click. A file that is no solved grid gives an empty board; given cells always hold the
// file's digits; a board saved at any time loads back the same; solving shows the file's grid.

#include "common/Serialize.h"
#include "minigames/Sudoku.h"

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdlib>

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

const int kCellSize = 40;
// The game reads a puzzle file up to one byte past its size.
const size_t kFileBytes = SudokuRules::kSize * SudokuRules::kSize + 1;

template <typename Cell>
bool AllCells(Cell theCell)
{
	for (int aColumn = 0; aColumn < SudokuRules::kSize; aColumn++)
		for (int aRow = 0; aRow < SudokuRules::kSize; aRow++)
			if (!theCell(aColumn, aRow))
				return false;
	return true;
}

void CheckBoard(const SudokuRules& theRules, const std::string& theFile, bool isPuzzle)
{
	Check(AllCells([&](int theColumn, int theRow) {
			  int aDigit = theRules.Digit(theColumn, theRow);
			  int anOriginal = theRules.Original(theColumn, theRow);
			  int aFileDigit = isPuzzle ? static_cast<unsigned char>(theFile[theColumn * SudokuRules::kSize + theRow]) : 0;
			  return aDigit >= 0 && aDigit <= SudokuRules::kSize && anOriginal == aFileDigit &&
					 (!theRules.IsLocked(theColumn, theRow) || aDigit == anOriginal);
		  }),
		  "a cell breaks the puzzle file");
	Check(theRules.Selected() >= -1 && theRules.Selected() < SudokuRules::kSize * SudokuRules::kSize,
		  "the selection is off the board");
	Check(theRules.SelectedDial() >= -1 && theRules.SelectedDial() < SudokuRules::kSize, "the dial is off");
}

bool SameBoard(const SudokuRules& theFirst, const SudokuRules& theSecond)
{
	return theFirst.IsPuzzleSolved() == theSecond.IsPuzzleSolved() &&
		   AllCells([&](int theColumn, int theRow) {
			   return theFirst.Digit(theColumn, theRow) == theSecond.Digit(theColumn, theRow) &&
					  theFirst.Original(theColumn, theRow) == theSecond.Original(theColumn, theRow) &&
					  theFirst.IsLocked(theColumn, theRow) == theSecond.IsLocked(theColumn, theRow) &&
					  theFirst.IsInvalid(theColumn, theRow) == theSecond.IsInvalid(theColumn, theRow);
		   });
}

void CheckSavedBoardLoads(const SudokuRules& theRules)
{
	CSerialization aStore;
	theRules.Save(aStore);
	SudokuRules aLoaded;
	Check(aLoaded.Load(aStore), "a saved board is refused");
	Check(SameBoard(aLoaded, theRules), "a saved board loads back different");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	srand(static_cast<unsigned>(theSize));
	const size_t aLength = theSize == 0 ? 0 : std::min<size_t>(theData[0] % (kFileBytes + 1), theSize - 1);
	const std::string aFile = FuzzSupport::Bytes(theData + 1, aLength);
	const bool isPuzzle = SudokuRules::IsPuzzleFile(aFile);
	SudokuRules aRules;
	aRules.Restart([&](int theNumber, std::string* theBytes) {
		Check(theNumber >= 0 && theNumber < SudokuRules::kPuzzles, "a puzzle number out of range");
		*theBytes = aFile;
		return true;
	});
	CheckBoard(aRules, aFile, isPuzzle);

	// Each click: a point on or around the board (two bytes), and before it a move over the dial.
	for (size_t aByte = 1 + aLength; aByte + 1 < theSize; aByte += 2)
	{
		int aX = theData[aByte] * 2 - 60;
		int aY = theData[aByte + 1] * 2 - 60;
		aRules.MouseMove(aX, aY, kCellSize);
		SudokuRules::Click_t aClick = aRules.Click(aX, aY, kCellSize);
		Check(aClick != SudokuRules::kWon || aRules.IsPuzzleSolved(), "a win that is not solved");
		CheckBoard(aRules, aFile, isPuzzle);
	}
	CheckSavedBoardLoads(aRules);
	if (aRules.SolvePuzzle())
		Check(AllCells([&](int theColumn, int theRow) {
				  return aRules.Digit(theColumn, theRow) == aRules.Original(theColumn, theRow) &&
						 !aRules.IsInvalid(theColumn, theRow);
			  }),
			  "a solved board differs from the file");
	Check(aRules.IsPuzzleSolved(), "solving left the puzzle unsolved");
	CheckSavedBoardLoads(aRules);
	return 0;
}
