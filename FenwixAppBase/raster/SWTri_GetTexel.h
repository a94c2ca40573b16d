#ifndef FENWIX_RASTER_SWTRI_GETTEXEL_H
#define FENWIX_RASTER_SWTRI_GETTEXEL_H

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Fenwix
{

// The floor of a 16.16 value as a 16.16 whole number (the cleared fraction floors negatives too).
inline int32_t FixedFloor(int32_t x)
{
	return static_cast<int32_t>(static_cast<uint32_t>(x) & 0xFFFF0000u);
}

namespace SWTri
{

// The texture as a filler reads it. Every index is a 32-bit unsigned number tested against the
// texel count, so a negative or wrapped position reads 0 and never leaves the texture.
struct TexelSource
{
	const uint32_t* pTexture;
	uint32_t tex_pitch;
	uint32_t tex_endpos;

	uint32_t At(uint32_t t_pos) const { return t_pos < tex_endpos ? pTexture[t_pos] : 0; }

	uint32_t Nearest(uint32_t u, uint32_t v) const { return At((v >> 16) * tex_pitch + (u >> 16)); }

	// Four taps weighted by position and by their own alpha: the colour comes out premultiplied.
	inline __attribute__((always_inline)) uint32_t Bilinear(uint32_t u, uint32_t v) const
	{
		const int32_t umid = static_cast<int32_t>(u - 0x8000u);
		const int32_t vmid = static_cast<int32_t>(v - 0x8000u);
		const int32_t umidfloor = FixedFloor(umid);
		const int32_t vmidfloor = FixedFloor(vmid);
		const uint32_t t_pos =
			static_cast<uint32_t>(vmidfloor >> 16) * tex_pitch + static_cast<uint32_t>(umidfloor >> 16);
		uint32_t t00, t10, t01, t11;
		// Inside the texture one compare covers all four taps: the last one is the highest index, and
		// measured in 64 bits none of them wraps.
		if (uint64_t(t_pos) + tex_pitch + 1 < tex_endpos)
		{
			const uint32_t* aRow = pTexture + t_pos;
			t00 = aRow[0];
			t10 = aRow[1];
			t01 = aRow[tex_pitch];
			t11 = aRow[tex_pitch + 1];
		}
		else
		{
			t00 = At(t_pos);
			t10 = At(t_pos + 1);
			t01 = At(t_pos + tex_pitch);
			t11 = At(t_pos + tex_pitch + 1);
		}
		const uint32_t aUFactor = ((static_cast<uint32_t>(umid) - static_cast<uint32_t>(umidfloor)) & 0xFFFEu) + 1;
		const uint32_t aVFactor = ((static_cast<uint32_t>(vmid) - static_cast<uint32_t>(vmidfloor)) & 0xFFFEu) + 1;
		return Filter(t00, t10, t01, t11, aUFactor, aVFactor);
	}

	// The taps' shares: (geometric weight × alpha) >> 16, each at most 254; the colour is the sum of
	// channel × share >> 8, so it comes out premultiplied, and the alpha is the sum of the shares.
	static uint32_t FilterScalar(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t aUFactor,
								 uint32_t aVFactor)
	{
		const uint32_t aUInv = 0x10000u - aUFactor;
		const uint32_t aVInv = 0x10000u - aVFactor;
		const uint32_t a00 = ((t00 >> 24) * ((aUInv * aVInv) >> 16)) >> 16;
		const uint32_t a10 = ((t10 >> 24) * ((aVInv * aUFactor) >> 16)) >> 16;
		const uint32_t a01 = ((t01 >> 24) * ((aUInv * aVFactor) >> 16)) >> 16;
		const uint32_t a11 = ((t11 >> 24) * ((aUFactor * aVFactor) >> 16)) >> 16;
		// Red and blue, 16 bits apart, share one product: the shares add up to at most 255, so
		// blue's sum stays below 2^16 and never reaches red's bits.
		const uint32_t rb = WeighChannel(t00, t10, t01, t11, a00, a10, a01, a11, 0x00FF00FFu);
		const uint32_t g = WeighChannel(t00, t10, t01, t11, a00, a10, a01, a11, 0x0000FF00u);
		return ((a00 + a10 + a01 + a11) << 24) | rb | g;
	}

	static uint32_t WeighChannel(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t a00, uint32_t a10,
								 uint32_t a01, uint32_t a11, uint32_t theMask)
	{
		return (((t00 & theMask) * a00 + (t10 & theMask) * a10 + (t01 & theMask) * a01 + (t11 & theMask) * a11) >> 8) &
			   theMask;
	}

#if defined(__SSE2__)
	// The same arithmetic in 16-bit lanes: every factor, share and product fits 16 bits (a share
	// times a channel is at most 254 × 255, and the four together at most 255 × 255), and the high
	// half of a 16 by 16 bit product is exactly the shift by 16 the shares need.
	static inline __attribute__((always_inline)) uint32_t FilterVector(uint32_t t00, uint32_t t10, uint32_t t01,
																	   uint32_t t11, uint32_t aUFactor,
																	   uint32_t aVFactor)
	{
		const short aUInv = static_cast<short>(0x10000u - aUFactor);
		const short aVInv = static_cast<short>(0x10000u - aVFactor);
		const short aU = static_cast<short>(aUFactor);
		const short aV = static_cast<short>(aVFactor);
		const __m128i aZero = _mm_setzero_si128();
		const __m128i aShares = _mm_mulhi_epu16(_mm_setr_epi16(aUInv, aU, aUInv, aU, 0, 0, 0, 0),
												_mm_setr_epi16(aVInv, aVInv, aV, aV, 0, 0, 0, 0));
		const __m128i aTaps =
			_mm_setr_epi32(static_cast<int>(t00), static_cast<int>(t10), static_cast<int>(t01), static_cast<int>(t11));
		const __m128i aAlphas = _mm_packs_epi32(_mm_srli_epi32(aTaps, 24), aZero);
		const __m128i aWeights = _mm_mulhi_epu16(aAlphas, aShares);
		const __m128i aPairs = _mm_unpacklo_epi16(aWeights, aWeights);
		const __m128i aUpper = _mm_mullo_epi16(_mm_unpacklo_epi8(aTaps, aZero), _mm_unpacklo_epi32(aPairs, aPairs));
		const __m128i aLower = _mm_mullo_epi16(_mm_unpackhi_epi8(aTaps, aZero), _mm_unpackhi_epi32(aPairs, aPairs));
		const __m128i aHalves = _mm_add_epi16(aUpper, aLower);
		const __m128i aSums = _mm_srli_epi16(_mm_add_epi16(aHalves, _mm_srli_si128(aHalves, 8)), 8);
		const uint32_t aColour = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(aSums, aZero))) & 0x00FFFFFFu;
		__m128i aAlpha = _mm_add_epi16(aWeights, _mm_srli_si128(aWeights, 4));
		aAlpha = _mm_add_epi16(aAlpha, _mm_srli_si128(aAlpha, 2));
		return (static_cast<uint32_t>(_mm_cvtsi128_si32(aAlpha) & 0xFFFF) << 24) | aColour;
	}

	static uint32_t Filter(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t aUFactor, uint32_t aVFactor)
	{
		return FilterVector(t00, t10, t01, t11, aUFactor, aVFactor);
	}
#else
	static uint32_t Filter(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t aUFactor, uint32_t aVFactor)
	{
		return FilterScalar(t00, t10, t01, t11, aUFactor, aVFactor);
	}
#endif

	template <bool BLEND> inline __attribute__((always_inline)) uint32_t Fetch(uint32_t u, uint32_t v) const
	{
		if constexpr (BLEND)
			return Bilinear(u, v);
		else
			return Nearest(u, v);
	}
};

} // namespace SWTri
} // namespace Fenwix

#endif
