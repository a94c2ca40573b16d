// One scene drawn through the drawing context onto the OpenGL screen and in software, compared
// pixel by pixel.

#include "graphics/FontData.h"
#include "graphics/Graphics.h"
#include "graphics/ImageFont.h"
#include "support/DisplayFixture.h"
#include "support/Frame.h"
#include "support/PngWriter.h"
#include "support/DataFolders.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace Fenwix
{
namespace Test
{
namespace
{

const int kWidth = 256;
const int kHeight = 192;
// Compositing rounds differently in the two modes: the software blend weighs by (256 - a) and
// shifts right by 8, the frame buffer rounds a / 255.
const int kBlendTolerance = 2;
// A tinted translucent picture is rounded twice, once for the tint and once for the blend.
const int kTintedBlendTolerance = 3;
const int kExcluded = -1;

struct PointF
{
	double x;
	double y;
};

// The largest channel difference allowed at each pixel, or kExcluded where the modes may
// legitimately differ by any amount. Strict (0) unless a region says otherwise.
class ToleranceMap
{
public:
	std::vector<int> mTolerance = std::vector<int>(static_cast<size_t>(kWidth) * kHeight, 0);

	void SetRect(const TRect<int>& theRect, int theTolerance)
	{
		for (int y = theRect.mY; y < theRect.mY + theRect.mHeight; y++)
			for (int x = theRect.mX; x < theRect.mX + theRect.mWidth; x++)
				mTolerance[static_cast<size_t>(y) * kWidth + x] = theTolerance;
	}

	// Excludes every pixel whose centre lies within theReach of the closed outline.
	void ExcludeOutline(const std::vector<PointF>& thePoints, double theReach)
	{
		for (int y = 0; y < kHeight; y++)
		{
			for (int x = 0; x < kWidth; x++)
			{
				for (size_t i = 0; i < thePoints.size(); i++)
				{
					if (Distance(x + 0.5, y + 0.5, thePoints[i], thePoints[(i + 1) % thePoints.size()]) <= theReach)
						mTolerance[static_cast<size_t>(y) * kWidth + x] = kExcluded;
				}
			}
		}
	}

	int At(int x, int y) const { return mTolerance[static_cast<size_t>(y) * kWidth + x]; }

private:
	static double Distance(double px, double py, PointF a, PointF b)
	{
		double dx = b.x - a.x, dy = b.y - a.y;
		double aLength2 = dx * dx + dy * dy;
		double t = aLength2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / aLength2, 0.0, 1.0) : 0.0;
		return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
	}
};

// Where the scene puts its shapes; the corners of the rotated picture and the polygons are their
// outlines in destination pixels.
const TRect<int> kBox(8, 8, 50, 34);
const TRect<int> kMirrored(66, 30, 24, 12);
const TRect<int> kTranslucent(140, 10, 20, 20);
const TRect<int> kTinted(170, 10, 16, 16);
const TRect<int> kStretched(8, 56, 64, 32);
const TPoint<int> kTriangle[3] = {{150, 60}, {200, 70}, {160, 110}};
const TPoint<int> kArrow[7] = {{8, 120}, {40, 120}, {40, 110}, {64, 135}, {40, 160}, {40, 150}, {8, 150}};
const TPoint<int> kQuad[4] = {{210, 120}, {245, 130}, {235, 170}, {200, 160}};
const int kRotatedX = 90, kRotatedY = 60, kRotatedSize = 32;
const double kAngle = 0.5;

std::vector<PointF> Outline(const TPoint<int>* thePoints, int theCount)
{
	std::vector<PointF> anOutline;
	for (int i = 0; i < theCount; i++)
		anOutline.push_back({double(thePoints[i].mX), double(thePoints[i].mY)});
	return anOutline;
}

// A positive angle turns (1, 0) toward (0, -1), about the picture's centre.
std::vector<PointF> RotatedOutline()
{
	const double c = kRotatedSize / 2.0;
	std::vector<PointF> anOutline;
	for (PointF p : {PointF{0, 0}, PointF{double(kRotatedSize), 0}, PointF{double(kRotatedSize), double(kRotatedSize)},
					 PointF{0, double(kRotatedSize)}})
	{
		double dx = p.x - c, dy = p.y - c;
		anOutline.push_back({kRotatedX + c + std::cos(kAngle) * dx + std::sin(kAngle) * dy,
							 kRotatedY + c - std::sin(kAngle) * dx + std::cos(kAngle) * dy});
	}
	return anOutline;
}

struct Mode
{
	const char* mName;
	bool mIs3D;
	bool mIsWindowed;
	int mBits;
	// Bits each of red, green and blue loses on the screen: 5-6-5 in a 16-bit full screen.
	int mLoss[3];
};

const Mode kOpenGL = {"opengl", true, true, 32, {0, 0, 0}};
const Mode kSoftwareModes[] = {
	{"window", false, true, 32, {0, 0, 0}},
	{"fullscreen16", false, false, 16, {3, 2, 3}},
};

class CrossModeTest : public DisplayFixture
{
protected:
	struct Pictures
	{
		std::unique_ptr<DDImage> mBox, mCels, mMirror, mTranslucent, mGradient, mRotated;
	};

	// The pictures of the scene, made for the current display device.
	Pictures MakePictures()
	{
		Pictures p;
		// Nine blocks of 4 x 4, each its own colour.
		p.mBox = MakeImage(12, 12, [](int x, int y) {
			return 0xFF000000 | uint32_t(40 + 80 * (x / 4)) << 16 | uint32_t(40 + 80 * (y / 4)) << 8 | 0x60;
		});
		// Two cels of 16 x 16: stripes and a checker.
		p.mCels = MakeImage(32, 16, [](int x, int y) {
			if (x < 16)
				return (y / 2) % 2 == 0 ? 0xFFE03020u : 0xFF2040E0u;
			return ((x / 4) + (y / 4)) % 2 == 0 ? 0xFFF0F0F0u : 0xFF108010u;
		});
		p.mCels->mNumCols = 2;
		// An asymmetric picture with a transparent notch, so that mirroring shows.
		p.mMirror = MakeImage(24, 12, [](int x, int y) {
			if (x < 6 && y < 6)
				return 0x00000000u;
			return 0xFF000000 | uint32_t(x * 10) << 16 | uint32_t(255 - x * 10) << 8 | uint32_t(y * 20);
		});
		p.mTranslucent = MakeImage(20, 20, [](int x, int y) {
			return uint32_t(64 + x * 8) << 24 | 0x00FFC040;
		});
		// Smooth in both directions, so that filtering at slightly different places changes little.
		p.mGradient = MakeImage(16, 8, [](int x, int y) {
			return 0xFF000000 | uint32_t(60 + x * 6) << 16 | uint32_t(80 + y * 8) << 8 | 0x80;
		});
		p.mRotated = MakeImage(kRotatedSize, kRotatedSize, [](int x, int y) {
			return 0xFF000000 | uint32_t(100 + x * 3) << 16 | 0x00C000 | uint32_t(60 + y * 3);
		});
		return p;
	}

	template <typename F>
	std::unique_ptr<DDImage> MakeImage(int w, int h, F thePixel)
	{
		std::vector<uint32_t> aBits;
		for (int y = 0; y < h; y++)
			for (int x = 0; x < w; x++)
				aBits.push_back(thePixel(x, y));
		auto anImage = std::make_unique<DDImage>(Device());
		anImage->SetBits(aBits.data(), w, h);
		return anImage;
	}

	static void DrawScene(Graphics& g, Pictures& p)
	{
		g.SetColor(Color(0, 0, 0));
		g.FillRect(0, 0, kWidth, kHeight);
		g.SetColor(Color(90, 90, 90));
		g.FillRect(130, 0, 126, 50);

		g.DrawImageBox(kBox, p.mBox.get());
		g.DrawImageCel(p.mCels.get(), 66, 8, 0);
		g.DrawImageCel(p.mCels.get(), 86, 8, 1);
		g.DrawImageMirror(p.mMirror.get(), kMirrored.mX, kMirrored.mY, true);
		g.DrawImage(p.mTranslucent.get(), kTranslucent.mX, kTranslucent.mY);
		g.SetColorizeImages(true);
		g.SetColor(Color(255, 128, 64));
		g.DrawImageCel(p.mCels.get(), kTinted.mX, kTinted.mY, 1);
		g.SetColorizeImages(false);

		g.DrawImage(p.mGradient.get(), kStretched, TRect<int>(0, 0, 16, 8));
		g.DrawImageRotated(p.mRotated.get(), kRotatedX, kRotatedY, kAngle);

		g.SetColor(Color(200, 60, 160));
		g.PolyFill(kTriangle, 3, true);
		g.SetColor(Color(60, 200, 220));
		g.PolyFill(kArrow, 7, false);
		g.SetColor(Color(240, 220, 40));
		g.PolyFillAA(kQuad, 4, true);
	}

	// Draws through a context onto the screen image and reads the screen back: the OpenGL frame
	// buffer, or with OpenGL off the window surface. Empty when the mode cannot be had.
	template <typename F>
	std::vector<uint32_t> DrawInMode(const Mode& theMode, F theDraw)
	{
		mApp.reset();
		if (!MakeApp(theMode.mIs3D, theMode.mIsWindowed, kWidth, kHeight) || Device()->mIs3D != theMode.mIs3D ||
			Device()->mRGBBits != theMode.mBits)
			return {};
		Graphics g(Screen());
		theDraw(g);
		return ReadScreen();
	}

	std::vector<uint32_t> DrawSceneInMode(const Mode& theMode)
	{
		return DrawInMode(theMode, [this](Graphics& g) {
			Pictures p = MakePictures();
			DrawScene(g, p);
		});
	}
};

int ChannelDifference(uint32_t a, uint32_t b)
{
	int aLargest = 0;
	for (int aShift : {0, 8, 16})
		aLargest = std::max(aLargest, std::abs(int((a >> aShift) & 0xFF) - int((b >> aShift) & 0xFF)));
	return aLargest;
}

// Reports the pixels that differ by more than the map allows and returns how many there are. On a
// screen of fewer bits per channel the two are compared in steps of the screen's fields, which
// may differ by one step more: the tolerance, in levels, rounded up to whole steps, plus one.
int CountBeyondTolerance(const std::vector<uint32_t>& theOpenGL, const std::vector<uint32_t>& theSoftware,
						 const ToleranceMap& theMap, const Mode& theMode)
{
	int aFailures = 0;
	for (int y = 0; y < kHeight; y++)
	{
		for (int x = 0; x < kWidth; x++)
		{
			int aTolerance = theMap.At(x, y);
			if (aTolerance == kExcluded)
				continue;
			uint32_t a = theOpenGL[static_cast<size_t>(y) * kWidth + x];
			uint32_t b = theSoftware[static_cast<size_t>(y) * kWidth + x];
			for (int c = 0; c < 3; c++)
			{
				int aLoss = theMode.mLoss[c];
				int aShift = 16 - 8 * c;
				int aDifference = std::abs(int(((a >> aShift) & 0xFF) >> aLoss) - int(((b >> aShift) & 0xFF) >> aLoss));
				int anAllowed = aLoss == 0 ? aTolerance : (aTolerance + (1 << aLoss) - 1) / (1 << aLoss) + 1;
				if (aDifference > anAllowed && aFailures++ < 20)
					ADD_FAILURE() << theMode.mName << " (" << x << ", " << y << ") OpenGL " << std::hex << a
								  << " software " << b << std::dec << " channel " << c << " differs by "
								  << aDifference << ", more than " << anAllowed;
			}
		}
	}
	return aFailures;
}

TEST_F(CrossModeTest, SceneMatchesBetweenOpenGLAndSoftware)
{
	std::vector<uint32_t> anOpenGL = DrawSceneInMode(kOpenGL);
	if (anOpenGL.empty() && !AppTestDriver::HasRealDisplay())
		FENWIX_NO_DISPLAY();
	if (anOpenGL.empty())
		GTEST_SKIP() << "the display has no OpenGL";
	WritePng(ShotPath("scene-opengl"), anOpenGL, kWidth, kHeight);

	// Positioned opaque pictures (box, cels) and plain fills must match exactly.
	ToleranceMap aMap;
	aMap.SetRect(kTranslucent, kBlendTolerance);
	aMap.SetRect(kTinted, kBlendTolerance);
	// The filtered stretch steps through the source from its first pixel to its last, the
	// renderer's bilinear filter from pixel centre to pixel centre: at 4x the two sample up to about
	// half a source pixel apart, which on this gradient (at most 8 a source pixel) is up to 4
	// levels; composing with the weight 255 / 256 loses one more.
	aMap.SetRect(kStretched, 5);
	// The software rotation weighs its four samples with odd 16-bit fractions and rounds each
	// channel down after the weighting and again after the blend.
	aMap.SetRect(TRect<int>(kRotatedX - 8, kRotatedY - 8, kRotatedSize + 16, kRotatedSize + 16), 4);
	// The anti-aliased fill composes its covered pixels with the weight 255 / 256 (one level below
	// the colour); the renderer fills the polygon without anti-aliasing.
	aMap.SetRect(TRect<int>(195, 115, 55, 60), 1);
	// At outlines the modes may differ by any amount: the renderer rasterises polygons by its own
	// pixel-centre rule, the scan-line fill by the context's; the anti-aliased fill spreads partial
	// coverage up to a pixel beyond the outline; the software rotation leaves out the pixels whose
	// 2 x 2 sample reaches past the picture's edge, the renderer filters them against its border.
	aMap.ExcludeOutline(RotatedOutline(), 2.0);
	aMap.ExcludeOutline(Outline(kTriangle, 3), 1.0);
	aMap.ExcludeOutline(Outline(kArrow, 7), 1.0);
	aMap.ExcludeOutline(Outline(kQuad, 4), 1.5);

	for (const Mode& aMode : kSoftwareModes)
	{
		std::vector<uint32_t> aSoftware = DrawSceneInMode(aMode);
		if (aSoftware.empty())
		{
			ADD_FAILURE() << aMode.mName << " could not be set up";
			continue;
		}
		WritePng(ShotPath(std::string("scene-") + aMode.mName), aSoftware, kWidth, kHeight);
		EXPECT_EQ(CountBeyondTolerance(anOpenGL, aSoftware, aMap, aMode), 0) << aMode.mName;
	}
}


// The title screen's cross-fade: the outgoing picture drawn with alpha f, the incoming one over it
// with 255 - f, both tinted by the loading brightness, over black. Four columns of four stages.
TEST_F(CrossModeTest, CrossFadeMatchesBetweenOpenGLAndSoftware)
{
	const int kColumn = kWidth / 4;
	const int kFades[4] = {230, 160, 128, 40};
	auto aDraw = [&](Graphics& g) {
		auto anOutgoing = MakeImage(kColumn, kHeight, [](int x, int y) {
			return 0xFF000000 | uint32_t(120 + x) << 16 | uint32_t(60 + y / 2) << 8 | 0xA0;
		});
		auto anIncoming = MakeImage(kColumn, kHeight, [](int x, int y) {
			return 0xFF000000 | uint32_t(200 - x) << 16 | uint32_t(150 - y / 4) << 8 | uint32_t(40 + x);
		});
		g.SetColor(Color::Black);
		g.FillRect(0, 0, kWidth, kHeight);
		g.SetColorizeImages(true);
		for (int i = 0; i < 4; i++)
		{
			int aBrightness = i % 2 == 0 ? 255 : 200;
			g.SetColor(Color(aBrightness, aBrightness, aBrightness, kFades[i]));
			g.DrawImage(anOutgoing.get(), i * kColumn, 0);
			g.SetColor(Color(aBrightness, aBrightness, aBrightness, 255 - kFades[i]));
			g.DrawImage(anIncoming.get(), i * kColumn, 0);
		}
		g.SetColorizeImages(false);
	};
	std::vector<uint32_t> anOpenGL = DrawInMode(kOpenGL, aDraw);
	if (anOpenGL.empty() && !AppTestDriver::HasRealDisplay())
		FENWIX_NO_DISPLAY();
	if (anOpenGL.empty())
		GTEST_SKIP() << "the display has no OpenGL";
	WritePng(ShotPath("crossfade-opengl"), anOpenGL, kWidth, kHeight);
	// Each pixel is rounded as twice a tinted translucent picture is, and the rounding of the two
	// draws does not add up: the mid-fade must not darken beyond it.
	ToleranceMap aMap;
	aMap.SetRect(TRect<int>(0, 0, kWidth, kHeight), kTintedBlendTolerance);
	for (const Mode& aMode : kSoftwareModes)
	{
		std::vector<uint32_t> aSoftware = DrawInMode(aMode, aDraw);
		if (aSoftware.empty())
		{
			ADD_FAILURE() << aMode.mName << " could not be set up";
			continue;
		}
		WritePng(ShotPath(std::string("crossfade-") + aMode.mName), aSoftware, kWidth, kHeight);
		EXPECT_EQ(CountBeyondTolerance(anOpenGL, aSoftware, aMap, aMode), 0) << aMode.mName;
	}
}


// The descriptor paths of the manifest's fonts, in manifest order.
std::vector<std::string> ManifestFonts()
{
	std::ifstream aFile(SampleDataFolder() + "/properties/resources.xml");
	std::string aText((std::istreambuf_iterator<char>(aFile)), std::istreambuf_iterator<char>());
	std::vector<std::string> aPaths;
	const std::regex aFont("<Font id=\"[^\"]*\" path=\"([^\"]*)\"");
	for (std::sregex_iterator i(aText.begin(), aText.end(), aFont), anEnd; i != anEnd; ++i)
		aPaths.push_back((*i)[1]);
	return aPaths;
}

const char* const kLine = "Brown fox, 42!";

// Where a font's line of text goes: its baseline and width, as the font reports them.
struct TextLine
{
	int mBaseline;
	int mWidth;
	int mAscent;
	int mDescent;
};

TEST_F(CrossModeTest, GeneratedFontsDrawTheSameTextInBothModes)
{
	const std::vector<std::string> aPaths = ManifestFonts();
	ASSERT_EQ(aPaths.size(), 3u);
	std::vector<TextLine> aLines;
	auto aDraw = [&](Graphics& g) {
		aLines.clear();
		g.SetColor(Color::Black);
		g.FillRect(0, 0, kWidth, kHeight);
		int aBaseline = 10;
		for (const std::string& aPath : aPaths)
		{
			ImageFont aFont(mApp.get(), SampleDataFolder() + "/" + aPath);
			ASSERT_TRUE(aFont.mFontData->mInitialized) << aPath;
			aBaseline += aFont.GetAscent();
			g.SetFont(&aFont);
			g.SetColor(Color(255, 240, 200));
			g.DrawString(kLine, 8, aBaseline);
			aLines.push_back({aBaseline, g.StringWidth(kLine), aFont.GetAscent(), aFont.GetDescent()});
			aBaseline += aFont.GetDescent() + 8;
			g.SetFont(nullptr);
		}
	};
	std::vector<uint32_t> anOpenGL = DrawInMode(kOpenGL, aDraw);
	if (anOpenGL.empty() && !AppTestDriver::HasRealDisplay())
		FENWIX_NO_DISPLAY();
	if (anOpenGL.empty())
		GTEST_SKIP() << "the display has no OpenGL";
	std::vector<uint32_t> aSoftware = DrawInMode(kSoftwareModes[0], aDraw);
	ASSERT_EQ(aSoftware.size(), anOpenGL.size());
	WritePng(ShotPath("fonts-opengl"), anOpenGL, kWidth, kHeight);
	WritePng(ShotPath("fonts-software"), aSoftware, kWidth, kHeight);

	for (const std::vector<uint32_t>* aPixels : {&anOpenGL, &aSoftware})
	{
		const char* aMode = aPixels == &anOpenGL ? "OpenGL" : "software";
		for (const TextLine& aLine : aLines)
		{
			ASSERT_GT(aLine.mWidth, 100) << aMode;
			// Ink in the first and the last eighth of the measured width, none beyond it.
			int aFirst = kWidth, aLast = -1;
			for (int y = aLine.mBaseline - aLine.mAscent; y < aLine.mBaseline + aLine.mDescent; y++)
			{
				for (int x = 0; x < kWidth; x++)
				{
					if (((*aPixels)[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF) > 0x303030)
					{
						aFirst = std::min(aFirst, x);
						aLast = std::max(aLast, x);
					}
				}
			}
			EXPECT_GE(aFirst, 8) << aMode;
			EXPECT_LT(aFirst, 8 + aLine.mWidth / 8) << aMode;
			EXPECT_LT(aLast, 8 + aLine.mWidth) << aMode;
			EXPECT_GE(aLast, 8 + aLine.mWidth - aLine.mWidth / 8) << aMode;
		}
	}

	int aLargest = 0;
	for (size_t i = 0; i < anOpenGL.size(); i++)
		aLargest = std::max(aLargest, ChannelDifference(anOpenGL[i], aSoftware[i]));
	EXPECT_LE(aLargest, kTintedBlendTolerance);
}

} // namespace
} // namespace Test
} // namespace Fenwix
