/*
 * Scales part of an image into a destination rectangle, by nearest pixel or through a
 * StretchFilter. The nearest path gathers the source words in StretchArgs and picks a NearestRows
 * loop by depth, colour, direction and source kind; the loop steps through the source in fixed
 * point and a NearestRule blends each word. The filtered path builds one row of words at a time
 * and gives it to the row blitter. Both return without drawing when their checks fail.
 */
#include "surface/SurfaceBlit.h"
#include "images/StretchFilter.h"

namespace Fenwix
{

namespace
{
struct StretchArgs
{
	const SurfaceTarget* mTarget;
	const NativeDisplay* mDisplay;
	SourceView mSource;
	TRect<int> mDest;
	TRect<double> mSrc;
	WeightedColor mColor;
};

// The nearest-pixel blends of a premultiplied source word over one destination
// pixel.
template <class Pixel, bool isWhite> struct NearestRule
{
	using Wide = WideFor<Pixel>;
	Wide mMasks[3];
	Wide mFactors[3];
	uint32_t mAlpha;

	explicit NearestRule(const StretchArgs& theArgs) : mAlpha(theArgs.mColor.mAlpha)
	{
		for (int c = 0; c < 3; c++)
		{
			mMasks[c] = theArgs.mTarget->mChannels[c].mMask;
			mFactors[c] = theArgs.mColor.Factor(c);
		}
	}
	void Blend(Pixel& theDest, uint32_t s) const
	{
		uint32_t a = isWhite ? s >> 24 : Div255((s >> 24) * mAlpha);
		// Returning here keeps the pixel bit for bit; the blend below would clear its bits outside
		// the three masks.
		if (a == 0)
			return;
		// For an opaque word drawn in white, a is 255 and the inverse 1. The destination's share
		// then falls below each mask, and the word simply replaces the pixel.
		Wide d = theDest, anInverse = 256 - a;
		// Adding the word whole relies on premultiplied channels: at alpha 128 a five-bit channel
		// holds at most 16 and the destination keeps at most 15, so the sum stays within 31.
		Wide aResult = isWhite ? Wide(static_cast<Pixel>(s)) : 0;
		for (int c = 0; c < 3; c++)
		{
			Wide M = mMasks[c];
			aResult += isWhite ? (((d & M) * anInverse) >> 8) & M
							   : ((((d & M) * anInverse) + ((s & M) * mFactors[c])) >> 8) & M;
		}
		theDest = static_cast<Pixel>(aResult);
	}
};

template <class Words> Words WordsOf(const StretchArgs& theArgs);
template <> DirectWords WordsOf<DirectWords>(const StretchArgs& theArgs)
{
	return theArgs.mSource.Direct();
}
template <> PaletteWords WordsOf<PaletteWords>(const StretchArgs& theArgs)
{
	return theArgs.mSource.Palette();
}
// Pixels are converted as they are read, so this kind needs a display: the pointer must not be
// null.
template <> ConvertedWords WordsOf<ConvertedWords>(const StretchArgs& theArgs)
{
	return ConvertedWords{theArgs.mSource.mWords, NativeConverter(*theArgs.mDisplay)};
}

// The source is stepped in unsigned 16.16; the source row is found once per
// destination row.
template <class Pixel, bool isWhite, class Words, int kStep> void NearestRows(const StretchArgs& theArgs)
{
	const NearestRule<Pixel, isWhite> aRule(theArgs);
	const Words aWords = WordsOf<Words>(theArgs);
	const TRect<double>& aSrc = theArgs.mSrc;
	const TRect<int>& aDest = theArgs.mDest;
	size_t aStride = theArgs.mSource.mStride;
	uint32_t aFPSrcY = static_cast<uint32_t>(aSrc.mY * 65536);
	// Truncating the steps keeps the last sample short of the source rectangle's far edges. Ten
	// columns onto four give 163840, or 2.5, and read columns 0, 2, 5 and 7 from a start of 0.
	uint32_t anAddX = static_cast<uint32_t>(aSrc.mWidth * 65536 / aDest.mWidth);
	uint32_t anAddY = static_cast<uint32_t>(aSrc.mHeight * 65536 / aDest.mHeight);
	// Mirroring writes from the right end while the source still runs left to right: a rectangle
	// at 10, four wide, starts at 13.
	int aStartX = kStep > 0 ? aDest.mX : aDest.mX + aDest.mWidth - 1;
	for (int r = 0; r < aDest.mHeight; r++, aFPSrcY += anAddY)
	{
		uint32_t aFPSrcX = static_cast<uint32_t>(aSrc.mX * 65536);
		size_t aRow = (aFPSrcY >> 16) * aStride;
		Pixel* aPixel = theArgs.mTarget->PixelAt<Pixel>(aStartX, aDest.mY + r);
		for (int i = 0; i < aDest.mWidth; i++, aPixel += kStep, aFPSrcX += anAddX)
			aRule.Blend(*aPixel, aWords[aRow + (aFPSrcX >> 16)]);
	}
}

using StretchFn = void (*)(const StretchArgs&);

#define FENWIX_NEAREST_WORDS(Pixel, isWhite, kStep)                                                                    \
	{                                                                                                                  \
		NearestRows<Pixel, isWhite, DirectWords, kStep>, NearestRows<Pixel, isWhite, PaletteWords, kStep>,             \
			NearestRows<Pixel, isWhite, ConvertedWords, kStep>                                                         \
	}
#define FENWIX_NEAREST_LOOPS(Pixel, isWhite)                                                                           \
	{                                                                                                                  \
		FENWIX_NEAREST_WORDS(Pixel, isWhite, 1), FENWIX_NEAREST_WORDS(Pixel, isWhite, -1)                              \
	}

// Indexed by depth (16, 32), colour (white, other), direction (forward,
// mirrored), source kind (kept words, palette, unconverted pixels).
const StretchFn gNearestTable[2][2][2][3] = {
	{FENWIX_NEAREST_LOOPS(uint16_t, true), FENWIX_NEAREST_LOOPS(uint16_t, false)},
	{FENWIX_NEAREST_LOOPS(uint32_t, true), FENWIX_NEAREST_LOOPS(uint32_t, false)},
};

#undef FENWIX_NEAREST_LOOPS
#undef FENWIX_NEAREST_WORDS

// The result is the table's last index and must match the order in FENWIX_NEAREST_WORDS. A palette
// source counts as one whatever its unconverted flag says.
int SourceKind(const SourceView& theSource)
{
	if (theSource.IsPalette())
		return 1;
	return theSource.mIsUnconverted ? 2 : 0;
}

// The rectangle may touch the image's edges. A NaN fails the comparisons and is refused too.
bool SourceCovers(const SourceView& theSource, const TRect<double>& theSrc)
{
	const Image& anImage = *theSource.mImage;
	return theSrc.mX >= 0 && theSrc.mY >= 0 && theSrc.mX + theSrc.mWidth <= anImage.mWidth &&
		   theSrc.mY + theSrc.mHeight <= anImage.mHeight;
}

} // namespace

// A display image source without alpha is stretched like any other: its words
// are read back from its surface when it has no others.
void StretchOntoSurface(const SurfaceTarget& theTarget, Image* theImage, NativeDisplay* theDisplay,
						const TRect<int>& theDestRect, const TRect<double>& theSrc, const Color& theColor,
						bool isMirrored)
{
	if (!theTarget.mWordsCarryAlpha || !theTarget.Contains(theDestRect))
		return;
	// Words are fetched only once the target is known to be usable, and SourceCovers, which reads
	// the image through the view, runs only once there are words.
	SourceView aSource = TakeSourceWords(theImage, theDisplay);
	if (aSource.mWords == nullptr || !SourceCovers(aSource, theSrc))
		return;
	StretchArgs anArgs{&theTarget, theDisplay, aSource, theDestRect, theSrc, WeightedColor(theColor)};
	int aDepth = theTarget.mBitsPerPixel == 32 ? 1 : 0;
	int aColor = anArgs.mColor.IsWhite() ? 0 : 1;
	gNearestTable[aDepth][aColor][isMirrored ? 1 : 0][SourceKind(aSource)](anArgs);
}

void FilteredStretchOntoSurface(const SurfaceTarget& theTarget, Image* theImage, NativeDisplay* theDisplay,
								const TRect<int>& theDestRect, const TRect<double>& theSrc, const Color& theColor,
								SurfaceBlend theBlend)
{
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	if (aSource == nullptr || theDisplay == nullptr || !theTarget.mWordsCarryAlpha || !theTarget.Contains(theDestRect))
		return;
	StretchFilter aFilter(*aSource, theSrc, theDestRect.mWidth, theDestRect.mHeight);
	if (aFilter.IsEmpty())
		return;
	RowBuffers aBuffers(theDestRect.mWidth);
	SourceView aRowSource;
	aRowSource.mImage = aSource;
	BlitArgs anArgs{&theTarget, aRowSource, nullptr, theDestRect.mX, 0, TRect<int>(), WeightedColor(theColor)};
	for (int y = 0; y < theDestRect.mHeight; y++)
	{
		// One buffer serves all rows, so each must be blitted before the next is filtered. A false
		// result leaves the destination row as it was.
		if (!aFilter.RowOverClear(y, aBuffers.mWords.data(), *theDisplay))
			continue;
		BlitWordRow(aBuffers.Row(anArgs, theDestRect.mY + y), aBuffers.mRuns.data(), theBlend, BlitDirection::kForward);
	}
}

} // namespace Fenwix
