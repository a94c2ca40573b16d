#include "images/MemoryImage.h"
#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace Fenwix;

namespace
{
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
	EXPECT_EQ(aDest, TRect<int>(10, 0, 90, 40));
	EXPECT_DOUBLE_EQ(aSrc.mX, 5.0);
	EXPECT_DOUBLE_EQ(aSrc.mWidth, 45.0);
	EXPECT_DOUBLE_EQ(aSrc.mHeight, 20.0);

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
	for (bool isPalette : {false, true})
	{
		if (isPalette)
		{
			ASSERT_TRUE(aSource->Palletize());
		}
		auto aDest = MakeFilledImage(5, 4, 0xFF000000);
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
	EXPECT_EQ(PixelsOf(*aDest), (std::vector<uint32_t>{Grey(0), Grey(99), Grey(0), Grey(0)}));
}

TEST(MemoryImageStretchTest, TransparentColoursTakePartInTheAverage)
{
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
		TRect<int> aDestRect(int(aRandom() % 10), int(aRandom() % 10), 1 + int(aRandom() % 30), 1 + int(aRandom() % 30));
		TRect<int> aClip(int(aRandom() % 20), int(aRandom() % 20), 1 + int(aRandom() % 20), 1 + int(aRandom() % 20));
		aDest->StretchBlt(aSource.get(), aDestRect, TRect<int>(3, 2, 9, 7), aClip, Color::White, 0, i % 2 == 0);
		for (uint32_t aPixel : PixelsOf(*aDest))
			ASSERT_EQ(aPixel & 0xFF0000, 0u) << "case " << i;
	}
}
