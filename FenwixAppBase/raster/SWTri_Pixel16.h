#ifndef FENWIX_RASTER_SWTRI_PIXEL16_H
#define FENWIX_RASTER_SWTRI_PIXEL16_H

#include <cstdint>

namespace Fenwix
{
namespace SWTri
{

struct Layout565
{
	static constexpr unsigned kRedShift = 8;
	static constexpr uint32_t kRedMask = 0xF800u;
	static constexpr unsigned kGreenShift = 5;
	static constexpr uint32_t kGreenMask = 0x07E0u;
	static constexpr uint32_t kRedBlueMask = 0xF81Fu;
};

// Bit 15 carries no colour; every word written leaves it clear.
struct Layout555
{
	static constexpr unsigned kRedShift = 9;
	static constexpr uint32_t kRedMask = 0x7C00u;
	static constexpr unsigned kGreenShift = 6;
	static constexpr uint32_t kGreenMask = 0x03E0u;
	static constexpr uint32_t kRedBlueMask = 0x7C1Fu;
};

// 16-bit destination: the source is scaled at 8 bits and cut to its fields, the destination is
// weighted by (255 - alpha) >> 3 out of 32, and one addition joins them without a carry.
template <class Layout> struct Pixel16
{
	typedef uint16_t Element;
	static constexpr unsigned kPitchShift = 1;
	// No four-pixel path: every pixel goes through DrawTexel.
	static constexpr bool kHasQuad = false;

	// The top bits of each byte of 0x??RRGGBB (or of red and blue, or green alone) in their fields.
	static uint32_t Pack(uint32_t theColour)
	{
		return ((theColour >> Layout::kRedShift) & Layout::kRedMask) |
			   ((theColour >> Layout::kGreenShift) & Layout::kGreenMask) | ((theColour >> 3) & 0x001Fu);
	}

	static void Opaque(Element* pix, uint32_t theColour) { *pix = static_cast<Element>(Pack(theColour)); }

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
		const uint32_t aWeight = (255 - alpha) >> 3;
		const uint32_t prb = (((d & Layout::kRedBlueMask) * aWeight) >> 5) & Layout::kRedBlueMask;
		const uint32_t pg = (((d & Layout::kGreenMask) * aWeight) >> 5) & Layout::kGreenMask;
		*pix = static_cast<Element>((Pack(trb) | Pack(tg)) + (prb | pg));
	}

	static void BlendGouraud(Element* pix, uint32_t alpha, uint32_t r, uint32_t g, uint32_t b)
	{
		Blend<false>(pix, (r & 0x00FF0000u) | ((g >> 8) & 0x0000FF00u) | ((b >> 16) & 0x000000FFu), alpha);
	}
};

typedef Pixel16<Layout565> Pixel565;
typedef Pixel16<Layout555> Pixel555;

} // namespace SWTri
} // namespace Fenwix

#endif
