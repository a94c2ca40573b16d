/*
 * Checks how a texel is fetched from 16.16 positions measured in texels, by nearest cell or by a
 * bilinear mix of four taps. The position becomes one linear index, and that index alone is
 * compared with the texel count, so a column past the end of a row reads the next row and an index
 * past the last texel gives 0. Worked results come first, then sweeps against a tap-by-tap
 * reference and a comparison of the vector and scalar filters.
 */
#include "raster/SWTri_GetTexel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace Fenwix;

namespace
{

// Going through int64_t makes a negative position wrap to two's complement; casting a negative
// double straight to uint32_t is undefined.
uint32_t Texels(double theTexels)
{
	return static_cast<uint32_t>(static_cast<int64_t>(theTexels * 65536.0));
}

struct FetchCase
{
	double u, v;
	uint32_t mExpected;
};

void ExpectFetches(const SWTri::TexelSource& theSource, bool theBilinear, const std::vector<FetchCase>& theCases)
{
	for (const FetchCase& c : theCases)
	{
		const uint32_t aTex = theBilinear ? theSource.Fetch<true>(Texels(c.u), Texels(c.v))
										  : theSource.Fetch<false>(Texels(c.u), Texels(c.v));
		EXPECT_EQ(aTex, c.mExpected) << (theBilinear ? "bilinear" : "nearest") << " at " << c.u << ", " << c.v;
	}
}

// Opaque red and green in row 0, opaque blue and white in row 1.
const uint32_t gOpaque[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
// Opaque red, white of alpha 0; opaque green, blue of alpha 128.
const uint32_t gMixed[4] = {0xFFFF0000u, 0x00FFFFFFu, 0xFF00FF00u, 0x800000FFu};

} // namespace

TEST(TexelFetchTest, FixedFloorRoundsTowardMinusInfinity)
{
	const std::vector<std::pair<int32_t, int32_t>> aCases = {
		{0x18000, 0x10000},  {0x10000, 0x10000},   {0x7FFF, 0},         {0, 0},
		{-0x8000, -0x10000}, {-0x10000, -0x10000}, {-0x18000, -0x20000}};
	for (const auto& c : aCases)
		EXPECT_EQ(FixedFloor(c.first), c.second) << c.first;
}

TEST(TexelFetchTest, NearestReadsTheCellAndGuardsOnlyTheIndex)
{
	const SWTri::TexelSource aSource = {gOpaque, 2, 4};
	ExpectFetches(aSource, false,
				  {{1.5, 0.5, 0xFF00FF00u},
				   {1.0, 0.5, 0xFF00FF00u},
				   {1.99998, 0.5, 0xFF00FF00u},
				   {2.0, 0.5, 0xFF0000FFu}, // one past the row reads the next row
				   {2.0, 1.5, 0u},
				   {0.5, 2.0, 0u}});
	EXPECT_EQ(aSource.Fetch<false>(0xFFFFFFFFu, Texels(0.5)), 0u);
}

TEST(TexelFetchTest, BilinearOnTheOpaqueTexture)
{
	const SWTri::TexelSource aSource = {gOpaque, 2, 4};
	// The taps start half a texel up and left, so (0.5, 0.5) sits on texel 0, yet rounding and the
	// small weight left to the neighbours keep it just under 0xFF. At (0, 0) three of the four
	// taps are outside, and texel 0 supplies its quarter, 0x3F.
	ExpectFetches(aSource, true,
				  {{0.5, 0.5, 0xFEFD0000u},
				   {0.5 + 1 / 65536.0, 0.5, 0xFEFD0000u},
				   {0.5 - 1 / 65536.0, 0.5, 0xFEFD0000u},
				   {1.0, 1.0, 0xFC7D7D7Du},
				   {0.0, 0.0, 0x3F3E0000u}});
}

TEST(TexelFetchTest, BilinearWeighsEachTapByItsAlpha)
{
	const SWTri::TexelSource aSource = {gMixed, 2, 4};
	ExpectFetches(aSource, false, {{0.5, 0.5, 0xFFFF0000u}, {1.5, 0.5, 0x00FFFFFFu}, {2.0, 0.5, 0xFF00FF00u}});
	// Colours come out multiplied by alpha: at (1.0, 0.5) red and the white of alpha 0 are mixed
	// half and half, and the white adds nothing. At (1.75, 0.5) the right-hand tap has index 2,
	// the green that begins the next row, which supplies a quarter.
	ExpectFetches(aSource, true,
				  {{0.5, 0.5, 0xFEFD0000u},
				   {1.5, 0.5, 0x00000000u},
				   {1.0, 0.5, 0x7F7E0000u},
				   {1.0, 1.5, 0xBF007E3Fu},
				   {0.5, 1.0, 0xFE7E7E00u},
				   {1.0, 1.0, 0x9E3E3E1Fu},
				   {0.25, 0.5, 0xBFBE0000u},
				   {0.5, 0.25, 0xBFBE0000u},
				   {0.0, 0.0, 0x3F3E0000u},
				   {1.75, 0.5, 0x3F003E00u},
				   {0.5, 1.75, 0xBF00BE00u}});
}

TEST(TexelFetchTest, BilinearOnASingleTexel)
{
	const uint32_t aWhite = 0xFFFFFFFFu;
	const SWTri::TexelSource aSource = {&aWhite, 1, 1};
	// At (1.0, 0.5) half the weight falls on a tap outside the texture, which counts as
	// transparent, so white fades to 0x7F.
	ExpectFetches(
		aSource, true,
		{{0.5, 0.5, 0xFEFDFDFDu}, {0.75, 0.5, 0xBFBEBEBEu}, {0.25, 0.5, 0xBFBEBEBEu}, {1.0, 0.5, 0x7F7E7E7Eu}});
	ExpectFetches(aSource, false, {{0.0, 0.0, aWhite}, {0.99, 0.99, aWhite}, {1.0, 0.5, 0u}});
}

TEST(TexelFetchTest, NoTapReadsPastTheTextureAtAnyEdge)
{
	// Every tap index is compared with the texel count; the texture sits alone in its allocation so
	// that a stray read shows under AddressSanitizer.
	std::vector<uint32_t> aTexture(3 * 2, 0xFFFFFFFFu);
	const SWTri::TexelSource aSource = {aTexture.data(), 3, 6};
	for (int32_t v = -0x30000; v <= 0x30000; v += 0x2000)
		for (int32_t u = -0x30000; u <= 0x40000; u += 0x2000)
		{
			EXPECT_LE(aSource.Fetch<true>(uint32_t(u), uint32_t(v)) >> 24, 254u);
			aSource.Fetch<false>(uint32_t(u), uint32_t(v));
		}
	// Subtracting half a texel turns 0x80000000 into 0x7FFF8000, so both positions reach cell
	// 32767 and index 32767 × 3 + 32767 = 131068, far past the 6 texels.
	EXPECT_EQ(aSource.Fetch<true>(0x7FFFFFFFu, 0x7FFFFFFFu), 0u);
	EXPECT_EQ(aSource.Fetch<true>(0x80000000u, 0x80000000u), 0u);
}

// The fetch as the formulas give it: every tap tested against the texel count by itself.
uint32_t ReferenceBilinear(const SWTri::TexelSource& theSource, uint32_t u, uint32_t v)
{
	const int32_t umid = static_cast<int32_t>(u - 0x8000u);
	const int32_t vmid = static_cast<int32_t>(v - 0x8000u);
	// A negative cell wraps in unsigned arithmetic: column -1 in row 0 gives an index far above
	// the count, while row -1 with column 7 in a texture 7 wide gives index 0 and reads texel 0.
	const uint32_t t_pos = static_cast<uint32_t>(FixedFloor(vmid) >> 16) * theSource.tex_pitch +
						   static_cast<uint32_t>(FixedFloor(umid) >> 16);
	// Clearing the lowest bit and adding 1 keeps the factor odd, from 1 to 0xFFFF, so it fits in
	// 16 bits and is neither 0 nor a full 0x10000.
	const uint32_t aUFactor = ((static_cast<uint32_t>(umid) - static_cast<uint32_t>(FixedFloor(umid))) & 0xFFFEu) + 1;
	const uint32_t aVFactor = ((static_cast<uint32_t>(vmid) - static_cast<uint32_t>(FixedFloor(vmid))) & 0xFFFEu) + 1;
	return SWTri::TexelSource::FilterScalar(theSource.At(t_pos), theSource.At(t_pos + 1),
											theSource.At(t_pos + theSource.tex_pitch),
											theSource.At(t_pos + theSource.tex_pitch + 1), aUFactor, aVFactor);
}

TEST(TexelFetchTest, BilinearMatchesTapByTapTestsInsideAndAtTheEdges)
{
	// Random texels followed by a row of opaque white that no tap may read; positions sweep a band
	// around the texture, so taps fall inside, on every edge and corner, and outside, where the
	// texture's end cuts a row short.
	for (const auto& aSize : std::vector<std::pair<uint32_t, uint32_t>>{{7, 5}, {1, 3}, {4, 1}, {1, 1}})
	{
		std::mt19937 aRandom(aSize.first * 16 + aSize.second);
		const uint32_t aCount = aSize.first * aSize.second;
		std::vector<uint32_t> aTexture(aCount + aSize.first + 1, 0xFFFFFFFFu);
		std::generate_n(aTexture.begin(), aCount, aRandom);
		const SWTri::TexelSource aSource = {aTexture.data(), aSize.first, aCount};
		// The step is odd and so does not divide the 65536 units of a texel, which makes the sweep
		// hit changing fractions instead of the same few.
		const int32_t aStep = 0x1357;
		for (int32_t v = -0x28000; v <= int32_t(aSize.second + 2) << 16; v += aStep)
			for (int32_t u = -0x28000; u <= int32_t(aSize.first + 2) << 16; u += aStep)
				ASSERT_EQ(aSource.Fetch<true>(uint32_t(u), uint32_t(v)),
						  ReferenceBilinear(aSource, uint32_t(u), uint32_t(v)))
					<< aSize.first << "x" << aSize.second << " at " << std::hex << u << ", " << v;
	}
}

#if defined(__SSE2__)
TEST(TexelFetchTest, VectorFilterMatchesTheScalarOne)
{
	std::mt19937 aRandom(99);
	std::uniform_int_distribution<uint32_t> aTexel;
	std::uniform_int_distribution<uint32_t> aFraction(0, 0xFFFF);
	const uint32_t aCorner[] = {0, 0xFFFFFFFFu, 0xFF000000u, 0x00FFFFFFu};
	for (int i = 0; i < 200000; ++i)
	{
		// The first 256 rounds give all four taps one extreme value, and the first 64 of them also
		// alternate the vertical factor between its limits, 1 and 0xFFFF. Later rounds use random
		// texels and factors from a fixed seed.
		uint32_t t[4];
		for (uint32_t& aTap : t)
			aTap = i < 256 ? aCorner[(i >> 2) & 3] : aTexel(aRandom);
		const uint32_t aU = (aFraction(aRandom) & 0xFFFE) + 1;
		const uint32_t aV = i < 64 ? 1 + (i & 1) * 0xFFFE : (aFraction(aRandom) & 0xFFFE) + 1;
		ASSERT_EQ(SWTri::TexelSource::FilterVector(t[0], t[1], t[2], t[3], aU, aV),
				  SWTri::TexelSource::FilterScalar(t[0], t[1], t[2], t[3], aU, aV))
			<< std::hex << t[0] << " " << t[1] << " " << t[2] << " " << t[3] << " " << aU << " " << aV;
	}
}
#endif
