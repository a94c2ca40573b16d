#ifndef FENWIX_IMAGES_TEXTUREDSHAPE_H
#define FENWIX_IMAGES_TEXTUREDSHAPE_H

#include "core/Color.h"
#include "core/Rect.h"
#include "raster/SWHelper.h"

namespace Fenwix
{

class MemoryImage;

namespace SWHelper
{

// Draws a triangle strip into the destination pixels with a memory image (or none) as its texture.
// The texture is committed first, which brings its alpha flags up to date; a texture without
// pixels draws untextured.
void SWDrawShape(XYZStruct* theVerts, int theNumVerts, MemoryImage* theImage, const Color& theColor, int theDrawMode,
				 const TRect<int>& theClipRect, void* theSurface, int thePitch, int thePixelFormat, bool blend,
				 bool vertexColor);

} // namespace SWHelper

} // namespace Fenwix

#endif
