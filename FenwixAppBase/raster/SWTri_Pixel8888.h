#ifndef FENWIX_RASTER_SWTRI_PIXEL8888_H
#define FENWIX_RASTER_SWTRI_PIXEL8888_H

#include "raster/SWTri_TexelARGB.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Fenwix
{
namespace SWTri
{

// ceil(2^32 / d) for every divisor d of the blend, 1 to 256.
struct Reciprocals
{
	uint64_t mOf[257];

	constexpr Reciprocals() : mOf()
	{
		for (uint64_t d = 1; d <= 256; ++d)
			mOf[d] = ((uint64_t(1) << 32) + d - 1) / d;
	}
};

inline constexpr Reciprocals kReciprocals = {};

// 32-bit ARGB destination: the source is laid over a destination that keeps its own alpha, and the
// result is stored with a straight colour.
struct Pixel8888
{
	typedef uint32_t Element;
	static constexpr unsigned kPitchShift = 2;
#if defined(__SSE2__)
	static constexpr bool kHasQuad = true;
#else
	static constexpr bool kHasQuad = false;
#endif

	static void Opaque(Element* pix, uint32_t theColour) { *pix = theColour | 0xFF000000u; }

	template <bool PREMULTIPLIED> static void Blend(Element* pix, uint32_t tex, uint32_t alpha)
	{
		const uint32_t p = *pix;
		if ((p >> 24) == 255 && alpha != 0)
		{
			*pix = OverOpaque<PREMULTIPLIED>(p, tex, alpha);
			return;
		}
		uint32_t tr, tg, tb;
		if constexpr (PREMULTIPLIED)
		{
			tr = (tex & 0x00FF0000u) << 8;
			tg = (tex & 0x0000FF00u) << 8;
			tb = (tex & 0x000000FFu) << 8;
		}
		else
		{
			// Red and blue share a product: blue times an alpha below 256 stays under bit 16.
			const uint32_t trb = (tex & 0x00FF00FFu) * alpha;
			tr = trb & 0xFF000000u;
			tg = ((tex & 0x0000FF00u) * alpha) & 0x00FF0000u;
			tb = trb & 0x0000FF00u;
		}
		Over(pix, alpha, tr, tg, tb);
	}

#if defined(__SSE2__)
	// DrawTexel on four pixels at once, from their fetched texels and the 8.16 vertex colours (a, r, g,
	// b) at the first of them with their step along the span; the vertex colours are built in
	// registers, since four stores read back as one vector would stall on every quad. The
	// modulation, the choice between skipping, writing opaque and blending, and the blend over an
	// opaque destination, each lane exactly as the one-pixel path computes it. Every product has
	// factors below 32768 (colour factors are whole parts of non-negative 8.16 values, channels and
	// alphas bytes), so a 16-bit multiply-add gives it whole. A lane that blends over a destination
	// that is not opaque, or with an alpha of 0, is left to Blend.
	template <bool TALPHA, bool MOD, bool GLOB, bool BLEND>
	static inline __attribute__((always_inline)) void TexelQuad(Element* pix, const uint32_t theTexels[4],
																const int32_t theColour[4], const int32_t theStep[4],
																const SWHelper::SWDiffuse& theGlobal)
	{
		const __m128i aZero = _mm_setzero_si128();
		const __m128i aByte = _mm_set1_epi32(0xFF);
		__m128i aTexels = _mm_setr_epi32(int(theTexels[0]), int(theTexels[1]), int(theTexels[2]), int(theTexels[3]));
		__m128i aAlpha = TALPHA ? _mm_srli_epi32(aTexels, 24) : _mm_set1_epi32(255);
		__m128i isSkipped = TALPHA ? _mm_cmplt_epi32(aAlpha, _mm_set1_epi32(9)) : aZero;
		__m128i aChannels[3] = {_mm_and_si128(_mm_srli_epi32(aTexels, 16), aByte),
								_mm_and_si128(_mm_srli_epi32(aTexels, 8), aByte), _mm_and_si128(aTexels, aByte)};
		if constexpr (MOD || GLOB)
		{
			__m128i aPremultiply;
			__m128i aFactors[3];
			if constexpr (MOD)
			{
				const __m128i aVertexAlpha = Interpolate(theColour[0], theStep[0]);
				isSkipped = _mm_or_si128(isSkipped, _mm_cmplt_epi32(aVertexAlpha, aZero));
				aPremultiply = _mm_srli_epi32(aVertexAlpha, 16);
				for (int c = 0; c < 3; c++)
				{
					const __m128i aValue = Interpolate(theColour[c + 1], theStep[c + 1]);
					aFactors[c] = _mm_andnot_si128(_mm_cmplt_epi32(aValue, aZero), _mm_srli_epi32(aValue, 16));
				}
			}
			else
			{
				aPremultiply = _mm_set1_epi32(int(theGlobal.a));
				aFactors[0] = _mm_set1_epi32(int(theGlobal.r));
				aFactors[1] = _mm_set1_epi32(int(theGlobal.g));
				aFactors[2] = _mm_set1_epi32(int(theGlobal.b));
			}
			for (int c = 0; c < 3; c++)
				aChannels[c] = _mm_and_si128(_mm_srli_epi32(_mm_madd_epi16(aChannels[c], aFactors[c]), 8), aByte);
			aAlpha = _mm_srli_epi32(_mm_madd_epi16(aPremultiply, aAlpha), 8);
			if constexpr (BLEND)
				for (int c = 0; c < 3; c++)
					aChannels[c] = _mm_and_si128(_mm_srli_epi32(_mm_madd_epi16(aChannels[c], aPremultiply), 8), aByte);
			aTexels = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(aChannels[0], 16), _mm_slli_epi32(aChannels[1], 8)),
								   aChannels[2]);
		}
		const __m128i anOpaqueTexels = _mm_or_si128(aTexels, _mm_set1_epi32(int(0xFF000000u)));
		const __m128i isOpaque = _mm_cmpgt_epi32(aAlpha, _mm_set1_epi32(239));
		const __m128i aPixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pix));
		const __m128i isOverOpaque =
			_mm_andnot_si128(_mm_cmpeq_epi32(aAlpha, aZero), _mm_cmpeq_epi32(_mm_srli_epi32(aPixels, 24), aByte));
		const __m128i anInverse = _mm_sub_epi32(_mm_set1_epi32(256), aAlpha);
		__m128i aSums[3];
		for (int c = 0; c < 3; c++)
		{
			const __m128i aDest = _mm_and_si128(_mm_srli_epi32(aPixels, 16 - 8 * c), aByte);
			const __m128i aSource = BLEND ? aChannels[c] : _mm_srli_epi32(_mm_madd_epi16(aChannels[c], aAlpha), 8);
			const __m128i aWeighted = _mm_srli_epi32(_mm_madd_epi16(aDest, _mm_set1_epi32(255)), 8);
			aSums[c] = _mm_add_epi32(aSource, _mm_srli_epi32(_mm_madd_epi16(aWeighted, anInverse), 8));
		}
		// Red and blue share a word in the one-pixel path: blue's sum carries into green's field.
		const __m128i aBlended = _mm_or_si128(
			_mm_or_si128(_mm_set1_epi32(int(0xFF000000u)), _mm_add_epi32(_mm_slli_epi32(aSums[0], 16), aSums[2])),
			_mm_slli_epi32(aSums[1], 8));
		__m128i aResult = Select(isOverOpaque, aBlended, aPixels);
		aResult = Select(isOpaque, anOpaqueTexels, aResult);
		aResult = Select(isSkipped, aPixels, aResult);
		_mm_storeu_si128(reinterpret_cast<__m128i*>(pix), aResult);
		const int aLeftOver =
			_mm_movemask_ps(_mm_castsi128_ps(_mm_andnot_si128(_mm_or_si128(isSkipped, _mm_or_si128(isOpaque, isOverOpaque)),
															  _mm_set1_epi32(-1))));
		if (aLeftOver == 0)
			return;
		alignas(16) uint32_t aTexelsOut[4], anAlphas[4];
		_mm_store_si128(reinterpret_cast<__m128i*>(aTexelsOut), aTexels);
		_mm_store_si128(reinterpret_cast<__m128i*>(anAlphas), aAlpha);
		for (int i = 0; i < 4; i++)
			if (aLeftOver & (1 << i))
				Blend<BLEND>(pix + i, aTexelsOut[i], anAlphas[i]);
	}

	// An 8.16 vertex colour channel at four pixels in a row, stepping as the span does (wrapping).
	static __m128i Interpolate(int32_t theFirst, int32_t theStep)
	{
		const __m128i aStep = _mm_set1_epi32(theStep);
		const __m128i aTwice = _mm_add_epi32(aStep, aStep);
		const __m128i aSteps = _mm_unpacklo_epi64(_mm_unpacklo_epi32(_mm_setzero_si128(), aStep),
												  _mm_unpacklo_epi32(aTwice, _mm_add_epi32(aTwice, aStep)));
		return _mm_add_epi32(_mm_set1_epi32(theFirst), aSteps);
	}

	static __m128i Select(__m128i theMask, __m128i theChosen, __m128i theOther)
	{
		return _mm_or_si128(_mm_and_si128(theMask, theChosen), _mm_andnot_si128(theMask, theOther));
	}
#endif

	// The 8.16 channels enter with their fraction bits, as the source terms of the Gouraud path.
	static void BlendGouraud(Element* pix, uint32_t alpha, uint32_t r, uint32_t g, uint32_t b)
	{
		Over(pix, alpha, (alpha * r) & 0xFF000000u, (alpha * (g >> 8)) & 0x00FF0000u,
			 (alpha * (b >> 16)) & 0x0000FF00u);
	}

	// A colour over an opaque pixel: the result's alpha is 256 on the blend's scale, so each channel
	// is the premultiplied source plus the weighted destination, at most 255 (a premultiplied channel
	// never exceeds the alpha), and the division falls away. Red and blue share each product.
	template <bool PREMULTIPLIED> static uint32_t OverOpaque(uint32_t p, uint32_t tex, uint32_t alpha)
	{
		const uint32_t aInverse = 256 - alpha;
		uint32_t srb, sg;
		if constexpr (PREMULTIPLIED)
		{
			srb = tex & 0x00FF00FFu;
			sg = tex & 0x0000FF00u;
		}
		else
		{
			srb = (((tex & 0x00FF00FFu) * alpha) >> 8) & 0x00FF00FFu;
			sg = (((tex & 0x0000FF00u) * alpha) >> 8) & 0x0000FF00u;
		}
		const uint32_t drb = (((p & 0x00FF00FFu) * 255) >> 8) & 0x00FF00FFu;
		const uint32_t dg = (((p & 0x0000FF00u) * 255) >> 8) & 0x0000FF00u;
		return 0xFF000000u | (srb + (((drb * aInverse) >> 8) & 0x00FF00FFu)) |
			   (sg + (((dg * aInverse) >> 8) & 0x0000FF00u));
	}

	// tr, tg, tb: 256 times the premultiplied source channels, one byte above their fields.
	static void Over(Element* pix, uint32_t alpha, uint32_t tr, uint32_t tg, uint32_t tb)
	{
		const uint32_t p = *pix;
		const uint32_t da = p >> 24;
		const uint32_t finalAlpha = 256 - (((256 - alpha) * (256 - da)) >> 8);
		// Nothing over nothing: the pixel stays as it is.
		if (finalAlpha == 0)
			return;
		// Red and blue, 16 bits apart, share each product; blue's part never reaches bit 16.
		const uint32_t drb = (((p & 0x00FF00FFu) * da) >> 8) & 0x00FF00FFu;
		const uint32_t dg = (((p & 0x0000FF00u) * da) >> 8) & 0x0000FF00u;
		const uint32_t aWeightedRB = (256 - alpha) * drb;
		const uint32_t aRedSum = (aWeightedRB & 0xFFFF0000u) + tr;
		const uint32_t aGreenSum = (256 - alpha) * dg + tg;
		const uint32_t aBlueSum = (aWeightedRB & 0x0000FFFFu) + tb;
		// Over an opaque pixel the divisor is 256 (for any source alpha from 1 up): a shift.
		if (finalAlpha == 256)
			*pix = 0xFF000000u | ((aRedSum >> 8) & 0x00FF0000u) | (std::min(aGreenSum >> 16, 255u) << 8) |
				   std::min(aBlueSum >> 8, 255u);
		else
			*pix = ((finalAlpha - 1) << 24) | Channel(aRedSum, 16, finalAlpha) | Channel(aGreenSum, 8, finalAlpha) |
				   Channel(aBlueSum, 0, finalAlpha);
	}

	// The channel at theShift of theSum / finalAlpha, rounded down. Only the bits from theShift up
	// count, so the sum is shifted first, which keeps it below 2^17 and lets a multiplication by
	// ceil(2^32 / finalAlpha) stand in exactly for the division. A premultiplied channel equal to the
	// alpha over an empty destination gives 256, full intensity, kept as 255.
	static uint32_t Channel(uint32_t theSum, unsigned theShift, uint32_t finalAlpha)
	{
		const uint64_t aQuotient = (uint64_t(theSum >> theShift) * kReciprocals.mOf[finalAlpha]) >> 32;
		return uint32_t(std::min<uint64_t>(aQuotient, 255)) << theShift;
	}
};

} // namespace SWTri
} // namespace Fenwix

#endif
