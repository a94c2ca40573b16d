#ifndef FENWIX_IMAGES_PIXELBLEND_H
#define FENWIX_IMAGES_PIXELBLEND_H

// The integer compositing formulas shared by the software drawers of memory images, with the
// readers that fetch source pixels from 32-bit or palette images. Internal to images/.

#include "core/Common.h"
#include "core/Rect.h"
#include "images/MemoryImage.h"

#include <array>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The drawers clip nothing: their callers do. Debug builds check that contract.
#ifdef NDEBUG
#define FENWIX_DEBUG_ASSERT(theExpression) ((void)sizeof(theExpression))
#else
#define FENWIX_DEBUG_ASSERT(theExpression) FENWIX_ASSERT(theExpression)
#endif

namespace Fenwix
{

inline bool RectInside(const TRect<int>& theRect, int theWidth, int theHeight)
{
	if (theRect.mWidth <= 0 || theRect.mHeight <= 0)
		return true;
	return theRect.mX >= 0 && theRect.mY >= 0 && theRect.mX <= theWidth - theRect.mWidth &&
		   theRect.mY <= theHeight - theRect.mHeight;
}

// x / 255 for 0 <= x < 65535 (every product of two bytes), without a division.
inline uint32_t Div255(uint32_t x)
{
	return (x + 1 + (x >> 8)) >> 8;
}

// ceil(2^32 / n): x * table[n] >> 32 is x / n for every x below 65536 and n from 1 to 255.
constexpr std::array<uint64_t, 256> gReciprocalTable = [] {
	std::array<uint64_t, 256> aTable{};
	for (uint64_t n = 1; n < 256; n++)
		aTable[n] = ((uint64_t(1) << 32) + n - 1) / n;
	return aTable;
}();

// Saturating sum of two 8-bit channels: entry i is i up to 255, then 255.
constexpr std::array<uint8_t, 512> gAdd8BitMaxTable = [] {
	std::array<uint8_t, 512> aTable{};
	for (size_t i = 0; i < aTable.size(); i++)
		aTable[i] = static_cast<uint8_t>(i < 256 ? i : 255);
	return aTable;
}();

inline uint32_t DivSmall(uint32_t x, uint32_t n)
{
	return static_cast<uint32_t>((x * gReciprocalTable[n]) >> 32);
}

// New alpha nA of a source of effective alpha a over alpha dA, and the source weight (255 a) / nA.
// a must not be 0.
inline void OverWeights(uint32_t dA, uint32_t a, uint32_t& nA, uint32_t& w)
{
	nA = dA + Div255((255 - dA) * a);
	w = DivSmall(255 * a, nA);
}

// The white over blend of the normal blit: source s of its own alpha over d.
inline uint32_t WhiteOver(uint32_t d, uint32_t s)
{
	uint32_t a = s >> 24;
	if (a == 0)
		return d;
	uint32_t nA, w;
	OverWeights(d >> 24, a, nA, w);
	uint32_t iw = 256 - w;
	uint32_t rb = ((((d & 0xFF00FF) * iw) >> 8) + (((s & 0xFF00FF) * w) >> 8)) & 0xFF00FF;
	uint32_t g = ((((d & 0xFF00) * iw) >> 8) + (((s & 0xFF00) * w) >> 8)) & 0xFF00;
	return (nA << 24) | rb | g;
}

// An opaque destination under a white colour: no alpha arithmetic beyond the source's own.
inline uint32_t OpaqueOver(uint32_t d, uint32_t s)
{
	uint32_t a = s >> 24;
	uint32_t ia = 256 - a;
	uint32_t rb = ((((d & 0xFF00FF) * ia) >> 8) + (((s & 0xFF00FF) * a) >> 8)) & 0xFF00FF;
	uint32_t g = ((((d & 0xFF00) * ia) >> 8) + (((s & 0xFF00) * a) >> 8)) & 0xFF00;
	return 0xFF000000 | rb | g;
}

// The blends that also run eight pixels at a time on processors with AVX2
// (MemoryImageBlitWide.cpp), the same formulas in wider registers.
enum WideKernel
{
	WideKernel_OpaqueOver,
	WideKernel_WhiteOver,
	WideKernel_AddWhitePlain,
	WideKernel_AddWhiteWeighted
};

// Whether the processor has AVX2, asked once, and the wide loops are allowed; false where this
// build has no AVX2 loops.
bool HasWideVectors();
// Tests turn the wide loops off to check the narrower ones on a processor that has AVX2.
void AllowWideVectors(bool isAllowed);

// Blends the longest multiple of eight pixels it can; returns how many it did (0 without AVX2).
int BlendSpanWide(WideKernel theKernel, uint32_t* theDest, const uint32_t* theSrc, int theCount);

#ifdef __SSE2__
// Four pixels at a time. Each colour channel of the weighted blends is
// ((d * (256 - w)) >> 8) + ((s * w) >> 8) masked as the packed formulas mask it: in red and green
// the two products meet before the shift (their sum stays below 65536), blue takes them apart.
inline __attribute__((always_inline)) __m128i WeightedChannels(__m128i d, __m128i s, __m128i w)
{
	const __m128i aZero = _mm_setzero_si128();
	const __m128i aBlueLanes = _mm_set_epi16(0, 0, 0, -1, 0, 0, 0, -1);
	__m128i w16 = _mm_packs_epi32(w, w);
	w16 = _mm_unpacklo_epi16(w16, w16);
	__m128i iw16 = _mm_sub_epi16(_mm_set1_epi16(256), w16);
	__m128i aHalves[2];
	for (int i = 0; i < 2; i++)
	{
		__m128i d16 = i == 0 ? _mm_unpacklo_epi8(d, aZero) : _mm_unpackhi_epi8(d, aZero);
		__m128i s16 = i == 0 ? _mm_unpacklo_epi8(s, aZero) : _mm_unpackhi_epi8(s, aZero);
		__m128i aWeight = i == 0 ? _mm_unpacklo_epi32(w16, w16) : _mm_unpackhi_epi32(w16, w16);
		__m128i anInverse = i == 0 ? _mm_unpacklo_epi32(iw16, iw16) : _mm_unpackhi_epi32(iw16, iw16);
		__m128i aDestPart = _mm_mullo_epi16(d16, anInverse);
		__m128i aSrcPart = _mm_mullo_epi16(s16, aWeight);
		__m128i aJoined = _mm_srli_epi16(_mm_add_epi16(aDestPart, aSrcPart), 8);
		__m128i aSeparate = _mm_add_epi16(_mm_srli_epi16(aDestPart, 8), _mm_srli_epi16(aSrcPart, 8));
		aHalves[i] = _mm_or_si128(_mm_and_si128(aBlueLanes, aSeparate), _mm_andnot_si128(aBlueLanes, aJoined));
	}
	return _mm_and_si128(_mm_packus_epi16(aHalves[0], aHalves[1]), _mm_set1_epi32(0x00FFFFFF));
}

inline __m128i AlphaOf(__m128i thePixels)
{
	return _mm_srli_epi32(thePixels, 24);
}

// x / 255 in 32-bit lanes holding values below 65535.
inline __m128i Div255Quad(__m128i x)
{
	return _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, _mm_set1_epi32(1)), _mm_srli_epi32(x, 8)), 8);
}

// Per-pixel channel bytes scaled by their own alpha and shifted down by 8, alpha lanes zero.
inline __m128i ScaledByOwnAlpha(__m128i s)
{
	const __m128i aZero = _mm_setzero_si128();
	__m128i a = AlphaOf(s);
	a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
	__m128i aHalves[2];
	for (int i = 0; i < 2; i++)
	{
		__m128i s16 = i == 0 ? _mm_unpacklo_epi8(s, aZero) : _mm_unpackhi_epi8(s, aZero);
		__m128i aWeight = i == 0 ? _mm_unpacklo_epi32(a, a) : _mm_unpackhi_epi32(a, a);
		aHalves[i] = _mm_srli_epi16(_mm_mullo_epi16(s16, aWeight), 8);
	}
	return _mm_and_si128(_mm_packus_epi16(aHalves[0], aHalves[1]), _mm_set1_epi32(0x00FFFFFF));
}
#endif

// An opaque destination under a white colour, for translucent source runs.
struct OpaqueOverBlend
{
	static constexpr bool kHasQuad = true;
	static constexpr WideKernel kWide = WideKernel_OpaqueOver;

	uint32_t operator()(uint32_t d, uint32_t s) const { return OpaqueOver(d, s); }
#ifdef __SSE2__
	__m128i Quad(__m128i d, __m128i s) const
	{
		return _mm_or_si128(WeightedChannels(d, s, AlphaOf(s)), _mm_set1_epi32(int(0xFF000000)));
	}
#endif
};

struct WhiteOverBlend
{
	static constexpr bool kHasQuad = true;
	static constexpr WideKernel kWide = WideKernel_WhiteOver;

	uint32_t operator()(uint32_t d, uint32_t s) const { return WhiteOver(d, s); }
#ifdef __SSE2__
	// The weight (255 a) / nA is a float division: both operands are exact in single precision and
	// a quotient that is not whole lies at least 1/255 from the next whole number, so truncating
	// the rounded quotient gives the integer one.
	__m128i Quad(__m128i d, __m128i s) const
	{
		__m128i a = AlphaOf(s);
		__m128i dA = AlphaOf(d);
		__m128i aCover = _mm_mullo_epi16(_mm_sub_epi32(_mm_set1_epi32(255), dA), a);
		__m128i nA = _mm_add_epi32(dA, Div255Quad(aCover));
		__m128i aDivisor = _mm_or_si128(nA, _mm_cmpeq_epi32(nA, _mm_setzero_si128()));
		__m128 aQuotient = _mm_div_ps(_mm_cvtepi32_ps(_mm_mullo_epi16(a, _mm_set1_epi32(255))),
									  _mm_cvtepi32_ps(_mm_and_si128(aDivisor, _mm_set1_epi32(0x1FF))));
		__m128i w = _mm_cvttps_epi32(aQuotient);
		__m128i aBlended = _mm_or_si128(WeightedChannels(d, s, w), _mm_slli_epi32(nA, 24));
		__m128i isClear = _mm_cmpeq_epi32(a, _mm_setzero_si128());
		return _mm_or_si128(_mm_and_si128(isClear, d), _mm_andnot_si128(isClear, aBlended));
	}
#endif
};

// One colour value serves all three channels.
struct GreyOverBlend
{
	static constexpr bool kHasQuad = false;
	uint32_t mGrey;
	uint32_t mAlpha;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		uint32_t a = Div255((s >> 24) * mAlpha);
		if (a == 0)
			return d;
		uint32_t nA, w;
		OverWeights(d >> 24, a, nA, w);
		uint32_t iw = 256 - w;
		uint32_t rb = ((((d & 0xFF00FF) * iw) >> 8) + (((((s & 0xFF00FF) * mGrey) >> 8) & 0xFF00FF) * w >> 8)) &
					  0xFF00FF;
		uint32_t g = ((((d & 0xFF00) * iw) >> 8) + (((s & 0xFF00) * mGrey * w) >> 16)) & 0xFF00;
		return (nA << 24) | rb | g;
	}
};

struct TintedOverBlend
{
	static constexpr bool kHasQuad = false;
	uint32_t mRed;
	uint32_t mGreen;
	uint32_t mBlue;
	uint32_t mAlpha;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		uint32_t a = Div255((s >> 24) * mAlpha);
		if (a == 0)
			return d;
		uint32_t nA, w;
		OverWeights(d >> 24, a, nA, w);
		uint32_t iw = 256 - w;
		uint32_t b = ((((d & 0xFF) * iw) >> 8) + (((s & 0xFF) * w * mBlue) >> 16)) & 0xFF;
		uint32_t g = ((((d & 0xFF00) * iw) >> 8) + (((s & 0xFF00) * w * mGreen) >> 16)) & 0xFF00;
		uint32_t r = ((((d & 0xFF0000) * iw) >> 8) + (((((s & 0xFF0000) * w) >> 8) * mRed) >> 8)) & 0xFF0000;
		return (nA << 24) | r | g | b;
	}
};

// The additive blends keep the destination's alpha and saturate each channel through the table.
inline uint32_t AddChannels(uint32_t d, uint32_t theRed, uint32_t theGreen, uint32_t theBlue, const uint8_t* T)
{
	return (d & 0xFF000000) | (uint32_t(T[((d & 0xFF0000) + theRed) >> 16]) << 16) |
		   (uint32_t(T[((d & 0xFF00) + theGreen) >> 8]) << 8) | T[(d & 0xFF) + theBlue];
}

// The saturation table clamps at 255: in four lanes that is a saturating byte add.
struct AddWhitePlainBlend
{
	static constexpr bool kHasQuad = true;
	static constexpr WideKernel kWide = WideKernel_AddWhitePlain;
	const uint8_t* mTable;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		return AddChannels(d, s & 0xFF0000, s & 0xFF00, s & 0xFF, mTable);
	}
#ifdef __SSE2__
	__m128i Quad(__m128i d, __m128i s) const { return _mm_adds_epu8(d, _mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF))); }
#endif
};

struct AddWhiteWeightedBlend
{
	static constexpr bool kHasQuad = true;
	static constexpr WideKernel kWide = WideKernel_AddWhiteWeighted;
	const uint8_t* mTable;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		uint32_t a = s >> 24;
		return AddChannels(d, ((s & 0xFF0000) * a) >> 8, ((s & 0xFF00) * a) >> 8, ((s & 0xFF) * a) >> 8, mTable);
	}
#ifdef __SSE2__
	__m128i Quad(__m128i d, __m128i s) const { return _mm_adds_epu8(d, ScaledByOwnAlpha(s)); }
#endif
};

struct AddTintedPlainBlend
{
	static constexpr bool kHasQuad = false;
	const uint8_t* mTable;
	uint32_t mRed;
	uint32_t mGreen;
	uint32_t mBlue;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		return AddChannels(d, ((s & 0xFF0000) * mRed) >> 8, ((s & 0xFF00) * mGreen) >> 8, ((s & 0xFF) * mBlue) >> 8,
						   mTable);
	}
};

struct AddTintedWeightedBlend
{
	static constexpr bool kHasQuad = false;
	const uint8_t* mTable;
	uint32_t mRed;
	uint32_t mGreen;
	uint32_t mBlue;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		uint32_t a = s >> 24;
		return AddChannels(d, ((((s & 0xFF0000) * mRed) >> 8) * a) >> 8, ((((s & 0xFF00) * mGreen) >> 8) * a) >> 8,
						   ((((s & 0xFF) * mBlue) >> 8) * a) >> 8, mTable);
	}
};

// Composes theCount direct source pixels onto theDest: four at a time where the blend has a
// vector form, the rest one by one.
template <class Blend> void BlendSpan(const Blend& theBlend, uint32_t* theDest, const uint32_t* theSrc, int theCount)
{
	int i = 0;
#ifdef __SSE2__
	if constexpr (Blend::kHasQuad)
	{
		i = BlendSpanWide(Blend::kWide, theDest, theSrc, theCount);
		for (; i + 4 <= theCount; i += 4)
		{
			__m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theDest + i));
			__m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theSrc + i));
			_mm_storeu_si128(reinterpret_cast<__m128i*>(theDest + i), theBlend.Quad(d, s));
		}
	}
#endif
	for (; i < theCount; i++)
		theDest[i] = theBlend(theDest[i], theSrc[i]);
}

// Source readers: a cursor into a 32-bit image or into a palette image's index bytes.
struct DirectReader
{
	const uint32_t* mPos;

	uint32_t operator[](ptrdiff_t i) const { return mPos[i]; }
	void Advance(ptrdiff_t theCount) { mPos += theCount; }
};

struct PaletteReader
{
	const uint8_t* mPos;
	const uint32_t* mTable;

	uint32_t operator[](ptrdiff_t i) const { return mTable[mPos[i]]; }
	void Advance(ptrdiff_t theCount) { mPos += theCount; }
};

// Calls theFn with the reader for theSource's pixel (theX, theY): palette when it has one.
template <class Fn> void WithSourceReader(MemoryImage* theSource, int theX, int theY, Fn&& theFn)
{
	ptrdiff_t anOffset = ptrdiff_t(theY) * theSource->mWidth + theX;
	if (theSource->mColorTable != nullptr)
		theFn(PaletteReader{theSource->mColorIndices + anOffset, theSource->mColorTable});
	else
		theFn(DirectReader{theSource->GetBits() + anOffset});
}

} // namespace Fenwix

#endif
