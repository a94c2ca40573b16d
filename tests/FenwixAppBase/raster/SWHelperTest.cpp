/*
 * Tests the shape driver in two ways. With SpyTable in place the real triangle routines are
 * swapped for recorders, and the tests inspect the vertices, texture data and routine index in
 * gCalls. Without it the driver really draws into a Buffer, and coverage and colour are compared
 * with fixed values, with a floating-point reference or between pixel formats. Draw is the common
 * entry with defaults for the usual case. A test that needs both ways must draw first, because the
 * recorders write no pixels.
 */
#include "raster/SWHelper.h"

#include "RasterTestSupport.h"
#include "ReferenceRasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace Fenwix;
using namespace Fenwix::SWHelper;
using RasterTest::Buffer;

namespace
{

// Holds copies of the arguments, because the driver's own vertices and texture description need
// not outlive the call. The texels are only pointed to.
struct Call
{
	int mIndex;
	SWVertex mVerts[3];
	SWTextureInfo mTexture;
	SWDiffuse mGlobal;
};

// Global because a table entry is a plain function pointer and has nowhere to carry a recorder
// object.
std::vector<Call> gCalls;

// The index is a template argument, so every table entry gets its own function and a recorded call
// tells which entry was chosen.
template <int INDEX>
void Spy(SWVertex* pVerts, void*, unsigned, const SWTextureInfo* textureInfo, SWDiffuse& globalDiffuse)
{
	gCalls.push_back({INDEX, {pVerts[0], pVerts[1], pVerts[2]}, *textureInfo, globalDiffuse});
}

// Puts a recording spy in every table entry for the life of a test.
class SpyTable
{
public:
	SpyTable()
	{
		gCalls.clear();
		// All 128 entries are saved before the first one is replaced, so that the destructor can
		// put the real routines back for later tests.
		for (int i = 0; i < 128; ++i)
			mSaved[i] = SWTri_GetDrawTriFunc(i);
		Install<0>();
	}
	~SpyTable()
	{
		for (int i = 0; i < 128; ++i)
			Put(i, mSaved[i]);
	}

private:
	static void Put(int theIndex, DrawTriFunc theFunc)
	{
		// Splits an index into its flags: 16 for texture, 8 for texel alpha, 4 for vertex colour,
		// 2 for global colour, 1 for blend, and the two bits above for the format. Index 33 is
		// thus format 1 with blend only.
		const int aFormats[4] = {kFormat8888, kFormat888, kFormat565, kFormat555};
		SWTri_AddDrawTriFunc(theIndex & 16, theIndex & 8, theIndex & 4, theIndex & 2, aFormats[theIndex >> 5],
							 theIndex & 1, theFunc);
	}
	template <int INDEX> static void Install()
	{
		Put(INDEX, &Spy<INDEX>);
		// The recursion has to stop at compile time, since Spy<128> would have no entry in the
		// table.
		if constexpr (INDEX < 127)
			Install<INDEX + 1>();
	}

	DrawTriFunc mSaved[128];
};

XYZStruct Xyz(float x, float y, uint32_t theDiffuse = 0xFFFFFFFFu, float u = 0, float v = 0)
{
	return {x, y, u, v, theDiffuse};
}

const TRect<int> gClip(0, 0, 64, 64);

// The vertices are taken by value, because the driver receives a pointer through which it could
// change them.
void Draw(std::vector<XYZStruct> theVerts, Buffer<uint32_t>& theBuffer, const TRect<int>& theClip = gClip,
		  const Color& theColor = Color::White, bool vertexColor = true, const SWTexture* theTexture = nullptr,
		  int theFormat = kFormat8888, bool blend = false)
{
	SWDrawShapeTexels(theVerts.data(), int(theVerts.size()), theTexture, theColor, theClip, theBuffer.mPixels.data(),
					  int(theBuffer.BytePitch()), theFormat, blend, vertexColor);
}

int Fixed(float thePixels)
{
	return int(thePixels * 65536.0f);
}

} // namespace

TEST(DriverTest, CentredSquareCoversTheCallersPixels)
{
	// A 10 by 10 quad centred on (100, 100), moved up and left by half a pixel as a matrix draw is.
	Buffer<uint32_t> aBuffer(200, 200);
	// The driver samples at whole positions, so the span from 94.5 to 104.5 takes in 95 to 104,
	// exactly ten columns and rows.
	Draw({Xyz(94.5f, 94.5f), Xyz(104.5f, 94.5f), Xyz(94.5f, 104.5f), Xyz(104.5f, 104.5f)}, aBuffer,
		 TRect<int>(0, 0, 200, 200));
	std::map<int, std::vector<int>> anExpected;
	for (int y = 95; y <= 104; ++y)
		for (int x = 95; x <= 104; ++x)
			anExpected[y].push_back(x);
	EXPECT_EQ(aBuffer.Coverage(), anExpected);
}

TEST(DriverTest, StripKeepsTheWindingOfItsFirstTriangle)
{
	SpyTable aSpy;
	Buffer<uint32_t> aBuffer(64, 64);
	Draw({Xyz(1, 1), Xyz(9, 1), Xyz(1, 9), Xyz(9, 9), Xyz(17, 9)}, aBuffer);
	ASSERT_EQ(gCalls.size(), 3u);
	// Five vertices make three triangles. The second one is listed as vertices 1, 3, 2 to keep the
	// winding of the first. The third has all its corners on one line and is still passed on.
	const int aExpected[3][3][2] = {{{1, 1}, {9, 1}, {1, 9}}, {{9, 1}, {9, 9}, {1, 9}}, {{1, 9}, {9, 9}, {17, 9}}};
	for (int t = 0; t < 3; ++t)
		for (int i = 0; i < 3; ++i)
		{
			EXPECT_EQ(gCalls[t].mVerts[i].x, aExpected[t][i][0] << 16) << t << " " << i;
			EXPECT_EQ(gCalls[t].mVerts[i].y, aExpected[t][i][1] << 16) << t << " " << i;
		}
}

TEST(DriverTest, FlagsChooseTheRoutine)
{
	SpyTable aSpy;
	Buffer<uint32_t> aBuffer(64, 64);
	const uint32_t aTexels[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
	const SWTexture anOpaque = {aTexels, 2, 2, false};
	const SWTexture aTranslucent = {aTexels, 2, 2, true};
	// Claims alpha but has no texels, so neither the texture flag nor the texel alpha flag may be
	// set for it.
	const SWTexture aWithoutPixels = {nullptr, 2, 2, true};
	const std::vector<XYZStruct> aTriangle = {Xyz(1, 1), Xyz(9, 1), Xyz(1, 9)};
	struct Case
	{
		const SWTexture* mTexture;
		Color mColor;
		bool mVertexColor;
		bool mBlend;
		int mFormat;
		// The sum of the flags that SpyTable::Put takes apart. The translucent case on kFormat888
		// has everything but blend: 32 + 16 + 8 + 4 + 2 = 62. The unknown format 0x1234 falls back
		// to the first one and gives 16.
		int mIndex;
	} aCases[] = {
		{nullptr, Color::White, true, false, kFormat8888, 4},
		{nullptr, Color::White, true, true, kFormat8888, 5},
		{nullptr, Color(255, 255, 255, 254), true, false, kFormat8888, 6},
		{nullptr, Color::White, false, true, kFormat888, 33},
		{&anOpaque, Color::White, false, false, kFormat8888, 16},
		{&anOpaque, Color::White, false, true, kFormat8888, 25}, // bilinear always takes texel alpha
		{&aTranslucent, Color(0, 0, 0, 255), true, false, kFormat888, 62},
		{&aWithoutPixels, Color::White, true, true, kFormat565, 69},
		{&anOpaque, Color::White, false, false, kFormat555, 112},
		{&anOpaque, Color::White, false, false, 0x1234, 16},
	};
	for (const Case& c : aCases)
	{
		gCalls.clear();
		Draw(aTriangle, aBuffer, gClip, c.mColor, c.mVertexColor, c.mTexture, c.mFormat, c.mBlend);
		// The triangle lies wholly inside gClip, so no clipping can split it into several calls.
		ASSERT_EQ(gCalls.size(), 1u);
		EXPECT_EQ(gCalls[0].mIndex, c.mIndex);
	}
}

TEST(DriverTest, ConvertsVerticesToFixedPoint)
{
	SpyTable aSpy;
	Buffer<uint32_t> aBuffer(64, 64);
	const uint32_t aTexels[12] = {};
	const SWTexture aTexture = {aTexels, 4, 3, true};
	Draw({Xyz(1.5f, 2.25f, 0x80FF4001u, 0.5f, 1.0f), Xyz(9, 1, 0, 0.25f, 0), Xyz(1, 9, 0, 0, 0)}, aBuffer, gClip,
		 Color(10, 20, 30, 40), true, &aTexture);
	ASSERT_EQ(gCalls.size(), 1u);
	const Call& c = gCalls[0];
	EXPECT_EQ(c.mVerts[0].x, 0x18000);
	EXPECT_EQ(c.mVerts[0].y, 0x24000);
	EXPECT_EQ(c.mVerts[0].a, 0x800000);
	EXPECT_EQ(c.mVerts[0].r, 0xFF0000);
	EXPECT_EQ(c.mVerts[0].g, 0x400000);
	EXPECT_EQ(c.mVerts[0].b, 0x010000);
	// Texture positions arrive as fractions of the texture and leave in texels: u 0.5 * 4 = 2 and
	// v 1.0 * 3 = 3, both in 16.16.
	EXPECT_EQ(c.mVerts[0].u, 0x20000);
	EXPECT_EQ(c.mVerts[0].v, 0x30000);
	EXPECT_EQ(c.mVerts[1].u, 0x10000);
	EXPECT_EQ(c.mTexture.pTexture, aTexels);
	EXPECT_EQ(c.mTexture.pitch, 4);
	EXPECT_EQ(c.mTexture.endpos, 12u);
	EXPECT_EQ(c.mTexture.height, 3);
	// A row number in 16.16 shifted right by 14 is the row times 4, which is the pitch. The masks
	// hold width - 1 = 3 and height - 1 = 2 in the integer part.
	EXPECT_EQ(c.mTexture.vShift, 14u);
	EXPECT_EQ(c.mTexture.uMask, 0x30000u);
	EXPECT_EQ(c.mTexture.vMask, 0x20000u);
	// The global colour stays in plain 0 to 255 values, unlike the vertex colours, which are in
	// fixed point.
	EXPECT_EQ(c.mGlobal.a, 40u);
	EXPECT_EQ(c.mGlobal.r, 10u);
	EXPECT_EQ(c.mGlobal.g, 20u);
	EXPECT_EQ(c.mGlobal.b, 30u);
}

TEST(DriverTest, ClippingMakesAFanWithInterpolatedColours)
{
	SpyTable aSpy;
	Buffer<uint32_t> aBuffer(64, 64);
	// Crossing two corners of the clip rectangle: a polygon of six vertices, four fan triangles.
	Draw({Xyz(-10, 5, 0xFF000000u), Xyz(30, -10, 0xFFFF0000u), Xyz(30, 40, 0xFF0000FFu)}, aBuffer,
		 TRect<int>(0, 0, 21, 21));
	ASSERT_EQ(gCalls.size(), 4u);
	for (const Call& c : gCalls)
	{
		// A fan repeats its first vertex in every triangle, and it has to be identical bit for bit
		// so that the pieces meet without gaps.
		EXPECT_EQ(0, std::memcmp(&c.mVerts[0], &gCalls[0].mVerts[0], sizeof(SWVertex)));
		for (const SWVertex& v : c.mVerts)
		{
			EXPECT_GE(v.x, 0);
			// Clipping goes to the last column, 0 + 21 - 1 = 20, and not to the width.
			EXPECT_LE(v.x, 20 << 16);
			EXPECT_GE(v.y, 0);
			EXPECT_LE(v.y, 20 << 16);
		}
	}
	EXPECT_EQ(gCalls[0].mVerts[0].x, 0);
	// On the left edge at t = 10/40 from the outside vertex: red 63.75, truncated to 63.
	EXPECT_EQ(gCalls[0].mVerts[0].r, 63 << 16);
	// The third corner of one fan triangle is the second corner of the next.
	EXPECT_EQ(gCalls[1].mVerts[1].x, gCalls[0].mVerts[2].x);
	EXPECT_EQ(gCalls[1].mVerts[1].y, gCalls[0].mVerts[2].y);
}

TEST(DriverTest, ClipRectangleBoundsTheDrawing)
{
	Buffer<uint32_t> aBuffer(40, 40);
	const TRect<int> aClip(5, 6, 20, 10);
	// The triangle covers the whole clip rectangle, so only the rectangle decides what is drawn.
	Draw({Xyz(-100, -100), Xyz(300, -100), Xyz(-100, 300)}, aBuffer, aClip);
	std::map<int, std::vector<int>> anExpected;
	// The clipped polygon's right and bottom edges lie on the last column and row, which the fill
	// rule leaves undrawn.
	for (int y = 6; y < 15; ++y)
		for (int x = 5; x < 24; ++x)
			anExpected[y].push_back(x);
	EXPECT_EQ(aBuffer.Coverage(), anExpected);

	// Installed only now, because the first half of the test needs real pixels. This triangle ends
	// at x = -10, left of the clip, and must reach no routine.
	SpyTable aSpy;
	Draw({Xyz(-30, 0), Xyz(-10, 0), Xyz(-20, 30)}, aBuffer, aClip);
	EXPECT_TRUE(gCalls.empty());
}

TEST(DriverTest, RefusesUnusableInput)
{
	SpyTable aSpy;
	Buffer<uint32_t> aBuffer(64, 64);
	const float aNaN = std::numeric_limits<float>::quiet_NaN();
	const float anInfinity = std::numeric_limits<float>::infinity();
	const std::vector<XYZStruct> aTriangle = {Xyz(1, 1), Xyz(9, 1), Xyz(1, 9)};
	// A width of 32768 is more than the integer part of a signed 16.16 value can hold.
	Draw(aTriangle, aBuffer, TRect<int>(0, 0, 32768, 10));
	Draw(aTriangle, aBuffer, TRect<int>(-1, 0, 10, 10));
	Draw(aTriangle, aBuffer, TRect<int>(0, 0, 0, 10));
	// Left plus width exceeds the largest int, so the sum must not be trusted to show that the
	// rectangle is too far right.
	Draw(aTriangle, aBuffer, TRect<int>(2147483600, 0, 100, 10));
	// One coordinate that is not finite is enough to reject the triangle, since it has no
	// fixed-point value.
	Draw({Xyz(aNaN, 1), Xyz(9, 1), Xyz(1, 9)}, aBuffer);
	Draw({Xyz(1, anInfinity), Xyz(9, 1), Xyz(1, 9)}, aBuffer);
	Draw({Xyz(1, 1), Xyz(9, 1)}, aBuffer);
	EXPECT_TRUE(gCalls.empty());
	// Huge texture positions saturate instead of overflowing.
	const uint32_t aTexel = 0xFFFFFFFFu;
	const SWTexture aTexture = {&aTexel, 1, 1, false};
	// Unlike positions, unusable texture coordinates do not stop the draw: the triangle still
	// arrives once, even with a NaN among them.
	Draw({Xyz(1, 1, 0, 1e12f, -1e12f), Xyz(9, 1, 0, aNaN, 0), Xyz(1, 9)}, aBuffer, gClip, Color::White, false,
		 &aTexture);
	ASSERT_EQ(gCalls.size(), 1u);
	EXPECT_EQ(gCalls[0].mVerts[0].u, std::numeric_limits<int32_t>::max());
	EXPECT_EQ(gCalls[0].mVerts[0].v, std::numeric_limits<int32_t>::min());
}

TEST(DriverTest, WhiteGlobalColourAndVertexColoursDrawTheGouraudColours)
{
	Buffer<uint32_t> aBuffer(64, 64, 0xFF000000u);
	Draw({Xyz(0, 0, 0xFFFF0000u), Xyz(40, 0, 0xFFFF0000u), Xyz(0, 40, 0xFFFF0000u)}, aBuffer);
	EXPECT_EQ(aBuffer.At(3, 3), 0xFFFF0000u);
	// Additive and normal draw modes look the same on this path: the mode is not an argument here.
	Draw({Xyz(0, 0, 0xFF00FF00u), Xyz(40, 0, 0xFF00FF00u), Xyz(0, 40, 0xFF00FF00u)}, aBuffer, gClip,
		 Color(255, 255, 255, 128));
	// Green at half strength over the red of the first draw, so the order of the two matters. Both
	// channels end near 127, and alpha stays full over the opaque destination.
	EXPECT_EQ(aBuffer.At(3, 3), 0xFF7F7E00u);
}

TEST(DriverTest, SixteenBitTargets)
{
	Buffer<uint16_t> a565(16, 16);
	Buffer<uint16_t> a555(16, 16);
	std::vector<XYZStruct> aVerts = {Xyz(0, 0, 0xFFFF8000u), Xyz(12, 0, 0xFFFF8000u), Xyz(0, 12, 0xFFFF8000u)};
	// Called directly because Draw accepts only 32-bit buffers.
	SWDrawShapeTexels(aVerts.data(), 3, nullptr, Color::White, TRect<int>(0, 0, 16, 16), a565.mPixels.data(),
					  int(a565.BytePitch()), kFormat565, false, true);
	SWDrawShapeTexels(aVerts.data(), 3, nullptr, Color::White, TRect<int>(0, 0, 16, 16), a555.mPixels.data(),
					  int(a555.BytePitch()), kFormat555, false, true);
	// Red is full, and green 0x80 keeps its upper bits: 32 << 5 on top of 0xF800 gives 0xFC00.
	// With five green bits it is 16 << 5 on top of 0x7C00, giving 0x7E00.
	EXPECT_EQ(a565.At(2, 2), 0xFC00);
	EXPECT_EQ(a555.At(2, 2), 0x7E00);
	EXPECT_EQ(a565.Coverage(), a555.Coverage());
	EXPECT_EQ(Fixed(1.0f), 0x10000);
}

namespace
{

struct ComparisonStats
{
	int mCompared = 0;
	int mCoverageMismatches = 0;
	double mLargestColourError = 0;
};

// Draws one random opaque Gouraud triangle through the driver and compares it pixel by pixel with
// the reference. The driver samples at whole positions, so the vertices are moved up and left by
// half a pixel, as a matrix draw moves its corners.
void CompareWithReference(std::mt19937& theRandom, ComparisonStats& theStats)
{
	// After the shift by half a pixel the corners lie between 0.5 and 61.5, inside the clip
	// rectangle, so clipping plays no part in the comparison.
	std::uniform_real_distribution<float> aPosition(1.0f, 62.0f);
	std::uniform_int_distribution<int> aChannel(0, 255);
	std::array<RasterTest::ReferenceRasterizer::Point, 3> aPoints;
	std::vector<XYZStruct> aVerts;
	for (auto& aPoint : aPoints)
	{
		const float x = aPosition(theRandom);
		const float y = aPosition(theRandom);
		const uint32_t r = aChannel(theRandom), g = aChannel(theRandom), b = aChannel(theRandom);
		aPoint = {x, y, {255, double(r), double(g), double(b)}};
		aVerts.push_back(Xyz(x - 0.5f, y - 0.5f, 0xFF000000u | (r << 16) | (g << 8) | b));
	}
	const RasterTest::ReferenceRasterizer aReference(aPoints, 0.01);
	if (aReference.IsDegenerate())
		return;
	// Starts at zero while every triangle has full alpha, so a nonzero pixel means covered, even
	// where the colour is black.
	Buffer<uint32_t> aBuffer(64, 64);
	Draw(aVerts, aBuffer);
	for (int y = 0; y < 63; ++y)
		for (int x = 0; x < 63; ++x)
		{
			const RasterTest::ReferenceRasterizer::Coverage aCoverage = aReference.CoverageAt(x, y);
			// Within the tie band the reference accepts either answer, so such pixels are neither
			// counted nor compared.
			if (aCoverage == RasterTest::ReferenceRasterizer::kTie)
				continue;
			const uint32_t aPixel = aBuffer.At(x, y);
			++theStats.mCompared;
			if ((aCoverage == RasterTest::ReferenceRasterizer::kInside) != (aPixel != 0))
			{
				++theStats.mCoverageMismatches;
				// Where coverage disagrees there is no pair of colours to compare.
				continue;
			}
			if (aPixel == 0)
				continue;
			// Channels 1 to 3 are red, green and blue at shifts 16, 8 and 0. Alpha is left out
			// because it is 255 at every corner.
			for (int c = 1; c < 4; ++c)
			{
				const double aDrawn = double((aPixel >> (24 - 8 * c)) & 0xFF);
				theStats.mLargestColourError =
					std::max(theStats.mLargestColourError, std::fabs(aDrawn - aReference.ChannelAt(x, y, c)));
			}
		}
}

} // namespace

TEST(DriverTest, AgreesWithAFloatReferenceRasterizer)
{
	// Coverage agrees everywhere but within 1/100 pixel of an edge (exact ties, and the rounding of
	// 16.16 positions and steps); colour within 1.5 levels (channels are truncated, steps rounded).
	std::mt19937 aRandom(1234);
	ComparisonStats aStats;
	for (int i = 0; i < 400; ++i)
		CompareWithReference(aRandom, aStats);
	// Each triangle offers 63 * 63 = 3969 pixels. Asking for more than 3600 on average ensures
	// that ties and degenerate triangles have not emptied the comparison.
	EXPECT_GT(aStats.mCompared, 400 * 60 * 60);
	EXPECT_EQ(aStats.mCoverageMismatches, 0);
	EXPECT_LT(aStats.mLargestColourError, 1.5);
}

namespace
{

int FieldDifference(uint32_t theArgb, uint16_t thePixel, int theShift8888, int theShift16, int theBits)
{
	// Drops the low bits to bring the 32-bit channel down to the narrow field, so the difference
	// counts steps of that field. Green 0x80 with six bits becomes 32, the same as the green field
	// of 0xFC00.
	const int aFrom32 = int((theArgb >> theShift8888) & 0xFF) >> (8 - theBits);
	const int aFrom16 = int(thePixel >> theShift16) & ((1 << theBits) - 1);
	return std::abs(aFrom32 - aFrom16);
}

} // namespace

TEST(DriverTest, SixteenBitTexturedDrawsMatchThe32BitPathWithinTheirPrecision)
{
	// An 8 by 8 texture of every alpha class; opaque pixels match field for field, blended ones
	// within the rounding of the 16-bit weights.
	std::vector<uint32_t> aTexels(64);
	for (int i = 0; i < 64; ++i)
		aTexels[i] = (uint32_t(i * 37 % 256) << 24) | (uint32_t(i * 53 % 256) << 16) | (uint32_t(i * 91 % 256) << 8) |
					 uint32_t(i * 17 % 256);
	const SWTexture aTexture = {aTexels.data(), 8, 8, true};
	const std::vector<XYZStruct> aTriangles[] = {
		{Xyz(2, 3, 0xFFFFFFFFu, 0, 0), Xyz(40, 6, 0xFFFFFFFFu, 1, 0), Xyz(9, 45, 0xFFFFFFFFu, 0, 1)},
		{Xyz(50, 2, 0xFFFF8040u, 1, 0), Xyz(60, 55, 0x80FFFFFFu, 1, 1), Xyz(20, 30, 0xC040FF80u, 0, 0.5f)}};
	struct Variant
	{
		bool mBlend;
		bool mVertexColor;
		Color mColor;
	} aVariants[] = {{false, false, Color::White},
					 {true, false, Color::White},
					 {false, true, Color(200, 255, 128, 255)},
					 {true, true, Color(255, 255, 255, 160)}};
	for (const Variant& aVariant : aVariants)
		for (const auto& aTriangle : aTriangles)
		{
			// Opaque black here and zero in the 16-bit buffers are the same starting colour, so
			// blending begins alike on all three.
			Buffer<uint32_t> a32(64, 64, 0xFF000000u);
			Buffer<uint16_t> a565(64, 64);
			Buffer<uint16_t> a555(64, 64);
			const int aFormats[3] = {kFormat8888, kFormat565, kFormat555};
			void* aSurfaces[3] = {a32.mPixels.data(), a565.mPixels.data(), a555.mPixels.data()};
			const int aPitches[3] = {int(a32.BytePitch()), int(a565.BytePitch()), int(a555.BytePitch())};
			for (int f = 0; f < 3; ++f)
			{
				// Every draw gets a fresh copy, so nothing the driver might do to the vertices
				// carries over to the next format.
				std::vector<XYZStruct> aVerts = aTriangle;
				SWDrawShapeTexels(aVerts.data(), 3, &aTexture, aVariant.mColor, TRect<int>(0, 0, 64, 64), aSurfaces[f],
								  aPitches[f], aFormats[f], aVariant.mBlend, aVariant.mVertexColor);
			}
			int aLargest = 0;
			// The whole surface is compared, undrawn pixels included, so a difference in coverage
			// would show up here too.
			for (size_t i = 0; i < a32.mPixels.size(); ++i)
			{
				const uint32_t p = a32.mPixels[i];
				aLargest = std::max(
					{aLargest, FieldDifference(p, a565.mPixels[i], 16, 11, 5),
					 FieldDifference(p, a565.mPixels[i], 8, 5, 6), FieldDifference(p, a565.mPixels[i], 0, 0, 5),
					 FieldDifference(p, a555.mPixels[i], 16, 10, 5), FieldDifference(p, a555.mPixels[i], 8, 5, 5),
					 FieldDifference(p, a555.mPixels[i], 0, 0, 5)});
			}
			// One step of the narrow field is allowed for rounding in the blend weights.
			EXPECT_LE(aLargest, 1) << "blend " << aVariant.mBlend << " vertex colour " << aVariant.mVertexColor;
		}
}

TEST(DriverTest, VertexOnAClipEdgeStaysAndItsColourIsKept)
{
	SpyTable aSpy;
	Buffer<uint32_t> aBuffer(64, 64);
	// The clip ends at 20, so two of the corners lie exactly on its edges. They count as inside:
	// one triangle comes out, and no colour is replaced by an interpolated one.
	Draw({Xyz(0, 0, 0xFF102030u), Xyz(20, 0, 0xFF405060u), Xyz(0, 20, 0xFF708090u)}, aBuffer, TRect<int>(0, 0, 21, 21));
	ASSERT_EQ(gCalls.size(), 1u);
	EXPECT_EQ(gCalls[0].mVerts[1].x, 20 << 16);
	EXPECT_EQ(gCalls[0].mVerts[1].r, 0x40 << 16);
	EXPECT_EQ(gCalls[0].mVerts[2].b, 0x90 << 16);
}

