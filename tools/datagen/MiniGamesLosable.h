#ifndef DATAGEN_MINIGAMESLOSABLE_H
#define DATAGEN_MINIGAMESLOSABLE_H

#include "DataSet.h"

namespace Fenwix
{
namespace DataGen
{

// The scene games that can be lost.

// Scene "plumber": "BEGIN", "END" and their "_FULL" versions (90 by 45), "VERT", "HORZ",
// "CORNER_1" to "CORNER_4" and their "_FULL" versions (90 by 90): opaque on the pipe, a band of
// 24 pixels (x or y 32 to 55) from each opening to the middle, transparent elsewhere; the valve
// wheel "VENTIL_1" to "VENTIL_3" (48 by 48); the 720 by 630 board at (73, 70); sounds 1 (turn)
// and 2 (valve).
[[nodiscard]] bool AddPlumber(DataSet& theDataSet);

// Scene "miner": "EARTH_1" to "EARTH_4" (71 by 71, opaque in every pixel, so that EARTH_1's alpha
// makes a whole cell the hit shape), "FLAG" (32 by 40), "TWIRL" (56 by 56); the 9 by 9 field at
// (90, 65); sounds 1 (uncover) and 2 (flag).
[[nodiscard]] bool AddMiner(DataSet& theDataSet);

// Scene "sokoban": the level's maps "MAP_COL", "MAP_STONE" and "MAP_PLACE" (SokobanLevel.h),
// "TILE_REF" (64 by 64: the cell pitch; centred on cell (0, 0) at (200, 152)), the stones (56 by
// 56), the arrows (24 by 24, opaque on the arrow head) and the places (48 by 48); a background
// with the level's walls. The level is proved winnable before it is written and read back from the
// written atlas as the game reads it.
[[nodiscard]] bool AddSokoban(DataSet& theDataSet);

// "plumber", "miner", "sokoban" and their failure messages.
[[nodiscard]] bool AddLosableGameTexts(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
