// The display image's drawing on its surface: each call locks the surface, describes it for the
// surface drawers and hands the draw to them.

#include "display/DDImage.h"

#include "display/DDInterface.h"
#include "surface/SurfaceDraw.h"

namespace Fenwix
{

namespace
{

// Locks the image's surface for one drawer and unlocks it when the drawer leaves. Target() is
// null when nothing may be drawn: no surface, a failed lock (then nothing is unlocked), or a
// surface the drawers cannot describe.
class SurfaceLock
{
public:
	// theMake: create the surface first when the image has none yet.
	SurfaceLock(DDImage& theImage, bool theMake) : mImage(theImage)
	{
		SDL_Surface* aSurface = theMake ? theImage.GetSurface() : theImage.mSurface;
		if (aSurface == nullptr || !theImage.LockSurface())
			return;
		mLocked = true;
		const DDInterface* aDisplay = theImage.mDDInterface;
		const int* const anAddTables[3] = {aDisplay != nullptr ? aDisplay->mRedAddTable : nullptr,
										   aDisplay != nullptr ? aDisplay->mGreenAddTable : nullptr,
										   aDisplay != nullptr ? aDisplay->mBlueAddTable : nullptr};
		mValid = DescribeSurface(theImage.mSurface, aDisplay, anAddTables, &mTarget);
	}
	~SurfaceLock()
	{
		if (mLocked)
			mImage.UnlockSurface();
	}
	SurfaceLock(const SurfaceLock&) = delete;
	SurfaceLock& operator=(const SurfaceLock&) = delete;

	const SurfaceTarget* Target() const { return mValid ? &mTarget : nullptr; }

private:
	DDImage& mImage;
	bool mLocked = false;
	bool mValid = false;
	SurfaceTarget mTarget{};
};

// An opaque white draw of a display image that keeps a surface of its own goes through SDL. The
// destination's colour key is left alone: SDL drops the source's keyed pixels by the source's key.
// SDL wants the destination unlocked; only a lock that the image really took is released for it,
// and the image's lock count stays as it was.
void SurfaceToSurfaceBlt(DDImage& theDest, DDImage& theSource, int theX, int theY, const TRect<int>& theSrcRect)
{
	SDL_Surface* aSourceSurface = theSource.GetSurface();
	SDL_Surface* aDestSurface = theDest.mSurface;
	if (aSourceSurface == nullptr || aDestSurface == nullptr || !IsDrawableRect(theSrcRect) ||
		!IsDrawableCoordinate(theX) || !IsDrawableCoordinate(theY))
		return;
	bool isLocked = theDest.mLockCount > 0 && SDL_MUSTLOCK(aDestSurface);
	if (isLocked)
		SDL_UnlockSurface(aDestSurface);
	SDL_Rect aSrc{static_cast<Sint16>(theSrcRect.mX), static_cast<Sint16>(theSrcRect.mY),
				  static_cast<Uint16>(theSrcRect.mWidth), static_cast<Uint16>(theSrcRect.mHeight)};
	SDL_Rect aDest{static_cast<Sint16>(theX), static_cast<Sint16>(theY), 0, 0};
	SDL_UpperBlit(aSourceSurface, &aSrc, aDestSurface, &aDest);
	if (isLocked)
		SDL_LockSurface(aDestSurface);
}

// The run-length blit paths draw into the surface the image already has.
void LockedBlit(DDImage& theDest, Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
				const Color& theColor, SurfaceBlend theBlend, BlitDirection theDirection)
{
	SurfaceLock aLock(theDest, false);
	if (aLock.Target() != nullptr)
		BlitOntoSurface(*aLock.Target(), theImage, theDest.mDDInterface, theX, theY, theSrcRect, theColor, theBlend,
						theDirection);
}

// The mirrored draws walk the destination right to left; every source, whatever its alpha, colour
// or own surface, goes through the run-length loops.
void MirroredBlit(DDImage& theDest, Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
				  const Color& theColor, SurfaceBlend theBlend)
{
	theImage->mDrawn = true;
	if (dynamic_cast<MemoryImage*>(theImage) == nullptr)
		return;
	LockedBlit(theDest, theImage, theX, theY, theSrcRect, theColor, theBlend, BlitDirection::kMirrored);
}

// Scaled with filtering a row at a time straight onto the surface, drawn in the draw mode as the
// blit draws a picture of the filtered pixels: nothing in a mode that is neither normal nor
// additive.
void FilteredStretch(DDImage& theDest, Image* theImage, const TRect<int>& theDestRect, const TRect<double>& theSrc,
					 const Color& theColor, int theDrawMode)
{
	auto aDraw = [&](SurfaceBlend theBlend) {
		SurfaceLock aLock(theDest, false);
		if (aLock.Target() != nullptr)
			FilteredStretchOntoSurface(*aLock.Target(), theImage, theDest.mDDInterface, theDestRect, theSrc, theColor,
									   theBlend);
	};
	DrawInMode(
		theDrawMode, [&] { aDraw(SurfaceBlend::kAlpha); }, [&] { aDraw(SurfaceBlend::kAdditive); });
}

} // namespace

void DDImage::NormalBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor)
{
	theImage->mDrawn = true;
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	if (aSource == nullptr)
		return;
	aSource->CommitBits();
	bool useAlphaBlend = aSource->mHasAlpha || theColor != Color::White;
	DDImage* aDisplaySource = dynamic_cast<DDImage*>(theImage);
	if (!useAlphaBlend && aDisplaySource != nullptr && aDisplaySource->mSurface != nullptr)
	{
		SurfaceToSurfaceBlt(*this, *aDisplaySource, theX, theY, theSrcRect);
		return;
	}
	LockedBlit(*this, aSource, theX, theY, theSrcRect, theColor, useAlphaBlend ? SurfaceBlend::kAlpha : SurfaceBlend::kCopy,
			   BlitDirection::kForward);
}

void DDImage::AdditiveBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor)
{
	theImage->mDrawn = true;
	if (dynamic_cast<MemoryImage*>(theImage) == nullptr)
		return;
	LockedBlit(*this, theImage, theX, theY, theSrcRect, theColor, SurfaceBlend::kAdditive, BlitDirection::kForward);
}

void DDImage::NormalBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor)
{
	MirroredBlit(*this, theImage, theX, theY, theSrcRect, theColor, SurfaceBlend::kAlpha);
}

void DDImage::AdditiveBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
								const Color& theColor)
{
	MirroredBlit(*this, theImage, theX, theY, theSrcRect, theColor, SurfaceBlend::kAdditive);
}

void DDImage::NormalDrawLine(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor)
{
	if (mNoLock)
		return;
	SurfaceLock aLock(*this, true);
	if (aLock.Target() != nullptr)
		DrawLineOntoSurface(*aLock.Target(), theStartX, theStartY, theEndX, theEndY, theColor);
}

// An additive line on a surface draws nothing.
void DDImage::AdditiveDrawLine(double theStartX, double theStartY, double theEndX, double theEndY,
							   const Color& theColor)
{
}

void DDImage::NormalDrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
							   const Color& theColor)
{
	SurfaceLock aLock(*this, true);
	if (aLock.Target() != nullptr)
		DrawLineAAOntoSurface(*aLock.Target(), theStartX, theStartY, theEndX, theEndY, theColor);
}

void DDImage::AdditiveDrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
								 const Color& theColor)
{
}

void DDImage::SurfaceBltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
								const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
								float theRotCenterX, float theRotCenterY)
{
	theImage->mDrawn = true;
	if (!IsDrawableRotation(theX, theY, theSrcRect, theRot, theRotCenterX, theRotCenterY) || GetSurface() == nullptr)
		return;
	TRect<double> aDestRect;
	TRect<int> aClip = theClipRect.Intersection(TRect<int>(0, 0, mSurface->w, mSurface->h));
	if (!BltRotatedClipHelper(theX, theY, theSrcRect, aClip, theRot, aDestRect, theRotCenterX, theRotCenterY))
		return;
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	RotateSource aReaders{};
	if (aSource == nullptr || !PrepareRotateSource(*aSource, theSrcRect, &aReaders))
		return;
	SurfaceLock aLock(*this, false);
	if (aLock.Target() == nullptr)
		return;
	SurfaceRotation aRotation{aDestRect,	  theX,			   theY,			   theRotCenterX, theRotCenterY,
							  theRot,		  theSrcRect.mWidth, theSrcRect.mHeight, aSource->mWidth};
	RotateOntoSurface(*aLock.Target(), aReaders, aRotation, theColor, theDrawMode);
}

void DDImage::SurfaceStretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
								const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, bool fastStretch,
								bool mirror)
{
	theImage->mDrawn = true;
	if (mSurface == nullptr || !IsDrawableRect(theDestRect) || !IsDrawableRect(theSrcRect))
		return;
	TRect<int> aClip = theClipRect.Intersection(TRect<int>(0, 0, mSurface->w, mSurface->h));
	TRect<double> aSrc;
	TRect<int> aDest;
	bool hasArea = mirror ? StretchBltMirrorClipHelper(theSrcRect, aClip, theDestRect, aSrc, aDest)
						  : StretchBltClipHelper(theSrcRect, aClip, theDestRect, aSrc, aDest);
	if (!hasArea || aDest.mWidth <= 0 || aDest.mHeight <= 0)
		return;
	if (!mirror && !fastStretch)
	{
		CheckColorRange(theColor);
		FilteredStretch(*this, theImage, aDest, aSrc, theColor, theDrawMode);
		return;
	}
	// A nearest stretch in additive mode is not drawn.
	if (DrawsAdditively(theDrawMode))
		return;
	SurfaceLock aLock(*this, true);
	if (aLock.Target() != nullptr)
		StretchOntoSurface(*aLock.Target(), theImage, mDDInterface, aDest, aSrc, theColor, mirror);
}

} // namespace Fenwix
