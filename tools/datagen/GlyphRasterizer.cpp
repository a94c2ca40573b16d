/*
 * Turns characters into coverage bitmaps and whole-pixel measurements, using one FreeType face
 * held at one size. Setup, rendering and measuring share one error text that keeps the first
 * failure. After a failure, rendering gives empty glyphs and measuring stops at the first
 * character without a cached advance, so a caller may do a whole batch of work and ask Check once
 * at the end.
 */
#include "GlyphRasterizer.h"

#include "Output.h"

#include <algorithm>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Fenwix
{
namespace DataGen
{

struct GlyphRasterizer::FreeTypeState
{
	FT_Library mLibrary = nullptr;
	FT_Face mFace = nullptr;
	// The first failure, empty while there is none.
	std::string mError;
	// Measured advances by character, -1 until measured: labels measure the same letters often.
	int mAdvances[256];
};

GlyphRasterizer::GlyphRasterizer(const std::string& theFontFile, int thePixelSize)
	: mState(new FreeTypeState)
{
	std::fill(std::begin(mState->mAdvances), std::end(mState->mAdvances), -1);
	if (FT_Init_FreeType(&mState->mLibrary) != 0)
		mState->mError = "cannot start FreeType";
	else if (FT_New_Face(mState->mLibrary, theFontFile.c_str(), 0, &mState->mFace) != 0)
		mState->mError = "cannot open font " + theFontFile + " (package fonts-dejavu-core)";
	else if (FT_Set_Pixel_Sizes(mState->mFace, 0, static_cast<FT_UInt>(thePixelSize)) != 0)
		mState->mError = "font " + theFontFile + " has no size " + std::to_string(thePixelSize);
}

GlyphRasterizer::~GlyphRasterizer()
{
	// The face goes before the library that owns it. Either handle is null when the constructor
	// failed before reaching it.
	if (mState->mFace != nullptr)
		FT_Done_Face(mState->mFace);
	if (mState->mLibrary != nullptr)
		FT_Done_FreeType(mState->mLibrary);
	delete mState;
}

bool GlyphRasterizer::Check() const
{
	return mState->mError.empty() || Fail(mState->mError);
}

Glyph GlyphRasterizer::Render(char theChar) const
{
	Glyph aGlyph{0, 0, 0, 0, 0, {}};
	FT_Face aFace = mState->mFace;
	if (!mState->mError.empty())
		return aGlyph;
	// The cast keeps a character above 127 from turning negative and then into a huge character
	// code.
	if (FT_Load_Char(aFace, static_cast<unsigned char>(theChar), FT_LOAD_RENDER) != 0)
	{
		mState->mError = std::string("cannot render the character ") + theChar;
		return aGlyph;
	}
	const FT_GlyphSlot aSlot = aFace->glyph;
	const FT_Bitmap& aBitmap = aSlot->bitmap;
	aGlyph.mLeft = aSlot->bitmap_left;
	aGlyph.mTop = aSlot->bitmap_top;
	aGlyph.mWidth = static_cast<int>(aBitmap.width);
	aGlyph.mRows = static_cast<int>(aBitmap.rows);
	// FreeType counts advances in 1/64 pixel, and adding 32 rounds to the nearest pixel: 607 gives
	// 9, 608 gives 10.
	aGlyph.mAdvance = static_cast<int>((aSlot->advance.x + 32) >> 6);
	// Rows in FreeType's buffer start pitch bytes apart, which may be more than the width. The
	// copy drops that padding, so readers index by y * mWidth + x.
	for (int y = 0; y < aGlyph.mRows; ++y)
		for (int x = 0; x < aGlyph.mWidth; ++x)
			aGlyph.mCoverage.push_back(aBitmap.buffer[y * aBitmap.pitch + x]);
	return aGlyph;
}

// The advance comes with the loaded outline: measuring renders no bitmap, and each character is
// measured once.
int GlyphRasterizer::TextWidth(const std::string& theText) const
{
	int aWidth = 0;
	for (char aChar : theText)
	{
		int& anAdvance = mState->mAdvances[static_cast<unsigned char>(aChar)];
		if (anAdvance < 0)
		{
			if (!mState->mError.empty())
				return aWidth;
			if (FT_Load_Char(mState->mFace, static_cast<unsigned char>(aChar), FT_LOAD_DEFAULT) != 0)
			{
				mState->mError = std::string("cannot measure the character ") + aChar;
				return aWidth;
			}
			anAdvance = static_cast<int>((mState->mFace->glyph->advance.x + 32) >> 6);
		}
		aWidth += anAdvance;
	}
	return aWidth;
}

int GlyphRasterizer::LineAscent() const
{
	if (mState->mFace == nullptr)
		return 0;
	// Rounds up, so that no part of a pixel row is lost: 705/64 gives 12.
	return static_cast<int>((mState->mFace->size->metrics.ascender + 63) >> 6);
}

int GlyphRasterizer::LineHeight() const
{
	if (mState->mFace == nullptr)
		return 0;
	// The descender is negative below the baseline, so it is negated before rounding up: -181/64
	// gives 3 rows.
	return LineAscent() + static_cast<int>((-mState->mFace->size->metrics.descender + 63) >> 6);
}

} // namespace DataGen
} // namespace Fenwix
