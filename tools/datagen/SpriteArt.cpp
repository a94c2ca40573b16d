/*
 * Draws sprites and board parts into rasters, treating colour and alpha as separate layers.
 * Sprites start fully transparent with a colour already everywhere; their shape is then opened in
 * the alpha, and rim, fill and label are added as colour. The disc, outline and grid helpers work
 * on colour alone, so they suit backgrounds or shapes whose alpha is set elsewhere. Within a
 * sprite the order matters, since the rim is found from the finished alpha and the label must lie
 * on top.
 */
#include "SpriteArt.h"

#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const Rgb PALETTE[] = {{214, 160, 72},  {86, 152, 206}, {198, 88, 96},   {96, 176, 100}, {164, 110, 196},
                       {218, 204, 92},  {84, 190, 178}, {226, 130, 170}, {150, 120, 80}, {120, 130, 220}};
const int PALETTE_SIZE = sizeof(PALETTE) / sizeof(PALETTE[0]);
const int OUTLINE = 2;

Rgb Darker(Rgb theColor)
{
	return Mix(theColor, SPRITE_INK, 0.55);
}

void DrawSpriteLabel(Raster& theRaster, const std::string& theLabel)
{
	// The text size is a third of the height, held between 1 and 16: a height of 30 gives 10, and
	// 60 gives 16 rather than 20.
	if (!theLabel.empty())
		DrawLabel(theRaster, theLabel, Box{3, 3, theRaster.Width() - 6, theRaster.Height() - 6}, SPRITE_INK,
		          std::min(16, std::max(theRaster.Height() / 3, 1)));
}

// Paints theRim over the opaque pixels within OUTLINE pixels of a transparent one or the edge.
void DrawRim(Raster& theRaster, Rgb theRim)
{
	// Positions outside the raster count as clear, so a shape touching the edge gets its rim there
	// as well. That test also comes before AlphaAt, which is thus asked only about pixels that
	// exist.
	auto isClear = [&theRaster](int x, int y) {
		return x < 0 || y < 0 || x >= theRaster.Width() || y >= theRaster.Height() || theRaster.AlphaAt(x, y) < 128;
	};
	for (int y = 0; y < theRaster.Height(); ++y)
		for (int x = 0; x < theRaster.Width(); ++x)
			if (!isClear(x, y) && (isClear(x - OUTLINE, y) || isClear(x + OUTLINE, y) || isClear(x, y - OUTLINE) ||
			                       isClear(x, y + OUTLINE)))
				theRaster.PaintColor(x, y, theRim, 255);
}
} // namespace

Rgb PaletteColor(int theIndex)
{
	// The remainder of a negative index is negative in C++, so the size is added and the remainder
	// taken again: -1 gives 9, and 23 gives 3.
	return PALETTE[((theIndex % PALETTE_SIZE) + PALETTE_SIZE) % PALETTE_SIZE];
}

bool AllBlocks(int, int, int, int)
{
	return true;
}

// Rounds the block counts up, so with 8-pixel blocks a width of 60 has 8 columns and the last
// shows only 4 pixels. theShape must hold a callable, as an empty std::function throws when
// called.
Raster BlockSprite(int theWidth, int theHeight, Rgb theFill, const BlockShape& theShape, const std::string& theLabel)
{
	Raster aSprite(theWidth, theHeight, theFill, 0);
	int aColumns = (theWidth + ALPHA_BLOCK - 1) / ALPHA_BLOCK;
	int aRows = (theHeight + ALPHA_BLOCK - 1) / ALPHA_BLOCK;
	for (int aRow = 0; aRow < aRows; ++aRow)
		for (int aColumn = 0; aColumn < aColumns; ++aColumn)
			if (theShape(aColumn, aRow, aColumns, aRows))
				aSprite.FillAlpha(aColumn * ALPHA_BLOCK, aRow * ALPHA_BLOCK, ALPHA_BLOCK, ALPHA_BLOCK, 255);
	DrawRim(aSprite, Darker(theFill));
	DrawSpriteLabel(aSprite, theLabel);
	return aSprite;
}

// The whole raster starts in the rim colour and the alpha takes the full outline; the fill covers
// only the outline shrunk to 0.85, and the ring left between them is the rim. Soft edge pixels
// therefore carry the rim colour too.
Raster PolygonSprite(int theWidth, int theHeight, const std::vector<PointF>& theOutline, Rgb theFill,
                     const std::string& theLabel)
{
	Raster aSprite(theWidth, theHeight, Darker(theFill), 0);
	aSprite.FillPolygonAlpha(theOutline);
	aSprite.FillPolygonColor(Shrink(theOutline, 0.85), theFill);
	DrawSpriteLabel(aSprite, theLabel);
	return aSprite;
}

void DrawTextAlpha(Raster& theRaster, const std::string& theText, Box theBox, int theMaxPixelSize)
{
	// White text on a black scratch raster of the same size makes the red byte of each pixel its
	// glyph coverage, at the same coordinates as in theRaster.
	Raster aGlyphs(theRaster.Width(), theRaster.Height(), Rgb{0, 0, 0}, 0);
	DrawLabel(aGlyphs, theText, theBox, Rgb{255, 255, 255}, theMaxPixelSize);
	for (int y = theBox.mY; y < theBox.mY + theBox.mHeight; ++y)
		for (int x = theBox.mX; x < theBox.mX + theBox.mWidth; ++x)
			if (x >= 0 && y >= 0 && x < theRaster.Width() && y < theRaster.Height())
			{
				theRaster.PaintColor(x, y, Rgb{255, 255, 255}, aGlyphs.ColorAt(x, y).mRed);
				theRaster.PaintAlpha(x, y, aGlyphs.ColorAt(x, y).mRed);
			}
}

void FillDisc(Raster& theRaster, double theX, double theY, double theRadius, Rgb theColor)
{
	int aTop = static_cast<int>(std::floor(theY - theRadius - 1.0));
	int aBottom = static_cast<int>(std::ceil(theY + theRadius + 1.0));
	for (int y = aTop; y <= aBottom; ++y)
	{
		double aDY = y + 0.5 - theY;
		double anOuter = theRadius + 1.0;
		// Rows beyond the outer radius would put a negative number under the root below.
		if (std::fabs(aDY) > anOuter)
			continue;
		// Pixels well inside are filled; only those near the rim are weighed by their distance.
		double anInner = theRadius - 1.0;
		double aHalf = std::sqrt(anOuter * anOuter - aDY * aDY);
		// A row that misses the inner circle gets half-width 0, which puts aFillRight left of
		// aFillLeft and so makes the solid run empty. This also covers radii below 1.
		double anInnerHalf = std::fabs(aDY) < anInner ? std::sqrt(anInner * anInner - aDY * aDY) : 0.0;
		int aFillLeft = static_cast<int>(std::ceil(theX - anInnerHalf));
		int aFillRight = static_cast<int>(std::floor(theX + anInnerHalf)) - 1;
		for (int x = static_cast<int>(std::floor(theX - aHalf)); x <= static_cast<int>(std::ceil(theX + aHalf)); ++x)
		{
			if (x >= aFillLeft && x <= aFillRight)
			{
				theRaster.FillColor(x, y, aFillRight - x + 1, 1, theColor);
				// Resumes after the run just filled; the loop's ++x steps to the first pixel right
				// of it.
				x = aFillRight;
				continue;
			}
			double aDistance = std::hypot(x + 0.5 - theX, aDY);
			// A pixel centre exactly on the rim gets coverage 0.5; half a pixel further in it is
			// full, half a pixel further out it is nothing.
			double aCoverage = std::min(1.0, std::max(0.0, theRadius + 0.5 - aDistance));
			theRaster.PaintColor(x, y, theColor, static_cast<int>(std::lround(aCoverage * 255.0)));
		}
	}
}

// The four strips lie inside the rectangle, so the outline adds nothing to its size.
void OutlineRect(Raster& theRaster, int theX, int theY, int theWidth, int theHeight, int theThickness, Rgb theColor)
{
	theRaster.FillColor(theX, theY, theWidth, theThickness, theColor);
	theRaster.FillColor(theX, theY + theHeight - theThickness, theWidth, theThickness, theColor);
	theRaster.FillColor(theX, theY, theThickness, theHeight, theColor);
	theRaster.FillColor(theX + theWidth - theThickness, theY, theThickness, theHeight, theColor);
}

void DrawCellGrid(Raster& theRaster, int theX, int theY, int theColumns, int theRows, int theCell, Rgb theFill,
                  Rgb theLine)
{
	const int aWidth = theColumns * theCell;
	const int aHeight = theRows * theCell;
	theRaster.FillColor(theX, theY, aWidth, aHeight, theFill);
	// Each line takes the first pixel of its cell, and the closing one is pulled back inside the
	// board: three cells of 20 have lines at 0, 20, 40 and 59.
	for (int c = 0; c <= theColumns; ++c)
		theRaster.FillColor(theX + std::min(c * theCell, aWidth - 1), theY, 1, aHeight, theLine);
	for (int r = 0; r <= theRows; ++r)
		theRaster.FillColor(theX, theY + std::min(r * theCell, aHeight - 1), aWidth, 1, theLine);
}

} // namespace DataGen
} // namespace Fenwix
