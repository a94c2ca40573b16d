#include "minigames/Sudoku.h"
#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

using Fenwix::CSerialization;
using Fenwix::SudokuRules;

const int kSize = SudokuRules::kSize;
const int kCell = 40; // the cell pitch of the fixtures

// A solved grid that differs from its own transpose, so a file read row by row shows.
int Solution(int theColumn, int theRow)
{
	return (3 * theRow + theRow / 3 + theColumn) % 9 + 1;
}

// Puzzle file bytes, column by column.
std::string PuzzleFile()
{
	std::string aBytes;
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
			aBytes += static_cast<char>(Solution(aColumn, aRow));
	return aBytes;
}

SudokuRules::PuzzleReader ReaderOf(const std::string& theBytes, int* theAskedFor = nullptr)
{
	return [theBytes, theAskedFor](int theNumber, std::string* theOut) {
		if (theAskedFor != nullptr)
			*theAskedFor = theNumber;
		*theOut = theBytes;
		return true;
	};
}

// A game in progress on the fixture solution: the cells holding 1 or 2 are blank, the rest given.
CSerialization BlanksOfOneAndTwo()
{
	CSerialization aStore;
	aStore.WriteB("sudoku_solved", false);
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
		{
			int aDigit = Solution(aColumn, aRow);
			bool isGiven = aDigit > 2;
			aStore.WriteI(CSerialization::IP2("sudoku", aColumn, aRow), isGiven ? aDigit : 0);
			aStore.WriteI(CSerialization::IP2("sudoku_original", aColumn, aRow), aDigit);
			aStore.WriteB(CSerialization::IP2("sudoku_locked", aColumn, aRow), isGiven);
			aStore.WriteB(CSerialization::IP2("sudoku_invalid", aColumn, aRow), false);
		}
	return aStore;
}

SudokuRules Fixture()
{
	SudokuRules aRules;
	EXPECT_TRUE(aRules.Load(BlanksOfOneAndTwo())) << aRules.LoadError();
	return aRules;
}

// Where the player points to choose theDigit on the dial of the selected cell.
void DialPoint(int theColumn, int theRow, int theDigit, int* theX, int* theY)
{
	int aCentreX = 0;
	int aCentreY = 0;
	SudokuRules::CellCentre(theColumn, theRow, kCell, &aCentreX, &aCentreY);
	*theX = aCentreX - 43 + 26 * ((theDigit - 1) % 3) + 13;
	*theY = aCentreY - 39 + 26 * ((theDigit - 1) / 3) + 13;
}

SudokuRules::Click_t Enter(SudokuRules& theRules, int theColumn, int theRow, int theDigit)
{
	EXPECT_EQ(theRules.Click(kCell * theColumn + 5, kCell * theRow + 5, kCell), SudokuRules::kSelected);
	int anX = 0;
	int aY = 0;
	DialPoint(theColumn, theRow, theDigit, &anX, &aY);
	theRules.MouseMove(anX, aY, kCell);
	EXPECT_EQ(theRules.SelectedDial(), theDigit - 1);
	return theRules.Click(anX, aY, kCell);
}

TEST(SudokuRulesTest, ADealGivesTheFileColumnByColumnWith50Blanks)
{
	srand(1234);
	int anExpectedNumber = rand() % 9;
	srand(1234);
	int anAskedFor = -1;
	SudokuRules aRules;
	aRules.Restart(ReaderOf(PuzzleFile(), &anAskedFor));
	EXPECT_EQ(anAskedFor, anExpectedNumber);
	EXPECT_TRUE(SudokuRules::IsPuzzleFile(PuzzleFile()));

	int aBlanks = 0;
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
		{
			EXPECT_EQ(aRules.Original(aColumn, aRow), Solution(aColumn, aRow));
			int aDigit = aRules.Digit(aColumn, aRow);
			EXPECT_TRUE(aDigit == 0 || aDigit == Solution(aColumn, aRow));
			EXPECT_EQ(aRules.IsLocked(aColumn, aRow), aDigit != 0);
			aBlanks += aDigit == 0 ? 1 : 0;
		}
	EXPECT_EQ(aBlanks, 50);
	EXPECT_FALSE(aRules.IsPuzzleSolved());

	srand(1234);
	SudokuRules aRepeat;
	aRepeat.Restart(ReaderOf(PuzzleFile()));
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
			EXPECT_EQ(aRepeat.Digit(aColumn, aRow), aRules.Digit(aColumn, aRow));
}

TEST(SudokuRulesTest, AFileThatIsNoSolvedGridCountsAsMissing)
{
	std::string aSwapped = PuzzleFile(); // two cells of column 0 swapped: rows repeat digits
	std::swap(aSwapped[0], aSwapped[1]);
	std::string aCharacters = PuzzleFile();
	for (char& aByte : aCharacters)
		aByte = static_cast<char>('0' + aByte);
	std::string aZero = PuzzleFile();
	aZero[40] = 0;
	const struct
	{
		const char* mName;
		bool bOpens;
		std::string mBytes;
	} aCases[] = {
		{"cannot be opened", false, ""},    {"empty", true, ""},
		{"80 bytes", true, PuzzleFile().substr(0, 80)}, {"82 bytes", true, PuzzleFile() + '\1'},
		{"a zero byte", true, aZero},       {"character digits", true, aCharacters},
		{"digits repeated", true, aSwapped},
	};
	for (const auto& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mName);
		SudokuRules aRules;
		srand(99);
		aRules.Restart([&aCase](int, std::string* theBytes) {
			*theBytes = aCase.mBytes;
			return aCase.bOpens;
		});
		int aNext = rand();
		EXPECT_FALSE(SudokuRules::IsPuzzleFile(aCase.mBytes));
		for (int aColumn = 0; aColumn < kSize; aColumn++)
			for (int aRow = 0; aRow < kSize; aRow++)
			{
				EXPECT_EQ(aRules.Digit(aColumn, aRow), 0);
				EXPECT_EQ(aRules.Original(aColumn, aRow), 0);
				EXPECT_FALSE(aRules.IsLocked(aColumn, aRow));
			}
		// The blanking still draws its fifty numbers after the puzzle number.
		srand(99);
		for (int aDraw = 0; aDraw < 51; aDraw++)
			rand();
		EXPECT_EQ(aNext, rand());
		EXPECT_EQ(aRules.Click(5, 5, kCell), SudokuRules::kSelected);
	}
}

TEST(SudokuRulesTest, ClicksSelectOnlyEditableCellsOnTheBoard)
{
	// Blank cells of the fixture in column 0: rows 0 and 3; in row 0: columns 0 and 1.
	const struct
	{
		int mX, mY, mCellSize, mSelected;
	} aCases[] = {
		{5, 5, kCell, 0},
		{-39, -39, kCell, 0}, // less than a cell left of and above the board: column and row 0
		{-40, 5, kCell, -1},
		{85, 5, kCell, -1},   // a given cell
		{45, 5, kCell, 1},
		{9 * kCell, 5, kCell, -1},
		{5, 9 * kCell, kCell, -1},
		{5, 3 * kCell + 1, kCell, 3 * 9},
		{5, 5, 0, -1},
	};
	for (const auto& aCase : aCases)
	{
		SudokuRules aRules = Fixture();
		SudokuRules::Click_t aResult = aRules.Click(aCase.mX, aCase.mY, aCase.mCellSize);
		EXPECT_EQ(aResult, aCase.mSelected >= 0 ? SudokuRules::kSelected : SudokuRules::kIgnored)
			<< aCase.mX << "," << aCase.mY;
		EXPECT_EQ(aRules.Selected(), aCase.mSelected) << aCase.mX << "," << aCase.mY;
	}
}

TEST(SudokuRulesTest, TheDialHotZoneIsFixedAt26PxFromTheCellCentre)
{
	// Cell (0, 0) with 40-px cells: centre (20, 20), hot zone from (-23, -19), exclusive.
	const struct
	{
		int mX, mY, mDial;
	} aCases[] = {
		{-22, -18, 0}, {-23, -18, -1}, {-22, -19, -1}, {2, -18, 0},  {3, -18, 1},
		{54, 58, 8},   {55, 58, -1},   {54, 59, -1},   {20, 20, 4},  {20, 40, 7},
	};
	SudokuRules aRules = Fixture();
	aRules.MouseMove(40, 40, kCell);
	EXPECT_EQ(aRules.SelectedDial(), -1); // no cell selected
	ASSERT_EQ(aRules.Click(5, 5, kCell), SudokuRules::kSelected);
	EXPECT_EQ(aRules.SelectedDial(), 1); // the click's own point is tested at once
	for (const auto& aCase : aCases)
	{
		aRules.MouseMove(aCase.mX, aCase.mY, kCell);
		EXPECT_EQ(aRules.SelectedDial(), aCase.mDial) << aCase.mX << "," << aCase.mY;
	}
}

TEST(SudokuRulesTest, ConflictsTurnRedAndBackAtTheSameClick)
{
	SudokuRules aRules = Fixture();
	// Cell (0, 0) belongs to 1; a 3 repeats the given 3 at (2, 0).
	ASSERT_EQ(Enter(aRules, 0, 0, 3), SudokuRules::kEntered);
	EXPECT_EQ(aRules.Digit(0, 0), 3);
	EXPECT_TRUE(aRules.IsInvalid(0, 0));
	EXPECT_TRUE(aRules.IsInvalid(2, 0)); // the given 3 in the same row
	EXPECT_FALSE(aRules.IsNumberValid(0, 0, 2));
	EXPECT_TRUE(aRules.IsNumberValid(0, 0, 0));

	ASSERT_EQ(Enter(aRules, 0, 0, 1), SudokuRules::kEntered);
	EXPECT_FALSE(aRules.IsInvalid(0, 0));
	EXPECT_FALSE(aRules.IsInvalid(2, 0));

	// A click off the dial empties the cell and closes the dial.
	ASSERT_EQ(aRules.Click(5, 5, kCell), SudokuRules::kSelected);
	aRules.MouseMove(300, 300, kCell);
	EXPECT_EQ(aRules.Click(300, 300, kCell), SudokuRules::kEntered);
	EXPECT_EQ(aRules.Digit(0, 0), 0);
	EXPECT_EQ(aRules.Selected(), -1);
}

TEST(SudokuRulesTest, AnyConflictFreeFullGridWinsAndThenClicksDoNothing)
{
	// The blanks take 2 where the solution has 1 and 1 where it has 2: still no conflict.
	SudokuRules aRules = Fixture();
	int aLast = -1;
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
			if (!aRules.IsLocked(aColumn, aRow))
				aLast = aColumn + kSize * aRow;
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
		{
			if (aRules.IsLocked(aColumn, aRow))
				continue;
			SudokuRules::Click_t aResult = Enter(aRules, aColumn, aRow, 3 - Solution(aColumn, aRow));
			bool isLast = aColumn + kSize * aRow == aLast;
			EXPECT_EQ(aResult, isLast ? SudokuRules::kWon : SudokuRules::kEntered);
		}
	EXPECT_TRUE(aRules.IsPuzzleSolved());
	EXPECT_NE(aRules.Digit(0, 0), aRules.Original(0, 0));
	EXPECT_EQ(aRules.Click(5, 5, kCell), SudokuRules::kIgnored);
	EXPECT_FALSE(aRules.SolvePuzzle());
	EXPECT_EQ(aRules.Digit(0, 0), 2);
}

TEST(SudokuRulesTest, SolvePuzzleShowsTheFileSolutionOnce)
{
	SudokuRules aRules = Fixture();
	ASSERT_EQ(Enter(aRules, 0, 0, 3), SudokuRules::kEntered);
	ASSERT_EQ(aRules.Click(45, 5, kCell), SudokuRules::kSelected);
	EXPECT_TRUE(aRules.SolvePuzzle());
	EXPECT_TRUE(aRules.IsPuzzleSolved());
	EXPECT_EQ(aRules.Selected(), -1);
	for (int aColumn = 0; aColumn < kSize; aColumn++)
		for (int aRow = 0; aRow < kSize; aRow++)
		{
			EXPECT_EQ(aRules.Digit(aColumn, aRow), Solution(aColumn, aRow));
			EXPECT_FALSE(aRules.IsInvalid(aColumn, aRow));
			EXPECT_EQ(aRules.IsLocked(aColumn, aRow), Solution(aColumn, aRow) > 2);
		}
	EXPECT_FALSE(aRules.SolvePuzzle());

	aRules.Restart(ReaderOf(PuzzleFile()));
	EXPECT_FALSE(aRules.IsPuzzleSolved());
}

TEST(SudokuRulesTest, SaveAndLoadKeepBoardGivensConflictsAndSolvedState)
{
	SudokuRules aRules = Fixture();
	ASSERT_EQ(Enter(aRules, 0, 0, 3), SudokuRules::kEntered);
	ASSERT_EQ(aRules.Click(5, 3 * kCell + 5, kCell), SudokuRules::kSelected);
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.GSerializationStorage.size(), 325u);
	EXPECT_EQ(aStore.Read("sudoku_0_0"), "3");
	EXPECT_EQ(aStore.Read("sudoku_original_0_0"), "1");
	EXPECT_EQ(aStore.Read("sudoku_locked_2_0"), "1");
	EXPECT_EQ(aStore.Read("sudoku_invalid_2_0"), "1");
	EXPECT_EQ(aStore.Read("sudoku_solved"), "0");

	SudokuRules aLoaded;
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	EXPECT_EQ(aLoaded.Selected(), -1);
	CSerialization aResaved;
	aLoaded.Save(aResaved);
	EXPECT_EQ(aResaved.GSerializationStorage, aStore.GSerializationStorage);

	// A game dealt from a missing file keeps its empty originals.
	SudokuRules anEmpty;
	anEmpty.Restart([](int, std::string*) { return false; });
	anEmpty.SolvePuzzle();
	CSerialization anEmptyStore;
	anEmpty.Save(anEmptyStore);
	SudokuRules anEmptyLoaded;
	EXPECT_TRUE(anEmptyLoaded.Load(anEmptyStore)) << anEmptyLoaded.LoadError();
	EXPECT_TRUE(anEmptyLoaded.IsPuzzleSolved());
}

TEST(SudokuRulesTest, DamagedSavesLeaveTheGameAlone)
{
	Fenwix::Test::ExpectDamagedSavesRefused(
		BlanksOfOneAndTwo(),
		{
			{"sudoku_solved", nullptr},
			{"sudoku_solved", "2"},
			{"sudoku_4_4", "10"},
			{"sudoku_0_0", "-1"},
			{"sudoku_8_8", nullptr},
			{"sudoku_original_0_0", "12"}, // original out of range
			{"sudoku_original_0_0", "2"},  // originals no solved grid
			{"sudoku_2_0", "4"},           // given cell changed
			{"sudoku_2_0", "0"},           // given cell emptied
			{"sudoku_locked_0_0", "yes"},
			{"sudoku_invalid_3_3", nullptr},
		},
		[] { return SudokuRules(); },
		// Still the empty game it was: a copy is clicked, so that the check changes nothing.
		[](SudokuRules theRules) { return std::make_pair(theRules.Original(2, 0), theRules.Click(5, 5, kCell)); });

	// Originals all 0 (a missing file) leave no cell to lock.
	CSerialization aLockedEmpty;
	SudokuRules().Save(aLockedEmpty);
	aLockedEmpty.WriteB("sudoku_locked_0_0", true);
	SudokuRules aRules;
	EXPECT_FALSE(aRules.Load(aLockedEmpty));
}

TEST(SudokuRulesTest, SpriteGeometry)
{
	const int aLefts[] = {0, 26, 53, 79, 106, 132, 159, 185, 212};
	for (int aDigit = 1; aDigit <= 9; aDigit++)
		EXPECT_EQ(SudokuRules::SmallDigitLeft(aDigit), aLefts[aDigit - 1]) << aDigit;
	int anX = 0;
	int aY = 0;
	SudokuRules::CellCentre(2, 3, 41, &anX, &aY);
	EXPECT_EQ(anX, 102);
	EXPECT_EQ(aY, 143);
}

} // namespace
