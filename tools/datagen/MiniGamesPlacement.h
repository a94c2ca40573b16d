#ifndef DATAGEN_MINIGAMESPLACEMENT_H
#define DATAGEN_MINIGAMESPLACEMENT_H

#include "DataSet.h"

namespace Fenwix
{
namespace DataGen
{

// The placement games: mirrors, word search and letter rings.

// Scene "prism": "MIRROR_1" to "MIRROR_8" (32 by 32, the mirror of orientation k - 1 on the block
// grid with its face bright, opaque on the mirror only), "CORNER_1" to "CORNER_8" (the bend at a
// mirror of orientation k mod 8), "STAR", the ray segments "RAYH" (32 by 8), "RAYV" (8 by 32),
// "RAYL" and "RAYR" (32 by 32, a diagonal 45 long), and later in the object list "RAYH_1" to
// "RAYR_1" showing the same pictures; the 18 by 12 board of 32-pixel cells at (133, 163) with the
// sources and the protected corner. Sounds 1 and 2.
[[nodiscard]] bool AddPrism(DataSet& theDataSet);

// Scene "word": the grid lines "VBAR" (8 by 59) and "HBAR" (59 by 8) and the twelve pieces of a
// selection, translucent: caps rounded away from the run (48 by 48), straight middles (60 by 40
// and 40 by 60) and diagonal middles (40 by 40); the 11 by 11 grid of 59-pixel cells at (105, 63).
// Sound 1.
[[nodiscard]] bool AddWord(DataSet& theDataSet);

// Scene "artefact": "Ball" (a disc 58 across, light, for the game to tint) and the gears "gear_1"
// to "gear_8" (40 to 68 across); the background's circle of radius 290 round (440, 385). Sounds 1
// (turn) and 2 (word found).
[[nodiscard]] bool AddArtefact(DataSet& theDataSet);

// The three games' texts: the prism's and artefact's success messages, the ten search words (2 to
// 10 capital letters) and the three ring words (2 to 9).
[[nodiscard]] bool AddPlacementGameTexts(DataSet& theDataSet);

} // namespace DataGen
} // namespace Fenwix

#endif
