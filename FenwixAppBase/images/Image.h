#ifndef FENWIX_IMAGES_IMAGE_H
#define FENWIX_IMAGES_IMAGE_H

#include "core/Color.h"
#include "core/Common.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "images/DrawMode.h"

#include <vector>

namespace Fenwix
{

class FenwixMatrix3;

// A vertex of a textured triangle: position, texture position as fractions of the texture's size,
// and a colour 0xAARRGGBB that modulates the texture (0: the colour of the call).
struct TriVertex
{
	float x;
	float y;
	float u;
	float v;
	unsigned int color = 0;

	TriVertex() = default;
	TriVertex(float theX, float theY) : x(theX), y(theY), u(0), v(0) {}
	TriVertex(float theX, float theY, float theU, float theV) : x(theX), y(theY), u(theU), v(theV) {}
	TriVertex(float theX, float theY, float theU, float theV, unsigned int theColor)
		: x(theX), y(theY), u(theU), v(theV), color(theColor)
	{
	}
};

enum AnimType
{
	AnimType_None = 0,
	AnimType_Once = 1,
	AnimType_PingPong = 2,
	AnimType_Loop = 3
};

// Turns a time into a cel number. Usable once Compute has run.
class AnimInfo
{
public:
	AnimType mAnimType = AnimType_None;
	int mFrameDelay = 1;
	int mNumCels = 1;
	std::vector<int> mPerFrameDelay;
	std::vector<int> mFrameMap;
	int mTotalAnimTime = 0;

public:
	void SetPerFrameDelay(int theFrame, int theTime);
	void Compute(int theNumCels, int theBeginFrameTime = 0, int theEndFrameTime = 0);
	int GetPerFrameCel(int theTime) const;
	int GetCel(int theTime) const;
};

// One horizontal run of a scan-line fill.
struct Span
{
	int mY;
	int mX;
	int mWidth;
};

// A drawable picture with a cel grid and optional animation. The drawing operations of this base
// draw nothing; a plain Image serves as a destination on which every drawing call is ignored.
class Image
{
public:
	bool mDrawn = false;
	FenwixString mFilePath;
	int mWidth = 0;
	int mHeight = 0;
	int mNumRows = 1;
	int mNumCols = 1;
	AnimInfo* mAnimInfo = nullptr;

public:
	Image() = default;
	Image(const Image& theImage);
	Image& operator=(const Image&) = delete;
	virtual ~Image();

	virtual bool PolyFill3D(const TPoint<int> theVertices[], int theNumVertices, const TRect<int>* theClipRect,
							const Color& theColor, int theDrawMode, int tx, int ty, bool convex);
	virtual void FillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode);
	virtual void DrawRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode);
	virtual void ClearRect(const TRect<int>& theRect);
	virtual void DrawLine(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
						  int theDrawMode);
	virtual void DrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
							const Color& theColor, int theDrawMode);
	virtual void FillScanLines(const Span* theSpans, int theSpanCount, const Color& theColor, int theDrawMode);
	virtual void FillScanLinesWithCoverage(const Span* theSpans, int theSpanCount, const Color& theColor,
										   int theDrawMode, const unsigned char* theCoverage, int theCoverX,
										   int theCoverY, int theCoverWidth, int theCoverHeight);
	virtual void Blt(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
					 int theDrawMode);
	virtual void BltF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
					  const TRect<int>& theClipRect, const Color& theColor, int theDrawMode);
	virtual void BltRotated(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
							const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, double theRot,
							float theRotCenterX, float theRotCenterY);
	virtual void StretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
							const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, bool fastStretch);
	virtual void BltMatrix(Image* theImage, float x, float y, const FenwixMatrix3& theMatrix,
						   const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
						   const TRect<int>& theSrcRect, bool blend);
	virtual void BltTrianglesTex(Image* theTexture, const TriVertex theVertices[][3], int theNumTriangles,
								 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, float tx,
								 float ty, bool blend);
	virtual void BltMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, const Color& theColor,
						   int theDrawMode);
	virtual void StretchBltMirror(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
								  const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
								  bool fastStretch);
	// Blt of the part of theSrcRect that lands inside theClipRect when drawn at (theX, theY).
	void BltClipped(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect,
					const TRect<int>& theClipRect, const Color& theColor, int theDrawMode);

	int GetWidth() const { return mWidth; }
	int GetHeight() const { return mHeight; }
	int GetCelWidth() const;
	int GetCelHeight() const;
	TRect<int> GetCelRect(int theCel) const;
	TRect<int> GetCelRect(int theCol, int theRow) const;
	int GetAnimCel(int theTime) const;
	TRect<int> GetAnimCelRect(int theTime) const;
	void CopyAttributes(const Image* from);
};

} // namespace Fenwix

#endif
