/*
 * Checks the nearest and the filtered stretch of one image into another, along with the helpers
 * that clip them. Small cases with hand-worked values fix the rounding, the clipping and the
 * change tracking. Larger random cases compare the filtered path with ReferenceFilteredStretch,
 * which runs a horizontal pass into accumulator cells, then a vertical pass, and finally blends
 * over the destination. The reference takes its rectangles from StretchBltClipHelper, so the
 * comparison covers the filter and the blend, while the clipping arithmetic is checked separately
 * in the first test.
 */
#include "images/MemoryImage.h"
#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

using namespace Fenwix;

namespace
{
// Repeats the value in red, green and blue. It must not exceed 255, or one channel would carry
// into the next.
uint32_t Grey(uint32_t theValue)
{
	return 0xFF000000 | (theValue * 0x010101);
}
}

TEST(MemoryImageStretchTest, ClipMovesTheFractionalSource)
{
	MemoryImage anImage(nullptr);
	TRect<double> aSrc;
	TRect<int> aDest;
	ASSERT_TRUE(anImage.StretchBltClipHelper(TRect<int>(0, 0, 50, 20), TRect<int>(10, 0, 200, 200),
											 TRect<int>(0, 0, 100, 40), aSrc, aDest));
	// The stretch doubles the source, so cutting 10 columns off the left of the destination moves
	// the source start by 5 and leaves 45 of its 50 columns.
	EXPECT_EQ(aDest, TRect<int>(10, 0, 90, 40));
	EXPECT_DOUBLE_EQ(aSrc.mX, 5.0);
	EXPECT_DOUBLE_EQ(aSrc.mWidth, 45.0);
	EXPECT_DOUBLE_EQ(aSrc.mHeight, 20.0);

	// Mirrored, the left edge of the destination shows the right end of the source. Cutting 10
	// columns there shortens the source at its far end and leaves its start at 0, while cutting 20
	// on the right, as in the next call, moves the start to 10.
	ASSERT_TRUE(anImage.StretchBltMirrorClipHelper(TRect<int>(0, 0, 50, 20), TRect<int>(10, 0, 200, 200),
												   TRect<int>(0, 0, 100, 40), aSrc, aDest));
	EXPECT_DOUBLE_EQ(aSrc.mX, 0.0);
	EXPECT_DOUBLE_EQ(aSrc.mWidth, 45.0);
	ASSERT_TRUE(anImage.StretchBltMirrorClipHelper(TRect<int>(0, 0, 50, 20), TRect<int>(0, 0, 80, 200),
												   TRect<int>(0, 0, 100, 40), aSrc, aDest));
	EXPECT_DOUBLE_EQ(aSrc.mX, 10.0);
	EXPECT_DOUBLE_EQ(aSrc.mWidth, 40.0);

	EXPECT_FALSE(anImage.StretchBltClipHelper(TRect<int>(0, 0, 50, 20), TRect<int>(0, 0, 10, 10),
											  TRect<int>(20, 20, 100, 40), aSrc, aDest));
	// A destination of zero width is refused, like one that lies outside the clip.
	EXPECT_FALSE(anImage.StretchBltClipHelper(TRect<int>(0, 0, 50, 20), TRect<int>(0, 0, 10, 10),
											  TRect<int>(0, 0, 0, 40), aSrc, aDest));
}

TEST(MemoryImageStretchTest, ClippedAwayDrawsNothingButMarksTheSource)
{
	auto aSource = MakeFilledImage(2, 2, 0xFFFFFFFF);
	auto aDest = MakeFilledImage(4, 4, 0);
	int aCount = aDest->mBitsChangedCount;
	for (bool isFast : {false, true})
		aDest->StretchBlt(aSource.get(), TRect<int>(10, 10, 4, 4), TRect<int>(0, 0, 2, 2), TRect<int>(0, 0, 4, 4),
						  Color::White, 0, isFast);
	EXPECT_TRUE(aSource->mDrawn);
	EXPECT_EQ(aDest->mBitsChangedCount, aCount);
}

TEST(MemoryImageStretchTest, NearestStretchRepeatsColumnsAndBlendsWhiteOver)
{
	auto aSource = MakeImage(2, 1, {0xFF0000FF, 0x80FF0000});
	auto aDest = MakeFilledImage(4, 1, 0);
	aDest->StretchBlt(aSource.get(), TRect<int>(0, 0, 4, 1), TRect<int>(0, 0, 2, 1), TRect<int>(0, 0, 4, 1),
					  Color::White, 1, true);
	// Each source column fills two destination columns, and full channels come out as 0xFE. The
	// half-transparent red keeps alpha 0x80, so mode 1 does not act as an additive draw here.
	EXPECT_EQ(PixelsOf(*aDest), (std::vector<uint32_t>{0xFF0000FE, 0xFF0000FE, 0x80FE0000, 0x80FE0000}));
}

// A stretch that writes no pixel leaves the picture's derived data alone.
TEST(MemoryImageStretchTest, NearestStretchThatDrawsNothingChangesNothing)
{
	auto aSource = MakeFilledImage(2, 1, 0xFFFFFFFF);
	Image aPlain;
	struct Case
	{
		const char* mName;
		Image* mSource;
		Color mColor;
		int mChanges;
	};
	// FastStretchBlt draws for white only; any other colour leaves the destination untouched. The
	// last field is the exact number of changes expected, and the checks below use zero to mean
	// that pixels and run data are also unchanged.
	const Case kCases[] = {{"another colour", aSource.get(), Color(1, 2, 3, 255), 0},
						   {"a source that is not a memory image", &aPlain, Color::White, 0},
						   {"white", aSource.get(), Color::White, 1}};
	for (const Case& aCase : kCases)
	{
		auto aDest = MakeFilledImage(4, 1, 0);
		const uint8_t* aRuns = aDest->GetRLAlphaData();
		int aCount = aDest->mBitsChangedCount;
		aDest->FastStretchBlt(aCase.mSource, TRect<int>(0, 0, 4, 1), TRect<double>(0, 0, 2, 1), aCase.mColor, 0);
		EXPECT_TRUE(aCase.mSource->mDrawn) << aCase.mName;
		EXPECT_EQ(aDest->mBitsChangedCount, aCount + aCase.mChanges) << aCase.mName;
		EXPECT_EQ(aDest->mRLAlphaData == aRuns, aCase.mChanges == 0) << aCase.mName;
		EXPECT_EQ(PixelsOf(*aDest) == std::vector<uint32_t>(4, 0), aCase.mChanges == 0) << aCase.mName;
	}
}

TEST(MemoryImageStretchTest, FilteredStretchOfTheSameSizeKeepsEachPixel)
{
	auto aSource = MakeImage(3, 2, {Grey(255), Grey(0), Grey(128), Grey(7), 0xFF102030, Grey(200)});
	// The plain pass has to come first, since Palletize converts the shared source in place for
	// the second.
	for (bool isPalette : {false, true})
	{
		if (isPalette)
		{
			ASSERT_TRUE(aSource->Palletize());
		}
		auto aDest = MakeFilledImage(5, 4, 0xFF000000);
		// The colour (9, 9, 9, 9) and mode 1 leave no trace in the expected pixels. The small loss
		// comes from the blend over an opaque pixel, where the source gets weight 255 of 256: 255
		// becomes 254, 128 becomes 127 and 7 becomes 6.
		aDest->StretchBlt(aSource.get(), TRect<int>(1, 1, 3, 2), TRect<int>(0, 0, 3, 2), TRect<int>(0, 0, 5, 4),
						  Color(9, 9, 9, 9), 1, false);
		std::vector<uint32_t> aPixels = PixelsOf(*aDest);
		EXPECT_EQ(aPixels[6], Grey(254));
		EXPECT_EQ(aPixels[7], Grey(0));
		EXPECT_EQ(aPixels[8], Grey(127));
		EXPECT_EQ(aPixels[11], Grey(6));
		EXPECT_EQ(aPixels[12], 0xFF0F1F2Fu);
		EXPECT_EQ(aPixels[0], 0xFF000000u);
		EXPECT_EQ(aPixels[9], 0xFF000000u);
	}
}

TEST(MemoryImageStretchTest, FilteredHalvingAveragesPairs)
{
	auto aSource = MakeImage(4, 1, {Grey(0), Grey(100), Grey(200), Grey(40)});
	auto aDest = MakeFilledImage(2, 1, 0xFF000000);
	aDest->StretchBlt(aSource.get(), TRect<int>(0, 0, 2, 1), TRect<int>(0, 0, 4, 1), TRect<int>(0, 0, 2, 1),
					  Color::White, 0, false);
	// Both pixels of a pair get weight 128, so 0 and 100 give 50, and the blend's 255 / 256 turns
	// that into 49. In the same way 200 and 40 give 120, then 119.
	EXPECT_EQ(PixelsOf(*aDest), (std::vector<uint32_t>{Grey(49), Grey(119)}));
}

TEST(MemoryImageStretchTest, FilteredStretchToOnePixelStepsBySourceWidth)
{
	// Clipping a 2-to-4 stretch to its second column leaves half a source pixel (a window of
	// one column) for one destination pixel.
	auto aSource = MakeImage(2, 1, {Grey(100), Grey(200)});
	auto aDest = MakeFilledImage(4, 1, 0xFF000000);
	aDest->StretchBlt(aSource.get(), TRect<int>(0, 0, 4, 1), TRect<int>(0, 0, 2, 1), TRect<int>(1, 0, 1, 1),
					  Color::White, 0, false);
	// The position is 0.5, so the second tap would be the pixel with 200, but it lies outside the
	// one-column window and column 0 is used twice. That gives 100, then 99 after the blend; a tap
	// outside would have given 149.
	EXPECT_EQ(PixelsOf(*aDest), (std::vector<uint32_t>{Grey(0), Grey(99), Grey(0), Grey(0)}));
}

TEST(MemoryImageStretchTest, TransparentColoursTakePartInTheAverage)
{
	// Colour is averaged without regard to alpha, so the hidden white of the transparent pixel
	// counts in full. With transparent black there instead, the channels would come out at half
	// brightness.
	auto aSource = MakeImage(2, 1, {0xFFFFFFFF, 0x00FFFFFF});
	auto aDest = MakeFilledImage(1, 1, 0);
	aDest->StretchBlt(aSource.get(), TRect<int>(0, 0, 1, 1), TRect<int>(0, 0, 2, 1), TRect<int>(0, 0, 1, 1),
					  Color::White, 0, false);
	// Alpha 127 over a transparent pixel gives w = 255 on white channels.
	EXPECT_EQ(PixelsOf(*aDest)[0], 0x7FFEFEFEu);
}

TEST(MemoryImageStretchTest, SamplesNeverLeaveTheSourceWindow)
{
	// A blue rectangle inside a red frame: no stretch may bring red into the picture.
	std::vector<uint32_t> aPixels(16 * 12, 0xFFFF0000);
	for (int y = 2; y < 9; y++)
		for (int x = 3; x < 12; x++)
			aPixels[y * 16 + x] = 0xFF0000FF;
	auto aSource = MakeImage(16, 12, aPixels);
	std::mt19937 aRandom(5);
	for (int i = 0; i < 300; i++)
	{
		auto aDest = MakeFilledImage(40, 40, 0);
		// The destination rectangle ends at column and row 39 at most, so it always fits the
		// image. The random clip may miss it, in which case nothing is drawn and the check still
		// holds.
		TRect<int> aDestRect(int(aRandom() % 10), int(aRandom() % 10), 1 + int(aRandom() % 30), 1 + int(aRandom() % 30));
		TRect<int> aClip(int(aRandom() % 20), int(aRandom() % 20), 1 + int(aRandom() % 20), 1 + int(aRandom() % 20));
		aDest->StretchBlt(aSource.get(), aDestRect, TRect<int>(3, 2, 9, 7), aClip, Color::White, 0, i % 2 == 0);
		for (uint32_t aPixel : PixelsOf(*aDest))
			ASSERT_EQ(aPixel & 0xFF0000, 0u) << "case " << i;
	}
}

namespace
{
// The filtered stretch written out plainly: every window pixel spread over full-size column and
// row accumulators, one destination-sized pass each, as the filter is defined.
struct ReferenceCell
{
	// Sums for blue, green, red and alpha in that order, matching the byte shifts in Add. With
	// total weights of at most 257 across and 256 down, a sum stays well within 32 bits.
	uint32_t mChannel[4] = {0, 0, 0, 0};

	void Add(uint32_t thePixel, uint32_t theWeight)
	{
		for (int i = 0; i < 4; i++)
			mChannel[i] += ((thePixel >> (8 * i)) & 0xFF) * theWeight;
	}
	void AddScaled(const ReferenceCell& theCell, uint32_t theWeight)
	{
		for (int i = 0; i < 4; i++)
			mChannel[i] += theCell.mChannel[i] * theWeight;
	}
};

std::vector<uint32_t> ReferenceFilteredStretch(const std::vector<uint32_t>& theSource, int theSourceWidth,
											   int theSourceHeight, std::vector<uint32_t> theDest, int theDestWidth,
											   const TRect<int>& theDestRect, const TRect<double>& theSrcRect)
{
	double aFloorX = std::floor(theSrcRect.mX), aFloorY = std::floor(theSrcRect.mY);
	// Counts the whole source columns touched by the fractional rectangle: a start of 5.5 and a
	// width of 2 touch columns 5, 6 and 7, and ceil(2.5) = 3.
	int ww = int(std::ceil(theSrcRect.mWidth + (theSrcRect.mX - aFloorX)));
	int wh = int(std::ceil(theSrcRect.mHeight + (theSrcRect.mY - aFloorY)));
	int wx = std::max(int(aFloorX), 0), wy = std::max(int(aFloorY), 0);
	ww = std::min(ww, theSourceWidth - wx);
	wh = std::min(wh, theSourceHeight - wy);
	int dw = theDestRect.mWidth, dh = theDestRect.mHeight;
	if (ww <= 0 || wh <= 0)
		return theDest;
	// Destination column x is kept in cell x + 1. The spare cells take the weight that falls just
	// before or after the rectangle, and the final loop never reads them.
	size_t aRowCells = size_t(dw) + 4;
	std::vector<ReferenceCell> aHorz(aRowCells * size_t(wh));
	double sx = theSrcRect.mX, sw = theSrcRect.mWidth;
	for (int j = 0; j < wh; j++)
	{
		const uint32_t* aRow = &theSource[size_t(wy + j) * theSourceWidth + wx];
		ReferenceCell* aCells = &aHorz[aRowCells * j];
		// When shrinking, each source pixel is spread over the cells it covers. A pixel is f cells
		// wide with f at most 1, so it touches no more than two cells and its weight is split
		// where they meet.
		if (sw >= dw)
		{
			double f = dw / sw;
			double anOffset = 1.0 + (wx - sx) * f;
			for (int i = 0; i < ww; i++)
			{
				double X1 = anOffset + i * f, X2 = X1 + f;
				int k1 = int(X1), k2 = int(X2);
				if (k1 == k2)
					aCells[k1].Add(aRow[i], uint32_t(f * 257));
				else
				{
					aCells[k1].Add(aRow[i], uint32_t((k2 - X1) * 257));
					aCells[k1 + 1].Add(aRow[i], uint32_t((X2 - k2) * 257));
				}
			}
			continue;
		}
		// When growing, the step makes the first and last destination columns meet the first and
		// last source pixels: from 2 to 4 columns it is 1/3. A single column would divide by zero
		// there and uses the plain ratio instead.
		double aFactor = dw != 1 ? (sw - 1.0) / (dw - 1) : sw / dw;
		for (int k = 1; k <= dw + 2; k++)
		{
			double x = std::max((k - 1) * aFactor + sx, double(wx));
			int xi = int(x);
			uint32_t aFactor1 = uint32_t((1.0 - (x - xi)) * 257);
			// Taps beyond the window repeat its last column. This keeps neighbours of the source
			// rectangle out of the result.
			int aColumn = std::min(xi - wx, ww - 1);
			aCells[k].Add(aRow[aColumn], aFactor1);
			// Taking the remainder from 257 keeps the two weights at a constant total despite the
			// rounding of the first.
			aCells[k].Add(aRow[std::min(aColumn + 1, ww - 1)], 257 - aFactor1);
		}
	}
	std::vector<ReferenceCell> aVert(aRowCells * (size_t(dh) + 4));
	double sy = theSrcRect.mY, sh = theSrcRect.mHeight;
	auto AddRow = [&](int theDestRow, int theWindowRow, uint32_t theWeight) {
		for (size_t i = 0; i < aRowCells; i++)
			aVert[aRowCells * theDestRow + i].AddScaled(aHorz[aRowCells * theWindowRow + i], theWeight);
	};
	if (sh >= dh)
	{
		double f = dh / sh;
		double anOffset = 1.0 + (wy - sy) * f;
		for (int j = 0; j < wh; j++)
		{
			double Y1 = anOffset + j * f, Y2 = Y1 + f;
			int r1 = int(std::floor(Y1)), r2 = int(std::floor(Y2));
			if (r1 == r2)
				AddRow(r1, j, uint32_t(f * 256));
			else
			{
				AddRow(r1, j, uint32_t((r2 - Y1) * 256));
				AddRow(r2, j, uint32_t((Y2 - r2) * 256));
			}
		}
	}
	else
	{
		double aFactor = dh != 1 ? (sh - 1.0) / (dh - 1) : sh / dh;
		for (int k = 1; k <= dh; k++)
		{
			// Rows in aHorz are counted from the top of the window, so only the fraction of sy is
			// added here, whereas the horizontal pass works with source columns and subtracts wx
			// later.
			double y = std::max((k - 1) * aFactor + (sy - std::trunc(sy)), 0.0);
			int yi = std::min(int(y), wh - 1);
			uint32_t aFactor1 = uint32_t((1.0 - (y - int(y))) * 256);
			AddRow(k, yi, aFactor1);
			AddRow(k, yi < wh - 1 ? yi + 1 : yi, 256 - aFactor1);
		}
	}
	for (int y = 0; y < dh; y++)
		for (int x = 0; x < dw; x++)
		{
			const ReferenceCell& c = aVert[aRowCells * (y + 1) + x + 1];
			// The shift removes the combined scale of both passes. A full weight of 257 * 256 is
			// slightly over 65536, so 255 survives the rounding down.
			uint32_t A = c.mChannel[3] >> 16;
			if (A == 0)
				continue;
			uint32_t& d = theDest[size_t(theDestRect.mY + y) * theDestWidth + theDestRect.mX + x];
			uint32_t dA = d >> 24;
			// nA is the joint alpha and w the source's share of it. A is not zero here, so neither
			// is nA. For A = 127 over an opaque pixel nA is 255 and w is 127. As w never passes
			// 255 and the two weights add up to 256, a blended channel stays within its byte.
			uint32_t nA = dA + ((255 - dA) * A) / 255;
			uint32_t w = (255 * A) / nA, iw = 256 - w;
			uint32_t r = (((d >> 16) & 0xFF) * iw >> 8) + (((c.mChannel[2] >> 16) * w) >> 8);
			uint32_t g = (((d >> 8) & 0xFF) * iw >> 8) + (((c.mChannel[1] >> 16) * w) >> 8);
			uint32_t b = ((d & 0xFF) * iw >> 8) + (((c.mChannel[0] >> 16) * w) >> 8);
			d = (nA << 24) | (r << 16) | (g << 8) | b;
		}
	return theDest;
}
}

TEST(MemoryImageStretchTest, FilteredStretchMatchesTheReference)
{
	// Shrinking and growing in each direction, clipped and not, from whole and palette sources, over
	// destinations with and without alpha.
	std::mt19937 aRandom(17);
	const int kSourceWidth = 23, kSourceHeight = 17, kDestWidth = 64, kDestHeight = 48;
	for (int i = 0; i < 200; i++)
	{
		std::vector<uint32_t> aSourcePixels(kSourceWidth * kSourceHeight);
		for (uint32_t& aPixel : aSourcePixels)
		{
			uint32_t anAlpha = std::array<uint32_t, 4>{0, 255, 128, uint32_t(aRandom() & 0xFF)}[aRandom() % 4];
			aPixel = (anAlpha << 24) | (aRandom() & 0xFFFFFF);
		}
		bool isPalette = i % 4 == 3;
		if (isPalette)
			for (uint32_t& aPixel : aSourcePixels)
				aPixel = aSourcePixels[aPixel % 40];
		std::vector<uint32_t> aDestPixels(kDestWidth * kDestHeight);
		for (uint32_t& aPixel : aDestPixels)
			aPixel = (i % 2 == 0 ? 0xFF000000u : aRandom() & 0xFF000000u) | (aRandom() & 0xFFFFFF);
		auto aSource = MakeImage(kSourceWidth, kSourceHeight, aSourcePixels);
		if (isPalette)
		{
			ASSERT_TRUE(aSource->Palletize());
		}
		auto aDest = MakeImage(kDestWidth, kDestHeight, aDestPixels);
		int aSrcX = int(aRandom() % 10), aSrcY = int(aRandom() % 8);
		TRect<int> aSrcRect(aSrcX, aSrcY, 1 + int(aRandom() % (kSourceWidth - aSrcX)),
							1 + int(aRandom() % (kSourceHeight - aSrcY)));
		TRect<int> aDestRect(int(aRandom() % 8), int(aRandom() % 8), 1 + int(aRandom() % 50), 1 + int(aRandom() % 40));
		// Such a clip may reach past the image, but the destination rectangle ends by column 57
		// and row 47, so the clipped area always lies inside.
		TRect<int> aClip = i % 3 == 0 ? TRect<int>(0, 0, kDestWidth, kDestHeight)
									  : TRect<int>(int(aRandom() % 20), int(aRandom() % 20), 10 + int(aRandom() % 40),
												   10 + int(aRandom() % 28));
		TRect<double> aClippedSrc;
		TRect<int> aClippedDest;
		std::vector<uint32_t> anExpected = aDestPixels;
		// When the helper reports that nothing remains, the expected picture is the untouched
		// destination.
		if (aDest->StretchBltClipHelper(aSrcRect, aClip, aDestRect, aClippedSrc, aClippedDest))
			anExpected = ReferenceFilteredStretch(aSourcePixels, kSourceWidth, kSourceHeight, aDestPixels, kDestWidth,
												  aClippedDest, aClippedSrc);
		aDest->StretchBlt(aSource.get(), aDestRect, aSrcRect, aClip, Color::White, 0, false);
		ASSERT_EQ(PixelsOf(*aDest), anExpected) << "case " << i;
	}
}

TEST(MemoryImageStretchTest, WideFilteredStretchesMatchTheReference)
{
	// Rows long enough for the loops that take eight columns and sixteen pixels at a time, with
	// groups of columns whose tap counts differ and rows that end between groups; with the AVX2
	// loops and without.
	struct Geometry
	{
		int mSourceWidth;
		int mSourceHeight;
		TRect<int> mSrc;
		TRect<int> mDest;
	};
	// In order: narrower but taller, wider but lower, smaller both ways, and unchanged. Widths of
	// 37, 61 and 63 leave a remainder after groups of eight and of sixteen, while 64 divides
	// evenly.
	const Geometry aGeometries[] = {
		{97, 9, TRect<int>(0, 0, 97, 9), TRect<int>(2, 1, 37, 20)},
		{30, 30, TRect<int>(3, 2, 26, 27), TRect<int>(0, 3, 61, 17)},
		{200, 5, TRect<int>(7, 0, 181, 5), TRect<int>(1, 0, 63, 3)},
		{64, 48, TRect<int>(0, 0, 64, 48), TRect<int>(0, 0, 64, 48)},
	};
	WithAndWithoutWideVectors([&] {
		// Seeding inside the lambda gives the runs with and without wide vectors the same
		// pictures.
		std::mt19937 aRandom(23);
		const int kDestWidth = 70, kDestHeight = 52;
		for (const Geometry& aGeometry : aGeometries)
		{
			std::vector<uint32_t> aSourcePixels(size_t(aGeometry.mSourceWidth) * aGeometry.mSourceHeight);
			for (uint32_t& aPixel : aSourcePixels)
			{
				uint32_t anAlpha = std::array<uint32_t, 4>{0, 255, 128, uint32_t(aRandom() & 0xFF)}[aRandom() % 4];
				aPixel = (anAlpha << 24) | (aRandom() & 0xFFFFFF);
			}
			std::vector<uint32_t> aDestPixels(kDestWidth * kDestHeight);
			for (uint32_t& aPixel : aDestPixels)
				aPixel = aRandom();
			auto aSource = MakeImage(aGeometry.mSourceWidth, aGeometry.mSourceHeight, aSourcePixels);
			auto aDest = MakeImage(kDestWidth, kDestHeight, aDestPixels);
			const TRect<int> aClip(0, 0, kDestWidth, kDestHeight);
			TRect<double> aClippedSrc;
			TRect<int> aClippedDest;
			ASSERT_TRUE(aDest->StretchBltClipHelper(aGeometry.mSrc, aClip, aGeometry.mDest, aClippedSrc, aClippedDest));
			std::vector<uint32_t> anExpected = ReferenceFilteredStretch(
				aSourcePixels, aGeometry.mSourceWidth, aGeometry.mSourceHeight, aDestPixels, kDestWidth, aClippedDest,
				aClippedSrc);
			aDest->StretchBlt(aSource.get(), aGeometry.mDest, aGeometry.mSrc, aClip, Color::White, 0, false);
			ASSERT_EQ(PixelsOf(*aDest), anExpected) << "geometry " << (&aGeometry - aGeometries);
		}
	});
}
