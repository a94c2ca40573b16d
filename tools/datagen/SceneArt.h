#ifndef DATAGEN_SCENEART_H
#define DATAGEN_SCENEART_H

#include "Label.h"
#include "Raster.h"
#include "SceneSpec.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

// The sprite atlas: each sector a distinct shape in its own colour, bearing the label of the first
// type that shows it (where the label fits), or the scene's own picture of it. The shapes follow
// the 8-pixel block grid and always cover the sector's middle, so a click on an object's centre
// hits it, and every block the label crosses, so that the text stands whole on the shape. Without
// alpha rectangles the shapes and pictures are the alpha; with them the rectangles go over it
// (shapes then give none).
Raster DrawSceneAtlas(const SceneSpec& theScene);
// A label as a shape in theShape (atlas pixels) carries it: inside the shape's edge, as large as
// fits up to 16 pixels or a third of the shape's height.
LabelLayout_t ShapeLabel(const std::string& theText, Box theShape);
// The label the atlas writes on the shape of theSector; none for a sector drawn as a picture's.
LabelLayout_t SectorLabel(const SceneSpec& theScene, int theSector);
// Whether the 8 by 8 block at (theBlockX, theBlockY) belongs to a sector whose picture has soft
// alpha, which the writer does not hold to one value per block.
bool IsSoftAlphaBlock(const SceneSpec& theScene, int theBlockX, int theBlockY);

// The background (a gradient, with the scene's own drawing over it), the lighting layer and the
// thumbnail: the scene's objects over theBackground (null for a scene without one of its own: the
// plain gradient), shrunk to THUMBNAIL_WIDTH by THUMBNAIL_HEIGHT, with no name on it.
const int THUMBNAIL_WIDTH = 128;
const int THUMBNAIL_HEIGHT = 96;
Raster DrawSceneBackground(const SceneSpec& theScene);
Raster DrawSceneLighting(const SceneSpec& theScene);
Raster DrawSceneThumbnail(const SceneSpec& theScene, const Raster* theBackground, const Raster& theAtlas);
// The rain picture: slanted streaks, half opaque, over transparency.
Raster DrawSceneRain(const SceneSpec& theScene);

} // namespace DataGen
} // namespace Fenwix

#endif
