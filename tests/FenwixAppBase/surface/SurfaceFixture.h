/*
 * Provides the display that the surface tests draw on, in a choice of pixel layouts, with helpers
 * to fill and read it and to make source images. MakeDisplay builds an application around a window
 * surface created here, and the display device takes its layout from that surface. For a layout
 * SDL does not grant, the masks are written into the surface before the device starts and into the
 * device afterwards. Device, Screen and the pixel helpers work only after MakeDisplay, which may
 * be called repeatedly and discards the previous display each time.
 */
#ifndef TESTS_FENWIXAPPBASE_SURFACE_SURFACEFIXTURE_H
#define TESTS_FENWIXAPPBASE_SURFACE_SURFACEFIXTURE_H

#include "app/FenwixAppBase.h"
#include "display/DDImage.h"
#include "display/DDInterface.h"
#include "support/AppTestDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

// A display layout: the window surface's depth and masks, which the display device takes as its own.
struct Layout
{
	const char* mName;
	// The storage size of a pixel, not the sum of its field widths: 555 and 444 are also stored in
	// 16 bits.
	int mBits;
	uint32_t mRed;
	uint32_t mGreen;
	uint32_t mBlue;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
inline void PrintTo(const Layout& theCase, std::ostream* theStream)
{
	*theStream << theCase.mName;
}

const Layout kLayouts[] = {
	{"565", 16, 0xF800, 0x07E0, 0x001F},
	{"555", 16, 0x7C00, 0x03E0, 0x001F},
	{"444", 16, 0x0F00, 0x00F0, 0x000F},
	{"xrgb", 32, 0x00FF0000, 0x0000FF00, 0x000000FF},
	{"rgba", 32, 0xFF000000, 0x00FF0000, 0x0000FF00},
};

// An unknown name gives the first layout, 565, without any error, so a misspelt name still runs.
inline const Layout& LayoutNamed(const std::string& theName)
{
	for (const Layout& aLayout : kLayouts)
	{
		if (theName == aLayout.mName)
			return aLayout;
	}
	return kLayouts[0];
}

// An application on SDL's dummy video driver whose display device takes its layout from a window
// surface made here in any layout; the screen image draws into that surface.
class SurfaceFixture : public ::testing::Test
{
protected:
	std::unique_ptr<FenwixAppBase> mApp;
	// Owned by the fixture and lent to the application, so TearDown frees it.
	SDL_Surface* mWindow = nullptr;

	void MakeDisplay(const Layout& theLayout, int theWidth = 40, int theHeight = 24)
	{
		// The old application and window are dropped first, so a test can loop over layouts.
		// Images made for the old application must not be used afterwards.
		TearDown();
		// SDL reads the driver names when it starts, so they are set before the application
		// exists.
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		setenv("SDL_AUDIODRIVER", "dummy", 1);
		AppTestDriver::PrepareEnvironment();
		mApp = std::make_unique<FenwixAppBase>();
		mApp->mWidth = theWidth;
		mApp->mHeight = theHeight;
		mApp->mAutoEnable3D = false;
		mWindow = SDL_CreateRGBSurface(SDL_SWSURFACE, theWidth, theHeight, theLayout.mBits, theLayout.mRed,
									   theLayout.mGreen, theLayout.mBlue, 0);
		// A failed ASSERT leaves only MakeDisplay; a test body that called it goes on.
		ASSERT_NE(mWindow, nullptr);
		// SDL may return other masks than those asked for, and comparing them shows when the
		// layout has to be forced.
		bool isForced = mWindow->format->Rmask != theLayout.mRed || mWindow->format->Gmask != theLayout.mGreen ||
						mWindow->format->Bmask != theLayout.mBlue;
		if (isForced)
			ForceWindowMasks(theLayout);
		// The device reads its layout from this surface, so it is assigned before Init.
		mApp->surface = mWindow;
		mApp->mDDInterface = new DDInterface(mApp.get());
		mApp->mDDInterface->mIs3D = false;
		ASSERT_EQ(mApp->mDDInterface->Init(nullptr, true), DDInterface::RESULT_OK);
		// Done after Init so that the values written by hand replace those Init has set.
		if (isForced)
			ForceDisplayLayout(theLayout);
	}

	// SDL makes 16-bit surfaces only in 5-6-5 and 5-5-5 layouts; an odd one is written into the
	// window's format by hand, and the display is given the same layout.
	void ForceWindowMasks(const Layout& theLayout)
	{
		SDL_PixelFormat* f = mWindow->format;
		f->Rmask = theLayout.mRed;
		f->Gmask = theLayout.mGreen;
		f->Bmask = theLayout.mBlue;
		SplitMask(theLayout.mRed, f->Rshift, f->Rloss);
		SplitMask(theLayout.mGreen, f->Gshift, f->Gloss);
		SplitMask(theLayout.mBlue, f->Bshift, f->Bloss);
	}

	// Counts the zero bits below the field and then its width: 0x0F00 gives shift 8 and four bits,
	// so a loss of 8 - 4 = 4. The mask must be one unbroken run of one to eight bits that ends
	// below bit 31, since each loop stops only at a bit of the other kind.
	static void SplitMask(uint32_t theMask, Uint8& theShift, Uint8& theLoss)
	{
		int aShift = 0, aBits = 0;
		while (((theMask >> aShift) & 1) == 0)
			aShift++;
		while (((theMask >> (aShift + aBits)) & 1) != 0)
			aBits++;
		theShift = Uint8(aShift);
		theLoss = Uint8(8 - aBits);
	}

	void ForceDisplayLayout(const Layout& theLayout)
	{
		DDInterface* aDevice = mApp->mDDInterface;
		// The shifts and losses come from the window's format, so ForceWindowMasks must have run
		// before.
		const SDL_PixelFormat* f = mWindow->format;
		aDevice->mRedMask = theLayout.mRed;
		aDevice->mGreenMask = theLayout.mGreen;
		aDevice->mBlueMask = theLayout.mBlue;
		aDevice->mRedShift = f->Rshift;
		aDevice->mGreenShift = f->Gshift;
		aDevice->mBlueShift = f->Bshift;
		aDevice->mRedBits = 8 - f->Rloss;
		aDevice->mGreenBits = 8 - f->Gloss;
		aDevice->mBlueBits = 8 - f->Bloss;
		ReplaceAddTable(aDevice->mRedAddTable, aDevice->mRedBits);
		ReplaceAddTable(aDevice->mGreenAddTable, aDevice->mGreenBits);
		ReplaceAddTable(aDevice->mBlueAddTable, aDevice->mBlueBits);
	}

	// The table is indexed by the sum of two field values and gives that sum capped at the field's
	// maximum. Four bits give a maximum of 15 and 31 entries, where index 20 holds 15. The old
	// table must come from new[], and the reference lets the device's own pointer be replaced.
	static void ReplaceAddTable(int*& theTable, int theBits)
	{
		int aMax = (1 << theBits) - 1;
		delete[] theTable;
		theTable = new int[2 * aMax + 1];
		for (int i = 0; i <= 2 * aMax; i++)
			theTable[i] = std::min(i, aMax);
	}

	void TearDown() override
	{
		// The application goes first, while the surface it was lent still exists. Clearing both
		// pointers makes a second call harmless, which matters because MakeDisplay and GoogleTest
		// both call this.
		mApp.reset();
		if (mWindow != nullptr)
			SDL_FreeSurface(mWindow);
		mWindow = nullptr;
	}

	DDInterface* Device() { return mApp->mDDInterface; }
	DDImage* Screen() { return Device()->GetScreenImage(); }

	// Coordinates are not checked. Rows are found by pitch, which is in bytes and can exceed the
	// width times the pixel size.
	uint32_t Get(int x, int y) const
	{
		const uint8_t* aRow = static_cast<const uint8_t*>(mWindow->pixels) + y * mWindow->pitch;
		if (mWindow->format->BytesPerPixel == 2)
			return reinterpret_cast<const uint16_t*>(aRow)[x];
		return reinterpret_cast<const uint32_t*>(aRow)[x];
	}

	void Set(int x, int y, uint32_t thePixel)
	{
		uint8_t* aRow = static_cast<uint8_t*>(mWindow->pixels) + y * mWindow->pitch;
		if (mWindow->format->BytesPerPixel == 2)
			reinterpret_cast<uint16_t*>(aRow)[x] = static_cast<uint16_t>(thePixel);
		else
			reinterpret_cast<uint32_t*>(aRow)[x] = thePixel;
	}

	// Sets only visible pixels; FillWindowRandom also overwrites the row padding and the bits
	// outside the masks.
	void FillWindow(uint32_t thePixel)
	{
		for (int y = 0; y < mWindow->h; y++)
			for (int x = 0; x < mWindow->w; x++)
				Set(x, y, thePixel);
	}

	// Every byte of the surface, row padding included.
	std::vector<uint8_t> WindowBytes() const
	{
		const uint8_t* aPixels = static_cast<const uint8_t*>(mWindow->pixels);
		return std::vector<uint8_t>(aPixels, aPixels + static_cast<size_t>(mWindow->pitch) * mWindow->h);
	}

	void FillWindowRandom(std::mt19937& theRandom)
	{
		uint8_t* aPixels = static_cast<uint8_t*>(mWindow->pixels);
		for (size_t i = 0; i < static_cast<size_t>(mWindow->pitch) * mWindow->h; i++)
			aPixels[i] = static_cast<uint8_t>(theRandom());
	}

	// A 0xAARRGGBB colour in the window's layout, each channel cut to its field.
	uint32_t Native(uint32_t theArgb) const
	{
		// On 565, 0xFFC86432 becomes the fields 200 >> 3 = 25, 100 >> 2 = 25 and 50 >> 3 = 6. The
		// alpha is dropped.
		const SDL_PixelFormat* f = mWindow->format;
		uint32_t r = (theArgb >> 16) & 0xFF, g = (theArgb >> 8) & 0xFF, b = theArgb & 0xFF;
		return ((r >> f->Rloss) << f->Rshift) | ((g >> f->Gloss) << f->Gshift) | ((b >> f->Bloss) << f->Bshift);
	}

	// The vector must hold at least theWidth * theHeight pixels, as only its pointer is passed on.
	std::unique_ptr<MemoryImage> MakeImage(const std::vector<uint32_t>& theBits, int theWidth, int theHeight)
	{
		auto anImage = std::make_unique<MemoryImage>(mApp.get());
		anImage->SetBits(theBits.data(), theWidth, theHeight);
		return anImage;
	}

	// A palette image of the given colours with one index per pixel.
	std::unique_ptr<MemoryImage> MakePaletteImage(const std::vector<uint32_t>& theTable,
												  const std::vector<uint8_t>& theIndices, int theWidth, int theHeight)
	{
		auto anImage = std::make_unique<MemoryImage>(mApp.get());
		anImage->Create(theWidth, theHeight);
		// The table has 256 zeroed entries, so a shorter list leaves the rest at 0; a longer one
		// would write past the end.
		anImage->mColorTable = new uint32_t[256]();
		std::copy(theTable.begin(), theTable.end(), anImage->mColorTable);
		anImage->mColorIndices = new uint8_t[theIndices.size()];
		std::copy(theIndices.begin(), theIndices.end(), anImage->mColorIndices);
		// The arrays were filled directly, so the image is told of the change before it commits
		// its bits.
		anImage->BitsChanged();
		anImage->CommitBits();
		return anImage;
	}
};

// A pixel with an alpha of one of the three run classes, chosen at random, in runs of random length.
inline std::vector<uint32_t> RandomRunPixels(std::mt19937& theRandom, size_t theCount)
{
	std::vector<uint32_t> aPixels;
	while (aPixels.size() < theCount)
	{
		uint32_t aClass = theRandom() % 3;
		// A run has 1 to 12 pixels, but neighbouring runs may draw the same class and join into a
		// longer one. The last is cut at theCount.
		size_t aRun = 1 + theRandom() % 12;
		for (size_t i = 0; i < aRun && aPixels.size() < theCount; i++)
		{
			// The third class stays within 1 to 254 and so never overlaps the other two.
			// Transparent pixels still get random colour bits, which would show up if a drawer
			// used them.
			uint32_t anAlpha = aClass == 0 ? 0 : (aClass == 1 ? 255 : 1 + theRandom() % 254);
			aPixels.push_back((anAlpha << 24) | (theRandom() & 0xFFFFFF));
		}
	}
	return aPixels;
}

} // namespace Test
} // namespace Fenwix

#endif
