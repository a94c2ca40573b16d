/*
 * Checks the fills and lines a MemoryImage draws on itself, without a source image. Tests start
 * from an image filled with one value, draw once or twice and compare pixels, plotted positions or
 * the change count. Lines parallel to an axis are passed on to FillRect, which FillRecordingImage
 * intercepts; slanted ones plot their own pixels, and those tests therefore use slanted end
 * points.
 */
#include "images/MemoryImage.h"
#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <set>

using namespace Fenwix;

namespace
{
// Records the fills the line operations send on, and draws them too.
class FillRecordingImage : public MemoryImage
{
public:
	std::vector<TRect<int>> mFills;

	FillRecordingImage() : MemoryImage(nullptr) {}

	// Works because the line operations call FillRect virtually. The rectangle is stored before
	// the base class draws, so it is recorded as it was requested.
	void FillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) override
	{
		mFills.push_back(theRect);
		MemoryImage::FillRect(theRect, theColor, theDrawMode);
	}
};

// A pixel counts as plotted when it is not 0, so the image must start out filled with 0.
std::set<std::pair<int, int>> PlottedPixels(MemoryImage& theImage)
{
	std::set<std::pair<int, int>> aPlotted;
	const uint32_t* aBits = theImage.GetBits();
	for (int y = 0; y < theImage.mHeight; y++)
		for (int x = 0; x < theImage.mWidth; x++)
			if (aBits[y * theImage.mWidth + x] != 0)
				aPlotted.insert({x, y});
	return aPlotted;
}

// Does no bounds check; x and y must lie inside the image.
uint32_t PixelAt(MemoryImage& theImage, int x, int y)
{
	return theImage.GetBits()[y * theImage.mWidth + x];
}
}

TEST(MemoryImageFillTest, BlendsByTheColourAlpha)
{
	struct Case
	{
		uint32_t mDest;
		Color mColor;
		int mDrawMode;
		uint32_t mExpected;
	};
	// Alpha 255 replaces the pixel exactly, even a translucent one. Alpha 128 over a transparent
	// pixel keeps 0x80 but loses a colour step (0xFE), and over opaque blue it leaves 127 of each.
	// Fills do not add: mode 1 gives the same result as mode 0. Alpha 0 changes nothing.
	const Case aCases[] = {
		{0x80123456, Color(1, 2, 3, 255), 0, 0xFF010203},
		{0x00000000, Color(255, 0, 0, 128), 0, 0x80FE0000},
		{0xFF0000FF, Color(255, 0, 0, 128), 0, 0xFF7F007F},
		{0xFF0000FF, Color(255, 0, 0, 128), 1, 0xFF7F007F},
		{0x00000000, Color(255, 255, 255, 0), 0, 0x00000000},
		{0x40102030, Color(255, 255, 255, 0), 0, 0x40102030},
	};
	for (const Case& aCase : aCases)
	{
		auto anImage = MakeFilledImage(3, 2, aCase.mDest);
		anImage->FillRect(TRect<int>(1, 0, 2, 1), aCase.mColor, aCase.mDrawMode);
		EXPECT_EQ(PixelsOf(*anImage), (std::vector<uint32_t>{aCase.mDest, aCase.mExpected, aCase.mExpected,
															  aCase.mDest, aCase.mDest, aCase.mDest}))
			<< std::hex << aCase.mDest;
	}
}

TEST(MemoryImageFillTest, ClearRectMakesTransparentBlack)
{
	auto anImage = MakeFilledImage(2, 2, 0xFFFFFFFF);
	int aCount = anImage->mBitsChangedCount;
	anImage->ClearRect(TRect<int>(0, 1, 2, 1));
	EXPECT_EQ(PixelsOf(*anImage), (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFFFFFF, 0, 0}));
	EXPECT_EQ(anImage->mBitsChangedCount, aCount + 1);
}

TEST(MemoryImageLineTest, AxisParallelLinesAreFills)
{
	FillRecordingImage anImage;
	anImage.Create(12, 12);
	anImage.DrawLine(8.2, 5.0, 2.7, 5.0, Color::White, 0);
	anImage.DrawLineAA(3.9, 9.5, 3.9, 1.2, Color::White, 0);
	// Coordinates lose their fractions, the ends may come in either order and both are included:
	// 2.7 to 8.2 covers columns 2 to 8, width 7, and 1.2 to 9.5 covers rows 1 to 9, height 9.
	EXPECT_EQ(anImage.mFills, (std::vector<TRect<int>>{TRect<int>(2, 5, 7, 1), TRect<int>(3, 1, 1, 9)}));
}

TEST(MemoryImageLineTest, BresenhamPlotsEachPixelOnceFromEitherEnd)
{
	struct Case
	{
		double mX1, mY1, mX2, mY2;
		std::set<std::pair<int, int>> mPixels;
	};
	// Swapped ends must give the same set, so a tie such as y = 0.5 at x = 1 has to round the same
	// way in both directions. The last line is steep and steps along y.
	const Case aCases[] = {
		{0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
		{4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
		{0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
		{2, 2, 0, 0, {{0, 0}, {1, 1}, {2, 2}}},
		{0, 4, 1, 0, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {1, 0}}},
	};
	for (const Case& aCase : aCases)
	{
		auto anImage = MakeFilledImage(6, 6, 0);
		anImage->DrawLine(aCase.mX1, aCase.mY1, aCase.mX2, aCase.mY2, Color::White, 0);
		EXPECT_EQ(PlottedPixels(*anImage), aCase.mPixels) << aCase.mX1 << "," << aCase.mY1;
	}
}

TEST(MemoryImageLineTest, LineColoursRoundAndAreOpaque)
{
	auto anImage = MakeFilledImage(4, 4, 0);
	anImage->DrawLine(0, 0, 3, 1, Color::White, 0);
	EXPECT_EQ(PixelAt(*anImage, 0, 0), 0xFFFEFEFEu);
	anImage->DrawLine(0, 3, 3, 2, Color(255, 128, 0, 128), 0);
	// The written alpha is 0xFF although both the colour and the image are translucent here; the
	// colour's alpha scales the channels instead, 128 * 128 / 256 = 0x40 for green.
	EXPECT_EQ(PixelAt(*anImage, 0, 3), 0xFF7F4000u);

	auto anOpaque = MakeFilledImage(4, 4, 0xFF808080);
	anOpaque->DrawLine(0, 0, 3, 1, Color(255, 0, 0, 64), 0);
	// Destination channels scaled by 256 - 64 with rounding, plus the premultiplied colour.
	EXPECT_EQ(PixelAt(*anOpaque, 0, 0), 0xFFA06060u);
}

TEST(MemoryImageLineTest, AdditiveLineSaturates)
{
	auto anImage = MakeFilledImage(4, 4, 0xFF808080);
	anImage->DrawLine(0, 0, 3, 1, Color(200, 100, 0, 255), 1);
	// Red 128 + 200 is clamped to 0xFF, green is 128 + 100 = 0xE4, and blue gains nothing.
	EXPECT_EQ(PixelAt(*anImage, 0, 0), 0xFFFFE480u);

	auto aTranslucent = MakeFilledImage(4, 4, 0x10000000);
	aTranslucent->DrawLine(0, 0, 3, 1, Color(255, 255, 255, 128), 1);
	// The colour is scaled by its alpha before it is added (255 * 128 / 255 = 0x80), and the
	// destination alpha of 0x10 becomes 0xFF.
	EXPECT_EQ(PixelAt(*aTranslucent, 0, 0), 0xFF808080u);

	auto anOtherMode = MakeFilledImage(4, 4, 0);
	anOtherMode->DrawLine(0, 0, 3, 1, Color::White, 2);
	EXPECT_EQ(PlottedPixels(*anOtherMode).size(), 0u);
}

TEST(MemoryImageLineTest, AntiAliasedLineWeighsByTheAccumulator)
{
	// The same line steep (down the rows) and flat (across the columns).
	for (bool isFlat : {false, true})
	{
		// Swaps the axes so that one set of expectations serves both directions. The image sizes
		// below are swapped to match.
		auto At = [isFlat](int theAlong, int theAcross) {
			return isFlat ? std::pair<int, int>(theAlong, theAcross) : std::pair<int, int>(theAcross, theAlong);
		};
		auto anImage = isFlat ? MakeFilledImage(12, 4, 0) : MakeFilledImage(4, 12, 0);
		auto Alpha = [&](std::pair<int, int> thePixel) { return PixelAt(*anImage, thePixel.first, thePixel.second) >> 24; };
		std::pair<int, int> anEnd = At(10, 2);
		// Ten steps along and two across advance a 16-bit fraction by 2 * 65536 / 10 = 13107 per
		// step; its high byte is the weight that goes to the neighbour.
		anImage->DrawLineAA(0, 0, anEnd.first, anEnd.second, Color(0, 0, 255, 255), 0);
		EXPECT_EQ(PixelAt(*anImage, 0, 0), 0xFF0000FEu);
		// After nine steps of 13107 the accumulator holds 52427: weight 255 - 204.
		EXPECT_EQ(PixelAt(*anImage, anEnd.first, anEnd.second), 0x330000FEu);
		// The sixth step carries across; its neighbour takes the rest of the weight.
		EXPECT_EQ(Alpha(At(6, 1)), 255u - (13106u >> 8));
		EXPECT_EQ(Alpha(At(6, 2)), 13106u >> 8);
		// Five steps make 65535, just short of the carry, so the pixel has weight 0 and its
		// neighbour the full 255.
		EXPECT_EQ(Alpha(At(5, 0)), 255u - (65535u >> 8));
	}
}

TEST(MemoryImageLineTest, AntiAliasedLineWithoutIntegerDeltaDrawsNothing)
{
	auto anImage = MakeFilledImage(8, 8, 0);
	int aCount = anImage->mBitsChangedCount;
	// 3.5 and 3.9 differ, so this is not taken as a horizontal fill, but both truncate to 3 and
	// leave no height to step through. The change is counted all the same.
	anImage->DrawLineAA(1.2, 3.5, 6.9, 3.9, Color::White, 0);
	EXPECT_EQ(PlottedPixels(*anImage).size(), 0u);
	EXPECT_EQ(anImage->mBitsChangedCount, aCount + 1);
}

TEST(MemoryImageLineTest, AdditiveAntiAliasedLineAddsLikeThePlainOne)
{
	auto aPlain = MakeFilledImage(6, 6, 0xFF404040);
	auto anAA = MakeFilledImage(6, 6, 0xFF404040);
	aPlain->DrawLine(0, 0, 5, 3, Color(100, 0, 250, 255), 1);
	anAA->DrawLineAA(0, 0, 5, 3, Color(100, 0, 250, 255), 1);
	// In additive mode the anti-aliased line uses no weights, so it must match the plain line
	// exactly.
	EXPECT_EQ(PixelsOf(*anAA), PixelsOf(*aPlain));
}

#ifndef NDEBUG
// The drawers clip nothing; a debug build stops on a caller that did not clip.
TEST(MemoryImageFillTest, FillOutsideTheImageStopsADebugBuild)
{
	auto anImage = MakeFilledImage(2, 2, 0);
	// The fill passes the right edge (1 + 2 > 2); the clear starts at x = -1.
	EXPECT_DEATH(anImage->FillRect(TRect<int>(1, 1, 2, 1), Color::White, 0), "failed assertion `RectInside");
	EXPECT_DEATH(anImage->ClearRect(TRect<int>(-1, 0, 1, 1)), "failed assertion `RectInside");
}
#endif
