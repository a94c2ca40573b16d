#ifndef FENWIX_RASTER_SWTRI_PIXEL8888_H
#define FENWIX_RASTER_SWTRI_PIXEL8888_H

#include <algorithm>
#include <cstdint>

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
