/*
 * Turns letter drawings of the boards into block layouts, has the solver find the shortest way
 * out, and puts that way into text as mouse moves that can be read back. Layout positions are
 * block centres in pixels while the solver's slides name top-left cells, so the same two centre
 * functions serve both. A slide's object number is an index into the layout, which makes the
 * layout's order part of the solution: a solution fits only the layout it was solved from.
 */
#include "FloorStages.h"

#include "Output.h"

#include <algorithm>
#include <sstream>

namespace Fenwix
{
namespace DataGen
{

namespace
{
// One letter per block, 'K' the key block; the key row is row 2.
const char* const STAGES[FloorRules::kMaxRounds][FloorRules::kCells] = {
	{"...a..",
	 "...a..",
	 "KK.a..",
	 "..bb..",
	 "......",
	 "......"},
	{"aa...o",
	 "p..q.o",
	 "pKKq.o",
	 "p..q..",
	 "b...cc",
	 "b.rrr."},
	{"..dd.e",
	 "iibb.e",
	 "KK..ae",
	 "..hja.",
	 "ffhjcc",
	 ".kkggg"},
};

// Places only the exit; the key block's row comes from the drawing, so the two must be changed
// together.
const int KEY_ROW = 2;
const int EXIT_WIDTH = 48;
const int EXIT_HEIGHT = 96;

// The centre of a block whose left column is theColumn, halves rounded down: with cells of 107
// from 120, a block 107 wide in column 3 centres at 120 + 321 + 53 = 494.
int CentreX(int theColumn, int theWidth)
{
	return FloorRules::kLeft + FloorRules::kCell * theColumn + theWidth / 2;
}

int CentreY(int theRow, int theHeight)
{
	return FloorRules::kTop + FloorRules::kCell * theRow + theHeight / 2;
}

const char* TypeOf(int theColumns, int theRows, bool isKey)
{
	// The key block is two cells by one as well, so it must be picked out before the shape is
	// looked at.
	if (isKey)
		return "Key_block";
	if (theRows == 1)
		return theColumns == 2 ? "Block_2h" : "Block_3h";
	return theRows == 2 ? "Block_2v" : "Block_3v";
}

// The cells of block theLetter: its first column and row and its extent.
void FindBlock(const char* const (&theStage)[FloorRules::kCells], char theLetter, int& theColumn, int& theRow,
               int& theColumns, int& theRows)
{
	// The bounds start inside out, so the first matching cell sets all four. Stage 1's 'a' gives
	// column 3, row 0 and an extent of 1 by 3. The letter must occur in the drawing, and for one
	// block only, or the extent means nothing.
	int aLastColumn = -1, aLastRow = -1;
	theColumn = FloorRules::kCells;
	theRow = FloorRules::kCells;
	for (int r = 0; r < FloorRules::kCells; ++r)
		for (int c = 0; c < FloorRules::kCells; ++c)
			if (theStage[r][c] == theLetter)
			{
				theColumn = std::min(theColumn, c);
				theRow = std::min(theRow, r);
				aLastColumn = std::max(aLastColumn, c);
				aLastRow = std::max(aLastRow, r);
			}
	theColumns = aLastColumn - theColumn + 1;
	theRows = aLastRow - theRow + 1;
}
} // namespace

const std::vector<FloorBlockType_t>& FloorBlockTypes()
{
	static const std::vector<FloorBlockType_t> TYPES = {{"Block_2h", 2 * FloorRules::kCell, FloorRules::kCell},
	                                                     {"Block_3h", 3 * FloorRules::kCell, FloorRules::kCell},
	                                                     {"Block_2v", FloorRules::kCell, 2 * FloorRules::kCell},
	                                                     {"Block_3v", FloorRules::kCell, 3 * FloorRules::kCell},
	                                                     {"Key_block", 2 * FloorRules::kCell, FloorRules::kCell}};
	return TYPES;
}

FloorLayout FloorStageLayout(int theStage)
{
	FloorLayout aLayout;
	if (theStage < 1 || theStage > FloorRules::kMaxRounds)
		return aLayout;
	const char* const(&aStage)[FloorRules::kCells] = STAGES[theStage - 1];
	aLayout.push_back(FloorObject_t{"Exit_left", FloorRules::kRight - EXIT_WIDTH / 2,
	                                CentreY(KEY_ROW, FloorRules::kCell), EXIT_WIDTH, EXIT_HEIGHT, true, false});
	// The key block goes first, at index 1 after the exit; the others follow in reading order of
	// their first cells, so stage 1 has 'a' at 2 and 'b' at 3.
	std::string aLetters = "K";
	for (int r = 0; r < FloorRules::kCells; ++r)
		for (int c = 0; c < FloorRules::kCells; ++c)
			if (aStage[r][c] != '.' && aLetters.find(aStage[r][c]) == std::string::npos)
				aLetters += aStage[r][c];
	for (char aLetter : aLetters)
	{
		int aColumn, aRow, aColumns, aRows;
		FindBlock(aStage, aLetter, aColumn, aRow, aColumns, aRows);
		int aWidth = aColumns * FloorRules::kCell, aHeight = aRows * FloorRules::kCell;
		aLayout.push_back(FloorObject_t{TypeOf(aColumns, aRows, aLetter == 'K'), CentreX(aColumn, aWidth),
		                                CentreY(aRow, aHeight), aWidth, aHeight, false, aLetter == 'K'});
	}
	return aLayout;
}

bool SolveFloorStageMoves(const FloorLayout& theLayout, std::vector<FloorMove_t>& theMoves)
{
	std::vector<FloorSlide_t> aSlides;
	std::string aWhy;
	if (!SolveFloorStage(theLayout, aSlides, &aWhy))
		return Fail("floor stage: " + aWhy);
	// The slides are replayed on a copy, because a block that slides twice starts its second slide
	// where the first one left it.
	FloorLayout aBlocks = theLayout;
	theMoves.clear();
	for (const FloorSlide_t& aSlide : aSlides)
	{
		FloorObject_t& aBlock = aBlocks[static_cast<size_t>(aSlide.mObject)];
		FloorMove_t aMove{aSlide, aBlock.mX, aBlock.mY, CentreX(aSlide.mColumn, aBlock.mWidth),
		                  CentreY(aSlide.mRow, aBlock.mHeight)};
		aBlock.mX = aMove.mToX;
		aBlock.mY = aMove.mToY;
		theMoves.push_back(aMove);
	}
	return true;
}

std::string FloorSolutionPath(int theStage)
{
	return "Data/floor/floor_" + std::to_string(theStage) + ".solution";
}

std::string FloorSolutionText(int theStage, const std::vector<FloorMove_t>& theMoves)
{
	std::string aText = "# Stage " + std::to_string(theStage) + " of the floor game (" +
	                    FloorSolutionPath(theStage).substr(std::string("Data/floor/").size()) +
	                    "): the fewest slides that free the key block.\n"
	                    "# object column row fromX fromY toX toY: press on the block at (fromX, fromY), move the "
	                    "mouse to (toX, toY)\n"
	                    "# and press again; the block's top-left cell is then (column, row). The last line takes "
	                    "the key block out.\n";
	// The order of the fields must match the reads in ParseFloorSolution.
	for (const FloorMove_t& m : theMoves)
		aText += std::to_string(m.mSlide.mObject) + " " + std::to_string(m.mSlide.mColumn) + " " +
		         std::to_string(m.mSlide.mRow) + " " + std::to_string(m.mFromX) + " " + std::to_string(m.mFromY) + " " +
		         std::to_string(m.mToX) + " " + std::to_string(m.mToY) + "\n";
	return aText;
}

bool ParseFloorSolution(const std::string& theText, std::vector<FloorMove_t>& theMoves)
{
	theMoves.clear();
	std::istringstream aLines(theText);
	std::string aLine;
	// Comment and blank lines count too, so the number in the error is the line's place in the
	// text.
	for (int aNumber = 1; std::getline(aLines, aLine); ++aNumber)
	{
		if (aLine.empty() || aLine[0] == '#')
			continue;
		std::istringstream aFields(aLine);
		FloorMove_t m;
		std::string aRest;
		// An eighth field fails the line just as a missing one does, and the moves read so far are
		// dropped.
		if (!(aFields >> m.mSlide.mObject >> m.mSlide.mColumn >> m.mSlide.mRow >> m.mFromX >> m.mFromY >> m.mToX >>
		      m.mToY) ||
		    (aFields >> aRest))
		{
			theMoves.clear();
			return Fail("floor solution line " + std::to_string(aNumber) + " is not seven numbers");
		}
		theMoves.push_back(m);
	}
	return true;
}

} // namespace DataGen
} // namespace Fenwix
