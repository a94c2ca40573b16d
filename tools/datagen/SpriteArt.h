#ifndef DATAGEN_SPRITEART_H
#define DATAGEN_SPRITEART_H

#include "Label.h"
#include "Raster.h"

#include <functional>
#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// Drawing of the mini-game scenes' sprites and boards. Sprites that the games hit-test keep their
// alpha on the 8-pixel block grid (255 on the shape, 0 off it), so that it decodes exactly; the
// others may have soft edges.

const Rgb SPRITE_INK{25, 20, 30};
const Rgb BOARD_LINE{225, 215, 190};

// Distinct sprite colours, cycling.
Rgb PaletteColor(int theIndex);

// Whether the block at (theColumn, theRow) of a sprite theColumns by theRows blocks is opaque.
typedef std::function<bool(int theColumn, int theRow, int theColumns, int theRows)> BlockShape;
bool AllBlocks(int theColumn, int theRow, int theColumns, int theRows);

// The blocks theShape holds opaque in theFill with a darker outline, the rest transparent, and
// theLabel centred where it fits (an empty label draws none).
Raster BlockSprite(int theWidth, int theHeight, Rgb theFill, const BlockShape& theShape, const std::string& theLabel);
// A polygon with anti-aliased edges, opaque inside, in theFill with a darker rim; soft alpha.
Raster PolygonSprite(int theWidth, int theHeight, const std::vector<PointF>& theOutline, Rgb theFill,
                     const std::string& theLabel);

// White text of up to theMaxPixelSize in the alpha of theRaster, centred in theBox: glyphs the
// game tints as it draws them (soft alpha).
void DrawTextAlpha(Raster& theRaster, const std::string& theText, Box theBox, int theMaxPixelSize);

// Board drawing, each bounded to its shape's box so that full-screen backgrounds stay fast.
void FillDisc(Raster& theRaster, double theX, double theY, double theRadius, Rgb theColor);
void OutlineRect(Raster& theRaster, int theX, int theY, int theWidth, int theHeight, int theThickness, Rgb theColor);
// A board of theColumns by theRows cells of theCell pixels from (theX, theY) in theFill, with
// one-pixel lines between and around the cells.
void DrawCellGrid(Raster& theRaster, int theX, int theY, int theColumns, int theRows, int theCell, Rgb theFill,
                  Rgb theLine);

} // namespace DataGen
} // namespace Fenwix

#endif
