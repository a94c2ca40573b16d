#ifndef TESTS_SUPPORT_DISPLAYFIXTURE_H
#define TESTS_SUPPORT_DISPLAYFIXTURE_H

#include "app/FenwixAppBase.h"
#include "display/DDImage.h"
#include "display/DDInterface.h"
#include "support/AppTestDriver.h"

#include <gtest/gtest.h>

#include <SDL_opengl.h>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <vector>

namespace Fenwix
{
namespace Test
{

// The X connection held open for the whole test run.
inline void* gKeptDisplay = nullptr;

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
		KeepDisplayOpen();
		mApp = std::make_unique<FenwixAppBase>();
		mApp->mWidth = theWidth;
		mApp->mHeight = theHeight;
		mApp->mIsWindowed = isWindowed;
		mApp->mAutoEnable3D = is3D;
		mApp->Init();
		return true;
	}

	// Every application closes its X connection at exit; an X server left without clients resets
	// and refuses the next application for a moment. One connection held for the whole run keeps it.
	static void KeepDisplayOpen()
	{
		if (gKeptDisplay != nullptr)
			return;
		void* aLibrary = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
		void* anOpen = aLibrary != nullptr ? dlsym(aLibrary, "XOpenDisplay") : nullptr;
		if (anOpen != nullptr)
			gKeptDisplay = reinterpret_cast<void* (*)(const char*)>(anOpen)(getenv("DISPLAY"));
	}

	DDInterface* Device() { return mApp->mDDInterface; }
	DDImage* Screen() { return Device()->GetScreenImage(); }

	// The GL back buffer as 0xAARRGGBB pixels, top row first.
	std::vector<uint32_t> ReadBackBuffer()
	{
		int w = mApp->mWidth, h = mApp->mHeight;
		std::vector<uint8_t> aBytes(static_cast<size_t>(w) * h * 4);
		glFinish();
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, aBytes.data());
		std::vector<uint32_t> aPixels(static_cast<size_t>(w) * h);
		for (int y = 0; y < h; y++)
		{
			for (int x = 0; x < w; x++)
			{
				const uint8_t* p = &aBytes[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
				aPixels[static_cast<size_t>(y) * w + x] =
					0xFF000000 | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
			}
		}
		return aPixels;
	}

	// An SDL surface's pixels as 0xFFRRGGBB, read in the surface's own format.
	static std::vector<uint32_t> ReadSurface(SDL_Surface* theSurface)
	{
		std::vector<uint32_t> aPixels;
		SDL_LockSurface(theSurface);
		for (int y = 0; y < theSurface->h; y++)
		{
			for (int x = 0; x < theSurface->w; x++)
			{
				const uint8_t* aRow = static_cast<const uint8_t*>(theSurface->pixels) + y * theSurface->pitch;
				uint32_t p = theSurface->format->BytesPerPixel == 2 ? reinterpret_cast<const uint16_t*>(aRow)[x]
																	: reinterpret_cast<const uint32_t*>(aRow)[x];
				Uint8 r, g, b;
				SDL_GetRGB(p, theSurface->format, &r, &g, &b);
				aPixels.push_back(0xFF000000 | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b);
			}
		}
		SDL_UnlockSurface(theSurface);
		return aPixels;
	}

	std::vector<uint32_t> ReadScreen()
	{
		return Device()->mIs3D ? ReadBackBuffer() : ReadSurface(Screen()->mSurface);
	}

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
