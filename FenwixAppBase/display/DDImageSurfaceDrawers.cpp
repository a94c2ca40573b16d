/*
 * Marks each source image as drawn and then only takes and releases the surface lock, so the
 * surface's pixels stay as they were. LockSurface does not create a surface: an image without one,
 * or with a layout unlike the display's, leaves the call early. The lines have no source image to
 * mark, and the additive ones do not touch the lock either.
 */
#include "display/DDImage.h"

namespace Fenwix
{

// The software drawers into the surface. They lock and unlock as a drawer must and draw nothing
// for now.

void DDImage::NormalBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor)
{
	theImage->mDrawn = true;
	// mNoLock is tested first, so no lock is taken under it. A failed LockSurface leaves
	// mLockCount alone, and returning before UnlockSurface keeps the count balanced.
	if (mNoLock || !LockSurface())
		return;
	UnlockSurface();
}

void DDImage::AdditiveBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor)
{
	theImage->mDrawn = true;
	if (mNoLock || !LockSurface())
		return;
	UnlockSurface();
}

void DDImage::NormalBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
							  const Color& theColor)
{
	theImage->mDrawn = true;
	if (mNoLock || !LockSurface())
		return;
	UnlockSurface();
}

void DDImage::AdditiveBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
								const Color& theColor)
{
	theImage->mDrawn = true;
	if (mNoLock || !LockSurface())
		return;
	UnlockSurface();
}

void DDImage::NormalDrawLine(double theStartX, double theStartY, double theEndX, double theEndY,
							 const Color& theColor)
{
	if (mNoLock || !LockSurface())
		return;
	UnlockSurface();
}

void DDImage::AdditiveDrawLine(double theStartX, double theStartY, double theEndX, double theEndY,
							   const Color& theColor)
{
}

void DDImage::NormalDrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
							   const Color& theColor)
{
	if (mNoLock || !LockSurface())
		return;
	UnlockSurface();
}

void DDImage::AdditiveDrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
								 const Color& theColor)
{
}

void DDImage::SurfaceBltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
								const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
								float theRotCenterX, float theRotCenterY)
{
	// The mark is set before the lock, so it stays even when the surface cannot be locked.
	theImage->mDrawn = true;
	if (mNoLock || !LockSurface())
		return;
	UnlockSurface();
}

void DDImage::SurfaceStretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
								const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
								bool fastStretch, bool mirror)
{
	theImage->mDrawn = true;
	if (mNoLock || !LockSurface())
		return;
	UnlockSurface();
}

} // namespace Fenwix
