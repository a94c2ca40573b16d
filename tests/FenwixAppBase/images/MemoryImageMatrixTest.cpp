/*
 * Draws into small in-memory images through BltMatrix, FillScanLinesWithCoverage and
 * BltTrianglesTex and compares the resulting pixels with exact values. A test usually fills a
 * source and a destination with known colours, makes one draw call, then reads the destination
 * back through Region, PixelsOf or CountPixels. Where change tracking matters, mBitsChangedCount
 * or the run data pointer is captured before the draw, since only the difference is meaningful.
 * The expected colours include the rounding of the blend arithmetic, so a channel is often 0xFE
 * where full white went in.
 */
#include "ImageFixtures.h"
#include "core/FenwixMatrix.h"
#include "images/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Fenwix;

namespace
{

// Scales both axes by the same factor and adds no translation, so where the picture lands is
// decided by the x and y arguments of BltMatrix.
FenwixTransform2D Scaled(float theScale)
{
	FenwixTransform2D aMatrix(true);
	aMatrix.Scale(theScale, theScale);
	return aMatrix;
}

// Red and green over blue and white, all opaque.
const std::vector<uint32_t> gFourColours = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};

// Copies the rectangle row by row, so an expected list can be laid out like the picture. Nothing
// checks the bounds: the rectangle must lie inside the image, or the index runs into another row
// or past the buffer.
std::vector<uint32_t> Region(MemoryImage& theImage, int theX, int theY, int theWidth, int theHeight)
{
	std::vector<uint32_t> aRegion;
	const uint32_t* aBits = theImage.GetBits();
	for (int y = theY; y < theY + theHeight; ++y)
		for (int x = theX; x < theX + theWidth; ++x)
			aRegion.push_back(aBits[y * theImage.mWidth + x]);
	return aRegion;
}

} // namespace

TEST(MemoryImageMatrixTest, IdentityMatrixCentresTheSourceOnThePosition)
{
	auto aSource = MakeFilledImage(10, 10, 0xFF112233u);
	auto aDest = MakeFilledImage(200, 200, 0);
	const int aChanges = aDest->mBitsChangedCount;
	aDest->BltMatrix(aSource.get(), 100, 100, Scaled(1), TRect<int>(0, 0, 200, 200), Color::White, 0,
					 TRect<int>(0, 0, 10, 10), false);
	EXPECT_TRUE(aSource->mDrawn);
	EXPECT_GT(aDest->mBitsChangedCount, aChanges);
	std::map<int, std::pair<int, int>> aRows;
	const std::vector<uint32_t> aPixels = PixelsOf(*aDest);
	for (int y = 0; y < 200; ++y)
		for (int x = 0; x < 200; ++x)
			if (aPixels[y * 200 + x] != 0)
			{
				EXPECT_EQ(aPixels[y * 200 + x], 0xFF112233u);
				// emplace leaves an existing entry alone, so the first member keeps the leftmost
				// painted column of the row while the second moves on to the latest one.
				auto anEntry = aRows.emplace(y, std::make_pair(x, x)).first;
				anEntry->second.second = x;
			}
	ASSERT_EQ(aRows.size(), 10u);
	// Ten pixels centred on 100 begin at 100 - 5 = 95 and end at 104, in both directions. The map
	// is sorted by row, so its first key is the top painted row.
	EXPECT_EQ(aRows.begin()->first, 95);
	for (const auto& aRow : aRows)
		EXPECT_EQ(aRow.second, std::make_pair(95, 104));
}

TEST(MemoryImageMatrixTest, NearestGridOfATwiceScaledTexture)
{
	auto aSource = MakeImage(2, 2, gFourColours);
	auto aDest = MakeFilledImage(8, 8, 0);
	aDest->BltMatrix(aSource.get(), 4, 4, Scaled(2), TRect<int>(0, 0, 8, 8), Color::White, 0, TRect<int>(0, 0, 2, 2),
					 false);
	const uint32_t R = 0xFFFF0000u, G = 0xFF00FF00u, B = 0xFF0000FFu, W = 0xFFFFFFFFu;
	// The 2x2 source becomes 4x4 around (4, 4) and covers 2..5 on both axes. Reading from (1, 1)
	// adds a ring of untouched pixels, which would show a draw that is one pixel too large or
	// shifted.
	EXPECT_EQ(Region(*aDest, 1, 1, 6, 6), (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, //
																 0, R, R, G, G, 0, //
																 0, R, R, G, G, 0, //
																 0, B, B, W, W, 0, //
																 0, B, B, W, W, 0, //
																 0, 0, 0, 0, 0, 0}));
}

TEST(MemoryImageMatrixTest, BilinearGridOfATwiceScaledTexture)
{
	auto aSource = MakeImage(2, 2, gFourColours);
	auto aDest = MakeFilledImage(8, 8, 0);
	aDest->BltMatrix(aSource.get(), 4, 4, Scaled(2), TRect<int>(0, 0, 8, 8), Color::White, 0, TRect<int>(0, 0, 2, 2),
					 true);
	// (2, 2) samples texel position (0.25, 0.25): only red counts, with weight 143 over nothing.
	// (3, 3) samples (0.75, 0.75): weights 143, 47, 47, 15 make an opaque 0xFC9D3D3D.
	// Right of the last column's centres the right-hand taps are the next row's first texels.
	EXPECT_EQ(Region(*aDest, 2, 2, 4, 4), (std::vector<uint32_t>{0x8EFE0000u, 0xBDBF3D00u, 0xBD3DBF00u, 0xCC11B139u, //
																 0xCCB11139u, 0xFF9D3D3Du, 0xFF5DBD3Du, 0xEC31CC64u, //
																 0xEC313199u, 0xFF5D3DBDu, 0xFF9DBDBDu, 0xCCB1ECC4u, //
																 0xCC114CC4u, 0xBD3D3DFEu, 0xBDBFBFFEu, 0x8EFEFEFEu}));
}

TEST(MemoryImageMatrixTest, ForcedOpaqueDestinationTakesTheRgbFillers)
{
	auto aSource = MakeFilledImage(1, 1, 0x80FFFFFFu);
	auto aDest = MakeFilledImage(4, 4, 0);
	// The mode has to be set before the draw, because it decides how the result is stored.
	// Half-transparent white over zero gives grey 0x7F with alpha 0xFF here, while the second
	// destination below keeps a nearly white colour and holds the coverage 0x7F in its alpha.
	aDest->SetImageMode(false, false);
	aDest->BltMatrix(aSource.get(), 2, 2, Scaled(4), TRect<int>(0, 0, 4, 4), Color::White, 0, TRect<int>(0, 0, 1, 1),
					 false);
	EXPECT_EQ(Region(*aDest, 1, 1, 1, 1)[0], 0xFF7F7F7Fu);

	auto anArgb = MakeFilledImage(4, 4, 0);
	anArgb->BltMatrix(aSource.get(), 2, 2, Scaled(4), TRect<int>(0, 0, 4, 4), Color::White, 0, TRect<int>(0, 0, 1, 1),
					  false);
	EXPECT_EQ(Region(*anArgb, 1, 1, 1, 1)[0], 0x7FFEFEFEu);
}

TEST(MemoryImageMatrixTest, ClipIsHeldInsideTheDestination)
{
	auto aSource = MakeFilledImage(8, 8, 0xFFFFFFFFu);
	auto aDest = MakeFilledImage(4, 4, 0);
	// The source grows to 32x32 around (2, 2) and covers the whole destination, so the clip alone
	// limits the draw. It starts at -50 and ends far past the 4x4 buffer; used as given, it would
	// address memory outside the image.
	aDest->BltMatrix(aSource.get(), 2, 2, Scaled(4), TRect<int>(-50, -50, 1000, 1000), Color::White, 0,
					 TRect<int>(0, 0, 8, 8), false);
	EXPECT_EQ(Region(*aDest, 0, 0, 3, 3), std::vector<uint32_t>(9, 0xFFFFFFFFu));
}

// A matrix draw that can write no pixel leaves the picture's derived data alone.
TEST(MemoryImageMatrixTest, DrawsThatWriteNothingChangeNothing)
{
	Image aPlain;
	auto aSource = MakeFilledImage(4, 4, 0xFFFFFFFFu);
	struct Case
	{
		const char* mName;
		Image* mSource;
		TRect<int> mClip;
	};
	// The second clip starts at column 4, the first one past the image. The third has its corner
	// inside the image but a width of zero.
	const Case kCases[] = {{"a source that is not a memory image", &aPlain, TRect<int>(0, 0, 4, 4)},
						   {"a clip outside the image", aSource.get(), TRect<int>(4, 0, 4, 4)},
						   {"an empty clip", aSource.get(), TRect<int>(1, 1, 0, 2)}};
	for (const Case& aCase : kCases)
	{
		auto aDest = MakeFilledImage(4, 4, 0);
		// Asking for the run data first puts it in mRLAlphaData. Finding the same pointer there
		// after the draw shows that the data was not thrown away.
		const uint8_t* aRuns = aDest->GetRLAlphaData();
		const int aChanges = aDest->mBitsChangedCount;
		aDest->BltMatrix(aCase.mSource, 2, 2, Scaled(1), aCase.mClip, Color::White, 0, TRect<int>(0, 0, 4, 4), false);
		// The source counts as drawn even though no destination pixel was written.
		EXPECT_TRUE(aCase.mSource->mDrawn) << aCase.mName;
		EXPECT_EQ(aDest->mBitsChangedCount, aChanges) << aCase.mName;
		EXPECT_EQ(aDest->mRLAlphaData, aRuns) << aCase.mName;
		EXPECT_EQ(PixelsOf(*aDest), std::vector<uint32_t>(16, 0)) << aCase.mName;
	}
}

TEST(MemoryImageCoverageTest, FillsSpansWeightedByTheMask)
{
	auto aDest = MakeFilledImage(6, 3, 0);
	const unsigned char aMask[] = {0,   0,   255, 127, 255, 255, //
								   255, 255, 255, 255, 255, 255};
	// A span is row, first column, width. The mask is placed at (0, 1), so the span on row 1 reads
	// the first mask row and the span on row 2 reads columns 2 and 3 of the second.
	const Span aSpans[] = {{1, 0, 6}, {2, 2, 2}};
	aDest->FillScanLinesWithCoverage(aSpans, 2, Color(255, 255, 255, 255), 0, aMask, 0, 1, 6, 2);
	EXPECT_EQ(Region(*aDest, 0, 1, 6, 1),
			  (std::vector<uint32_t>{0, 0, 0xFFFEFEFEu, 0x7FFEFEFEu, 0xFFFEFEFEu, 0xFFFEFEFEu}));
	EXPECT_EQ(Region(*aDest, 0, 2, 6, 1), (std::vector<uint32_t>{0, 0, 0xFFFEFEFEu, 0xFFFEFEFEu, 0, 0}));
	EXPECT_EQ(Region(*aDest, 0, 0, 6, 1), std::vector<uint32_t>(6, 0));
}

TEST(MemoryImageCoverageTest, SpansOutsideTheImageOrMaskAreSkipped)
{
	auto aDest = MakeFilledImage(4, 4, 0xFF000000u);
	const unsigned char aMask[4] = {255, 255, 255, 255};
	// Rows -1 and 4 lie outside the image, and row 3 lies below the one-row mask. The span on row
	// 0 is trimmed rather than dropped: columns -2..5 are cut to 0..3, which are then painted.
	const Span aSpans[] = {{-1, 0, 4}, {4, 0, 4}, {0, -2, 8}, {3, 0, 4}};
	aDest->FillScanLinesWithCoverage(aSpans, 4, Color(0, 0, 255, 255), 0, aMask, 0, 0, 4, 1);
	EXPECT_EQ(Region(*aDest, 0, 0, 4, 1), std::vector<uint32_t>(4, 0xFF0000FEu));
	EXPECT_EQ(Region(*aDest, 0, 3, 4, 1), std::vector<uint32_t>(4, 0xFF000000u));
}

namespace
{

// Two triangles covering the square (10, 10)..(20, 20), shifted by (tx, ty) when drawn.
void SquareTriangles(TriVertex theTriangles[2][3], uint32_t theColor)
{
	// The triangles share the edge from (20, 10) to (10, 20), so a full count of 100 pixels
	// requires that no gap is left along it.
	theTriangles[0][0] = TriVertex(10, 10, 0, 0, theColor);
	theTriangles[0][1] = TriVertex(20, 10, 1, 0, theColor);
	theTriangles[0][2] = TriVertex(10, 20, 0, 1, theColor);
	theTriangles[1][0] = TriVertex(20, 10, 1, 0, theColor);
	theTriangles[1][1] = TriVertex(20, 20, 1, 1, theColor);
	theTriangles[1][2] = TriVertex(10, 20, 0, 1, theColor);
}

int CountPixels(MemoryImage& theImage, uint32_t thePixel)
{
	const std::vector<uint32_t> aPixels = PixelsOf(theImage);
	return int(std::count(aPixels.begin(), aPixels.end(), thePixel));
}

} // namespace

TEST(MemoryImageTrianglesTest, TexturedSquareIsShiftedAndFilledOnce)
{
	auto aTexture = MakeFilledImage(4, 4, 0xFF336699u);
	auto aDest = MakeFilledImage(40, 40, 0);
	TriVertex aTriangles[2][3];
	SquareTriangles(aTriangles, 0);
	const int aChanges = aDest->mBitsChangedCount;
	aDest->BltTrianglesTex(aTexture.get(), aTriangles, 2, TRect<int>(0, 0, 40, 40), Color::White, 0, 5, 3, false);
	EXPECT_TRUE(aTexture->mDrawn);
	EXPECT_GT(aDest->mBitsChangedCount, aChanges);
	EXPECT_EQ(CountPixels(*aDest, 0xFF336699u), 100);
	const std::vector<uint32_t> aPixels = PixelsOf(*aDest);
	// The shift (5, 3) moves the square to columns 15..24 and rows 13..22. The probes are its
	// first pixel, its last pixel and the one diagonally before the first.
	EXPECT_EQ(aPixels[13 * 40 + 15], 0xFF336699u);
	EXPECT_EQ(aPixels[22 * 40 + 24], 0xFF336699u);
	EXPECT_EQ(aPixels[12 * 40 + 14], 0u);
}

TEST(MemoryImageTrianglesTest, VertexColoursModulateOnlyWhenOneIsNotZero)
{
	struct Case
	{
		uint32_t mVertexColor;
		uint32_t mWant;
	};
	const Case aCases[] = {
		{0u, 0xFFFFFFFFu},			// all zero: no vertex colouring, the white texture shows
		{0xFFFF0000u, 0xFFFE0000u}, // red vertices tint the white texture red (the product rounds down)
	};
	for (const Case& aCase : aCases)
	{
		auto aTexture = MakeFilledImage(4, 4, 0xFFFFFFFFu);
		auto aDest = MakeFilledImage(40, 40, 0xFF000000u);
		TriVertex aTriangles[2][3];
		SquareTriangles(aTriangles, aCase.mVertexColor);
		aDest->BltTrianglesTex(aTexture.get(), aTriangles, 2, TRect<int>(0, 0, 40, 40), Color::White, 0, 0, 0, false);
		EXPECT_EQ(CountPixels(*aDest, aCase.mWant), 100) << std::hex << aCase.mVertexColor;
	}
}

TEST(MemoryImageTrianglesTest, ClipAndDestinationBoundHoldTheTriangles)
{
	auto aTexture = MakeFilledImage(4, 4, 0xFF00FF00u);
	auto aDest = MakeFilledImage(16, 16, 0);
	TriVertex aTriangles[2][3];
	SquareTriangles(aTriangles, 0);
	// The clip reaches past the destination; only its part inside the image is drawn, and the
	// rasterizer leaves out the clip's last column and row.
	aDest->BltTrianglesTex(aTexture.get(), aTriangles, 2, TRect<int>(12, 0, 100, 100), Color::White, 0, 0, 0, false);
	// Clip and image share columns 12..15 and rows 0..15. Without the last of each, the square
	// keeps columns 12..14 and rows 10..14.
	EXPECT_EQ(CountPixels(*aDest, 0xFF00FF00u), 3 * 5);
}
