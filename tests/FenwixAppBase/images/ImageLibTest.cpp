#include "images/ImageLib.h"

#include "support/JpegTestFiles.h"
#include "support/TempFolder.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace Fenwix
{
namespace
{


typedef std::unique_ptr<ImageLib::Image> LoadedImagePtr;

// Every pixel of theImage, or an empty list when there is none.
std::vector<uint32_t> PixelsOf(ImageLib::Image* theImage)
{
	if (theImage == nullptr)
		return std::vector<uint32_t>();
	return std::vector<uint32_t>(theImage->GetBits(), theImage->GetBits() + theImage->GetWidth() * theImage->GetHeight());
}

std::vector<uint32_t> Filled(uint32_t thePixel, size_t theCount = 64)
{
	return std::vector<uint32_t>(theCount, thePixel);
}

class ImageLibTest : public ::testing::Test
{
protected:
	void TearDown() override
	{
		ImageLib::gAutoLoadAlpha = true;
		ImageLib::gAlphaComposeColor = 0xFFFFFF;
	}

	TempFolder mFolder;
};

// Each file is one grey value, so the colour channels of a result tell which file gave the
// colour and the alpha channel which gave the companion.
struct NamingCase
{
	const char* mName;
	std::vector<uint32_t> mPixels;
};

TEST_F(ImageLibTest, FindsColourAndCompanionByName)
{
	const std::pair<const char*, uint8_t> aFiles[] = {
		{"images/foo.jpg", 0x10},  {"images/_foo.jpg", 0x20}, {"images/foo_.jpg", 0x30},
		{"images/bar.jpg", 0x11},  {"images/bar_.jpg", 0x31}, {"data.v2/pic.jpg", 0x12},
		{"images/mask_.jpg", 0x80}, {"images/_ghost.jpg", 0x80}, {"images/pic.png", 0x13},
	};
	for (const auto& aFile : aFiles)
		JpegTest::WriteGreyJpeg(mFolder.File(aFile.first), 8, 8, aFile.second);
	const NamingCase aCases[] = {
		{"images/foo", Filled(0x20101010)},      // the prefix companion wins over the suffix one
		{"images/foo.jpg", Filled(0x20101010)},
		{"images/bar", Filled(0x31111111)},      // the suffix companion when there is no prefix one
		{"images/bar.jpg", Filled(0xFF111111)},  // "bar.jpg_" has no loadable extension
		{"Images\\Foo.JPG", Filled(0x20101010)}, // backslashes and letter case as the data has them
		{"IMAGES/BAR", Filled(0x31111111)},
		{"data.v2/pic", Filled(0xFF121212)},     // a dot before the last slash is no extension
		{"images/mask_", Filled(0x80808080)},    // its own companion
		{"images/ghost", Filled(0x80FFFFFF)},    // a companion alone
		{"images/pic.png", {}},
		{"images/missing", {}},
	};
	for (const NamingCase& aCase : aCases)
	{
		LoadedImagePtr anImage(ImageLib::GetImage(mFolder.File(aCase.mName), true));
		EXPECT_EQ(PixelsOf(anImage.get()), aCase.mPixels) << aCase.mName;
	}
}

TEST_F(ImageLibTest, WithoutCompanionSearchTheColourImageStaysOpaque)
{
	JpegTest::WriteGreyJpeg(mFolder.File("foo.jpg"), 8, 8, 0x10);
	JpegTest::WriteGreyJpeg(mFolder.File("_foo.jpg"), 8, 8, 0x20);
	LoadedImagePtr anUnsought(ImageLib::GetImage(mFolder.File("foo"), false));
	EXPECT_EQ(PixelsOf(anUnsought.get()), Filled(0xFF101010));
	ImageLib::gAutoLoadAlpha = false;
	LoadedImagePtr anOff(ImageLib::GetImage(mFolder.File("foo"), true));
	EXPECT_EQ(PixelsOf(anOff.get()), Filled(0xFF101010));
}

std::vector<uint8_t> Gradient(int theWidth, int theHeight, int theComponents)
{
	std::vector<uint8_t> aSamples;
	for (int y = 0; y < theHeight; y++)
		for (int x = 0; x < theWidth; x++)
			for (int c = 0; c < theComponents; c++)
				aSamples.push_back(uint8_t(x * 23 + y * 41 + c * 85));
	return aSamples;
}

TEST_F(ImageLibTest, DecodesPixelsAsLibjpegDoes)
{
	JpegTest::WriteColorJpeg(mFolder.File("colour.jpg"), 13, 7, Gradient(13, 7, 3));
	JpegTest::WriteGreyJpeg(mFolder.File("grey.jpg"), 5, 3, Gradient(5, 3, 1));
	JpegTest::WriteCmykJpeg(mFolder.File("cmyk.jpg"), 6, 4, Gradient(6, 4, 4));
	JpegTest::WriteGreyJpeg(mFolder.File("flat.jpg"), 5, 3, 0x7F);
	for (const char* aName : {"colour.jpg", "grey.jpg", "cmyk.jpg"})
	{
		LoadedImagePtr anImage(ImageLib::GetJPEGImage(mFolder.File(aName)));
		ASSERT_NE(anImage, nullptr) << aName;
		EXPECT_EQ(PixelsOf(anImage.get()), JpegTest::DecodeWithLibjpeg(mFolder.File(aName))) << aName;
	}
	LoadedImagePtr aFlat(ImageLib::GetJPEGImage(mFolder.File("flat.jpg")));
	ASSERT_NE(aFlat, nullptr);
	EXPECT_EQ(aFlat->GetWidth(), 5);
	EXPECT_EQ(aFlat->GetHeight(), 3);
	EXPECT_EQ(PixelsOf(aFlat.get()), Filled(0xFF7F7F7F, 15));
}

// The companion's blue channel becomes the alpha, whether the companion is grey, in colour or
// in a colour space that libjpeg does not turn into RGB.
TEST_F(ImageLibTest, CompanionBlueBecomesAlpha)
{
	JpegTest::WriteColorJpeg(mFolder.File("grey/pic.jpg"), 8, 8, Gradient(8, 8, 3));
	JpegTest::WriteGreyJpeg(mFolder.File("grey/_pic.jpg"), 8, 8, Gradient(8, 8, 1));
	JpegTest::WriteColorJpeg(mFolder.File("colour/pic.jpg"), 8, 8, 0x123456);
	JpegTest::WriteColorJpeg(mFolder.File("colour/pic_.jpg"), 8, 8, Gradient(8, 8, 3));
	JpegTest::WriteColorJpeg(mFolder.File("cmyk/pic.jpg"), 8, 8, 0x654321);
	JpegTest::WriteCmykJpeg(mFolder.File("cmyk/_pic.jpg"), 8, 8, Gradient(8, 8, 4));
	for (const char* aFolder : {"grey/", "colour/", "cmyk/"})
	{
		std::string aBase = mFolder.File(aFolder);
		std::vector<uint32_t> aColour = JpegTest::DecodeWithLibjpeg(aBase + "pic.jpg");
		std::vector<uint32_t> anAlpha = JpegTest::DecodeWithLibjpeg(aBase + (aFolder[1] == 'o' ? "pic_.jpg" : "_pic.jpg"));
		std::vector<uint32_t> anExpected;
		for (size_t i = 0; i < aColour.size(); i++)
			anExpected.push_back((aColour[i] & 0xFFFFFF) | (anAlpha[i] << 24));
		LoadedImagePtr anImage(ImageLib::GetImage(aBase + "pic", true));
		EXPECT_EQ(PixelsOf(anImage.get()), anExpected) << aFolder;
	}
}

TEST_F(ImageLibTest, CompanionOfAnotherSizeIsIgnored)
{
	JpegTest::WriteGreyJpeg(mFolder.File("pic.jpg"), 8, 8, 0x40);
	JpegTest::WriteGreyJpeg(mFolder.File("_pic.jpg"), 16, 8, 0x20);
	LoadedImagePtr anImage(ImageLib::GetImage(mFolder.File("pic"), true));
	EXPECT_EQ(PixelsOf(anImage.get()), Filled(0xFF404040));
}

TEST_F(ImageLibTest, CompanionAloneTakesTheComposeColour)
{
	JpegTest::WriteGreyJpeg(mFolder.File("_shadow.jpg"), 4, 4, Gradient(4, 4, 1));
	std::vector<uint32_t> anAlpha = JpegTest::DecodeWithLibjpeg(mFolder.File("_shadow.jpg"));
	ImageLib::gAlphaComposeColor = 0x00FF00;
	LoadedImagePtr anImage(ImageLib::GetImage(mFolder.File("shadow"), true));
	std::vector<uint32_t> anExpected;
	for (uint32_t aPixel : anAlpha)
		anExpected.push_back(0x00FF00 | (aPixel << 24));
	EXPECT_EQ(PixelsOf(anImage.get()), anExpected);
}

std::vector<uint8_t> WithSize(std::vector<uint8_t> theBytes, int theWidth, int theHeight)
{
	size_t aFrame = JpegTest::FindStartOfFrame(theBytes);
	theBytes[aFrame + 5] = uint8_t(theHeight >> 8);
	theBytes[aFrame + 6] = uint8_t(theHeight);
	theBytes[aFrame + 7] = uint8_t(theWidth >> 8);
	theBytes[aFrame + 8] = uint8_t(theWidth);
	return theBytes;
}

// A second frame header before the end marker: libjpeg stops only after the pixels are allocated.
std::vector<uint8_t> WithSecondFrame(std::vector<uint8_t> theBytes)
{
	size_t aFrame = JpegTest::FindStartOfFrame(theBytes);
	size_t aLength = 2 + (size_t(theBytes[aFrame + 2]) << 8) + theBytes[aFrame + 3];
	std::vector<uint8_t> aSegment(theBytes.begin() + long(aFrame), theBytes.begin() + long(aFrame + aLength));
	theBytes.insert(theBytes.end() - 2, aSegment.begin(), aSegment.end());
	return theBytes;
}

// Broken files give no image, and (under the leak checker) leave nothing allocated.
TEST_F(ImageLibTest, BrokenFilesGiveNoImage)
{
	JpegTest::WriteGreyJpeg(mFolder.File("good.jpg"), 64, 64, Gradient(64, 64, 1));
	std::vector<uint8_t> aGood = JpegTest::ReadBytes(mFolder.File("good.jpg"));
	const std::pair<const char*, std::vector<uint8_t>> aCases[] = {
		{"empty.jpg", {}},
		{"text.jpg", {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}},
		{"cut.jpg", std::vector<uint8_t>(aGood.begin(), aGood.begin() + 40)},
		{"wide.jpg", WithSize(aGood, 20000, 64)},
		{"tall.jpg", WithSize(aGood, 64, 20000)},
		{"huge.jpg", WithSize(aGood, 16000, 16000)},
		{"zero.jpg", WithSize(aGood, 0, 64)},
		{"twoframes.jpg", WithSecondFrame(aGood)},
	};
	for (const auto& aCase : aCases)
	{
		JpegTest::WriteBytes(mFolder.File(aCase.first), aCase.second);
		LoadedImagePtr anImage(ImageLib::GetImage(mFolder.File(aCase.first), true));
		EXPECT_EQ(anImage, nullptr) << aCase.first;
	}
	LoadedImagePtr aGoodImage(ImageLib::GetImage(mFolder.File("good.jpg"), true));
	EXPECT_NE(aGoodImage, nullptr);
}

// Every byte from theFirst on replaced by theByte, for theCount bytes.
std::vector<uint8_t> Overwritten(std::vector<uint8_t> theBytes, size_t theFirst, size_t theCount, uint8_t theByte)
{
	std::fill(theBytes.begin() + long(theFirst), theBytes.begin() + long(theFirst + theCount), theByte);
	return theBytes;
}

// A file that cannot be used is a missing picture, and the one line on stderr names it and says
// why: damaged data (which libjpeg would decode with grey where it broke off), more than a picture
// may declare (checked before anything is decoded, so a file of a few hundred bytes declaring
// 1536 by 12278 pixels costs nothing), more scans than a picture may have.
TEST_F(ImageLibTest, UnusableFilesAreRefusedAndNamed)
{
	JpegTest::WriteGreyJpeg(mFolder.File("good.jpg"), 64, 64, Gradient(64, 64, 1));
	std::vector<uint8_t> aGood = JpegTest::ReadBytes(mFolder.File("good.jpg"));
	size_t aScanMiddle = aGood.size() - (aGood.size() - JpegTest::FindStartOfFrame(aGood)) / 3;
	JpegTest::WriteBytes(mFolder.File("half.jpg"), std::vector<uint8_t>(aGood.begin(), aGood.begin() + long(aGood.size() / 2)));
	JpegTest::WriteBytes(mFolder.File("corrupt.jpg"), Overwritten(aGood, aScanMiddle, 8, 0xFF));
	JpegTest::WriteBytes(mFolder.File("wide.jpg"), WithSize(aGood, ImageLib::MAX_JPEG_DIMENSION + 1, 8));
	JpegTest::WriteBytes(mFolder.File("tall.jpg"), WithSize(aGood, 8, ImageLib::MAX_JPEG_DIMENSION + 1));
	JpegTest::WriteBytes(mFolder.File("square.jpg"), WithSize(aGood, 3000, 3000));
	JpegTest::WriteArithmeticGreyJpeg(mFolder.File("bomb.jpg"), 1536, 12278, 0x80);
	JpegTest::WriteProgressiveGreyJpeg(mFolder.File("scans.jpg"), 16, 16, 0x80, ImageLib::MAX_JPEG_SCANS + 1);
	const std::pair<const char*, const char*> aCases[] = {
		{"half.jpg", "Premature end of JPEG file"},
		{"corrupt.jpg", "Corrupt JPEG data"},
		{"wide.jpg", "4097 by 8 pixels"},
		{"tall.jpg", "8 by 4097 pixels"},
		{"square.jpg", "3000 by 3000 pixels"},
		{"bomb.jpg", "1536 by 12278 pixels"},
		{"scans.jpg", "more scans"},
	};
	for (const auto& aCase : aCases)
	{
		std::string aPath = mFolder.File(aCase.first);
		testing::internal::CaptureStderr();
		LoadedImagePtr anImage(ImageLib::GetImage(aPath, true));
		std::string anErrors = testing::internal::GetCapturedStderr();
		EXPECT_EQ(anImage, nullptr) << aCase.first;
		EXPECT_EQ(anErrors.find("Cannot load the picture " + aPath + ": "), 0u) << anErrors;
		EXPECT_NE(anErrors.find(aCase.second), std::string::npos) << anErrors;
		EXPECT_EQ(std::count(anErrors.begin(), anErrors.end(), '\n'), 1) << anErrors;
	}
}

// The largest picture allowed loads, however it is coded.
TEST_F(ImageLibTest, PicturesAtTheLimitsLoad)
{
	const int kLongSide = ImageLib::MAX_JPEG_DIMENSION;
	const int kShortSide = int(ImageLib::MAX_JPEG_PIXELS / kLongSide);
	JpegTest::WriteArithmeticGreyJpeg(mFolder.File("largest.jpg"), kLongSide, kShortSide, 0x80);
	JpegTest::WriteArithmeticGreyJpeg(mFolder.File("tallest.jpg"), 8, kLongSide, 0x80);
	JpegTest::WriteProgressiveGreyJpeg(mFolder.File("scans.jpg"), 16, 16, 0x80, ImageLib::MAX_JPEG_SCANS);
	const std::tuple<const char*, int, int> aCases[] = {
		{"largest.jpg", kLongSide, kShortSide}, {"tallest.jpg", 8, kLongSide}, {"scans.jpg", 16, 16}};
	for (const auto& aCase : aCases)
	{
		testing::internal::CaptureStderr();
		LoadedImagePtr anImage(ImageLib::GetJPEGImage(mFolder.File(std::get<0>(aCase))));
		EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
		ASSERT_NE(anImage, nullptr) << std::get<0>(aCase);
		EXPECT_EQ(anImage->GetWidth(), std::get<1>(aCase));
		EXPECT_EQ(anImage->GetHeight(), std::get<2>(aCase));
		EXPECT_EQ(anImage->GetBits()[size_t(anImage->GetWidth()) * size_t(anImage->GetHeight()) - 1], 0xFF808080u);
	}
}

// The generated data set, named as the game names it.
TEST_F(ImageLibTest, LoadsTheSampleData)
{
	const std::string aData = SampleDataFolder() + "/";
	LoadedImagePtr aSplash(ImageLib::GetImage(aData + "Data\\images\\splash_final", true));
	EXPECT_EQ(PixelsOf(aSplash.get()), JpegTest::DecodeWithLibjpeg(aData + "Data/images/splash_final.jpg"));

	LoadedImagePtr aTooltip(ImageLib::GetImage(aData + "Images\\Tooltip.JPG", true));
	std::vector<uint32_t> aColour = JpegTest::DecodeWithLibjpeg(aData + "images/tooltip.jpg");
	std::vector<uint32_t> anAlpha = JpegTest::DecodeWithLibjpeg(aData + "images/_tooltip.jpg");
	ASSERT_EQ(aColour.size(), anAlpha.size());
	for (size_t i = 0; i < aColour.size(); i++)
		aColour[i] = (aColour[i] & 0xFFFFFF) | (anAlpha[i] << 24);
	EXPECT_EQ(PixelsOf(aTooltip.get()), aColour);
}

} // namespace
} // namespace Fenwix
