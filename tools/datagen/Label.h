#ifndef DATAGEN_LABEL_H
#define DATAGEN_LABEL_H

#include "GlyphRasterizer.h"
#include "Raster.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

struct Box
{
	int mX;
	int mY;
	int mWidth;
	int mHeight;
};

// Writes one line of text into the colour of the picture with its baseline at theBaselineY.
void DrawTextLine(Raster& theRaster, const GlyphRasterizer& theFont, const std::string& theText, int theX,
                  int theBaselineY, Rgb theColor);

// Writes a picture's name centred in theBox, as large as fits up to theMaxPixelSize, broken at
// underscores into several lines when one line is too wide. Returns false, drawing nothing, when
// even the smallest legible size does not fit (tiny sparkles and cursors carry their shape only).
bool DrawLabel(Raster& theRaster, const std::string& theText, Box theBox, Rgb theColor, int theMaxPixelSize);

} // namespace DataGen
} // namespace Fenwix

#endif
