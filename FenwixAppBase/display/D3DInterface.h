#ifndef FENWIX_DISPLAY_D3DINTERFACE_H
#define FENWIX_DISPLAY_D3DINTERFACE_H

#include "core/Color.h"
#include "core/Common.h"
#include "core/FenwixMatrix.h"
#include "core/Point.h"
#include "core/Rect.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <list>
#include <set>

namespace Fenwix
{

class DDInterface;
class Image;
class MemoryImage;
class TextureData;
struct TriVertex;

// The renderer's vertex, also the layout of the interleaved vertex array (24 bytes).
struct D3DTLVERTEX
{
	float tu;
	float tv;
	// A FenwixRGBA: bytes blue, green, red, alpha in memory.
	uint32_t color;
	float sx;
	float sy;
	float sz;
};

// A growable list of vertices that keeps up to 100 of them inline, so clipping a quad or a
// triangle never reaches the heap.
class VertexList
{
public:
	D3DTLVERTEX mStackVerts[100];
	D3DTLVERTEX* mVerts;
	int mSize;
	int mCapacity;

public:
	VertexList();
	VertexList(const VertexList& theList);
	VertexList& operator=(const VertexList& theList);
	~VertexList();

	void reserve(int n);
	void push_back(const D3DTLVERTEX& theVertex);
	D3DTLVERTEX& operator[](int i) { return mVerts[i]; }
	const D3DTLVERTEX& operator[](int i) const { return mVerts[i]; }
	int size() const { return mSize; }
	void clear() { mSize = 0; }
};

float GetCoord(const D3DTLVERTEX& theVertex, int theCoord);
D3DTLVERTEX Interpolate(const D3DTLVERTEX& v1, const D3DTLVERTEX& v2, float t);

// One clip line of Sutherland-Hodgman: a vertex is outside when mPred(its coordinate, the clip
// value) holds.
template <class Pred> class PointClipper
{
public:
	Pred mPred;

public:
	void ClipPoint(int theCoord, float theClipValue, const D3DTLVERTEX& v1, const D3DTLVERTEX& v2, VertexList& out);
	void ClipPoints(int theCoord, float theClipValue, VertexList& in, VertexList& out);
};

void DrawPolyClipped(const TRect<int>* theClipRect, const VertexList& theList);
void DoPolyTextureClip(VertexList& theList);
// The polygon clipped to the rectangle, without drawing it.
void ClipPolyToRect(const TRect<int>& theClipRect, VertexList& theList);

// Texture size limits found by InitD3D.
extern int gMinTextureWidth;
extern int gMinTextureHeight;
extern int gMaxTextureWidth;
extern int gMaxTextureHeight;
extern int gMaxTextureAspectRatio;

// The OpenGL 1.2 renderer of the display device: 2D drawing in pixel space on the screen, images
// drawn from their 64x64 texture pieces.
class D3DInterface
{
public:
	int mWidth;
	int mHeight;
	GLuint custom_cursor_texture;
	SDL_Surface* mDDSDrawSurface;
	SDL_Surface* mZBuffer;
	bool mSceneBegun;
	bool mIsWindowed;
	std::set<MemoryImage*> mImageSet;
	std::list<FenwixMatrix3> mTransformStack;
	// Set by a successful InitD3D, cleared when the context goes: GL is called only while it holds.
	bool mHasContext;
	static FenwixString mErrorString;

public:
	D3DInterface();
	D3DInterface(const D3DInterface&) = delete;
	D3DInterface& operator=(const D3DInterface&) = delete;
	virtual ~D3DInterface();

	void Cleanup();
	bool InitFromDDInterface(DDInterface* theInterface);
	bool PreDraw();
	void Flush();
	bool RecoverBits(MemoryImage* theImage);

	void FillOldCursorAreaTexture(long x, long y);
	void BltOldCursorArea(float x, float y, const Color& theColor);

	bool CreateImageTexture(MemoryImage* theImage);
	void RemoveMemoryImage(MemoryImage* theImage);
	void SetCurTexture(MemoryImage* theImage);

	void Blt(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect, const Color& theColor,
			 int theDrawMode, bool linearFilter = false);
	void BltClipF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
				  const TRect<int>* theClipRect, const Color& theColor, int theDrawMode);
	void BltMirror(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect, const Color& theColor,
				   int theDrawMode, bool linearFilter = false);
	void StretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
					const TRect<int>* theClipRect, const Color& theColor, int theDrawMode, bool fastStretch,
					bool mirror = false);
	void BltRotated(Image* theImage, float theX, float theY, const TRect<int>* theClipRect, const Color& theColor,
					int theDrawMode, double theRot, float theRotCenterX, float theRotCenterY,
					const TRect<int>& theSrcRect);
	void BltTransformed(Image* theImage, const TRect<int>* theClipRect, const Color& theColor, int theDrawMode,
						const TRect<int>& theSrcRect, const FenwixMatrix3& theTransform, bool linearFilter,
						float theX = 0, float theY = 0, bool center = false);
	void DrawTrianglesTex(const TriVertex theVertices[][3], int theNumTriangles, const Color& theColor,
						  int theDrawMode, Image* theTexture, float tx = 0, float ty = 0, bool blend = true);
	void DrawTrianglesTexStrip(const TriVertex* theVertices, int theNumTriangles, const Color& theColor,
							   int theDrawMode, Image* theTexture, float tx = 0, float ty = 0, bool blend = true);
	void DrawTriangleTex(const TriVertex& p1, const TriVertex& p2, const TriVertex& p3, const Color& theColor,
						 int theDrawMode, Image* theTexture, bool blend = true);
	void FillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode);
	void DrawLine(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
				  int theDrawMode);
	void DrawTriangle(const TriVertex& p1, const TriVertex& p2, const TriVertex& p3, const Color& theColor,
					  int theDrawMode);
	void FillPoly(const TPoint<int> theVertices[], int theNumVertices, const TRect<int>* theClipRect,
				  const Color& theColor, int theDrawMode, int tx, int ty);
	void PushTransform(const FenwixMatrix3& theTransform, bool concatenate = true);
	void PopTransform();

protected:
	bool InitD3D();
	void UpdateViewport();
	void SetupDrawMode(int theDrawMode, const Color& theColor, Image* theImage);

private:
	bool ProbeTextureSizes();
	void MakeCursorTexture();
	// The image's textures, made or refreshed; null when it is no memory image.
	TextureData* PrepareTexture(Image* theImage);
	FenwixVector2 ApplyTop(float x, float y) const;
};

// The renderer's one colour call: red, green, blue, alpha of a FenwixRGBA value.
void SendColor(uint32_t theRGBA);
uint32_t PackRGBA(const Color& theColor);

} // namespace Fenwix

#endif
