// The application object's image utilities (core/FenwixAppBaseImageUtils.cpp).
#include "app/FenwixAppBase.h"

#include "core/Color.h"
#include "display/DDImage.h"
#include "display/DDInterface.h"
#include "images/MemoryImage.h"
#include "support/JpegTestFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Fenwix
{
namespace
{

// Drives the application object's pixel operations on very small images and compares the results
// with literal pixel values, so a shift of a single rounding step shows up. Inputs come mainly
// from Make and Gradient, and results are read back as a Pixels vector, which compares by value. A
// pixel is a 32-bit word with alpha in the top byte, then red, green and blue. Operations that
// return a new image hand over a raw pointer, which the tests take into a unique_ptr; in-place
// operations are checked on the image passed in.
typedef std::unique_ptr<MemoryImage> ImagePtr;
typedef std::vector<uint32_t> Pixels;

class ImageUtilsTest : public ::testing::Test
{
protected:
	// thePixels must hold theWidth * theHeight words in row order, because PixelsOf and the index
	// arithmetic in the tests read the image back that way.
	ImagePtr Make(int theWidth, int theHeight, const Pixels& thePixels)
	{
		ImagePtr anImage(new MemoryImage(&mApp));
		anImage->SetBits(thePixels.data(), theWidth, theHeight, false);
		return anImage;
	}

	// Copies the pixels out, so a later change of the image does not alter a result already taken.
	static Pixels PixelsOf(MemoryImage* theImage)
	{
		const uint32_t* aBits = theImage->GetBits();
		return Pixels(aBits, aBits + theImage->mWidth * theImage->mHeight);
	}

	// Pixel (x, y) = 0xFF000000 | x << 16 | y << 8 | (x + y): every pixel tells where it came from.
	ImagePtr Gradient(int theWidth, int theHeight)
	{
		Pixels aPixels;
		// The mask keeps x + y from carrying into the y byte. x and y have no mask, so both must
		// stay below 256; pixel (10, 20) becomes 0xFF0A141E.
		for (int y = 0; y < theHeight; y++)
			for (int x = 0; x < theWidth; x++)
				aPixels.push_back(0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t((x + y) & 0xFF));
		return Make(theWidth, theHeight, aPixels);
	}

	// A fixture member, so it outlives the images and devices that are local to a test body.
	FenwixAppBase mApp;
};

struct RgbToHslCase
{
	int mRed, mGreen, mBlue;
	// Alpha 0xFF, then luminosity, saturation and hue from the high byte down. For (10, 200, 60),
	// 0xFF69E760 reads as luminosity 105 = (10 + 200) / 2, saturation 231 = 190 * 256 / 210, and
	// hue 96.
	uint32_t mPacked;
};

// Expected values worked out by hand from the integer formulas; the last three need the packing
// limits (saturation 256 stored as 255, a full-turn hue as 0).
TEST_F(ImageUtilsTest, RgbToHslPacksIntoBytes)
{
	const RgbToHslCase aCases[] = {
		{128, 128, 128, 0xFF800000}, {10, 200, 60, 0xFF69E760},  {90, 30, 250, 0xFF8CF2B6},
		{250, 200, 40, 0xFF91F220},  {40, 40, 41, 0xFF2803AA},   {200, 255, 255, 0xFFE3F780},
		{0, 128, 255, 0xFF7FFF95},   {255, 0, 0, 0xFF7FFF00},    {255, 128, 128, 0xFFBFFC00},
	};
	for (const RgbToHslCase& aCase : aCases)
	{
		EXPECT_EQ(mApp.RGBToHSL(aCase.mRed, aCase.mGreen, aCase.mBlue), aCase.mPacked)
			<< aCase.mRed << "," << aCase.mGreen << "," << aCase.mBlue;
		// The array form carries the pixel's own alpha over, where the three-argument form returns
		// 0xFF. An alpha of 0x12 tells the two apart.
		uint32_t aPixel = 0x12000000u | uint32_t(aCase.mRed) << 16 | uint32_t(aCase.mGreen) << 8 | uint32_t(aCase.mBlue);
		uint32_t aWord = 0;
		mApp.RGBToHSL(&aPixel, &aWord, 1);
		EXPECT_EQ(aWord, (aCase.mPacked & 0xFFFFFF) | 0x12000000u);
	}
}

struct HslToRgbCase
{
	int mHue, mSaturation, mLuminosity;
	uint32_t mRgb;
};

TEST_F(ImageUtilsTest, HslToRgbCoversEverySector)
{
	// The hues reach all six sixths of the 256-step circle, each about 42.7 wide: 0 and 30, then
	// 60, 100, 150, 200 and 240. Saturation 0 gives a grey equal to the luminosity (200 is 0xC8),
	// and luminosity 255 gives white at full saturation too.
	const HslToRgbCase aCases[] = {
		{0, 0, 200, 0xFFC8C8C8},     {0, 255, 127, 0xFFFE0000},  {30, 200, 100, 0xFFB28416},
		{60, 255, 200, 0xFFD0FF91},  {100, 128, 64, 0xFF206036}, {150, 90, 180, 0xFF99B3CF},
		{200, 255, 30, 0xFF2A003C},  {240, 50, 250, 0xFFFBF9F9}, {255, 255, 255, 0xFFFFFFFF},
	};
	Pixels aWords;
	for (const HslToRgbCase& aCase : aCases)
	{
		EXPECT_EQ(mApp.HSLToRGB(aCase.mHue, aCase.mSaturation, aCase.mLuminosity), aCase.mRgb) << aCase.mHue;
		aWords.push_back(0x34000000u | uint32_t(aCase.mLuminosity) << 16 | uint32_t(aCase.mSaturation) << 8 |
						 uint32_t(aCase.mHue));
	}
	// Source and destination are the same array, so the conversion must read a word before it
	// writes that word.
	mApp.HSLToRGB(aWords.data(), aWords.data(), int(aWords.size()));
	for (size_t i = 0; i < aWords.size(); i++)
		EXPECT_EQ(aWords[i], (aCases[i].mRgb & 0xFFFFFF) | 0x34000000u) << aCases[i].mHue;
}

TEST_F(ImageUtilsTest, RotateImageHueKeepsAlpha)
{
	ImagePtr anImage = Make(7, 1, {0x80FF0000, 0x80FF0000, 0xFF0A0C3C, 0xFF0A0C3C, 0x40FF8000, 0xFF20C040, 0xFF808080});
	// Each pixel turned by its own delta, one image per delta.
	const int aDeltas[] = {0, -256, -1, 255, 85, 1000, 37};
	// Even delta 0 passes through hue, saturation and luminosity and may lose a step: red 255 has
	// luminosity 127, which converts back to 254, hence 0x80FE0000. The last pixel is grey and has
	// no hue to turn.
	const uint32_t anExpected[] = {0x80FE0000, 0x80FE0000, 0xFF0B0E3B, 0xFF0B0E3B, 0x4000FE7D, 0xFFBF8921, 0xFF808080};
	for (int i = 0; i < 7; i++)
	{
		ImagePtr aPixel = Make(1, 1, {anImage->GetBits()[i]});
		int aChanges = aPixel->mBitsChangedCount;
		mApp.RotateImageHue(aPixel.get(), aDeltas[i]);
		EXPECT_EQ(aPixel->GetBits()[0], anExpected[i]) << aDeltas[i];
		EXPECT_GT(aPixel->mBitsChangedCount, aChanges);
	}
}

TEST_F(ImageUtilsTest, CrossfadeMixesTheTwoRectangles)
{
	ImagePtr aFirst = Make(3, 2, {0x00000000, 0xFF102030, 0x80FFFFFF, 0x01020304, 0xFFFFFFFF, 0x00000000});
	ImagePtr aSecond = Make(4, 2, {0, 0xFFFFFFFF, 0x0000FF00, 0x11223344, 0, 0x80808080, 0x7F7F7F7F, 0xFF000000});
	// The rectangles differ in width (2 and 3) and the images in row length (3 and 4), so the
	// result must take its size from the first rectangle and step through each source by that
	// source's own width.
	TRect<int> aRect1(1, 0, 2, 2);
	TRect<int> aRect2(1, 0, 3, 2);
	struct
	{
		double mFactor;
		Pixels mPixels;
	} aCases[] = {
		{0.0, {0xFF102030, 0x80FFFFFF, 0xFFFFFFFF, 0x00000000}},
		{1.0, {0xFFFFFFFF, 0x0000FF00, 0x80808080, 0x7F7F7F7F}},
		{0.5, {0xFF878F97, 0x407FFF7F, 0xBFBFBFBF, 0x3F3F3F3F}},
		{2.0, {0xFFFFFFFF, 0x0000FF00, 0x80808080, 0x7F7F7F7F}},
		{-1.0, {0xFF102030, 0x80FFFFFF, 0xFFFFFFFF, 0x00000000}},
	};
	for (const auto& aCase : aCases)
	{
		ImagePtr aFade(mApp.CreateCrossfadeImage(aFirst.get(), aRect1, aSecond.get(), aRect2, aCase.mFactor));
		ASSERT_NE(aFade, nullptr);
		EXPECT_EQ(aFade->mWidth, 2);
		EXPECT_EQ(PixelsOf(aFade.get()), aCase.mPixels) << aCase.mFactor;
	}
}

TEST_F(ImageUtilsTest, CrossfadeRefusesRectanglesOutside)
{
	ImagePtr aFirst = Gradient(4, 4);
	ImagePtr aSecond = Gradient(3, 3);
	Image aPlain;
	// The first three leave an image by one edge: x = -1, then 3 + 2 > 4, then 2 + 2 > 3. In the
	// last, x + width does not fit in an int, so a bounds check that simply adds the two could
	// wrap and accept it.
	const std::pair<TRect<int>, TRect<int>> aCases[] = {
		{TRect<int>(-1, 0, 2, 2), TRect<int>(0, 0, 2, 2)},
		{TRect<int>(3, 0, 2, 2), TRect<int>(0, 0, 2, 2)},
		{TRect<int>(0, 0, 2, 2), TRect<int>(0, 2, 2, 2)},
		{TRect<int>(0, 0, 4, 4), TRect<int>(0, 0, 3, 3)}, // the second read at the first's size
		{TRect<int>(0, 0, 2, 2), TRect<int>(2147483647, 0, 2, 2)},
	};
	for (const auto& aCase : aCases)
		EXPECT_EQ(mApp.CreateCrossfadeImage(aFirst.get(), aCase.first, aSecond.get(), aCase.second, 0.5), nullptr);
	// Even empty rectangles do not help an image that is no MemoryImage.
	EXPECT_EQ(mApp.CreateCrossfadeImage(&aPlain, TRect<int>(), aSecond.get(), TRect<int>(), 0.5), nullptr);
}

TEST_F(ImageUtilsTest, ColorizeMultipliesOrBrightens)
{
	const Pixels aSource = {0xFFFFFFFF, 0x80406080, 0x00000000, 0xC0FF0010};
	struct
	{
		Color mColor;
		Pixels mPixels;
	} aCases[] = {
		{Color(255, 255, 255, 255), {0xFEFEFEFE, 0x7F3F5F7F, 0x00000000, 0xBFFE000F}},
		{Color(255, 0, 0, 255), {0xFEFE0000, 0x7F3F0000, 0x00000000, 0xBFFE0000}},
		{Color(128, 64, 32, 16), {0x0F7F3F1F, 0x08201810, 0x00000000, 0x0C7F0002}},
		{Color(510, 255, 128, 255), {0xFFFFFF80, 0x80806040, 0x00000000, 0xC0FF0008}},
		{Color(-5, 255, 255, 255), {0xFE00FEFE, 0x7F005F7F, 0x00000000, 0xBF00000F}},
		{Color(2147483647, 0, 0, 255), {0xFFFF0000, 0x80FF0000, 0x00000000, 0xC0FF0000}},
	};
	for (const auto& aCase : aCases)
	{
		ImagePtr anImage = Make(2, 2, aSource);
		mApp.ColorizeImage(anImage.get(), aCase.mColor);
		EXPECT_EQ(PixelsOf(anImage.get()), aCase.mPixels) << aCase.mColor.mRed;
		ImagePtr aSourceImage = Make(2, 2, aSource);
		ImagePtr aCopy(mApp.CreateColorizedImage(aSourceImage.get(), aCase.mColor));
		EXPECT_EQ(PixelsOf(aCopy.get()), aCase.mPixels) << aCase.mColor.mRed;
		// The copying form must leave its source as it was.
		EXPECT_EQ(PixelsOf(aSourceImage.get()), aSource);
	}
}

TEST_F(ImageUtilsTest, ColorizeKeepsThePaletteForm)
{
	ImagePtr anImage = Make(3, 1, {0xFFFFFFFF, 0xFF808080, 0xFFFFFFFF});
	ASSERT_TRUE(anImage->Palletize());
	ImagePtr aCopy(mApp.CreateColorizedImage(anImage.get(), Color(255, 0, 0, 255)));
	ASSERT_NE(aCopy->mColorTable, nullptr);
	// The copy needs a table of its own; with a shared one, colouring the copy would recolour the
	// source.
	EXPECT_NE(aCopy->mColorTable, anImage->mColorTable);
	EXPECT_EQ(PixelsOf(aCopy.get()), Pixels({0xFEFE0000, 0xFE7F0000, 0xFEFE0000}));

	mApp.ColorizeImage(anImage.get(), Color(0, 255, 0, 255));
	ASSERT_NE(anImage->mColorTable, nullptr);
	// Colouring in place changes the table and must not expand the image to direct pixels, so this
	// is checked before PixelsOf asks for them. The pure greens below also show that the red copy
	// left this image alone.
	EXPECT_EQ(anImage->mBits, nullptr);
	EXPECT_EQ(PixelsOf(anImage.get()), Pixels({0xFE00FE00, 0xFE007F00, 0xFE00FE00}));
}

TEST_F(ImageUtilsTest, MirrorAndFlipLeaveTheMiddleInPlace)
{
	// Odd sizes have a middle row and column that must stay put. Mirroring and then flipping is a
	// half turn, so the nine values end up in reverse order.
	ImagePtr anImage = Make(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
	mApp.MirrorImage(anImage.get());
	EXPECT_EQ(PixelsOf(anImage.get()), Pixels({3, 2, 1, 6, 5, 4, 9, 8, 7}));
	mApp.FlipImage(anImage.get());
	EXPECT_EQ(PixelsOf(anImage.get()), Pixels({9, 8, 7, 6, 5, 4, 3, 2, 1}));
	ImagePtr anEven = Make(2, 2, {1, 2, 3, 4});
	mApp.FlipImage(anEven.get());
	mApp.MirrorImage(anEven.get());
	EXPECT_EQ(PixelsOf(anEven.get()), Pixels({4, 3, 2, 1}));
}

// Images other than memory images are left alone.
TEST_F(ImageUtilsTest, InPlaceOperationsIgnoreOtherImages)
{
	Image aPlain;
	// With a size set, an operation that skipped the type check would have pixels to go after. The
	// three in-place calls return nothing, so they pass by coming back.
	aPlain.mWidth = 2;
	aPlain.mHeight = 2;
	mApp.ColorizeImage(&aPlain, Color::White);
	mApp.MirrorImage(&aPlain);
	mApp.FlipImage(&aPlain);
	EXPECT_EQ(mApp.CreateColorizedImage(&aPlain, Color::White), nullptr);
}

// The copy is drawn over transparent pixels, where the blit keeps each pixel's alpha and takes
// 255/256 of every channel (an opaque 10 becomes 9): a copy is one step darker than its source.
uint32_t OverTransparent(uint32_t thePixel)
{
	uint32_t aResult = thePixel & 0xFF000000u;
	// Visits blue, green and red. 255 becomes (255 * 255) >> 8 = 254 and 0 stays 0.
	for (int aShift = 0; aShift < 24; aShift += 8)
		aResult |= ((((thePixel >> aShift) & 0xFF) * 255) >> 8) << aShift;
	return aResult;
}

TEST_F(ImageUtilsTest, CopyImageTakesTheRectangle)
{
	ImagePtr aSource = Gradient(64, 64);
	// The cell counts are copied unchanged, even when a rectangle cuts out part of the image.
	aSource->mNumCols = 4;
	aSource->mNumRows = 2;
	ImagePtr aCopy(mApp.CopyImage(aSource.get(), TRect<int>(10, 20, 30, 40)));
	ASSERT_EQ(aCopy->mWidth, 30);
	ASSERT_EQ(aCopy->mHeight, 40);
	EXPECT_EQ(aCopy->GetBits()[0], 0xFF09131Du); // from (10, 20)
	for (int y = 0; y < 40; y++)
		for (int x = 0; x < 30; x++)
			ASSERT_EQ(aCopy->GetBits()[y * 30 + x], OverTransparent(aSource->GetBits()[(y + 20) * 64 + x + 10]));
	EXPECT_EQ(aCopy->mNumCols, 4);
	EXPECT_EQ(aCopy->mNumRows, 2);

	ImagePtr aWhole(mApp.CopyImage(aSource.get()));
	EXPECT_EQ(aWhole->mWidth, 64);
	EXPECT_EQ(aWhole->GetBits()[64 * 64 - 1], OverTransparent(aSource->GetBits()[64 * 64 - 1]));
}

TEST_F(ImageUtilsTest, CopyImageBeyondTheSourceIsTransparent)
{
	ImagePtr aSource = Make(2, 2, {0xFF000011, 0xFF000022, 0x80000033, 0x00000044});
	ImagePtr aCopy(mApp.CopyImage(aSource.get(), TRect<int>(-1, 1, 3, 2)));
	// The rectangle starts one column left of the source and ends one row below it, so one visible
	// pixel lands in it: 0x33 * 255 / 256 = 0x32. The source pixel 0x00000044 is covered too, but
	// with alpha 0 the blit skips it and its colour does not come through.
	EXPECT_EQ(PixelsOf(aCopy.get()), Pixels({0, 0x80000032, 0, 0, 0, 0}));
	ImagePtr anOutside(mApp.CopyImage(aSource.get(), TRect<int>(5, 5, 2, 1)));
	EXPECT_EQ(PixelsOf(anOutside.get()), Pixels({0, 0}));
}

TEST_F(ImageUtilsTest, GetImageLoadsWithItsCompanion)
{
	TempFolder aFolder;
	JpegTest::WriteGreyJpeg(aFolder.File("pics/door.jpg"), 3, 2, 0x20);
	JpegTest::WriteGreyJpeg(aFolder.File("pics/door_.jpg"), 3, 2, 0x90);
	// The name has other letter case, a backslash and no extension, yet must find pics/door.jpg.
	// The grey level 0x90 of door_.jpg becomes the alpha of the six pixels.
	ImagePtr anImage(mApp.GetImage(aFolder.File("Pics\\Door"), true));
	ASSERT_NE(anImage, nullptr);
	EXPECT_EQ(PixelsOf(anImage.get()), Pixels(6, 0x90202020));
	// The path is kept as the caller wrote it, not as the file was found.
	EXPECT_EQ(anImage->mFilePath, aFolder.File("Pics\\Door"));
	EXPECT_TRUE(anImage->mHasAlpha);
	EXPECT_EQ(mApp.GetImage(aFolder.File("pics/window"), true), nullptr);
}

// Every image the utilities make belongs to the application's display device, which keeps the
// images it must refill or detach.
TEST_F(ImageUtilsTest, NewImagesAreDisplayImagesOfTheDevice)
{
	TempFolder aFolder;
	JpegTest::WriteGreyJpeg(aFolder.File("door.jpg"), 2, 2, 0x20);
	DDInterface aDevice(&mApp);
	// The device must be attached before the images are made, because they register with it on
	// creation.
	mApp.mDDInterface = &aDevice;
	ImagePtr aSource = Gradient(2, 2);
	std::unique_ptr<DDImage> aMade[] = {
		std::unique_ptr<DDImage>(mApp.GetImage(aFolder.File("door"), true)),
		std::unique_ptr<DDImage>(mApp.CopyImage(aSource.get())),
		std::unique_ptr<DDImage>(mApp.CreateCrossfadeImage(aSource.get(), TRect<int>(0, 0, 2, 2), aSource.get(),
														   TRect<int>(0, 0, 2, 2), 0.5)),
		std::unique_ptr<DDImage>(mApp.CreateColorizedImage(aSource.get(), Color::White)),
	};
	for (const std::unique_ptr<DDImage>& anImage : aMade)
	{
		ASSERT_NE(anImage, nullptr);
		EXPECT_EQ(anImage->mDDInterface, &aDevice);
		EXPECT_EQ(aDevice.mDDImageSet.count(anImage.get()), 1u);
	}
	// The images go while the device still exists. The application's pointer is then cleared,
	// since mApp outlives the local device.
	for (std::unique_ptr<DDImage>& anImage : aMade)
		anImage.reset();
	mApp.mDDInterface = nullptr;
}

TEST_F(ImageUtilsTest, PrecacheBuildsWhatItCan)
{
	ImagePtr anImage = Make(2, 1, {0xFF000000, 0x00000000});
	mApp.PrecacheAlpha(anImage.get());
	EXPECT_NE(anImage->mRLAlphaData, nullptr);
	// Without a display there is no native format to build for.
	mApp.PrecacheNative(anImage.get());
	mApp.PrecacheAdditive(anImage.get());
	EXPECT_EQ(anImage->mNativeAlphaData, nullptr);
	EXPECT_EQ(anImage->mRLAdditiveData, nullptr);
}

} // namespace
} // namespace Fenwix
