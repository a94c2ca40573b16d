/*
 * Draws a rotated, bilinearly sampled part of an image onto a surface by mapping each destination
 * pixel back into the source. A caller fills a RotateSource through PrepareRotateSource and passes
 * it to RotateOntoSurface, which packs the geometry into RotateArgs and picks a loop by blend,
 * source kind and depth. RotateRows cuts each row to the pixels whose samples fit the source and
 * hands their footprints to the blend. Texels carry straight alpha: the coverage already includes
 * it, so alpha multiplies the colour just once.
 */
#include "images/RotateSpan.h"
#include "surface/SurfaceDraw.h"

#include <algorithm>
#include <cmath>

namespace Fenwix
{

namespace
{
struct RotateArgs
{
	const SurfaceTarget* mTarget;
	TRect<double> mDestRect;
	float mX;
	float mY;
	float mCenterX;
	float mCenterY;
	double mCos;
	double mSin;
	// 16.16 steps of the source position per destination pixel. The doubles above still place the
	// start of each row, so the truncation here does not add up from row to row.
	int32_t mCosLong;
	int32_t mSinLong;
	int mSrcWidth;
	int mSrcHeight;
	ptrdiff_t mStride;
	const Color* mColor;
};

// The bilinear footprint of one destination pixel: coverages out of 256 (their
// sum at most 254) and the channel sums left at their ARGB positions.
struct Footprint
{
	uint32_t mCoverage[4];
	uint32_t mColors[4];

	// The channels are summed where they stand. The largest case, red, reaches 0x00FF0000 * 254,
	// which still fits 32 bits.
	uint32_t Sum(uint32_t theMask) const
	{
		uint32_t aSum = 0;
		for (int i = 0; i < 4; i++)
			aSum += (mColors[i] & theMask) * mCoverage[i];
		return aSum;
	}
	uint32_t TotalCoverage() const { return mCoverage[0] + mCoverage[1] + mCoverage[2] + mCoverage[3]; }
};

// The fractions are forced odd, which keeps every weight product inside 32
// bits.
template <class Reader> Footprint Sample(const Reader& theSource, ptrdiff_t theStride, uint32_t u, uint32_t v)
{
	ptrdiff_t aBase =
		static_cast<ptrdiff_t>(static_cast<int32_t>(v) >> 16) * theStride + (static_cast<int32_t>(u) >> 16);
	Footprint aFootprint;
	aFootprint.mColors[0] = theSource[aBase];
	aFootprint.mColors[1] = theSource[aBase + 1];
	aFootprint.mColors[2] = theSource[aBase + theStride];
	aFootprint.mColors[3] = theSource[aBase + theStride + 1];
	// A fraction of 0 would make 65536 * 65536 wrap to 0 and lose the texel. Halfway in both
	// directions fu and fv are 32769, the weights are 16383, 16383, 16383 and 16385, and four
	// opaque texels get a coverage of 63 each, 252 in total.
	uint32_t fu = (u & 0xFFFE) + 1, fv = (v & 0xFFFE) + 1;
	const uint32_t aWeights[4] = {((65536 - fu) * (65536 - fv)) >> 16, ((65536 - fv) * fu) >> 16,
								  ((65536 - fu) * fv) >> 16, (fu * fv) >> 16};
	for (int i = 0; i < 4; i++)
		aFootprint.mCoverage[i] = ((aFootprint.mColors[i] >> 24) * aWeights[i]) >> 16;
	return aFootprint;
}

const uint32_t kArgbMasks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};

// The right shift that brings a channel sum down to the display's width of that
// channel.
int SumShift(int theChannel, int theBits)
{
	// Red sums end at bit 31, green at 23 and blue at 15. For six-bit green the shift is 32 - 8 -
	// 6 = 18, which leaves bits 18 to 23.
	return 32 - 8 * theChannel - theBits;
}

template <class Pixel, bool isTinted> struct NormalRotateBlend
{
	using Wide = WideFor<Pixel>;
	SurfaceChannel mChannels[3];
	// One more than the colour's component, so that 255 becomes 256 and leaves its channel at full
	// strength.
	uint32_t mFactors[3];
	uint32_t mAlpha;

	explicit NormalRotateBlend(const RotateArgs& theArgs)
		: mChannels{theArgs.mTarget->mChannels[0], theArgs.mTarget->mChannels[1], theArgs.mTarget->mChannels[2]},
		  mFactors{uint32_t(theArgs.mColor->mRed + 1), uint32_t(theArgs.mColor->mGreen + 1),
				   uint32_t(theArgs.mColor->mBlue + 1)},
		  mAlpha(uint32_t(theArgs.mColor->mAlpha))
	{
	}
	void Blend(Pixel& theDest, Footprint theFootprint) const
	{
		if (isTinted)
			for (uint32_t& aCoverage : theFootprint.mCoverage)
				aCoverage = (aCoverage * mAlpha) >> 8;
		Wide anInverse = 256 - theFootprint.TotalCoverage();
		Wide d = theDest;
		uint32_t aResult = 0;
		for (int c = 0; c < 3; c++)
		{
			const SurfaceChannel& aChannel = mChannels[c];
			Wide M = aChannel.mMask;
			uint32_t aSum = theFootprint.Sum(kArgbMasks[c]);
			// Dropping eight bits first keeps red's product within 32 bits. The factor, at most
			// 256, restores the scale, so both branches share one shift.
			uint32_t anAdded = isTinted ? ((aSum >> 8) * mFactors[c]) >> SumShift(c, aChannel.mBits)
										: aSum >> SumShift(c, aChannel.mBits);
			// Both terms are rounded down to the channel's width and their sum stays within it, so
			// the plus cannot carry into a neighbour. Five-bit blue of 31 under a white coverage
			// of 128 keeps 31 * 128 >> 8 = 15 and gains 255 * 128 >> 11 = 15, giving 30.
			aResult |= static_cast<uint32_t>((((d & M) * anInverse) >> 8) & M) + (anAdded << aChannel.mShift);
		}
		theDest = static_cast<Pixel>(aResult);
	}
};

// The destination is never darkened; red is brought down before its factor,
// green and blue after.
template <class Pixel> struct AdditiveRotateBlend
{
	SurfaceChannel mChannels[3];
	uint32_t mFactors[3];

	explicit AdditiveRotateBlend(const RotateArgs& theArgs)
		: mChannels{theArgs.mTarget->mChannels[0], theArgs.mTarget->mChannels[1], theArgs.mTarget->mChannels[2]},
		  mFactors{WeightedColor(*theArgs.mColor).mRed, WeightedColor(*theArgs.mColor).mGreen,
				   WeightedColor(*theArgs.mColor).mBlue}
	{
	}
	void Blend(Pixel& theDest, const Footprint& theFootprint) const
	{
		uint32_t d = theDest;
		uint32_t aResult = 0;
		for (int c = 0; c < 3; c++)
		{
			const SurfaceChannel& aChannel = mChannels[c];
			uint32_t aSum = theFootprint.Sum(kArgbMasks[c]);
			int aShift = SumShift(c, aChannel.mBits);
			// A red sum can fill all 32 bits and has no room for a multiply; the green and blue
			// sums do, and so keep their low bits until the end.
			uint32_t anAdded = c == 0 ? ((aSum >> aShift) * mFactors[c]) >> 8 : (aSum * mFactors[c]) >> (aShift + 8);
			uint32_t aKept = (d & aChannel.mMask) >> aChannel.mShift;
			// The index may exceed what the channel holds: with five bits, 31 kept and 20 added
			// read entry 51, so the table has to reach that far.
			aResult |= static_cast<uint32_t>(aChannel.mAddTable[aKept + anAdded]) << aChannel.mShift;
		}
		theDest = static_cast<Pixel>(aResult);
	}
};

// The row walk of all twelve loops: the span that keeps every sample inside the
// source rectangle is fixed per row, so the pixel loop has no bounds test.
template <class Pixel, class Blend, class Reader> void RotateRows(const RotateArgs& theArgs, const Reader& theSource)
{
	const Blend aBlend(theArgs);
	int X0 = static_cast<int>(theArgs.mDestRect.mX), Y0 = static_cast<int>(theArgs.mDestRect.mY);
	int N = static_cast<int>(theArgs.mDestRect.mWidth);
	for (int r = 0; r < theArgs.mDestRect.mHeight; r++)
	{
		float bx = static_cast<float>(X0) - theArgs.mCenterX - theArgs.mX;
		float by = static_cast<float>(Y0 + r) - theArgs.mCenterY - theArgs.mY;
		// Turns the offset from the centre back into the source. Unrotated, u gains 65536 per
		// pixel and v nothing; at a quarter turn the row reads along a source column instead.
		int64_t aU = static_cast<int64_t>((bx * theArgs.mCos - by * theArgs.mSin + theArgs.mCenterX) * 65536);
		int64_t aV = static_cast<int64_t>((by * theArgs.mCos + bx * theArgs.mSin + theArgs.mCenterY) * 65536);
		// Inclusive ends relative to X0. Both calls narrow the same pair, first by column and then
		// by row, and a row left without pixels is skipped.
		int64_t aLeft = 0, aRight = N - 1;
		if (!LimitRotatedSpan(aU, theArgs.mCosLong, theArgs.mSrcWidth, 0x7FFF, aLeft, aRight) ||
			!LimitRotatedSpan(aV, theArgs.mSinLong, theArgs.mSrcHeight, 0, aLeft, aRight))
			continue;
		uint32_t u = static_cast<uint32_t>(aU + aLeft * theArgs.mCosLong);
		uint32_t v = static_cast<uint32_t>(aV + aLeft * theArgs.mSinLong);
		Pixel* aPixel = theArgs.mTarget->PixelAt<Pixel>(X0, Y0 + r);
		for (int64_t x = aLeft; x <= aRight; x++)
		{
			aBlend.Blend(aPixel[x], Sample(theSource, theArgs.mStride, u, v));
			u += static_cast<uint32_t>(theArgs.mCosLong);
			v += static_cast<uint32_t>(theArgs.mSinLong);
		}
	}
}

using RotateFn = void (*)(const RotateArgs&, const RotateSource&);

template <class Pixel, class Blend> void RotateArgb(const RotateArgs& theArgs, const RotateSource& theSource)
{
	RotateRows<Pixel, Blend>(theArgs, theSource.mArgb);
}

template <class Pixel, class Blend> void RotatePalette(const RotateArgs& theArgs, const RotateSource& theSource)
{
	RotateRows<Pixel, Blend>(theArgs, theSource.mPalette);
}

using WhiteBlend16 = NormalRotateBlend<uint16_t, false>;
using WhiteBlend32 = NormalRotateBlend<uint32_t, false>;
using TintBlend16 = NormalRotateBlend<uint16_t, true>;
using TintBlend32 = NormalRotateBlend<uint32_t, true>;

#define FENWIX_ROTATE_LOOPS(Blend16, Blend32)                                                                          \
	{                                                                                                                  \
		{RotateArgb<uint16_t, Blend16>, RotateArgb<uint32_t, Blend32>},                                                \
		{                                                                                                              \
			RotatePalette<uint16_t, Blend16>, RotatePalette<uint32_t, Blend32>                                         \
		}                                                                                                              \
	}

// The twelve loops, indexed by blend (white, tinted, additive), source kind and
// depth (16, 32).
const RotateFn gRotateTable[3][2][2] = {
	FENWIX_ROTATE_LOOPS(WhiteBlend16, WhiteBlend32),
	FENWIX_ROTATE_LOOPS(TintBlend16, TintBlend32),
	FENWIX_ROTATE_LOOPS(AdditiveRotateBlend<uint16_t>, AdditiveRotateBlend<uint32_t>),
};

#undef FENWIX_ROTATE_LOOPS

int RotateBlendIndex(const Color& theColor, int theDrawMode)
{
	if (DrawsAdditively(theDrawMode))
		return 2;
	return theColor == Color::White ? 0 : 1;
}
} // namespace

// The loops cast positions to integers, which is undefined for NaN, and an infinite angle has a
// NaN sine and cosine. RotateOntoSurface does not test for this itself.
bool IsDrawableRotation(float theX, float theY, const TRect<int>& theSrcRect, double theRot, float theCenterX,
						float theCenterY)
{
	return IsDrawableCoordinate(theX) && IsDrawableCoordinate(theY) && IsDrawableCoordinate(theCenterX) &&
		   IsDrawableCoordinate(theCenterY) && IsDrawableRect(theSrcRect) && std::isfinite(theRot);
}

// On false, theOut must not be used. On success it points into theSource's own storage, so the
// image has to stay alive and unchanged until the drawing is done.
bool PrepareRotateSource(MemoryImage& theSource, const TRect<int>& theSrcRect, RotateSource* theOut)
{
	theSource.CommitBits();
	if (!RectInsideImage(theSrcRect, theSource))
		return false;
	// In an image 64 wide, a rectangle at (3, 2) starts at element 2 * 64 + 3 = 131. The stride
	// given to RotateOntoSurface must still be the whole image's width in elements, not the
	// rectangle's.
	ptrdiff_t anOrigin = static_cast<ptrdiff_t>(theSrcRect.mY) * theSource.mWidth + theSrcRect.mX;
	theOut->mIsPalette = theSource.mColorTable != nullptr;
	if (theOut->mIsPalette)
	{
		theOut->mPalette = {theSource.mColorTable, theSource.mColorIndices + anOrigin};
		return theSource.mColorIndices != nullptr;
	}
	const uint32_t* aBits = theSource.GetBits();
	theOut->mArgb = {aBits + (aBits != nullptr ? anOrigin : 0)};
	return aBits != nullptr;
}

// The destination rectangle must already lie inside the target, because the loops clip against the
// source only.
void RotateOntoSurface(const SurfaceTarget& theTarget, const RotateSource& theSource,
					   const SurfaceRotation& theRotation, const Color& theColor, int theDrawMode)
{
	RotateArgs anArgs{};
	anArgs.mTarget = &theTarget;
	anArgs.mDestRect = theRotation.mDestRect;
	anArgs.mX = theRotation.mX;
	anArgs.mY = theRotation.mY;
	anArgs.mCenterX = theRotation.mCenterX;
	anArgs.mCenterY = theRotation.mCenterY;
	anArgs.mCos = cos(theRotation.mRot);
	anArgs.mSin = sin(theRotation.mRot);
	anArgs.mCosLong = static_cast<int32_t>(anArgs.mCos * 65536);
	anArgs.mSinLong = static_cast<int32_t>(anArgs.mSin * 65536);
	anArgs.mSrcWidth = theRotation.mSrcWidth;
	anArgs.mSrcHeight = theRotation.mSrcHeight;
	anArgs.mStride = theRotation.mStride;
	anArgs.mColor = &theColor;
	int aDepth = theTarget.mBitsPerPixel == 32 ? 1 : 0;
	gRotateTable[RotateBlendIndex(theColor, theDrawMode)][theSource.mIsPalette ? 1 : 0][aDepth](anArgs, theSource);
}

} // namespace Fenwix
