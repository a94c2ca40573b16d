/*
 * Stretches a source rectangle onto a destination rectangle of another size. StretchBlt clips the
 * destination and shrinks the source in proportion through ClipStretch, then passes both to
 * FastStretchBlt, which picks one source pixel per destination pixel, or to SlowStretchBlt, which
 * leaves the sampling to a StretchFilter. The clipped source rectangle stays in doubles, because a
 * cut of whole destination pixels seldom falls on a whole source pixel. Both drawers expect a
 * destination rectangle already inside this image.
 */
#include "images/MemoryImage.h"
#include "images/PixelBlend.h"
#include "images/StretchFilter.h"


namespace Fenwix
{

namespace
{
// An empty destination maps to no source at all (and would divide by zero).
bool ClipStretch(const TRect<int>& theSrcRect, const TRect<int>& theClipRect, const TRect<int>& theDestRect,
				 TRect<double>& theSrcRectOut, TRect<int>& theDestRectOut, bool isMirrored)
{
	// Written even when the result is false, so callers must test the result before using either
	// rectangle.
	theDestRectOut = theDestRect.Intersection(theClipRect);
	if (theDestRect.mWidth <= 0 || theDestRect.mHeight <= 0)
		return false;
	const TRect<int>& out = theDestRectOut;
	const TRect<int>& dest = theDestRect;
	// Source pixels per destination pixel. A source 10 wide drawn 20 wide at x = 100 has 0.5; a
	// clip that starts at 105 cuts 5 columns, so the source starts 2.5 further right and is 7.5
	// wide. Mirrored, the same cut leaves the start alone and still gives 7.5.
	double aXFactor = double(theSrcRect.mWidth) / dest.mWidth;
	double aYFactor = double(theSrcRect.mHeight) / dest.mHeight;
	int aLeftClip = out.mX - dest.mX;
	// Mirrored, what is cut on the right of the destination is cut on the left of the source.
	int aSourceClip = isMirrored ? (dest.mWidth - out.mWidth) - aLeftClip : aLeftClip;
	theSrcRectOut = TRect<double>(theSrcRect.mX + aSourceClip * aXFactor, theSrcRect.mY + (out.mY - dest.mY) * aYFactor,
								  theSrcRect.mWidth + (out.mWidth - dest.mWidth) * aXFactor,
								  theSrcRect.mHeight + (out.mHeight - dest.mHeight) * aYFactor);
	// A destination clipped to zero width shrinks the source to zero as well, so this one test
	// covers both.
	return theSrcRectOut.mWidth > 0 && theSrcRectOut.mHeight > 0;
}

} // namespace

bool MemoryImage::StretchBltClipHelper(const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
									   const TRect<int>& theDestRect, TRect<double>& theSrcRectOut,
									   TRect<int>& theDestRectOut)
{
	return ClipStretch(theSrcRect, theClipRect, theDestRect, theSrcRectOut, theDestRectOut, false);
}

bool MemoryImage::StretchBltMirrorClipHelper(const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
											 const TRect<int>& theDestRect, TRect<double>& theSrcRectOut,
											 TRect<int>& theDestRectOut)
{
	return ClipStretch(theSrcRect, theClipRect, theDestRect, theSrcRectOut, theDestRectOut, true);
}

// theClipRect has to lie within this image: the drawers only assert that the destination fits and
// do not clip again.
void MemoryImage::StretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
							 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, bool fastStretch)
{
	theImage->mDrawn = true;
	TRect<double> aSrcRect;
	TRect<int> aDestRect;
	if (!StretchBltClipHelper(theSrcRect, theClipRect, theDestRect, aSrcRect, aDestRect))
		return;
	if (fastStretch)
		FastStretchBlt(theImage, aDestRect, aSrcRect, theColor, theDrawMode);
	else
		SlowStretchBlt(theImage, aDestRect, aSrcRect, theColor, theDrawMode);
}

void MemoryImage::FastStretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<double>& theSrcRect,
								 const Color& theColor, int theDrawMode)
{
	theImage->mDrawn = true;
	// Only a white stretch of a memory image with pixels writes anything, and only then do the
	// pixels count as changed.
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	if (aSource == nullptr || theColor != Color::White || theDestRect.mWidth <= 0 || theDestRect.mHeight <= 0)
		return;
	FENWIX_DEBUG_ASSERT(RectInside(theDestRect, mWidth, mHeight));
	const uint32_t* aSrcBits = aSource->GetBits();
	uint32_t* aDestBits = GetBits();
	if (aSrcBits == nullptr || aDestBits == nullptr)
		return;
	// The steps come from the clipped rectangles, whose ratio is still that of the full ones, so
	// clipping does not change the scale.
	double anAddX = theSrcRect.mWidth / theDestRect.mWidth;
	double anAddY = theSrcRect.mHeight / theDestRect.mHeight;
	double aSrcY = theSrcRect.mY;
	for (int y = 0; y < theDestRect.mHeight; y++, aSrcY += anAddY)
	{
		uint32_t* aDest = aDestBits + ptrdiff_t(theDestRect.mY + y) * mWidth + theDestRect.mX;
		// The position is cut down to a whole row, and likewise to a column below, so 4 source
		// pixels over 8 destination pixels are read as 0, 0, 1, 1, 2, 2, 3, 3.
		const uint32_t* aSrcRow = aSrcBits + ptrdiff_t(static_cast<int>(aSrcY)) * aSource->mWidth;
		double aSrcX = theSrcRect.mX;
		for (int x = 0; x < theDestRect.mWidth; x++, aSrcX += anAddX)
		{
			FENWIX_DEBUG_ASSERT(static_cast<int>(aSrcX) < aSource->mWidth && static_cast<int>(aSrcY) < aSource->mHeight);
			aDest[x] = WhiteOver(aDest[x], aSrcRow[static_cast<int>(aSrcX)]);
		}
	}
	BitsChanged();
}

void MemoryImage::SlowStretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<double>& theSrcRect,
								 const Color& theColor, int theDrawMode)
{
	theImage->mDrawn = true;
	uint32_t* aDestBits = GetBits();
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	if (aSource == nullptr || aDestBits == nullptr)
		return;
	FENWIX_ASSERT(RectInside(theDestRect, mWidth, mHeight));
	// The filter is given only the size of the destination; its rows count from 0 at the top of
	// the clipped rectangle, and the pointer passed to ComposeRow adds the position in this image.
	StretchFilter aFilter(*aSource, theSrcRect, theDestRect.mWidth, theDestRect.mHeight);
	if (aFilter.IsEmpty())
		return;
	for (int y = 0; y < theDestRect.mHeight; y++)
		aFilter.ComposeRow(y, aDestBits + ptrdiff_t(theDestRect.mY + y) * mWidth + theDestRect.mX);
	BitsChanged();
}

} // namespace Fenwix
