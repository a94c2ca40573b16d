#ifndef FENWIX_DISPLAY_DDIMAGE_H
#define FENWIX_DISPLAY_DDIMAGE_H

#include "images/MemoryImage.h"

#include <SDL.h>

namespace Fenwix
{

class DDInterface;

// The display image: a memory image whose pixels may also live in an SDL surface of the display's
// layout. Each drawing call chooses where it draws: the renderer when this is the OpenGL screen,
// the ARGB bits when the image is drawn in memory, else the surface through the surface drawers.
class DDImage : public MemoryImage
{
public:
	// Null once the device is gone; the image then lives on as a plain memory image.
	DDInterface* mDDInterface;
	SDL_Surface* mSurface;
	bool mSurfaceSet;
	bool mNoLock;
	bool mVideoMemory;
	bool mFirstPixelTrans;
	bool mWantDDSurface;
	bool mDrawToBits;
	int mLockCount;

public:
	explicit DDImage(DDInterface* theDDInterface);
	DDImage();
	DDImage(const DDImage&) = delete;
	DDImage& operator=(const DDImage&) = delete;
	~DDImage() override;

	static bool Check3D(DDImage* theImage);
	static bool Check3D(Image* theImage);

	bool PolyFill3D(const TPoint<int> theVertices[], int theNumVertices, const TRect<int>* theClipRect,
					const Color& theColor, int theDrawMode, int tx, int ty, bool convex) override;
	void FillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) override;
	void DrawLine(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
				  int theDrawMode) override;
	void DrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
					int theDrawMode) override;
	void FillScanLinesWithCoverage(const Span* theSpans, int theSpanCount, const Color& theColor, int theDrawMode,
								   const unsigned char* theCoverage, int theCoverX, int theCoverY,
								   int theCoverWidth, int theCoverHeight) override;
	void Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
			 int theDrawMode) override;
	void BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
			  const Color& theColor, int theDrawMode) override;
	void BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
					const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
					float theRotCenterX, float theRotCenterY) override;
	void StretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
					const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, bool fastStretch) override;
	void BltMatrix(Image* theImage, float x, float y, const FenwixMatrix3& theMatrix, const TRect<int>& theClipRect,
				   const Color& theColor, int theDrawMode, const TRect<int>& theSrcRect, bool blend) override;
	void BltTrianglesTex(Image* theTexture, const TriVertex theVertices[][3], int theNumTriangles,
						 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, float tx, float ty,
						 bool blend) override;
	void BltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
				   int theDrawMode) override;
	void StretchBltMirror(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
						  const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
						  bool fastStretch) override;

	void PurgeBits() override;
	void DeleteExtraBuffers() override;
	void ReInit() override;
	void BitsChanged() override;
	void CommitBits() override;
	void DeleteNativeData() override;
	void Create(int theWidth, int theHeight) override;
	uint32_t* GetBits() override;
	bool Palletize() override;

	virtual void SetVideoMemory(bool wantVideoMemory);

	// --- The surface drawers (in surface/, except the two fills). The rectangles
	// arrive clipped to this image; each locks and unlocks the surface itself and draws nothing when
	// mNoLock is set or the lock fails. ---
	virtual void NormalFillRect(const TRect<int>& theRect, const Color& theColor);
	virtual void AdditiveFillRect(const TRect<int>& theRect, const Color& theColor);
	virtual void NormalBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor);
	virtual void AdditiveBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
							 const Color& theColor);
	typedef void (DDImage::*LineWorker)(double, double, double, double, const Color&);
	void DispatchLine(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
					  int theDrawMode, LineWorker theNormal, LineWorker theAdditive);
	// Slanted lines only: horizontal and vertical ones arrive as one-pixel-wide fills.
	virtual void NormalDrawLine(double theStartX, double theStartY, double theEndX, double theEndY,
								const Color& theColor);
	virtual void AdditiveDrawLine(double theStartX, double theStartY, double theEndX, double theEndY,
								  const Color& theColor);
	virtual void NormalDrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
								  const Color& theColor);
	virtual void AdditiveDrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
									const Color& theColor);
	virtual void NormalBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
								 const Color& theColor);
	virtual void AdditiveBltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
								   const Color& theColor);

	virtual bool LockSurface();
	virtual bool UnlockSurface();
	virtual void SetSurface(SDL_Surface* theSurface);

	// The rotated and stretched surface drawers take the unclipped call and clip it themselves
	// (BltRotatedClipHelper, StretchBltClipHelper, StretchBltMirrorClipHelper).
	void SurfaceBltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
						   const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
						   float theRotCenterX, float theRotCenterY);
	void SurfaceStretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
						   const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, bool fastStretch,
						   bool mirror);

	SDL_Surface* GetSurface();
	bool GenerateDDSurface();
	void DeleteDDSurface();
	// Frees the six memory-side buffers, after a draw that changed the surface.
	void DeleteAllNonSurfaceData();

	// Colours drawn on surfaces have every channel in 0 to 255: the drawers index tables with them.
	static void CheckColorRange(const Color& theColor);

private:
	// mSurface is the application's window surface, which the image never frees.
	bool mSurfaceIsWindow = false;

	void Init();
	bool Is3DOn() const;
	// Surfaces are SDL's: only the main thread of an image with a display device touches them.
	bool CanUseSurfaces() const;
	TRect<int> SurfaceBounds() const { return TRect<int>(0, 0, mSurface->w, mSurface->h); }
	// The common test of the drawing operations: the image is drawn in its ARGB bits. Without
	// surfaces to use that is always so.
	bool DrawsToBits();
	// A surface of the display's layout exists or was made now for a surface draw; one of another
	// layout first gives its pixels back to the bits.
	bool HasSurfaceForDrawing();
	bool SurfaceMatchesDisplay() const;
	// Locks without the layout check, for reading the pixels back.
	bool LockAnySurface();
	void FreeSurface();
	uint32_t ToSurfacePixel(uint32_t thePixel) const;
	void WriteSurfacePixels();
	uint32_t ChooseColorKey() const;
	void ReadSurfacePixels();
};

} // namespace Fenwix

#endif
