/*
 * Checks the MemoryImage blit pixel by pixel, with literal values for small cases and with slow
 * reference formulas for random images. The reference functions take destination, source and
 * colour and must round exactly as the blitters do, so a test applies them to a copy of the
 * destination pixels over the same rectangle and compares whole images, which also catches writes
 * outside it. Draw mode 0 blends by alpha and mode 1 adds. The image flags mHasAlpha and mHasTrans
 * choose between variants, so tests set them by hand before calling Blt. The remaining tests cover
 * the bookkeeping (mDrawn, mBitsChangedCount) and the assertions.
 */
#include "app/FenwixAppBase.h"
#include "images/MemoryImage.h"
#include "images/PixelBlend.h"
#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include <random>

using namespace Fenwix;

namespace
{
// The compositing formulas written out plainly, with true divisions: the reference for the
// blitters' fast arithmetic.
uint32_t ReferenceNormal(uint32_t d, uint32_t s, const Color& c, bool isOpaqueDest)
{
	// The alpha of a pixel is its top byte. Red and blue are computed together under the mask
	// 0xFF00FF: each has eight free bits above it, so a multiplication by up to 256 does not mix
	// them.
	uint32_t sA = s >> 24, dA = d >> 24;
	bool isWhite = c == Color::White;
	// On a destination that counts as opaque its alpha is not read. Full and zero source alpha are
	// exact, with no step lost; in between the weights are a and 256 - a. 0x80FF0000 over
	// 0xFF0000FF gives 255 * 128 / 256 = 127 for both red and blue, hence 0xFF7F007F.
	if (isWhite && isOpaqueDest)
	{
		if (sA == 255)
			return s;
		if (sA == 0)
			return d;
		uint32_t a = sA;
		return 0xFF000000 | (((((d & 0xFF00FF) * (256 - a)) >> 8) + (((s & 0xFF00FF) * a) >> 8)) & 0xFF00FF) |
			   (((((d & 0xFF00) * (256 - a)) >> 8) + (((s & 0xFF00) * a) >> 8)) & 0xFF00);
	}
	uint32_t cr = c.mRed, cg = c.mGreen, cb = c.mBlue, ca = c.mAlpha;
	uint32_t a = isWhite ? sA : (sA * ca) / 255;
	// This return also protects the division below: with a = 0 over a fully transparent
	// destination, nA would be 0.
	if (a == 0)
		return d;
	// nA is the alpha of the combined pixel and w the source's share of it, from 0 to 255. Over
	// alpha 0, nA equals a and w is 255, so a channel of 255 comes out as 254. Over alpha 255, nA
	// is 255 and w is simply a.
	uint32_t nA = dA + ((255 - dA) * a) / 255;
	uint32_t w = (255 * a) / nA, iw = 256 - w;
	if (isWhite)
		return (nA << 24) | (((((d & 0xFF00FF) * iw) >> 8) + (((s & 0xFF00FF) * w) >> 8)) & 0xFF00FF) |
			   (((((d & 0xFF00) * iw) >> 8) + (((s & 0xFF00) * w) >> 8)) & 0xFF00);
	// A grey colour truncates red and blue twice, after the colour and again after the weight, but
	// green once. The general formula below truncates once, so merging the two would change some
	// results by a step.
	if (cr == cg && cr == cb)
		return (nA << 24) |
			   (((((d & 0xFF00FF) * iw) >> 8) + (((((s & 0xFF00FF) * cr) >> 8) & 0xFF00FF) * w >> 8)) & 0xFF00FF) |
			   (((((d & 0xFF00) * iw) >> 8) + (((s & 0xFF00) * cr * w) >> 16)) & 0xFF00);
	// Red is shifted down between its two multiplications because 0xFF0000 * 255 * 255 does not
	// fit in 32 bits. Its low 16 bits are zero, so the early shift loses nothing.
	return (nA << 24) | (((((d & 0xFF) * iw) >> 8) + (((s & 0xFF) * w * cb) >> 16)) & 0xFF) |
		   (((((d & 0xFF00) * iw) >> 8) + (((s & 0xFF00) * w * cg) >> 16)) & 0xFF00) |
		   (((((d & 0xFF0000) * iw) >> 8) + (((((s & 0xFF0000) * w) >> 8) * cr) >> 8)) & 0xFF0000);
}

uint32_t Saturate(uint32_t theValue)
{
	return theValue > 255 ? 255 : theValue;
}

uint32_t ReferenceAdditive(uint32_t d, uint32_t s, const Color& c, bool isWeighted)
{
	bool isWhite = c == Color::White;
	uint32_t k[3] = {255, 255, 255};
	if (!isWhite)
	{
		// The colour's alpha is folded into its channels first, so alpha 0 adds nothing. White
		// skips this scaling altogether, since 255 / 256 would take a step off.
		k[0] = uint32_t(c.mRed * c.mAlpha) / 255;
		k[1] = uint32_t(c.mGreen * c.mAlpha) / 255;
		k[2] = uint32_t(c.mBlue * c.mAlpha) / 255;
	}
	uint32_t aResult = d & 0xFF000000;
	for (int i = 0; i < 3; i++)
	{
		int aShift = 16 - 8 * i;
		uint32_t aMask = 0xFFu << aShift;
		uint32_t aSrc = s & aMask;
		if (!isWhite)
			aSrc = (aSrc * k[i]) >> 8;
		if (isWeighted)
			aSrc = (aSrc * (s >> 24)) >> 8;
		// aSrc stays at its channel's position, so for red and green the fractions of the products
		// survive until this shift. The sum is clamped, not wrapped: 0xA0 + 0x80 = 0x120 gives
		// 0xFF. The destination's alpha is left as it was.
		aResult |= Saturate(((d & aMask) + aSrc) >> aShift) << aShift;
	}
	return aResult;
}

std::vector<uint32_t> RandomPixels(std::mt19937& theRandom, size_t theCount)
{
	// Half of the entries are 0 or 255, which take branches of their own; 1 and 254 sit right next
	// to them.
	const uint32_t anAlphas[] = {0, 255, 255, 1, 128, 254, 0, 77};
	std::vector<uint32_t> aPixels(theCount);
	for (uint32_t& aPixel : aPixels)
		aPixel = (anAlphas[theRandom() % 8] << 24) | (theRandom() & 0xFFFFFF);
	return aPixels;
}

// One combination of the settings that select a blitter, kept together so Describe can name it
// when a comparison fails.
struct BlitCase
{
	Color mColor;
	int mDrawMode;
	bool mOpaqueDest;
	bool mPaletteSource;
};

std::string Describe(const BlitCase& theCase)
{
	return "colour " + std::to_string(theCase.mColor.mRed) + "," + std::to_string(theCase.mColor.mGreen) + "," +
		   std::to_string(theCase.mColor.mBlue) + "," + std::to_string(theCase.mColor.mAlpha) + " mode " +
		   std::to_string(theCase.mDrawMode) + (theCase.mOpaqueDest ? " opaque" : " alpha") +
		   (theCase.mPaletteSource ? " palette" : " direct");
}
}

TEST(PixelBlendTest, DivisionShortcutsAreExact)
{
	// The largest product of two bytes, 255 * 255 = 65025, lies inside the tested range. DivSmall
	// is tried with the divisors 1 to 255, the values nA can take in ReferenceNormal.
	for (uint32_t x = 0; x < 65535; x++)
		ASSERT_EQ(Div255(x), x / 255) << x;
	for (uint32_t n = 1; n < 256; n++)
		for (uint32_t x = 0; x < 65536; x++)
			ASSERT_EQ(DivSmall(x, n), x / n) << x << "/" << n;
}

TEST(MemoryImageBlitTest, FourBlendsToldApartByOnePixel)
{
	struct Case
	{
		Color mColor;
		int mDrawMode;
		uint32_t mExpected;
	};
	// Red tells the four apart: blending gives 32 / 2 + 127 = 0x8F, adding gives 32 + 127 = 0x9F,
	// and a colour with red 0 leaves 0x10 when blending and the full 0x20 when adding.
	const Case aCases[] = {
		{Color::White, 0, 0xFF8F6050},
		{Color(0, 255, 128, 255), 0, 0xFF105F40},
		{Color::White, 1, 0xFF9F8080},
		{Color(0, 255, 128, 255), 1, 0xFF207F70},
	};
	for (const Case& aCase : aCases)
	{
		auto aSource = MakeImage(1, 1, {0x80FF8040});
		auto aDest = MakeImage(1, 1, {0xFF204060});
		aDest->Blt(aSource.get(), 0, 0, TRect<int>(0, 0, 1, 1), aCase.mColor, aCase.mDrawMode);
		EXPECT_EQ(PixelsOf(*aDest)[0], aCase.mExpected) << aCase.mColor.mRed << " mode " << aCase.mDrawMode;
	}
}

TEST(MemoryImageBlitTest, OverBlendsOfTheExamples)
{
	struct Case
	{
		uint32_t mSource;
		uint32_t mDest;
		bool mDestHasAlpha;
		uint32_t mExpected;
	};
	// The first two agree because the weights are the same once the destination alpha is 255.
	// Opaque white shows the difference between the variants: 0xFE over transparent pixels when
	// the destination has alpha, an exact 0xFF when it counts as opaque.
	const Case aCases[] = {
		{0x80FF0000, 0xFF0000FF, false, 0xFF7F007F},
		{0x80FF0000, 0xFF0000FF, true, 0xFF7F007F},
		{0x80FF0000, 0x00000000, true, 0x80FE0000},
		{0xFFFFFFFF, 0x00000000, true, 0xFFFEFEFE},
		{0xFFFFFFFF, 0x12345678, false, 0xFFFFFFFF},
		{0x00FFFFFF, 0x12345678, true, 0x12345678},
	};
	for (const Case& aCase : aCases)
	{
		auto aSource = MakeImage(1, 1, {aCase.mSource});
		auto aDest = MakeImage(1, 1, {aCase.mDest});
		aDest->mHasAlpha = aCase.mDestHasAlpha;
		aDest->mHasTrans = false;
		aDest->Blt(aSource.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White, 0);
		EXPECT_EQ(PixelsOf(*aDest)[0], aCase.mExpected) << std::hex << aCase.mSource << " over " << aCase.mDest;
	}
}

TEST(MemoryImageBlitTest, TransparentSourceOrColourLeavesTheDestination)
{
	auto aSource = MakeImage(2, 1, {0x00FFFFFF, 0xFFFFFFFF});
	// White, a grey and a mixed colour, since these take different formulas. The first source
	// pixel has alpha 0 and must leave the destination under any of them; the second is left out
	// only when the colour's alpha is 0.
	for (Color aColor : {Color::White, Color(9, 9, 9, 255), Color(1, 2, 3, 255), Color(9, 9, 9, 0), Color(1, 2, 3, 0)})
	{
		auto aDest = MakeImage(2, 1, {0x80102030, 0x80102030});
		aDest->Blt(aSource.get(), 0, 0, TRect<int>(0, 0, 2, 1), aColor, 0);
		EXPECT_EQ(PixelsOf(*aDest)[0], 0x80102030u);
		if (aColor.mAlpha == 0)
		{
			EXPECT_EQ(PixelsOf(*aDest)[1], 0x80102030u);
		}
	}
}

TEST(MemoryImageBlitTest, AdditivePlainSourceSaturatesAndKeepsDestinationAlpha)
{
	auto aSource = MakeImage(2, 1, {0xFF808080, 0x00404040});
	auto aDest = MakeImage(2, 1, {0x40A0A0A0, 0x40A0A0A0});
	aDest->Blt(aSource.get(), 0, 0, TRect<int>(0, 0, 2, 1), Color::White, 1);
	// A fully transparent pixel of a source without partial alpha adds its colour too.
	EXPECT_EQ(PixelsOf(*aDest), (std::vector<uint32_t>{0x40FFFFFF, 0x40E0E0E0}));
}

// The second white additive blit of the same pixels keeps their weighted colours and adds those;
// a change of the pixels drops them, and the next two blits draw from the new pixels.
TEST(MemoryImageBlitTest, KeptWeightedColoursAddAsThePixelsDo)
{
	const int kWidth = 43, kHeight = 4;
	const TRect<int> kSrcRect(3, 1, 37, 3);
	// A fixed seed keeps the pixels the same from run to run.
	std::mt19937 aRandom(17);
	auto aSource = MakeImage(kWidth, kHeight, RandomPixels(aRandom, kWidth * kHeight));
	ASSERT_TRUE(aSource->mHasAlpha);
	std::vector<uint32_t> anExpected = RandomPixels(aRandom, kWidth * kHeight);
	auto aDest = MakeImage(kWidth, kHeight, anExpected);
	for (int aDraw = 0; aDraw < 5; aDraw++)
	{
		if (aDraw == 3)
		{
			// Row 1, column 5, inside the source rectangle, so stale weighted colours would show
			// in the next draw. Writing through GetBits announces nothing by itself; BitsChanged
			// must follow.
			aSource->GetBits()[kWidth + 5] = 0x80FFFFFF;
			aSource->BitsChanged();
			EXPECT_EQ(aSource->mWeightedAddData, nullptr);
		}
		aDest->Blt(aSource.get(), 1, 0, kSrcRect, Color::White, 1);
		const uint32_t* aPixels = aSource->GetBits();
		for (int y = 0; y < kSrcRect.mHeight; y++)
			for (int x = 0; x < kSrcRect.mWidth; x++)
			{
				// The expected image builds up over the five draws as the destination does, so an
				// error in an early draw would stay visible unless the channel saturates.
				uint32_t& d = anExpected[size_t(y) * kWidth + 1 + x];
				d = ReferenceAdditive(d, aPixels[size_t(kSrcRect.mY + y) * kWidth + kSrcRect.mX + x], Color::White, true);
			}
		ASSERT_EQ(PixelsOf(*aDest), anExpected) << "draw " << aDraw;
		// Draw 0 weights on the fly and draw 1 builds the kept data. The change before draw 3
		// starts this again, so the data is back after draw 4.
		EXPECT_EQ(aSource->mWeightedAddData != nullptr, aDraw == 1 || aDraw == 2 || aDraw == 4) << "draw " << aDraw;
	}
}

TEST(MemoryImageBlitTest, OtherDrawModesDrawNothingButMarkTheSource)
{
	auto aSource = MakeImage(1, 1, {0xFFFFFFFF});
	auto aDest = MakeImage(1, 1, {0xFF000000});
	int aCount = aDest->mBitsChangedCount;
	// Mode 2 returns after marking the source, so the destination's change count stays as it was.
	aDest->Blt(aSource.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White, 2);
	EXPECT_TRUE(aSource->mDrawn);
	EXPECT_EQ(PixelsOf(*aDest)[0], 0xFF000000u);
	EXPECT_EQ(aDest->mBitsChangedCount, aCount);
}

TEST(MemoryImageBlitTest, ColourOutOfRangeStopsTheProgram)
{
	auto aSource = MakeImage(1, 1, {0xFFFFFFFF});
	auto aDest = MakeImage(1, 1, {0xFF000000});
	// Draw mode 7 draws nothing, yet the program stops: the colour is checked before the mode is
	// looked at. The message is a regular expression, hence the escaped parentheses.
	EXPECT_DEATH(aDest->Blt(aSource.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color(0, 256, 0, 255), 7),
				 "failed assertion `\\(theColor.mGreen >= 0\\) && \\(theColor.mGreen <= 255\\)'");
}

TEST(MemoryImageBlitTest, EmptyRectangleStillCountsAChange)
{
	auto aSource = MakeImage(1, 1, {0xFFFFFFFF});
	auto aDest = MakeImage(1, 1, {0xFF000000});
	int aCount = aDest->mBitsChangedCount;
	aDest->Blt(aSource.get(), 0, 0, TRect<int>(0, 0, 0, 0), Color::White, 0);
	// An empty blit counts as a change, unlike an unknown mode or a source that is no memory
	// image.
	EXPECT_EQ(aDest->mBitsChangedCount, aCount + 1);
}

TEST(MemoryImageBlitTest, SourceThatIsNoMemoryImageDrawsNothing)
{
	Image aPlain;
	auto aDest = MakeImage(1, 1, {0xFF000000});
	int aCount = aDest->mBitsChangedCount;
	aDest->Blt(&aPlain, 0, 0, TRect<int>(0, 0, 1, 1), Color::White, 0);
	// The source is marked before its type is tested.
	EXPECT_TRUE(aPlain.mDrawn);
	EXPECT_EQ(aDest->mBitsChangedCount, aCount);
}

TEST(MemoryImageBlitTest, RunsLongerThanTheRowsLeftAreCut)
{
	// 600 opaque pixels then translucent ones: runs of 255 continue with the next run byte, and
	// a blit starting mid-run stops at its own width.
	std::vector<uint32_t> aPixels(600, 0xFF112233);
	aPixels.resize(640, 0x80FFFFFF);
	auto aSource = MakeImage(640, 1, aPixels);
	auto aDest = MakeFilledImage(640, 1, 0xFF000000);
	// Source columns 100 to 599 land on 10 to 509, and the first 20 translucent ones on 510 to
	// 529, where 255 * 128 / 256 over black gives 0x7F. Column 530 must stay black although the
	// source has 20 more pixels.
	aDest->Blt(aSource.get(), 10, 0, TRect<int>(100, 0, 520, 1), Color::White, 0);
	std::vector<uint32_t> aResult = PixelsOf(*aDest);
	EXPECT_EQ(aResult[9], 0xFF000000u);
	EXPECT_EQ(aResult[10], 0xFF112233u);
	EXPECT_EQ(aResult[509], 0xFF112233u);
	EXPECT_EQ(aResult[510], 0xFF7F7F7Fu);
	EXPECT_EQ(aResult[529], 0xFF7F7F7Fu);
	EXPECT_EQ(aResult[530], 0xFF000000u);
}

TEST(MemoryImageBlitTest, EveryVariantMatchesTheReference)
{
	// Rows of 37 pixels take the eight- and four-pixel vector paths and the single-pixel tail, with
	// the AVX2 loops and without.
	const int kSrcWidth = 41, kSrcHeight = 5, kDestWidth = 45, kDestHeight = 8;
	const TRect<int> kSrcRect(1, 1, 37, 3);
	const int kX = 2, kY = 3;
	const Color aColors[] = {Color::White, Color(128, 128, 128, 255), Color(40, 40, 40, 100), Color(255, 0, 128, 255),
							 Color(10, 200, 90, 170), Color(255, 255, 255, 254)};
	// 37 is four groups of eight, one of four and one single pixel. A failed ASSERT in here leaves
	// the lambda, not the test function.
	WithAndWithoutWideVectors([&] {
		std::mt19937 aRandom(11);
		for (const Color& aColor : aColors)
			for (int aDrawMode : {0, 1})
				for (bool isOpaqueDest : {false, true})
					for (bool isPalette : {false, true})
					{
						BlitCase aCase{aColor, aDrawMode, isOpaqueDest, isPalette};
						std::vector<uint32_t> aSrcPixels = RandomPixels(aRandom, kSrcWidth * kSrcHeight);
						// Drawing from the first 200 values leaves at most 200 different colours
						// for the palette.
						if (isPalette)
							for (uint32_t& aPixel : aSrcPixels)
								aPixel = aSrcPixels[aPixel % 200];
						std::vector<uint32_t> aDestPixels = RandomPixels(aRandom, kDestWidth * kDestHeight);
						auto aSource = MakeImage(kSrcWidth, kSrcHeight, aSrcPixels);
						for (bool isWeighted : {false, true})
						{
							// Normal blending must not depend on this flag: ReferenceNormal is not
							// told of it. In additive mode it decides whether the source alpha
							// weighs the colour.
							aSource->mHasAlpha = isWeighted;
							if (isPalette)
							{
								ASSERT_TRUE(aSource->Palletize());
							}
							auto aDest = MakeImage(kDestWidth, kDestHeight, aDestPixels);
							aDest->mHasAlpha = !isOpaqueDest;
							aDest->mHasTrans = !isOpaqueDest;
							aDest->Blt(aSource.get(), kX, kY, kSrcRect, aColor, aDrawMode);

							std::vector<uint32_t> anExpected = aDestPixels;
							for (int y = 0; y < kSrcRect.mHeight; y++)
								for (int x = 0; x < kSrcRect.mWidth; x++)
								{
									uint32_t& d = anExpected[(kY + y) * kDestWidth + kX + x];
									uint32_t s = aSrcPixels[(kSrcRect.mY + y) * kSrcWidth + kSrcRect.mX + x];
									d = aDrawMode == 0 ? ReferenceNormal(d, s, aColor, isOpaqueDest)
													   : ReferenceAdditive(d, s, aColor, isWeighted);
								}
							ASSERT_EQ(PixelsOf(*aDest), anExpected) << Describe(aCase) << " weighted " << isWeighted;
						}
					}
	});
}

TEST(MemoryImageBlitTest, VectorBlendsMatchTheReferenceOnEveryAlphaPair)
{
	// Every source alpha over every destination alpha, in rows long enough for the vector paths,
	// with the AVX2 loops and without.
	WithAndWithoutWideVectors([&] {
		std::mt19937 aRandom(13);
		std::vector<uint32_t> aSrcPixels, aDestPixels;
		for (uint32_t sA = 0; sA < 256; sA++)
			for (uint32_t dA = 0; dA < 256; dA++)
			{
				// Row sA, column dA: a failing index i means source alpha i / 256 over destination
				// alpha i % 256.
				aSrcPixels.push_back((sA << 24) | (aRandom() & 0xFFFFFF));
				aDestPixels.push_back((dA << 24) | (aRandom() & 0xFFFFFF));
			}
		auto aSource = MakeImage(256, 256, aSrcPixels);
		for (bool isOpaqueDest : {false, true})
		{
			auto aDest = MakeImage(256, 256, aDestPixels);
			aDest->mHasAlpha = !isOpaqueDest;
			aDest->mHasTrans = !isOpaqueDest;
			aDest->Blt(aSource.get(), 0, 0, TRect<int>(0, 0, 256, 256), Color::White, 0);
			std::vector<uint32_t> aResult = PixelsOf(*aDest);
			for (size_t i = 0; i < aResult.size(); i++)
				ASSERT_EQ(aResult[i], ReferenceNormal(aDestPixels[i], aSrcPixels[i], Color::White, isOpaqueDest))
					<< std::hex << aSrcPixels[i] << " over " << aDestPixels[i];
		}
	});
}

TEST(MemoryImageBlitTest, FractionalPositionGoesThroughTheRotatedBlit)
{
	auto aSource = MakeFilledImage(4, 3, 0xFFC8C8C8);
	auto aDest = MakeFilledImage(8, 8, 0xFF000000);
	// The target rectangle spans columns 2 to 5 and rows 2 to 4. Even at the whole position (2, 2)
	// its outer columns and last row stay black.
	aDest->BltF(aSource.get(), 2, 2, TRect<int>(0, 0, 4, 3), TRect<int>(0, 0, 8, 8), Color::White, 0);
	EXPECT_TRUE(aSource->mDrawn);
	std::vector<uint32_t> aResult = PixelsOf(*aDest);
	// Only interior footprints are drawn: columns 3 and 4 of row 2 and 3.
	EXPECT_EQ(aResult[2 * 8 + 2], 0xFF000000u);
	EXPECT_EQ(aResult[2 * 8 + 3], 0xFFC6C6C6u);
	EXPECT_EQ(aResult[3 * 8 + 4], 0xFFC6C6C6u);
	EXPECT_EQ(aResult[2 * 8 + 5], 0xFF000000u);
	EXPECT_EQ(aResult[4 * 8 + 3], 0xFF000000u);
}

#ifndef NDEBUG
// The blit clips nothing; a debug build stops on a caller that did not clip.
TEST(MemoryImageBlitTest, BlitOutsideEitherImageStopsADebugBuild)
{
	auto aSource = MakeFilledImage(2, 2, 0xFFFFFFFF);
	auto aDest = MakeFilledImage(4, 4, 0);
	// The first blit overruns the destination (3 + 2 > 4), the second the source (1 + 2 > 2), in
	// one draw mode each.
	EXPECT_DEATH(aDest->Blt(aSource.get(), 3, 0, TRect<int>(0, 0, 2, 2), Color::White, 0), "IsMemoryImageBlitInside");
	EXPECT_DEATH(aDest->Blt(aSource.get(), 0, 0, TRect<int>(1, 0, 2, 2), Color::White, 1), "IsMemoryImageBlitInside");
}
#endif

TEST(MemoryImageBlitTest, OpaqueSourceIsCopiedAndForcedFlagsAreNotTrusted)
{
	// A source whose pixels are all opaque is copied row by row; one only forced to count as
	// opaque keeps its translucent pixels and still blends them.
	const int kWidth = 19, kHeight = 4;
	std::mt19937 aRandom(29);
	for (bool isForced : {false, true})
		for (bool isPalette : {false, true})
		{
			std::vector<uint32_t> aSrcPixels = RandomPixels(aRandom, kWidth * kHeight);
			// In the forced round every third pixel keeps its random alpha; otherwise the whole
			// source is made opaque, for which the reference returns the source pixel unchanged.
			for (size_t i = 0; i < aSrcPixels.size(); i++)
				if (!isForced || i % 3 != 0)
					aSrcPixels[i] |= 0xFF000000;
			if (isPalette)
				for (uint32_t& aPixel : aSrcPixels)
					aPixel = aSrcPixels[aPixel % 30];
			auto aSource = MakeImage(kWidth, kHeight, aSrcPixels);
			if (isPalette)
			{
				ASSERT_TRUE(aSource->Palletize());
			}
			// Done after Palletize, so these flags are the ones the blit meets.
			if (isForced)
				aSource->SetImageMode(false, false);
			std::vector<uint32_t> aDestPixels = RandomPixels(aRandom, (kWidth + 2) * (kHeight + 1));
			auto aDest = MakeImage(kWidth + 2, kHeight + 1, aDestPixels);
			aDest->SetImageMode(false, false);
			aDest->Blt(aSource.get(), 1, 1, TRect<int>(1, 0, kWidth - 1, kHeight), Color::White, 0);
			std::vector<uint32_t> anExpected = aDestPixels;
			for (int y = 0; y < kHeight; y++)
				for (int x = 0; x < kWidth - 1; x++)
				{
					uint32_t& d = anExpected[size_t(y + 1) * (kWidth + 2) + x + 1];
					d = ReferenceNormal(d, aSrcPixels[size_t(y) * kWidth + x + 1], Color::White, true);
				}
			ASSERT_EQ(PixelsOf(*aDest), anExpected) << "forced " << isForced << " palette " << isPalette;
		}
}
