/*
 * Turns a pixel format and five flags into one of 128 triangle fillers and calls it. Macro
 * expansion defines the fillers as thin wrappers round one template, and a static initialiser
 * enters them in a table of function pointers. Filling and drawing both index through
 * SWTri_TableIndex, so its bit layout can change in one place.
 */
#include "raster/SWTri.h"

#include "raster/SWTri_DrawTriangle.h"
#include "raster/SWTri_Pixel16.h"
#include "raster/SWTri_Pixel888.h"
#include "raster/SWTri_Pixel8888.h"

namespace Fenwix
{

// T, A, M, G and B arrive as the tokens 0 or 1, serving both as name parts and as bool template
// arguments.
#define SWTRI_DEFINE_FILLER(F, C, P, T, A, M, G, B)                                                                    \
	void SWTRI_FILLER_NAME(F, T, A, M, G, B)(SWHelper::SWVertex * pVerts, void* pFrameBuffer, unsigned bytepitch,      \
											 const SWHelper::SWTextureInfo* textureInfo,                               \
											 SWHelper::SWDiffuse& globalDiffuse)                                       \
	{                                                                                                                  \
		SWTri::SWTri_DrawTriangle<SWTri::P, T, A, M, G, B>(pVerts, pFrameBuffer, bytepitch, textureInfo,               \
														   globalDiffuse);                                             \
	}

SWTRI_FOR_EACH_FILLER(SWTRI_DEFINE_FILLER)

namespace
{

// Two format bits and five flag bits: 2^7 entries.
const int kDrawTriFuncCount = 128;

// Filled once before main by the initialiser below, then only read, except where a single entry is
// replaced on the drawing thread.
DrawTriFunc gDrawTriFunc[kDrawTriFuncCount] = {};

// The table is constant-initialised, so this dynamic initialiser cannot have its entries zeroed
// afterwards.
const bool gDrawTriFuncsFilled = (SWTri_AddAllDrawTriFuncs(), true);

} // namespace

int SWTri_TableIndex(bool textured, bool talpha, bool mod_argb, bool global_argb, int thePixelFormat, bool blend)
{
	int aType = (blend ? 1 : 0) | (global_argb ? 2 : 0) | (mod_argb ? 4 : 0) | (talpha ? 8 : 0) | (textured ? 16 : 0);
	// Bits 5 and 6 hold the format. Textured with blend gives 16 + 1 = 17, and 565 makes it 64 +
	// 17 = 81. Any other code, 0x8888 included, stays in entries 0 to 31.
	if (thePixelFormat == SWHelper::kFormat888)
		aType |= 0x20;
	else if (thePixelFormat == SWHelper::kFormat565)
		aType |= 0x40;
	else if (thePixelFormat == SWHelper::kFormat555)
		aType |= 0x60;
	return aType;
}

void SWTri_AddDrawTriFunc(bool textured, bool talpha, bool mod_argb, bool global_argb, int thePixelFormat, bool blend,
						  DrawTriFunc theFunc)
{
	gDrawTriFunc[SWTri_TableIndex(textured, talpha, mod_argb, global_argb, thePixelFormat, blend)] = theFunc;
}

#define SWTRI_ADD_FILLER(F, C, P, T, A, M, G, B)                                                                       \
	SWTri_AddDrawTriFunc(T, A, M, G, C, B, &SWTRI_FILLER_NAME(F, T, A, M, G, B));

// Calling this again puts back every entry that was replaced.
void SWTri_AddAllDrawTriFuncs(){SWTRI_FOR_EACH_FILLER(SWTRI_ADD_FILLER)}

DrawTriFunc SWTri_GetDrawTriFunc(int theIndex)
{
	return theIndex >= 0 && theIndex < kDrawTriFuncCount ? gDrawTriFunc[theIndex] : nullptr;
}

void SWHelper::SWDrawTriangle(bool textured, bool talpha, bool mod_argb, bool global_argb, SWVertex* pVerts,
							  void* pFrameBuffer, unsigned bytepitch, const SWTextureInfo* textureInfo,
							  SWDiffuse& globalDiffuse, int thePixelFormat, bool blend)
{
	// Needs no range check: the index is at most 0x60 + 31 = 127. Looked up per triangle, so a
	// replaced entry counts from the next call.
	const DrawTriFunc aFunc =
		gDrawTriFunc[SWTri_TableIndex(textured, talpha, mod_argb, global_argb, thePixelFormat, blend)];
	if (aFunc != nullptr)
		aFunc(pVerts, pFrameBuffer, bytepitch, textureInfo, globalDiffuse);
}

} // namespace Fenwix
