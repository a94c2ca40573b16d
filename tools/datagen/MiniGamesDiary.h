#ifndef DATAGEN_MINIGAMESDIARY_H
#define DATAGEN_MINIGAMESDIARY_H

#include "DataSet.h"

#include <array>
#include <string>

namespace Fenwix
{
namespace DataGen
{

// The games played on diary pages. Their scenes are drawn at the page's offsets, so positions are
// relative to the game's origin on the page.

// Scene "Checkers": the peg "draught" (32 by 32) and a 330 by 330 background of the 33-hole
// cross, hole (X, Y) at (43 + 40X, 49 + 38Y), 3 pixels lower in row 2 and 1 in row 6.
[[nodiscard]] bool AddCheckers(DataSet& theDataSet);

// Scene "sudoku": the types "digits" (360 by 40, digit v at 40 (v - 1)), "dial" (78 by 26, the
// normal face at 26 and the face under the mouse at 52) and "digits_small" (238 by 27, small digit
// v at trunc(26.5 (v - 1))), one object each, on a 360 by 360 board; and the nine puzzle files.
[[nodiscard]] bool AddSudoku(DataSet& theDataSet);
// Solved grid n (0 to 8) of the puzzle files, indexed [column][row]: a valid grid made of
// ((3r + r/3 + c) mod 9) + 1 under a permutation of digits, of rows within and among bands and of
// columns within and among stacks, drawn from a fixed seed per n.
typedef std::array<std::array<int, 9>, 9> SudokuGrid_t;
SudokuGrid_t SudokuPuzzleGrid(int theNumber);
// "data/sudoku/puzzle<n>.bin": 81 bytes, column by column.
std::string SudokuPuzzlePath(int theNumber);

// Scene "mahjong": the blank tile body "tile_empty" (46 by 56, opaque) and the faces "tile_1" to
// "tile_12" (40 by 48); no background, the game draws only its tiles. And the layout file.
[[nodiscard]] bool AddMahjong(DataSet& theDataSet);
// "data/mahjong/layout.bin": 504 bytes, place L 84 + X 12 + Y marked 1 for layer 0 rows 1 to 9,
// layer 1 columns 1 to 5 rows 2 to 8, layer 2 columns 2 to 4 rows 3 to 7 and layer 3 column 3 rows
// 4 to 6: MAHJONG_TILES tiles, nothing on layers 4 and 5. The stack fits its page: the game draws
// row 0 above the page's top and rows 10 and 11 over the page's number (its shuffle keeps to rows
// 1 to 9 too).
std::string MahjongLayoutBytes();
const int MAHJONG_TILES = 116;
const char* const MAHJONG_LAYOUT_PATH = "data/mahjong/layout.bin";

// Scene "morse": "paper" (310 by 44), "dot" (8 by 8) and "line" (16 by 8), white so that the game
// tints them; no background, the diary page shows through. The game centres the paper 180 px right
// of its origin, 7 px left of the page, and every other strip 230 px right: a wider paper would
// start its strips left of the page, where the carried letter is dropped, so that their first
// letters could never be decoded, or end the shifted ones in the gutter; a narrower one would hold
// two letters a strip, and the strips would push the legend off the page.
[[nodiscard]] bool AddMorse(DataSet& theDataSet);

// The diary games' texts and pages: the sudoku's page and clue, the Morse text and tip, and the
// episodes that end with a diary game (chapter 1 episode 5 checkers, chapter 3 episode 5 mahjong,
// chapter 3 episode 9 Morse) with their pages: the game's tag alone on the left page, its buttons
// and its solved text on the right.
[[nodiscard]] bool AddDiaryGameTexts(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
