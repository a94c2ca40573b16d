#include "MiniGamesDiary.h"

#include "MiniGameData.h"
#include "Output.h"
#include "SpriteArt.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{
// Checkers: the hole grid the game's hit test uses.
int HoleX(int theColumn)
{
	return 43 + 40 * theColumn;
}

int HoleY(int theRow)
{
	return 49 + 38 * theRow + (theRow == 2 ? 3 : 0) + (theRow == 6 ? 1 : 0);
}

void DrawPegBoard(Raster& theBackground)
{
	const Rgb aWood{150, 104, 60};
	// The cross: the middle three columns from top to bottom, the middle three rows across.
	theBackground.FillColor(HoleX(2) - 22, HoleY(0) - 22, HoleX(4) - HoleX(2) + 44, HoleY(6) - HoleY(0) + 44, aWood);
	theBackground.FillColor(HoleX(0) - 22, HoleY(2) - 22, HoleX(6) - HoleX(0) + 44, HoleY(4) - HoleY(2) + 44, aWood);
	for (int y = 0; y < 7; ++y)
		for (int x = 0; x < 7; ++x)
		{
			bool isCorner = (x < 2 || x > 4) && (y < 2 || y > 4);
			if (!isCorner)
				FillDisc(theBackground, HoleX(x), HoleY(y), 11.0, Rgb{60, 38, 22});
		}
}

// Sudoku: cells of 40 pixels, the "digits" sprite's height.
const int SUDOKU_CELL = 40;
const int SUDOKU_SMALL_WIDTH = 26;
const int SUDOKU_SMALL_HEIGHT = 27;

int SmallDigitLeft(int theDigit)
{
	return static_cast<int>((theDigit - 1) * 26.5);
}

void DrawSudokuBoard(Raster& theBackground)
{
	theBackground.FillColor(0, 0, theBackground.Width(), theBackground.Height(), Rgb{236, 228, 206});
	for (int i = 0; i <= 9; ++i)
	{
		int aThickness = i % 3 == 0 ? 3 : 1;
		int aPosition = std::min(i * SUDOKU_CELL, 9 * SUDOKU_CELL - aThickness);
		theBackground.FillColor(aPosition, 0, aThickness, theBackground.Height(), Rgb{90, 80, 70});
		theBackground.FillColor(0, aPosition, theBackground.Width(), aThickness, Rgb{90, 80, 70});
	}
}

// White digits in the alpha: the game draws them tinted black, red or blue.
Raster DrawDigitStrip(int theWidth, int theHeight, int (*theLeft)(int), int theDigitWidth)
{
	Raster aStrip(theWidth, theHeight, Rgb{255, 255, 255}, 0);
	for (int v = 1; v <= 9; ++v)
		DrawTextAlpha(aStrip, std::to_string(v), Box{theLeft(v), 0, theDigitWidth, theHeight}, theHeight * 4 / 5);
	return aStrip;
}

int DigitLeft(int theDigit)
{
	return SUDOKU_CELL * (theDigit - 1);
}

// The dial's faces: an unused one, the normal face at 26 and the one under the mouse at 52.
Raster DrawDialFaces()
{
	const int aFace = 26;
	Raster aDial(3 * aFace, aFace, Rgb{200, 200, 200}, 255);
	const Rgb FACES[] = {{120, 120, 120}, {232, 228, 214}, {250, 214, 120}};
	for (int f = 0; f < 3; ++f)
	{
		aDial.FillColor(f * aFace, 0, aFace, aFace, Mix(FACES[f], SPRITE_INK, 0.5));
		aDial.FillColor(f * aFace + 2, 2, aFace - 4, aFace - 4, FACES[f]);
	}
	return aDial;
}

uint32_t Draw(std::mt19937& theRandom, uint32_t theCount)
{
	return static_cast<uint32_t>(theRandom() % theCount);
}

// Fisher-Yates over 0 .. theCount - 1 on the generator's raw output, which the standard fixes.
std::vector<int> Permutation(std::mt19937& theRandom, int theCount)
{
	std::vector<int> anOrder;
	for (int i = 0; i < theCount; ++i)
		anOrder.push_back(i);
	for (int i = theCount - 1; i > 0; --i)
		std::swap(anOrder[static_cast<size_t>(i)], anOrder[Draw(theRandom, static_cast<uint32_t>(i + 1))]);
	return anOrder;
}

// A line of the base grid for each line of the puzzle: the bands (or stacks) shuffled, and the
// lines within each.
std::vector<int> LineOrder(std::mt19937& theRandom)
{
	std::vector<int> aBands = Permutation(theRandom, 3);
	std::vector<int> anOrder;
	for (int aBand : aBands)
		for (int aLine : Permutation(theRandom, 3))
			anOrder.push_back(aBand * 3 + aLine);
	return anOrder;
}

// Mahjong.
const int MAHJONG_COLUMNS = 7;
const int MAHJONG_ROWS = 12;
const int MAHJONG_PLACES = 504;

// Morse.
const int MORSE_PAPER_WIDTH = 310;

Raster Plain(int theWidth, int theHeight)
{
	return Raster(theWidth, theHeight, Rgb{255, 255, 255}, 255);
}

// A diary puzzle's pair of pages: the game alone on the left page; heading, help, buttons and the
// solved text on the right.
TextList PuzzlePages(const std::string& thePageId, const std::string& theName, const std::string& theTitle,
                     const std::string& theHelp, const std::vector<std::string>& theButtons,
                     const std::string& theSolved)
{
	std::string aRight = "[h1]" + theTitle + "[br][h0][incomplete=" + theName + "]" + theHelp + "[br]";
	for (const std::string& aButton : theButtons)
		aRight += "[br][" + aButton + "=" + theName + "]" + static_cast<char>(aButton[0] - 'a' + 'A') +
		          aButton.substr(1) + "[" + aButton + "]";
	aRight += "[complete=" + theName + "]" + theSolved;
	return {{thePageId + "_LEFT", "[" + theName + "]"}, {thePageId + "_RIGHT", aRight}};
}
} // namespace

bool AddCheckers(DataSet& theDataSet)
{
	SceneBuilder aScene("Checkers");
	aScene.AddPicture("draught", PolygonSprite(32, 32, EllipsePoints(16.0, 16.0, 14.0, 14.0), Rgb{206, 196, 180}, ""),
	                  false);
	aScene.Place("draught", HoleX(2), HoleY(0));
	aScene.Spec().mWidth = 330;
	aScene.Spec().mHeight = 330;
	aScene.Spec().mDrawBackground = DrawPegBoard;
	return AddBuiltScene(theDataSet, aScene);
}

SudokuGrid_t SudokuPuzzleGrid(int theNumber)
{
	std::mt19937 aRandom(static_cast<uint32_t>(4096 + theNumber));
	std::vector<int> aDigits = Permutation(aRandom, 9);
	std::vector<int> aRows = LineOrder(aRandom);
	std::vector<int> aColumns = LineOrder(aRandom);
	SudokuGrid_t aGrid;
	for (int c = 0; c < 9; ++c)
		for (int r = 0; r < 9; ++r)
		{
			int aBaseRow = aRows[static_cast<size_t>(r)];
			int aBaseColumn = aColumns[static_cast<size_t>(c)];
			int aBase = (3 * aBaseRow + aBaseRow / 3 + aBaseColumn) % 9;
			aGrid[static_cast<size_t>(c)][static_cast<size_t>(r)] = aDigits[static_cast<size_t>(aBase)] + 1;
		}
	return aGrid;
}

std::string SudokuPuzzlePath(int theNumber)
{
	return "data/sudoku/puzzle" + std::to_string(theNumber) + ".bin";
}

bool AddSudoku(DataSet& theDataSet)
{
	SceneBuilder aScene("sudoku");
	aScene.AddPicture("digits", DrawDigitStrip(9 * SUDOKU_CELL, SUDOKU_CELL, DigitLeft, SUDOKU_CELL), false);
	aScene.AddPicture("dial", DrawDialFaces());
	aScene.AddPicture("digits_small", DrawDigitStrip(SmallDigitLeft(9) + SUDOKU_SMALL_WIDTH, SUDOKU_SMALL_HEIGHT,
	                                                 SmallDigitLeft, SUDOKU_SMALL_WIDTH),
	                  false);
	aScene.Place("digits", 180, 20);
	aScene.Place("dial", 60, 60);
	aScene.Place("digits_small", 180, 100);
	aScene.Spec().mWidth = 9 * SUDOKU_CELL;
	aScene.Spec().mHeight = 9 * SUDOKU_CELL;
	aScene.Spec().mDrawBackground = DrawSudokuBoard;
	if (!AddBuiltScene(theDataSet, aScene))
		return false;
	for (int n = 0; n < 9; ++n)
	{
		SudokuGrid_t aGrid = SudokuPuzzleGrid(n);
		std::string aBytes;
		for (int c = 0; c < 9; ++c)
			for (int r = 0; r < 9; ++r)
				aBytes.push_back(static_cast<char>(aGrid[static_cast<size_t>(c)][static_cast<size_t>(r)]));
		if (!WriteTextFile(theDataSet.Root() + "/" + SudokuPuzzlePath(n), aBytes))
			return false;
	}
	return true;
}

std::string MahjongLayoutBytes()
{
	// Per layer: the first and last column and row that hold tiles. The game draws row 0 above the
	// page's top and rows 10 and 11 over its number at the bottom, so the stack keeps to rows 1 to 9.
	const struct
	{
		int mLeft, mRight, mTop, mBottom;
	} LAYERS[] = {{0, 6, 1, 9}, {1, 5, 2, 8}, {2, 4, 3, 7}, {3, 3, 4, 6}};
	std::string aBytes(MAHJONG_PLACES, '\0');
	for (int aLayer = 0; aLayer < 4; ++aLayer)
		for (int x = LAYERS[aLayer].mLeft; x <= LAYERS[aLayer].mRight; ++x)
			for (int y = LAYERS[aLayer].mTop; y <= LAYERS[aLayer].mBottom; ++y)
				aBytes[static_cast<size_t>(aLayer * MAHJONG_COLUMNS * MAHJONG_ROWS + x * MAHJONG_ROWS + y)] = 1;
	return aBytes;
}

bool AddMahjong(DataSet& theDataSet)
{
	SceneBuilder aScene("mahjong");
	aScene.AddPicture("tile_empty", BlockSprite(46, 56, Rgb{238, 232, 214}, AllBlocks, ""));
	aScene.Place("tile_empty", 48, -2);
	for (int k = 1; k <= 12; ++k)
	{
		const std::string aName = "tile_" + std::to_string(k);
		Raster aFace = BlockSprite(40, 48, PaletteColor(k), AllBlocks, "");
		DrawLabel(aFace, std::to_string(k), Box{4, 6, 32, 36}, SPRITE_INK, 22);
		aScene.AddPicture(aName, aFace);
		aScene.Place(aName, 47 + 44 * (k % 7), -2 + 53 * (k / 7));
	}
	aScene.Spec().mBackground = false;
	return AddBuiltScene(theDataSet, aScene) &&
	       WriteTextFile(theDataSet.Root() + "/" + MAHJONG_LAYOUT_PATH, MahjongLayoutBytes());
}

bool AddMorse(DataSet& theDataSet)
{
	SceneBuilder aScene("morse");
	// The game puts the strips' middles at x 180 and 230 of its origin, 7 pixels left of the page,
	// and ends a strip after the letter that brings its cursor within 70 pixels of the strip's end:
	// 310 pixels hold three letters and end the shifted strips inside the page, clear of the gutter.
	aScene.AddPicture("paper", BlockSprite(MORSE_PAPER_WIDTH, 44, Rgb{240, 232, 204}, AllBlocks, ""));
	aScene.AddPicture("dot", Plain(8, 8));
	aScene.AddPicture("line", Plain(16, 8));
	aScene.Place("paper", 180, 30);
	aScene.Place("dot", 20, 120);
	aScene.Place("line", 40, 120);
	aScene.Spec().mBackground = false;
	return AddBuiltScene(theDataSet, aScene);
}

bool AddDiaryGameTexts(DataSet& theDataSet)
{
	TextList aTexts = {
		{"morse_text", "SEEK THE OLD MILL, AT DUSK."},
		{"morse_tip", "Pick a letter from the table and drop it on its code."},
		{"sudoku", "Four digits stand out in the solved grid, with one more beside them: 4-9-3-5-1. A combination?"},
		{"PUZZLE_1_5", "checkers"},
		{"PUZZLE_3_5", "mahjong"},
		{"PUZZLE_3_9", "morse"},
	};
	const TextList PAGES[] = {
		PuzzlePages("PUZZLE_SUDOKU", "sudoku", "Sudoku",
		            "Fill every empty cell so that no row, column or box holds a digit twice. Click a cell, then a "
		            "digit on the dial.",
		            {"restart", "skip"}, "Solved. The grid told me something."),
		PuzzlePages("PUZZLE_1_5", "checkers", "Peg solitaire",
		            "Jump a peg over its neighbour into an empty hole until only one peg is left.",
		            {"restart", "skip"}, "Only one peg is left."),
		PuzzlePages("PUZZLE_3_5", "mahjong", "Mahjong",
		            "Remove the tiles in pairs of the same kind. A tile is free when nothing lies on it and one "
		            "side is open.",
		            {"restart", "shuffle", "skip"}, "The table is clear."),
		PuzzlePages("PUZZLE_3_9", "morse", "Morse code",
		            "Decode the message: drop the right letter on each code.", {"skip"}, "The message is decoded."),
	};
	for (const TextList& aPages : PAGES)
		aTexts.insert(aTexts.end(), aPages.begin(), aPages.end());
	return AddTexts(theDataSet, aTexts) && AddSharedTexts(theDataSet, {{"foundclue", "A clue"}, {"CLUE", "Clue"}});
}

} // namespace DataGen
} // namespace Fenwix
