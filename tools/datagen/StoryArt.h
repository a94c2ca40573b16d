#ifndef DATAGEN_STORYART_H
#define DATAGEN_STORYART_H

#include "Raster.h"

#include <functional>
#include <string>

namespace Fenwix
{
namespace DataGen
{

// Pictures of the story scenes' effect objects and the backgrounds they belong to. Every effect
// picture is translucent (its alpha stays below TRANSLUCENT_MOST): the scene's hit test lets a
// click pass through a translucent decoration, so effects that move over the scene, or lie over
// items, never keep a click from an item.
const int TRANSLUCENT_MOST = 230;

// A picture of theWidth by theHeight pixels.
typedef std::function<Raster(int theWidth, int theHeight)> PictureMaker;

Raster WaterPicture(int theWidth, int theHeight);
// A band of mist, thickest in its middle rows and seamless from its right edge to its left, as
// the game draws it twice side by side.
Raster FogPicture(int theWidth, int theHeight);
// A fish facing left, as the game draws one swimming left.
Raster FishPicture(int theWidth, int theHeight);
Raster GoldFishPicture(int theWidth, int theHeight);
// The gold fish facing right, for its swim to the right.
Raster GoldFishMirrorPicture(int theWidth, int theHeight);
Raster LilyPicture(int theWidth, int theHeight);
Raster BalloonPicture(int theWidth, int theHeight);
Raster PalmPicture(int theWidth, int theHeight);
Raster FlyPicture(int theWidth, int theHeight);
// A butterfly with its wings spread, and with them raised (the game flaps between the two).
Raster ButterflyPicture(int theWidth, int theHeight);
Raster ButterflyRaisedPicture(int theWidth, int theHeight);
Raster FlarePicture(int theWidth, int theHeight);
// A beam of light falling from the top left.
Raster RaysPicture(int theWidth, int theHeight);
Raster SmokePicture(int theWidth, int theHeight);
Raster SteamPicture(int theWidth, int theHeight);
// The frame the steam is drawn inside: clear.
Raster SteamFramePicture(int theWidth, int theHeight);
// A fireplace's glow, whose opacity the game flickers.
Raster GlowPicture(int theWidth, int theHeight);
// A candle with its flame.
Raster CandlePicture(int theWidth, int theHeight);

// Where a story scene's background shows the water of its effect objects and the hearth of the
// fixed flame that the game draws at the scene's left edge.
const int RIVER_TOP = 584;
const int CHANNEL_TOP = 600;
const int POND_X = 170;
const int POND_Y = 650;
// The fixed flame stands in (0, 375) to (45, 491); the hearth's opening holds it.
const int HEARTH_TOP = 360;
const int HEARTH_BOTTOM = 500;
const int HEARTH_WIDTH = 72;

// The background drawing of a story scene over its gradient (the river under the bridge, the
// sewer's channel, the garden's pond, a hearth at the left edge); empty for a plain one.
std::function<void(Raster&)> StoryBackground(const std::string& theScene);

} // namespace DataGen
} // namespace Fenwix

#endif
