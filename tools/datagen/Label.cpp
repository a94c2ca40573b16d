/*
 * Fits short texts into boxes and paints them. Layout tries sizes from large to small, breaks the
 * text into lines at each size and keeps the first size at which all lines fit; drawing then
 * follows the stored positions without measuring again. Fonts and the active recorder are kept per
 * thread, so layout and drawing on different threads share neither.
 */
#include "Label.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{
thread_local LabelRecorder* gRecorder = nullptr;

// Labels try size after size: each size's face is opened once, on the thread that asks.
const GlyphRasterizer& LabelFont(int theSize)
{
	// Per thread because measuring and rendering change a font's cache and FreeType state even
	// through a const reference. The returned reference stays good until the thread ends.
	thread_local std::map<int, std::unique_ptr<GlyphRasterizer>> aFonts;
	std::unique_ptr<GlyphRasterizer>& aFont = aFonts[theSize];
	if (!aFont)
		aFont = std::make_unique<GlyphRasterizer>(DEJAVU_SANS_BOLD, theSize);
	return *aFont;
}

// Greedy line breaking at spaces, which the break drops.
std::vector<std::string> BreakLines(const GlyphRasterizer& theFont, const std::string& theText, int theWidth)
{
	std::vector<std::string> aLines(1);
	size_t aStart = 0;
	// The last word ends at size(), which moves aStart to size() + 1 and ends the loop: "AB CD"
	// starts words at 0 and 3, then stops at 6.
	while (aStart <= theText.size())
	{
		size_t anEnd = std::min(theText.find(' ', aStart), theText.size());
		std::string aWord = theText.substr(aStart, anEnd - aStart);
		std::string aJoined = aLines.back().empty() ? aWord : aLines.back() + " " + aWord;
		// The first word of a line is taken even when it is too wide alone; Fits then refuses this
		// size.
		if (!aLines.back().empty() && theFont.TextWidth(aJoined) > theWidth)
			aLines.push_back(aWord);
		else
			aLines.back() = aJoined;
		aStart = anEnd + 1;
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
		// Render rounds advances as TextWidth does, so a line takes up the width it was centred
		// by.
		aPen += aGlyph.mAdvance;
	}
}

LabelLayout_t LayOutLabel(const std::string& theText, Box theBox, int theMaxPixelSize)
{
	LabelLayout_t aLayout;
	if (theText.empty())
		return aLayout;
	// Going downwards makes the first fit the largest one. A maximum below the smallest legible
	// size tries nothing and gives no lines.
	for (int aSize = theMaxPixelSize; aSize >= SMALLEST_LEGIBLE_SIZE; --aSize)
	{
		const GlyphRasterizer& aFont = LabelFont(aSize);
		std::vector<std::string> aLines = BreakLines(aFont, theText, theBox.mWidth);
		if (!Fits(aFont, aLines, theBox))
			continue;
		aLayout.mPixelSize = aSize;
		// Fits has ruled out a negative remainder. A box at 10, 44 high, with two lines of 15
		// starts at 10 + 14 / 2 = 17.
		int aTop = theBox.mY + (theBox.mHeight - static_cast<int>(aLines.size()) * aFont.LineHeight()) / 2;
		for (const std::string& aLine : aLines)
		{
			int aWidth = aFont.TextWidth(aLine);
			aLayout.mLines.push_back(LabelLine_t{aLine, theBox.mX + (theBox.mWidth - aWidth) / 2, aTop, aWidth,
			                                     aFont.LineHeight(), aTop + aFont.LineAscent()});
			aTop += aFont.LineHeight();
		}
		break;
	}
	return aLayout;
}

void DrawLaidOutLabel(Raster& theRaster, const LabelLayout_t& theLayout, Rgb theColor)
{
	std::string aText;
	for (const LabelLine_t& aLine : theLayout.mLines)
	{
		DrawTextLine(theRaster, LabelFont(theLayout.mPixelSize), aLine.mText, aLine.mLeft, aLine.mBaseline, theColor);
		// Puts back the spaces dropped at line breaks, so the recorder gets one text however the
		// label was broken.
		aText += (aText.empty() ? "" : " ") + aLine.mText;
	}
	if (gRecorder != nullptr && !aText.empty())
		gRecorder->mLabels.push_back(aText);
}

bool DrawLabel(Raster& theRaster, const std::string& theText, Box theBox, Rgb theColor, int theMaxPixelSize)
{
	LabelLayout_t aLayout = LayOutLabel(theText, theBox, theMaxPixelSize);
	DrawLaidOutLabel(theRaster, aLayout, theColor);
	return !aLayout.mLines.empty();
}

// Recorders nest: the newest one on the thread receives the labels, and the one before it gets
// none until the newest is destroyed. They must therefore end in reverse order of creation.
LabelRecorder::LabelRecorder() : mOuter(gRecorder)
{
	gRecorder = this;
}

LabelRecorder::~LabelRecorder()
{
	gRecorder = mOuter;
}

} // namespace DataGen
} // namespace Fenwix
