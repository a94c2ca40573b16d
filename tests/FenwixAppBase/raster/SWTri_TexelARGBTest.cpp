/*
 * Checks the step that shades one texel with the vertex colour, the global colour or both, without
 * a destination pixel. Shade runs it on its own copies and returns the shaded texel, the alpha and
 * whether to draw as one value to compare. Products are cut with a shift by 8, so a factor of 255
 * takes 255 down to 254.
 */
#include "raster/SWTri_TexelARGB.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Fenwix;

namespace
{

const uint32_t kFullLevel = 0xFF0000u;
const SWHelper::SWDiffuse gUnused = {0, 0, 0, 0};

struct ShadeResult
{
	bool mDrawn;
	uint32_t mTex;
	uint32_t mAlpha;

	bool operator==(const ShadeResult& theOther) const
	{
		return mDrawn == theOther.mDrawn && mTex == theOther.mTex && mAlpha == theOther.mAlpha;
	}
};

std::ostream& operator<<(std::ostream& theStream, const ShadeResult& theResult)
{
	return theStream << std::hex << "{" << theResult.mDrawn << ", " << theResult.mTex << ", " << std::dec
					 << theResult.mAlpha << "}";
}

template <bool MOD, bool GLOB, bool BLEND> ShadeResult Shade(uint32_t tex, uint32_t alpha, uint32_t a, uint32_t r,
															 uint32_t g, uint32_t b,
															 const SWHelper::SWDiffuse& theGlobal = gUnused)
{
	// The call changes tex and alpha in place, so both are read only after it.
	const bool aDrawn = SWTri::SWTri_TexelARGB<MOD, GLOB, BLEND>(tex, alpha, a, r, g, b, theGlobal);
	return {aDrawn, tex, alpha};
}

} // namespace

TEST(TexelShadingTest, VertexColourModulatesTexelAndAlpha)
{
	EXPECT_EQ((Shade<true, false, false>(0xFFFFFFFFu, 255, kFullLevel, kFullLevel, kFullLevel, kFullLevel)),
			  (ShadeResult{true, 0x00FEFEFEu, 254}));
	EXPECT_EQ((Shade<true, false, true>(0xFEFDFDFDu, 254, kFullLevel, kFullLevel, kFullLevel, kFullLevel)),
			  (ShadeResult{true, 0x00FBFBFBu, 253}));
	EXPECT_EQ((Shade<true, false, false>(0xFFFF8001u, 255, kFullLevel, kFullLevel, kFullLevel, kFullLevel)),
			  (ShadeResult{true, 0x00FE7F00u, 254}));
	// With BLEND the colour is scaled by the vertex colour and by the vertex alpha, and cut each
	// time: 128 goes to 127 and then to 126, or 0x7E. Without it, as in the next case, it is
	// scaled once, to 0x7F.
	EXPECT_EQ((Shade<true, false, true>(0x00FE8009u, 255, kFullLevel, kFullLevel, kFullLevel, kFullLevel)),
			  (ShadeResult{true, 0x00FC7E07u, 254}));
	EXPECT_EQ((Shade<true, false, false>(0x00FE8009u, 255, kFullLevel, kFullLevel, kFullLevel, kFullLevel)),
			  (ShadeResult{true, 0x00FD7F08u, 254}));
	EXPECT_EQ((Shade<true, false, true>(0xFFFFFFFFu, 255, 0, kFullLevel, kFullLevel, kFullLevel)), (ShadeResult{true, 0, 0}));
	EXPECT_EQ((Shade<true, false, false>(0xFFFFFFFFu, 255, 241 * 0x10000u, 0, 0, 0)), (ShadeResult{true, 0, 240}));
	// The fraction of the interpolant is dropped.
	EXPECT_EQ((Shade<true, false, false>(0xFFFFFFFFu, 9, kFullLevel, 0x7FFD70u, 0x7F0000u, kFullLevel)),
			  (ShadeResult{true, 0x007E7EFEu, 8}));
}

TEST(TexelShadingTest, GlobalColourAloneModulatesTexelAndAlpha)
{
	const SWHelper::SWDiffuse aHalf = {128, 255, 255, 255};
	EXPECT_EQ((Shade<false, true, false>(0xFFFFFFFFu, 255, 0, 0, 0, 0, aHalf)), (ShadeResult{true, 0x00FEFEFEu, 127}));
	// With BLEND the global alpha scales the colour too: 253 * 255 >> 8 = 252, then 252 * 128 >> 8
	// = 126, or 0x7E.
	EXPECT_EQ((Shade<false, true, true>(0xFEFDFDFDu, 254, 0, 0, 0, 0, aHalf)), (ShadeResult{true, 0x007E7E7Eu, 127}));
	EXPECT_EQ((Shade<false, true, false>(0xC8FFFFFFu, 200, 0, 0, 0, 0, aHalf)), (ShadeResult{true, 0x00FEFEFEu, 100}));
	EXPECT_EQ((Shade<false, true, false>(0xFF808080u, 255, 0, 0, 0, 0, {255, 255, 0, 255})),
			  (ShadeResult{true, 0x007F007Fu, 254}));
}

// The global colour passed here is all zero and would blacken the result if it were multiplied in
// again. The interpolants alone count: red is 255 * 127 >> 8 = 126, or 0x7E.
TEST(TexelShadingTest, VertexColourCarriesTheFoldedGlobalColour)
{
	// Vertex values 255 under a global (255, 128, 255, 255) fold to 254.0039 and 127.5 at set-up.
	EXPECT_EQ((Shade<true, true, false>(0xFFFFFFFFu, 255, 0xFE0100u, 0x7F8000u, 0xFE0100u, 0xFE0100u, gUnused)),
			  (ShadeResult{true, 0x007EFDFDu, 253}));
}

TEST(TexelShadingTest, InterpolantsRoundedBelowZero)
{
	// Alpha below zero skips the pixel; a colour below zero counts as 0.
	EXPECT_FALSE((Shade<true, false, false>(0xFFFFFFFFu, 255, 0xFFFFFFFAu, kFullLevel, kFullLevel, kFullLevel).mDrawn));
	EXPECT_EQ((Shade<true, false, false>(0xFFFFFFFFu, 255, kFullLevel, 0xFFFFFFFAu, kFullLevel, 0xFFFFFFFFu)),
			  (ShadeResult{true, 0x0000FE00u, 254}));
}
