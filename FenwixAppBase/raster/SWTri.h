/*
 * Lists every filler once as an X-macro, so that declarations, definitions and table entries all
 * expand from the same rows and cannot drift apart. Each nested macro fixes one more flag and
 * doubles the rows, 32 for each format.
 */
#ifndef FENWIX_RASTER_SWTRI_H
#define FENWIX_RASTER_SWTRI_H

#include "raster/SWHelper.h"

// The 128 triangle fillers, one per destination format and combination of the five flags. The list
// runs X(format tag, format code, pixel policy, TEX, TALPHA, MOD, GLOB, BLEND) in table order.
#define SWTRI_FLAGS_BLEND(X, F, C, P, T, A, M, G) X(F, C, P, T, A, M, G, 0) X(F, C, P, T, A, M, G, 1)
// Each flag needs a macro of its own, since the preprocessor does not expand a macro again inside
// itself.
#define SWTRI_FLAGS_GLOB(X, F, C, P, T, A, M)                                                                          \
	SWTRI_FLAGS_BLEND(X, F, C, P, T, A, M, 0) SWTRI_FLAGS_BLEND(X, F, C, P, T, A, M, 1)
#define SWTRI_FLAGS_MOD(X, F, C, P, T, A) SWTRI_FLAGS_GLOB(X, F, C, P, T, A, 0) SWTRI_FLAGS_GLOB(X, F, C, P, T, A, 1)
#define SWTRI_FLAGS_TALPHA(X, F, C, P, T) SWTRI_FLAGS_MOD(X, F, C, P, T, 0) SWTRI_FLAGS_MOD(X, F, C, P, T, 1)
#define SWTRI_FLAGS_TEX(X, F, C, P) SWTRI_FLAGS_TALPHA(X, F, C, P, 0) SWTRI_FLAGS_TALPHA(X, F, C, P, 1)
// The codes must equal the kFormat values that SWTri_TableIndex compares. The tags are only pasted
// into names, so 0888 is never read as an octal number.
#define SWTRI_FOR_EACH_FILLER(X)                                                                                       \
	SWTRI_FLAGS_TEX(X, 8888, 0x8888, Pixel8888)                                                                        \
	SWTRI_FLAGS_TEX(X, 0888, 0x888, Pixel888)                                                                          \
	SWTRI_FLAGS_TEX(X, 0565, 0x565, Pixel565)                                                                          \
	SWTRI_FLAGS_TEX(X, 0555, 0x555, Pixel555)

// For example DrawTriangle_0565_TEX1_TALPHA0_MOD1_GLOB0_BLEND1.
#define SWTRI_FILLER_NAME(F, T, A, M, G, B) DrawTriangle_##F##_TEX##T##_TALPHA##A##_MOD##M##_GLOB##G##_BLEND##B

#define SWTRI_DECLARE_FILLER(F, C, P, T, A, M, G, B)                                                                   \
	void SWTRI_FILLER_NAME(F, T, A, M, G, B)(SWHelper::SWVertex * pVerts, void* pFrameBuffer, unsigned bytepitch,      \
											 const SWHelper::SWTextureInfo* textureInfo,                               \
											 SWHelper::SWDiffuse& globalDiffuse);

namespace Fenwix
{

// The policy name is dropped in this expansion, so the pixel headers are not needed here.
SWTRI_FOR_EACH_FILLER(SWTRI_DECLARE_FILLER)

} // namespace Fenwix

#endif
