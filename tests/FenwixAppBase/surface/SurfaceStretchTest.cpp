#include "SurfaceFixture.h"

namespace Fenwix
{
namespace Test
{
namespace
{

class SurfaceStretchTest : public SurfaceFixture
{
protected:
	// One row of opaque pixels whose blue channel is the column number (plus one).
	std::vector<uint32_t> NumberedRow(int theWidth)
	{
		std::vector<uint32_t> aRow;
		for (int i = 0; i < theWidth; i++)
			aRow.push_back(0xFF000000 | uint32_t(i + 1));
		return aRow;
	}

	std::unique_ptr<MemoryImage> NumberedImage(int theWidth, bool isPalette)
	{
		if (!isPalette)
			return MakeImage(NumberedRow(theWidth), theWidth, 1);
		std::vector<uint8_t> anIndices;
		for (int i = 0; i < theWidth; i++)
			anIndices.push_back(uint8_t(i));
		return MakePaletteImage(NumberedRow(theWidth), anIndices, theWidth, 1);
	}

	// The source column a destination pixel shows, -1 where nothing was drawn.
	int ColumnAt(int x, int y) { return Get(x, y) == 0 ? -1 : int(Get(x, y) & 0xFF) - 1; }
};

TEST_F(SurfaceStretchTest, NearestStepsInSixteenSixteen)
{
	struct Case
	{
		int mSrcWidth;
		int mDestWidth;
		TRect<int> mClip;
		bool isMirrored;
	};
	const Case aCases[] = {
		{50, 100, TRect<int>(0, 0, 128, 16), false},
		{3, 2, TRect<int>(0, 0, 128, 16), false},
		{50, 100, TRect<int>(10, 0, 118, 16), false},
		{50, 100, TRect<int>(0, 0, 128, 16), true},
		// Mirrored, the cut on the right moves the source start.
		{50, 100, TRect<int>(0, 0, 90, 16), true},
	};
	MakeDisplay(LayoutNamed("xrgb"), 128, 16);
	for (const Case& aCase : aCases)
		for (bool isPalette : {false, true})
		{
			FillWindow(0);
			auto anImage = NumberedImage(aCase.mSrcWidth, isPalette);
			TRect<int> aDest(0, 2, aCase.mDestWidth, 1), aSrc(0, 0, aCase.mSrcWidth, 1);
			if (aCase.isMirrored)
				Screen()->StretchBltMirror(anImage.get(), aDest, aSrc, aCase.mClip, Color::White, 0, true);
			else
				Screen()->StretchBlt(anImage.get(), aDest, aSrc, aCase.mClip, Color::White, 0, true);
			for (int x = 0; x < 128; x++)
			{
				bool isInside = x < aCase.mDestWidth && x >= aCase.mClip.mX && x < aCase.mClip.mX + aCase.mClip.mWidth;
				int aStep = aCase.mSrcWidth * 65536 / aCase.mDestWidth;
				int k = aCase.isMirrored ? aCase.mDestWidth - 1 - x : x;
				int anExpected = isInside ? k * aStep >> 16 : -1;
				ASSERT_EQ(ColumnAt(x, 2), anExpected) << "case " << (&aCase - aCases) << " column " << x;
			}
		}
}

TEST_F(SurfaceStretchTest, NearestBlendOnEveryLayoutThatCarriesAlpha)
{
	for (const char* aName : {"565", "555", "444", "xrgb"})
	{
		const Layout& aLayout = LayoutNamed(aName);
		MakeDisplay(aLayout);
		uint32_t aBackground = Native(0xFF808080);
		FillWindow(aBackground);
		auto anImage = MakeImage({0xFFFFFFFF, 0x80FF0000, 0x00FFFFFF}, 3, 1);
		Screen()->StretchBlt(anImage.get(), TRect<int>(0, 0, 6, 1), TRect<int>(0, 0, 3, 1), TRect<int>(0, 0, 40, 24),
							 Color(200, 100, 50, 255), 0, true);
		const uint64_t M[3] = {aLayout.mRed, aLayout.mGreen, aLayout.mBlue};
		const uint64_t cM[3] = {200, 100, 50};
		// The tinted blends of the premultiplied white word (alpha 255 keeps 1/256 of the
		// destination) and of half-alpha red.
		uint32_t aWhite = 0, aRed = 0;
		uint32_t aWhiteWord = Native(0xFFFFFFFF), aRedWord = Native(0xFF800000);
		for (int c = 0; c < 3; c++)
		{
			aWhite += uint32_t(((((aBackground & M[c]) * 1) + ((aWhiteWord & M[c]) * cM[c])) >> 8) & M[c]);
			aRed += uint32_t(((((aBackground & M[c]) * 128) + ((aRedWord & M[c]) * cM[c])) >> 8) & M[c]);
		}
		EXPECT_EQ(Get(1, 0), aWhite) << aName;
		EXPECT_EQ(Get(2, 0), aRed) << aName;
		EXPECT_EQ(Get(4, 0), aBackground) << aName;
	}
}

TEST_F(SurfaceStretchTest, FilteredStretchAppliesTheColourOnce)
{
	MakeDisplay(LayoutNamed("xrgb"));
	FillWindow(0);
	auto anImage = MakeImage(std::vector<uint32_t>(16, 0xFFFFFFFF), 4, 4);
	Screen()->StretchBlt(anImage.get(), TRect<int>(2, 2, 8, 8), TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 40, 24),
						 Color(255, 255, 255, 128), 0, false);
	EXPECT_EQ(Get(5, 5), 0x7F7F7Fu);
	EXPECT_EQ(Get(1, 1), 0u);
}

TEST_F(SurfaceStretchTest, OpaqueSurfaceSourceIsStretchedByTheNearestLoop)
{
	MakeDisplay(LayoutNamed("xrgb"));
	FillWindow(0);
	DDImage aSource(Device());
	const uint32_t aBits[2] = {0xFF112233, 0xFF445566};
	aSource.SetBits(aBits, 2, 1);
	ASSERT_NE(aSource.GetSurface(), nullptr);
	Screen()->StretchBlt(&aSource, TRect<int>(0, 0, 4, 1), TRect<int>(0, 0, 2, 1), TRect<int>(0, 0, 40, 24),
						 Color::White, 0, true);
	EXPECT_EQ(Get(1, 0) & 0xFFFFFF, 0x112233u);
	EXPECT_EQ(Get(2, 0) & 0xFFFFFF, 0x445566u);
}

TEST_F(SurfaceStretchTest, AdditiveHugeAndRgbaNearestStretchesDrawNothing)
{
	for (const char* aName : {"xrgb", "rgba"})
	{
		MakeDisplay(LayoutNamed(aName));
		FillWindow(0x10101010);
		auto anImage = MakeImage({0xFFFFFFFF}, 1, 1);
		TRect<int> aClip(0, 0, 40, 24), aSrc(0, 0, 1, 1);
		Screen()->StretchBlt(anImage.get(), TRect<int>(0, 0, 4, 4), aSrc, aClip, Color::White, 1, true);
		Screen()->StretchBltMirror(anImage.get(), TRect<int>(0, 0, 4, 4), aSrc, aClip, Color::White, 1, true);
		Screen()->StretchBlt(anImage.get(), TRect<int>(-40000, 0, 80000, 4), aSrc, aClip, Color::White, 0, true);
		if (std::string(aName) == "rgba")
			Screen()->StretchBlt(anImage.get(), TRect<int>(0, 0, 4, 4), aSrc, aClip, Color::White, 0, true);
		for (int y = 0; y < 24; y++)
			for (int x = 0; x < 40; x++)
				ASSERT_EQ(Get(x, y), 0x10101010u) << aName << " " << x << "," << y;
	}
}

} // namespace
} // namespace Test
} // namespace Fenwix
