#ifndef DATAGEN_MINIGAMESSLIDING_H
#define DATAGEN_MINIGAMESSLIDING_H

#include "DataSet.h"

namespace Fenwix
{
namespace DataGen
{

// The games of pieces moved on a board.

// Scene "domino": the places "Tile_1_shadow" to "Tile_9_shadow" (shadows of the tiles by the
// "_Shadow" link) with place s = c + 3r centred at (228 + 212c, 178 + 212r), the tiles "Tile_1" to
// "Tile_9" (102 by 102, opaque) inside the board's frame (122, 72, 637, 637), where the game clips
// them, and at least 106 pixels from every place centre, and the digits "0" to "9" (20 by 20, flag
// 0x2); the board with the places marked. All tiles show one picture and all places another: the
// tile's face (96 by 96 at the top left) with a band to the right and below, 6 pixels of shadow for
// a tile and 16 clear ones for a place, so that the game's digits, drawn about a point 3 pixels
// (tile) or 8 pixels (place) up and left of the object's centre, sit on the middle of the face and
// a tile put in any place looks as it did off the board. Sound 1.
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
