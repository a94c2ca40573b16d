#ifndef TESTS_SUPPORT_FRAME_H
#define TESTS_SUPPORT_FRAME_H

// What the game showed: a frame read back from either renderer, pixel probes, the difference of two
// frames and screenshots under build/test-shots/<test>/.

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdint>
#include <string>
#include <vector>

namespace Fenwix
{

class DDInterface;

namespace Test
{

// Pixels as 0xFFRRGGBB, row by row from the top.
struct Frame
{
	int mWidth = 0;
	int mHeight = 0;
	std::vector<uint32_t> mPixels;

	bool IsEmpty() const { return mPixels.empty(); }
	// The pixel at (x, y), which must lie inside.
	uint32_t At(int x, int y) const { return mPixels[static_cast<size_t>(y) * mWidth + x]; }
};

// The OpenGL back buffer of theWidth by theHeight: what has been drawn and not yet presented.
Frame ReadBackBuffer(int theWidth, int theHeight);
// An SDL surface's pixels, read in the surface's own format.
Frame ReadSurface(SDL_Surface* theSurface);
// What the display device has drawn for its next frame: the back buffer with OpenGL, else the
// window surface.
Frame ReadDisplay(DDInterface& theDisplay);

// Per-channel differences of two frames of one size: the mean over all pixels and channels, the
// largest one and where, and how many pixels differ at all.
struct FrameDifference
{
	double mMean = 0;
	int mWorst = 0;
	int mWorstX = 0;
	int mWorstY = 0;
	int mDifferingPixels = 0;
};

// Frames of different sizes compare as worst 255 everywhere.
FrameDifference Compare(const Frame& theFirst, const Frame& theSecond);

// Passes when every channel of the pixel at (x, y) lies within theTolerance levels of theColor
// (0xRRGGBB); the message names the pixel found.
::testing::AssertionResult PixelNear(const Frame& theFrame, int x, int y, uint32_t theColor, int theTolerance);

// The mean colour of a rectangle, as 0xRRGGBB rounded.
uint32_t MeanColor(const Frame& theFrame, int x, int y, int theWidth, int theHeight);

// build/test-shots/<suite>.<test>/<theName>.png for the running test ('/' of parameterised names
// becomes '_'); the folder is made.
std::string ShotPath(const std::string& theName);
// Writes the frame as a PNG; false when it cannot.
bool SaveFrame(const Frame& theFrame, const std::string& thePath);

} // namespace Test
} // namespace Fenwix

#endif
