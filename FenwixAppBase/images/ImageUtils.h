#ifndef FENWIX_IMAGES_IMAGEUTILS_H
#define FENWIX_IMAGES_IMAGEUTILS_H

#include "core/Rect.h"

#include <cstddef>
#include <cstdint>

namespace Fenwix
{

class Color;
class Image;
class MemoryImage;

// The pixel work of the application's derived images; the application makes the images and these
// fill them.

// Each channel times the colour's channel over 256, or over 255 and capped when a channel of the
// colour is above 255 (brightening); negative channels act as 0.
void ColorizePixels(const uint32_t* theSource, uint32_t* theDest, size_t theCount, const Color& theColor);
// Makes theDest a colourised copy of theSource, palette and all.
void ColorizeInto(MemoryImage& theDest, MemoryImage& theSource, const Color& theColor);
// Whether both rectangles (the second at the first one's size) lie inside their images.
bool CrossfadeFits(const Image& theFrom, const TRect<int>& theRect1, const Image& theTo, const TRect<int>& theRect2);
// Makes theDest the first rectangle's size, each pixel theFadeFactor (taken within 0 to 1) of the
// way from theFrom's rectangle to theTo's. The rectangles must fit (CrossfadeFits).
void Crossfade(MemoryImage& theDest, MemoryImage& theFrom, const TRect<int>& theRect1, MemoryImage& theTo,
			   const TRect<int>& theRect2, double theFadeFactor);

} // namespace Fenwix

#endif
