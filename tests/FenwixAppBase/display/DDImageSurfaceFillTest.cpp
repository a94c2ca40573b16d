/*
 * Checks the display's rectangle fill against a slow reference that works out each pixel on its
 * own, once for each pixel layout in kLayouts. A run fills the window with random pixels, reads
 * them to build the expected picture, then calls FillRect and compares the whole window. The
 * expected picture has to be built before the fill, because blending and adding both depend on the
 * old pixels.
 */
#include "../surface/SurfaceFixture.h"

namespace Fenwix
{
namespace Test
{
namespace
{

// The fills pixel by pixel in 64-bit arithmetic, channel by channel with the layout's masks.
uint32_t RefFill(const SDL_PixelFormat& f, uint32_t D, const Color& theColor, int theMode)
{
	const uint64_t M[3] = {f.Rmask, f.Gmask, f.Bmask};
	const uint64_t v[3] = {uint64_t(theColor.mRed), uint64_t(theColor.mGreen), uint64_t(theColor.mBlue)};
	uint64_t a = uint64_t(theColor.mAlpha);
	bool is16 = f.BytesPerPixel == 2;
	uint64_t aResult = 0;
	for (int c = 0; c < 3; c++)
	{
		uint64_t d = D & M[c];
		if (theMode == 1)
			aResult |= std::min(d + (((v[c] * a / 255) * M[c] / 255) & M[c]), M[c]);
		else if (a == 255)
			aResult |= (is16 ? (v[c] * M[c] + M[c]) >> 8 : v[c] * M[c] / 255) & M[c];
		else
		{
			// The colour is scaled by its alpha first and moved into the channel's mask second,
			// with a rounding term that depends on the depth. In 32 bits a value of 255 at alpha 1
			// gives (255 + 127) >> 8 = 1.
			uint64_t s = (v[c] * a + (is16 ? 128 : 127)) >> 8;
			aResult += ((s * M[c] + M[c]) >> 8) & M[c];
			aResult += ((d * (256 - a) + (is16 ? M[c] : 0)) >> 8) & M[c];
		}
	}
	return uint32_t(is16 ? aResult & 0xFFFF : aResult);
}

class DDImageSurfaceFillTest : public SurfaceFixture, public ::testing::WithParamInterface<Layout>
{
protected:
	void SetUp() override { MakeDisplay(GetParam()); }
};

TEST_P(DDImageSurfaceFillTest, EveryFillMatchesThePerPixelReference)
{
	const Color aColors[] = {Color(255, 128, 1), Color::White, Color::Black, Color(200, 100, 0, 128),
							 Color(13, 250, 77, 1), Color(90, 200, 30, 254), Color(40, 50, 60, 0)};
	const TRect<int> aRects[] = {TRect<int>(0, 0, 40, 24), TRect<int>(3, 2, 17, 9), TRect<int>(-5, 20, 50, 10)};
	std::mt19937 aRandom(3);
	for (int aMode : {0, 1})
		for (const Color& aColor : aColors)
			for (const TRect<int>& aRect : aRects)
			{
				FillWindowRandom(aRandom);
				std::vector<uint32_t> anExpected;
				// The third rectangle starts at x = -5, so the expected area is what remains after
				// clipping to the window. Pixels outside it must keep their old value.
				TRect<int> aFilled = aRect.Intersection(TRect<int>(0, 0, mWindow->w, mWindow->h));
				for (int y = 0; y < mWindow->h; y++)
					for (int x = 0; x < mWindow->w; x++)
						anExpected.push_back(aFilled.Contains(x, y) ? RefFill(*mWindow->format, Get(x, y), aColor, aMode)
																	: Get(x, y));
				Screen()->FillRect(aRect, aColor, aMode);
				for (int y = 0; y < mWindow->h; y++)
					for (int x = 0; x < mWindow->w; x++)
						ASSERT_EQ(Get(x, y), anExpected[size_t(y) * mWindow->w + x])
							<< "mode " << aMode << ", colour " << (&aColor - aColors) << ", rectangle "
							<< (&aRect - aRects) << ", pixel (" << x << ", " << y << ")";
			}
}

INSTANTIATE_TEST_SUITE_P(Layouts, DDImageSurfaceFillTest, ::testing::ValuesIn(kLayouts),
						 [](const ::testing::TestParamInfo<Layout>& theInfo)
						 { return std::string(theInfo.param.mName); });

} // namespace
} // namespace Test
} // namespace Fenwix
