#include "surface/SurfaceDraw.h"

namespace Fenwix
{

namespace
{
struct StretchArgs
{
	const SurfaceTarget* mTarget;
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
		if (a == 0)
			return;
		Wide d = theDest, anInverse = 256 - a;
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

template <class Words> Words WordsOf(const SourceView& theSource);
template <> DirectWords WordsOf<DirectWords>(const SourceView& theSource)
{
	return theSource.Direct();
}
template <> PaletteWords WordsOf<PaletteWords>(const SourceView& theSource)
{
	return theSource.Palette();
}

// The source is stepped in unsigned 16.16; the source row is found once per
// destination row.
template <class Pixel, bool isWhite, class Words, int kStep> void NearestRows(const StretchArgs& theArgs)
{
	const NearestRule<Pixel, isWhite> aRule(theArgs);
	const Words aWords = WordsOf<Words>(theArgs.mSource);
	const TRect<double>& aSrc = theArgs.mSrc;
	const TRect<int>& aDest = theArgs.mDest;
	size_t aStride = static_cast<size_t>(theArgs.mSource.mImage->mWidth);
	uint32_t aFPSrcY = static_cast<uint32_t>(aSrc.mY * 65536);
	uint32_t anAddX = static_cast<uint32_t>(aSrc.mWidth * 65536 / aDest.mWidth);
	uint32_t anAddY = static_cast<uint32_t>(aSrc.mHeight * 65536 / aDest.mHeight);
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

#define FENWIX_NEAREST_LOOPS(Pixel, isWhite)                                                                           \
	{                                                                                                                  \
		{NearestRows<Pixel, isWhite, DirectWords, 1>, NearestRows<Pixel, isWhite, PaletteWords, 1>},                   \
		{                                                                                                              \
			NearestRows<Pixel, isWhite, DirectWords, -1>, NearestRows<Pixel, isWhite, PaletteWords, -1>                \
		}                                                                                                              \
	}

// Indexed by depth (16, 32), colour (white, other), direction (forward,
// mirrored), source kind.
const StretchFn gNearestTable[2][2][2][2] = {
	{FENWIX_NEAREST_LOOPS(uint16_t, true), FENWIX_NEAREST_LOOPS(uint16_t, false)},
	{FENWIX_NEAREST_LOOPS(uint32_t, true), FENWIX_NEAREST_LOOPS(uint32_t, false)},
};

#undef FENWIX_NEAREST_LOOPS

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
	SourceView aSource = TakeNativeWords(theImage, theDisplay);
	if (aSource.mWords == nullptr || !SourceCovers(aSource, theSrc))
		return;
	StretchArgs anArgs{&theTarget, aSource, theDestRect, theSrc, WeightedColor(theColor)};
	int aDepth = theTarget.mBitsPerPixel == 32 ? 1 : 0;
	int aColor = anArgs.mColor.IsWhite() ? 0 : 1;
	gNearestTable[aDepth][aColor][isMirrored ? 1 : 0][aSource.IsPalette() ? 1 : 0](anArgs);
}

} // namespace Fenwix
