#ifndef DATAGEN_SOKOBANLEVEL_H
#define DATAGEN_SOKOBANLEVEL_H

#include "Raster.h"
#include "SceneSpec.h"

#include "minigames/Sokoban.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

// The stone-pushing level of the sample set: 8 by 7 cells with walls all round, three stones off
// three places, no 2 by 2 block of places.
SokobanMap_t SokobanLevel();

// The map sprites "MAP_COL", "MAP_STONE" and "MAP_PLACE" of a level, in that order.
enum class SokobanLayer
{
	kWalls,
	kStones,
	kPlaces
};
// One pixel per cell: white (255, 255, 255) where the cell has what the layer marks, black where
// not, so that the blue byte the game reads is far from its threshold of 128 either way.
Raster SokobanMapPicture(const SokobanMap_t& theLevel, SokobanLayer theLayer);

// False, with the reason kept, for a level the game could not read back from such pictures
// (`DecodeSokobanMap`), one with a 2 by 2 block of places, or one that `SolveSokobanMap` cannot win.
[[nodiscard]] bool CheckSokobanLevel(const SokobanMap_t& theLevel);

// The level as the game reads it from the atlas picture theAtlas (a data path without extension,
// loaded as the game loads it) and the sectors of the three map sprites, in layer order.
[[nodiscard]] bool ReadSokobanAtlas(const std::string& theAtlas, const SceneSector_t (&theMaps)[3],
                                    SokobanMap_t& theLevel);

bool SameSokobanCells(const SokobanMap_t& theFirst, const SokobanMap_t& theSecond);

} // namespace DataGen
} // namespace Fenwix

#endif
