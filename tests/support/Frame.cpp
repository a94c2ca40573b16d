/*
 * Turns what either renderer has drawn into a Frame of opaque 0xFFRRGGBB pixels and measures such
 * frames for tests. ReadDisplay picks the source: the OpenGL back buffer in 3D, else the screen
 * image's SDL surface, and both readers bring their pixels to the same layout. Compare, PixelNear
 * and MeanColor therefore work on frames of either origin, look at red, green and blue and leave
 * alpha out. ShotPath and SaveFrame put a frame on disk under the running test's name.
 */
#include "support/Frame.h"

#include "display/DDImage.h"
#include "display/DDInterface.h"
#include "support/PngWriter.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace Fenwix
{
namespace Test
{

Frame ReadBackBuffer(int theWidth, int theHeight)
{
	Frame aFrame{theWidth, theHeight, {}};
	std::vector<uint8_t> aBytes(static_cast<size_t>(theWidth) * theHeight * 4);
	glFinish();
	// aBytes has no padding between rows. RGBA rows are multiples of 4 bytes anyway, but an
	// alignment of 8 left set elsewhere would pad rows of odd width.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, theWidth, theHeight, GL_RGBA, GL_UNSIGNED_BYTE, aBytes.data());
	aFrame.mPixels.resize(static_cast<size_t>(theWidth) * theHeight);
	for (int y = 0; y < theHeight; y++)
	{
		for (int x = 0; x < theWidth; x++)
		{
			// OpenGL hands over the bottom row first, so rows are flipped: in a frame 480 high,
			// row 0 comes from row 479 of the buffer.
			const uint8_t* p = &aBytes[(static_cast<size_t>(theHeight - 1 - y) * theWidth + x) * 4];
			aFrame.mPixels[static_cast<size_t>(y) * theWidth + x] =
				0xFF000000 | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
		}
	}
	return aFrame;
}

Frame ReadSurface(SDL_Surface* theSurface)
{
	Frame aFrame{theSurface->w, theSurface->h, {}};
	SDL_LockSurface(theSurface);
	for (int y = 0; y < theSurface->h; y++)
	{
		// The pitch is in bytes and may exceed the width times the pixel size, so each row starts
		// from it.
		const uint8_t* aRow = static_cast<const uint8_t*>(theSurface->pixels) + y * theSurface->pitch;
		for (int x = 0; x < theSurface->w; x++)
		{
			// The surface must have 2 or 4 bytes per pixel; SDL_GetRGB then widens the channels of
			// its format to 8 bits.
			uint32_t p = theSurface->format->BytesPerPixel == 2 ? reinterpret_cast<const uint16_t*>(aRow)[x]
																: reinterpret_cast<const uint32_t*>(aRow)[x];
			Uint8 r, g, b;
			SDL_GetRGB(p, theSurface->format, &r, &g, &b);
			aFrame.mPixels.push_back(0xFF000000 | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b);
		}
	}
	SDL_UnlockSurface(theSurface);
	return aFrame;
}

Frame ReadDisplay(DDInterface& theDisplay)
{
	if (theDisplay.mIs3D)
		return ReadBackBuffer(theDisplay.mWidth, theDisplay.mHeight);
	return ReadSurface(theDisplay.GetScreenImage()->mSurface);
}

FrameDifference Compare(const Frame& theFirst, const Frame& theSecond)
{
	FrameDifference aDifference;
	// Frames of different sizes have no matching pixels, so none are read; the larger area counts
	// as differing.
	if (theFirst.mWidth != theSecond.mWidth || theFirst.mHeight != theSecond.mHeight)
	{
		aDifference.mMean = 255;
		aDifference.mWorst = 255;
		aDifference.mDifferingPixels = std::max(theFirst.mWidth * theFirst.mHeight, theSecond.mWidth * theSecond.mHeight);
		return aDifference;
	}
	double aSum = 0;
	for (int y = 0; y < theFirst.mHeight; y++)
	{
		for (int x = 0; x < theFirst.mWidth; x++)
		{
			uint32_t a = theFirst.At(x, y), b = theSecond.At(x, y);
			int aPixelWorst = 0;
			for (int aShift : {16, 8, 0})
			{
				int aChannel = std::abs(int((a >> aShift) & 0xFF) - int((b >> aShift) & 0xFF));
				aSum += aChannel;
				aPixelWorst = std::max(aPixelWorst, aChannel);
			}
			aDifference.mDifferingPixels += aPixelWorst > 0 ? 1 : 0;
			// Strictly greater, so among equal differences the first one in row order keeps its
			// position.
			if (aPixelWorst > aDifference.mWorst)
			{
				aDifference.mWorst = aPixelWorst;
				aDifference.mWorstX = x;
				aDifference.mWorstY = y;
			}
		}
	}
	// Three channels a pixel: in a 2x1 frame with one channel off by 6, the mean is 6 / 6 = 1. Two
	// empty frames give 0 instead of a division by zero.
	size_t aChannels = theFirst.mPixels.size() * 3;
	aDifference.mMean = aChannels > 0 ? aSum / aChannels : 0;
	return aDifference;
}

::testing::AssertionResult PixelNear(const Frame& theFrame, int x, int y, uint32_t theColor, int theTolerance)
{
	if (x < 0 || y < 0 || x >= theFrame.mWidth || y >= theFrame.mHeight)
		return ::testing::AssertionFailure() << "(" << x << ", " << y << ") lies outside the " << theFrame.mWidth << "x"
											 << theFrame.mHeight << " frame";
	uint32_t aPixel = theFrame.At(x, y);
	for (int aShift : {16, 8, 0})
	{
		// The tolerance is inclusive: with 2, a channel of 100 accepts 98 to 102.
		if (std::abs(int((aPixel >> aShift) & 0xFF) - int((theColor >> aShift) & 0xFF)) > theTolerance)
			return ::testing::AssertionFailure()
				   << "pixel (" << x << ", " << y << ") is " << std::hex << (aPixel & 0xFFFFFF) << ", not within "
				   << std::dec << theTolerance << " of " << std::hex << theColor;
	}
	return ::testing::AssertionSuccess();
}

uint32_t MeanColor(const Frame& theFrame, int x, int y, int theWidth, int theHeight)
{
	double aSums[3] = {0, 0, 0};
	int aCount = 0;
	// The rectangle is clipped to the frame: x = -2 with width 5 covers columns 0 to 2, and only
	// those pixels count in the mean.
	for (int v = std::max(y, 0); v < std::min(y + theHeight, theFrame.mHeight); v++)
	{
		for (int u = std::max(x, 0); u < std::min(x + theWidth, theFrame.mWidth); u++)
		{
			uint32_t aPixel = theFrame.At(u, v);
			aSums[0] += (aPixel >> 16) & 0xFF;
			aSums[1] += (aPixel >> 8) & 0xFF;
			aSums[2] += aPixel & 0xFF;
			aCount++;
		}
	}
	// A rectangle wholly outside gives 0, which a caller can't tell from black.
	if (aCount == 0)
		return 0;
	uint32_t aColor = 0;
	for (double aSum : aSums)
		aColor = (aColor << 8) | static_cast<uint32_t>(std::lround(aSum / aCount));
	return aColor;
}

std::string ShotPath(const std::string& theName)
{
	const ::testing::TestInfo* aTest = ::testing::UnitTest::GetInstance()->current_test_info();
	std::string aTestName = aTest != nullptr ? std::string(aTest->test_suite_name()) + "." + aTest->name() : "none";
	// A slash left in the name would split it into nested folders.
	std::replace(aTestName.begin(), aTestName.end(), '/', '_');
	std::string aFolder = std::string(FENWIX_TEST_BINARY_DIR) + "/test-shots/" + aTestName;
	std::error_code anError;
	// With the error code, a folder that can't be made throws nothing here; the path is returned
	// all the same.
	std::filesystem::create_directories(aFolder, anError);
	return aFolder + "/" + theName + ".png";
}

bool SaveFrame(const Frame& theFrame, const std::string& thePath)
{
	return WritePng(thePath, theFrame.mPixels, theFrame.mWidth, theFrame.mHeight);
}

} // namespace Test
} // namespace Fenwix
