#include "SurfaceFixture.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Fenwix
{
namespace Test
{
namespace
{

class SurfaceLineTest : public SurfaceFixture
{
protected:
	std::set<std::pair<int, int>> ChangedPixels(uint32_t theBackground)
	{
		std::set<std::pair<int, int>> aChanged;
		for (int y = 0; y < mWindow->h; y++)
			for (int x = 0; x < mWindow->w; x++)
				if (Get(x, y) != theBackground)
					aChanged.insert({x, y});
		return aChanged;
	}

	uint32_t Rounded(uint32_t c, uint32_t M) { return uint32_t(((uint64_t(c) * M + (M >> 1)) >> 8) & M); }
	uint32_t Truncated(uint32_t c, uint32_t M) { return uint32_t(((uint64_t(c) * M) >> 8) & M); }
};

TEST_F(SurfaceLineTest, BresenhamPixelsFromDoubleEnds)
{
	struct Case
	{
		double x0, y0, x1, y1;
		std::set<std::pair<int, int>> mPixels;
	};
	const Case aCases[] = {
		// At 45 degrees the line is y-major.
		{0, 0, 5, 5, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
		// At x = 2 the error is exactly 0 and the line keeps its row.
		{0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
		{4, 1, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
		{6, 0, 0, 2, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {6, 0}}},
		// The fractional start row raises the error: the line steps one pixel earlier.
		{0, 0.5, 4, 1.5, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
		{1, 0, 2, 6, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}, {2, 6}}},
	};
	MakeDisplay(LayoutNamed("xrgb"));
	for (const Case& aCase : aCases)
	{
		FillWindow(0);
		Screen()->DrawLine(aCase.x0, aCase.y0, aCase.x1, aCase.y1, Color(255, 255, 255), 0);
		EXPECT_EQ(ChangedPixels(0), aCase.mPixels)
			<< aCase.x0 << "," << aCase.y0 << " to " << aCase.x1 << "," << aCase.y1;
	}
}

TEST_F(SurfaceLineTest, ColourFieldsOnEveryLayout)
{
	for (const Layout& aLayout : kLayouts)
	{
		MakeDisplay(aLayout);
		const uint32_t M[3] = {aLayout.mRed, aLayout.mGreen, aLayout.mBlue};
		uint32_t aBackground = 0xA5A5A5A5 & (aLayout.mBits == 16 ? 0xFFFF : 0xFFFFFFFF);
		FillWindow(aBackground);
		Screen()->DrawLine(0, 0, 3, 3, Color(255, 128, 1), 0);
		EXPECT_EQ(Get(1, 1), Rounded(255, M[0]) | Rounded(128, M[1]) | Rounded(1, M[2])) << aLayout.mName;

		Screen()->DrawLine(5, 0, 8, 3, Color(200, 100, 50, 96), 0);
		uint32_t anExpected = 0;
		const uint32_t aChannels[3] = {200, 100, 50};
		for (int c = 0; c < 3; c++)
			anExpected += Rounded((aChannels[c] * 96 + 128) >> 8, M[c]) +
						  uint32_t((((uint64_t(aBackground) & M[c]) * 160 + (M[c] >> 1)) >> 8) & M[c]);
		EXPECT_EQ(Get(6, 1), anExpected) << aLayout.mName;
	}
}

TEST_F(SurfaceLineTest, TranslucentZeroAlphaKeepsTheFieldsAndClearsTheRest)
{
	MakeDisplay(LayoutNamed("xrgb"));
	FillWindow(0xAB123456);
	Screen()->DrawLine(0, 0, 4, 2, Color(255, 0, 0, 0), 0);
	EXPECT_EQ(Get(0, 0), 0x00123456u);
	Screen()->DrawLineAA(0, 5, 4, 9, Color(255, 0, 0, 0), 0);
	EXPECT_EQ(Get(1, 6), 0xAB123456u);
}

TEST_F(SurfaceLineTest, WuLineWeights)
{
	MakeDisplay(LayoutNamed("xrgb"));
	FillWindow(0);
	Screen()->DrawLineAA(0, 0, 10, 5, Color(255, 255, 255), 0);
	// The colour's 8-bit field is 254; a pixel of weight a gets 254 * a / 256.
	struct Expect
	{
		int x, y;
		uint32_t mWeight;
	};
	for (Expect e : {Expect{0, 0, 255}, Expect{1, 0, 127}, Expect{1, 1, 128}, Expect{2, 1, 255}, Expect{2, 2, 0},
					 Expect{9, 4, 127}, Expect{9, 5, 128}, Expect{10, 5, 127}})
		EXPECT_EQ(Get(e.x, e.y) & 0xFF, (254 * e.mWeight) >> 8) << e.x << "," << e.y;
}

TEST_F(SurfaceLineTest, WuLineOnSpreadAndMaskLayouts)
{
	for (const char* aName : {"565", "555", "444", "rgba"})
	{
		const Layout& aLayout = LayoutNamed(aName);
		MakeDisplay(aLayout);
		FillWindow(0);
		Screen()->DrawLineAA(0, 0, 10, 5, Color(255, 255, 255), 0);
		uint32_t aBlue = Truncated(255, aLayout.mBlue);
		bool isSpread = std::string(aName) == "565" || std::string(aName) == "555";
		// The spread blend scales by a >> 3 out of 32, the mask blend by a out of 256.
		uint32_t anAt127 =
			isSpread ? ((aBlue * (127 >> 3)) >> 5) & aLayout.mBlue : ((aBlue * 127) >> 8) & aLayout.mBlue;
		EXPECT_EQ(Get(1, 0) & aLayout.mBlue, anAt127) << aName;
		EXPECT_EQ(Get(2, 2), 0u) << aName;
	}
}

TEST_F(SurfaceLineTest, WuLinesThatReachNoStepDrawNothing)
{
	MakeDisplay(LayoutNamed("xrgb"), 128, 16);
	FillWindow(0x00102030);
	// The truncated rows are equal and the line is not exactly horizontal.
	Screen()->DrawLineAA(10, 5.2, 100, 5.7, Color(255, 255, 255), 0);
	EXPECT_TRUE(ChangedPixels(0x00102030).empty());
}

// Ends a hair apart in x make a steep error step: the main pixel stays on the end point's row.
TEST_F(SurfaceLineTest, WuLineNeverStepsPastTheEndRow)
{
	MakeDisplay(LayoutNamed("xrgb"));
	FillWindow(0);
	Screen()->DrawLineAA(0.9, 0, 3.0, 1.9, Color(255, 255, 255), 0);
	EXPECT_EQ(Get(2, 1) & 0xFF, (254u * 74) >> 8);
	EXPECT_EQ(Get(2, 2) & 0xFF, (254u * 181) >> 8);
	EXPECT_EQ(Get(2, 3), 0u);
	EXPECT_EQ(Get(3, 1) & 0xFF, (254u * 74) >> 8);
}

TEST_F(SurfaceLineTest, AdditiveAndOutsideLinesDrawNothing)
{
	MakeDisplay(LayoutNamed("565"));
	FillWindow(0x1234);
	Screen()->DrawLine(0, 0, 10, 7, Color(255, 255, 255), 1);
	Screen()->DrawLineAA(0, 0, 10, 7, Color(255, 255, 255), 1);
	Screen()->NormalDrawLine(0, 0, 40, 7, Color(255, 255, 255));
	Screen()->NormalDrawLineAA(-1, 0, 10, 7, Color(255, 255, 255));
	EXPECT_TRUE(ChangedPixels(0x1234).empty());
}

// Random lines with ends in a clip rectangle change nothing outside the box of their truncated
// ends (one pixel more for the anti-aliased neighbours), nor the rows' padding.
TEST_F(SurfaceLineTest, RandomLinesStayInsideTheirBox)
{
	std::mt19937 aRandom(5);
	for (const Layout& aLayout : kLayouts)
	{
		MakeDisplay(aLayout, 37, 23);
		int aBytes = mWindow->format->BytesPerPixel;
		for (int i = 0; i < 300; i++)
		{
			FillWindowRandom(aRandom);
			std::vector<uint8_t> aBefore = WindowBytes();
			std::uniform_real_distribution<double> aX(3, 33.999), aY(2, 20.999);
			double x0 = aX(aRandom), y0 = aY(aRandom), x1 = aX(aRandom), y1 = aY(aRandom);
			bool isAA = i % 2 == 1;
			Color aColor(int(aRandom() % 256), int(aRandom() % 256), int(aRandom() % 256), int(aRandom() % 256));
			if (isAA)
				Screen()->NormalDrawLineAA(x0, y0, x1, y1, aColor);
			else
				Screen()->NormalDrawLine(x0, y0, x1, y1, aColor);
			int aMargin = isAA ? 1 : 0;
			int aMinX = int(std::min(x0, x1)) - aMargin, aMaxX = int(std::max(x0, x1)) + aMargin;
			int aMinY = int(std::min(y0, y1)) - aMargin, aMaxY = int(std::max(y0, y1)) + aMargin;
			std::vector<uint8_t> anAfter = WindowBytes();
			for (size_t b = 0; b < anAfter.size(); b++)
			{
				if (anAfter[b] == aBefore[b])
					continue;
				int x = int(b % mWindow->pitch) / aBytes, y = int(b / mWindow->pitch);
				ASSERT_TRUE(x < mWindow->w && x >= aMinX && x <= aMaxX && y >= aMinY && y <= aMaxY)
					<< aLayout.mName << " line " << x0 << "," << y0 << " to " << x1 << "," << y1 << " changed " << x
					<< "," << y;
			}
		}
	}
}

} // namespace
} // namespace Test
} // namespace Fenwix
