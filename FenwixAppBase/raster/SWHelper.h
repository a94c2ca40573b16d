#ifndef FENWIX_RASTER_SWHELPER_H
#define FENWIX_RASTER_SWHELPER_H

#include "core/Color.h"
#include "core/Rect.h"

#include <cstdint>

namespace Fenwix
{

namespace SWHelper
{

// An input vertex: position in destination pixels, texture position as fractions of the texture.
struct XYZStruct
{
	float mX;
	float mY;
	float mU;
	float mV;
	uint32_t mDiffuse; // 0xAARRGGBB
};

// A set-up vertex in fixed point: x, y, u, v 16.16; a, r, g, b 8.16.
struct SWVertex
{
	int32_t x;
	int32_t y;
	int32_t a;
	int32_t r;
	int32_t g;
	int32_t b;
	int32_t u;
	int32_t v;
};

struct SWTextureInfo
{
	const uint32_t* pTexture;
	uint32_t vShift;
	uint32_t uMask;
	uint32_t vMask;
	int32_t pitch;
	uint32_t endpos;
	int32_t height;
};

// The global colour, each channel copied unclamped from the draw colour.
struct SWDiffuse
{
	uint32_t a;
	uint32_t r;
	uint32_t g;
	uint32_t b;
};

// A texture as the driver reads it: 32-bit 0xAARRGGBB pixels, row by row.
struct SWTexture
{
	const uint32_t* mBits;
	int mWidth;
	int mHeight;
	bool mHasAlphaOrTrans;
};

enum
{
	kFormat8888 = 0x8888,
	kFormat888 = 0x888,
	kFormat565 = 0x565,
	kFormat555 = 0x555
};

// Draws a triangle strip into the destination pixels with the texture read out of its image (null:
// untextured). images/TexturedShape.h draws one with a memory image as its texture.
void SWDrawShapeTexels(XYZStruct* theVerts, int theNumVerts, const SWTexture* theTexture, const Color& theColor,
					   const TRect<int>& theClipRect, void* theSurface, int thePitch, int thePixelFormat, bool blend,
					   bool vertexColor);

void SWDrawTriangle(bool textured, bool talpha, bool mod_argb, bool global_argb, SWVertex* pVerts, void* pFrameBuffer,
					unsigned bytepitch, const SWTextureInfo* textureInfo, SWDiffuse& globalDiffuse, int thePixelFormat,
					bool blend);

} // namespace SWHelper

typedef void (*DrawTriFunc)(SWHelper::SWVertex* pVerts, void* pFrameBuffer, unsigned bytepitch,
							const SWHelper::SWTextureInfo* textureInfo, SWHelper::SWDiffuse& globalDiffuse);

// The routine table index of a format code and five flags.
int SWTri_TableIndex(bool textured, bool talpha, bool mod_argb, bool global_argb, int thePixelFormat, bool blend);

void SWTri_AddDrawTriFunc(bool textured, bool talpha, bool mod_argb, bool global_argb, int thePixelFormat, bool blend,
						  DrawTriFunc theFunc);
void SWTri_AddAllDrawTriFuncs();

// The routine at a table index (0 to 127), or null.
DrawTriFunc SWTri_GetDrawTriFunc(int theIndex);

} // namespace Fenwix

#endif
