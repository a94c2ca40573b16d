#ifndef DATAGEN_SCENEART_H
#define DATAGEN_SCENEART_H

#include "Raster.h"
#include "SceneSpec.h"

namespace Fenwix
{
namespace DataGen
{

// The sprite atlas: each sector a distinct shape in its own colour, labelled with the name of the
// first type that shows it (where the label fits), or the scene's own picture of it. The shapes
// follow the 8-pixel block grid and always cover the sector's middle, so a click on an object's
// centre hits it. Without alpha rectangles the shapes and pictures are the alpha; with them the
// rectangles go over it (shapes then give none).
Raster DrawSceneAtlas(const SceneSpec& theScene);
// Whether the 8 by 8 block at (theBlockX, theBlockY) belongs to a sector whose picture has soft
// alpha, which the writer does not hold to one value per block.
bool IsSoftAlphaBlock(const SceneSpec& theScene, int theBlockX, int theBlockY);

// The background (a gradient, with the scene's own drawing over it), the lighting layer and the
// thumbnail (the scene's name on a gradient).
Raster DrawSceneBackground(const SceneSpec& theScene);
Raster DrawSceneLighting(const SceneSpec& theScene);
Raster DrawSceneThumbnail(const SceneSpec& theScene);
// The rain picture: slanted streaks, half opaque, over transparency.
Raster DrawSceneRain(const SceneSpec& theScene);

} // namespace DataGen
} // namespace Fenwix

#endif
