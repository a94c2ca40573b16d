#ifndef DATAGEN_SHAPES_H
#define DATAGEN_SHAPES_H

#include "Raster.h"

#include <vector>

namespace Fenwix
{
namespace DataGen
{

// The JPEG block edge that alpha outlines follow where alpha must be exact.
const int ALPHA_BLOCK = 8;

// A length rounded up to whole blocks, at least one.
int WholeBlocks(int theLength);

// A framed panel filling the whole raster: its outline is a rectangle whose corners are cut in
// steps of whole alpha blocks, so the alpha of every block is one value; a border band in
// theBorder and the inside in theFill, with a thin light line inside the border.
void DrawSteppedPanel(Raster& theRaster, int theCornerSteps, Rgb theFill, Rgb theBorder);

// An octagon filling the raster with corners cut by theCut pixels (small buttons).
std::vector<PointF> CutCornerRect(double theX, double theY, double theWidth, double theHeight, double theCut);

// A glow fading from theCenter's colour at the middle to transparent at theRadius, with
// theRays spikes (0 for none); colour and alpha.
void DrawGlow(Raster& theRaster, double theRadius, Rgb theCenter, Rgb theEdge, int theRays);

// A star with theTips points around (theX, theY).
std::vector<PointF> StarPoints(double theX, double theY, double theOuter, double theInner, int theTips);

// A straight stroke theWidth pixels wide from (theX0, theY0) to (theX1, theY1), square ends.
std::vector<PointF> StrokePoints(double theX0, double theY0, double theX1, double theY1, double theWidth);
// Scales a polygon about the middle of its bounding box.
std::vector<PointF> Shrink(const std::vector<PointF>& thePoints, double theFactor);

} // namespace DataGen
} // namespace Fenwix

#endif
