#ifndef DATAGEN_SCENEART_H
#define DATAGEN_SCENEART_H

#include "Raster.h"
#include "SceneSpec.h"

namespace Fenwix
{
namespace DataGen
{

// The sprite atlas: each sector a distinct shape in its own colour, labelled with the name of the
// first type that shows it (where the label fits). The shapes follow the 8-pixel block grid and
// always cover the sector's middle, so a click on an object's centre hits it. Without alpha
// rectangles the shapes are the alpha; with them the rectangles are.
Raster DrawSceneAtlas(const SceneSpec& theScene);

// The background (the scene's name on a gradient), the lighting layer and the thumbnail.
Raster DrawSceneBackground(const SceneSpec& theScene);
Raster DrawSceneLighting(const SceneSpec& theScene);
Raster DrawSceneThumbnail(const SceneSpec& theScene);
// The rain picture: slanted streaks, half opaque, over transparency.
Raster DrawSceneRain(const SceneSpec& theScene);

} // namespace DataGen
} // namespace Fenwix

#endif
