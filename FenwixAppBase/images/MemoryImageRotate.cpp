/*
 * Draws a rotated, optionally tinted or additive copy of a source rectangle by visiting
 * destination pixels and mapping each back into the source. BltRotated has BltRotatedClipHelper
 * bound and clip the turned rectangle, then fixes the geometry in a RotateSetup and the colour
 * factors in a RotateColor. RotateRows steps 16.16 source coordinates along each row, and
 * SamplePixel blends a 2x2 footprint, weighted by SumFootprint, onto the destination. The kind of
 * blend is a template choice made once per blit, so the RotateColor has to be filled to match it.
 */
#include "images/MemoryImage.h"
#include "images/PixelBlend.h"
#include "images/RotateSpan.h"

#include <algorithm>
#include <cmath>

namespace Fenwix
{

namespace
{
// The colour constants of one rotated blit, fixed for the call.
struct RotateColor
{
	// For a blended tint these three are the channel + 1, so 255 becomes 256 and a shift by 8
	// leaves the sample whole; for an additive one they are the channel scaled by the colour's
	// alpha.
	uint32_t mRed;
	uint32_t mGreen;
	uint32_t mBlue;
	// Used by the tinted blend alone; additive blits carry it inside the colour factors.
	uint32_t mAlpha;
	const uint8_t* mTable;
};

// The footprint's alpha a (each sample's alpha weighted by its share, in 16.16, and by the
// colour's alpha when asked) and its colour channels weighted by those alphas.
template <bool isAlphaTinted>
void SumFootprint(const uint32_t s[4], uint32_t fu, uint32_t fv, uint32_t theAlpha, uint32_t& a, uint32_t& theRed,
				  uint32_t& theGreen, uint32_t& theBlue)
{
#ifdef __SSE2__
	// Every weight is (x * y) >> 16 of two 16-bit factors and every alpha (sA * weight) >> 16: the
	// high halves of 16-bit products. The channel products stay below 65536, and their sums are
	// taken in 32 bits.
	const __m128i aZero = _mm_setzero_si128();
	__m128i aPixels = _mm_set_epi32(int(s[3]), int(s[2]), int(s[1]), int(s[0]));
	__m128i aShares =
		_mm_mulhi_epu16(_mm_set_epi16(0, 0, 0, 0, int16_t(fu), int16_t(0x10000 - fu), int16_t(fu), int16_t(0x10000 - fu)),
						_mm_set_epi16(0, 0, 0, 0, int16_t(fv), int16_t(fv), int16_t(0x10000 - fv), int16_t(0x10000 - fv)));
	__m128i anAlphas = _mm_packs_epi32(_mm_srli_epi32(aPixels, 24), aZero);
	anAlphas = _mm_mulhi_epu16(anAlphas, aShares);
	if (isAlphaTinted)
		anAlphas = _mm_srli_epi16(_mm_mullo_epi16(anAlphas, _mm_set1_epi16(int16_t(theAlpha))), 8);
	// Each alpha fits a byte, so the sum of absolute differences against zero adds the four in one
	// step.
	a = uint32_t(_mm_cvtsi128_si32(_mm_sad_epu8(_mm_packus_epi16(anAlphas, aZero), aZero)));
	// Spreads each sample's alpha over its four channel lanes, so that one multiply weights a
	// whole pixel.
	__m128i aSpread = _mm_unpacklo_epi16(anAlphas, anAlphas);
	__m128i aLow = _mm_mullo_epi16(_mm_unpacklo_epi8(aPixels, aZero), _mm_unpacklo_epi32(aSpread, aSpread));
	__m128i aHigh = _mm_mullo_epi16(_mm_unpackhi_epi8(aPixels, aZero), _mm_unpackhi_epi32(aSpread, aSpread));
	__m128i aSums = _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(aLow, aZero), _mm_unpackhi_epi16(aLow, aZero)),
								  _mm_add_epi32(_mm_unpacklo_epi16(aHigh, aZero), _mm_unpackhi_epi16(aHigh, aZero)));
	theBlue = uint32_t(_mm_cvtsi128_si32(aSums));
	theGreen = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(aSums, 4)));
	theRed = uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(aSums, 8)));
#else
	// Halfway both ways, fu = fv = 0x8001 gives the weights 16383, 16383, 16383 and 16385; four
	// opaque samples then yield 63 each, an alpha of 252 and not 255.
	uint32_t aWeight[4] = {((0x10000 - fu) * (0x10000 - fv)) >> 16, ((0x10000 - fv) * fu) >> 16,
						   ((0x10000 - fu) * fv) >> 16, (fu * fv) >> 16};
	a = theRed = theGreen = theBlue = 0;
	for (int i = 0; i < 4; i++)
	{
		uint32_t anAlpha = ((s[i] >> 24) * aWeight[i]) >> 16;
		if (isAlphaTinted)
			anAlpha = (anAlpha * theAlpha) >> 8;
		a += anAlpha;
		theRed += ((s[i] >> 16) & 0xFF) * anAlpha;
		theGreen += ((s[i] >> 8) & 0xFF) * anAlpha;
		theBlue += (s[i] & 0xFF) * anAlpha;
	}
#endif
}

// Bilinear sample of the 2x2 footprint at 16.16 (u, v), composed onto one destination pixel.
template <class Reader, bool isAdditive, bool isTinted>
void SamplePixel(const Reader& theSrc, int theStride, int32_t u, int32_t v, uint32_t& thePixel,
				 const RotateColor& theColor)
{
	int32_t ui = u >> 16, vi = v >> 16;
	// The fractions are forced odd, 1 to 65535, so that they and 0x10000 minus them both fit the
	// 16-bit lanes of SumFootprint; a fraction of 0 would make its partner 65536.
	uint32_t fu = (uint32_t(u) & 0xFFFE) + 1, fv = (uint32_t(v) & 0xFFFE) + 1;
	// theStride is the width of the whole source image, so adding it reaches the pixel below even
	// when the source rectangle is narrower.
	ptrdiff_t aBase = ptrdiff_t(vi) * theStride + ui;
	uint32_t s[4] = {theSrc[aBase], theSrc[aBase + 1], theSrc[aBase + theStride], theSrc[aBase + theStride + 1]};
	// A clear footprint weighs nothing whatever its weights: the common case on sprite sheets.
	if (((s[0] | s[1] | s[2] | s[3]) >> 24) == 0)
		return;
	uint32_t a, aSumR, aSumG, aSumB;
	// An additive tint leaves the alpha out here because BltRotated has already multiplied it into
	// the colour factors.
	SumFootprint<isTinted && !isAdditive>(s, fu, fv, theColor.mAlpha, a, aSumR, aSumG, aSumB);
	// This also keeps F below from being 0: a = 0 over a clear destination would give 256 - 256,
	// and the blend divides by F.
	if (a == 0)
		return;

	uint32_t pr, pg, pb;
	if (!isTinted)
	{
		pr = aSumR >> 8;
		pg = aSumG >> 8;
		pb = aSumB >> 8;
	}
	else if (!isAdditive)
	{
		// The channels drop their low bits at different points, so results can differ by one: a
		// sum of 511 with factor 129 gives 1 by red's formula and 0 by green's. Sharing one
		// formula would change pixels.
		pr = (aSumR * theColor.mRed) >> 16;
		pg = ((aSumG >> 8) * theColor.mGreen) >> 8;
		pb = ((aSumB >> 8) * theColor.mBlue) >> 8;
	}
	else
	{
		pr = ((aSumR >> 8) * theColor.mRed) >> 8;
		pg = (aSumG * theColor.mGreen) >> 16;
		pb = (aSumB * theColor.mBlue) >> 16;
	}

	uint32_t d = thePixel;
	if (isAdditive)
	{
		// The destination keeps its alpha. The table is indexed by the plain sum of two channels,
		// which passes 255: untinted, up to 253 + 255 = 508.
		const uint8_t* T = theColor.mTable;
		thePixel = (d & 0xFF000000) | (uint32_t(T[pr + ((d >> 16) & 0xFF)]) << 16) |
				   (uint32_t(T[pg + ((d >> 8) & 0xFF)]) << 8) | T[pb + (d & 0xFF)];
		return;
	}
	// Rounding down costs an opaque untinted footprint up to 4, leaving 251 to 254, so anything
	// above 250 counts as opaque and replaces the destination.
	if (a > 250)
	{
		thePixel = 0xFF000000 | (pr << 16) | (pg << 8) | pb;
		return;
	}
	uint32_t da = d >> 24;
	// F is the combined coverage plus one, from 1 to 256. Over an opaque destination the product
	// is below 256 and shifts to 0, so F is 256 and the alpha stays 255.
	uint32_t F = 256 - (((256 - a) * (256 - da)) >> 8);
	uint32_t aResult = (F - 1) << 24;
	// These already carry the sample's alpha, so only the destination is multiplied by its own.
	// With a = 128, a channel of 100 over an opaque 200 has D = 199 and gives (25600 + 25472) /
	// 256 = 199.
	uint32_t aP[3] = {pr, pg, pb};
	for (int i = 0; i < 3; i++)
	{
		int aShift = 16 - 8 * i;
		uint32_t D = (((d >> aShift) & 0xFF) * da) >> 8;
		aResult |= (((256 * aP[i] + (256 - a) * D) / F) & 0xFF) << aShift;
	}
	thePixel = aResult;
}

// mDest is the clipped bounding box in destination pixels; mX and mY place the unrotated
// rectangle's top left corner, and the centre is relative to that corner.
struct RotateSetup
{
	TRect<double> mDest;
	float mX;
	float mY;
	float mCenterX;
	float mCenterY;
	double mCos;
	double mSin;
	int mSrcWidth;
	int mSrcHeight;
};

template <class Reader, bool isAdditive, bool isTinted>
void RotateRows(Reader theSrc, int theStride, uint32_t* theDest, int theDestWidth, int theDestHeight,
				const RotateSetup& theSetup, const RotateColor& theColor)
{
	int X0 = static_cast<int>(theSetup.mDest.mX), Y0 = static_cast<int>(theSetup.mDest.mY);
	// The width is cut to whole pixels while the row loop runs up to the fractional height: 20.75
	// by 5.5 gives 20 columns and 6 rows.
	int N = static_cast<int>(theSetup.mDest.mWidth);
	int64_t aCosLong = static_cast<int64_t>(theSetup.mCos * 65536);
	int64_t aSinLong = static_cast<int64_t>(theSetup.mSin * 65536);
	for (int y = 0; y < theSetup.mDest.mHeight; y++)
	{
		// Undoes the turn made in BltRotatedClipHelper: the offset from the centre is rotated the
		// other way, and then the centre is added back to give a source position.
		float aBaseX = float(X0) - theSetup.mCenterX - theSetup.mX;
		float aBaseY = float(Y0 + y) - theSetup.mCenterY - theSetup.mY;
		int64_t uStart = static_cast<int64_t>((aBaseX * theSetup.mCos - aBaseY * theSetup.mSin + theSetup.mCenterX) *
											  65536);
		int64_t vStart = static_cast<int64_t>((aBaseY * theSetup.mCos + aBaseX * theSetup.mSin + theSetup.mCenterY) *
											  65536);
		// Both axes narrow the same span, so what remains is inside the source in u and in v; a
		// span with aLeft above aRight draws nothing.
		int64_t aLeft = 0, aRight = N - 1;
		if (!LimitRotatedSpan(uStart, aCosLong, theSetup.mSrcWidth, 0x7FFF, aLeft, aRight) ||
			!LimitRotatedSpan(vStart, aSinLong, theSetup.mSrcHeight, 0, aLeft, aRight))
			continue;
		FENWIX_DEBUG_ASSERT(aLeft > aRight ||
							(Y0 + y < theDestHeight && X0 + aLeft >= 0 && X0 + aRight < theDestWidth));
		uint32_t* aRow = theDest + ptrdiff_t(Y0 + y) * theDestWidth + X0;
		// Positions are kept in 64 bits because a row may start far outside the source; they are
		// cut to 32 bits only for columns within the limited span.
		int64_t u = uStart + aLeft * aCosLong, v = vStart + aLeft * aSinLong;
		for (int64_t x = aLeft; x <= aRight; x++, u += aCosLong, v += aSinLong)
			SamplePixel<Reader, isAdditive, isTinted>(theSrc, theStride, int32_t(u), int32_t(v), aRow[x], theColor);
	}
}
}

// Turns the four corners about the centre and clips their bounding box; theDestRect is written
// only when something remains. A positive angle turns counter-clockwise on a screen whose y grows
// downwards: 100 by 50 at (0, 0), turned a quarter about (50, 25), spans x 25 to 75 and y -25 to
// 75.
bool MemoryImage::BltRotatedClipHelper(float& theX, float& theY, const TRect<int>& theSrcRect,
									   const TRect<int>& theClipRect, double theRot, TRect<double>& theDestRect,
									   float theRotCenterX, float theRotCenterY)
{
	float aRot = static_cast<float>(theRot);
	float aCos = cosf(aRot), aSin = sinf(aRot);
	float w = static_cast<float>(theSrcRect.mWidth), h = static_cast<float>(theSrcRect.mHeight);
	const float aCorners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
	float aMinX = 10000000.0f, aMinY = 10000000.0f, aMaxX = -10000000.0f, aMaxY = -10000000.0f;
	for (const auto& aCorner : aCorners)
	{
		float ox = aCorner[0] - theRotCenterX, oy = aCorner[1] - theRotCenterY;
		float x = ox * aCos + theRotCenterX + oy * aSin + theX;
		float y = oy * aCos + theRotCenterY - ox * aSin + theY;
		if (x < aMinX)
			aMinX = x;
		if (x > aMaxX)
			aMaxX = x;
		if (y < aMinY)
			aMinY = y;
		if (y > aMaxY)
			aMaxY = y;
	}
	TRect<double> aBounds(aMinX, aMinY, double(aMaxX) - aMinX, double(aMaxY) - aMinY);
	TRect<double> aClip(theClipRect.mX, theClipRect.mY, theClipRect.mWidth, theClipRect.mHeight);
	TRect<double> aDest = aBounds.Intersection(aClip);
	if (aDest.mWidth <= 0 || aDest.mHeight <= 0)
		return false;
	theDestRect = aDest;
	return true;
}

// theImage must not be null, and theClipRect must lie within this image, since destination rows
// are addressed directly from the clipped box.
void MemoryImage::BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
							 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
							 float theRotCenterX, float theRotCenterY)
{
	theImage->mDrawn = true;
	RotateSetup aSetup;
	if (!BltRotatedClipHelper(theX, theY, theSrcRect, theClipRect, theRot, aSetup.mDest, theRotCenterX,
							  theRotCenterY))
		return;
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	if (aSource == nullptr)
		return;
	FENWIX_DEBUG_ASSERT(RectInside(theSrcRect, aSource->mWidth, aSource->mHeight));

	aSetup.mX = theX;
	aSetup.mY = theY;
	aSetup.mCenterX = theRotCenterX;
	aSetup.mCenterY = theRotCenterY;
	aSetup.mCos = cos(theRot);
	aSetup.mSin = sin(theRot);
	aSetup.mSrcWidth = theSrcRect.mWidth;
	aSetup.mSrcHeight = theSrcRect.mHeight;

	bool isAdditive = DrawsAdditively(theDrawMode);
	bool isTinted = theColor != Color::White;
	RotateColor aColor{uint32_t(theColor.mRed + 1), uint32_t(theColor.mGreen + 1), uint32_t(theColor.mBlue + 1),
					   uint32_t(theColor.mAlpha), gAdd8BitMaxTable.data()};
	// Addition has no later step that applies the colour's alpha, so it goes into the factors
	// here, replacing the channel + 1 values.
	if (isAdditive)
	{
		aColor.mRed = Div255(theColor.mRed * theColor.mAlpha);
		aColor.mGreen = Div255(theColor.mGreen * theColor.mAlpha);
		aColor.mBlue = Div255(theColor.mBlue * theColor.mAlpha);
	}

	uint32_t* aDest = GetBits();
	int aStride = aSource->mWidth;
	// The generic lambda is compiled for each reader type, and the four calls turn the blend flags
	// into constants, so the pixel loop does not test them.
	WithSourceReader(aSource, theSrcRect.mX, theSrcRect.mY, [&](auto theReader) {
		typedef decltype(theReader) Reader;
		if (!isAdditive && !isTinted)
			RotateRows<Reader, false, false>(theReader, aStride, aDest, mWidth, mHeight, aSetup, aColor);
		else if (!isAdditive)
			RotateRows<Reader, false, true>(theReader, aStride, aDest, mWidth, mHeight, aSetup, aColor);
		else if (!isTinted)
			RotateRows<Reader, true, false>(theReader, aStride, aDest, mWidth, mHeight, aSetup, aColor);
		else
			RotateRows<Reader, true, true>(theReader, aStride, aDest, mWidth, mHeight, aSetup, aColor);
	});
	BitsChanged();
}

} // namespace Fenwix
