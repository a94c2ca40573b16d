#include "Label.h"

#include <map>
#include <memory>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int SMALLEST_LEGIBLE_SIZE = 8;

// Labels try size after size: each size's face is opened once, on the thread that asks.
const GlyphRasterizer& LabelFont(int theSize)
{
	thread_local std::map<int, std::unique_ptr<GlyphRasterizer>> aFonts;
	std::unique_ptr<GlyphRasterizer>& aFont = aFonts[theSize];
	if (!aFont)
		aFont = std::make_unique<GlyphRasterizer>(DEJAVU_SANS_BOLD, theSize);
	return *aFont;
}

// Greedy line breaking at underscores, which stay at the end of the broken line.
std::vector<std::string> BreakLines(const GlyphRasterizer& theFont, const std::string& theText, int theWidth)
{
	std::vector<std::string> aLines(1);
	size_t aStart = 0;
	while (aStart < theText.size())
	{
		size_t anEnd = theText.find('_', aStart);
		anEnd = anEnd == std::string::npos ? theText.size() : anEnd + 1;
		std::string aWord = theText.substr(aStart, anEnd - aStart);
		if (!aLines.back().empty() && theFont.TextWidth(aLines.back() + aWord) > theWidth)
			aLines.push_back(std::string());
		aLines.back() += aWord;
		aStart = anEnd;
	}
	return aLines;
}

bool Fits(const GlyphRasterizer& theFont, const std::vector<std::string>& theLines, Box theBox)
{
	if (static_cast<int>(theLines.size()) * theFont.LineHeight() > theBox.mHeight)
		return false;
	for (const std::string& aLine : theLines)
		if (theFont.TextWidth(aLine) > theBox.mWidth)
			return false;
	return true;
}
} // namespace

void DrawTextLine(Raster& theRaster, const GlyphRasterizer& theFont, const std::string& theText, int theX,
                  int theBaselineY, Rgb theColor)
{
	int aPen = theX;
	for (char aChar : theText)
	{
		Glyph aGlyph = theFont.Render(aChar);
		for (int y = 0; y < aGlyph.mRows; ++y)
			for (int x = 0; x < aGlyph.mWidth; ++x)
				theRaster.PaintColor(aPen + aGlyph.mLeft + x, theBaselineY - aGlyph.mTop + y, theColor,
				                     aGlyph.mCoverage[static_cast<size_t>(y) * aGlyph.mWidth + x]);
		aPen += aGlyph.mAdvance;
	}
}

bool DrawLabel(Raster& theRaster, const std::string& theText, Box theBox, Rgb theColor, int theMaxPixelSize)
{
	for (int aSize = theMaxPixelSize; aSize >= SMALLEST_LEGIBLE_SIZE; --aSize)
	{
		const GlyphRasterizer& aFont = LabelFont(aSize);
		std::vector<std::string> aLines = BreakLines(aFont, theText, theBox.mWidth);
		if (!Fits(aFont, aLines, theBox))
			continue;
		int aTop = theBox.mY + (theBox.mHeight - static_cast<int>(aLines.size()) * aFont.LineHeight()) / 2;
		for (const std::string& aLine : aLines)
		{
			int aLeft = theBox.mX + (theBox.mWidth - aFont.TextWidth(aLine)) / 2;
			DrawTextLine(theRaster, aFont, aLine, aLeft, aTop + aFont.LineAscent(), theColor);
			aTop += aFont.LineHeight();
		}
		return true;
	}
	return false;
}

} // namespace DataGen
} // namespace Fenwix
