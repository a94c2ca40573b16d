/*
 * Checks image blits onto the screen surface, pixel by pixel, against a slow reference and against
 * values worked out by hand. The parameterised tests run on each layout in kLayouts: they fill the
 * window with noise, compute the expected pixels from the source's ARGB values, draw, and compare.
 * The single cases each fix one layout and pin down a rule, such as saturation, mirroring, lock
 * nesting or which path a source with its own surface takes. MakeDisplay has to come before any
 * image is made, since images are built on the current application.
 */
#include "SurfaceFixture.h"
#include "SurfaceReference.h"

namespace Fenwix
{
namespace Test
{
namespace
{

class SurfaceBlitTest : public SurfaceFixture, public ::testing::WithParamInterface<Layout>
{
protected:
	void SetUp() override { MakeDisplay(GetParam()); }

	// True when no colour mask reaches the top byte, which leaves that byte free for alpha in a
	// native word. It holds for the 16-bit layouts and xrgb; the red mask of rgba, 0xFF000000,
	// makes it false.
	bool CarriesAlpha() const { return ((GetParam().mRed | GetParam().mGreen | GetParam().mBlue) >> 24) == 0; }

	// Draws through the display image's entry point and checks every surface pixel against the
	// reference, with the source's colour at (theSrcRect.mX + k, row) landing at theX + k or, mirrored,
	// at the far end.
	void CheckAgainstReference(MemoryImage& theSource, const std::vector<uint32_t>& theArgb, int theX, int theY,
							   const TRect<int>& theSrcRect, const Color& theColor, int theMode, bool isMirrored,
							   const std::string& theCase)
	{
		// The first draw since a change reads the pixels unconverted, the second the kept words.
		theSource.BitsChanged();
		for (const char* aPass : {" first draw", " kept words"})
			CheckDraw(theSource, theArgb, theX, theY, theSrcRect, theColor, theMode, isMirrored, theCase + aPass);
	}

	void CheckDraw(MemoryImage& theSource, const std::vector<uint32_t>& theArgb, int theX, int theY,
				   const TRect<int>& theSrcRect, const Color& theColor, int theMode, bool isMirrored,
				   const std::string& theCase)
	{
		// The fixed seed gives the same background for each draw on a given window size and
		// layout, so a failure can be repeated.
		std::mt19937 aRandom(7);
		FillWindowRandom(aRandom);
		std::vector<uint32_t> anExpected;
		// The snapshot is taken before drawing and becomes the expected picture, so pixels outside
		// the target rectangle are checked to be unchanged.
		for (int y = 0; y < mWindow->h; y++)
			for (int x = 0; x < mWindow->w; x++)
				anExpected.push_back(Get(x, y));
		RefColor aColor(theColor);
		// On a layout without room for alpha this loop does not run, and the draw is then expected
		// to change nothing.
		for (int r = 0; r < theSrcRect.mHeight && CarriesAlpha(); r++)
		{
			for (int k = 0; k < theSrcRect.mWidth; k++)
			{
				// The index is row times image width plus column: with a 37-wide source and a
				// rectangle at (3, 2), the first pixel is 2 * 37 + 3 = 77.
				uint32_t s =
					NativeWord(theArgb[size_t(theSrcRect.mY + r) * theSource.mWidth + theSrcRect.mX + k], *Device());
				// Mirrored, the first source column lands last: at theX = 5 and width 30, k = 0
				// goes to x = 34 and k = 29 to x = 5.
				int x = isMirrored ? theX + theSrcRect.mWidth - 1 - k : theX + k;
				// Nothing is clipped here, so callers must pass a target rectangle that lies
				// wholly inside the window.
				uint32_t& D = anExpected[size_t(theY + r) * mWindow->w + x];
				D = theMode == 0 ? RefAlphaBlend(*mWindow->format, D, s, aColor)
								 : RefAdditive(*mWindow->format, *Device(), D, s, aColor);
			}
		}
		if (isMirrored)
			Screen()->BltMirror(&theSource, theX, theY, theSrcRect, theColor, theMode);
		else
			Screen()->Blt(&theSource, theX, theY, theSrcRect, theColor, theMode);
		// Reporting stops after three wrong pixels, which keeps one broken loop from flooding the
		// output.
		int aWrong = 0;
		for (int y = 0; y < mWindow->h && aWrong < 3; y++)
			for (int x = 0; x < mWindow->w && aWrong < 3; x++)
				if (Get(x, y) != anExpected[size_t(y) * mWindow->w + x])
				{
					ADD_FAILURE() << theCase << " at (" << x << ", " << y << "): " << std::hex << Get(x, y)
								  << " != " << anExpected[size_t(y) * mWindow->w + x];
					aWrong++;
				}
	}
};

// The colours combine white, grey and unequal channels with full and partial alpha, so that
// unscaled, evenly scaled and per-channel drawing all occur.
const Color kColors[] = {Color::White, Color(128, 128, 128, 255), Color(255, 255, 255, 128), Color(200, 100, 50, 255),
						 Color(90, 200, 30, 160)};

TEST_P(SurfaceBlitTest, EveryLoopMatchesThePerPixelReference)
{
	const int w = 37, h = 9;
	std::mt19937 aRandom(11);
	std::vector<uint32_t> aPixels = RandomRunPixels(aRandom, size_t(w) * h);
	std::vector<uint32_t> aTable(256);
	std::vector<uint8_t> anIndices;
	for (uint32_t& anEntry : aTable)
		anEntry = RandomRunPixels(aRandom, 1)[0];
	// The palette image's pixels are also kept as plain ARGB, because the reference looks up no
	// indices.
	std::vector<uint32_t> aPaletteArgb;
	for (int i = 0; i < w * h; i++)
	{
		anIndices.push_back(uint8_t(aRandom()));
		aPaletteArgb.push_back(aTable[anIndices.back()]);
	}
	auto aDirect = MakeImage(aPixels, w, h);
	auto aPalette = MakePaletteImage(aTable, anIndices, w, h);
	// Columns 3 to 32 and rows 2 to 7 of a 37 by 9 image: pixels are left over on all four sides,
	// so runs can be cut at both ends of a row.
	const TRect<int> aSrcRect(3, 2, 30, 6);
	// Two modes, five colours and two directions make 20 cases; with two sources and two passes
	// that is 80 draws per layout.
	for (int aMode : {0, 1})
		for (size_t c = 0; c < sizeof(kColors) / sizeof(kColors[0]); c++)
			for (bool isMirrored : {false, true})
			{
				std::string aCase = std::string(GetParam().mName) + " mode " + std::to_string(aMode) + " colour " +
									std::to_string(c) + (isMirrored ? " mirrored" : "");
				CheckAgainstReference(*aDirect, aPixels, 5, 7, aSrcRect, kColors[c], aMode, isMirrored, aCase);
				CheckAgainstReference(*aPalette, aPaletteArgb, 2, 3, aSrcRect, kColors[c], aMode, isMirrored,
									  aCase + " palette");
			}
}

// Runs are capped at 255 and cut at the rectangle's edges; the plain copy of a source without
// alpha passes its transparent pixels over; long translucent runs take the wide blends.
TEST_P(SurfaceBlitTest, LongRunsAndRectanglesStartingInsideARun)
{
	// This replaces the display made in SetUp. The window must be at least 322 wide to take the
	// 320 pixels drawn from x = 2.
	MakeDisplay(GetParam(), 330, 4);
	// 310 transparent pixels exceed the cap and need two runs, 255 and 55, before the ten opaque
	// ones.
	std::vector<uint32_t> aRow(310, 0x00000000);
	aRow.insert(aRow.end(), 10, 0xFF20A040);
	std::vector<uint32_t> aTranslucent = aRow;
	// One translucent pixel inside the transparent stretch splits it into 305 and 4 pixels and
	// gives the source real alpha.
	aTranslucent[305] = 0x80FFFFFF;
	std::vector<uint32_t> aSoft;
	std::mt19937 aRandom(2);
	// The alpha lies between 1 and 254, so the whole row is translucent with no transparent or
	// opaque pixel to break it.
	for (int i = 0; i < 320; i++)
		aSoft.push_back(((1 + aRandom() % 254) << 24) | (aRandom() & 0xFFFFFF));
	for (const auto& aPixels : {aRow, aTranslucent, aSoft})
	{
		auto anImage = MakeImage(aPixels, 320, 1);
		// The second and third rectangles both end at column 315, five pixels into the opaque
		// tail. They start at 100, inside the first transparent run of 255, and at 290, inside the
		// second.
		for (TRect<int> aRect : {TRect<int>(0, 0, 320, 1), TRect<int>(100, 0, 215, 1), TRect<int>(290, 0, 25, 1)})
			CheckAgainstReference(*anImage, aPixels, 2, 1, aRect, Color::White, 0, false,
								  "run from " + std::to_string(aRect.mX));
	}
}

TEST_P(SurfaceBlitTest, RectanglesOutsideEitherImageDrawNothing)
{
	auto anImage = MakeImage(std::vector<uint32_t>(16, 0x80FF0000), 4, 4);
	FillWindow(0);
	std::vector<uint8_t> aBefore = WindowBytes();
	// The second rectangle of each pair carries only the target position. The cases leave the
	// image on the right (1 + 4 > 4), the window on the right (38 + 4 > 40) and the window on the
	// left; the draw is dropped whole, not clipped.
	for (const auto& aCase : {std::make_pair(TRect<int>(1, 1, 4, 2), TRect<int>(0, 0, 0, 0)),
							  std::make_pair(TRect<int>(0, 0, 4, 4), TRect<int>(38, 0, 0, 0)),
							  std::make_pair(TRect<int>(0, 0, 4, 4), TRect<int>(-1, 3, 0, 0))})
	{
		Screen()->NormalBlt(anImage.get(), aCase.second.mX, aCase.second.mY, aCase.first, Color::White);
		Screen()->AdditiveBlt(anImage.get(), aCase.second.mX, aCase.second.mY, aCase.first, Color::White);
		Screen()->NormalBltMirror(anImage.get(), aCase.second.mX, aCase.second.mY, aCase.first, Color::White);
	}
	EXPECT_EQ(WindowBytes(), aBefore);
}

// The layout's name becomes the test's suffix, so it must be unique and made of characters that
// GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(Layouts, SurfaceBlitTest, ::testing::ValuesIn(kLayouts),
						 [](const ::testing::TestParamInfo<Layout>& theInfo)
						 { return std::string(theInfo.param.mName); });

// --- The Part's own cases, each on the layout it names. ---

class SurfaceBlitCaseTest : public SurfaceFixture
{
};

// The 0xFF above the colour masks is stored along with the colour, so comparisons on this path
// must include the top byte.
TEST_F(SurfaceBlitCaseTest, WhiteOpaqueBlitStoresNativeWordsWithTheirTopByte)
{
	MakeDisplay(LayoutNamed("xrgb"));
	auto anImage = MakeImage({0xFF102030, 0xFF405060}, 2, 1);
	Screen()->NormalBlt(anImage.get(), 4, 4, TRect<int>(0, 0, 2, 1), Color::White);
	EXPECT_EQ(Get(4, 4), 0xFF102030u);
	EXPECT_EQ(Get(5, 4), 0xFF405060u);
}

TEST_F(SurfaceBlitCaseTest, HalfAlphaColourKeepsHalfTheDestination)
{
	MakeDisplay(LayoutNamed("xrgb"));
	FillWindow(0x00C86432);
	auto anImage = MakeImage({0xFF000000}, 1, 1);
	Screen()->Blt(anImage.get(), 1, 1, TRect<int>(0, 0, 1, 1), Color(255, 255, 255, 128), 0);
	// The black source adds nothing and each destination channel is halved: 200, 100 and 50 become
	// 100, 50 and 25, or 0x64, 0x32 and 0x19.
	EXPECT_EQ(Get(1, 1), 0x00643219u);
}

// In numbers, 31 * 128 / 256 = 15.5 gives 15 for red and blue, and 63 * 128 / 256 = 31.5 gives 31
// for green.
TEST_F(SurfaceBlitCaseTest, GreyColourOn565WritesAtHalfStrength)
{
	MakeDisplay(LayoutNamed("565"));
	auto anImage = MakeImage({0xFFFFFFFF}, 1, 1);
	Screen()->Blt(anImage.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color(128, 128, 128, 255), 0);
	// A factor of 128: each field at half its full value, rounded down.
	EXPECT_EQ(Get(0, 0), (15u << 11) | (31u << 5) | 15u);
}

TEST_F(SurfaceBlitCaseTest, AdditiveSaturatesThroughTheAddTable)
{
	MakeDisplay(LayoutNamed("565"));
	FillWindow(20u << 11);
	// A red field of 20 after premultiplying: 20 << 3 with full alpha.
	auto anImage = MakeImage({0xFFA70000, 0xFF000000}, 2, 1);
	Screen()->Blt(anImage.get(), 0, 0, TRect<int>(0, 0, 2, 1), Color::White, 1);
	// 20 + 20 = 40 is more than a five-bit field holds, so it stops at 31. Opaque black adds 0 and
	// leaves the neighbour at 20.
	EXPECT_EQ(Get(0, 0), 31u << 11);
	EXPECT_EQ(Get(1, 0), 20u << 11);
}

TEST_F(SurfaceBlitCaseTest, MirroredBlitReversesEachRow)
{
	MakeDisplay(LayoutNamed("xrgb"));
	FillWindow(0);
	auto anImage = MakeImage({0xFF0000AA, 0xFF0000BB, 0xFF0000CC, 0x00000000, 0xFF0000DD, 0xFF0000EE}, 3, 2);
	Screen()->BltMirror(anImage.get(), 10, 0, TRect<int>(0, 0, 3, 2), Color::White, 0);
	EXPECT_EQ(Get(10, 0), 0xFF0000CCu);
	EXPECT_EQ(Get(11, 0), 0xFF0000BBu);
	EXPECT_EQ(Get(12, 0), 0xFF0000AAu);
	// The transparent pixel opens the second source row, so mirrored it falls on the last column
	// and the background shows there.
	EXPECT_EQ(Get(12, 1), 0u);
	EXPECT_EQ(Get(10, 1), 0xFF0000EEu);
}

TEST_F(SurfaceBlitCaseTest, DrawModeTwoDrawsNothing)
{
	MakeDisplay(LayoutNamed("565"));
	FillWindow(0x1234);
	auto anImage = MakeImage({0xFFFFFFFF}, 1, 1);
	Screen()->Blt(anImage.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White, 2);
	Screen()->BltMirror(anImage.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White, 2);
	EXPECT_EQ(Get(0, 0), 0x1234u);
}

// A display image with its own surface goes through SDL, which drops the pixels of the source's
// own key; the destination's colour key is left as it was.
TEST_F(SurfaceBlitCaseTest, SurfaceSourceIsBlittedBySdlWithTheSourcesKey)
{
	MakeDisplay(LayoutNamed("xrgb"));
	FillWindow(0x00505050);
	DDImage aSource(Device());
	const uint32_t aBits[3] = {0xFF112233, 0x00000000, 0xFF445566};
	aSource.SetBits(aBits, 3, 1);
	// The surface must exist before the draw, since having one is what sends this source through
	// SDL.
	ASSERT_NE(aSource.GetSurface(), nullptr);
	ASSERT_TRUE(aSource.mHasTrans);
	uint32_t aFlagsBefore = mWindow->flags & SDL_SRCCOLORKEY;
	Screen()->Blt(&aSource, 2, 2, TRect<int>(0, 0, 3, 1), Color::White, 0);
	// The top byte is 0 here, whereas the native word path would have stored 0xFF112233; this
	// tells the two paths apart.
	EXPECT_EQ(Get(2, 2), 0x112233u);
	EXPECT_EQ(Get(3, 2), 0x00505050u);
	EXPECT_EQ(Get(4, 2), 0x445566u);
	EXPECT_EQ(mWindow->flags & SDL_SRCCOLORKEY, aFlagsBefore);
}

// Drawers inside a caller's lock only nest: the count and SDL's own lock end as they began.
TEST_F(SurfaceBlitCaseTest, LocksNestAroundEveryPath)
{
	MakeDisplay(LayoutNamed("xrgb"));
	DDImage aSurfaceSource(Device());
	const uint32_t aBits[2] = {0xFF112233, 0x00000000};
	aSurfaceSource.SetBits(aBits, 2, 1);
	ASSERT_NE(aSurfaceSource.GetSurface(), nullptr);
	auto anAlphaSource = MakeImage({0x80FFFFFF, 0xFF000000}, 2, 1);
	ASSERT_TRUE(Screen()->LockSurface());
	// The count is recorded after the outer lock, so the later check does not depend on how many
	// SDL locks that lock takes.
	Uint32 anSdlLocks = mWindow->locked;
	TRect<int> aRect(0, 0, 2, 1);
	// The draws use separate rows, so the pixel checked at (0, 0) can only come from this one. SDL
	// refuses to blit to a locked surface, so that pixel also shows that the SDL path copes with
	// the caller's lock.
	Screen()->Blt(&aSurfaceSource, 0, 0, aRect, Color::White, 0);
	Screen()->Blt(anAlphaSource.get(), 0, 1, aRect, Color::White, 0);
	Screen()->Blt(anAlphaSource.get(), 0, 2, aRect, Color::White, 1);
	Screen()->BltMirror(anAlphaSource.get(), 0, 3, aRect, Color::White, 0);
	Screen()->DrawLine(0, 4, 5, 8, Color::White, 0);
	Screen()->DrawLineAA(0, 4, 5, 8, Color::White, 0);
	Screen()->StretchBlt(anAlphaSource.get(), TRect<int>(0, 9, 4, 2), aRect, TRect<int>(0, 0, 40, 24), Color::White, 0,
						 true);
	Screen()->BltRotated(anAlphaSource.get(), 0, 12, aRect, TRect<int>(0, 0, 40, 24), Color::White, 0, 0.3, 0, 0);
	EXPECT_EQ(Screen()->mLockCount, 1);
	EXPECT_EQ(mWindow->locked, anSdlLocks);
	EXPECT_EQ(Get(0, 0), 0x112233u);
	EXPECT_TRUE(Screen()->UnlockSurface());
	EXPECT_EQ(Screen()->mLockCount, 0);
}

TEST_F(SurfaceBlitCaseTest, OpaqueSurfaceSourceMirroredGoesThroughTheRuns)
{
	MakeDisplay(LayoutNamed("xrgb"));
	DDImage aSource(Device());
	const uint32_t aBits[2] = {0xFF112233, 0xFF445566};
	aSource.SetBits(aBits, 2, 1);
	ASSERT_NE(aSource.GetSurface(), nullptr);
	Screen()->BltMirror(&aSource, 0, 0, TRect<int>(0, 0, 2, 1), Color::White, 0);
	// The top byte of 0xFF marks a stored native word: mirroring takes the run path even though
	// the source has a surface.
	EXPECT_EQ(Get(0, 0), 0xFF445566u);
	EXPECT_EQ(Get(1, 0), 0xFF112233u);
}

// A top-byte red channel cannot be told from the alpha of a native word.
TEST_F(SurfaceBlitCaseTest, RgbaSurfaceIsLeftAloneByTheNativeWordBlits)
{
	MakeDisplay(LayoutNamed("rgba"));
	FillWindow(0x12345600);
	auto anImage = MakeImage({0x80FF0000}, 1, 1);
	Screen()->NormalBlt(anImage.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White);
	Screen()->AdditiveBlt(anImage.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White);
	EXPECT_EQ(Get(0, 0), 0x12345600u);
}

// The destination has bits but no surface. Drawing must neither create one nor touch the bits, yet
// the source is still marked as drawn.
TEST_F(SurfaceBlitCaseTest, ImageWithoutSurfaceIsLeftAloneByTheDrawers)
{
	MakeDisplay(LayoutNamed("xrgb"));
	DDImage aDest(Device());
	const uint32_t aBits[1] = {0xFF000000};
	aDest.SetBits(aBits, 1, 1);
	auto anImage = MakeImage({0xFFFFFFFF}, 1, 1);
	aDest.NormalBlt(anImage.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White);
	aDest.NormalBltMirror(anImage.get(), 0, 0, TRect<int>(0, 0, 1, 1), Color::White);
	EXPECT_EQ(aDest.mSurface, nullptr);
	EXPECT_EQ(aDest.GetBits()[0], 0xFF000000u);
	EXPECT_TRUE(anImage->mDrawn);
}

} // namespace
} // namespace Test
} // namespace Fenwix
