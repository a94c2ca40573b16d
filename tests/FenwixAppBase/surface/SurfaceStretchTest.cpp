/*
 * Checks stretched drawing onto a window surface, both by nearest pixel and filtered. The nearest
 * tests use numbered columns or a few known colours, so the expected source pixel or blend can be
 * worked out by hand. The filtered tests run on each layout and build their expectation
 * separately: the memory image filters the source, and the per-pixel reference blends the result
 * over a copy of the window. That copy must be taken before the real draw, because both start from
 * the same destination pixels.
 */
#include "SurfaceFixture.h"
#include "SurfaceReference.h"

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
		// Counting from one keeps column 0 apart from the black fill, which ColumnAt reports as
		// -1. The number has to stay within the blue byte, so rows may be at most 255 wide.
		std::vector<uint32_t> aRow;
		for (int i = 0; i < theWidth; i++)
			aRow.push_back(0xFF000000 | uint32_t(i + 1));
		return aRow;
	}

	std::unique_ptr<MemoryImage> NumberedImage(int theWidth, bool isPalette)
	{
		if (!isPalette)
			return MakeImage(NumberedRow(theWidth), theWidth, 1);
		// Index i picks table entry i, so the palette picture shows the same numbers as the direct
		// one and both share one expectation.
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
			auto anImage = NumberedImage(aCase.mSrcWidth, isPalette);
			TRect<int> aDest(0, 2, aCase.mDestWidth, 1), aSrc(0, 0, aCase.mSrcWidth, 1);
			for (int aDraw = 0; aDraw < 2; aDraw++)
			{
				// Clearing before each draw means that the pixels checked below come from the
				// second draw alone.
				FillWindow(0);
				if (aCase.isMirrored)
					Screen()->StretchBltMirror(anImage.get(), aDest, aSrc, aCase.mClip, Color::White, 0, true);
				else
					Screen()->StretchBlt(anImage.get(), aDest, aSrc, aCase.mClip, Color::White, 0, true);
			}
			for (int x = 0; x < 128; x++)
			{
				bool isInside = x < aCase.mDestWidth && x >= aCase.mClip.mX && x < aCase.mClip.mX + aCase.mClip.mWidth;
				// The step is cut to a whole number of 65536ths. For 3 columns onto 2 it is 98304,
				// or 1.5, so column 1 shows 98304 >> 16 = 1.
				int aStep = aCase.mSrcWidth * 65536 / aCase.mDestWidth;
				// Mirrored, the count runs from the right edge of the full destination and not of
				// the clip. With the clip ending at 90, column 89 has k = 10 and a step of 32768,
				// so it shows source column 5.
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
		auto anImage = MakeImage({0xFFFFFFFF, 0x80FF0000, 0x00FFFFFF}, 3, 1);
		// The first draw reads the pixels unconverted, the second the kept words: both alike.
		for (int aDraw = 0; aDraw < 2; aDraw++)
		{
			FillWindow(aBackground);
			Screen()->StretchBlt(anImage.get(), TRect<int>(0, 0, 6, 1), TRect<int>(0, 0, 3, 1),
								 TRect<int>(0, 0, 40, 24), Color(200, 100, 50, 255), 0, true);
		}
		const uint64_t M[3] = {aLayout.mRed, aLayout.mGreen, aLayout.mBlue};
		const uint64_t cM[3] = {200, 100, 50};
		// The tinted blends of the premultiplied white word (alpha 255 keeps 1/256 of the
		// destination) and of half-alpha red.
		uint32_t aWhite = 0, aRed = 0;
		// Half-alpha red premultiplies to 255 * 129 / 256 = 128, so its channels equal those of
		// opaque 0x800000.
		uint32_t aWhiteWord = Native(0xFFFFFFFF), aRedWord = Native(0xFF800000);
		for (int c = 0; c < 3; c++)
		{
			// Each channel is weighted in place and masked again, which drops the fraction bits
			// that the shift pushes into the field below. In red on xrgb, white gives (128 + 255 *
			// 200) / 256 = 199 and half red gives (128 * 128 + 128 * 200) / 256 = 164.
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
	// One use of the alpha gives 255 * 128 / 256 = 127, or 0x7F. A second use, once in the filter
	// and once in the blend, would leave about 63.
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
	// Two pixels over four columns give a step of one half, so columns 0 and 1 show the first
	// pixel and 2 and 3 the second. The mask drops the top byte, which holds no colour in this
	// layout.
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
		// The destination runs from -40000 to 40000 and so covers the whole window. Had it been
		// drawn, the white would show.
		Screen()->StretchBlt(anImage.get(), TRect<int>(-40000, 0, 80000, 4), aSrc, aClip, Color::White, 0, true);
		// The plain nearest stretch does draw on xrgb, as the tests above show, so this call is
		// made for rgba alone.
		if (std::string(aName) == "rgba")
			Screen()->StretchBlt(anImage.get(), TRect<int>(0, 0, 4, 4), aSrc, aClip, Color::White, 0, true);
		for (int y = 0; y < 24; y++)
			for (int x = 0; x < 40; x++)
				ASSERT_EQ(Get(x, y), 0x10101010u) << aName << " " << x << "," << y;
	}
}

// The filtered stretch draws a row at a time what the blit draws of the filtered picture over
// transparency: checked against the memory image's filter into a picture of its own, blended
// pixel by pixel by the blit's reference.
class SurfaceFilteredStretchTest : public SurfaceFixture, public ::testing::WithParamInterface<Layout>
{
protected:
	void SetUp() override { MakeDisplay(GetParam(), 48, 40); }

	// True when no colour field reaches into the top byte, which leaves it free for the source
	// word's alpha. It holds for xrgb and fails for rgba, whose red lies there.
	bool CarriesAlpha() const { return ((GetParam().mRed | GetParam().mGreen | GetParam().mBlue) >> 24) == 0; }

	std::vector<uint32_t> WindowPixels() const
	{
		std::vector<uint32_t> aPixels;
		for (int y = 0; y < mWindow->h; y++)
			for (int x = 0; x < mWindow->w; x++)
				aPixels.push_back(Get(x, y));
		return aPixels;
	}

	// Must run before the draw it predicts, as it blends over the window's present pixels. Where
	// nothing should be drawn, it returns those pixels unchanged: no room for alpha, a mode other
	// than 0 and 1, or an empty clipped destination.
	std::vector<uint32_t> Expected(MemoryImage& theSource, const TRect<int>& theDest, const TRect<int>& theSrc,
								   const TRect<int>& theClip, const Color& theColor, int theMode)
	{
		std::vector<uint32_t> anExpected = WindowPixels();
		TRect<double> aSrc;
		TRect<int> aDest;
		TRect<int> aClip = theClip.Intersection(TRect<int>(0, 0, mWindow->w, mWindow->h));
		if (!CarriesAlpha() || (theMode != 0 && theMode != 1) ||
			!Screen()->StretchBltClipHelper(theSrc, aClip, theDest, aSrc, aDest) || aDest.mWidth <= 0 ||
			aDest.mHeight <= 0)
			return anExpected;
		MemoryImage aFiltered(nullptr);
		aFiltered.Create(aDest.mWidth, aDest.mHeight);
		// Filtering is done in plain white over a fresh picture, so the colour comes in once, in
		// the reference blend below. The source rectangle is in doubles because clipping can cut
		// through a source pixel.
		aFiltered.SlowStretchBlt(&theSource, TRect<int>(0, 0, aDest.mWidth, aDest.mHeight), aSrc, Color::White, 0);
		const uint32_t* aBits = aFiltered.GetBits();
		RefColor aColor(theColor);
		for (int y = 0; y < aDest.mHeight; y++)
			for (int x = 0; x < aDest.mWidth; x++)
			{
				uint32_t s = NativeWord(aBits[size_t(y) * aDest.mWidth + x], *Device());
				uint32_t& D = anExpected[size_t(aDest.mY + y) * mWindow->w + aDest.mX + x];
				D = theMode == 0 ? RefAlphaBlend(*mWindow->format, D, s, aColor)
								 : RefAdditive(*mWindow->format, *Device(), D, s, aColor);
			}
		return anExpected;
	}
};

TEST_P(SurfaceFilteredStretchTest, MatchesTheFilteredPictureBlitted)
{
	const int w = 13, h = 11;
	std::mt19937 aRandom(5);
	std::vector<uint32_t> aPixels = RandomRunPixels(aRandom, size_t(w) * h);
	std::vector<uint32_t> aTable = RandomRunPixels(aRandom, 256);
	std::vector<uint8_t> anIndices;
	for (int i = 0; i < w * h; i++)
		anIndices.push_back(uint8_t(aRandom()));
	// The same picture with full alpha covers the opaque case, where a white draw replaces the
	// destination instead of mixing with it.
	std::vector<uint32_t> anOpaque(aPixels);
	for (uint32_t& aPixel : anOpaque)
		aPixel |= 0xFF000000;
	auto aDirect = MakeImage(aPixels, w, h);
	auto aPalette = MakePaletteImage(aTable, anIndices, w, h);
	auto anOpaqueImage = MakeImage(anOpaque, w, h);
	struct Geometry
	{
		const char* mName;
		TRect<int> mDest;
		TRect<int> mSrc;
		TRect<int> mClip;
	};
	const TRect<int> aWhole(0, 0, 48, 40);
	const Geometry aGeometries[] = {
		{"up", TRect<int>(3, 2, 31, 26), TRect<int>(0, 0, w, h), aWhole},
		{"down", TRect<int>(5, 4, 6, 5), TRect<int>(1, 1, 12, 10), aWhole},
		{"up one way, down the other", TRect<int>(0, 7, 40, 4), TRect<int>(2, 0, 9, h), aWhole},
		{"clipped", TRect<int>(-7, 3, 45, 30), TRect<int>(0, 0, w, h), TRect<int>(4, 6, 30, 20)},
		{"off the bottom", TRect<int>(20, 30, 26, 22), TRect<int>(0, 0, w, h), aWhole},
	};
	// White takes the untinted blend. The others tint, with full and partial alpha, so the
	// destination's weight changes as well as the channels.
	const Color aColors[] = {Color::White, Color(128, 128, 128, 255), Color(255, 255, 255, 128),
							 Color(200, 100, 50, 255), Color(90, 200, 30, 160)};
	for (MemoryImage* aSource : {aDirect.get(), aPalette.get(), anOpaqueImage.get()})
		for (const Geometry& aGeometry : aGeometries)
			for (const Color& aColor : aColors)
				for (int aMode : {0, 1, 5})
				{
					// Random pixels show a wrong destination weight that a flat fill could hide.
					// For mode 5 the expectation is this very fill, left untouched.
					FillWindowRandom(aRandom);
					std::vector<uint32_t> anExpected =
						Expected(*aSource, aGeometry.mDest, aGeometry.mSrc, aGeometry.mClip, aColor, aMode);
					Screen()->StretchBlt(aSource, aGeometry.mDest, aGeometry.mSrc, aGeometry.mClip, aColor, aMode,
										 false);
					std::vector<uint32_t> aDrawn = WindowPixels();
					for (size_t i = 0; i < aDrawn.size(); i++)
						ASSERT_EQ(aDrawn[i], anExpected[i])
							<< aGeometry.mName << ", source " << (aSource == aDirect.get() ? "direct" : "other")
							<< ", colour " << (&aColor - aColors) << ", mode " << aMode << ", pixel ("
							<< i % size_t(mWindow->w) << ", " << i / size_t(mWindow->w) << ")";
				}
}

// The layout's name becomes the test's suffix, so the names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, SurfaceFilteredStretchTest, ::testing::ValuesIn(kLayouts),
						 [](const ::testing::TestParamInfo<Layout>& theInfo)
						 { return std::string(theInfo.param.mName); });

} // namespace
} // namespace Test
} // namespace Fenwix
