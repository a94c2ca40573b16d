/*
 * Pins down how a triangle is prepared and filled. The set-up tests run a filler's SetUp alone and
 * compare its 16.16 edges, widths and gradients with worked numbers; the edge-walk tests draw into
 * small buffers and compare the pixels. Each group has a test that feeds the same shape in every
 * vertex order. Rows and columns count from the rounded-up start edge up to, but not including,
 * the rounded-up end edge, so neighbours that share an edge do not overlap.
 */
#include "RasterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <random>

using namespace Fenwix;
using namespace RasterTest;

namespace
{

typedef SWTri::Filler<SWTri::Pixel8888, true, false, true, false, false> TexturedGouraudFiller;

// The worked triangle: v0 (10.25, 10.5), v1 (30.75, 20.25), v2 (0.5, 40.75) with colours and texels.
std::vector<SWVertex> WorkedTriangle()
{
	return {Vertex(10.25, 10.5, 0xFFC86400, 0, 0), Vertex(30.75, 20.25, 0x800064FF, 64, 0),
			Vertex(0.5, 40.75, 0x00646400, 0, 64)};
}

uint32_t gScratch = 0;
const SWDiffuse gWhite = {255, 255, 255, 255};

// Runs SetUp without drawing, which is why one scratch word and a pitch of 0 suffice. The returned
// filler points to the vertices it was given, so theVerts must outlive it if v0 or v1 is read; the
// numeric fields stay usable after a temporary vector is gone.
TexturedGouraudFiller SetUpOf(const std::vector<SWVertex>& theVerts, bool* theDrawn = nullptr)
{
	const SWTextureInfo aTexture = {};
	TexturedGouraudFiller aFiller(&gScratch, 0, &aTexture, gWhite);
	const bool aDrawn = aFiller.SetUp(&theVerts[0], &theVerts[1], &theVerts[2]);
	if (theDrawn != nullptr)
		*theDrawn = aDrawn;
	return aFiller;
}

void ExpectWorkedGeometry(const TexturedGouraudFiller& f)
{
	EXPECT_EQ(f.y0, 11);
	EXPECT_EQ(f.y1, 21);
	EXPECT_EQ(f.y2, 41);
	EXPECT_EQ(f.oneOverHeight, 141982389);
	EXPECT_EQ(f.ldx, -21124);
	EXPECT_EQ(f.topHeight, 638976);
	EXPECT_EQ(f.mid, 465785);
	EXPECT_EQ(f.subPix, 32768);
	EXPECT_EQ(f.lx, 661182);
	EXPECT_EQ(f.oneOverWidth, 181661571);
}

std::array<int32_t, 4> Colours(const SWTri::Attributes<true, true>& theAttributes)
{
	return {theAttributes.q[SWTri::kA], theAttributes.q[SWTri::kR], theAttributes.q[SWTri::kG],
			theAttributes.q[SWTri::kB]};
}

} // namespace

TEST(TriangleSetUpTest, WorkedExampleInEveryVertexOrder)
{
	std::vector<SWVertex> aVerts = WorkedTriangle();
	// next_permutation stops once it wraps to the sorted order, so starting sorted is what makes
	// the loop visit all 6 orders.
	std::sort(aVerts.begin(), aVerts.end(), [](const SWVertex& a, const SWVertex& b) { return a.x < b.x; });
	do
	{
		bool aDrawn = false;
		const TexturedGouraudFiller f = SetUpOf(aVerts, &aDrawn);
		ASSERT_TRUE(aDrawn);
		ExpectWorkedGeometry(f);
		// Alpha drops from 255 to 0 over 30.25 rows, which makes ld -552453, and half a row of it
		// gives lq = 16711680 - 276227. Along the row through v1 it goes from 172.8 at mid to 128
		// at v1, 23.64 pixels away, so d is about -1.895 per pixel.
		EXPECT_EQ(Colours(f.ld), (std::array<int32_t, 4>{-552453, -216648, 0, 0}));
		EXPECT_EQ(Colours(f.lq), (std::array<int32_t, 4>{16435453, 12998876, 6553600, 0}));
		EXPECT_EQ(Colours(f.d), (std::array<int32_t, 4>{-124210, -465044, 0, 706843}));
		EXPECT_EQ(f.ld.q[SWTri::kU], 0);
		EXPECT_EQ(f.ld.q[SWTri::kV], 138654);
		EXPECT_EQ(f.lq.q[SWTri::kU], 0);
		EXPECT_EQ(f.lq.q[SWTri::kV], 69327);
		EXPECT_EQ(f.d.q[SWTri::kU], 177403);
		EXPECT_EQ(f.d.q[SWTri::kV], -57180);
	} while (std::next_permutation(aVerts.begin(), aVerts.end(),
								   [](const SWVertex& a, const SWVertex& b) { return a.x < b.x; }));
}

TEST(TriangleSetUpTest, GlobalColourFoldedIntoCopiesOfTheVertexColours)
{
	std::vector<SWVertex> aVerts = WorkedTriangle();
	const SWDiffuse aGlobal = {128, 255, 255, 255};
	for (SWVertex& aVertex : aVerts)
		SWTri::FoldGlobalColour(aVertex, aGlobal);
	const TexturedGouraudFiller f = SetUpOf(aVerts);
	ExpectWorkedGeometry(f);
	EXPECT_EQ(Colours(f.ld), (std::array<int32_t, 4>{-276227, -215802, 0, 0}));
	EXPECT_EQ(Colours(f.lq), (std::array<int32_t, 4>{8217726, 12948099, 6528000, 0}));
	EXPECT_EQ(Colours(f.d), (std::array<int32_t, 4>{-62105, -463227, 0, 704082}));

	// Folding multiplies by the global level and divides by 256, not 255: 0xFF0000 × 255 / 256 is
	// 0xFE0100. A global of 255 therefore still darkens slightly, while 128 halves exactly and 0
	// clears.
	SWVertex aVertex = Vertex(0, 0, 0xFFFFFFFF);
	SWTri::FoldGlobalColour(aVertex, {255, 128, 0, 255});
	EXPECT_EQ(aVertex.a, 0xFE0100);
	EXPECT_EQ(aVertex.r, 0x7F8000);
	EXPECT_EQ(aVertex.g, 0);
	EXPECT_EQ(aVertex.b, 0xFE0100);
}

TEST(TriangleSetUpTest, SecondWorkedExample)
{
	const TexturedGouraudFiller f =
		SetUpOf({Vertex(3.0, 6.5, 0x00FFFFFF), Vertex(1.0, 0.5, 0xFFFFFFFF), Vertex(9.0, 2.0, 0xFFFFFFFF)});
	// Sorted by y the vertices are (1, 0.5), (9, 2) and (3, 6.5), so the height is 6 and the top
	// part 1.5. ldx is 2 / 6 rounded down to 21845, which leaves mid one unit short of 1.5. Alpha
	// loses 42.5 per row and gains 8.5 per pixel, less two units of rounding.
	EXPECT_EQ(f.y0, 1);
	EXPECT_EQ(f.y1, 2);
	EXPECT_EQ(f.y2, 7);
	EXPECT_EQ(f.oneOverHeight, 715827882);
	EXPECT_EQ(f.ldx, 21845);
	EXPECT_EQ(f.topHeight, 98304);
	EXPECT_EQ(f.mid, 98303);
	EXPECT_EQ(f.subPix, 32768);
	EXPECT_EQ(f.lx, 76458);
	EXPECT_EQ(f.oneOverWidth, 572661141);
	EXPECT_EQ(f.ld.q[SWTri::kA], -2785280);
	EXPECT_EQ(f.lq.q[SWTri::kA], 15319040);
	EXPECT_EQ(f.d.q[SWTri::kA], 557054);
}

TEST(TriangleSetUpTest, DegenerateAndEdgeShapes)
{
	bool aDrawn = false;
	const TexturedGouraudFiller f = SetUpOf({Vertex(5, 3), Vertex(9, 8), Vertex(7, 8)}, &aDrawn);
	EXPECT_TRUE(aDrawn);
	EXPECT_EQ(f.y0, 3);
	EXPECT_EQ(f.y1, 8);
	EXPECT_EQ(f.y2, 8);
	EXPECT_EQ(f.ldx, 26214);
	EXPECT_EQ(f.topHeight, 327680);
	EXPECT_EQ(f.mid, 458750);

	// Equal y keep the array order.
	const std::vector<SWVertex> aFlatTop = {Vertex(9, 3), Vertex(5, 3), Vertex(7, 8)};
	const TexturedGouraudFiller aTop = SetUpOf(aFlatTop);
	EXPECT_EQ(aTop.v0, &aFlatTop[0]);
	EXPECT_EQ(aTop.v1, &aFlatTop[1]);
	EXPECT_EQ(aTop.topHeight, 0);
	EXPECT_EQ(aTop.mid, aTop.v0->x);

	// Here v1 lies left of the long edge, so the width is 0 - 20 and its reciprocal is negative.
	// The sign carries into d, which stays a step to the right: alpha falls 12.75 per pixel from
	// 255 at x 0.
	const TexturedGouraudFiller aLeft =
		SetUpOf({Vertex(20, 0, 0x00000000), Vertex(0, 10, 0xFF000000), Vertex(20, 20, 0x00000000)});
	EXPECT_EQ(aLeft.mid, 1310720);
	EXPECT_EQ(aLeft.oneOverWidth, -214748364);
	EXPECT_EQ(aLeft.d.q[SWTri::kA], -835584);

	// Points on one line still pass: 2^32 / 20 is truncated, so ldx is 65535 and mid misses v1 by
	// 10 units. The width is then 10 / 65536 of a pixel, and 2^48 / 10 needs more than 32 bits.
	const TexturedGouraudFiller aLine = SetUpOf({Vertex(0, 0), Vertex(10, 10), Vertex(20, 20)}, &aDrawn);
	EXPECT_TRUE(aDrawn);
	EXPECT_EQ(aLine.ldx, 65535);
	EXPECT_EQ(aLine.mid, 655350);
	EXPECT_EQ(aLine.oneOverWidth, 28147497671065);

	// Three shapes are refused: coincident top vertices leave a width of exactly 0, y values from
	// 10.1 to 10.9 all round up to row 11, and equal y values give no height.
	SetUpOf({Vertex(0, 0), Vertex(0, 0), Vertex(20, 20)}, &aDrawn);
	EXPECT_FALSE(aDrawn);
	SetUpOf({Vertex(1, 10.1), Vertex(5, 10.5), Vertex(2, 10.9)}, &aDrawn);
	EXPECT_FALSE(aDrawn);
	SetUpOf({Vertex(1, 10), Vertex(5, 10), Vertex(2, 10)}, &aDrawn);
	EXPECT_FALSE(aDrawn);
}

namespace
{

struct Span
{
	int mRow;
	int mFirst;
	int mLast;
};

struct CoverageCase
{
	const char* mName;
	std::array<std::array<double, 2>, 3> mVerts;
	std::vector<Span> mSpans;
};

// Both ends of a span are inclusive, and a row without pixels gets no entry, so an empty span list
// gives an empty map.
std::map<int, std::vector<int>> ExpectedRows(const std::vector<Span>& theSpans)
{
	std::map<int, std::vector<int>> aRows;
	for (const Span& aSpan : theSpans)
		for (int x = aSpan.mFirst; x <= aSpan.mLast; ++x)
			aRows[aSpan.mRow].push_back(x);
	return aRows;
}

std::map<int, std::vector<int>> Coverage(std::vector<SWVertex> theVerts)
{
	Buffer<uint32_t> aBuffer(40, 24);
	Fill<SWTri::Pixel8888, false, false, true, false, false>(theVerts, aBuffer);
	return aBuffer.Coverage();
}

// In LongEdgeLeft the edges at row 2 are at 2.25 and 4, giving column 3 alone; at row 5 they are
// at 3 and 10, giving 3 to 9. SquareUpperHalf and SquareLowerHalf share a diagonal and together
// fill a 4 by 4 square, 10 + 6 = 16 pixels, with none drawn twice. ThinSliver has no whole column
// between its edges, so it has no spans.
const std::vector<CoverageCase> gCoverageCases = {
	{"FlatTopHalfSquare",
	 {{{0, 0}, {8, 0}, {0, 8}}},
	 {{0, 0, 7}, {1, 0, 6}, {2, 0, 5}, {3, 0, 4}, {4, 0, 3}, {5, 0, 2}, {6, 0, 1}, {7, 0, 0}}},
	{"LongEdgeLeft",
	 {{{2, 1}, {10, 5}, {4, 9}}},
	 {{2, 3, 3}, {3, 3, 5}, {4, 3, 7}, {5, 3, 9}, {6, 4, 8}, {7, 4, 6}, {8, 4, 5}}},
	{"LongEdgeRight",
	 {{{10, 1}, {2, 5}, {8, 9}}},
	 {{2, 8, 9}, {3, 6, 9}, {4, 4, 9}, {5, 2, 8}, {6, 4, 8}, {7, 5, 8}, {8, 7, 8}}},
	{"HalfPixelCorners",
	 {{{0.5, 0.5}, {8.5, 0.5}, {0.5, 8.5}}},
	 {{1, 1, 7}, {2, 1, 6}, {3, 1, 5}, {4, 1, 4}, {5, 1, 3}, {6, 1, 2}, {7, 1, 1}}},
	{"RoundedLongEdgeStep",
	 {{{25, 0}, {30, 9}, {5 + 1 / 65536.0, 10 + 1 / 65536.0}}},
	 {{1, 23, 25},
	  {2, 21, 26},
	  {3, 19, 26},
	  {4, 17, 27},
	  {5, 15, 27},
	  {6, 13, 28},
	  {7, 11, 28},
	  {8, 9, 29},
	  {9, 7, 29},
	  {10, 5, 5}}},
	{"FlatTop", {{{1, 1}, {9, 1}, {5, 6}}}, {{1, 1, 8}, {2, 2, 8}, {3, 3, 7}, {4, 4, 6}, {5, 5, 5}}},
	{"FlatBottom", {{{5, 1}, {1, 6}, {9, 6}}}, {{2, 5, 5}, {3, 4, 6}, {4, 3, 7}, {5, 2, 8}}},
	{"OneRowHigh", {{{2, 0.25}, {6, 0.5}, {3, 1.5}}}, {{1, 3, 4}}},
	{"SquareUpperHalf", {{{0, 0}, {4, 0}, {4, 4}}}, {{0, 0, 3}, {1, 1, 3}, {2, 2, 3}, {3, 3, 3}}},
	{"SquareLowerHalf", {{{0, 0}, {4, 4}, {0, 4}}}, {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}}},
	{"ThinSliver", {{{5, 0}, {5.25, 10}, {5.125, 20}}}, {}},
	{"NarrowerThanAPixel", {{{3.25, 0}, {3.875, 0}, {3.5, 5}}}, {}},
	{"NarrowOverAColumn", {{{3.75, 0}, {4.25, 0}, {4, 4}}}, {{0, 4, 4}, {1, 4, 4}, {2, 4, 4}, {3, 4, 4}}},
	{"TwoHalves", {{{1, 0.5}, {9, 2}, {3, 6.5}}}, {{1, 2, 3}, {2, 2, 8}, {3, 2, 7}, {4, 3, 6}, {5, 3, 4}, {6, 3, 3}}},
	{"WithinOneRow", {{{0, 10.25}, {8, 10.5}, {3, 10.75}}}, {}},
	{"TwoRows", {{{0, 10}, {8, 10}, {0, 12}}}, {{10, 0, 7}, {11, 0, 3}}},
	{"CoincidentTop", {{{0, 0}, {0, 0}, {20, 20}}}, {}},
	{"AllOnOneRow", {{{0, 10}, {5, 10}, {9, 10}}}, {}},
};

} // namespace

TEST(EdgeWalkTest, CoverageOfEveryVertexOrder)
{
	for (const CoverageCase& aCase : gCoverageCases)
	{
		SCOPED_TRACE(aCase.mName);
		std::array<int, 3> anOrder = {0, 1, 2};
		do
		{
			std::vector<SWVertex> aVerts;
			for (int i : anOrder)
				aVerts.push_back(Vertex(aCase.mVerts[i][0], aCase.mVerts[i][1]));
			EXPECT_EQ(Coverage(aVerts), ExpectedRows(aCase.mSpans));
		} while (std::next_permutation(anOrder.begin(), anOrder.end()));
	}
}

TEST(EdgeWalkTest, InterpolatesAlongTheSpanFromTheLongEdge)
{
	// Alpha at (2, 1) is 240.83 and at (3, 1) 249.33: opaque; at (2, 2) 195.50: blended.
	std::vector<SWVertex> aVerts = {Vertex(1.0, 0.5, 0xFFFFFFFF), Vertex(9.0, 2.0, 0xFFFFFFFF),
									Vertex(3.0, 6.5, 0x00FFFFFF)};
	Buffer<uint32_t> aBuffer(12, 8, 0xFF000000u);
	Fill<SWTri::Pixel888, false, false, true, false, false>(aVerts, aBuffer);
	EXPECT_EQ(aBuffer.At(2, 1), 0xFFFFFFFFu);
	EXPECT_EQ(aBuffer.At(3, 1), 0xFFFFFFFFu);
	EXPECT_EQ(aBuffer.At(2, 2), 0xFFC2C2C2u); // 255 × 195 / 256
}

TEST(EdgeWalkTest, SixteenBitRowsFollowThePitch)
{
	// An odd byte pitch loses its last byte: 19 bytes make rows 9 pixels apart.
	std::vector<uint16_t> aPixels(9 * 6 + 1, 0);
	std::vector<SWVertex> aVerts = {Vertex(0, 0), Vertex(4, 0), Vertex(0, 4)};
	SWTextureInfo anEmpty = {};
	SWDiffuse aGlobal = gWhite;
	SWTri::SWTri_DrawTriangle<SWTri::Pixel565, false, false, true, false, false>(aVerts.data(), aPixels.data(), 19,
																				 &anEmpty, aGlobal);
	EXPECT_EQ(aPixels[0], 0xFFFF);
	EXPECT_EQ(aPixels[3], 0xFFFF);
	EXPECT_EQ(aPixels[4], 0);
	// Row 1 starts at index 9 and row 3 at 27, where a single pixel is left; a pitch rounded up to
	// 10 would put row 3 at 30.
	EXPECT_EQ(aPixels[9], 0xFFFF);
	EXPECT_EQ(aPixels[9 + 3], 0);
	EXPECT_EQ(aPixels[27], 0xFFFF);
	EXPECT_EQ(aPixels[28], 0);
}

TEST(EdgeWalkTest, UntexturedWithoutVertexColourDrawsNothing)
{
	std::vector<SWVertex> aVerts = {Vertex(0, 0), Vertex(8, 0), Vertex(0, 8)};
	// The background is not 0, so that even a written zero would be noticed.
	Buffer<uint32_t> aBuffer(10, 10, 0x12345678u);
	Fill<SWTri::Pixel8888, false, false, false, true, false>(aVerts, aBuffer, nullptr, {255, 0, 0, 0});
	Fill<SWTri::Pixel8888, false, true, false, false, true>(aVerts, aBuffer);
	Buffer<uint16_t> aShort(10, 10, 0x1234);
	std::vector<SWVertex> aCopy = aVerts;
	Fill<SWTri::Pixel555, false, false, false, true, false>(aCopy, aShort, nullptr, {255, 0, 0, 0});
	EXPECT_TRUE(aBuffer.Coverage(0x12345678u).empty());
	EXPECT_TRUE(aShort.Coverage(0x1234).empty());
}

TEST(EdgeWalkTest, CallerVerticesStayUnchangedAndRedrawsMatch)
{
	std::vector<SWVertex> aVerts = {Vertex(0, 0, 0xFFFF0000), Vertex(12, 2, 0x8000FF00), Vertex(3, 9, 0xC00000FF)};
	const std::vector<SWVertex> aBefore = aVerts;
	// These levels would reveal a fold into the caller's own vertices: an alpha of 255 becomes 199
	// on the first draw and would become 155 on the second, so the two buffers would differ.
	const SWDiffuse aGlobal = {200, 128, 255, 64};
	Buffer<uint32_t> aFirst(16, 12, 0xFF202020u);
	Buffer<uint32_t> aSecond(16, 12, 0xFF202020u);
	Fill<SWTri::Pixel8888, false, false, true, true, false>(aVerts, aFirst, nullptr, aGlobal);
	Fill<SWTri::Pixel8888, false, false, true, true, false>(aVerts, aSecond, nullptr, aGlobal);
	EXPECT_EQ(aFirst.mPixels, aSecond.mPixels);
	for (size_t i = 0; i < aVerts.size(); ++i)
		EXPECT_EQ(0, std::memcmp(&aVerts[i], &aBefore[i], sizeof(SWVertex)));
}

TEST(EdgeWalkTest, CollinearVerticesWithColoursDrawWithinTheirExtent)
{
	std::vector<SWVertex> aVerts = {Vertex(0, 0, 0xFF102030), Vertex(10, 10, 0x80FFFFFF), Vertex(20, 20, 0x00000000)};
	Buffer<uint32_t> aBuffer(24, 24);
	Fill<SWTri::Pixel8888, false, false, true, false, false>(aVerts, aBuffer);
	// Only rounding gives such a triangle any width, so its colour steps per pixel are huge.
	// Coverage may be empty; what is drawn has to stay within one column of the diagonal.
	for (const auto& aRow : aBuffer.Coverage())
		for (int x : aRow.second)
			EXPECT_LE(std::abs(x - aRow.first), 1) << "row " << aRow.first;
}

TEST(EdgeWalkTest, SliversTooFlatForTheirSlopeStayInTheirColumns)
{
	// Edges that run hundreds of pixels sideways within a hundredth of a row while crossing row 1.
	std::mt19937 aRandom(17);
	// 500 columns within 0.01 of a row is a slope of 50000 per row, more than the 32767 that
	// signed 16.16 can hold. The fixed seed repeats the same triangles in each run.
	std::uniform_real_distribution<double> aNearRow(0.99, 1.01);
	std::uniform_real_distribution<double> aColumn(100, 1000);
	for (int i = 0; i < 500; ++i)
	{
		std::vector<SWVertex> aVerts = {Vertex(aColumn(aRandom), aNearRow(aRandom)),
										Vertex(aColumn(aRandom), aNearRow(aRandom)),
										Vertex(aColumn(aRandom), i % 2 == 0 ? aNearRow(aRandom) : 3.0)};
		int32_t aMin = INT32_MAX;
		int32_t aMax = INT32_MIN;
		for (const SWVertex& aVertex : aVerts)
		{
			aMin = std::min(aMin, aVertex.x >> 16);
			aMax = std::max(aMax, (aVertex.x + 0xFFFF) >> 16);
		}
		Buffer<uint32_t> aBuffer(1200, 5);
		Fill<SWTri::Pixel8888, false, false, true, false, false>(aVerts, aBuffer);
		for (const auto& aRow : aBuffer.Coverage())
		{
			// No vertex lies below 3.0 and the end row is exclusive, so 2 is the last row
			// possible; aMax is exclusive in the same way.
			EXPECT_LE(aRow.first, 2);
			EXPECT_GE(aRow.second.front(), aMin);
			EXPECT_LT(aRow.second.back(), aMax);
		}
	}
}

TEST(EdgeWalkTest, SameEdgeSharedByTwoTrianglesDrawsEachPixelOnce)
{
	Buffer<uint32_t> aCount(20, 20);
	// The edge from (1.3, 0.7) to (12.6, 18.4) is the long edge of both triangles, on the left of
	// the first and on the right of the second.
	const std::vector<std::array<SWVertex, 3>> aQuad = {{Vertex(1.3, 0.7), Vertex(17.2, 3.1), Vertex(12.6, 18.4)},
														{Vertex(1.3, 0.7), Vertex(12.6, 18.4), Vertex(0.4, 14.9)}};
	for (const auto& aTriangle : aQuad)
	{
		// A fresh buffer per triangle lets overlaps be counted, which drawing both into one would
		// hide. A gap at the seam would still pass.
		Buffer<uint32_t> aBuffer(20, 20);
		std::vector<SWVertex> aVerts(aTriangle.begin(), aTriangle.end());
		Fill<SWTri::Pixel8888, false, false, true, false, false>(aVerts, aBuffer);
		for (size_t i = 0; i < aBuffer.mPixels.size(); ++i)
			aCount.mPixels[i] += aBuffer.mPixels[i] != 0 ? 1 : 0;
	}
	for (uint32_t aHits : aCount.mPixels)
		EXPECT_LE(aHits, 1u);
}
