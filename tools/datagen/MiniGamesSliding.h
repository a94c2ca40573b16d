#ifndef DATAGEN_MINIGAMESSLIDING_H
#define DATAGEN_MINIGAMESSLIDING_H

#include "DataSet.h"

namespace Fenwix
{
namespace DataGen
{

// The games of pieces moved on a board.

// Scene "domino": the places "Tile_1_shadow" to "Tile_9_shadow" (shadows of the tiles by the
// "_Shadow" link, showing the tiles' pictures) with place s = c + 3r centred at (228 + 212c,
// 178 + 212r), the tiles "Tile_1" to "Tile_9" (100 by 100, opaque) inside 120 to 762 by 68 to 710
// and at least 137 pixels from every place centre, and the digits "0" to "9" (20 by 20, flag 0x2);
// the board's frame (122, 72, 637, 637) with the places marked. Sound 1.
[[nodiscard]] bool AddDomino(DataSet& theDataSet);

// Scene "floor": the stages of FloorStages.h in "floor_1.dat" to "floor_3.dat" and the first one
// again in "floor.dat", which the game reads before it loads stage 1; each stage proved winnable
// and its solution written beside it (FloorSolutionPath).
[[nodiscard]] bool AddFloor(DataSet& theDataSet);

// "domino", "floor" and "floor_round".
[[nodiscard]] bool AddSlidingGameTexts(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
