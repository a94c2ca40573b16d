#ifndef FENWIX_IMAGES_MEMORYIMAGE_H
#define FENWIX_IMAGES_MEMORYIMAGE_H

#include "images/Image.h"
#include "images/NativeDisplay.h"

#include <cstdint>

namespace Fenwix
{

class ImageApp;

// Written after the last pixel of every pixel buffer; BitsChanged checks it is still there.
const uint32_t MEMORYCHECK_ID = 0x4BEEFADE;

// The software image: 32-bit 0xAARRGGBB pixels row by row plus a guard word, or a palette of up
// to 256 colours with one index byte per pixel. Forms derived from the pixels (native data, run
// tables) are built on first request and dropped by BitsChanged.
class MemoryImage : public Image
{
public:
	uint32_t* mBits;
	int mBitsChangedCount;
	void* mD3DData;
	uint32_t mD3DFlags;
	uint32_t* mColorTable;
	uint8_t* mColorIndices;
	bool mForcedMode;
	bool mHasTrans;
	bool mHasAlpha;
	bool mIsVolatile;
	bool mPurgeBits;
	bool mWantPal;
	uint32_t* mNativeAlphaData;
	uint8_t* mRLAlphaData;
	uint8_t* mRLAdditiveData;
	bool mBitsChanged;
	// A surface drawer drew the pixels since their last change without converting them whole; the
	// next such draw keeps the native data.
	bool mDrawnUnconverted;
	// What the white additive blit adds for each pixel of a source with alpha: its colour weighted
	// by its alpha (c a / 256), alpha 0. Made from the second such blit of the same pixels on, so
	// that a picture changed before every draw costs no copy; dropped with the native data.
	uint32_t* mWeightedAddData;
	bool mDrawnWeightedAdd;
	ImageApp* mApp;
	// The format mNativeAlphaData was built in, to turn it back into pixels.
	NativeDisplay mNativeFormat;

public:
	MemoryImage();
	explicit MemoryImage(ImageApp* theApp);
	MemoryImage(const MemoryImage& theMemoryImage);
	MemoryImage& operator=(const MemoryImage&) = delete;
	~MemoryImage() override;

	void FillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) override;
	void ClearRect(const TRect<int>& theRect) override;
	void DrawLine(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
				  int theDrawMode) override;
	void DrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
					int theDrawMode) override;
	void Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
			 int theDrawMode) override;
	void BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
			  const Color& theColor, int theDrawMode) override;
	void BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
					const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
					float theRotCenterX, float theRotCenterY) override;
	void StretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
					const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, bool fastStretch) override;
	// Matrix and coverage drawing (MemoryImageMatrix.cpp).
	void BltMatrix(Image* theImage, float x, float y, const FenwixMatrix3& theMatrix, const TRect<int>& theClipRect,
				   const Color& theColor, int theDrawMode, const TRect<int>& theSrcRect, bool blend) override;
	void BltMatrixHelper(Image* theImage, float x, float y, const FenwixMatrix3& theMatrix,
						 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
						 const TRect<int>& theSrcRect, void* theSurface, int theBytePitch, int thePixelFormat,
						 bool blend);
	void BltTrianglesTex(Image* theTexture, const TriVertex theVertices[][3], int theNumTriangles,
						 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, float tx, float ty,
						 bool blend) override;
	void BltTrianglesTexHelper(Image* theTexture, const TriVertex theVertices[][3], int theNumTriangles,
							   const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
							   void* theSurface, int theBytePitch, int thePixelFormat, float tx, float ty, bool blend);
	void FillScanLinesWithCoverage(const Span* theSpans, int theSpanCount, const Color& theColor, int theDrawMode,
								   const unsigned char* theCoverage, int theCoverX, int theCoverY, int theCoverWidth,
								   int theCoverHeight) override;

	virtual void* GetNativeAlphaData(NativeDisplay* theDisplay);
	virtual uint8_t* GetRLAlphaData();
	virtual uint8_t* GetRLAdditiveData(NativeDisplay* theNative);
	// The kept weighted colours of a 32-bit source, null at the first call since a change (and
	// always for a palette source).
	const uint32_t* GetWeightedAddData();
	virtual void PurgeBits();
	virtual void DeleteSWBuffers();
	virtual void Delete3DBuffers();
	virtual void DeleteExtraBuffers();
	virtual void ReInit();
	virtual void BitsChanged();
	virtual void CommitBits();
	virtual void DeleteNativeData();
	virtual void Clear();
	virtual void SetBits(const uint32_t* theBits, int theWidth, int theHeight, bool commitBits = true);
	virtual void Create(int theWidth, int theHeight);
	virtual uint32_t* GetBits();
	virtual void SetImageMode(bool hasTrans, bool hasAlpha);
	virtual void SetVolatile(bool isVolatile);
	virtual bool Palletize();

	void NormalDrawLine(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor);
	void AdditiveDrawLine(double theStartX, double theStartY, double theEndX, double theEndY,
						  const Color& theColor);
	void NormalDrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
						  const Color& theColor);
	void AdditiveDrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
							const Color& theColor);

	void NormalBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor);
	void AdditiveBlt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor);

	bool BltRotatedClipHelper(float& theX, float& theY, const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
							  double theRot, TRect<double>& theDestRect, float theRotCenterX,
							  float theRotCenterY);

	bool StretchBltClipHelper(const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
							  const TRect<int>& theDestRect, TRect<double>& theSrcRectOut,
							  TRect<int>& theDestRectOut);
	bool StretchBltMirrorClipHelper(const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
									const TRect<int>& theDestRect, TRect<double>& theSrcRectOut,
									TRect<int>& theDestRectOut);
	void FastStretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<double>& theSrcRect,
						const Color& theColor, int theDrawMode);
	void SlowStretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<double>& theSrcRect,
						const Color& theColor, int theDrawMode);

protected:
	void Init();
	void FreeBits();
	void FreePalette();
	void FreeNativeData();
	void FreeRunTables();
	// The seven buffers: the pixels, the palette with its indices, the native data, the weighted
	// colours and both run tables.
	void FreeAllBuffers();

private:
	uint32_t* AllocateBits();
	void FillBitsFromNativeData();
	NativeDisplay* GetDisplayFormat() const;
	bool DrawsIn3D() const;
};

} // namespace Fenwix

#endif
