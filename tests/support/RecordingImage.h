#ifndef FENWIX_TESTS_SUPPORT_RECORDINGIMAGE_H
#define FENWIX_TESTS_SUPPORT_RECORDINGIMAGE_H

#include "core/FenwixMatrix.h"
#include "images/Image.h"

#include <string>
#include <vector>

namespace Fenwix
{

// One drawing call that reached a RecordingImage.
struct RecordedCall
{
	// The call and its arguments in order, e.g. "Blt src 15 0 (0,0,5,3) rgba(255,255,255,255) 0":
	// rectangles as (x,y,w,h), colours as rgba(...), flags as 0 or 1, floats with %g, a source
	// image by its mFilePath ("-" when empty).
	std::string mText;
	Image* mImage = nullptr;
	// Every numeric argument in order, exactly, for checks finer than the text shows.
	std::vector<double> mNumbers;
	std::vector<Span> mSpans;
	// The coverage grid of FillScanLinesWithCoverage, row by row.
	std::vector<unsigned char> mCoverage;
	std::vector<TriVertex> mVertices;
	std::vector<TPoint<int>> mPolygon;
	FenwixMatrix3 mMatrix;

	RecordedCall() { mMatrix.ZeroMatrix(); }
};

// A destination that draws nothing and logs every drawing call with its arguments, so tests can
// check what a drawing context hands to its image.
class RecordingImage : public Image
{
public:
	std::vector<RecordedCall> mCalls;
	// What PolyFill3D answers: true means the image filled the polygon itself.
	bool mPolyFill3DResult = false;

public:
	RecordingImage(int theWidth, int theHeight);

	std::vector<std::string> Texts() const;

	bool PolyFill3D(const TPoint<int> theVertices[], int theNumVertices, const TRect<int>* theClipRect,
					const Color& theColor, int theDrawMode, int tx, int ty, bool convex) override;
	void FillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) override;
	void DrawRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode) override;
	void ClearRect(const TRect<int>& theRect) override;
	void DrawLine(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
				  int theDrawMode) override;
	void DrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
					int theDrawMode) override;
	void FillScanLines(const Span* theSpans, int theSpanCount, const Color& theColor, int theDrawMode) override;
	void FillScanLinesWithCoverage(const Span* theSpans, int theSpanCount, const Color& theColor, int theDrawMode,
								   const unsigned char* theCoverage, int theCoverX, int theCoverY, int theCoverWidth,
								   int theCoverHeight) override;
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
};

} // namespace Fenwix

#endif
