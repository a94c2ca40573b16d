/*
 * Deals, plays and saves the number puzzle, then draws it and turns input into moves. A deal
 * copies a solved grid into the board and the originals, locks every cell and then opens the
 * blanks. Play goes in pairs of clicks: the first picks an open cell, pointer moves then track a
 * dial button, and the second writes that button's digit, refreshes the conflict flags and tests
 * for the win. The scene class passes board-relative points to the rules and reads their state
 * back on each draw. The board's screen position comes from the last draw, so clicks rely on it.
 */
#include "minigames/Sudoku.h"

#include "common/Corvane.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Common.h"
#include "graphics/Graphics.h"
#include "journal/DiaryPages.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "shell/ShellApp.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Fenwix
{

namespace
{

const int kCells = SudokuRules::kSize * SudokuRules::kSize;
// The hit test in MouseMove and both loops of DrawDial use this pitch, so the button drawn under
// the pointer stays the one that is picked.
const int kDialPitch = 26;
// The dial's hot zone starts this far left of and above the selected cell's centre.
const int kDialLeft = 43;
const int kDialTop = 39;

} // namespace

SudokuRules::SudokuRules() : bPuzzleSolved(false), mSelected(-1), mSelectedDial(-1)
{
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
		{
			mBoard[aColumn][aRow] = 0;
			mBoardOriginal[aColumn][aRow] = 0;
			mBoardInvalid[aColumn][aRow] = false;
			mBoardLocked[aColumn][aRow] = false;
		}
}

// The solution goes into both grids with every cell locked, and the blanks are opened afterwards.
// Blanking first would be undone by the copy.
void SudokuRules::Restart(const PuzzleReader& theReader)
{
	bPuzzleSolved = false;
	// A selection kept from the old deal could point at a given cell of the new one.
	mSelected = -1;
	mSelectedDial = -1;

	std::string aBytes;
	bool isRead = theReader(rand() % kPuzzles, &aBytes);
	// A damaged file gives no puzzle at all rather than given cells that are empty or wrong.
	Grid aGrid;
	bool isPuzzle = ReadPuzzleFile(isRead ? aBytes : std::string(), aGrid);
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
		{
			mBoard[aColumn][aRow] = aGrid[aColumn][aRow];
			mBoardOriginal[aColumn][aRow] = mBoard[aColumn][aRow];
			// Without a puzzle no cell is locked, which keeps the rule Load checks: a locked cell
			// holds a digit other than 0.
			mBoardLocked[aColumn][aRow] = isPuzzle;
			mBoardInvalid[aColumn][aRow] = false;
		}

	// Cells are drawn without replacement, so the blanks are 50 different cells and 31 stay given.
	// The pool shrinks from 81 entries to 32 at the last draw.
	std::vector<int> aPool;
	for (int aCell = 0; aCell < kCells; aCell++)
		aPool.push_back(aCell);
	for (int aBlank = 0; aBlank < kBlanks; aBlank++)
	{
		int anEntry = rand() % static_cast<int>(aPool.size());
		int aCell = aPool[anEntry];
		aPool.erase(aPool.begin() + anEntry);
		// Cell numbers here run down the columns, as in the puzzle file: cell 12 is column 1, row
		// 3. mSelected counts the other way, along the rows, so the two must not be mixed.
		mBoard[aCell / kSize][aCell % kSize] = 0;
		mBoardLocked[aCell / kSize][aCell % kSize] = false;
	}
}

bool SudokuRules::ReadPuzzleFile(const std::string& theBytes, Grid& theGrid)
{
	bool isWhole = theBytes.size() == static_cast<size_t>(kCells);
	// The bytes are digit values, not characters: the text "1" would read as 49 and be refused.
	// The size test comes first, so a short string is never indexed past its end.
	for (int aCell = 0; aCell < kCells; aCell++)
		theGrid[aCell / kSize][aCell % kSize] = isWhole ? static_cast<unsigned char>(theBytes[aCell]) : 0;
	if (isWhole && IsSolvedGrid(theGrid))
		return true;
	for (int aCell = 0; aCell < kCells; aCell++)
		theGrid[aCell / kSize][aCell % kSize] = 0;
	return false;
}

bool SudokuRules::IsPuzzleFile(const std::string& theBytes)
{
	Grid aGrid;
	return ReadPuzzleFile(theBytes, aGrid);
}

void SudokuRules::CellCentre(int theColumn, int theRow, int theCellSize, int* theX, int* theY)
{
	*theX = theCellSize * theColumn + theCellSize / 2;
	*theY = theCellSize * theRow + theCellSize / 2;
}

int SudokuRules::SmallDigitLeft(int theDigit)
{
	// Digit 2 starts at 26, digit 3 at 53 and digit 9 at 212, so the steps alternate between 26
	// and 27 pixels.
	return static_cast<int>((theDigit - 1) * 26.5);
}

// Button numbers run along the rows of the dial. With a cell size of 54 and column 2, row 2
// selected, the centre is (135, 135) and the zone starts at (92, 96); the point (150, 100) gives
// offsets 58 and 4, so button 2, the digit 3.
void SudokuRules::MouseMove(int theX, int theY, int theCellSize)
{
	if (mSelected < 0)
		return;
	int aCentreX = 0;
	int aCentreY = 0;
	CellCentre(mSelected % kSize, mSelected / kSize, theCellSize, &aCentreX, &aCentreY);
	int aDX = theX - (aCentreX - kDialLeft);
	int aDY = theY - (aCentreY - kDialTop);
	// The offsets must be tested for sign before the division: -5 / 26 is 0 in C++, so a point
	// left of the dial would otherwise count as its first column.
	if (aDX > 0 && aDY > 0 && aDX / kDialPitch <= 2 && aDY / kDialPitch <= 2)
		mSelectedDial = (aDY / kDialPitch) * 3 + aDX / kDialPitch;
	else
		mSelectedDial = -1;
}

// A selected cell makes this the second click of the pair, wherever it lands, so another cell
// cannot be picked until the dial has closed. A click on a locked cell is ignored.
SudokuRules::Click_t SudokuRules::Click(int theX, int theY, int theCellSize)
{
	if (bPuzzleSolved || theCellSize <= 0)
		return kIgnored;
	if (mSelected < 0)
	{
		// Truncating toward zero: a point less than a cell left of or above the board is in
		// column or row 0.
		int aColumn = theX / theCellSize;
		int aRow = theY / theCellSize;
		if (aColumn < 0 || aColumn >= kSize || aRow < 0 || aRow >= kSize || mBoardLocked[aColumn][aRow])
			return kIgnored;
		mSelected = aColumn + kSize * aRow;
		// Finds the button under the pointer at once, so a second click without any movement
		// enters that digit and not a leftover from an earlier dial.
		MouseMove(theX, theY, theCellSize);
		return kSelected;
	}
	// Off the dial mSelectedDial is -1, so the sum is 0, which is an empty cell.
	mBoard[mSelected % kSize][mSelected / kSize] = mSelectedDial + 1;
	// Must run before IsWon, which reads the flags set here. One entry can raise or clear
	// conflicts in other cells, so the whole board is marked again.
	MarkConflicts();
	mSelected = -1;
	if (!IsWon())
		return kEntered;
	bPuzzleSolved = true;
	return kWon;
}

// Empty cells are skipped and keep their old flag. Readers must therefore test the digit before
// the flag, as IsWon and Draw do; the flag is set afresh once the cell is filled again.
void SudokuRules::MarkConflicts()
{
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
			if (mBoard[aColumn][aRow] != 0)
				mBoardInvalid[aColumn][aRow] = !IsNumberValid(aColumn, aRow, mBoard[aColumn][aRow] - 1);
}

// Compares nothing with the stored solution: any full grid without conflicts wins, even when it
// differs from the file's.
bool SudokuRules::IsWon() const
{
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
			if (mBoard[aColumn][aRow] == 0 || mBoardInvalid[aColumn][aRow])
				return false;
	return true;
}

bool SudokuRules::SolvePuzzle()
{
	if (bPuzzleSolved)
		return false;
	bPuzzleSolved = true;
	// Closes the dial, since Click ignores everything once the puzzle is solved and could no
	// longer close it.
	mSelected = -1;
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
		{
			mBoard[aColumn][aRow] = mBoardOriginal[aColumn][aRow];
			mBoardInvalid[aColumn][aRow] = false;
		}
	return true;
}

// theDigit counts from 0 while the grid stores 1 to 9, hence the added 1. One loop walks column,
// row and box together: for column 7, row 4 the box starts at (6, 3), and index 5 is its cell (8,
// 4). The cell itself is left out of all three tests, so a digit already in it does not conflict
// with itself.
bool SudokuRules::IsValidIn(const Grid& theGrid, int theColumn, int theRow, int theDigit)
{
	int aBoxColumn = theColumn / 3 * 3;
	int aBoxRow = theRow / 3 * 3;
	for (int anIndex = 0; anIndex < kSize; anIndex++)
	{
		int aColumn = aBoxColumn + anIndex % 3;
		int aRow = aBoxRow + anIndex / 3;
		bool isOther = aColumn != theColumn || aRow != theRow;
		if ((anIndex != theRow && theGrid[theColumn][anIndex] == theDigit + 1) ||
			(anIndex != theColumn && theGrid[anIndex][theRow] == theDigit + 1) ||
			(isOther && theGrid[aColumn][aRow] == theDigit + 1))
			return false;
	}
	return true;
}

bool SudokuRules::IsNumberValid(int theColumn, int theRow, int theDigit) const
{
	return IsValidIn(mBoard, theColumn, theRow, theDigit);
}

bool SudokuRules::IsSolvedGrid(const Grid& theGrid)
{
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
		{
			int aDigit = theGrid[aColumn][aRow];
			// The range test also refuses 0, which the conflict test alone would not do in a grid
			// with a single empty cell.
			if (aDigit < 1 || aDigit > kSize || !IsValidIn(theGrid, aColumn, aRow, aDigit - 1))
				return false;
		}
	return true;
}

void SudokuRules::Save(CSerialization& theStore) const
{
	theStore.WriteB("sudoku_solved", bPuzzleSolved);
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
		{
			theStore.WriteI(CSerialization::IP2("sudoku", aColumn, aRow), mBoard[aColumn][aRow]);
			theStore.WriteI(CSerialization::IP2("sudoku_original", aColumn, aRow), mBoardOriginal[aColumn][aRow]);
			theStore.WriteB(CSerialization::IP2("sudoku_locked", aColumn, aRow), mBoardLocked[aColumn][aRow]);
			theStore.WriteB(CSerialization::IP2("sudoku_invalid", aColumn, aRow), mBoardInvalid[aColumn][aRow]);
		}
}

// Everything is read into a separate object that replaces this one only after the last check, so a
// refused state leaves the current game playable. The copy also clears the selection and any
// earlier error text.
bool SudokuRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	SudokuRules aLoaded;
	aLoaded.bPuzzleSolved = aReader.Bool("sudoku_solved");
	bool isAnyOriginal = false;
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
		{
			int& aDigit = aLoaded.mBoard[aColumn][aRow];
			int& anOriginal = aLoaded.mBoardOriginal[aColumn][aRow];
			aDigit = aReader.Int(CSerialization::IP2("sudoku", aColumn, aRow), 0, kSize);
			anOriginal = aReader.Int(CSerialization::IP2("sudoku_original", aColumn, aRow), 0, kSize);
			aLoaded.mBoardLocked[aColumn][aRow] = aReader.Bool(CSerialization::IP2("sudoku_locked", aColumn, aRow));
			aLoaded.mBoardInvalid[aColumn][aRow] = aReader.Bool(CSerialization::IP2("sudoku_invalid", aColumn, aRow));
			isAnyOriginal = isAnyOriginal || anOriginal != 0;
			// The test for 0 matters when all originals are 0: an empty locked cell would equal
			// its original and could never be filled.
			if (aLoaded.mBoardLocked[aColumn][aRow] && (aDigit == 0 || aDigit != anOriginal))
				aReader.Fail("a given cell does not hold its digit");
		}
	// A single original other than 0 demands a complete solution; all zeros is the state left by a
	// deal without a puzzle.
	if (isAnyOriginal && !IsSolvedGrid(aLoaded.mBoardOriginal))
		aReader.Fail("the puzzle's solution is not a solved grid");
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	*this = aLoaded;
	return true;
}

} // namespace Fenwix

namespace Fenwix
{

namespace
{

const char* const kClue = "sudoku";
const char* const kClueHeader = "foundclue";
// The dial's faces lie this far right of its sprite's left edge: normal, then under the mouse.
const int kDialFace = 26;
const int kDialHotFace = 52;
const int kSmallDigitWidth = 26;
const int kSmallDigitHeight = 27;
// A puzzle file is read up to one byte past its size, so that a longer one shows.
const size_t kPuzzleReadLimit = SudokuRules::kSize * SudokuRules::kSize + 1;

bool ReadPuzzle(int theNumber, std::string* theBytes)
{
	FILE* aFile = OpenDataFile(StrFormat(SudokuRules::kPuzzlePath, theNumber));
	if (aFile == nullptr)
		return false;
	char aBuffer[kPuzzleReadLimit];
	size_t aRead = fread(aBuffer, 1, sizeof(aBuffer), aFile);
	fclose(aFile);
	theBytes->assign(aBuffer, aRead);
	return true;
}

} // namespace

Sudoku::Sudoku(ShellApp* theApp, MiniGameHost* theHost)
	: CEventListener(LISTENER_SUDOKU), ScnFile(theApp, "sudoku", false, false, false), mHost(theHost)
{
	mIDName = "sudoku";
	GameObjects aTypes(*this);
	const struct
	{
		const char* mType;
		Strip_t* mStrip;
	} STRIPS[] = {{"digits", &mDigits}, {"dial", &mDial}, {"digits_small", &mSmall}};
	for (const auto& aStrip : STRIPS)
	{
		int aFrame = aTypes.FindFrame(aStrip.mType);
		if (aFrame < 0)
			continue;
		aStrip.mStrip->mLeft = GetLeft(aFrame);
		aStrip.mStrip->mTop = GetTop(aFrame);
		aStrip.mStrip->mHeight = GetTileHeight(aFrame);
	}
	// The height of "digits" is the cell size for every hit test and draw, so without a positive
	// one the game counts as broken.
	bBroken = aTypes.IsBroken() || mDigits.mHeight <= 0;
	Restart();
	// Drawing sources only; "digits" also hides "digits_small".
	HideItems("digits");
	HideItems("dial");
}

void Sudoku::Restart()
{
	mRules.Restart(ReadPuzzle);
}

bool Sudoku::IsPuzzleSolved()
{
	return bBroken || mRules.IsPuzzleSolved();
}

void Sudoku::SolvePuzzle()
{
	// The rules return true only for the call that solves the puzzle, so repeating the skip or the
	// cheat key gives no second clue or message.
	if (!bBroken && mRules.SolvePuzzle())
		GiveClue();
}

// Without a host or a journal the clue is not recorded, but the message still appears.
void Sudoku::GiveClue()
{
	if (mHost != nullptr)
		if (DiaryPages* aJournal = mHost->Journal())
			aJournal->InsertClue(kClue);
	mApp->ShowMessage(mApp->GetString(kClue), mApp->GetString(kClueHeader), false);
}

void Sudoku::KeyChar(char theChar)
{
	if (IsCheatKey(theChar))
		SolvePuzzle();
}

void Sudoku::MouseMove(int x, int y)
{
	if (!bBroken)
		mRules.MouseMove(x - mX, y - mY, mDigits.mHeight);
}

void Sudoku::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

// Opening the dial is silent. A winning entry plays the button sound as well as the found sound.
void Sudoku::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	SudokuRules::Click_t aClick = mRules.Click(x - mX, y - mY, mDigits.mHeight);
	if (aClick == SudokuRules::kEntered || aClick == SudokuRules::kWon)
		mApp->PlaySample(SOUND_BTN);
	if (aClick != SudokuRules::kWon)
		return;
	mApp->PlaySample(SOUND_FOUND);
	GiveClue();
}

void Sudoku::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
	// The mouse handlers subtract this position, so it is updated even when the rest of the
	// drawing is skipped.
	mX = mOffsetX;
	mY = mOffsetY;
	if (bBroken || g == nullptr || img == nullptr)
		return;
	const int s = mDigits.mHeight;
	g->SetColorizeImages(true);
	for (int aColumn = 0; aColumn < SudokuRules::kSize; aColumn++)
		for (int aRow = 0; aRow < SudokuRules::kSize; aRow++)
		{
			int aDigit = mRules.Digit(aColumn, aRow);
			if (aDigit == 0)
				continue;
			// Locked comes first, so a given digit stays black even while it takes part in a
			// conflict; only the player's own digits turn red.
			if (mRules.IsLocked(aColumn, aRow))
				g->SetColor(Color(0, 0, 0, 255));
			else if (mRules.IsInvalid(aColumn, aRow))
				g->SetColor(Color(255, 0, 0, 255));
			else
				g->SetColor(Color(0, 0, 255, 255));
			g->DrawImage(img.get(), mX + s * aColumn, mY + s * aRow,
						 TRect<int>(mDigits.mLeft + s * (aDigit - 1), mDigits.mTop, s, s));
		}
	// Drawn after all the digits, so that the dial covers the cells around the selected one.
	if (mRules.Selected() >= 0)
		DrawDial(g);
	g->SetColorizeImages(false);
}

void Sudoku::DrawDial(Graphics* g)
{
	const int aColumn = mRules.Selected() % SudokuRules::kSize;
	const int aRow = mRules.Selected() / SudokuRules::kSize;
	int aCentreX = 0;
	int aCentreY = 0;
	SudokuRules::CellCentre(aColumn, aRow, mDigits.mHeight, &aCentreX, &aCentreY);
	aCentreX += mX;
	aCentreY += mY;
	const int d = mDial.mHeight;
	const int t = mSmall.mHeight;
	g->SetColor(Color(255, 255, 255, 255));
	for (int k = 0; k < SudokuRules::kSize; k++)
	{
		// White leaves the faces in their own colours, and the hot face is the only sign of which
		// button a click would enter.
		int aFace = k == mRules.SelectedDial() ? kDialHotFace : kDialFace;
		g->DrawImage(img.get(), aCentreX - (3 * d) / 2 + kDialPitch * (k % 3), aCentreY - (3 * d) / 2 + kDialPitch * (k / 3),
					 TRect<int>(mDial.mLeft + aFace, mDial.mTop, d, d));
	}
	// Black where the digit would fit the cell, red where it would conflict.
	for (int k = 0; k < SudokuRules::kSize; k++)
	{
		// Judged as if the cell were empty, so the digit it holds now shows black when it fits.
		bool isAllowed = mRules.IsNumberValid(aColumn, aRow, k);
		g->SetColor(isAllowed ? Color(0, 0, 0, 255) : Color(255, 0, 0, 255));
		g->DrawImage(img.get(), aCentreX - 42 + kDialPitch * (k % 3), aCentreY - (3 * t) / 2 + kDialPitch * (k / 3),
					 TRect<int>(mSmall.mLeft + SudokuRules::SmallDigitLeft(k + 1), mSmall.mTop, kSmallDigitWidth,
								kSmallDigitHeight));
	}
}

bool Sudoku::save(CSerialization* theStore)
{
	mRules.Save(*theStore);
	return true;
}

// A refused state is reported but not passed on as a failure: the deal made by the constructor
// simply stays in play.
bool Sudoku::load(CSerialization* theStore)
{
	if (!mRules.Load(*theStore))
		ReportRefusedState(mIDName, mRules.LoadError());
	return true;
}

} // namespace Fenwix
