/*
 * Checks the pixel writers of the software triangle rasterizer, for 32-bit and 16-bit targets,
 * against exact expected pixels. The table helpers put one colour or texel over one destination
 * pixel and compare the result, so a row pins down a rounding or a threshold. The 32-bit ARGB
 * blend is also compared with a division written out here, and the four-pixel filler with a format
 * that has that path switched off. Both sides of these comparisons get the same random input.
 */
#include "RasterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

using namespace Fenwix;
using namespace RasterTest;

namespace
{

const uint32_t kLevel = 0x10000; // one colour level in 8.16
const uint32_t kFull = 255 * kLevel;
// As an unsigned number this lies far above the opaque threshold of 0xF00000, so the rows that use
// it check that a writer takes it as -6 and not as a huge level.
const uint32_t kNegative = 0xFFFFFFFAu; // an interpolant rounded six units below zero

template <class Element> struct GouraudCase
{
	uint32_t a, r, g, b;
	Element mDest;
	Element mExpected;
};

template <class Format> void ExpectGouraud(const std::vector<GouraudCase<typename Format::Element>>& theCases)
{
	for (const auto& c : theCases)
		EXPECT_EQ(GouraudPixel<Format>(c.a, c.r, c.g, c.b, c.mDest), c.mExpected)
			<< std::hex << "a " << c.a << " rgb " << c.r << "," << c.g << "," << c.b << " over " << c.mDest;
}

template <class Element> struct GlobalCase
{
	uint32_t mVertexArgb;
	// In the order a, r, g, b. The vertex values are multiplied by these and divided by 256, so
	// even a global of 255 takes a little off: 255 becomes 254.0039.
	SWDiffuse mGlobal;
	Element mDest;
	Element mExpected;
};

template <class Format> void ExpectGouraudGlobal(const std::vector<GlobalCase<typename Format::Element>>& theCases)
{
	for (const auto& c : theCases)
	{
		const uint32_t v = c.mVertexArgb;
		const auto aPixel =
			GouraudPixel<Format, true>((v >> 24) * kLevel, ((v >> 16) & 0xFF) * kLevel, ((v >> 8) & 0xFF) * kLevel,
									   (v & 0xFF) * kLevel, c.mDest, c.mGlobal);
		EXPECT_EQ(aPixel, c.mExpected) << std::hex << "vertex " << v << " global alpha " << std::dec << c.mGlobal.a;
	}
}

} // namespace

TEST(GouraudWriterTest, Rgb888)
{
	// An alpha up to 0x80000 leaves the pixel alone and one above 0xF00000 overwrites it. In
	// between, source and destination are cut to whole values separately: at alpha 240 white over
	// white is (255 * 240 >> 8) + (255 * 15 >> 8) = 239 + 14 = 253, or 0xFD.
	ExpectGouraud<SWTri::Pixel888>({
		{kFull, kFull, 128 * kLevel, 0, 0x12345678u, 0xFFFF8000u},
		{kFull, 0x7FFFFF, 0x7FFFFF, 0x7FFFFF, 0, 0xFF7F7F7Fu},
		{0xF00001, kFull, kFull, kFull, 0, 0xFFFFFFFFu},
		{0xF00000, kFull, kFull, kFull, 0xFF000000u, 0xFFEFEFEFu},
		{0xF00000, 0, 0, 0, 0xFFFFFFFFu, 0xFF0E0E0Eu},
		{0xF00000, kFull, kFull, kFull, 0xFFFFFFFFu, 0xFFFDFDFDu},
		{0x80000, kFull, kFull, kFull, 0x12345678u, 0x12345678u},
		{0x80001, kFull, kFull, kFull, 0xFF000000u, 0xFF070707u},
		{0x80001, 0, 0, 0, 0xFFFFFFFFu, 0xFFF6F6F6u},
		{0x80001, kFull, kFull, kFull, 0xFFFFFFFFu, 0xFFFDFDFDu},
		{0x800000, kFull, kFull, kFull, 0xFF000000u, 0xFF7F7F7Fu},
		{0x800000, 0, 0, 0, 0xFFFFFFFFu, 0xFF7E7E7Eu},
		{0x800000, kFull, 128 * kLevel, 64 * kLevel, 0x00204080u, 0xFF8E5F5Fu},
		{0x800000, kFull, kFull, kFull, 0x7F000000u, 0xFF7F7F7Fu},
		// An alpha rounded below zero skips; a colour rounded below zero counts as 0.
		{kNegative, kFull, kFull, kFull, 0x12345678u, 0x12345678u},
		{kFull, kNegative, kFull, kNegative, 0, 0xFF00FF00u},
	});
	// The thresholds apply after the global alpha. 255 under 240 is 239.06, which blends: 254 *
	// 239 >> 8 = 237, or 0xED. Under 8 it is 7.97 and skips; under 9 it is 8.96, which passes but
	// weighs as 8.
	ExpectGouraudGlobal<SWTri::Pixel888>({
		{0xFFFFFFFF, {255, 255, 255, 255}, 0xFF000000u, 0xFFFEFEFEu},
		{0xFFFFFFFF, {240, 255, 255, 255}, 0xFF000000u, 0xFFEDEDEDu},
		{0xFFFFFFFF, {128, 255, 128, 0}, 0xFF000000u, 0xFF7E3F00u},
		{0xFFFFFFFF, {255, 128, 64, 32}, 0xFF000000u, 0xFF7F3F1Fu},
		{0xFFFFFFFF, {8, 255, 255, 255}, 0xFF000000u, 0xFF000000u},
		{0xFFFFFFFF, {9, 255, 255, 255}, 0xFF000000u, 0xFF070707u},
	});
}

TEST(GouraudWriterTest, Argb8888KeepsTheDestinationAlpha)
{
	// The result's coverage is counted out of 256 and stored one lower. For alpha 128 over an
	// empty pixel it is 128, stored as 0x7F, and the colour is 127 * 256 / 128 = 254.
	ExpectGouraud<SWTri::Pixel8888>({
		{kFull, kFull, 128 * kLevel, 0, 0x12345678u, 0xFFFF8000u},
		{kFull, 0x7FFFFF, 0x7FFFFF, 0x7FFFFF, 0, 0xFF7F7F7Fu},
		{0xF00001, kFull, kFull, kFull, 0, 0xFFFFFFFFu},
		{0x80000, kFull, kFull, kFull, 0x12345678u, 0x12345678u},
		// Over a transparent pixel the source colour comes back with alpha one lower.
		{0x800000, kFull, kFull, kFull, 0, 0x7FFEFEFEu},
		{0x800000, kFull, 0, 0, 0, 0x7FFE0000u},
		{0x800000, kFull, kFull, kFull, 0xFF000000u, 0xFF7F7F7Fu},
		{0xF00000, kFull, kFull, kFull, 0xFF000000u, 0xFFEFEFEFu},
		{kNegative, kFull, kFull, kFull, 0x12345678u, 0x12345678u},
	});
	ExpectGouraudGlobal<SWTri::Pixel8888>({
		{0xFFFFFFFF, {255, 255, 255, 255}, 0, 0xFFFEFEFEu},
		{0xFFFFFFFF, {8, 255, 255, 255}, 0x55555555u, 0x55555555u},
	});
}

TEST(GouraudWriterTest, Rgb565)
{
	// The destination is weighed in 32nds by (255 - alpha) >> 3. Black at alpha 8 over 0xFFFF
	// keeps 30 of 32: 31 becomes 29 and the six-bit green 63 becomes 59, or 0xEF7D. White adds 7,
	// which is 0 in five bits but 1 in six, hence 0xEF9D.
	ExpectGouraud<SWTri::Pixel565>({
		{kFull, kFull, kFull, kFull, 0, 0xFFFF},
		{kFull, kFull, 128 * kLevel, 0, 0, 0xFC00},
		{kFull, 0x7FFFFF, 0x7FFFFF, 0x7FFFFF, 0, 0x7BEF},
		{0xF00000, kFull, kFull, kFull, 0, 0xEF7D},
		{0xF00001, kFull, kFull, kFull, 0, 0xFFFF},
		{0x80000, kFull, kFull, kFull, 0x1234, 0x1234},
		{0x80001, kFull, kFull, kFull, 0xFFFF, 0xEF9D},
		{0x80001, 0, 0, 0, 0xFFFF, 0xEF7D},
		{0x800000, 0, 0, 0, 0xFFFF, 0x73AE},
		{0x800000, kFull, kFull, kFull, 0, 0x7BEF},
		{0x800000, kFull, kFull, kFull, 0xFFFF, 0xEF9D},
		{kNegative, kFull, kFull, kFull, 0x1234, 0x1234},
	});
	ExpectGouraudGlobal<SWTri::Pixel565>({
		{0xFFFFFFFF, {255, 255, 255, 255}, 0, 0xFFFF},
		{0xFFFFFFFF, {240, 255, 255, 255}, 0, 0xEF7D},
	});
}

TEST(GouraudWriterTest, Rgb555)
{
	// The unused top bit is written as 0, while a skipped 0xFFFF keeps it. Over 0x4210 at alpha
	// 128, red 200 gives 100 >> 3 = 12 from the source and 16 * 15 >> 5 = 7 from the destination,
	// so the field is 19.
	ExpectGouraud<SWTri::Pixel555>({
		{0x80000, kFull, kFull, kFull, 0xFFFF, 0xFFFF},
		{0x80001, kFull, kFull, kFull, 0x7FFF, 0x77BD},
		{0x80001, kFull, kFull, kFull, 0, 0},
		{0x80001, kFull, kFull, kFull, 0x8000, 0},
		{0xF00000, kFull, kFull, kFull, 0, 0x77BD},
		{0xF00000, kFull, kFull, kFull, 0x7FFF, 0x77BD},
		{0xF00001, kFull, kFull, kFull, 0xFFFF, 0x7FFF},
		{kFull, 200 * kLevel, 100 * kLevel, 50 * kLevel, 0, 0x6586},
		{kFull, 200 * kLevel - 1, 100 * kLevel, 50 * kLevel, 0, 0x6186},
		{128 * kLevel, kFull, 0, 0, 0x7FFF, 0x75CE},
		{128 * kLevel, kFull, kFull, kFull, 0, 0x3DEF},
		{128 * kLevel, 0, 0, 0, 0x7FFF, 0x39CE},
		{128 * kLevel, 200 * kLevel, 100 * kLevel, 50 * kLevel, 0x4210, 0x4DAA},
		{100 * kLevel, kFull, kFull, kFull, 0x7FFF, 0x7BDE},
		{128 * kLevel, kFull, kFull, kFull, 0x7FFF, 0x77BD},
		{kNegative, kFull, kFull, kFull, 0x1234, 0x1234},
	});
	const SWDiffuse aWhite = {255, 255, 255, 255};
	ExpectGouraudGlobal<SWTri::Pixel555>({
		{0xFF08FFFF, aWhite, 0, 0x03FF},
		{0xF0FFFFFF, aWhite, 0x7FFF, 0x7BDE},
		{0x09FFFFFF, aWhite, 0, 0},
		{0x08FFFFFF, aWhite, 0x1234, 0x1234},
		{0xF1FFFFFF, aWhite, 0, 0x7FFF},
		{0xFFFFFFFF, {255, 128, 128, 128}, 0, 0x3DEF},
		{0xFFFF0000, {128, 255, 255, 255}, 0x7FFF, 0x79EF},
	});
	// The same vertex values without a global colour keep their full level. Red 8 fills field 1
	// where a white global makes it 7.97 and 0, alpha 240 blends to 29 instead of 30, and alpha 9
	// gives 1 instead of 0.
	EXPECT_EQ(GouraudPixel<SWTri::Pixel555>(kFull, 8 * kLevel, kFull, kFull, 0), 0x07FF);
	EXPECT_EQ(GouraudPixel<SWTri::Pixel555>(240 * kLevel, kFull, kFull, kFull, 0x7FFF), 0x77BD);
	EXPECT_EQ(GouraudPixel<SWTri::Pixel555>(9 * kLevel, kFull, kFull, kFull, 0), 0x0421);
}

namespace
{

template <class Element> struct TexelCase
{
	uint32_t mTexel;
	Element mDest;
	Element mExpected;
};

// Nearest texels with their own alpha and no modulation: skip at 8 or less, opaque above 239.
template <class Format> void ExpectTexelAlpha(const std::vector<TexelCase<typename Format::Element>>& theCases)
{
	// The flags after the format turn on texel alpha, vertex colour and global colour, in that
	// order; the last one stays false in these tests.
	for (const auto& c : theCases)
		EXPECT_EQ((TexelPixel<Format, true, false, false, false>(c.mTexel, c.mDest)), c.mExpected)
			<< std::hex << "texel " << c.mTexel << " over " << c.mDest;
}

template <class Format, bool PREMULTIPLIED> struct BlendCase
{
	uint32_t mTex;
	uint32_t mAlpha;
	typename Format::Element mDest;
	typename Format::Element mExpected;
};

// Calls Blend directly, so the skip at 8 does not come in between and alphas such as 0 and 5 reach
// the arithmetic. The alpha is passed apart from the texel's top byte.
template <class Format, bool PREMULTIPLIED>
void ExpectBlend(const std::vector<BlendCase<Format, PREMULTIPLIED>>& theCases)
{
	for (const auto& c : theCases)
	{
		typename Format::Element aPixel = c.mDest;
		Format::template Blend<PREMULTIPLIED>(&aPixel, c.mTex, c.mAlpha);
		EXPECT_EQ(aPixel, c.mExpected) << std::hex << "tex " << c.mTex << " alpha " << std::dec << c.mAlpha;
	}
}

} // namespace

TEST(TexelWriterTest, Argb8888LaysTheTexelOverTheDestination)
{
	// The sum is divided by the result's coverage. 0x80FF8040 over 0x80FFFFFF covers 256 - (128 *
	// 128 >> 8) = 192, stored as 0xBF, and green is (256 * 64 + 128 * 127) / 192 = 170, or 0xAA.
	ExpectTexelAlpha<SWTri::Pixel8888>({
		{0x08FFFFFFu, 0x12345678u, 0x12345678u},
		{0xF0123456u, 0x00000000u, 0xFF123456u},
		{0xF0123456u, 0x80FFFFFFu, 0xFF123456u},
		{0xEFFFFFFFu, 0x00000000u, 0xEEFEFEFEu},
		{0xEFFFFFFFu, 0xFF000000u, 0xFFEEEEEEu},
		{0x80FF8040u, 0xFF000000u, 0xFF7F4020u},
		{0x80FF8040u, 0xFFFFFFFFu, 0xFFFEBF9Fu},
		{0x80FF8040u, 0x00000000u, 0x7FFE8040u},
		{0x80FF8040u, 0x80FFFFFFu, 0xBFFEAA7Fu},
		{0x09FFFFFFu, 0x00000000u, 0x08E3E3E3u},
		{0x09FFFFFFu, 0xFF000000u, 0xFF080808u},
	});
	// Blending at alpha 0 still changes a pixel. 0x40FF8000 has coverage 64, stored as 0x3F, and
	// its red goes to 255 * 64 >> 8 = 63 and back to 63 * 256 / 64 = 252, or 0xFC.
	ExpectBlend<SWTri::Pixel8888, false>({
		{0x00FFFFFFu, 5, 0xFF336699u, 0xFF356799u},
		{0x00FFFFFFu, 5, 0x00000000u, 0x04CCCCCCu},
		{0x00FFFFFFu, 0, 0x40FF8000u, 0x3FFC8000u},
		// Nothing over nothing leaves the pixel instead of dividing by zero.
		{0x00FFFFFFu, 0, 0x00123456u, 0x00123456u},
	});
	ExpectBlend<SWTri::Pixel8888, true>({
		{0x7F7E3F1Fu, 127, 0xFF000000u, 0xFF7E3F1Fu},
		{0x7F7E3F1Fu, 127, 0x00000000u, 0x7EFD7E3Eu},
		{0x7F7E3F1Fu, 127, 0x80FFFFFFu, 0xBFFDA97Eu},
		// A premultiplied channel equal to the alpha over nothing is full intensity, kept at 255.
		{0x00808040u, 128, 0x00000000u, 0x7FFFFF80u},
	});
}

TEST(TexelWriterTest, Argb8888WithoutTexelAlpha)
{
	// The texel's alpha byte is replaced; modulation alone decides opaque or blended.
	EXPECT_EQ((TexelPixel<SWTri::Pixel8888, false, false, false, false>(0x00123456u, 0x80FFFFFFu)), 0xFF123456u);
	// The vertex alpha 241 gives 255 * 241 >> 8 = 240, which is written opaque. The 240 below
	// gives 239, which blends: 254 * 239 >> 8 = 237, or 0xED.
	EXPECT_EQ((TexelPixel<SWTri::Pixel8888, false, true, false, false>(0xFFFFFFFFu, 0xFF000000u, 0xF1FFFFFFu)),
			  0xFFFEFEFEu);
	EXPECT_EQ((TexelPixel<SWTri::Pixel8888, false, true, false, false>(0xFFFFFFFFu, 0xFF000000u, 0xF0FFFFFFu)),
			  0xFFEDEDEDu);
	EXPECT_EQ(
		(TexelPixel<SWTri::Pixel8888, false, false, true, false>(0xFFFFFFFFu, 0x00000000u, 0, {0, 255, 255, 255})),
		0x00000000u);
}

TEST(TexelWriterTest, Rgb888)
{
	ExpectTexelAlpha<SWTri::Pixel888>({
		{0x08FFFFFFu, 0x12345678u, 0x12345678u},
		{0x09FFFFFFu, 0xFF000000u, 0xFF080808u},
		{0xEFFFFFFFu, 0xFF000000u, 0xFFEEEEEEu},
		{0xF0FFFFFFu, 0x12345678u, 0xFFFFFFFFu},
		{0x80FFFFFFu, 0xFFFFFFFFu, 0xFFFDFDFDu},
	});
	// Vertex alpha 0 still darkens by one step; the texel's own alpha is ignored without TALPHA.
	EXPECT_EQ((TexelPixel<SWTri::Pixel888, true, true, false, false>(0xFFFFFFFFu, 0xFF808001u, 0x00FFFFFFu)),
			  0xFF7F7F00u);
	EXPECT_EQ((TexelPixel<SWTri::Pixel888, false, false, false, false>(0x00123456u, 0x00000000u)), 0xFF123456u);
}

TEST(TexelWriterTest, Rgb565)
{
	ExpectTexelAlpha<SWTri::Pixel565>({
		{0x08FFFFFFu, 0x1234, 0x1234},
		{0x00FFFFFFu, 0x1234, 0x1234},
		{0x09FFFFFFu, 0x0000, 0x0841},
		{0x09FFFFFFu, 0xFFFF, 0xF7BE},
		{0x09000000u, 0xFFFF, 0xEF7D},
		{0xEFFFFFFFu, 0x0000, 0xEF7D},
		{0xEF000000u, 0xFFFF, 0x0861},
		{0xF0FF0000u, 0x1234, 0xF800},
		{0xFFFFFFFFu, 0x0000, 0xFFFF},
		{0x80FFFFFFu, 0x0000, 0x7BEF},
		{0x80FFFFFFu, 0xFFFF, 0xEF9D},
		{0x80FFFFFFu, 0x8410, 0xB5D6},
		{0x80000000u, 0xFFFF, 0x73AE},
		{0x80FF0000u, 0x001F, 0x780E},
	});
	// Opaque writes drop the low bits without rounding: 0xF8FCF8 already fills the fields and
	// 0x070307 gives 0. 0x123456 packs as 2, 13 and 10, or 0x11AA.
	for (auto c : std::vector<TexelCase<uint16_t>>{{0xFFFFFF, 0, 0xFFFF},
												   {0xF8FCF8, 0, 0xFFFF},
												   {0x070307, 0x1234, 0x0000},
												   {0xFF0000, 0, 0xF800},
												   {0x00FF00, 0, 0x07E0},
												   {0x0000FF, 0, 0x001F},
												   {0xFF123456, 0, 0x11AA}})
		EXPECT_EQ((TexelPixel<SWTri::Pixel565, false, false, false, false>(c.mTexel, c.mDest)), c.mExpected);
	ExpectBlend<SWTri::Pixel565, true>({
		{0x807F7F7Fu, 128, 0x0000, 0x7BEF},
		{0x807F7F7Fu, 128, 0xFFFF, 0xEF9D},
	});
	ExpectBlend<SWTri::Pixel565, false>({
		{0x807F7F7Fu, 128, 0x0000, 0x39E7},
		{0x00FFFFFFu, 239, 0xFFFF, 0xF7DE},
		{0x00000000u, 128, 0xFFFF, 0x73AE},
		{0x00FFFFFFu, 128, 0x0000, 0x7BEF},
	});
	const SWDiffuse aWhite = {255, 255, 255, 255};
	// The opaque test looks at the alpha after modulation: 240 * 255 >> 8 is 239, so this texel
	// blends although its own alpha is 240.
	EXPECT_EQ((TexelPixel<SWTri::Pixel565, true, false, true, false>(0xF0FFFFFFu, 0, 0, aWhite)), 0xEF7D);
	EXPECT_EQ((TexelPixel<SWTri::Pixel565, true, false, true, false>(0xFFFFFFFFu, 0, 0, aWhite)), 0xFFFF);
	EXPECT_EQ((TexelPixel<SWTri::Pixel565, true, false, true, false>(0xFFFFFFFFu, 0xFFFF, 0, {0, 255, 255, 255})),
			  0xF7BE);
	EXPECT_EQ((TexelPixel<SWTri::Pixel565, false, false, true, false>(0xFFFFFFFFu, 0xFFFF, 0, {0, 255, 255, 255})),
			  0xF7BE);
	EXPECT_EQ((TexelPixel<SWTri::Pixel565, false, false, true, false>(0xFF00FF00u, 0, 0, {241, 255, 255, 255})),
			  0x07E0);
}

TEST(TexelWriterTest, Rgb555)
{
	ExpectTexelAlpha<SWTri::Pixel555>({
		{0x00FFFFFFu, 0xFFFF, 0xFFFF},
		{0x08FFFFFFu, 0xFFFF, 0xFFFF},
		{0x09FFFFFFu, 0x0000, 0x0421},
		{0x09FFFFFFu, 0x7FFF, 0x7BDE},
		{0x80FFFFFFu, 0x0000, 0x3DEF},
		{0x80FFFFFFu, 0x7FFF, 0x77BD},
		{0x80FFFFFFu, 0xFFFF, 0x77BD},
		{0xEFFFFFFFu, 0x0000, 0x77BD},
		{0xEFFFFFFFu, 0x7FFF, 0x7BDE},
		{0xF0FFFFFFu, 0x1234, 0x7FFF},
		{0xFFFFFFFFu, 0x1234, 0x7FFF},
		{0x80FF0000u, 0x03E0, 0x3DC0},
	});
	EXPECT_EQ((TexelPixel<SWTri::Pixel555, false, false, false, false>(0x00123456u, 0xFFFF)), 0x08CA);
	const SWDiffuse aFaint = {10, 255, 255, 255};
	// The skip looks at the texel's own alpha, 200 here, before modulation. The product 200 * 10
	// >> 8 = 7 still blends and takes each field from 31 to 30.
	EXPECT_EQ((TexelPixel<SWTri::Pixel555, true, false, true, false>(0xC8FFFFFFu, 0x7FFF, 0, aFaint)), 0x7BDE);
	EXPECT_EQ((TexelPixel<SWTri::Pixel555, true, false, true, false>(0xC8FFFFFFu, 0x0000, 0, aFaint)), 0x0000);
	EXPECT_EQ((TexelPixel<SWTri::Pixel555, true, false, true, false>(0x08FFFFFFu, 0x1234, 0, {255, 255, 255, 255})),
			  0x1234);
	EXPECT_EQ((TexelPixel<SWTri::Pixel555, false, false, true, false>(0xFFFFFFFFu, 0x7FFF, 0, {0, 255, 255, 255})),
			  0x7BDE);
	EXPECT_EQ((TexelPixel<SWTri::Pixel555, false, false, true, false>(0xFFFFFFFFu, 0x4210, 0, {0, 255, 255, 255})),
			  0x3DEF);
	EXPECT_EQ((TexelPixel<SWTri::Pixel555, false, false, true, false>(0xFFFFFFFFu, 0, 0, {240, 255, 255, 255})),
			  0x77BD);
	EXPECT_EQ((TexelPixel<SWTri::Pixel555, false, false, true, false>(0xFFFFFFFFu, 0, 0, {241, 255, 255, 255})),
			  0x7FFF);
	// Premultiplied, 0x7F goes straight to field 15; otherwise it is first scaled to 63, field 7.
	// Over 0x7FFF the destination adds 31 * 15 >> 5 = 14 to either.
	ExpectBlend<SWTri::Pixel555, true>({{0x807F7F7Fu, 128, 0x0000, 0x3DEF}, {0x807F7F7Fu, 128, 0x7FFF, 0x77BD}});
	ExpectBlend<SWTri::Pixel555, false>({{0x807F7F7Fu, 128, 0x0000, 0x1CE7}, {0x807F7F7Fu, 128, 0x7FFF, 0x56B5}});
}

namespace
{

// The 32-bit ARGB blend as written out: both colours premultiplied, laid over each other and divided
// by the result's coverage, nothing over nothing leaving the pixel, a quotient of 256 kept at 255.
uint32_t ReferenceBlend8888(bool thePremultiplied, uint32_t theTex, uint32_t theAlpha, uint32_t theDest)
{
	const uint32_t da = theDest >> 24;
	// Runs from 0 to 256. Over an opaque destination it is 256 for alphas of 1 and up, since 256 -
	// theAlpha is then below 256 and shifts to 0; alpha 0 gives 255, stored as 254.
	const uint32_t aFinal = 256 - (((256 - theAlpha) * (256 - da)) >> 8);
	if (aFinal == 0)
		return theDest;
	uint32_t aResult = (aFinal - 1) << 24;
	for (unsigned aShift = 0; aShift < 24; aShift += 8)
	{
		const uint32_t c = (theTex >> aShift) & 0xFF;
		const uint32_t s = thePremultiplied ? c : (c * theAlpha) >> 8;
		const uint32_t d = (((theDest >> aShift) & 0xFF) * da) >> 8;
		aResult |= std::min((256 * s + (256 - theAlpha) * d) / aFinal, 255u) << aShift;
	}
	return aResult;
}

// A random colour whose channels are at most theMaximum: premultiplied ones never exceed the alpha.
uint32_t RandomColour(std::mt19937& theRandom, uint32_t theMaximum)
{
	std::uniform_int_distribution<uint32_t> aChannel(0, theMaximum);
	return (aChannel(theRandom) << 16) | (aChannel(theRandom) << 8) | aChannel(theRandom);
}

template <bool PREMULTIPLIED> void ExpectBlendMatchesTheDivision()
{
	std::mt19937 aRandom(PREMULTIPLIED ? 7 : 8);
	// Stops at 239 because the writers treat 240 and above as opaque. That makes 240 * 256 * 12 =
	// 737280 samples.
	for (uint32_t aAlpha = 0; aAlpha <= 239; ++aAlpha)
		for (uint32_t da = 0; da <= 255; ++da)
			for (int i = 0; i < 12; ++i)
			{
				// A premultiplied channel cannot exceed its alpha, so the limit follows aAlpha,
				// and at alpha 0 the source is black.
				const uint32_t aLimit = PREMULTIPLIED ? aAlpha : 255;
				// The first samples take the extremes: full and empty source over full and empty colour.
				const uint32_t aTex = i < 4 ? ((i & 1) ? aLimit * 0x010101u : 0) : RandomColour(aRandom, aLimit);
				// Bit 0 of i picked the source and bit 1 picks the destination, so samples 0 to 3
				// meet all four pairings.
				const uint32_t aDest = (da << 24) | (i < 4 ? ((i & 2) ? 0xFFFFFFu : 0) : RandomColour(aRandom, 255));
				uint32_t aPixel = aDest;
				SWTri::Pixel8888::Blend<PREMULTIPLIED>(&aPixel, aTex, aAlpha);
				ASSERT_EQ(aPixel, ReferenceBlend8888(PREMULTIPLIED, aTex, aAlpha, aDest))
					<< std::hex << "tex " << aTex << " over " << aDest << std::dec << " alpha " << aAlpha;
			}
}

} // namespace

TEST(TexelWriterTest, Argb8888BlendMatchesTheDivisionForEveryAlphaPair)
{
	ExpectBlendMatchesTheDivision<false>();
	ExpectBlendMatchesTheDivision<true>();
}

namespace
{
// The 32-bit target with its four-pixel path turned off: every pixel through DrawTexel.
struct OnePixelAtATime8888 : SWTri::Pixel8888
{
	// Hides any member of this name in Pixel8888. The rest is inherited, so the two formats do the
	// same arithmetic and differ in the path taken.
	static constexpr bool kHasQuad = false;
};

template <bool TALPHA, bool MOD, bool GLOB, bool BLEND> void ExpectQuadsMatchSinglePixels(std::mt19937& theRandom)
{
	// A texture of every alpha class, a destination half opaque and half not, vertex colours that
	// fade to transparent, and a global colour: each lane meets each of the filler's branches.
	std::vector<uint32_t> aTexels(16 * 16);
	for (uint32_t& aTexel : aTexels)
	{
		// 8 and 9 lie on either side of the skip, 239 and 240 on either side of the opaque write;
		// the last entry adds a random alpha.
		const uint32_t anAlphas[] = {0, 8, 9, 239, 240, 255, uint32_t(theRandom() & 0xFF)};
		aTexel = (anAlphas[theRandom() % 7] << 24) | (theRandom() & 0xFFFFFF);
	}
	const SWTextureInfo aTexture = TextureInfo(aTexels.data(), 16, 16);
	Buffer<uint32_t> aQuads(40, 40), aSingles(40, 40);
	for (size_t i = 0; i < aQuads.mPixels.size(); i++)
		aQuads.mPixels[i] = aSingles.mPixels[i] = (i % 3 == 0 ? theRandom() : 0xFF000000u | theRandom());
	const SWDiffuse aGlobal = {200, 255, 128, 30};
	for (int aTriangle = 0; aTriangle < 6; aTriangle++)
	{
		// Positions run from 0 to 39.99, within the 40 by 40 buffers. Texture coordinates run from
		// -2 to 17.99, past both ends of 0 to 16, so that lookups outside the texture are compared
		// too.
		auto aRandomVertex = [&] {
			return Vertex(theRandom() % 4000 / 100.0, theRandom() % 4000 / 100.0, uint32_t(theRandom()),
						  theRandom() % 2000 / 100.0 - 2, theRandom() % 2000 / 100.0 - 2);
		};
		std::vector<SWVertex> aVerts = {aRandomVertex(), aRandomVertex(), aRandomVertex()};
		// Copied before the first fill, so the second starts from the same vertices whatever the
		// first does to its own.
		std::vector<SWVertex> aCopy = aVerts;
		Fill<SWTri::Pixel8888, true, TALPHA, MOD, GLOB, BLEND>(aVerts, aQuads, &aTexture, aGlobal);
		Fill<OnePixelAtATime8888, true, TALPHA, MOD, GLOB, BLEND>(aCopy, aSingles, &aTexture, aGlobal);
	}
	ASSERT_EQ(aQuads.mPixels, aSingles.mPixels)
		<< "TALPHA " << TALPHA << " MOD " << MOD << " GLOB " << GLOB << " BLEND " << BLEND;
}

// Every combination of texel alpha, vertex colour, global colour and bilinear filtering: the flags
// as the bits of 0 to 15.
template <size_t... FLAGS> void ExpectQuadsMatchInEveryFiller(std::mt19937& theRandom, std::index_sequence<FLAGS...>)
{
	(ExpectQuadsMatchSinglePixels<(FLAGS & 1) != 0, (FLAGS & 2) != 0, (FLAGS & 4) != 0, (FLAGS & 8) != 0>(theRandom),
	 ...);
}
} // namespace

TEST(TexelWriterTest, FourPixelPathMatchesTheOnePixelPathInEveryTexturedFiller)
{
	// One generator runs on through the rounds and fillers, so each filler gets fresh textures,
	// destinations and triangles instead of a repeat.
	std::mt19937 aRandom(31);
	for (int aRound = 0; aRound < 20; aRound++)
		ExpectQuadsMatchInEveryFiller(aRandom, std::make_index_sequence<16>());
}
