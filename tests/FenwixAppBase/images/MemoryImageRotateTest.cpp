/*
 * Checks BltRotated and its clip helper by drawing small sources at chosen positions and angles
 * and comparing exact pixels. Each destination pixel is blended from a footprint of 2x2 source
 * pixels, so several tests pick positions where the four weights can be worked out by hand.
 * ReferenceFootprint repeats that blend in plain integer steps, and the last test compares it with
 * the real draw on thousands of random cases. The other tests cover clipping, tinting, additive
 * modes and the rule that sampling stays within the source rectangle.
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
const TRect<int> gWholeDest(0, 0, 8, 8);

uint32_t ImagePixel(MemoryImage& theImage, int x, int y)
{
	return theImage.GetBits()[y * theImage.mWidth + x];
}

// Copies the whole image and cuts out one row; y must be a valid row, as the iterators are not
// checked.
std::vector<uint32_t> RowOf(MemoryImage& theImage, int y)
{
	std::vector<uint32_t> aPixels = PixelsOf(theImage);
	return std::vector<uint32_t>(aPixels.begin() + y * theImage.mWidth, aPixels.begin() + (y + 1) * theImage.mWidth);
}
}

TEST(MemoryImageRotateTest, AngleZeroSkipsTheOuterFootprints)
{
	auto aSource = MakeFilledImage(4, 3, 0xFFFFFFFF);
	auto aDest = MakeFilledImage(8, 8, 0xFF000000);
	aDest->BltRotated(aSource.get(), 1, 1, TRect<int>(0, 0, 4, 3), gWholeDest, Color::White, 0, 0.0, 0, 0);
	// At a whole-pixel position one source pixel carries nearly all the weight. Its alpha 255
	// drops to 254, and the channel becomes (255 * 254) >> 8 = 253, which is 0xFD.
	const uint32_t K = 0xFF000000, W = 0xFFFDFDFD;
	// The 4x3 source at (1, 1) paints only columns 2 and 3 of rows 1 and 2: two columns and one
	// row fewer than its size.
	for (int y : {1, 2})
		EXPECT_EQ(RowOf(*aDest, y), (std::vector<uint32_t>{K, K, W, W, K, K, K, K})) << y;
	for (int y : {0, 3, 4})
		EXPECT_EQ(RowOf(*aDest, y), std::vector<uint32_t>(8, K)) << y;

	// By the same loss a source two columns wide or one row high has nothing left to paint.
	for (TRect<int> aSmall : {TRect<int>(0, 0, 2, 3), TRect<int>(0, 0, 4, 1)})
	{
		auto aClean = MakeFilledImage(8, 8, 0xFF000000);
		aClean->BltRotated(aSource.get(), 1, 1, aSmall, gWholeDest, Color::White, 0, 0.0, 0, 0);
		EXPECT_EQ(PixelsOf(*aClean), std::vector<uint32_t>(64, K));
	}
}

TEST(MemoryImageRotateTest, HalfPixelPositionAveragesNeighbours)
{
	// The second row is needed because a one-row source paints nothing. Being fully transparent,
	// it adds neither alpha nor colour, so the expected values come from the first row: 10 and 20
	// average to 15, stored as 14 after rounding down.
	auto aSource = MakeImage(4, 2, {0xFF0A0A0A, 0xFF141414, 0xFF1E1E1E, 0xFF282828, 0, 0, 0, 0});
	auto aDest = MakeFilledImage(8, 8, 0xFF000000);
	aDest->BltRotated(aSource.get(), 1.5f, 1, TRect<int>(0, 0, 4, 2), gWholeDest, Color::White, 0, 0.0, 0, 0);
	EXPECT_EQ(ImagePixel(*aDest, 1, 1), 0xFF000000u);
	EXPECT_EQ(ImagePixel(*aDest, 2, 1), 0xFF0E0E0Eu);
	EXPECT_EQ(ImagePixel(*aDest, 3, 1), 0xFF181818u);
	EXPECT_EQ(ImagePixel(*aDest, 4, 1), 0xFF222222u);
	EXPECT_EQ(ImagePixel(*aDest, 5, 1), 0xFF000000u);
}

TEST(MemoryImageRotateTest, PartlyCoveredPixelOverTransparentIsUnpremultiplied)
{
	// A 3x2 source at a whole-pixel position paints a single pixel, (1, 0), which is why this and
	// the following tests look only there.
	auto aSource = MakeFilledImage(3, 2, 0x64C8C8C8);
	auto aDest = MakeFilledImage(8, 8, 0);
	aDest->BltRotated(aSource.get(), 0, 0, TRect<int>(0, 0, 3, 2), gWholeDest, Color::White, 0, 0.0, 0, 0);
	// a = 99, F = 99: alpha 98, channel (256 * ((200 * 99) >> 8)) / 99.
	EXPECT_EQ(ImagePixel(*aDest, 1, 0), 0x62C7C7C7u);
}

TEST(MemoryImageRotateTest, EveryNonZeroModeAdds)
{
	auto aSource = MakeFilledImage(3, 2, 0xFF808080);
	for (int aMode : {1, 2, -3})
	{
		auto aDest = MakeFilledImage(8, 8, 0x40A0A0A0);
		aDest->BltRotated(aSource.get(), 0, 0, TRect<int>(0, 0, 3, 2), gWholeDest, Color::White, aMode, 0.0, 0, 0);
		// The source adds (128 * 254) >> 8 = 127 to 160. The sum 287 is held at 255 and the
		// destination's alpha 0x40 stays as it was.
		EXPECT_EQ(ImagePixel(*aDest, 1, 0), 0x40FFFFFFu) << aMode;
	}
	auto aTinted = MakeFilledImage(8, 8, 0x40101010);
	aTinted->BltRotated(aSource.get(), 0, 0, TRect<int>(0, 0, 3, 2), gWholeDest, Color(255, 0, 255, 128), 1, 0.0, 0,
						0);
	// P red = ((127 * 254 >> 8) * 128) >> 8 with the colour premultiplied by its alpha.
	EXPECT_EQ(ImagePixel(*aTinted, 1, 0), 0x404F104Fu);
}

TEST(MemoryImageRotateTest, TintedNormalVariants)
{
	auto aSource = MakeFilledImage(3, 2, 0xFFFFFFFF);
	auto aBlack = MakeFilledImage(8, 8, 0xFF808080);
	aBlack->BltRotated(aSource.get(), 0, 0, TRect<int>(0, 0, 3, 2), gWholeDest, Color(0, 0, 0, 255), 0, 0.0, 0, 0);
	EXPECT_EQ(ImagePixel(*aBlack, 1, 0), 0xFF000000u);

	auto aHalf = MakeFilledImage(8, 8, 0xFF000000);
	aHalf->BltRotated(aSource.get(), 0, 0, TRect<int>(0, 0, 3, 2), gWholeDest, Color(255, 127, 0, 128), 0, 0.0, 0, 0);
	// Coverage (254 * 128) >> 8 = 127 over opaque black: F = 256, alpha 255.
	uint32_t aPixel = ImagePixel(*aHalf, 1, 0);
	EXPECT_EQ(aPixel >> 24, 255u);
	EXPECT_EQ((aPixel >> 16) & 0xFF, (256u * ((255u * 127u * 256u) >> 16)) / 256u);
	EXPECT_EQ(aPixel & 0xFF, 0u);
}

TEST(MemoryImageRotateTest, BoundsOfAQuarterTurnAboutTheCentre)
{
	// The helper only computes rectangles here, so the image is given no pixels.
	MemoryImage aDest(nullptr);
	float x = 0, y = 0;
	TRect<double> aBounds;
	ASSERT_TRUE(aDest.BltRotatedClipHelper(x, y, TRect<int>(0, 0, 10, 4), TRect<int>(0, 0, 100, 100), M_PI / 2,
										   aBounds, 5, 2));
	// A 10x4 rectangle turned about (5, 2) becomes 4 wide and 10 high, spanning x 3..7 and y
	// -3..7. The clip removes the part above 0 and leaves a height of 7.
	EXPECT_NEAR(aBounds.mX, 3, 1e-5);
	EXPECT_NEAR(aBounds.mY, 0, 1e-5);
	EXPECT_NEAR(aBounds.mWidth, 4, 1e-5);
	EXPECT_NEAR(aBounds.mHeight, 7, 1e-5);
	EXPECT_FALSE(aDest.BltRotatedClipHelper(x, y, TRect<int>(0, 0, 10, 4), TRect<int>(50, 50, 10, 10), 0.3, aBounds,
											5, 2));
}

TEST(MemoryImageRotateTest, ClippedAwayDrawsNothingButMarksTheSource)
{
	auto aSource = MakeFilledImage(4, 4, 0xFFFFFFFF);
	auto aDest = MakeFilledImage(8, 8, 0);
	int aCount = aDest->mBitsChangedCount;
	aDest->BltRotated(aSource.get(), 20, 20, TRect<int>(0, 0, 4, 4), gWholeDest, Color::White, 0, 1.0, 2, 2);
	EXPECT_TRUE(aSource->mDrawn);
	EXPECT_EQ(aDest->mBitsChangedCount, aCount);
}

TEST(MemoryImageRotateTest, SamplesNeverLeaveTheSourceRectangle)
{
	// A blue rectangle inside a red frame: no angle or position may bring red into the picture.
	std::vector<uint32_t> aPixels(16 * 12, 0xFFFF0000);
	for (int y = 2; y < 9; y++)
		for (int x = 3; x < 12; x++)
			aPixels[y * 16 + x] = 0xFF0000FF;
	for (bool isPalette : {false, true})
	{
		auto aSource = MakeImage(16, 12, aPixels);
		if (isPalette)
		{
			ASSERT_TRUE(aSource->Palletize());
		}
		// The generator is seeded again for each kind of source, so the plain and the palette
		// image go through the same angles and positions, and a failure can be repeated.
		std::mt19937 aRandom(3);
		for (int i = 0; i < 200; i++)
		{
			auto aDest = MakeFilledImage(40, 40, 0);
			double anAngle = (aRandom() % 6283) / 1000.0;
			// The position stays between 5 and 25. The 9x7 rectangle turns about its centre and
			// reaches less than 6 pixels from it, so it always fits the 40x40 destination and the
			// clip never hides a bad sample.
			float x = 5 + (aRandom() % 2000) / 100.0f, y = 5 + (aRandom() % 2000) / 100.0f;
			aDest->BltRotated(aSource.get(), x, y, TRect<int>(3, 2, 9, 7), TRect<int>(0, 0, 40, 40), Color::White,
							  i % 2, anAngle, 4.5f, 3.5f);
			for (uint32_t aPixel : PixelsOf(*aDest))
				ASSERT_EQ(aPixel & 0xFF0000, 0u) << "angle " << anAngle << " at " << x << "," << y;
		}
	}
}

namespace
{
// One footprint composed as the rotated blit defines it, written out sample by sample.
uint32_t ReferenceFootprint(uint32_t d, const uint32_t s[4], uint32_t fu, uint32_t fv, const Color& theColor,
							bool isAdditive)
{
	bool isTinted = theColor != Color::White;
	// Adding one makes a full channel 256, so the later shift by 8 leaves it unchanged. The
	// additive path multiplies by the colour's alpha instead and has no such correction.
	uint32_t cr = theColor.mRed + 1, cg = theColor.mGreen + 1, cb = theColor.mBlue + 1;
	if (isAdditive)
	{
		cr = (theColor.mRed * theColor.mAlpha) / 255;
		cg = (theColor.mGreen * theColor.mAlpha) / 255;
		cb = (theColor.mBlue * theColor.mAlpha) / 255;
	}
	// The order is top left, top right, bottom left, bottom right, in 16-bit fractions. fu and fv
	// must not both be zero, or the first product would be 2^32 and wrap to 0; the caller's + 1
	// prevents that.
	uint32_t aWeight[4] = {((0x10000 - fu) * (0x10000 - fv)) >> 16, ((0x10000 - fv) * fu) >> 16,
						   ((0x10000 - fu) * fv) >> 16, (fu * fv) >> 16};
	uint32_t a = 0, aSum[3] = {0, 0, 0};
	for (int i = 0; i < 4; i++)
	{
		uint32_t anAlpha = ((s[i] >> 24) * aWeight[i]) >> 16;
		if (isTinted && !isAdditive)
			anAlpha = (anAlpha * uint32_t(theColor.mAlpha)) >> 8;
		a += anAlpha;
		for (int c = 0; c < 3; c++)
			aSum[c] += ((s[i] >> (16 - 8 * c)) & 0xFF) * anAlpha;
	}
	// Besides leaving the pixel alone, this keeps F from becoming 0 over a transparent
	// destination, which would divide by zero below.
	if (a == 0)
		return d;
	uint32_t P[3] = {aSum[0] >> 8, aSum[1] >> 8, aSum[2] >> 8};
	// The rounding order differs by channel and must be kept for exact equality. A sum of 511 with
	// factor 129 gives 1 when shifted once by 16, but 0 when shifted by 8 before and after the
	// product.
	if (isTinted && !isAdditive)
		P[0] = (aSum[0] * cr) >> 16, P[1] = (P[1] * cg) >> 8, P[2] = (P[2] * cb) >> 8;
	else if (isTinted)
		P[0] = (P[0] * cr) >> 8, P[1] = (aSum[1] * cg) >> 16, P[2] = (aSum[2] * cb) >> 16;
	if (isAdditive)
	{
		uint32_t aResult = d & 0xFF000000;
		for (int c = 0; c < 3; c++)
			aResult |= std::min(P[c] + ((d >> (16 - 8 * c)) & 0xFF), 255u) << (16 - 8 * c);
		return aResult;
	}
	if (a > 250)
		return 0xFF000000 | (P[0] << 16) | (P[1] << 8) | P[2];
	uint32_t da = d >> 24;
	// F is the joint coverage of source and destination. Over an opaque destination it is 256,
	// which is why alpha is stored as F - 1; dividing by F turns the premultiplied sum back into a
	// plain colour.
	uint32_t F = 256 - (((256 - a) * (256 - da)) >> 8);
	uint32_t aResult = (F - 1) << 24;
	for (int c = 0; c < 3; c++)
	{
		uint32_t D = (((d >> (16 - 8 * c)) & 0xFF) * da) >> 8;
		aResult |= (((256 * P[c] + (256 - a) * D) / F) & 0xFF) << (16 - 8 * c);
	}
	return aResult;
}
}

TEST(MemoryImageRotateTest, EveryFootprintMatchesTheReference)
{
	// A 2x2 picture placed k/16 past a whole pixel (k from 8 to 15) is drawn at exactly one pixel,
	// whose footprint is the whole picture at fractions fu = (16 - k) * 4096 + 1.
	std::mt19937 aRandom(23);
	const Color aColors[] = {Color::White, Color(255, 128, 64, 255), Color(30, 200, 90, 170), Color(255, 255, 255, 77)};
	// Three of the four choices are the edge values 0, 255 and 1, so fully transparent, opaque and
	// barely visible pixels turn up often.
	auto RandomAlpha = [&aRandom] { return std::array<uint32_t, 4>{0, 255, 1, uint32_t(aRandom() & 0xFF)}[aRandom() % 4]; };
	for (int i = 0; i < 4000; i++)
	{
		uint32_t s[4];
		for (uint32_t& aPixel : s)
			aPixel = (RandomAlpha() << 24) | (aRandom() & 0xFFFFFF);
		uint32_t d = (RandomAlpha() << 24) | (aRandom() & 0xFFFFFF);
		const Color& aColor = aColors[aRandom() % 4];
		int aMode = int(aRandom() % 2);
		uint32_t kx = 8 + aRandom() % 8, ky = 8 + aRandom() % 8;
		auto aSource = MakeImage(2, 2, {s[0], s[1], s[2], s[3]});
		auto aDest = MakeFilledImage(4, 4, d);
		aDest->BltRotated(aSource.get(), 1 + kx / 16.0f, 1 + ky / 16.0f, TRect<int>(0, 0, 2, 2),
						  TRect<int>(0, 0, 4, 4), aColor, aMode, 0.0, 0, 0);
		std::vector<uint32_t> anExpected(16, d);
		// For kx = 8 the fraction is 32769, about one half. The other fifteen pixels must keep d,
		// so a stray write also fails the case.
		anExpected[2 * 4 + 2] = ReferenceFootprint(d, s, (16 - kx) * 4096 + 1, (16 - ky) * 4096 + 1, aColor, aMode == 1);
		ASSERT_EQ(PixelsOf(*aDest), anExpected) << "case " << i;
	}
}
