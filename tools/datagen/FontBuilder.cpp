/*
 * Renders the printable ASCII characters of a face, packs them in rows on one picture and writes
 * that picture with a text descriptor of where the glyphs lie. The steps depend on their order:
 * the line height is known only once the glyphs are rendered, cells are placed by it, and drawing
 * and descriptor both read the placed cells. The list of cells is the shared state, and its order
 * ties the descriptor's lists together.
 */
#include "FontBuilder.h"

#include "GlyphRasterizer.h"
#include "Output.h"
#include "PictureWriter.h"
#include "Raster.h"

#include <algorithm>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const char FIRST_CHAR = ' ';
const char LAST_CHAR = '~';
const int ATLAS_WIDTH = 512;
// Cells stay apart so that JPEG ringing at one glyph's edge never lands in its neighbour's cell.
const int CELL_GAP = 3;
const int ITEMS_PER_LINE = 12;

struct Cell
{
	char mChar;
	Glyph mGlyph;
	int mOffsetX; // where the cell starts against the pen: the glyph's overhang to the left, or 0
	int mX;
	int mY;
	int mWidth;
};

struct Atlas
{
	std::vector<Cell> mCells;
	int mAscent = 0;
	int mDescent = 0;
	int mHeight = 0;
	int LineHeight() const { return mAscent + mDescent; }
};

// Cells are at least as tall as the face's own line, so text stays apart even where a screen
// spaces its lines closer than the font's height.
Atlas RenderGlyphs(const GlyphRasterizer& theFont)
{
	Atlas anAtlas;
	anAtlas.mAscent = theFont.LineAscent();
	anAtlas.mDescent = theFont.LineHeight() - theFont.LineAscent();
	// Ends because '~' is 126 and 127 still fits a signed char; with a LAST_CHAR of 127 a signed
	// char would wrap round and loop for ever.
	for (char aChar = FIRST_CHAR; aChar <= LAST_CHAR; ++aChar)
	{
		Cell aCell{aChar, theFont.Render(aChar), 0, 0, 0, 0};
		const Glyph& aGlyph = aCell.mGlyph;
		// A glyph with left -2, width 11 and advance 10 gets offset -2 and cell width max(10, 9) +
		// 2 = 12, so the cell holds both its overhang and its advance.
		aCell.mOffsetX = std::min(0, aGlyph.mLeft);
		aCell.mWidth = std::max(aGlyph.mAdvance, aGlyph.mLeft + aGlyph.mWidth) - aCell.mOffsetX;
		// A glyph without rows has no ink, so it must not stretch the line.
		if (aGlyph.mRows > 0)
		{
			anAtlas.mAscent = std::max(anAtlas.mAscent, aGlyph.mTop);
			anAtlas.mDescent = std::max(anAtlas.mDescent, aGlyph.mRows - aGlyph.mTop);
		}
		anAtlas.mCells.push_back(aCell);
	}
	return anAtlas;
}

void PlaceCells(Atlas& theAtlas)
{
	int aX = 0;
	int aY = 0;
	for (Cell& aCell : theAtlas.mCells)
	{
		// The gap is not counted at the right edge: at 500 a cell 12 wide still fits the 512, one
		// 13 wide starts a new row.
		if (aX + aCell.mWidth > ATLAS_WIDTH)
		{
			aX = 0;
			aY += theAtlas.LineHeight() + CELL_GAP;
		}
		aCell.mX = aX;
		aCell.mY = aY;
		aX += aCell.mWidth + CELL_GAP;
	}
	theAtlas.mHeight = aY + theAtlas.LineHeight();
}

Raster DrawAtlas(const Atlas& theAtlas)
{
	Raster aRaster(ATLAS_WIDTH, theAtlas.mHeight, Rgb{255, 255, 255}, 0);
	for (const Cell& aCell : theAtlas.mCells)
	{
		const Glyph& aGlyph = aCell.mGlyph;
		int aLeft = aCell.mX + aGlyph.mLeft - aCell.mOffsetX;
		// Puts a row's glyphs on one baseline, mAscent below the cell's top: with an ascent of 20,
		// a glyph reaching 14 above the baseline starts 6 down.
		int aTop = aCell.mY + theAtlas.mAscent - aGlyph.mTop;
		for (int y = 0; y < aGlyph.mRows; ++y)
			for (int x = 0; x < aGlyph.mWidth; ++x)
				aRaster.PaintAlpha(aLeft + x, aTop + y, aGlyph.mCoverage[static_cast<size_t>(y) * aGlyph.mWidth + x]);
	}
	return aRaster;
}

// "(a b c" ... ")" with a line break every few items, so the descriptor stays readable.
template <typename Format>
std::string ListOf(const Atlas& theAtlas, Format theFormat)
{
	std::string aText = "(";
	for (size_t i = 0; i < theAtlas.mCells.size(); ++i)
	{
		aText += (i == 0) ? "" : (i % ITEMS_PER_LINE == 0 ? "\n  " : " ");
		aText += theFormat(theAtlas.mCells[i]);
	}
	return aText + ")";
}

std::string FaceName(const std::string& theFaceFile)
{
	// Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is kept.
	return theFaceFile.substr(theFaceFile.rfind('/') + 1);
}

std::string Descriptor(const FontRecipe& theRecipe, const Atlas& theAtlas, const std::string& theImageFile)
{
	const std::string aSize = std::to_string(theRecipe.mPixelSize);
	std::string aText = "# " + theRecipe.mId + ": placeholder glyphs rendered from " + FaceName(theRecipe.mFaceFile) + " at " +
	                    aSize + " pixels, printable ASCII.\n";
	aText += "# Every glyph cell is a whole line of the face tall; widths are the glyphs' advances; there is no kerning.\n";
	aText += "SetDefaultPointSize " + aSize + ";\n";
	aText += "CreateLayer Main;\n";
	aText += "LayerSetPointSize Main " + aSize + ";\n";
	aText += "LayerSetImage Main '" + theImageFile + "';\n";
	aText += "LayerSetAscent Main " + std::to_string(theAtlas.mAscent) + ";\n";
	// This list and the three below walk the same cells in the same order, so entry i of each
	// belongs to character i.
	aText += "Define Chars\n  " + ListOf(theAtlas, [](const Cell& c) { return QuoteFontChar(c.mChar); }) + ";\n";
	aText += "LayerSetImageMap Main Chars\n  " + ListOf(theAtlas, [&theAtlas](const Cell& c) {
		         return "(" + std::to_string(c.mX) + " " + std::to_string(c.mY) + " " + std::to_string(c.mWidth) + " " +
		                std::to_string(theAtlas.LineHeight()) + ")";
	         }) + ";\n";
	aText += "LayerSetCharOffsets Main Chars\n  " +
	         ListOf(theAtlas, [](const Cell& c) { return "(" + std::to_string(c.mOffsetX) + " 0)"; }) + ";\n";
	aText += "LayerSetCharWidths Main Chars\n  " +
	         ListOf(theAtlas, [](const Cell& c) { return std::to_string(c.mGlyph.mAdvance); }) + ";\n";
	return aText;
}
} // namespace

std::string QuoteFontChar(char theChar)
{
	switch (theChar)
	{
	case '\'': return "\"'\"";
	case '"': return "'\"'";
	case '\\': return "'\\\\'";
	default: return std::string("'") + theChar + "'";
	}
}

bool BuildFont(const std::string& theRoot, const FontRecipe& theRecipe, std::string& theDescriptorPath)
{
	GlyphRasterizer aFont(theRecipe.mFaceFile, theRecipe.mPixelSize);
	Atlas anAtlas = RenderGlyphs(aFont);
	// Asked after rendering and before writing, so a face that fails leaves no files behind.
	if (!aFont.Check())
		return false;
	PlaceCells(anAtlas);
	const std::string anImageFile = theRecipe.mName.substr(theRecipe.mName.rfind('/') + 1);
	// Set before the writes, so a filled path says nothing about their success.
	theDescriptorPath = theRecipe.mName + ".txt";
	return WritePicture(theRoot, theRecipe.mName, DrawAtlas(anAtlas), true) &&
	       WriteTextFile(theRoot + "/" + theDescriptorPath, Descriptor(theRecipe, anAtlas, anImageFile));
}

} // namespace DataGen
} // namespace Fenwix
