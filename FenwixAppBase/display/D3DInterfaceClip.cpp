/*
 * Clips textured, coloured polygons to axis-aligned limits and draws what is left as OpenGL
 * triangle fans. VertexList carries the polygon, in its own array at first and on the heap once it
 * outgrows that. ClipFourSides passes it back and forth between the caller's list and a work list;
 * as the number of passes is even, the result ends up in the caller's list. The same passes serve
 * screen rectangles and texture edges.
 */
#include "display/D3DInterface.h"

#include <cstring>
#include <functional>

namespace Fenwix
{

VertexList::VertexList() : mVerts(mStackVerts), mSize(0), mCapacity(100)
{
}

// The copy starts on its own inline array and takes over vertices, not the pointer, so two lists
// never free the same buffer.
VertexList::VertexList(const VertexList& theList) : mVerts(mStackVerts), mSize(0), mCapacity(100)
{
	reserve(theList.mSize);
	memcpy(mVerts, theList.mVerts, sizeof(D3DTLVERTEX) * static_cast<size_t>(theList.mSize));
	mSize = theList.mSize;
}

VertexList& VertexList::operator=(const VertexList& theList)
{
	if (this == &theList)
		return *this;
	reserve(theList.mSize);
	memcpy(mVerts, theList.mVerts, sizeof(D3DTLVERTEX) * static_cast<size_t>(theList.mSize));
	mSize = theList.mSize;
	return *this;
}

VertexList::~VertexList()
{
	if (mVerts != mStackVerts)
		delete[] mVerts;
}

void VertexList::reserve(int n)
{
	if (mCapacity >= n)
		return;
	mCapacity = n;
	D3DTLVERTEX* aVerts = new D3DTLVERTEX[n];
	memcpy(aVerts, mVerts, sizeof(D3DTLVERTEX) * static_cast<size_t>(mSize));
	if (mVerts != mStackVerts)
		delete[] mVerts;
	mVerts = aVerts;
}

void VertexList::push_back(const D3DTLVERTEX& theVertex)
{
	if (mSize == mCapacity)
		reserve(2 * mCapacity);
	mVerts[mSize++] = theVertex;
}

float GetCoord(const D3DTLVERTEX& theVertex, int theCoord)
{
	switch (theCoord)
	{
	case 0:
		return theVertex.sx;
	case 1:
		return theVertex.sy;
	case 2:
		return theVertex.sz;
	case 3:
		return theVertex.tu;
	case 4:
		return theVertex.tv;
	default:
		return 0;
	}
}

static FenwixRGBA ToBytes(uint32_t theColor)
{
	FenwixRGBA aBytes;
	memcpy(&aBytes, &theColor, sizeof(aBytes));
	return aBytes;
}

// Subtracting in int lets a channel fall as well as rise: 200 to 101 at t 0.5 gives -49.5, cut to
// -49, and so 151.
static unsigned char Blend(unsigned char c1, unsigned char c2, float t)
{
	return static_cast<unsigned char>(c1 + static_cast<int>((static_cast<int>(c2) - c1) * t));
}

D3DTLVERTEX Interpolate(const D3DTLVERTEX& v1, const D3DTLVERTEX& v2, float t)
{
	D3DTLVERTEX aVertex = v1;
	aVertex.sx = v1.sx + (v2.sx - v1.sx) * t;
	aVertex.sy = v1.sy + (v2.sy - v1.sy) * t;
	aVertex.tu = v1.tu + (v2.tu - v1.tu) * t;
	aVertex.tv = v1.tv + (v2.tv - v1.tv) * t;
	if (v1.color != v2.color)
	{
		FenwixRGBA c1 = ToBytes(v1.color), c2 = ToBytes(v2.color), aColor;
		aColor.r = Blend(c1.r, c2.r, t);
		aColor.g = Blend(c1.g, c2.g, t);
		aColor.b = Blend(c1.b, c2.b, t);
		aColor.a = Blend(c1.a, c2.a, t);
		memcpy(&aVertex.color, &aColor, sizeof(aColor));
	}
	return aVertex;
}

// A true mPred means outside. An edge adds its crossing point, if it has one, then v2 if that is
// inside; v1 was handled as the end of the edge before.
template <class Pred>
void PointClipper<Pred>::ClipPoint(int theCoord, float theClipValue, const D3DTLVERTEX& v1, const D3DTLVERTEX& v2,
								   VertexList& out)
{
	float c1 = GetCoord(v1, theCoord), c2 = GetCoord(v2, theCoord);
	bool isOut1 = mPred(c1, theClipValue), isOut2 = mPred(c2, theClipValue);
	if (isOut1 && isOut2)
		return;
	// With one end in and one out, c1 and c2 differ, so the divisor is not zero. From -10 to 30
	// with the limit at 0, t is 10 / 40 = 0.25.
	if (isOut1 != isOut2)
		out.push_back(Interpolate(v1, v2, (theClipValue - c1) / (c2 - c1)));
	if (!isOut2)
		out.push_back(v2);
}

template <class Pred>
void PointClipper<Pred>::ClipPoints(int theCoord, float theClipValue, VertexList& in, VertexList& out)
{
	if (in.size() < 2)
		return;
	// The closing edge, from last vertex to first, goes first. Results are appended, so out has to
	// arrive empty.
	ClipPoint(theCoord, theClipValue, in[in.size() - 1], in[0], out);
	for (int i = 0; i + 1 < in.size(); i++)
		ClipPoint(theCoord, theClipValue, in[i], in[i + 1], out);
}

template class PointClipper<std::less<float>>;
template class PointClipper<std::greater_equal<float>>;

namespace
{
// Four Sutherland-Hodgman passes: keep c0 >= v0, c1 >= v1, c0 < v2, c1 < v3.
void ClipFourSides(VertexList& theList, int theCoord0, int theCoord1, const float theValues[4])
{
	// A vertex exactly on an upper limit counts as outside, yet its edge still yields a point
	// there: from 5 to 10 with limit 10, t is 1.
	PointClipper<std::less<float>> aLower;
	PointClipper<std::greater_equal<float>> anUpper;
	VertexList aWork;
	aLower.ClipPoints(theCoord0, theValues[0], theList, aWork);
	theList.clear();
	aLower.ClipPoints(theCoord1, theValues[1], aWork, theList);
	aWork.clear();
	anUpper.ClipPoints(theCoord0, theValues[2], theList, aWork);
	theList.clear();
	anUpper.ClipPoints(theCoord1, theValues[3], aWork, theList);
}
}

void ClipPolyToRect(const TRect<int>& theClipRect, VertexList& theList)
{
	const float aValues[4] = {static_cast<float>(theClipRect.mX), static_cast<float>(theClipRect.mY),
							  static_cast<float>(theClipRect.mX + theClipRect.mWidth),
							  static_cast<float>(theClipRect.mY + theClipRect.mHeight)};
	ClipFourSides(theList, 0, 1, aValues);
}

void DrawPolyClipped(const TRect<int>* theClipRect, const VertexList& theList)
{
	VertexList aList(theList);
	ClipPolyToRect(*theClipRect, aList);
	if (aList.size() <= 2)
		return;
	glBegin(GL_TRIANGLE_FAN);
	for (int i = 0; i < aList.size(); i++)
	{
		SendColor(aList[i].color);
		glTexCoord2f(aList[i].tu, aList[i].tv);
		glVertex2f(aList[i].sx, aList[i].sy);
	}
	glEnd();
}

void DoPolyTextureClip(VertexList& theList)
{
	// Cutting tu and tv at 0 and 1 moves sx and sy along with them, because Interpolate blends
	// position and texture together.
	const float aValues[4] = {0, 0, 1, 1};
	ClipFourSides(theList, 3, 4, aValues);
}

} // namespace Fenwix
