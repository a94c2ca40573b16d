/*
 * Drives the polygon fills of Graphics and checks the spans they hand to the destination image.
 * Most tests draw into a RecordingImage, where one entry of mCalls holds the call as text together
 * with its spans, so clip, translation and colour are checked without reading pixels; one test
 * fills a MemoryImage and compares its bits. Anti-aliased fills also carry a coverage grid, which
 * CoverageOfSpans turns into a value per pixel. A recording that is used twice has to be cleared
 * in between, since OnlyCall expects a single entry.
 */
#include "graphics/Graphics.h"

#include "images/MemoryImage.h"
#include "support/RecordingImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

using namespace Fenwix;

namespace
{

typedef std::vector<TPoint<int>> Polygon;

const Polygon TRIANGLE = {{0, 0}, {10, 0}, {0, 10}};
const Polygon SQUARE = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// A U open at the top: arms x 0..3 and 7..10, joined below y 6.
const Polygon U_SHAPE = {{0, 0}, {3, 0}, {3, 6}, {7, 6}, {7, 0}, {10, 0}, {10, 10}, {0, 10}};

// Flattens spans to {y, x, width} so that whole lists can be compared and printed by the test
// framework. The order is kept, so a test that compares full lists also fixes the order in which
// the spans arrive.
std::vector<std::vector<int>> SpanRows(const std::vector<Span>& theSpans)
{
	std::vector<std::vector<int>> aRows;
	for (const Span& aSpan : theSpans)
		aRows.push_back({aSpan.mY, aSpan.mX, aSpan.mWidth});
	return aRows;
}

// The reference points into theImage.mCalls, so it must not be used after that list is cleared or
// another call is recorded. With more than one call the test is marked as failed but goes on with
// the last of them.
const RecordedCall& OnlyCall(const RecordingImage& theImage)
{
	EXPECT_EQ(theImage.mCalls.size(), 1u);
	return theImage.mCalls.back();
}

TEST(GraphicsPolygonTest, TriangleFillsPixelCentresInside)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	g.PolyFill(TRIANGLE.data(), 3, false);
	const RecordedCall& aCall = OnlyCall(anImage);
	EXPECT_EQ(aCall.mText, "FillScanLines 10 rgba(0,0,0,255) 0");
	ASSERT_EQ(aCall.mSpans.size(), 10u);
	// The centre line of row y meets the slanted edge x + y = 10 at x = 9.5 - y, and a centre
	// lying on that edge counts as inside. Row 0 therefore takes pixels 0 to 9 and row 9 takes one
	// pixel.
	for (int y = 0; y < 10; y++)
		EXPECT_EQ(SpanRows({aCall.mSpans[y]})[0], (std::vector<int>{y, 0, 10 - y}));
}

TEST(GraphicsPolygonTest, SquareFillsExactlyItsPixelsWhateverTheVertexOrder)
{
	// Reversing the vertices flips the winding, and the rotated list starts at the opposite
	// corner. Neither may change the spans.
	const Polygon aReversed(SQUARE.rbegin(), SQUARE.rend());
	const Polygon aRotated = {{10, 10}, {0, 10}, {0, 0}, {10, 0}};
	for (const Polygon& aPolygon : {SQUARE, aReversed, aRotated})
	{
		RecordingImage anImage(100, 100);
		Graphics g(&anImage);
		g.PolyFill(aPolygon.data(), 4, false);
		std::vector<std::vector<int>> anExpected;
		for (int y = 0; y < 10; y++)
			anExpected.push_back({y, 0, 10});
		EXPECT_EQ(SpanRows(OnlyCall(anImage).mSpans), anExpected);
	}
}

TEST(GraphicsPolygonTest, ConcaveShapeGivesTwoSpansOnRowsCrossingBothArms)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	g.PolyFill(U_SHAPE.data(), static_cast<int>(U_SHAPE.size()), false);
	// Spans are grouped by row, but keep their order of arrival within it, so the left arm has to
	// be handed over before the right one.
	std::map<int, std::vector<std::vector<int>>> aByRow;
	for (const Span& aSpan : OnlyCall(anImage).mSpans)
		aByRow[aSpan.mY].push_back({aSpan.mX, aSpan.mWidth});
	ASSERT_EQ(aByRow.size(), 10u);
	// Row 5 has its centre at 5.5, above the floor of the notch at y 6, and is still split; row 6
	// has its centre at 6.5 and runs through as one span of 10.
	for (int y = 0; y < 6; y++)
		EXPECT_EQ(aByRow[y], (std::vector<std::vector<int>>{{0, 3}, {7, 3}})) << y;
	for (int y = 6; y < 10; y++)
		EXPECT_EQ(aByRow[y], (std::vector<std::vector<int>>{{0, 10}})) << y;
}

TEST(GraphicsPolygonTest, SpansAreCutToTheClipAndMovedByTheTranslation)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	// The clip holds x 2 to 6 and y 3 to 6. The polygon reaches far above and below it, so four
	// rows of five pixels remain.
	g.SetClipRect(2, 3, 5, 4);
	const Polygon aTall = {{0, -50}, {10, -50}, {10, 50}, {0, 50}};
	g.PolyFill(aTall.data(), 4, false);
	std::vector<std::vector<int>> anExpected;
	for (int y = 3; y < 7; y++)
		anExpected.push_back({y, 2, 5});
	EXPECT_EQ(SpanRows(OnlyCall(anImage).mSpans), anExpected);

	// The first recording must go before the second fill, or OnlyCall would count two calls.
	// Clearing the clip matters too: the moved square lies outside the old one.
	anImage.mCalls.clear();
	g.ClearClipRect();
	g.Translate(20, 30);
	g.PolyFill(SQUARE.data(), 4, false);
	const std::vector<Span> aSpans = OnlyCall(anImage).mSpans;
	ASSERT_EQ(aSpans.size(), 10u);
	EXPECT_EQ(SpanRows({aSpans.front()})[0], (std::vector<int>{30, 20, 10}));
	EXPECT_EQ(SpanRows({aSpans.back()})[0], (std::vector<int>{39, 20, 10}));
}

TEST(GraphicsPolygonTest, ConvexPolygonsAreOfferedToTheImageFirst)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	// The hardware path gets the translation as whole numbers cut toward zero, 5 and -2, while the
	// vertices are passed on unmoved. The zero alpha shows that a fully transparent colour does
	// not stop a polygon fill.
	g.TranslateF(5.7f, -2.5f);
	g.SetColor(Color(1, 2, 3, 0));
	// A true result means the image has drawn the polygon itself, so no scan lines may follow. The
	// anti-aliased fill makes the very same offer.
	anImage.mPolyFill3DResult = true;
	g.PolyFill(SQUARE.data(), 4, true);
	g.PolyFillAA(SQUARE.data(), 4, true);
	ASSERT_EQ(anImage.mCalls.size(), 2u);
	EXPECT_EQ(anImage.mCalls[0].mText, "PolyFill3D 4 (0,0,100,100) rgba(1,2,3,0) 0 5 -2 1");
	EXPECT_EQ(anImage.mCalls[0].mPolygon, SQUARE);
	EXPECT_EQ(anImage.mCalls[1].mText, anImage.mCalls[0].mText);

	anImage.mCalls.clear();
	// Once the image declines, the convex fill records its offer and then a scan line fill, while
	// the fill not marked convex goes straight to scan lines: three calls in all. The software
	// path keeps the fraction of the translation: the bottom edge lies at 10 - 2.5 = 7.5, which
	// leaves seven rows in the image, where a whole offset of -2 would leave eight.
	anImage.mPolyFill3DResult = false;
	g.PolyFill(SQUARE.data(), 4, true);
	g.PolyFill(SQUARE.data(), 4, false);
	ASSERT_EQ(anImage.mCalls.size(), 3u);
	EXPECT_EQ(anImage.mCalls[1].mText, "FillScanLines 7 rgba(1,2,3,0) 0");
	EXPECT_EQ(anImage.mCalls[2].mText, "FillScanLines 7 rgba(1,2,3,0) 0");
}

TEST(GraphicsPolygonTest, NoVerticesDrawsNothingAndAPolygonOutsideHandsOnNoSpans)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	g.PolyFill(SQUARE.data(), 0, false);
	g.PolyFillAA(SQUARE.data(), -1, false);
	EXPECT_TRUE(anImage.mCalls.empty());

	// Unlike a missing vertex list, a polygon outside the image still produces a call, so an image
	// has to cope with zero spans.
	g.Translate(500, 0);
	g.PolyFill(SQUARE.data(), 4, false);
	EXPECT_EQ(OnlyCall(anImage).mText, "FillScanLines 0 rgba(0,0,0,255) 0");
}

TEST(GraphicsPolygonTest, SpansStopAtTheirLimit)
{
	RecordingImage anImage(20, 10000);
	Graphics g(&anImage);
	// One span per row would need 10000 spans. The fill ends at 8192 of them, and the last row,
	// 8191, shows that it is the lower part of the shape that is dropped.
	const Polygon aTall = {{0, 0}, {10, 0}, {10, 10000}, {0, 10000}};
	g.PolyFill(aTall.data(), 4, false);
	const RecordedCall& aCall = OnlyCall(anImage);
	ASSERT_EQ(aCall.mSpans.size(), 8192u);
	EXPECT_EQ(aCall.mSpans.back().mY, 8191);
}

TEST(GraphicsPolygonTest, FillsThePixelsOfAMemoryImage)
{
	MemoryImage anImage(nullptr);
	anImage.Create(16, 16);
	Graphics g(&anImage);
	g.SetColor(Color(255, 0, 0));
	g.Translate(2, 3);
	g.PolyFill(TRIANGLE.data(), 3, false);
	const uint32_t* aBits = anImage.GetBits();
	for (int y = 0; y < 16; y++)
		for (int x = 0; x < 16; x++)
		{
			// The triangle moved by (2, 3): row 3 covers x 2 to 11 and row 12 only x 2. The filled
			// value has alpha in the top byte, then red, and pixels outside must still be zero.
			const bool anInside = y >= 3 && y < 13 && x >= 2 && x - 2 < 10 - (y - 3);
			EXPECT_EQ(aBits[y * 16 + x], anInside ? 0xFFFF0000u : 0u) << x << "," << y;
		}
}

// The coverage the anti-aliased fill records for each pixel of its spans.
std::map<std::pair<int, int>, int> CoverageOfSpans(const RecordedCall& theCall)
{
	// The last four recorded numbers are the left, top, row length and height of the coverage
	// grid, the same four that end the call text. Counting from the back keeps this independent of
	// how many numbers come before them.
	const int aLeft = static_cast<int>(theCall.mNumbers[theCall.mNumbers.size() - 4]);
	const int aTop = static_cast<int>(theCall.mNumbers[theCall.mNumbers.size() - 3]);
	const int aRowLength = static_cast<int>(theCall.mNumbers[theCall.mNumbers.size() - 2]);
	const int aHeight = static_cast<int>(theCall.mNumbers[theCall.mNumbers.size() - 1]);
	std::map<std::pair<int, int>, int> aCoverage;
	for (const Span& aSpan : theCall.mSpans)
		for (int x = aSpan.mX; x < aSpan.mX + aSpan.mWidth; x++)
		{
			EXPECT_TRUE(x >= aLeft && x - aLeft < aRowLength && aSpan.mY >= aTop && aSpan.mY - aTop < aHeight);
			// The grid is stored row by row from its own top left corner, so image coordinates are
			// made relative first. The result is keyed by {x, y}, and a pixel lying in two spans
			// keeps the value of the later one.
			aCoverage[{x, aSpan.mY}] = theCall.mCoverage[size_t(aSpan.mY - aTop) * aRowLength + (x - aLeft)];
		}
	return aCoverage;
}

TEST(GraphicsPolygonTest, AntiAliasedSquareIsFullyCoveredInsideAndSlopedEdgesArePartial)
{
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	g.PolyFillAA(SQUARE.data(), 4, false);
	const RecordedCall& aCall = OnlyCall(anImage);
	EXPECT_EQ(aCall.mText, "FillScanLinesWithCoverage 10 rgba(0,0,0,255) 0 (0,0,256,256)");
	for (const auto& aPixel : CoverageOfSpans(aCall))
	{
		// Only the first and last column are partial. Rows 0 and 9 are fully covered between them,
		// so the horizontal edges cost no coverage.
		const bool anEnd = aPixel.first.first == 0 || aPixel.first.first == 9;
		// Edges through pixel boundaries leave the end pixels at the error of 0.5 * 255.
		EXPECT_EQ(aPixel.second, anEnd ? 127 : 255) << aPixel.first.first << "," << aPixel.first.second;
	}

	anImage.mCalls.clear();
	const Polygon aSlanted = {{0, 0}, {40, 10}, {5, 20}};
	g.PolyFillAA(aSlanted.data(), 3, false);
	// Each comparison adds 0 or 1. Only a lower bound is checked, as the exact number of partly
	// covered pixels is not part of what this test fixes.
	int aPartial = 0;
	for (const auto& aPixel : CoverageOfSpans(OnlyCall(anImage)))
		aPartial += aPixel.second > 0 && aPixel.second < 255;
	EXPECT_GT(aPartial, 20);
}

TEST(GraphicsPolygonTest, AntiAliasedCoverageMovesWithTheTranslation)
{
	const Polygon aSlanted = {{0, 0}, {40, 10}, {5, 20}, {2, 9}};
	RecordingImage aPlain(300, 300);
	Graphics g(&aPlain);
	g.PolyFillAA(aSlanted.data(), 4, false);
	RecordingImage aMoved(300, 300);
	Graphics aMovedGraphics(&aMoved);
	aMovedGraphics.Translate(100, 100);
	aMovedGraphics.PolyFillAA(aSlanted.data(), 4, false);

	const auto aPlainCoverage = CoverageOfSpans(OnlyCall(aPlain));
	const auto aMovedCoverage = CoverageOfSpans(OnlyCall(aMoved));
	// Equal sizes, together with finding each plain pixel 100 further right and down, prove that
	// both fills touch the same set of pixels. The check for emptiness keeps the loop from passing
	// without comparing anything.
	ASSERT_EQ(aPlainCoverage.size(), aMovedCoverage.size());
	ASSERT_FALSE(aPlainCoverage.empty());
	for (const auto& aPixel : aPlainCoverage)
	{
		const auto aMovedPixel = aMovedCoverage.find({aPixel.first.first + 100, aPixel.first.second + 100});
		// Has to stop the test here, because the next line dereferences the iterator.
		ASSERT_NE(aMovedPixel, aMovedCoverage.end());
		EXPECT_EQ(aMovedPixel->second, aPixel.second);
	}
}

TEST(GraphicsPolygonTest, AntiAliasingGridIsSizedFromTheClippedBox)
{
	// A polygon far larger than the clip: the grid only covers the clip.
	RecordingImage anImage(1000, 1000);
	Graphics g(&anImage);
	g.SetClipRect(100, 200, 300, 50);
	// The coordinates are near the limit of int, yet the box is 2000000000 wide and still fits. At
	// the height of the clip the slanted edges are hundreds of millions of pixels away, hence full
	// coverage in the whole grid.
	const Polygon aHuge = {{-1000000000, -1000000000}, {1000000000, -1000000000}, {0, 1000000000}};
	g.PolyFillAA(aHuge.data(), 3, false);
	const RecordedCall& aCall = OnlyCall(anImage);
	EXPECT_EQ(aCall.mText, "FillScanLinesWithCoverage 50 rgba(0,0,0,255) 0 (100,200,300,50)");
	for (const auto& aPixel : CoverageOfSpans(aCall))
		EXPECT_EQ(aPixel.second, 255);

	// Past the cap the fill goes on without anti-aliasing.
	RecordingImage aVast(5000, 5000);
	Graphics aVastGraphics(&aVast);
	// The box holds 25 million pixels, too many for a coverage grid, so the plain fill is called
	// instead. Its 5000 rows stay under the limit of 8192 spans.
	const Polygon aCovering = {{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}};
	aVastGraphics.PolyFillAA(aCovering.data(), 4, false);
	EXPECT_EQ(OnlyCall(aVast).mText, "FillScanLines 5000 rgba(0,0,0,255) 0");
}

// Self-crossing, repeated and collinear vertices: spans stay inside the clip, the coverage grid
// holds every span, and nothing reads past the live edges (checked under the sanitizers).
TEST(GraphicsPolygonTest, ArbitraryPolygonsStayInsideClipAndGrid)
{
	// The fixed seed makes a failing round repeatable with the same standard library; the
	// distributions may yield other polygons with another one.
	std::mt19937 aRandom(12345);
	std::uniform_int_distribution<int> aCoordinate(-20, 80);
	std::uniform_int_distribution<int> aCount(1, 12);
	for (int aRound = 0; aRound < 500; aRound++)
	{
		Polygon aPolygon(static_cast<size_t>(aCount(aRandom)));
		// Dividing by 4 and multiplying again snaps y to multiples of 4, for example 37 to 36 and
		// -18 to -16. Many vertices then share a row, which gives horizontal edges and ties in the
		// sort.
		for (TPoint<int>& aPoint : aPolygon)
			aPoint = TPoint<int>(aCoordinate(aRandom), aCoordinate(aRandom) / 4 * 4);
		RecordingImage anImage(64, 64);
		Graphics g(&anImage);
		g.SetClipRect(3, 5, 50, 40);
		// Steps x through 0, 0.25, 0.5 and 0.75 and y through 0, -0.5 and -1, so that twelve
		// rounds cover each pairing.
		g.TranslateF(0.25f * (aRound % 4), -0.5f * (aRound % 3));
		g.PolyFill(aPolygon.data(), static_cast<int>(aPolygon.size()), false);
		g.PolyFillAA(aPolygon.data(), static_cast<int>(aPolygon.size()), false);
		ASSERT_EQ(anImage.mCalls.size(), 2u);
		for (const RecordedCall& aCall : anImage.mCalls)
			for (const Span& aSpan : aCall.mSpans)
			{
				EXPECT_GE(aSpan.mX, 3);
				// The right and bottom bounds are exclusive: 3 + 50 = 53 and 5 + 40 = 45.
				EXPECT_LE(aSpan.mX + aSpan.mWidth, 53);
				EXPECT_GE(aSpan.mY, 5);
				EXPECT_LT(aSpan.mY, 45);
				EXPECT_GT(aSpan.mWidth, 0);
			}
		// The result is dropped on purpose; the call is made for the check inside it that each
		// span pixel lies within the grid.
		CoverageOfSpans(anImage.mCalls[1]);
		// The edge list must not stay set on the context once a fill has returned.
		EXPECT_EQ(g.mPFActiveEdgeList, nullptr);
	}
}

// Exposes the sort comparisons.
class PolygonProbe : public Graphics
{
public:
	using Graphics::Graphics;
	using Graphics::PFCompareActive;
	using Graphics::PFCompareInd;
};

TEST(GraphicsPolygonTest, SortComparisonsAreStrictWeakOrderings)
{
	const Polygon aPoints = {{0, 5}, {3, 5}, {1, 2}};
	// The index comparison receives pointers to indexes and looks the points up through this
	// static pointer, so it has to be set before the first comparison. It is reset below because
	// aPoints is local to this test.
	Graphics::mPFPoints = aPoints.data();
	const int anIndexes[] = {0, 1, 2};
	for (int a : anIndexes)
	{
		EXPECT_EQ(PolygonProbe::PFCompareInd(&a, &a), 0);
		// Demands exact negation and not just opposite signs, so the comparisons have to return
		// symmetric values.
		for (int b : anIndexes)
			EXPECT_EQ(PolygonProbe::PFCompareInd(&a, &b), -PolygonProbe::PFCompareInd(&b, &a));
	}
	// Point 2 has y 2 and comes before point 0 with y 5. Points 0 and 1 share y 5, and the tie is
	// still decided, with 0 first.
	EXPECT_LT(PolygonProbe::PFCompareInd(&anIndexes[2], &anIndexes[0]), 0);
	EXPECT_LT(PolygonProbe::PFCompareInd(&anIndexes[0], &anIndexes[1]), 0);
	Graphics::mPFPoints = nullptr;

	// The first two edges share the leading value 1.5 and differ in the next ones, which exercises
	// a tie; the third leads with 0.5 and must sort to the front.
	const Edge anEdges[] = {{1.5, 0, 0, 0}, {1.5, 1, 1, 0}, {0.5, 0, 2, 0}};
	for (const Edge& a : anEdges)
	{
		EXPECT_EQ(PolygonProbe::PFCompareActive(&a, &a), 0);
		for (const Edge& b : anEdges)
			EXPECT_EQ(PolygonProbe::PFCompareActive(&a, &b), -PolygonProbe::PFCompareActive(&b, &a));
	}
	EXPECT_LT(PolygonProbe::PFCompareActive(&anEdges[2], &anEdges[0]), 0);
}

} // namespace
