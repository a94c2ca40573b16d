#ifndef FENWIX_RASTER_SWTRI_PIXEL8888_H
#define FENWIX_RASTER_SWTRI_PIXEL8888_H

#include <algorithm>
#include <cstdint>

namespace Fenwix
{
namespace SWTri
{

// 32-bit ARGB destination: the source is laid over a destination that keeps its own alpha, and the
// result is stored with a straight colour.
struct Pixel8888
{
	typedef uint32_t Element;
	static constexpr unsigned kPitchShift = 2;

	static void Opaque(Element* pix, uint32_t theColour) { *pix = theColour | 0xFF000000u; }

	template <bool PREMULTIPLIED> static void Blend(Element* pix, uint32_t tex, uint32_t alpha)
	{
		uint32_t tr, tg, tb;
		if constexpr (PREMULTIPLIED)
		{
			tr = (tex & 0x00FF0000u) << 8;
			tg = (tex & 0x0000FF00u) << 8;
			tb = (tex & 0x000000FFu) << 8;
		}
		else
		{
			tr = ((tex & 0x00FF0000u) * alpha) & 0xFF000000u;
			tg = ((tex & 0x0000FF00u) * alpha) & 0x00FF0000u;
			tb = ((tex & 0x000000FFu) * alpha) & 0x0000FF00u;
		}
		Over(pix, alpha, tr, tg, tb);
	}

	// The 8.16 channels enter with their fraction bits, as the source terms of the Gouraud path.
	static void BlendGouraud(Element* pix, uint32_t alpha, uint32_t r, uint32_t g, uint32_t b)
	{
		Over(pix, alpha, (alpha * r) & 0xFF000000u, (alpha * (g >> 8)) & 0x00FF0000u, (alpha * (b >> 16)) & 0x0000FF00u);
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
		const uint32_t dr = (((p & 0x00FF0000u) * da) >> 8) & 0x00FF0000u;
		const uint32_t dg = (((p & 0x0000FF00u) * da) >> 8) & 0x0000FF00u;
		const uint32_t db = (((p & 0x000000FFu) * da) >> 8) & 0x000000FFu;
		const uint32_t red = Quotient(((256 - alpha) * dr + tr) / finalAlpha, 0x00FF0000u);
		const uint32_t green = Quotient(((256 - alpha) * dg + tg) / finalAlpha, 0x0000FF00u);
		const uint32_t blue = Quotient(((256 - alpha) * db + tb) / finalAlpha, 0x000000FFu);
		*pix = ((finalAlpha - 1) << 24) | red | green | blue;
	}

	// A premultiplied channel equal to the alpha over an empty destination gives 256: full intensity.
	static uint32_t Quotient(uint32_t theQuotient, uint32_t theMask)
	{
		return std::min(theQuotient, theMask | (theMask - 1)) & theMask;
	}
};

} // namespace SWTri
} // namespace Fenwix

#endif
