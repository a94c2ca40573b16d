#ifndef FENWIX_GRAPHICS_GRAPHICS_H
#define FENWIX_GRAPHICS_GRAPHICS_H

#include "core/Color.h"
#include "core/Common.h"
#include "core/Point.h"
#include "core/Rect.h"
#include "images/Image.h"

#include <list>

namespace Fenwix
{

class Font;
class FenwixMatrix3;
class Transform;

// Everything a drawing call reads from the context. A plain value: copying it saves a state.
class GraphicsState
{
public:
	// Destination of a context made without an image: 0 by 0, and every drawing call is ignored.
	static Image mStaticImage;

	Image* mDestImage;
	float mTransX;
	float mTransY;
	// Applied only by the integer-position image draws, about a fixed point in destination space.
	float mScaleX;
	float mScaleY;
	float mScaleOrigX;
	float mScaleOrigY;
	TRect<int> mClipRect;
	Color mColor;
	Font* mFont;
	int mDrawMode;
	bool mColorizeImages;
	bool mFastStretch;
	bool mWriteColoredString;
	bool mLinearBlend;
	bool mIs3D;

public:
	GraphicsState();
	GraphicsState(const GraphicsState& theState) = default;
	GraphicsState& operator=(const GraphicsState& theState) = default;

	void CopyStateFrom(const GraphicsState* theState);
};

// One edge of the polygon fill in progress.
struct Edge
{
	double mX;
	double mDX;
	int i;
	double b;
};

// The drawing context: converts coordinates with the current state, clips, and hands each request
// to one drawing operation of the destination image. It never touches pixels itself.
class Graphics : public GraphicsState
{
public:
	// The vertices of the polygon fill in progress, read by the vertex-order comparison.
	static const TPoint<int>* mPFPoints;

	Edge* mPFActiveEdgeList;
	int mPFNumActiveEdges;
	int mPFNumVertices;
	std::list<GraphicsState> mStateStack;

public:
	explicit Graphics(Image* theDestImage);
	Graphics(const Graphics& theGraphics);
	Graphics& operator=(const Graphics&) = delete;
	virtual ~Graphics();

	// The caller owns the copy.
	Graphics* Create();

	// --- State (Graphics.cpp) ---
	void PushState();
	void PopState();

	Font* GetFont();
	void SetFont(Font* theFont);
	void SetColor(const Color& theColor);
	const Color& GetColor();
	// Always stores the normal mode; the additive mode is only reached by copying a state holding it.
	void SetDrawMode(int theDrawMode);
	int GetDrawMode();
	void SetColorizeImages(bool colorizeImages);
	bool GetColorizeImages();
	void SetFastStretch(bool fastStretch);
	bool GetFastStretch();
	void SetLinearBlend(bool linear);
	bool GetLinearBlend();
	bool Is3D();

	void Translate(int theTransX, int theTransY);
	void TranslateF(float theTransX, float theTransY);
	void SetScale(float theScaleX, float theScaleY, float theOrigX, float theOrigY);

	void ClearClipRect();
	void SetClipRect(int theX, int theY, int theWidth, int theHeight);
	void SetClipRect(const TRect<int>& theRect);
	void ClipRect(int theX, int theY, int theWidth, int theHeight);
	void ClipRect(const TRect<int>& theRect);

	// --- Shapes (Graphics.cpp) ---
	void FillRect(int theX, int theY, int theWidth, int theHeight);
	void FillRect(const TRect<int>& theRect);
	void DrawRect(int theX, int theY, int theWidth, int theHeight);
	void DrawRect(const TRect<int>& theRect);
	void ClearRect(int theX, int theY, int theWidth, int theHeight);
	void ClearRect(const TRect<int>& theRect);
	void DrawLine(int theStartX, int theStartY, int theEndX, int theEndY);
	void DrawLineAA(int theStartX, int theStartY, int theEndX, int theEndY);

	// --- Polygons (GraphicsPolygon.cpp) ---
	void PolyFill(const TPoint<int>* theVertexList, int theNumVertices, bool convex);
	void PolyFillAA(const TPoint<int>* theVertexList, int theNumVertices, bool convex);

	// --- Images (GraphicsImages.cpp) ---
	void DrawImage(Image* theImage, int theX, int theY);
	void DrawImage(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect);
	void DrawImage(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect);
	void DrawImage(Image* theImage, int theX, int theY, int theStretchedWidth, int theStretchedHeight);
	void DrawImageF(Image* theImage, float theX, float theY);
	void DrawImageF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect);
	void DrawImageMirror(Image* theImage, int theX, int theY, bool mirror);
	void DrawImageMirror(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect, bool mirror);
	void DrawImageMirror(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
						 bool mirror);

	void DrawImageRotated(Image* theImage, int theX, int theY, double theRot, const TRect<int>* theSrcRect = nullptr);
	void DrawImageRotated(Image* theImage, int theX, int theY, double theRot, int theRotCenterX, int theRotCenterY,
						  const TRect<int>* theSrcRect = nullptr);
	void DrawImageRotatedF(Image* theImage, float theX, float theY, double theRot,
						   const TRect<int>* theSrcRect = nullptr);
	void DrawImageRotatedF(Image* theImage, float theX, float theY, double theRot, float theRotCenterX,
						   float theRotCenterY, const TRect<int>* theSrcRect = nullptr);

	void DrawImageMatrix(Image* theImage, const FenwixMatrix3& theMatrix, float x, float y);
	void DrawImageMatrix(Image* theImage, const FenwixMatrix3& theMatrix, const TRect<int>& theSrcRect, float x,
						 float y);
	void DrawImageTransform(Image* theImage, const Transform& theTransform, float x, float y);
	void DrawImageTransform(Image* theImage, const Transform& theTransform, const TRect<int>& theSrcRect, float x,
							float y);
	void DrawImageTransformF(Image* theImage, const Transform& theTransform, float x, float y);
	void DrawImageTransformF(Image* theImage, const Transform& theTransform, const TRect<int>& theSrcRect, float x,
							 float y);

	void DrawTrianglesTex(Image* theTexture, const TriVertex (*theVertices)[3], int theNumTriangles);
	void DrawTriangleTex(Image* theTexture, const TriVertex& theVertex1, const TriVertex& theVertex2,
						 const TriVertex& theVertex3);

	void DrawImageCel(Image* theImageStrip, int theX, int theY, int theCel);
	void DrawImageCel(Image* theImageStrip, const TRect<int>& theDestRect, int theCel);
	void DrawImageCel(Image* theImageStrip, int theX, int theY, int theCelCol, int theCelRow);
	void DrawImageCel(Image* theImageStrip, const TRect<int>& theDestRect, int theCelCol, int theCelRow);
	void DrawImageAnim(Image* theImageAnim, int theX, int theY, int theTime);

	void DrawImageBox(const TRect<int>& theDest, Image* theComponentImage);
	void DrawImageBox(const TRect<int>& theSrc, const TRect<int>& theDest, Image* theComponentImage);

	// --- Text (GraphicsText.cpp) ---
	// theY is the baseline. Nothing is drawn without a font.
	void DrawString(const FenwixString& theString, int theX, int theY);
	int StringWidth(const FenwixString& theString);
	// One line with colour markup; theJustification -1 left, 0 centred, 1 right within theWidth.
	int WriteString(const FenwixString& theString, int theX, int theY, int theWidth, int theJustification,
					bool drawString, int theOffset, int theLength, int theOldColor);
	int DrawStringColor(const FenwixString& theLine, int theX, int theY, int theOldColor);
	// Returns the height used; theLastWidth gives the first line's indent and receives the last width.
	int WriteWordWrapped(const TRect<int>& theRect, const FenwixString& theLine, int theLineSpacing,
						 int theJustification, int* theMaxWidth, int theMaxChars, int* theLastWidth);
	int DrawStringWordWrapped(const FenwixString& theLine, int theX, int theY, int theWrapWidth, int theLineSpacing,
							  int theJustification, int* theMaxWidth);
	int GetWordWrappedHeight(int theWidth, const FenwixString& theLine, int theLineSpacing, int* theMaxWidth);

protected:
	void PFInsert(int i, int y);
	void PFDelete(int i);
	static int PFCompareInd(const void* u, const void* v);
	static int PFCompareActive(const void* u, const void* v);

	void DrawImageTransformHelper(Image* theImage, const Transform& theTransform, const TRect<int>& theSrcRect,
								  float x, float y, bool useFloat);

private:
	bool DrawLineClipHelper(double* theStartX, double* theStartY, double* theEndX, double* theEndY);
	bool ClipLine(int theStartX, int theStartY, int theEndX, int theEndY, double* thePoints);
	TRect<int> TranslatedRect(int theX, int theY, int theWidth, int theHeight) const;
	const Color& ImageColor() const;
	void DrawImageScaled(Image* theImage, int theX, int theY, const TRect<int>& theSrcRect);
	struct PolygonScan;
	void ScanPolygon(const TPoint<int>* theVertexList, int theNumVertices, PolygonScan& theScan);
	void ScanVertex(int theVertex, int theY);
	void ScanEdgePair(Edge& theLeft, Edge& theRight, int theY, PolygonScan& theScan);
};

} // namespace Fenwix

#endif
