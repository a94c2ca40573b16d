#ifndef FENWIX_RASTER_SWTRI_PIXEL888_H
#define FENWIX_RASTER_SWTRI_PIXEL888_H

#include <cstdint>

namespace Fenwix
{
namespace SWTri
{

// 32-bit destination without alpha: the top byte is written as 0xFF and never read.
struct Pixel888
{
	typedef uint32_t Element;
	static constexpr unsigned kPitchShift = 2;
	// No four-pixel path: every pixel goes through DrawTexel.
	static constexpr bool kHasQuad = false;

	static void Opaque(Element* pix, uint32_t theColour) { *pix = theColour | 0xFF000000u; }

	// Weights alpha / 256 and (255 - alpha) / 256 leave every channel at most 254: no carry.
	template <bool PREMULTIPLIED> static void Blend(Element* pix, uint32_t tex, uint32_t alpha)
	{
		uint32_t trb = tex & 0x00FF00FFu;
		uint32_t tg = tex & 0x0000FF00u;
		if constexpr (!PREMULTIPLIED)
		{
			trb = ((trb * alpha) >> 8) & 0x00FF00FFu;
			tg = ((tg * alpha) >> 8) & 0x0000FF00u;
		}
		const uint32_t d = *pix;
		const uint32_t aInverse = 255 - alpha;
		const uint32_t prb = (((d & 0x00FF00FFu) * aInverse) >> 8) & 0x00FF00FFu;
		const uint32_t pg = (((d & 0x0000FF00u) * aInverse) >> 8) & 0x0000FF00u;
		*pix = ((trb | tg) + (prb | pg)) | 0xFF000000u;
	}

	static void BlendGouraud(Element* pix, uint32_t alpha, uint32_t r, uint32_t g, uint32_t b)
	{
		Blend<false>(pix, (r & 0x00FF0000u) | ((g >> 8) & 0x0000FF00u) | ((b >> 16) & 0x000000FFu), alpha);
	}
};

} // namespace SWTri
} // namespace Fenwix

#endif
