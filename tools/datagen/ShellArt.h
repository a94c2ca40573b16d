#ifndef DATAGEN_SHELLART_H
#define DATAGEN_SHELLART_H

#include "PictureWriter.h"
#include "Raster.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// A placeholder picture: its drawing, whether it has an alpha companion, and the spots whose alpha
// must decode exactly.
struct Picture
{
	Raster mRaster;
	bool mWithAlpha;
	std::vector<Spot> mExactSpots;
};

// The pictures of the game shell: the title screen's splash pictures, the message box, the tooltip
// and the fixed effect pictures. Sizes follow how the game draws each one.
// The splashes differ by theShape and all bear the game's name; the loading bar is plain.
Picture DrawSplash(int theShape);
Picture DrawLoadingBar(int theWidth, int theHeight, Rgb theColor);
Picture DrawMessageBox();
Picture DrawTooltip();
Picture DrawSmallButton(int theWidth, int theHeight, Rgb theFill, Rgb theBorder);
Picture DrawTooltipArrows();
Picture DrawFlameStrip();
Picture DrawFireworks();
Picture DrawBigFlare();
Picture DrawSparkle();
Picture DrawCursor();

// Frames of the flame strip and their size.
const int FLAME_FRAMES = 33;
const int FLAME_FRAME_WIDTH = 60;
const int FLAME_FRAME_HEIGHT = 120;
// Cels of the tooltip's arrow picture, one per arrow id, side by side.
const int TOOLTIP_ARROW_CELS = 6;
const int TOOLTIP_ARROW_CEL_SIZE = 48;

} // namespace DataGen
} // namespace Fenwix

#endif
