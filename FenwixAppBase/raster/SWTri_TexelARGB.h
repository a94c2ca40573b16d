#ifndef FENWIX_RASTER_SWTRI_TEXELARGB_H
#define FENWIX_RASTER_SWTRI_TEXELARGB_H

#include "raster/SWHelper.h"

#include <cstdint>

namespace Fenwix
{
namespace SWTri
{

// Each 8-bit channel of theColour times its factor / 256, in place; the alpha byte is dropped.
inline uint32_t ScaleChannels(uint32_t theColour, uint32_t theRed, uint32_t theGreen, uint32_t theBlue)
{
	return ((((theColour & 0x00FF0000u) * theRed) >> 8) & 0x00FF0000u) |
		   ((((theColour & 0x0000FF00u) * theGreen) >> 8) & 0x0000FF00u) |
		   ((((theColour & 0x000000FFu) * theBlue) >> 8) & 0x000000FFu);
}

// The whole part of an 8.16 interpolant. Rounding can carry one a hair below zero; that is a
// negative value, not the huge unsigned one it wraps to.
inline uint32_t ChannelFactor(uint32_t theValue)
{
	return static_cast<int32_t>(theValue) < 0 ? 0 : theValue >> 16;
}

// Modulates a fetched texel by the vertex colour (MOD) or the global colour (GLOB alone) and scales
// its alpha to match; bilinear texels stay premultiplied. With MOD and GLOB the set-up has already
// folded the global colour into the vertex colours. Returns false when the pixel is to be skipped
// because the interpolated vertex alpha has dropped below zero.
template <bool MOD, bool GLOB, bool BLEND> inline bool SWTri_TexelARGB(uint32_t& tex, uint32_t& alpha, uint32_t a,
																	   uint32_t r, uint32_t g, uint32_t b,
																	   const SWHelper::SWDiffuse& globalDiffuse)
{
	uint32_t premult;
	if constexpr (MOD)
	{
		if (static_cast<int32_t>(a) < 0)
			return false;
		premult = a >> 16;
		tex = ScaleChannels(tex, ChannelFactor(r), ChannelFactor(g), ChannelFactor(b));
	}
	else
	{
		premult = globalDiffuse.a;
		tex = ScaleChannels(tex, globalDiffuse.r, globalDiffuse.g, globalDiffuse.b);
	}
	alpha = (premult * alpha) >> 8;
	if constexpr (BLEND)
		tex = ScaleChannels(tex, premult, premult, premult);
	return true;
}

} // namespace SWTri
} // namespace Fenwix

#endif
