#include "images/MemoryImage.h"
#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Fenwix;

namespace
{
const TRect<int> gWholeDest(0, 0, 8, 8);

uint32_t PixelAt(MemoryImage& theImage, int x, int y)
{
	return theImage.GetBits()[y * theImage.mWidth + x];
}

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
	const uint32_t K = 0xFF000000, W = 0xFFFDFDFD;
	for (int y : {1, 2})
		EXPECT_EQ(RowOf(*aDest, y), (std::vector<uint32_t>{K, K, W, W, K, K, K, K})) << y;
	for (int y : {0, 3, 4})
		EXPECT_EQ(RowOf(*aDest, y), std::vector<uint32_t>(8, K)) << y;

	for (TRect<int> aSmall : {TRect<int>(0, 0, 2, 3), TRect<int>(0, 0, 4, 1)})
	{
		auto aClean = MakeFilledImage(8, 8, 0xFF000000);
		aClean->BltRotated(aSource.get(), 1, 1, aSmall, gWholeDest, Color::White, 0, 0.0, 0, 0);
		EXPECT_EQ(PixelsOf(*aClean), std::vector<uint32_t>(64, K));
	}
}

TEST(MemoryImageRotateTest, HalfPixelPositionAveragesNeighbours)
{
	auto aSource = MakeImage(4, 2, {0xFF0A0A0A, 0xFF141414, 0xFF1E1E1E, 0xFF282828, 0, 0, 0, 0});
	auto aDest = MakeFilledImage(8, 8, 0xFF000000);
	aDest->BltRotated(aSource.get(), 1.5f, 1, TRect<int>(0, 0, 4, 2), gWholeDest, Color::White, 0, 0.0, 0, 0);
	EXPECT_EQ(PixelAt(*aDest, 1, 1), 0xFF000000u);
	EXPECT_EQ(PixelAt(*aDest, 2, 1), 0xFF0E0E0Eu);
	EXPECT_EQ(PixelAt(*aDest, 3, 1), 0xFF181818u);
	EXPECT_EQ(PixelAt(*aDest, 4, 1), 0xFF222222u);
	EXPECT_EQ(PixelAt(*aDest, 5, 1), 0xFF000000u);
}

TEST(MemoryImageRotateTest, PartlyCoveredPixelOverTransparentIsUnpremultiplied)
{
	auto aSource = MakeFilledImage(3, 2, 0x64C8C8C8);
	auto aDest = MakeFilledImage(8, 8, 0);
	aDest->BltRotated(aSource.get(), 0, 0, TRect<int>(0, 0, 3, 2), gWholeDest, Color::White, 0, 0.0, 0, 0);
	// a = 99, F = 99: alpha 98, channel (256 * ((200 * 99) >> 8)) / 99.
	EXPECT_EQ(PixelAt(*aDest, 1, 0), 0x62C7C7C7u);
}

TEST(MemoryImageRotateTest, EveryNonZeroModeAdds)
{
	auto aSource = MakeFilledImage(3, 2, 0xFF808080);
	for (int aMode : {1, 2, -3})
	{
		auto aDest = MakeFilledImage(8, 8, 0x40A0A0A0);
		aDest->BltRotated(aSource.get(), 0, 0, TRect<int>(0, 0, 3, 2), gWholeDest, Color::White, aMode, 0.0, 0, 0);
		EXPECT_EQ(PixelAt(*aDest, 1, 0), 0x40FFFFFFu) << aMode;
	}
	auto aTinted = MakeFilledImage(8, 8, 0x40101010);
	aTinted->BltRotated(aSource.get(), 0, 0, TRect<int>(0, 0, 3, 2), gWholeDest, Color(255, 0, 255, 128), 1, 0.0, 0,
						0);
	// P red = ((127 * 254 >> 8) * 128) >> 8 with the colour premultiplied by its alpha.
	EXPECT_EQ(PixelAt(*aTinted, 1, 0), 0x404F104Fu);
}

TEST(MemoryImageRotateTest, TintedNormalVariants)
{
	auto aSource = MakeFilledImage(3, 2, 0xFFFFFFFF);
	auto aBlack = MakeFilledImage(8, 8, 0xFF808080);
	aBlack->BltRotated(aSource.get(), 0, 0, TRect<int>(0, 0, 3, 2), gWholeDest, Color(0, 0, 0, 255), 0, 0.0, 0, 0);
	EXPECT_EQ(PixelAt(*aBlack, 1, 0), 0xFF000000u);

	auto aHalf = MakeFilledImage(8, 8, 0xFF000000);
	aHalf->BltRotated(aSource.get(), 0, 0, TRect<int>(0, 0, 3, 2), gWholeDest, Color(255, 127, 0, 128), 0, 0.0, 0, 0);
	// Coverage (254 * 128) >> 8 = 127 over opaque black: F = 256, alpha 255.
	uint32_t aPixel = PixelAt(*aHalf, 1, 0);
	EXPECT_EQ(aPixel >> 24, 255u);
	EXPECT_EQ((aPixel >> 16) & 0xFF, (256u * ((255u * 127u * 256u) >> 16)) / 256u);
	EXPECT_EQ(aPixel & 0xFF, 0u);
}

TEST(MemoryImageRotateTest, BoundsOfAQuarterTurnAboutTheCentre)
{
	MemoryImage aDest(nullptr);
	float x = 0, y = 0;
	TRect<double> aBounds;
	ASSERT_TRUE(aDest.BltRotatedClipHelper(x, y, TRect<int>(0, 0, 10, 4), TRect<int>(0, 0, 100, 100), M_PI / 2,
										   aBounds, 5, 2));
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
		std::mt19937 aRandom(3);
		for (int i = 0; i < 200; i++)
		{
			auto aDest = MakeFilledImage(40, 40, 0);
			double anAngle = (aRandom() % 6283) / 1000.0;
			float x = 5 + (aRandom() % 2000) / 100.0f, y = 5 + (aRandom() % 2000) / 100.0f;
			aDest->BltRotated(aSource.get(), x, y, TRect<int>(3, 2, 9, 7), TRect<int>(0, 0, 40, 40), Color::White,
							  i % 2, anAngle, 4.5f, 3.5f);
			for (uint32_t aPixel : PixelsOf(*aDest))
				ASSERT_EQ(aPixel & 0xFF0000, 0u) << "angle " << anAngle << " at " << x << "," << y;
		}
	}
}
