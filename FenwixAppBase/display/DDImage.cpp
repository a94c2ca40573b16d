/*
 * Sends each drawing call on an image to one of three places: the OpenGL renderer if the image is
 * the 3D screen, the ARGB bits through MemoryImage, or the SDL surface. The usual path is to test
 * Check3D, call CommitBits, and then ask DrawsToBits and HasSurfaceForDrawing, falling back to the
 * bits when no surface can be used. A surface draw happens under a lock, and afterwards the
 * memory-side copies are dropped because they no longer match the surface. Calls that take a
 * source image first mark it as drawn.
 */
#include "display/DDImage.h"

#include "display/D3DInterface.h"
#include "display/DDInterface.h"
#include "display/DisplayApp.h"
#include "raster/SWHelper.h"

#include <algorithm>

namespace Fenwix
{

// Without an interface the image belongs to the global application but has no device, so
// CanUseSurfaces stays false and drawing goes to the bits.
DDImage::DDImage(DDInterface* theDDInterface)
	: MemoryImage(theDDInterface != nullptr ? theDDInterface->mApp : gDisplayApp), mDDInterface(theDDInterface)
{
	Init();
}

DDImage::DDImage()
	: MemoryImage(gDisplayApp), mDDInterface(gDisplayApp != nullptr ? gDisplayApp->mDDInterface : nullptr)
{
	Init();
}

void DDImage::Init()
{
	mSurface = nullptr;
	mSurfaceSet = false;
	mNoLock = false;
	mVideoMemory = false;
	mFirstPixelTrans = false;
	mWantDDSurface = false;
	mDrawToBits = false;
	mLockCount = 0;
	// Registering comes last, once the fields have their starting values, so the interface never
	// gets a half-set image. The destructor removes the entry again.
	if (mDDInterface != nullptr)
		mDDInterface->AddDDImage(this);
}

DDImage::~DDImage()
{
	// The surface is released while the image is still registered with its interface. The
	// assertion then checks that each lock was matched by an unlock.
	FreeSurface();
	if (mDDInterface != nullptr)
		mDDInterface->RemoveDDImage(this);
	FENWIX_ASSERT(mLockCount == 0);
}

// True only for the image whose surface is the application's own, and only in 3D mode. Other
// images give false even in 3D mode, and so does a null image or one without a device or surface.
bool DDImage::Check3D(DDImage* theImage)
{
	if (theImage == nullptr || theImage->mDDInterface == nullptr || theImage->mSurface == nullptr)
		return false;
	return theImage->mDDInterface->mIs3D && theImage->mSurface == theImage->mDDInterface->mApp->surface;
}

bool DDImage::Check3D(Image* theImage)
{
	// The cast yields null for an image of another kind, and the overload above answers false for
	// null.
	return Check3D(dynamic_cast<DDImage*>(theImage));
}

bool DDImage::Is3DOn() const
{
	return mDDInterface != nullptr && mDDInterface->mIs3D;
}

bool DDImage::CanUseSurfaces() const
{
	return mDDInterface != nullptr && mDDInterface->mApp->IsMainThread();
}

bool DDImage::DrawsToBits()
{
	// Transparency alone does not force the bits: with mFirstPixelTrans set as well, the surface
	// can still be used. In 3D mode the answer is always yes, so callers that want the renderer
	// have to test Check3D beforehand.
	return !CanUseSurfaces() || mDrawToBits || mHasAlpha || (mHasTrans && !mFirstPixelTrans) || Is3DOn();
}

namespace
{
// Runs one surface drawer with the image's surface locked. Only a drawer that could run leaves the
// surface as the only copy of the pixels: when the surface cannot be locked nothing is drawn, and
// the memory-side copies stay.
template <class Draw> void DrawLocked(DDImage& theImage, Draw theDraw)
{
	if (!theImage.LockSurface())
		return;
	theDraw();
	theImage.UnlockSurface();
	theImage.DeleteAllNonSurfaceData();
}

bool IsEmpty(const TRect<int>& theRect)
{
	// An intersection without overlap may have a zero or negative size, and both count as empty.
	return theRect.mWidth <= 0 || theRect.mHeight <= 0;
}
} // namespace

// A false result tells the caller that nothing was drawn and that the polygon has to be filled
// some other way.
bool DDImage::PolyFill3D(const TPoint<int> theVertices[], int theNumVertices, const TRect<int>* theClipRect,
						 const Color& theColor, int theDrawMode, int tx, int ty, bool convex)
{
	if (!Check3D(this))
		return false;
	mDDInterface->mD3DInterface->FillPoly(theVertices, theNumVertices, theClipRect, theColor, theDrawMode, tx, ty);
	return true;
}

void DDImage::FillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode)
{
	if (Check3D(this))
	{
		mDDInterface->mD3DInterface->FillRect(theRect, theColor, theDrawMode);
		return;
	}
	CommitBits();
	if (DrawsToBits())
	{
		MemoryImage::FillRect(theRect, theColor, theDrawMode);
		return;
	}
	// Leaving here avoids making a surface, and dropping the memory copies, for a fill that
	// touches no pixel. On an image 100 wide, a rectangle starting at x 100 is such a case.
	if (IsEmpty(theRect.Intersection(TRect<int>(0, 0, mWidth, mHeight))))
		return;
	if (!HasSurfaceForDrawing())
	{
		MemoryImage::FillRect(theRect, theColor, theDrawMode);
		return;
	}
	DrawInMode(
		theDrawMode, [&] { DrawLocked(*this, [&] { NormalFillRect(theRect, theColor); }); },
		[&] { DrawLocked(*this, [&] { AdditiveFillRect(theRect, theColor); }); });
}

// Horizontal and vertical lines on a surface are one-pixel-wide fills.
static bool FillStraightLine(DDImage* theImage, double theStartX, double theStartY, double theEndX, double theEndY,
							 const Color& theColor, int theDrawMode)
{
	// The comparison is exact, so a line from y 1.0 to 1.5 counts as slanted although both ends
	// fall in the same pixel row. A line whose ends coincide is caught here and becomes a fill of
	// one pixel.
	if (theStartY == theEndY)
	{
		int aMinX = static_cast<int>(std::min(theStartX, theEndX));
		int aMaxX = static_cast<int>(std::max(theStartX, theEndX));
		// Both end pixels belong to the line, hence the + 1: x 2.7 to 5.9 is cut to 2 and 5, a
		// width of 4. FillRect then does its own committing, locking and choice of target.
		theImage->FillRect(TRect<int>(aMinX, static_cast<int>(theStartY), aMaxX - aMinX + 1, 1), theColor,
						   theDrawMode);
		return true;
	}
	if (theStartX == theEndX)
	{
		int aMinY = static_cast<int>(std::min(theStartY, theEndY));
		int aMaxY = static_cast<int>(std::max(theStartY, theEndY));
		theImage->FillRect(TRect<int>(static_cast<int>(theStartX), aMinY, 1, aMaxY - aMinY + 1), theColor,
						   theDrawMode);
		return true;
	}
	return false;
}

void DDImage::DrawLine(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
					   int theDrawMode)
{
	// The workers are pointers to virtual methods, so a derived class's override is still the one
	// that runs.
	DispatchLine(theStartX, theStartY, theEndX, theEndY, theColor, theDrawMode, &DDImage::NormalDrawLine,
				 &DDImage::AdditiveDrawLine);
}

void DDImage::DrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
						 int theDrawMode)
{
	DispatchLine(theStartX, theStartY, theEndX, theEndY, theColor, theDrawMode, &DDImage::NormalDrawLineAA,
				 &DDImage::AdditiveDrawLineAA);
}

// Both line operations share this dispatch and differ only in their surface workers; in the bits
// both draw the plain memory-image line.
void DDImage::DispatchLine(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
						   int theDrawMode, LineWorker theNormal, LineWorker theAdditive)
{
	if (Check3D(this))
	{
		mDDInterface->mD3DInterface->DrawLine(theStartX, theStartY, theEndX, theEndY, theColor, theDrawMode);
		return;
	}
	// Lines are stricter than fills: any transparency sends them to the bits, even when
	// mFirstPixelTrans is set.
	if (DrawsToBits() || mHasTrans)
	{
		MemoryImage::DrawLine(theStartX, theStartY, theEndX, theEndY, theColor, theDrawMode);
		return;
	}
	if (FillStraightLine(this, theStartX, theStartY, theEndX, theEndY, theColor, theDrawMode))
		return;
	CommitBits();
	if (!HasSurfaceForDrawing())
	{
		MemoryImage::DrawLine(theStartX, theStartY, theEndX, theEndY, theColor, theDrawMode);
		return;
	}
	// Both modes draw with the same arguments under the same lock, so only the worker is left to
	// choose.
	auto DrawWith = [&](LineWorker theWorker) {
		DrawLocked(*this, [&] { (this->*theWorker)(theStartX, theStartY, theEndX, theEndY, theColor); });
	};
	DrawInMode(
		theDrawMode, [&] { DrawWith(theNormal); }, [&] { DrawWith(theAdditive); });
}

void DDImage::FillScanLinesWithCoverage(const Span* theSpans, int theSpanCount, const Color& theColor,
										int theDrawMode, const unsigned char* theCoverage, int theCoverX,
										int theCoverY, int theCoverWidth, int theCoverHeight)
{
	// Nothing is drawn here on the OpenGL screen; PolyFill3D is the call that fills polygons
	// there.
	if (Check3D(this))
		return;
	// A surface given from outside (the screen) outlives the bits' change, so the filled bits are
	// written back into it.
	bool isOnSetSurface = mSurfaceSet && mSurface != nullptr && !DrawsToBits();
	// Whether to write back was decided before this call, because filling the bits can change the
	// surface state that the decision reads.
	MemoryImage::FillScanLinesWithCoverage(theSpans, theSpanCount, theColor, theDrawMode, theCoverage, theCoverX,
										   theCoverY, theCoverWidth, theCoverHeight);
	// If the lock fails, the bits are kept, as they hold the only copy of the new fill.
	if (!isOnSetSurface || mBits == nullptr || !LockSurface())
		return;
	// The pixels are written from the bits, so the bits may be deleted only after this.
	WriteSurfacePixels();
	UnlockSurface();
	DeleteAllNonSurfaceData();
}

// Checks the channels without clamping them: 0 and 255 pass, -1 and 256 do not.
void DDImage::CheckColorRange(const Color& theColor)
{
	FENWIX_ASSERT((theColor.mRed >= 0) && (theColor.mRed <= 255));
	FENWIX_ASSERT((theColor.mGreen >= 0) && (theColor.mGreen <= 255));
	FENWIX_ASSERT((theColor.mBlue >= 0) && (theColor.mBlue <= 255));
	FENWIX_ASSERT((theColor.mAlpha >= 0) && (theColor.mAlpha <= 255));
}

void DDImage::Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
				  int theDrawMode)
{
	CheckColorRange(theColor);
	theImage->mDrawn = true;
	if (Check3D(this))
	{
		mDDInterface->mD3DInterface->Blt(theImage, static_cast<float>(theX), static_cast<float>(theY), theSrcRect,
										 theColor, theDrawMode, false);
		return;
	}
	CommitBits();
	// The image that saves the area under the cursor is judged by its own flags alone. Unlike
	// other images, it can be drawn on its surface in 3D mode and without the main-thread test.
	bool isCursorArea = mDDInterface != nullptr && this == mDDInterface->mOldCursorAreaImage;
	bool toBits = isCursorArea ? mDrawToBits || mHasAlpha || (mHasTrans && !mFirstPixelTrans) : DrawsToBits();
	if (toBits || !HasSurfaceForDrawing())
	{
		MemoryImage::Blt(theImage, theX, theY, theSrcRect, theColor, theDrawMode);
		return;
	}
	DrawInMode(
		theDrawMode, [&] { DrawLocked(*this, [&] { NormalBlt(theImage, theX, theY, theSrcRect, theColor); }); },
		[&] { DrawLocked(*this, [&] { AdditiveBlt(theImage, theX, theY, theSrcRect, theColor); }); });
}

void DDImage::BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
				   const TRect<int>& theClipRect, const Color& theColor, int theDrawMode)
{
	theImage->mDrawn = true;
	if (!Check3D(this))
	{
		// Away from the OpenGL screen, a fractional position is handled as a rotation by zero
		// degrees, which already takes float coordinates.
		BltRotated(theImage, theX, theY, theSrcRect, theClipRect, theColor, theDrawMode, 0.0, 0.0f, 0.0f);
		return;
	}
	TRect<float> aDest(theX, theY, static_cast<float>(theSrcRect.mWidth), static_cast<float>(theSrcRect.mHeight));
	TRect<float> aClip(static_cast<float>(theClipRect.mX), static_cast<float>(theClipRect.mY),
					   static_cast<float>(theClipRect.mWidth), static_cast<float>(theClipRect.mHeight));
	D3DInterface* aRenderer = mDDInterface->mD3DInterface;
	// An image wholly inside the clip needs no clipping and takes the plain path. With a clip from
	// 0 to 100, a 32 wide image at x 68 ends at 100 and fits; at 68.5 it ends at 100.5 and is
	// clipped, and at 150 it is not drawn at all.
	if (aDest.mX >= aClip.mX && aDest.mY >= aClip.mY && aDest.mX + aDest.mWidth <= aClip.mX + aClip.mWidth &&
		aDest.mY + aDest.mHeight <= aClip.mY + aClip.mHeight)
		aRenderer->Blt(theImage, theX, theY, theSrcRect, theColor, theDrawMode, true);
	else if (aDest.Intersects(aClip))
		aRenderer->BltClipF(theImage, theX, theY, theSrcRect, &theClipRect, theColor, theDrawMode);
}

void DDImage::BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
						 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
						 float theRotCenterX, float theRotCenterY)
{
	theImage->mDrawn = true;
	// Tested ahead of Check3D, so mNoLock stops rotated draws on the OpenGL screen too. BltMatrix
	// and BltTrianglesTex look at it only after the renderer has had its turn.
	if (mNoLock)
		return;
	if (Check3D(this))
	{
		mDDInterface->mD3DInterface->BltRotated(theImage, theX, theY, &theClipRect, theColor, theDrawMode, theRot,
												theRotCenterX, theRotCenterY, theSrcRect);
		return;
	}
	CommitBits();
	if (DrawsToBits() || !HasSurfaceForDrawing())
	{
		MemoryImage::BltRotated(theImage, theX, theY, theSrcRect, theClipRect, theColor, theDrawMode, theRot,
								theRotCenterX, theRotCenterY);
		return;
	}
	// A rotation that misses the clip rectangle leaves everything as it was. The surface drawer
	// blends every mode other than 0 additively.
	float aClipX = theX, aClipY = theY;
	// Only the helper's yes or no is used. It works on copies of the position because
	// SurfaceBltRotated does its own clipping and needs the original values.
	TRect<double> aDest;
	if (!BltRotatedClipHelper(aClipX, aClipY, theSrcRect, theClipRect.Intersection(SurfaceBounds()), theRot, aDest,
							  theRotCenterX, theRotCenterY))
		return;
	DrawLocked(*this, [&] {
		SurfaceBltRotated(theImage, theX, theY, theSrcRect, theClipRect, theColor, theDrawMode, theRot, theRotCenterX,
						  theRotCenterY);
	});
}

// Only the filtered stretch tests how this image is to be drawn; the fast one draws on the surface
// whatever its flags, except in OpenGL mode, where the renderer takes its textures from the bits
// and a surface draw would leave them stale.
void DDImage::StretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
						 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, bool fastStretch)
{
	theImage->mDrawn = true;
	if (Check3D(this))
	{
		mDDInterface->mD3DInterface->StretchBlt(theImage, theDestRect, theSrcRect, &theClipRect, theColor,
												theDrawMode, fastStretch, false);
		return;
	}
	CommitBits();
	bool toBits = !CanUseSurfaces() || Is3DOn() || (!fastStretch && (mDrawToBits || mHasAlpha || mHasTrans));
	if (toBits || !HasSurfaceForDrawing())
	{
		MemoryImage::StretchBlt(theImage, theDestRect, theSrcRect, theClipRect, theColor, theDrawMode, fastStretch);
		return;
	}
	TRect<double> aSrc;
	TRect<int> aDest;
	// SurfaceBounds reads mSurface, so this test can come only after HasSurfaceForDrawing has
	// succeeded. A stretch that misses the clip returns with the memory copies intact.
	if (!StretchBltClipHelper(theSrcRect, theClipRect.Intersection(SurfaceBounds()), theDestRect, aSrc, aDest))
		return;
	DrawLocked(*this, [&] {
		SurfaceStretchBlt(theImage, theDestRect, theSrcRect, theClipRect, theColor, theDrawMode, fastStretch, false);
	});
}

// The mirrored stretch tests no flag of this image.
void DDImage::StretchBltMirror(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
							   const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
							   bool fastStretch)
{
	theImage->mDrawn = true;
	if (Check3D(this))
	{
		mDDInterface->mD3DInterface->StretchBlt(theImage, theDestRect, theSrcRect, &theClipRect, theColor,
												theDrawMode, fastStretch, true);
		return;
	}
	CommitBits();
	if (!CanUseSurfaces() || Is3DOn() || !HasSurfaceForDrawing())
	{
		MemoryImage::StretchBltMirror(theImage, theDestRect, theSrcRect, theClipRect, theColor, theDrawMode,
									  fastStretch);
		return;
	}
	TRect<double> aSrc;
	TRect<int> aDest;
	// Mirroring needs its own helper because cutting one side of the destination removes the
	// opposite side of the source: losing 8 pixels on the left of an unscaled 32 wide draw drops
	// source columns 24 to 31.
	if (!StretchBltMirrorClipHelper(theSrcRect, theClipRect.Intersection(SurfaceBounds()), theDestRect, aSrc, aDest))
		return;
	DrawLocked(*this, [&] {
		SurfaceStretchBlt(theImage, theDestRect, theSrcRect, theClipRect, theColor, theDrawMode, fastStretch, true);
	});
}

void DDImage::BltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
						int theDrawMode)
{
	CheckColorRange(theColor);
	theImage->mDrawn = true;
	if (Check3D(this))
	{
		mDDInterface->mD3DInterface->BltMirror(theImage, static_cast<float>(theX), static_cast<float>(theY),
											   theSrcRect, theColor, theDrawMode, false);
		return;
	}
	CommitBits();
	if (!CanUseSurfaces() || !HasSurfaceForDrawing())
		return;
	DrawInMode(
		theDrawMode, [&] { DrawLocked(*this, [&] { NormalBltMirror(theImage, theX, theY, theSrcRect, theColor); }); },
		[&] { DrawLocked(*this, [&] { AdditiveBltMirror(theImage, theX, theY, theSrcRect, theColor); }); });
}

// The rasterizer's code for a surface layout it writes directly: 0x00RRGGBB words, 5-6-5 or
// 5-5-5 halves; 0 for any other layout.
static int RasterFormat(const SDL_PixelFormat* theFormat)
{
	// Pixel size and all three masks must match. A 4-byte layout with red and blue swapped gives
	// 0, and the callers then draw in the bits instead.
	if (theFormat->BytesPerPixel == 4 && theFormat->Rmask == 0x00FF0000 && theFormat->Gmask == 0x0000FF00 &&
		theFormat->Bmask == 0x000000FF)
		return SWHelper::kFormat888;
	if (theFormat->BytesPerPixel == 2 && theFormat->Rmask == 0xF800 && theFormat->Gmask == 0x07E0 &&
		theFormat->Bmask == 0x001F)
		return SWHelper::kFormat565;
	if (theFormat->BytesPerPixel == 2 && theFormat->Rmask == 0x7C00 && theFormat->Gmask == 0x03E0 &&
		theFormat->Bmask == 0x001F)
		return SWHelper::kFormat555;
	return 0;
}

void DDImage::BltMatrix(Image* theImage, float x, float y, const FenwixMatrix3& theMatrix,
						const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
						const TRect<int>& theSrcRect, bool blend)
{
	theImage->mDrawn = true;
	if (Check3D(this))
	{
		// The final true centres the source, so x and y say where its middle goes, not its corner.
		mDDInterface->mD3DInterface->BltTransformed(theImage, &theClipRect, theColor, theDrawMode, theSrcRect,
													theMatrix, blend, x, y, true);
		return;
	}
	// Nothing can be drawn from a source without pixels or into an empty clip: the pixels stay
	// where they are.
	TRect<int> aClip = theClipRect.Intersection(TRect<int>(0, 0, mWidth, mHeight));
	if (mNoLock || dynamic_cast<MemoryImage*>(theImage) == nullptr || IsEmpty(aClip))
		return;
	CommitBits();
	// The order of the tests matters: mSurface->format is read only when a surface is known to
	// exist. A 0 covers both an image meant for the bits and a layout the rasterizer cannot write.
	int aFormat = !DrawsToBits() && HasSurfaceForDrawing() ? RasterFormat(mSurface->format) : 0;
	// A failed lock also ends in the bits, so the draw is not lost, whereas DrawLocked would skip
	// it.
	if (aFormat == 0 || !LockSurface())
	{
		MemoryImage::BltMatrix(theImage, x, y, theMatrix, theClipRect, theColor, theDrawMode, theSrcRect, blend);
		return;
	}
	// The surface's pixel pointer is to be used only between lock and unlock. The helper gets the
	// clip already cut to the image, which keeps its writes inside the surface, and SDL gives the
	// pitch in bytes, not pixels.
	BltMatrixHelper(theImage, x, y, theMatrix, aClip, theColor, theDrawMode, theSrcRect, mSurface->pixels,
					mSurface->pitch, aFormat, blend);
	UnlockSurface();
	DeleteAllNonSurfaceData();
}

void DDImage::BltTrianglesTex(Image* theTexture, const TriVertex theVertices[][3], int theNumTriangles,
							  const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, float tx,
							  float ty, bool blend)
{
	theTexture->mDrawn = true;
	if (Check3D(this))
	{
		mDDInterface->mD3DInterface->DrawTrianglesTex(theVertices, theNumTriangles, theColor, theDrawMode,
													  theTexture, tx, ty, blend);
		return;
	}
	TRect<int> aClip = theClipRect.Intersection(TRect<int>(0, 0, mWidth, mHeight));
	// Leaving before CommitBits and before a surface is made keeps an invisible draw from changing
	// where the pixels live.
	if (mNoLock || IsEmpty(aClip))
		return;
	CommitBits();
	// As the matrix draw: into the surface's own pixels, so that the screen's surface gets them too.
	int aFormat = !DrawsToBits() && HasSurfaceForDrawing() ? RasterFormat(mSurface->format) : 0;
	if (aFormat == 0 || !LockSurface())
	{
		MemoryImage::BltTrianglesTex(theTexture, theVertices, theNumTriangles, theClipRect, theColor, theDrawMode,
									 tx, ty, blend);
		return;
	}
	BltTrianglesTexHelper(theTexture, theVertices, theNumTriangles, aClip, theColor, theDrawMode, mSurface->pixels,
						  mSurface->pitch, aFormat, tx, ty, blend);
	UnlockSurface();
	// The triangles exist only on the surface now, so the older memory copies have to go, or a
	// later read would miss them.
	DeleteAllNonSurfaceData();
}

} // namespace Fenwix
