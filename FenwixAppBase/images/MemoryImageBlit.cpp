/*
 * Draws a rectangle of one software image onto another at whole pixel positions, either covering
 * or adding. Blt checks the colour and hands over to NormalBlt or AdditiveBlt; each picks one row
 * loop and one blend for the whole rectangle and runs it through a reader that stands for the
 * source's pixels. Covering has two shortcuts that need a white colour and an opaque destination:
 * plain copying, and a run table that skips clear stretches. Neither routine clips, and both end
 * in BitsChanged once the pixels are written.
 */
#include "images/MemoryImage.h"
#include "images/PixelBlend.h"

#include <cstring>
#include <type_traits>

namespace Fenwix
{

namespace
{
// Opaque runs are copied and transparent runs skipped whole; only translucent pixels blend.
// Copies that continue one another, across the 255-pixel cap of a run or from the end of one
// row into the next when both images are that wide, become one.
class PendingCopy
{
public:
	void Add(const uint32_t* theSrc, uint32_t* theDest, int theCount)
	{
		// A 300-pixel opaque row arrives as runs of 255 and 45; the second starts where the first
		// ends on both sides, so one memmove moves 300 pixels.
		if (mCount > 0 && theSrc == mSrc + mCount && theDest == mDest + mCount)
		{
			mCount += theCount;
			return;
		}
		Flush();
		mSrc = theSrc;
		mDest = theDest;
		mCount = theCount;
	}

	void Flush()
	{
		// Source and destination can overlap when a picture is drawn onto itself, which memmove
		// allows and memcpy does not.
		if (mCount > 0)
			memmove(mDest, mSrc, mCount * sizeof(uint32_t));
		mCount = 0;
	}

private:
	const uint32_t* mSrc = nullptr;
	uint32_t* mDest = nullptr;
	size_t mCount = 0;
};

// The run table has one byte per pixel and steps along with the pixels. A rectangle may start in
// the middle of a run, so the entry at any position must give the length from there on, and it
// must be at least 1 or the inner loop would not end.
template <class Reader>
void RunLengthCopy(Reader theSrc, int theSrcStride, const uint8_t* theRuns, uint32_t* theDest, int theDestStride,
				   int theWidth, int theHeight)
{
	PendingCopy aCopy;
	for (int y = 0; y < theHeight; y++)
	{
		Reader aSrc = theSrc;
		const uint8_t* aRuns = theRuns;
		uint32_t* aDest = theDest;
		for (int aLeft = theWidth; aLeft > 0;)
		{
			int n = *aRuns;
			// A run may reach past the right edge of the rectangle: with 200 in the table and 50
			// pixels left, 50 are drawn.
			if (n > aLeft)
				n = aLeft;
			// The first pixel speaks for its whole run, so a run must not mix opaque, clear and
			// translucent pixels.
			uint32_t anAlpha = aSrc[0] >> 24;
			if (anAlpha == 255)
			{
				if constexpr (std::is_same<Reader, DirectReader>::value)
					aCopy.Add(aSrc.mPos, aDest, n);
				else
					for (int i = 0; i < n; i++)
						aDest[i] = aSrc[i];
			}
			else if (anAlpha != 0)
			{
				if constexpr (std::is_same<Reader, DirectReader>::value)
					BlendSpan(OpaqueOverBlend(), aDest, aSrc.mPos, n);
				else
					for (int i = 0; i < n; i++)
						aDest[i] = OpaqueOver(aDest[i], aSrc[i]);
			}
			aSrc.Advance(n);
			aDest += n;
			aRuns += n;
			aLeft -= n;
		}
		theSrc.Advance(theSrcStride);
		theRuns += theSrcStride;
		theDest += theDestStride;
	}
	aCopy.Flush();
}

// Every source pixel opaque: the run-length copy's result is the source, row by row.
template <class Reader>
void CopyRows(Reader theSrc, int theSrcStride, uint32_t* theDest, int theDestStride, int theWidth, int theHeight)
{
	PendingCopy aCopy;
	for (int y = 0; y < theHeight; y++)
	{
		if constexpr (std::is_same<Reader, DirectReader>::value)
			aCopy.Add(theSrc.mPos, theDest, theWidth);
		else
			for (int x = 0; x < theWidth; x++)
				theDest[x] = theSrc[x];
		theSrc.Advance(theSrcStride);
		theDest += theDestStride;
	}
	aCopy.Flush();
}

// Flags worked out from the pixels themselves (not forced) that find neither clear nor
// translucent pixels.
bool IsKnownOpaque(MemoryImage* theImage)
{
	theImage->CommitBits();
	// Flags still marked as changed after the commit do not describe the pixels, so they do not
	// count as proof.
	return !theImage->mForcedMode && !theImage->mBitsChanged && !theImage->mHasAlpha && !theImage->mHasTrans;
}

template <class Reader, class Blend>
void BlendRows(Reader theSrc, int theSrcStride, uint32_t* theDest, int theDestStride, int theWidth, int theHeight,
			   const Blend& theBlend)
{
	for (int y = 0; y < theHeight; y++)
	{
		if constexpr (std::is_same<Reader, DirectReader>::value)
			BlendSpan(theBlend, theDest, theSrc.mPos, theWidth);
		else
			for (int x = 0; x < theWidth; x++)
				theDest[x] = theBlend(theDest[x], theSrc[x]);
		theSrc.Advance(theSrcStride);
		theDest += theDestStride;
	}
}

// Both the source rectangle and its place in the destination must lie wholly inside; the blits
// rely on it and check it only by a debug assertion.
bool IsMemoryImageBlitInside(const MemoryImage* theSource, const MemoryImage* theDest, int theX, int theY,
							 const TRect<int>& theSrcRect)
{
	return RectInside(theSrcRect, theSource->mWidth, theSource->mHeight) &&
		   RectInside(TRect<int>(theX, theY, theSrcRect.mWidth, theSrcRect.mHeight), theDest->mWidth,
					  theDest->mHeight);
}
}

void MemoryImage::Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
					  int theDrawMode)
{
	theImage->mDrawn = true;
	FENWIX_ASSERT((theColor.mRed >= 0) && (theColor.mRed <= 255));
	FENWIX_ASSERT((theColor.mGreen >= 0) && (theColor.mGreen <= 255));
	FENWIX_ASSERT((theColor.mBlue >= 0) && (theColor.mBlue <= 255));
	FENWIX_ASSERT((theColor.mAlpha >= 0) && (theColor.mAlpha <= 255));
	DrawInMode(
		theDrawMode, [&] { NormalBlt(theImage, theX, theY, theSrcRect, theColor); },
		[&] { AdditiveBlt(theImage, theX, theY, theSrcRect, theColor); });
}

void MemoryImage::NormalBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor)
{
	theImage->mDrawn = true;
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	// Other kinds of image draw nothing, and the destination is then not reported as changed.
	if (aSource == nullptr)
		return;
	FENWIX_DEBUG_ASSERT(IsMemoryImageBlitInside(aSource, this, theX, theY, theSrcRect));

	uint32_t* aDest = GetBits() + ptrdiff_t(theY) * mWidth + theX;
	int aSrcStride = aSource->mWidth;
	int w = theSrcRect.mWidth, h = theSrcRect.mHeight;
	bool isWhite = theColor == Color::White;
	// Over an opaque destination the result is opaque too, so the two shortcuts need not work out
	// a new alpha.
	bool isOpaqueDest = !mHasAlpha && !mHasTrans;
	bool isCopy = isWhite && isOpaqueDest && IsKnownOpaque(aSource);
	const uint8_t* aRuns = nullptr;
	// The table shares the pixels' width, so the same offset finds the run of the rectangle's
	// first pixel.
	if (isWhite && isOpaqueDest && !isCopy)
		aRuns = aSource->GetRLAlphaData() + ptrdiff_t(theSrcRect.mY) * aSrcStride + theSrcRect.mX;

	WithSourceReader(aSource, theSrcRect.mX, theSrcRect.mY, [&](auto theReader) {
		if (isCopy)
			CopyRows(theReader, aSrcStride, aDest, mWidth, w, h);
		else if (aRuns != nullptr)
			RunLengthCopy(theReader, aSrcStride, aRuns, aDest, mWidth, w, h);
		else if (isWhite)
			BlendRows(theReader, aSrcStride, aDest, mWidth, w, h, WhiteOverBlend());
		else if (theColor.mRed == theColor.mGreen && theColor.mRed == theColor.mBlue)
			BlendRows(theReader, aSrcStride, aDest, mWidth, w, h,
					  GreyOverBlend{uint32_t(theColor.mRed), uint32_t(theColor.mAlpha)});
		else
			BlendRows(theReader, aSrcStride, aDest, mWidth, w, h,
					  TintedOverBlend{uint32_t(theColor.mRed), uint32_t(theColor.mGreen), uint32_t(theColor.mBlue),
									  uint32_t(theColor.mAlpha)});
	});
	BitsChanged();
}

void MemoryImage::AdditiveBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
							  const Color& theColor)
{
	theImage->mDrawn = true;
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	if (aSource == nullptr)
		return;
	FENWIX_DEBUG_ASSERT(IsMemoryImageBlitInside(aSource, this, theX, theY, theSrcRect));

	uint32_t* aDest = GetBits() + ptrdiff_t(theY) * mWidth + theX;
	int aSrcStride = aSource->mWidth;
	int w = theSrcRect.mWidth, h = theSrcRect.mHeight;
	const uint8_t* T = gAdd8BitMaxTable.data();
	bool isWeighted = aSource->mHasAlpha;
	// Colour and alpha fold into one factor per channel: red 200 at alpha 128 gives 25600 / 255,
	// so 100.
	uint32_t kr = Div255(theColor.mRed * theColor.mAlpha);
	uint32_t kg = Div255(theColor.mGreen * theColor.mAlpha);
	uint32_t kb = Div255(theColor.mBlue * theColor.mAlpha);

	// The kept weighted colours of a white blit are added as they are; a picture drawn onto itself
	// reads what it writes, as the loops below do.
	bool isKeptWeighted = theColor == Color::White && isWeighted && aSource != this;
	const uint32_t* aWeighted = isKeptWeighted ? aSource->GetWeightedAddData() : nullptr;
	// These colours already carry their weight, so the plain blend adds them; the weighted one
	// would multiply by their alpha of 0 and add nothing.
	if (aWeighted != nullptr)
		BlendRows(DirectReader{aWeighted + ptrdiff_t(theSrcRect.mY) * aSrcStride + theSrcRect.mX}, aSrcStride, aDest,
				  mWidth, w, h, AddWhitePlainBlend{T});
	else
		WithSourceReader(aSource, theSrcRect.mX, theSrcRect.mY, [&](auto theReader) {
			if (theColor == Color::White)
			{
				if (isWeighted)
					BlendRows(theReader, aSrcStride, aDest, mWidth, w, h, AddWhiteWeightedBlend{T});
				else
					BlendRows(theReader, aSrcStride, aDest, mWidth, w, h, AddWhitePlainBlend{T});
			}
			else if (isWeighted)
				BlendRows(theReader, aSrcStride, aDest, mWidth, w, h, AddTintedWeightedBlend{T, kr, kg, kb});
			else
				BlendRows(theReader, aSrcStride, aDest, mWidth, w, h, AddTintedPlainBlend{T, kr, kg, kb});
		});
	BitsChanged();
}

// Fractional positions and clipping are left to the rotated blit, called with an angle of 0.
void MemoryImage::BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
					   const TRect<int>& theClipRect, const Color& theColor, int theDrawMode)
{
	theImage->mDrawn = true;
	BltRotated(theImage, theX, theY, theSrcRect, theClipRect, theColor, theDrawMode, 0.0, 0, 0);
}

} // namespace Fenwix
