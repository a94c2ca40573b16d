/*
 * Keeps one picture in two forms, 32-bit pixels in mBits and an SDL surface in the display's
 * layout, and converts between them on demand. GetSurface builds a missing surface from mBits
 * through GenerateDDSurface, and GetBits reads the surface back when memory holds no pixels.
 * mSurfaceSet marks a surface handed in by SetSurface, which the purge and delete methods leave in
 * place. Locks nest through mLockCount, so a successful lock needs exactly one UnlockSurface.
 */
#include "display/DDImage.h"

#include "display/DDInterface.h"
#include "display/DisplayApp.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Fenwix
{

namespace
{
size_t PixelCount(const Image& theImage)
{
	if (theImage.mWidth <= 0 || theImage.mHeight <= 0)
		return 0;
	return static_cast<size_t>(theImage.mWidth) * static_cast<size_t>(theImage.mHeight);
}

uint32_t ShiftLeft(uint32_t theValue, int theShift)
{
	return theShift >= 0 && theShift < 32 ? theValue << theShift : 0;
}

uint32_t ShiftRight(uint32_t theValue, int theShift)
{
	return theShift >= 0 && theShift < 32 ? theValue >> theShift : 0;
}

uint32_t ReadPixel(const SDL_Surface* theSurface, int x, int y)
{
	const uint8_t* aRow = static_cast<const uint8_t*>(theSurface->pixels) + static_cast<size_t>(y) * theSurface->pitch;
	if (theSurface->format->BytesPerPixel == 2)
		return reinterpret_cast<const uint16_t*>(aRow)[x];
	return reinterpret_cast<const uint32_t*>(aRow)[x];
}

void WritePixel(SDL_Surface* theSurface, int x, int y, uint32_t thePixel)
{
	uint8_t* aRow = static_cast<uint8_t*>(theSurface->pixels) + static_cast<size_t>(y) * theSurface->pitch;
	if (theSurface->format->BytesPerPixel == 2)
		reinterpret_cast<uint16_t*>(aRow)[x] = static_cast<uint16_t>(thePixel);
	else
		reinterpret_cast<uint32_t*>(aRow)[x] = thePixel;
}

bool HasSupportedDepth(const SDL_Surface* theSurface)
{
	// A 5-5-5 surface reports 15 bits in 2 bytes a pixel.
	return theSurface->format->BytesPerPixel == 2 || theSurface->format->BytesPerPixel == 4;
}

}

bool DDImage::SurfaceMatchesDisplay() const
{
	if (mSurface == nullptr || mDDInterface == nullptr)
		return false;
	const SDL_PixelFormat* aFormat = mSurface->format;
	return aFormat->BitsPerPixel == mDDInterface->mRGBBits && aFormat->Rmask == mDDInterface->mRedMask &&
		   aFormat->Gmask == mDDInterface->mGreenMask && aFormat->Bmask == mDDInterface->mBlueMask;
}

bool DDImage::HasSurfaceForDrawing()
{
	// An own surface left in another layout is dropped, and GetSurface then rebuilds it in the
	// current one. A surface from SetSurface is kept and simply fails the match.
	if (mSurface != nullptr && !mSurfaceSet && !SurfaceMatchesDisplay())
		DeleteDDSurface();
	return GetSurface() != nullptr && SurfaceMatchesDisplay();
}

void DDImage::SetSurface(SDL_Surface* theSurface)
{
	mSurfaceSet = true;
	mSurface = theSurface;
	mSurfaceIsWindow = theSurface != nullptr && mDDInterface != nullptr && theSurface == mDDInterface->mApp->surface;
	mWidth = theSurface != nullptr ? theSurface->w : 0;
	mHeight = theSurface != nullptr ? theSurface->h : 0;
	mNoLock = false;
}

void DDImage::FreeSurface()
{
	if (mSurface != nullptr && !mSurfaceIsWindow)
		SDL_FreeSurface(mSurface);
	mSurface = nullptr;
	mSurfaceIsWindow = false;
}

SDL_Surface* DDImage::GetSurface()
{
	if (mSurface == nullptr)
		GenerateDDSurface();
	return mSurface;
}

bool DDImage::GenerateDDSurface()
{
	if (mSurface != nullptr)
		return true;
	CommitBits();
	if (mHasAlpha || mDDInterface == nullptr)
		return false;
	mWantDDSurface = true;
	// WriteSurfacePixels reads only mBits, so a palette image needs mBits filled first. mSurface
	// is still null here, so GetBits takes the memory path.
	if (mColorTable != nullptr)
		GetBits();
	SDL_Surface* aSurface = nullptr;
	if (mDDInterface->CreateSurface(&aSurface, mWidth, mHeight, mVideoMemory) != 0)
		return false;
	// LockSurface tests mSurface, so it must be set before the lock. On failure FreeSurface clears
	// it again and a later GetSurface can retry.
	mSurface = aSurface;
	if (!LockSurface())
	{
		FreeSurface();
		return false;
	}
	WriteSurfacePixels();
	UnlockSurface();
	return true;
}

// Takes the top bits of each channel and moves them to the display's position; the mask drops the
// higher channels that the right shift leaves above. In 5-6-5, 0xFF8040C0 gives red 16 << 11,
// green 16 << 5 and blue 24, together 0x8218.
uint32_t DDImage::ToSurfacePixel(uint32_t thePixel) const
{
	const SDL_PixelFormat* aFormat = mSurface->format;
	const NativeDisplay& aDisplay = *mDDInterface;
	uint32_t aRed = ShiftLeft(ShiftRight(thePixel, 24 - aDisplay.mRedBits), aDisplay.mRedShift) & aFormat->Rmask;
	uint32_t aGreen =
		ShiftLeft(ShiftRight(thePixel, 16 - aDisplay.mGreenBits), aDisplay.mGreenShift) & aFormat->Gmask;
	uint32_t aBlue = ShiftLeft(ShiftRight(thePixel, 8 - aDisplay.mBlueBits), aDisplay.mBlueShift) & aFormat->Bmask;
	return aRed | aGreen | aBlue;
}

// The key is compared with what the surface holds, so it must differ from every converted opaque
// pixel; transparent pixels are written as the key itself.
uint32_t DDImage::ChooseColorKey() const
{
	// Here the first pixel's colour is itself the transparent one, so other pixels that share it
	// are not searched for as a clash.
	if (mFirstPixelTrans)
		return PixelCount(*this) > 0 ? ToSurfacePixel(mBits[0]) : 0;
	size_t aCount = PixelCount(*this);
	uint32_t aCandidate = 0;
	for (size_t i = 0; i < aCount; i++)
	{
		if ((mBits[i] >> 24) != 255)
		{
			aCandidate = ToSurfacePixel(mBits[i]);
			break;
		}
	}
	bool hasClash = false;
	for (size_t i = 0; i < aCount && !hasClash; i++)
		hasClash = (mBits[i] >> 24) == 255 && ToSurfacePixel(mBits[i]) == aCandidate;
	const SDL_PixelFormat* aFormat = mSurface->format;
	uint32_t aRange = aFormat->Rmask | aFormat->Gmask | aFormat->Bmask;
	// The table below has one entry for each value up to aRange, 65536 for 5-6-5 masks. The limit
	// also keeps aKey <= aRange from holding for every uint32_t value, which would make the search
	// endless.
	if (!hasClash || aRange > 0xFFFFFF)
		return aCandidate;
	std::vector<bool> isUsed(static_cast<size_t>(aRange) + 1, false);
	for (size_t i = 0; i < aCount; i++)
	{
		if ((mBits[i] >> 24) == 255)
			isUsed[ToSurfacePixel(mBits[i])] = true;
	}
	for (uint32_t aKey = 0; aKey <= aRange; aKey++)
	{
		if ((aKey & ~aRange) == 0 && !isUsed[aKey])
			return aKey;
	}
	return aCandidate;
}

void DDImage::WriteSurfacePixels()
{
	if (mBits == nullptr || mSurface->pixels == nullptr)
		return;
	bool useKey = mHasTrans;
	uint32_t aKey = useKey ? ChooseColorKey() : 0;
	for (int y = 0; y < mHeight; y++)
	{
		for (int x = 0; x < mWidth; x++)
		{
			uint32_t aPixel = mBits[static_cast<size_t>(y) * mWidth + x];
			// In first-pixel mode the pixels are converted as they are, and those equal to the key
			// turn transparent by themselves. Otherwise alpha 254 and below becomes the key, since
			// the surface keeps no alpha.
			bool isKeyed = useKey && !mFirstPixelTrans && (aPixel >> 24) != 255;
			WritePixel(mSurface, x, y, isKeyed ? aKey : ToSurfacePixel(aPixel));
		}
	}
	if (useKey)
		SDL_SetColorKey(mSurface, SDL_SRCCOLORKEY, aKey);
}

void DDImage::DeleteDDSurface()
{
	if (mSurface == nullptr || mSurfaceSet)
		return;
	// When no other copy exists the surface holds the only picture, so it is read back before it
	// is freed.
	if (mColorTable == nullptr && mBits == nullptr && mD3DData == nullptr)
		GetBits();
	FreeSurface();
}

bool DDImage::LockAnySurface()
{
	if (Check3D(this) || mSurface == nullptr)
		return false;
	// Only the outermost lock reaches SDL. A failure leaves mLockCount as it was, so the caller
	// must not call UnlockSurface after false.
	if (mLockCount == 0 && SDL_MUSTLOCK(mSurface) && SDL_LockSurface(mSurface) != 0)
		return false;
	mLockCount++;
	FENWIX_ASSERT(mLockCount < 8);
	return true;
}

// A surface of another layout than the display's is never drawn on: the drawers assume that one.
bool DDImage::LockSurface()
{
	return SurfaceMatchesDisplay() && LockAnySurface();
}

bool DDImage::UnlockSurface()
{
	if (Check3D(this))
		return false;
	mLockCount--;
	if (mLockCount == 0 && mSurface != nullptr && SDL_MUSTLOCK(mSurface))
		SDL_UnlockSurface(mSurface);
	FENWIX_ASSERT(mLockCount >= 0);
	return true;
}

void DDImage::SetVideoMemory(bool wantVideoMemory)
{
	if (wantVideoMemory == mVideoMemory)
		return;
	mVideoMemory = wantVideoMemory;
	// The pixels are fetched while the old surface still exists; the next one is created with the
	// new mVideoMemory.
	GetBits();
	DeleteDDSurface();
}

void DDImage::CommitBits()
{
	if (mSurface == nullptr)
		MemoryImage::CommitBits();
}

void DDImage::BitsChanged()
{
	MemoryImage::BitsChanged();
	// FreeSurface is used and not DeleteDDSurface, which could read the outdated picture back:
	// after Create has freed the bits, it would fill mBits from the old surface.
	if (!mSurfaceSet)
		FreeSurface();
}

void DDImage::Create(int theWidth, int theHeight)
{
	FreeBits();
	FreePalette();
	mWidth = theWidth > 0 ? theWidth : 0;
	mHeight = theHeight > 0 ? theHeight : 0;
	BitsChanged();
}

uint32_t* DDImage::GetBits()
{
	if (mBits != nullptr)
		return mBits;
	if (mSurface == nullptr)
		return MemoryImage::GetBits();
	// LockAnySurface also accepts a surface whose layout no longer matches the display, which
	// LockSurface would refuse.
	if (mNoLock || !LockAnySurface())
		return nullptr;
	size_t aCount = PixelCount(*this);
	// For 4 x 4 pixels, 17 entries are allocated and mBits[16] holds the end marker. Zero is a
	// transparent pixel, so whatever ReadSurfacePixels cannot fill stays transparent.
	mBits = new uint32_t[aCount + 1];
	memset(mBits, 0, aCount * sizeof(uint32_t));
	mBits[aCount] = MEMORYCHECK_ID;
	ReadSurfacePixels();
	UnlockSurface();
	return mBits;
}

// Each surface is read in its own layout: after a mode switch it may not be the display's. Keyed
// pixels come back transparent, so the picture survives the trip through a surface into textures.
void DDImage::ReadSurfacePixels()
{
	if (mSurface->pixels == nullptr || !HasSupportedDepth(mSurface))
		return;
	const SDL_PixelFormat* aFormat = mSurface->format;
	uint32_t aColorMask = aFormat->Rmask | aFormat->Gmask | aFormat->Bmask;
	bool isKeyed = (mSurface->flags & SDL_SRCCOLORKEY) != 0;
	uint32_t aKey = aFormat->colorkey & aColorMask;
	int aWidth = std::min(mWidth, mSurface->w);
	int aHeight = std::min(mHeight, mSurface->h);
	for (int y = 0; y < aHeight; y++)
	{
		for (int x = 0; x < aWidth; x++)
		{
			uint32_t p = ReadPixel(mSurface, x, y);
			// The loss shift restores the channel's scale but not its lost low bits: 0x8218 in
			// 5-6-5 comes back as 0xFF8040C0, while a 5-bit 31 becomes 248, not 255.
			uint32_t r = ShiftLeft((p & aFormat->Rmask) >> aFormat->Rshift, aFormat->Rloss) & 0xFF;
			uint32_t g = ShiftLeft((p & aFormat->Gmask) >> aFormat->Gshift, aFormat->Gloss) & 0xFF;
			uint32_t b = ShiftLeft((p & aFormat->Bmask) >> aFormat->Bshift, aFormat->Bloss) & 0xFF;
			uint32_t anAlpha = isKeyed && (p & aColorMask) == aKey ? 0 : 0xFF000000;
			mBits[static_cast<size_t>(y) * mWidth + x] = anAlpha | (r << 16) | (g << 8) | b;
		}
	}
}

void DDImage::PurgeBits()
{
	if (mSurfaceSet)
		return;
	mPurgeBits = true;
	CommitBits();
	if (!mWantDDSurface || Is3DOn())
	{
		MemoryImage::PurgeBits();
		return;
	}
	// The surface must hold the picture before the memory-side copies go.
	if (!GenerateDDSurface())
		return;
	FreeBits();
	FreePalette();
}

void DDImage::DeleteAllNonSurfaceData()
{
	FreeAllBuffers();
}

void DDImage::DeleteNativeData()
{
	if (mSurfaceSet)
		return;
	MemoryImage::DeleteNativeData();
	DeleteDDSurface();
}

void DDImage::DeleteExtraBuffers()
{
	if (mSurfaceSet)
		return;
	MemoryImage::DeleteExtraBuffers();
	DeleteDDSurface();
}

// In OpenGL mode only the screen is drawn through the renderer; no other image needs a surface.
void DDImage::ReInit()
{
	MemoryImage::ReInit();
	if (mWantDDSurface && !Is3DOn())
		GenerateDDSurface();
}

bool DDImage::Palletize()
{
	if (!MemoryImage::Palletize())
		return false;
	// An own surface was written from the earlier pixels; the next GetSurface writes a new one
	// from the palette version.
	DeleteDDSurface();
	return true;
}

} // namespace Fenwix
