/*
 * Turns 2D drawing calls into OpenGL immediate-mode drawing. A primitive first asks PreDraw
 * whether it may draw, then sets the draw mode, and only then sends colours and vertices; images
 * also need a TextureData from PrepareTexture. Mirrored, stretched, rotated and clipped images are
 * expressed as a matrix and meet in BltTransformed, which combines it with the top of
 * mTransformStack. The filter choice travels in the global gTextureLinearFilter, so it is set just
 * before the texture is drawn.
 */
#include "display/D3DInterface.h"
#include "display/TextureData.h"
#include "images/Image.h"
#include "images/MemoryImage.h"

#include <cstring>

namespace Fenwix
{

// Undoes PackRGBA: both copy bytes through FenwixRGBA, so the channels come out right whatever the
// byte order of the machine. OpenGL keeps the colour for the vertices that follow, so it has to be
// sent before them.
void SendColor(uint32_t theRGBA)
{
	FenwixRGBA aBytes;
	memcpy(&aBytes, &theRGBA, sizeof(aBytes));
	glColor4ub(aBytes.r, aBytes.g, aBytes.b, aBytes.a);
}

uint32_t PackRGBA(const Color& theColor)
{
	FenwixRGBA aBytes = theColor.ToRGBA();
	uint32_t aColor;
	memcpy(&aColor, &aBytes, sizeof(aColor));
	return aColor;
}

// Only the top matrix is applied, because PushTransform has already multiplied the earlier ones
// into it when asked to concatenate.
FenwixVector2 D3DInterface::ApplyTop(float x, float y) const
{
	if (mTransformStack.empty())
		return FenwixVector2(x, y);
	return mTransformStack.back() * FenwixVector2(x, y);
}

void D3DInterface::Blt(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect, const Color& theColor,
					   int theDrawMode, bool linearFilter)
{
	// The plain path knows nothing of the transform stack, so with a transform active the draw
	// goes through the matrix path. That path always filters linearly, which is why linearFilter
	// is not handed on.
	if (!mTransformStack.empty())
	{
		BltClipF(theImage, theX, theY, theSrcRect, nullptr, theColor, theDrawMode);
		return;
	}
	if (!PreDraw())
		return;
	TextureData* aData = PrepareTexture(theImage);
	if (aData == nullptr)
		return;
	SetupDrawMode(theDrawMode, theColor, theImage);
	gTextureLinearFilter = linearFilter;
	aData->Blt(theX, theY, theSrcRect, theColor);
}

void D3DInterface::BltClipF(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
							const TRect<int>* theClipRect, const Color& theColor, int theDrawMode)
{
	FenwixTransform2D aTransform;
	aTransform.Translate(theX, theY);
	BltTransformed(theImage, theClipRect, theColor, theDrawMode, theSrcRect, aTransform, true);
}

void D3DInterface::BltMirror(Image* theImage, float theX, float theY, const TRect<int>& theSrcRect,
							 const Color& theColor, int theDrawMode, bool linearFilter)
{
	// The steps apply in the order they are written: shift left by the width, flip, then move into
	// place. For a 32 wide source at x 100, the left edge 0 goes to 132 and the right edge 32 goes
	// to 100.
	FenwixTransform2D aTransform;
	aTransform.Translate(static_cast<float>(-theSrcRect.mWidth), 0);
	aTransform.Scale(-1, 1);
	aTransform.Translate(theX, theY);
	BltTransformed(theImage, nullptr, theColor, theDrawMode, theSrcRect, aTransform, linearFilter);
}

void D3DInterface::StretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
							  const TRect<int>* theClipRect, const Color& theColor, int theDrawMode, bool fastStretch,
							  bool mirror)
{
	// An empty source would make the scale below divide by zero.
	if (theSrcRect.mWidth == 0 || theSrcRect.mHeight == 0)
		return;
	float aScaleX = static_cast<float>(theDestRect.mWidth) / theSrcRect.mWidth;
	float aScaleY = static_cast<float>(theDestRect.mHeight) / theSrcRect.mHeight;
	FenwixTransform2D aTransform;
	if (mirror)
	{
		// The flip happens in source units, before the destination offset. Stretching 32 to 64
		// gives a scale of 2, so source x 0 lands at 64 and x 32 at 0 within the destination.
		aTransform.Translate(static_cast<float>(-theSrcRect.mWidth), 0);
		aTransform.Scale(-aScaleX, aScaleY);
	}
	else
		aTransform.Scale(aScaleX, aScaleY);
	aTransform.Translate(static_cast<float>(theDestRect.mX), static_cast<float>(theDestRect.mY));
	BltTransformed(theImage, theClipRect, theColor, theDrawMode, theSrcRect, aTransform, !fastStretch);
}

void D3DInterface::BltRotated(Image* theImage, float theX, float theY, const TRect<int>* theClipRect,
							  const Color& theColor, int theDrawMode, double theRot, float theRotCenterX,
							  float theRotCenterY, const TRect<int>& theSrcRect)
{
	FenwixTransform2D aTransform;
	// The rotation centre is relative to the image's corner. It is moved to the origin, turned
	// around there and moved back, so a centre of (16, 16) drawn at (100, 50) stays at (116, 66)
	// for any angle.
	aTransform.Translate(-theRotCenterX, -theRotCenterY);
	aTransform.RotateRad(static_cast<float>(theRot));
	aTransform.Translate(theX + theRotCenterX, theY + theRotCenterY);
	BltTransformed(theImage, theClipRect, theColor, theDrawMode, theSrcRect, aTransform, true);
}

void D3DInterface::BltTransformed(Image* theImage, const TRect<int>* theClipRect, const Color& theColor,
								  int theDrawMode, const TRect<int>& theSrcRect, const FenwixMatrix3& theTransform,
								  bool linearFilter, float theX, float theY, bool center)
{
	if (!PreDraw())
		return;
	TextureData* aData = PrepareTexture(theImage);
	if (aData == nullptr)
		return;
	SetupDrawMode(theDrawMode, theColor, theImage);
	if (mTransformStack.empty())
	{
		gTextureLinearFilter = linearFilter;
		aData->BltTransformed(theTransform, theSrcRect, theColor, theClipRect, theX, theY, center);
		return;
	}
	// Under a transform the image is filtered linearly, whatever the caller asked for.
	gTextureLinearFilter = true;
	if (theX == 0 && theY == 0)
	{
		aData->BltTransformed(mTransformStack.back() * theTransform, theSrcRect, theColor, theClipRect, 0, 0, center);
		return;
	}
	// The offset has to take effect after theTransform but before the stack's matrix, so it is
	// folded into the matrix here. Centring is folded in too, a 32 by 16 source being shifted by
	// (-16, -8) first, and center is then passed as false so that it does not happen twice.
	FenwixTransform2D aTransform;
	if (center)
		aTransform.Translate(-theSrcRect.mWidth / 2.0f, -theSrcRect.mHeight / 2.0f);
	aTransform = theTransform * aTransform;
	aTransform.Translate(theX, theY);
	aData->BltTransformed(mTransformStack.back() * aTransform, theSrcRect, theColor, theClipRect, 0, 0, false);
}

void D3DInterface::DrawTrianglesTex(const TriVertex theVertices[][3], int theNumTriangles, const Color& theColor,
									int theDrawMode, Image* theTexture, float tx, float ty, bool blend)
{
	if (!PreDraw())
		return;
	TextureData* aData = PrepareTexture(theTexture);
	if (aData == nullptr)
		return;
	SetupDrawMode(theDrawMode, theColor, theTexture);
	// Here blend selects linear filtering of the texture; how colours mix is up to theDrawMode.
	gTextureLinearFilter = blend;
	aData->BltTriangles(theVertices, theNumTriangles, theColor.ToInt(), tx, ty);
}

void D3DInterface::DrawTrianglesTexStrip(const TriVertex* theVertices, int theNumTriangles, const Color& theColor,
										 int theDrawMode, Image* theTexture, float tx, float ty, bool blend)
{
	// The strip is cut into separate triangles and sent in batches of up to 100, so 250 triangles
	// go out as 100, 100 and 50. Triangle i uses vertices i to i + 2, so theVertices must hold
	// theNumTriangles + 2 entries.
	TriVertex aTriangles[100][3];
	int aCount = 0;
	for (int i = 0; i < theNumTriangles; i++)
	{
		aTriangles[aCount][0] = theVertices[i];
		aTriangles[aCount][1] = theVertices[i + 1];
		aTriangles[aCount][2] = theVertices[i + 2];
		if (++aCount == 100 || i == theNumTriangles - 1)
		{
			DrawTrianglesTex(aTriangles, aCount, theColor, theDrawMode, theTexture, tx, ty, blend);
			aCount = 0;
		}
	}
}

void D3DInterface::DrawTriangleTex(const TriVertex& p1, const TriVertex& p2, const TriVertex& p3,
								   const Color& theColor, int theDrawMode, Image* theTexture, bool blend)
{
	TriVertex aTriangle[1][3] = {{p1, p2, p3}};
	DrawTrianglesTex(aTriangle, 1, theColor, theDrawMode, theTexture, 0, 0, blend);
}

void D3DInterface::FillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode)
{
	if (!PreDraw())
		return;
	// With texturing left on, the texture bound by an earlier draw would tint the plain colour.
	glDisable(GL_TEXTURE_2D);
	SetupDrawMode(theDrawMode, theColor, nullptr);
	SendColor(PackRGBA(theColor));
	float x = static_cast<float>(theRect.mX), y = static_cast<float>(theRect.mY);
	float w = static_cast<float>(theRect.mWidth), h = static_cast<float>(theRect.mHeight);
	// The corners run left top, left bottom, right top, right bottom, the zigzag a triangle strip
	// needs to cover the rectangle. Transforming each corner lets the rectangle be turned or
	// skewed.
	const FenwixVector2 aCorners[4] = {ApplyTop(x, y), ApplyTop(x, y + h), ApplyTop(x + w, y),
									   ApplyTop(x + w, y + h)};
	glBegin(GL_TRIANGLE_STRIP);
	for (const FenwixVector2& aCorner : aCorners)
		glVertex2f(aCorner.x, aCorner.y);
	glEnd();
}

void D3DInterface::DrawLine(double theStartX, double theStartY, double theEndX, double theEndY,
							const Color& theColor, int theDrawMode)
{
	if (!PreDraw())
		return;
	glDisable(GL_TEXTURE_2D);
	SetupDrawMode(theDrawMode, theColor, nullptr);
	SendColor(PackRGBA(theColor));
	FenwixVector2 aStart = ApplyTop(static_cast<float>(theStartX), static_cast<float>(theStartY));
	FenwixVector2 anEnd = ApplyTop(static_cast<float>(theEndX), static_cast<float>(theEndY));
	glBegin(GL_LINE_STRIP);
	glVertex2f(aStart.x, aStart.y);
	glVertex2f(anEnd.x, anEnd.y);
	glEnd();
}

void D3DInterface::DrawTriangle(const TriVertex& p1, const TriVertex& p2, const TriVertex& p3, const Color& theColor,
								int theDrawMode)
{
	if (!PreDraw())
		return;
	SetupDrawMode(theDrawMode, theColor, nullptr);
	glDisable(GL_TEXTURE_2D);
	glBegin(GL_TRIANGLE_STRIP);
	for (const TriVertex* aVertex : {&p1, &p2, &p3})
	{
		// A vertex colour of 0 means that the vertex has none of its own and takes theColor.
		SendColor(aVertex->color != 0 ? PackRGBA(Color(static_cast<int>(aVertex->color))) : PackRGBA(theColor));
		glVertex2f(aVertex->x, aVertex->y);
	}
	glEnd();
}

void D3DInterface::FillPoly(const TPoint<int> theVertices[], int theNumVertices, const TRect<int>* theClipRect,
							const Color& theColor, int theDrawMode, int tx, int ty)
{
	if (theNumVertices < 3 || !PreDraw())
		return;
	SetupDrawMode(theDrawMode, theColor, nullptr);
	glDisable(GL_TEXTURE_2D);
	uint32_t aColor = PackRGBA(theColor);
	VertexList aList;
	for (int i = 0; i < theNumVertices; i++)
	{
		// The offset is added before the transform, and clipping comes after it, so theClipRect is
		// measured in transformed coordinates.
		FenwixVector2 aPoint = ApplyTop(static_cast<float>(theVertices[i].mX + tx),
										static_cast<float>(theVertices[i].mY + ty));
		aList.push_back({0, 0, aColor, aPoint.x, aPoint.y, 0});
	}
	if (theClipRect != nullptr)
	{
		DrawPolyClipped(theClipRect, aList);
		return;
	}
	SendColor(aColor);
	glBegin(GL_TRIANGLE_FAN);
	for (int i = 0; i < aList.size(); i++)
		glVertex2f(aList[i].sx, aList[i].sy);
	glEnd();
}

void D3DInterface::PushTransform(const FenwixMatrix3& theTransform, bool concatenate)
{
	// When concatenating, the older transform acts on a point first and the new one after it.
	// Without concatenation the new matrix hides the older ones until it is popped.
	if (mTransformStack.empty() || !concatenate)
		mTransformStack.push_back(theTransform);
	else
		mTransformStack.push_back(theTransform * mTransformStack.back());
}

void D3DInterface::PopTransform()
{
	if (!mTransformStack.empty())
		mTransformStack.pop_back();
}

} // namespace Fenwix
