#ifndef TESTS_SUPPORT_DISPLAYFIXTURE_H
#define TESTS_SUPPORT_DISPLAYFIXTURE_H

#include "app/FenwixAppBase.h"
#include "display/DDImage.h"
#include "display/DDInterface.h"
#include "support/AppTestDriver.h"
#include "support/Frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Fenwix
{
namespace Test
{

// An application with a small real window (Xvfb): software or OpenGL, window or full screen.
class DisplayFixture : public ::testing::Test
{
protected:
	std::unique_ptr<FenwixAppBase> mApp;

	// False (and the test is to be skipped) without a real display.
	bool MakeApp(bool is3D, bool isWindowed = true, int theWidth = 128, int theHeight = 96)
	{
		AppTestDriver::PrepareEnvironment();
		if (!AppTestDriver::HasRealDisplay())
			return false;
		mApp = std::make_unique<FenwixAppBase>();
		mApp->mWidth = theWidth;
		mApp->mHeight = theHeight;
		mApp->mIsWindowed = isWindowed;
		mApp->mAutoEnable3D = is3D;
		mApp->Init();
		return true;
	}

	DDInterface* Device() { return mApp->mDDInterface; }
	DDImage* Screen() { return Device()->GetScreenImage(); }

	// The GL back buffer as 0xAARRGGBB pixels, top row first.
	std::vector<uint32_t> ReadBackBuffer() { return Fenwix::Test::ReadBackBuffer(mApp->mWidth, mApp->mHeight).mPixels; }

	// An SDL surface's pixels as 0xFFRRGGBB, read in the surface's own format.
	static std::vector<uint32_t> ReadSurface(SDL_Surface* theSurface) { return Fenwix::Test::ReadSurface(theSurface).mPixels; }

	std::vector<uint32_t> ReadScreen() { return ReadDisplay(*Device()).mPixels; }

	uint32_t ScreenPixel(const std::vector<uint32_t>& thePixels, int x, int y)
	{
		return thePixels[static_cast<size_t>(y) * mApp->mWidth + x];
	}

	// A memory picture for the display image: w x h of one colour.
	static void Fill(DDImage& theImage, int w, int h, uint32_t theColor)
	{
		std::vector<uint32_t> aBits(static_cast<size_t>(w) * h, theColor);
		theImage.SetBits(aBits.data(), w, h);
	}
};

} // namespace Test
} // namespace Fenwix

#endif
