/*
 * Prepares both ends of a surface draw: a locked SDL surface becomes a SurfaceTarget and an image
 * becomes a SourceView, with range checks for coordinates and rectangles beside them. A surface is
 * accepted only when its depth and masks equal the display's. The source side keeps state in the
 * image, so the same picture can be read as raw pixels on one draw and as native words on the
 * next.
 */
#include "surface/SurfaceFormat.h"

#include <cmath>

namespace Fenwix
{

namespace
{
SurfaceKind KindOf(const SDL_PixelFormat& theFormat)
{
	if (theFormat.BytesPerPixel == 4)
		return SurfaceKind::kMasks32;
	// The spread form needs all three fields where it puts them, not only green.
	uint32_t anOuter = theFormat.Rmask | theFormat.Bmask;
	// The outer masks are tested as a union, so red and blue may sit in either order.
	if (theFormat.Gmask == 0x07E0 && anOuter == 0xF81F)
		return SurfaceKind::k565;
	if (theFormat.Gmask == 0x03E0 && anOuter == 0x7C1F)
		return SurfaceKind::k555;
	return SurfaceKind::kMasks16;
}

bool MatchesDisplay(const SDL_PixelFormat& theFormat, const NativeDisplay& theDisplay)
{
	return theFormat.BitsPerPixel == theDisplay.mRGBBits && theFormat.Rmask == theDisplay.mRedMask &&
		   theFormat.Gmask == theDisplay.mGreenMask && theFormat.Bmask == theDisplay.mBlueMask;
}
} // namespace

bool SurfaceTarget::Contains(const TRect<int>& theRect) const
{
	// Subtracting the already checked size, instead of adding it to the position, keeps huge
	// values from overflowing: on a 640-wide surface a 40-wide rectangle passes up to mX 600.
	return theRect.mX >= 0 && theRect.mY >= 0 && theRect.mWidth >= 0 && theRect.mHeight >= 0 &&
		   theRect.mX <= mWidth - theRect.mWidth && theRect.mY <= mHeight - theRect.mHeight;
}

// The add tables hold 2m + 1 entries for the display's field widths: they are
// indexed only when the surface's masks are the display's, which this check
// makes sure of at every lock.
bool DescribeSurface(const SDL_Surface* theSurface, const NativeDisplay* theDisplay, const int* const theAddTables[3],
					 SurfaceTarget* theTarget)
{
	if (theSurface == nullptr || theSurface->pixels == nullptr || theDisplay == nullptr)
		return false;
	const SDL_PixelFormat& aFormat = *theSurface->format;
	// A 5-5-5 surface counts 15 bits per pixel in its two bytes.
	if ((aFormat.BytesPerPixel != 2 && aFormat.BytesPerPixel != 4) || !MatchesDisplay(aFormat, *theDisplay))
		return false;
	// Native words hold at most 8 bits per channel.
	for (int aBits : {theDisplay->mRedBits, theDisplay->mGreenBits, theDisplay->mBlueBits})
	{
		if (aBits < 1 || aBits > 8)
			return false;
	}
	if (theAddTables[0] == nullptr || theAddTables[1] == nullptr || theAddTables[2] == nullptr)
		return false;
	// Filled only once every check has passed, so a false return leaves theTarget untouched.
	theTarget->mPixels = static_cast<uint8_t*>(theSurface->pixels);
	theTarget->mPitch = theSurface->pitch;
	theTarget->mWidth = theSurface->w;
	theTarget->mHeight = theSurface->h;
	// Counts storage, not colour depth: a 5-5-5 surface gets 16 here, which makes the line drawer
	// pick 16-bit pixels.
	theTarget->mBitsPerPixel = aFormat.BytesPerPixel * 8;
	theTarget->mKind = KindOf(aFormat);
	theTarget->mWordsCarryAlpha = ((aFormat.Rmask | aFormat.Gmask | aFormat.Bmask) & 0xFF000000) == 0;
	theTarget->mChannels[0] = {aFormat.Rmask, theDisplay->mRedShift, theDisplay->mRedBits, theAddTables[0]};
	theTarget->mChannels[1] = {aFormat.Gmask, theDisplay->mGreenShift, theDisplay->mGreenBits, theAddTables[1]};
	theTarget->mChannels[2] = {aFormat.Bmask, theDisplay->mBlueShift, theDisplay->mBlueBits, theAddTables[2]};
	return true;
}

// The divisions truncate: red 200 at alpha 128 gives 25600 / 255, stored as 100.
WeightedColor::WeightedColor(const Color& theColor)
	: mAlpha(static_cast<uint32_t>(theColor.mAlpha)),
	  mRed(static_cast<uint32_t>(theColor.mRed * theColor.mAlpha / 255)),
	  mGreen(static_cast<uint32_t>(theColor.mGreen * theColor.mAlpha / 255)),
	  mBlue(static_cast<uint32_t>(theColor.mBlue * theColor.mAlpha / 255))
{
}

SourceView TakeSourceWords(Image* theImage, NativeDisplay* theDisplay)
{
	SourceView aView;
	aView.mImage = dynamic_cast<MemoryImage*>(theImage);
	if (aView.mImage == nullptr || theDisplay == nullptr)
		return aView;
	MemoryImage& aSource = *aView.mImage;
	aSource.CommitBits();
	aView.mStride = static_cast<size_t>(aSource.mWidth);
	if (aSource.mColorTable != nullptr)
	{
		// A palette image without index bytes leaves mWords null, which callers read as nothing to
		// draw.
		if (aSource.mColorIndices != nullptr)
		{
			aView.mWords = static_cast<const uint32_t*>(aSource.GetNativeAlphaData(theDisplay));
			aView.mIndices = aSource.mColorIndices;
		}
		return aView;
	}
	// The flag is set only if GetBits gave pixels; once set, the next draw skips this branch and
	// asks for native words below.
	if (aSource.mNativeAlphaData == nullptr && !aSource.mDrawnUnconverted)
	{
		aView.mWords = aSource.GetBits();
		aView.mIsUnconverted = aView.mWords != nullptr;
		aSource.mDrawnUnconverted = aView.mIsUnconverted;
		return aView;
	}
	if (aSource.mNativeAlphaData != nullptr || aSource.GetBits() != nullptr)
		aView.mWords = static_cast<const uint32_t*>(aSource.GetNativeAlphaData(theDisplay));
	return aView;
}

bool IsDrawableCoordinate(double theValue)
{
	// A NaN fails this comparison and is therefore refused.
	return std::fabs(theValue) <= kMaxCoordinate;
}

bool IsDrawableRect(const TRect<int>& theRect)
{
	// Bounds magnitude only, so negative positions pass.
	return IsDrawableCoordinate(theRect.mX) && IsDrawableCoordinate(theRect.mY) &&
		   IsDrawableCoordinate(theRect.mWidth) && IsDrawableCoordinate(theRect.mHeight);
}

bool RectInsideImage(const TRect<int>& theRect, const Image& theImage)
{
	return theRect.mX >= 0 && theRect.mY >= 0 && theRect.mWidth >= 0 && theRect.mHeight >= 0 &&
		   theRect.mX <= theImage.mWidth - theRect.mWidth && theRect.mY <= theImage.mHeight - theRect.mHeight;
}

} // namespace Fenwix
