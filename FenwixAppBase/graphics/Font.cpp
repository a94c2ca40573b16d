/*
 * Supplies the stored metrics and neutral text behaviour for fonts: strings measure zero and
 * drawing does nothing until a concrete font overrides them.
 */
#include "graphics/Font.h"

#include "graphics/FontMath.h"

namespace Fenwix
{

Font::Font() : mAscent(0), mAscentPadding(0), mHeight(0), mLineSpacingOffset(0)
{
}

Font::Font(const Font& theFont)
	: mAscent(theFont.mAscent), mAscentPadding(theFont.mAscentPadding), mHeight(theFont.mHeight),
	  mLineSpacingOffset(theFont.mLineSpacingOffset)
{
}

Font::~Font()
{
}

int Font::GetAscent()
{
	return mAscent;
}

int Font::GetAscentPadding()
{
	return mAscentPadding;
}

int Font::GetDescent()
{
	// Height 20 with ascent 15 gives 5; the 64-bit difference cannot overflow before it is
	// clamped.
	return ClampToInt(static_cast<int64_t>(mHeight) - mAscent);
}

int Font::GetHeight()
{
	return mHeight;
}

int Font::GetLineSpacingOffset()
{
	return mLineSpacingOffset;
}

int Font::GetLineSpacing()
{
	return ClampToInt(static_cast<int64_t>(mHeight) + mLineSpacingOffset);
}

int Font::StringWidth(const FenwixString& theString)
{
	return 0;
}

int Font::CharWidth(char theChar)
{
	// Goes through the virtual StringWidth, so a subclass that overrides that gets matching
	// character widths.
	return StringWidth(FenwixString(1, theChar));
}

int Font::CharWidthKern(char theChar, char thePrevChar)
{
	return CharWidth(theChar);
}

void Font::DrawString(Graphics* g, int theX, int theY, const FenwixString& theString, const Color& theColor,
					  const TRect<int>& theClipRect)
{
}

} // namespace Fenwix
