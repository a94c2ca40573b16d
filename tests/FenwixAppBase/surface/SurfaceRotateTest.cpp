/*
 * Draws small pictures rotated onto a window surface and judges the result by reading the window
 * back. A test makes a display, fills the window, draws through Screen(), and then compares single
 * pixels, the set of changed pixels or the raw bytes. The fill has to come between display and
 * draw, because the blends read the destination and ChangedPixels compares against the fill. The
 * last test swaps fixed numbers for seeded random draws and checks bounds rather than colours.
 */
#include "SurfaceFixture.h"

#include <cmath>
#include <set>
#include <utility>

namespace Fenwix
{
namespace Test
{
namespace
{

class SurfaceRotateTest : public SurfaceFixture
{
protected:
	// Compares whole words with the fill, so a pixel drawn in exactly the background's value
	// counts as untouched. Callers need a fill that the draw cannot reproduce.
	std::set<std::pair<int, int>> ChangedPixels(uint32_t theBackground)
	{
		std::set<std::pair<int, int>> aChanged;
		for (int y = 0; y < mWindow->h; y++)
			for (int x = 0; x < mWindow->w; x++)
				if (Get(x, y) != theBackground)
					aChanged.insert({x, y});
		return aChanged;
	}

	// The 8-bit channels of a pixel on the red-green-blue-in-the-top-three-bytes layout.
	static uint32_t Red(uint32_t p) { return p >> 24; }
	static uint32_t Green(uint32_t p) { return (p >> 16) & 0xFF; }
	static uint32_t Blue(uint32_t p) { return (p >> 8) & 0xFF; }

	// Takes the whole picture as source, the whole window as clip and 0, 0 as rotation centre.
	// Tests that need another clip or centre call Screen() themselves.
	void Draw(MemoryImage& theImage, float x, float y, const Color& theColor, int theMode, double theRot = 0.0)
	{
		Screen()->BltRotated(&theImage, x, y, TRect<int>(0, 0, theImage.mWidth, theImage.mHeight),
							 TRect<int>(0, 0, mWindow->w, mWindow->h), theColor, theMode, theRot, 0, 0);
	}
};

// At angle 0 the first and last columns and the last row are left out, and each drawn pixel
// weighs its own source pixel 65534 out of 65536.
TEST_F(SurfaceRotateTest, AngleZeroDrawsTheInnerColumnsAndAllButTheLastRow)
{
	MakeDisplay(LayoutNamed("rgba"));
	auto anImage = MakeImage(std::vector<uint32_t>(20, 0xFFFFFFFF), 5, 4);
	for (uint32_t aBackground : {0x00000000u, 0xFFFFFF00u})
	{
		// The 0x5A sits in the byte below the three channels. Drawn pixels are expected to have
		// zero there, so they differ from the fill even where white lands on white.
		FillWindow(aBackground | 0x5A);
		Draw(*anImage, 10, 5, Color::White, 0);
		std::set<std::pair<int, int>> anExpected;
		for (int y = 5; y <= 7; y++)
			for (int x = 11; x <= 13; x++)
				anExpected.insert({x, y});
		EXPECT_EQ(ChangedPixels(aBackground | 0x5A), anExpected);
		// The values fit a coverage of 255 * 65534 / 65536 = 254. Over black that leaves 255 * 254
		// / 256 = 253, and over white the remaining 255 * 2 / 256 adds 1.
		uint32_t aChannel = aBackground == 0 ? 253 : 254;
		EXPECT_EQ(Get(12, 6), (aChannel << 24) | (aChannel << 16) | (aChannel << 8));
	}
}

TEST_F(SurfaceRotateTest, NarrowSourcesDrawNothing)
{
	MakeDisplay(LayoutNamed("xrgb"));
	FillWindow(0);
	// With the first and last columns left out a picture two wide has no column to draw, and with
	// the last row left out a picture one high has no row, whatever the angle.
	auto aTwoWide = MakeImage(std::vector<uint32_t>(8, 0xFFFFFFFF), 2, 4);
	auto anOneHigh = MakeImage(std::vector<uint32_t>(8, 0xFFFFFFFF), 8, 1);
	Draw(*aTwoWide, 10, 5, Color::White, 0);
	for (double aRot : {0.0, 0.3, 1.2, 2.5, -0.8})
		Draw(*anOneHigh, 10, 5, Color::White, 0, aRot);
	EXPECT_TRUE(ChangedPixels(0).empty());
}

TEST_F(SurfaceRotateTest, HalfPixelPositionBlendsNeighbouringColumns)
{
	MakeDisplay(LayoutNamed("xrgb"), 128, 8);
	FillWindow(0);
	std::vector<uint32_t> aPixels(20, 0xFF000000);
	// Blue and black columns alternate, so half a pixel of offset puts each drawn column between
	// one of each. Column 101 has its blue on the left and column 102 on the right.
	for (int x = 0; x < 10; x += 2)
		aPixels[x] = aPixels[10 + x] = 0xFF0000FF;
	auto anImage = MakeImage(aPixels, 10, 2);
	Draw(*anImage, 100.5f, 2, Color::White, 0);
	std::set<int> aColumns;
	for (auto aPixel : ChangedPixels(0))
		aColumns.insert(aPixel.first);
	EXPECT_EQ(aColumns, std::set<int>({101, 102, 103, 104, 105, 106, 107, 108, 109}));
	// The fraction 0x8000 forced odd weighs the left sample 32766 and the right 32768: a
	// coverage of 127 either way, and 255 * 127 / 256 of blue.
	EXPECT_EQ(Get(101, 2) & 0xFF, 126u);
	EXPECT_EQ(Get(102, 2) & 0xFF, 126u);
}

TEST_F(SurfaceRotateTest, BlendsAndTints)
{
	struct Case
	{
		const char* mName;
		uint32_t mSource;
		uint32_t mBackground;
		Color mColor;
		int mMode;
		uint32_t mRed;
		uint32_t mGreen;
	};
	// Half-alpha black has a coverage of 128 * 65534 / 65536 = 127, which leaves 255 * 129 / 256 =
	// 128 of the white. In the last row an alpha of 254 is enough to lose the untinted result: 251
	// instead of 253.
	const Case aCases[] = {
		{"half-alpha black over white", 0x80000000, 0xFFFFFF00, Color::White, 0, 128, 128},
		{"additive white over black", 0xFFFFFFFF, 0, Color::White, 1, 252, 252},
		{"additive white over white", 0xFFFFFFFF, 0xFFFFFF00, Color::White, 1, 255, 255},
		{"draw mode 2 is additive", 0xFFFFFFFF, 0, Color::White, 2, 252, 252},
		{"red tint", 0xFFFFFFFF, 0, Color(255, 0, 0, 255), 0, 252, 0},
		{"nearly white is tinted", 0xFFFFFFFF, 0, Color(255, 255, 255, 254), 0, 251, 251},
	};
	MakeDisplay(LayoutNamed("rgba"));
	for (const Case& aCase : aCases)
	{
		FillWindow(aCase.mBackground);
		auto anImage = MakeImage(std::vector<uint32_t>(16, aCase.mSource), 4, 4);
		// The display image's dispatch passes only modes 0 and 1 on; the drawer itself takes any
		// other mode as additive.
		Screen()->SurfaceBltRotated(anImage.get(), 4, 4, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 40, 24), aCase.mColor,
									aCase.mMode, 0.0, 0, 0);
		EXPECT_EQ(Red(Get(5, 5)), aCase.mRed) << aCase.mName;
		EXPECT_EQ(Green(Get(5, 5)), aCase.mGreen) << aCase.mName;
		EXPECT_EQ(Get(5, 5) & 0xFF, 0u) << aCase.mName;
	}
}

TEST_F(SurfaceRotateTest, PaletteSourceDrawsLikeItsColours)
{
	std::mt19937 aRandom(3);
	std::vector<uint32_t> aTable = RandomRunPixels(aRandom, 256);
	std::vector<uint8_t> anIndices;
	std::vector<uint32_t> aPixels;
	for (int i = 0; i < 9 * 7; i++)
	{
		anIndices.push_back(uint8_t(aRandom()));
		aPixels.push_back(aTable[anIndices.back()]);
	}
	for (const Layout& aLayout : kLayouts)
	{
		MakeDisplay(aLayout);
		auto anArgb = MakeImage(aPixels, 9, 7);
		auto aPalette = MakePaletteImage(aTable, anIndices, 9, 7);
		for (int aMode : {0, 1})
			for (const Color& aColor : {Color::White, Color(90, 200, 30, 160)})
			{
				// Both draws start from the same fill, since the blend mixes it in. The fractional
				// position and the angle make samples fall between pixels, so indices must be
				// turned into colours before they are mixed.
				FillWindow(0x3C3C3C3C);
				Draw(*anArgb, 12.25f, 3.5f, aColor, aMode, 0.6);
				std::vector<uint8_t> anExpected = WindowBytes();
				FillWindow(0x3C3C3C3C);
				Draw(*aPalette, 12.25f, 3.5f, aColor, aMode, 0.6);
				EXPECT_EQ(WindowBytes(), anExpected) << aLayout.mName << " mode " << aMode;
			}
	}
}

TEST_F(SurfaceRotateTest, DrawsBeyondTheFixedPointRangeAreRefused)
{
	MakeDisplay(LayoutNamed("xrgb"));
	FillWindow(0);
	auto anImage = MakeImage(std::vector<uint32_t>(16, 0xFFFFFFFF), 4, 4);
	// A signed 16.16 number ends just below 32768, so neither this position nor the centre of
	// -50000 below fits. The angle that is not a number compares false with every limit, so it
	// needs a check that does not rely on exceeding one.
	Draw(*anImage, 40000, 2, Color::White, 0);
	Screen()->BltRotated(anImage.get(), 2, 2, TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 40, 24), Color::White, 0, 0.5,
						 -50000, 0);
	Draw(*anImage, 2, 2, Color::White, 0, std::nan(""));
	EXPECT_TRUE(ChangedPixels(0).empty());
}

// Random rotated draws of the middle of a picture framed in opaque green never show green, never
// change a pixel outside the clip rectangle and never touch the rows' padding.
TEST_F(SurfaceRotateTest, RandomDrawsReadOnlyTheSourceAndWriteOnlyTheClip)
{
	std::mt19937 aRandom(9);
	const int w = 12, h = 10;
	const TRect<int> aSrcRect(2, 3, 7, 5);
	for (const Layout& aLayout : kLayouts)
	{
		MakeDisplay(aLayout, 37, 23);
		uint32_t aGreenMask = mWindow->format->Gmask;
		int aBytes = mWindow->format->BytesPerPixel;
		for (int i = 0; i < 240; i++)
		{
			std::vector<uint32_t> aPixels(size_t(w) * h, 0xFF00FF00);
			// The inner pixels lose their green here and the window loses its own below. Green in
			// the result can then come only from the frame, which means a read outside aSrcRect.
			for (int y = aSrcRect.mY; y < aSrcRect.mY + aSrcRect.mHeight; y++)
				for (int x = aSrcRect.mX; x < aSrcRect.mX + aSrcRect.mWidth; x++)
					aPixels[size_t(y) * w + x] = (aRandom() & 0xFFFF00FF) | (i % 3 == 0 ? 0xFF000000 : 0);
			auto anImage = MakeImage(aPixels, w, h);
			FillWindowRandom(aRandom);
			for (int y = 0; y < mWindow->h; y++)
				for (int x = 0; x < mWindow->w; x++)
					Set(x, y, Get(x, y) & ~aGreenMask);
			std::vector<uint8_t> aBefore = WindowBytes();
			int cx = int(aRandom() % 30), cy = int(aRandom() % 18);
			// The sizes are drawn from what is left of the 37 by 23 window, so the clip is at
			// least one pixel and never reaches past the edge.
			TRect<int> aClip(cx, cy, 1 + int(aRandom() % (37 - cx)), 1 + int(aRandom() % (23 - cy)));
			std::uniform_real_distribution<float> aPos(-12, 40), aCentre(-6, 10);
			double aRot = std::uniform_real_distribution<double>(-7, 7)(aRandom);
			if (i % 7 == 0)
				aRot = 1.5707963267948966 * int(aRandom() % 4);
			// The tint keeps green at 255, so it cannot hide a frame pixel that was read by
			// mistake.
			Color aColor = i % 2 == 0 ? Color::White : Color(int(aRandom() % 256), 255, int(aRandom() % 256), 200);
			Screen()->SurfaceBltRotated(anImage.get(), aPos(aRandom), aPos(aRandom), aSrcRect, aClip, aColor,
										int(i % 3), aRot, aCentre(aRandom), aCentre(aRandom));
			std::vector<uint8_t> anAfter = WindowBytes();
			for (size_t b = 0; b < anAfter.size(); b++)
			{
				if (anAfter[b] == aBefore[b])
					continue;
				// Turns a byte offset back into a pixel. Bytes after the last pixel of a row give
				// an x of at least the window's width, which the first condition below rejects as
				// padding.
				int x = int(b % mWindow->pitch) / aBytes, y = int(b / mWindow->pitch);
				ASSERT_TRUE(x < mWindow->w && x >= aClip.mX && x < aClip.mX + aClip.mWidth && y >= aClip.mY &&
							y < aClip.mY + aClip.mHeight)
					<< aLayout.mName << " draw " << i << " changed " << x << "," << y;
			}
			for (int y = 0; y < mWindow->h; y++)
				for (int x = 0; x < mWindow->w; x++)
					ASSERT_EQ(Get(x, y) & aGreenMask, 0u) << aLayout.mName << " draw " << i << " at " << x << "," << y;
		}
	}
}

} // namespace
} // namespace Test
} // namespace Fenwix
