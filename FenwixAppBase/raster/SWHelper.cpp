/*
 * Draws a triangle strip by cutting each triangle to the clip rectangle in floating point and
 * passing what is left to SWDrawTriangle as a fan of 16.16 fixed-point triangles.
 * SWDrawShapeTexels checks its arguments and gathers what the whole strip shares in one
 * ShapeContext; DrawClippedTriangle then takes each triangle through clipShape, ToFixed and
 * DrawFanTriangle. Clipping has to come before the conversion, since positions far off the surface
 * would saturate in 16.16 and bend the edges. The clip lists hold pointers, some to the caller's
 * vertices, which are only read, and some into a VertexReservoir that must outlive them.
 */
#include "raster/SWHelper.h"

#include "core/Common.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace Fenwix
{
namespace
{

using SWHelper::SWDiffuse;
using SWHelper::SWTexture;
using SWHelper::SWTextureInfo;
using SWHelper::SWVertex;
using SWHelper::XYZStruct;

// A triangle clipped by four edges has at most seven vertices and takes at most eight new ones.
const int kClipListSize = 64;
// Beyond this a 16.16 position no longer fits 32 bits.
const int kLargestClipCoordinate = 32767;

// A polygon as vertex pointers in order, ended by a null pointer, so one entry is always needed
// for the terminator.
typedef XYZStruct* ClipList[kClipListSize];

// The vertices that clipping creates for one triangle; on the caller's stack, so nothing is shared.
struct VertexReservoir
{
	XYZStruct vertexReservoir[kClipListSize];
	unsigned vertexReservoirUsed = 0;

	// The pointer stays valid as long as the reservoir itself, because the array never moves and
	// entries are not handed back.
	XYZStruct* Take()
	{
		FENWIX_ASSERT(vertexReservoirUsed < unsigned(kClipListSize));
		return &vertexReservoir[vertexReservoirUsed++];
	}
};

// Blends one 8-bit channel and leaves it at its own bit position, so four results can be joined
// with OR. With t from 0 to 1 the value stays within 0 to 255; it is truncated, so 0 to 255 at t =
// 0.5 gives 127.
uint32_t LerpChannel(uint32_t theOff, uint32_t theOn, int theShift, float t)
{
	const float aOff = float((theOff >> theShift) & 0xFF);
	const float aOn = float((theOn >> theShift) & 0xFF);
	return uint32_t(int(aOff + (aOn - aOff) * t)) << theShift;
}

// The point where the edge from the outside vertex to the inside one crosses the clip edge; always
// interpolated from the outside vertex, so a shared edge is cut at the same point from both sides.
void Intersect(XYZStruct& dst, const XYZStruct& on, const XYZStruct& off, float edge, bool theOnX)
{
	// The divisor is not zero, because EdgeClip calls this only for two vertices on different
	// sides of the edge. For edge 0, off at -10 and on at 30, t is 10 / 40 = 0.25.
	const float t = theOnX ? (edge - off.mX) / (on.mX - off.mX) : (edge - off.mY) / (on.mY - off.mY);
	dst.mX = off.mX + (on.mX - off.mX) * t;
	dst.mY = off.mY + (on.mY - off.mY) * t;
	dst.mU = off.mU + (on.mU - off.mU) * t;
	dst.mV = off.mV + (on.mV - off.mV) * t;
	dst.mDiffuse = LerpChannel(off.mDiffuse, on.mDiffuse, 24, t) | LerpChannel(off.mDiffuse, on.mDiffuse, 16, t) |
				   LerpChannel(off.mDiffuse, on.mDiffuse, 8, t) | LerpChannel(off.mDiffuse, on.mDiffuse, 0, t);
}

void lClip(XYZStruct& dst, const XYZStruct& on, const XYZStruct& off, float edge)
{
	Intersect(dst, on, off, edge, true);
}
void tClip(XYZStruct& dst, const XYZStruct& on, const XYZStruct& off, float edge)
{
	Intersect(dst, on, off, edge, false);
}

// One Sutherland-Hodgman stage; a vertex exactly on the edge is inside.
template <bool OnX, bool KeepAbove>
unsigned EdgeClip(XYZStruct* const* src, XYZStruct** dst, float edge, VertexReservoir& theReservoir)
{
	auto IsOutside = [edge](const XYZStruct* theVertex)
	{
		const float c = OnX ? theVertex->mX : theVertex->mY;
		return KeepAbove ? c < edge : c > edge;
	};
	unsigned aCount = 0;
	// The walk stops at the null terminator and closes the polygon by pairing the last vertex with
	// src[0]. src and dst must be different arrays, as dst can grow faster than src is read.
	for (int i = 0; src[i] != nullptr; ++i)
	{
		XYZStruct* cur = src[i];
		XYZStruct* nex = src[i + 1] != nullptr ? src[i + 1] : src[0];
		const bool aCurOut = IsOutside(cur);
		const bool aNexOut = IsOutside(nex);
		if (!aCurOut)
			dst[aCount++] = cur;
		// The crossing point goes in after cur and before the next vertex, which keeps the
		// polygon's order and winding.
		if (aCurOut != aNexOut)
		{
			XYZStruct* aNew = theReservoir.Take();
			if (OnX)
				lClip(*aNew, aCurOut ? *nex : *cur, aCurOut ? *cur : *nex, edge);
			else
				tClip(*aNew, aCurOut ? *nex : *cur, aCurOut ? *cur : *nex, edge);
			dst[aCount++] = aNew;
		}
	}
	dst[aCount] = nullptr;
	return aCount;
}

// KeepAbove is true for the left and top edges, which keep coordinates at or above the edge, and
// false for the right and bottom ones.
unsigned leClip(XYZStruct* const* src, XYZStruct** dst, float edge, VertexReservoir& r)
{
	return EdgeClip<true, true>(src, dst, edge, r);
}
unsigned reClip(XYZStruct* const* src, XYZStruct** dst, float edge, VertexReservoir& r)
{
	return EdgeClip<true, false>(src, dst, edge, r);
}
unsigned teClip(XYZStruct* const* src, XYZStruct** dst, float edge, VertexReservoir& r)
{
	return EdgeClip<false, true>(src, dst, edge, r);
}
unsigned beClip(XYZStruct* const* src, XYZStruct** dst, float edge, VertexReservoir& r)
{
	return EdgeClip<false, false>(src, dst, edge, r);
}

int clipShape(ClipList& dst, XYZStruct* const* src, float left, float right, float top, float bottom,
			  VertexReservoir& theReservoir)
{
	// The triangle is copied to add the terminator that EdgeClip looks for. The stages then
	// alternate between buf and dst, an even number of times, so the result ends in dst.
	XYZStruct* aTriangle[4] = {src[0], src[1], src[2], nullptr};
	ClipList buf;
	if (leClip(aTriangle, buf, left, theReservoir) < 3)
		return 0;
	if (reClip(buf, dst, right, theReservoir) < 3)
		return 0;
	if (teClip(dst, buf, top, theReservoir) < 3)
		return 0;
	// The count is 0 or at least 3: if a stage keeps a vertex and drops another, the closed
	// outline crosses the edge at least twice, adding two points to the one kept.
	return int(beClip(buf, dst, bottom, theReservoir));
}

// Float to 16.16 by truncation, saturating where the value leaves the 32-bit range.
int32_t FloatToFixed(float theValue)
{
	const float aFixed = theValue * 65536.0f;
	// Written as a negated comparison so that NaN, which fails every comparison, lands here too
	// and becomes 0.
	if (!(aFixed > -2147483648.0f))
		return std::isnan(aFixed) ? 0 : INT32_MIN;
	// INT32_MAX has no exact float, so the test is against 2^31; casting a value that large would
	// be undefined.
	if (aFixed >= 2147483648.0f)
		return INT32_MAX;
	return int32_t(aFixed);
}

bool IsFinitePosition(const XYZStruct* theVertex)
{
	return std::isfinite(theVertex->mX) && std::isfinite(theVertex->mY);
}

struct ShapeContext
{
	const SWTexture* mTexture;
	SWTextureInfo mTextureInfo;
	SWDiffuse mGlobalDiffuse;
	bool mTextured;
	bool mTalpha;
	bool mGlobalArgb;
	bool mVertexColor;
	bool mBlend;
	// Both ends are inclusive: right and bottom are the last column and row that may be drawn.
	float mClip[4]; // left, right, top, bottom
	void* mSurface;
	unsigned mPitch;
	int mPixelFormat;
};

// Gives 16 minus the whole part of the width's base-2 logarithm. For width 256 that is 8, and row
// 3 in 16.16 (0x30000) shifted down by 8 is 768, the offset of row 3's first texel.
uint32_t VShift(int theWidth)
{
	uint32_t aLog = 0;
	while ((theWidth >> (aLog + 1)) != 0)
		++aLog;
	return 16 - aLog;
}

SWTextureInfo MakeTextureInfo(const SWTexture& theTexture)
{
	SWTextureInfo anInfo;
	anInfo.pTexture = theTexture.mBits;
	anInfo.vShift = VShift(theTexture.mWidth);
	// For a power of two size, the masks keep the whole part of a 16.16 coordinate wrapped to the
	// texture: width 256 gives 0x00FF0000.
	anInfo.uMask = uint32_t(theTexture.mWidth - 1) << 16;
	anInfo.vMask = uint32_t(theTexture.mHeight - 1) << 16;
	anInfo.pitch = theTexture.mWidth;
	anInfo.endpos = uint32_t(theTexture.mWidth) * uint32_t(theTexture.mHeight);
	anInfo.height = theTexture.mHeight;
	return anInfo;
}

// Rounding in the clipper may leave a coordinate a hair outside its edge; it is held on the edge so
// that no span can reach a column or row outside the clip rectangle.
SWVertex ToFixed(const XYZStruct& theVertex, const ShapeContext& theContext)
{
	SWVertex aVertex = {};
	aVertex.x = FloatToFixed(std::min(std::max(theVertex.mX, theContext.mClip[0]), theContext.mClip[1]));
	aVertex.y = FloatToFixed(std::min(std::max(theVertex.mY, theContext.mClip[2]), theContext.mClip[3]));
	if (theContext.mTextured)
	{
		// Texture coordinates are scaled from fractions to texels, so 0.5 on a width of 256
		// becomes 128.0, or 0x00800000. Unlike positions, they are not held to a range.
		aVertex.u = FloatToFixed(theVertex.mU * float(theContext.mTexture->mWidth));
		aVertex.v = FloatToFixed(theVertex.mV * float(theContext.mTexture->mHeight));
	}
	if (theContext.mVertexColor)
	{
		// Each channel is moved to bits 16 to 23, making it a whole number in 16.16; alpha 0x80
		// becomes 0x00800000.
		const uint32_t d = theVertex.mDiffuse;
		aVertex.a = int32_t((d >> 8) & 0x00FF0000u);
		aVertex.r = int32_t(d & 0x00FF0000u);
		aVertex.g = int32_t((d << 8) & 0x00FF0000u);
		aVertex.b = int32_t((d << 16) & 0x00FF0000u);
	}
	return aVertex;
}

void DrawFanTriangle(SWVertex* theVerts, ShapeContext& theContext)
{
	SWHelper::SWDrawTriangle(theContext.mTextured, theContext.mTalpha, theContext.mVertexColor, theContext.mGlobalArgb,
							 theVerts, theContext.mSurface, theContext.mPitch, &theContext.mTextureInfo,
							 theContext.mGlobalDiffuse, theContext.mPixelFormat, theContext.mBlend);
}

void DrawClippedTriangle(XYZStruct* const* theTriangle, ShapeContext& theContext)
{
	// A NaN position would count as inside every edge, and an infinite one would spoil the
	// interpolation, so the whole triangle is dropped.
	if (!IsFinitePosition(theTriangle[0]) || !IsFinitePosition(theTriangle[1]) || !IsFinitePosition(theTriangle[2]))
		return;
	VertexReservoir aReservoir;
	ClipList aClipped;
	const int vCount = clipShape(aClipped, theTriangle, theContext.mClip[0], theContext.mClip[1], theContext.mClip[2],
								 theContext.mClip[3], aReservoir);
	if (vCount == 0)
		return;
	SWVertex aPolygon[kClipListSize];
	for (int i = 0; i < vCount; ++i)
		aPolygon[i] = ToFixed(*aClipped[i], theContext);
	SWVertex aVerts[3] = {aPolygon[0], aPolygon[1], aPolygon[2]};
	DrawFanTriangle(aVerts, theContext);
	// Five vertices give the triangles 0 1 2, 0 2 3 and 0 3 4. Only the last two slots are
	// refilled, so the fan relies on aVerts[0] still holding the first vertex after each draw.
	for (int extraVert = 2; extraVert < vCount - 1; ++extraVert)
	{
		aVerts[1] = aPolygon[extraVert];
		aVerts[2] = aPolygon[extraVert + 1];
		DrawFanTriangle(aVerts, theContext);
	}
}

bool IsDrawableClip(const TRect<int>& theClipRect)
{
	// The sums are taken in 64 bits so that a huge width cannot wrap round and pass. A rectangle
	// with a negative origin is refused, not trimmed.
	return theClipRect.mX >= 0 && theClipRect.mY >= 0 && theClipRect.mWidth > 0 && theClipRect.mHeight > 0 &&
		   int64_t(theClipRect.mX) + theClipRect.mWidth <= kLargestClipCoordinate &&
		   int64_t(theClipRect.mY) + theClipRect.mHeight <= kLargestClipCoordinate;
}

} // namespace

void SWHelper::SWDrawShapeTexels(XYZStruct* theVerts, int theNumVerts, const SWTexture* theTexture,
								 const Color& theColor, const TRect<int>& theClipRect, void* theSurface, int thePitch,
								 int thePixelFormat, bool blend, bool vertexColor)
{
	if (theVerts == nullptr || theSurface == nullptr || thePitch <= 0 || !IsDrawableClip(theClipRect))
		return;
	ShapeContext aContext = {};
	aContext.mClip[0] = float(theClipRect.mX);
	// Position 10 with width 100 gives the inclusive edges 10 and 109.
	aContext.mClip[1] = float(theClipRect.mX + theClipRect.mWidth - 1);
	aContext.mClip[2] = float(theClipRect.mY);
	aContext.mClip[3] = float(theClipRect.mY + theClipRect.mHeight - 1);
	aContext.mGlobalDiffuse = {uint32_t(theColor.mAlpha), uint32_t(theColor.mRed), uint32_t(theColor.mGreen),
							   uint32_t(theColor.mBlue)};
	aContext.mGlobalArgb = theColor != Color::White;
	aContext.mTextured =
		theTexture != nullptr && theTexture->mBits != nullptr && theTexture->mWidth > 0 && theTexture->mHeight > 0;
	aContext.mTexture = theTexture;
	// Blending turns this on even for a texture without alpha. mTextured is tested first, which
	// keeps a null texture from being read.
	aContext.mTalpha = aContext.mTextured && (theTexture->mHasAlphaOrTrans || blend);
	if (aContext.mTextured)
		aContext.mTextureInfo = MakeTextureInfo(*theTexture);
	aContext.mVertexColor = vertexColor;
	aContext.mBlend = blend;
	aContext.mSurface = theSurface;
	aContext.mPitch = unsigned(thePitch);
	aContext.mPixelFormat = thePixelFormat;

	// Each step moves on by one vertex, so five vertices make three triangles and fewer than three
	// draw nothing.
	for (int aFirst = 0; aFirst + 3 <= theNumVerts; ++aFirst)
	{
		// Odd triangles swap their last two vertices, which keeps the winding of the first.
		const bool anOdd = (aFirst & 1) != 0;
		XYZStruct* aTriangle[3] = {&theVerts[aFirst], &theVerts[aFirst + (anOdd ? 2 : 1)],
								   &theVerts[aFirst + (anOdd ? 1 : 2)]};
		DrawClippedTriangle(aTriangle, aContext);
	}
}

} // namespace Fenwix
