/*
 * Draws the generated fonts on a real display, once in software and once through OpenGL, and
 * judges the result by reading the screen back. The fixture opens the app in the asked mode; the
 * test then paints black, writes yellow text and counts yellow pixels inside and outside the box
 * the font's own metrics predict.
 */
#include "graphics/ImageFont.h"

#include "graphics/Graphics.h"
#include "support/DisplayFixture.h"
#include "support/DataFolders.h"

namespace Fenwix
{
namespace Test
{
namespace
{

// The generated fonts drawn onto the screen image; the parameter is the display's OpenGL switch.
class ImageFontDisplayTest : public DisplayFixture, public ::testing::WithParamInterface<bool>
{
protected:
	static const int WIDTH = 320;
	static const int HEIGHT = 64;

	void SetUp() override
	{
		if (!MakeApp(GetParam(), true, WIDTH, HEIGHT))
			FENWIX_NO_DISPLAY();
		// A display that came up in the other mode would make both runs test the same renderer.
		ASSERT_EQ(Device()->mIs3D, GetParam());
	}
};

TEST_P(ImageFontDisplayTest, GeneratedFontsDrawLegibleText)
{
	for (const char* aName : {"corvane", "corvane_small", "corvane_medium"})
	{
		ImageFont aFont(mApp.get(), SampleDataFolder() + "/fonts/" + aName + ".txt");
		ASSERT_TRUE(aFont.mFontData->mInitialized) << aFont.mFontData->mFirstError;
		Graphics aGraphics(Screen());
		aGraphics.SetColor(Color::Black);
		aGraphics.FillRect(0, 0, WIDTH, HEIGHT);
		aGraphics.SetColor(Color(255, 255, 0));
		aGraphics.SetFont(&aFont);
		int aWidth = aFont.StringWidth("Hello, World!");
		aGraphics.DrawString("Hello, World!", 8, 8 + aFont.GetAscent());

		std::vector<uint32_t> aPixels = ReadScreen();
		int anInside = 0;
		int anOutside = 0;
		for (int y = 0; y < HEIGHT; ++y)
		{
			for (int x = 0; x < WIDTH; ++x)
			{
				uint32_t aPixel = ScreenPixel(aPixels, x, y);
				bool isYellow = ((aPixel >> 16) & 0xFF) > 128 && ((aPixel >> 8) & 0xFF) > 128 && (aPixel & 0xFF) < 64;
				// DrawString takes the baseline, so passing 8 plus the ascent puts the top of the
				// line at y 8. The box allows two columns beyond the measured width.
				bool isInText = x >= 8 && x < 8 + aWidth + 2 && y >= 8 && y < 8 + aFont.GetHeight();
				(isInText ? anInside : anOutside) += isYellow ? 1 : 0;
			}
		}
		// Legible text needs more than one yellow pixel per column of its width on average.
		EXPECT_GT(anInside, aWidth) << aName;
		EXPECT_EQ(anOutside, 0) << aName;
	}
}

INSTANTIATE_TEST_SUITE_P(BothModes, ImageFontDisplayTest, ::testing::Bool(),
						 [](const ::testing::TestParamInfo<bool>& theInfo) { return theInfo.param ? "OpenGL" : "Software"; });

} // namespace
} // namespace Test
} // namespace Fenwix
