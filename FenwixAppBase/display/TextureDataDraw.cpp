/*
 * Draws an image stored as a grid of OpenGL textures, as a plain rectangle, a rectangle put
 * through a matrix, or textured triangles. Both rectangle paths cut the source to the picture,
 * then walk it row by row, drawing one quad for the part that GetTexture finds in each piece.
 * Triangles go through a batched vertex array when the picture fits one piece; otherwise each is
 * clipped against the pieces it may touch. The textures must exist before these methods run, since
 * nothing here creates them.
 */
#include "core/FenwixMatrix.h"
#include "display/D3DInterface.h"
#include "display/TextureData.h"
#include "images/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Fenwix
{

namespace
{
// GL reads the colour of a vertex array in memory order: red, green, blue, alpha.
uint32_t ArrayColor(uint32_t theARGB)
{
	uint8_t aBytes[4] = {static_cast<uint8_t>(theARGB >> 16), static_cast<uint8_t>(theARGB >> 8),
						 static_cast<uint8_t>(theARGB), static_cast<uint8_t>(theARGB >> 24)};
	uint32_t aColor;
	memcpy(&aColor, aBytes, sizeof(aColor));
	return aColor;
}

// A packed 0xAARRGGBB value as the renderer's vertex colour, a FenwixRGBA.
uint32_t VertexRGBA(uint32_t theARGB)
{
	FenwixRGBA aBytes = {static_cast<unsigned char>(theARGB), static_cast<unsigned char>(theARGB >> 8),
						 static_cast<unsigned char>(theARGB >> 16), static_cast<unsigned char>(theARGB >> 24)};
	uint32_t aColor;
	memcpy(&aColor, &aBytes, sizeof(aColor));
	return aColor;
}

// A colour of 0 means the vertex has none of its own and takes theColor. Another colour with zero
// alpha is made opaque: 0x00FF8000 becomes 0xFFFF8000, while 0x80FF8000 stays as it is.
uint32_t VertexARGB(const TriVertex& theVertex, unsigned int theColor)
{
	if (theVertex.color == 0)
		return theColor;
	return (theVertex.color >> 24) == 0 ? theVertex.color | 0xFF000000 : theVertex.color;
}

void Quad(float x, float y, float w, float h, float u1, float v1, float u2, float v2)
{
	glBegin(GL_TRIANGLE_STRIP);
	glTexCoord2f(u1, v1);
	glVertex2f(x, y);
	glTexCoord2f(u1, v2);
	glVertex2f(x, y + h);
	glTexCoord2f(u2, v1);
	glVertex2f(x + w, y);
	glTexCoord2f(u2, v2);
	glVertex2f(x + w, y + h);
	glEnd();
}

bool IsEmpty(const TRect<int>& theRect)
{
	return theRect.mWidth <= 0 || theRect.mHeight <= 0;
}
}

// Only pixels of the picture have pieces: the part of the source outside it is left out, and what
// remains keeps its place.
static TRect<int> InsidePicture(const TRect<int>& theSrcRect, int theWidth, int theHeight, float& theX, float& theY)
{
	// A source at x -10 with width 50 becomes x 0 with width 40, and theX grows by 10, so the
	// remaining pixels land where they would have landed uncut.
	TRect<int> aRect = theSrcRect.Intersection(TRect<int>(0, 0, theWidth, theHeight));
	theX += static_cast<float>(aRect.mX - theSrcRect.mX);
	theY += static_cast<float>(aRect.mY - theSrcRect.mY);
	return aRect;
}

void TextureData::Blt(float theX, float theY, const TRect<int>& theSrcRect, const Color& theColor)
{
	glEnable(GL_TEXTURE_2D);
	SendColor(PackRGBA(theColor));
	TRect<int> aSrcRect = InsidePicture(theSrcRect, PictureWidth(), PictureHeight(), theX, theY);
	if (IsEmpty(aSrcRect))
		return;
	int aRight = aSrcRect.mX + aSrcRect.mWidth;
	int aBottom = aSrcRect.mY + aSrcRect.mHeight;
	float aDstY = theY;
	for (int aSrcY = aSrcRect.mY; aSrcY < aBottom;)
	{
		float aDstX = theX;
		int aRowHeight = 0;
		for (int aSrcX = aSrcRect.mX; aSrcX < aRight;)
		{
			// GetTexture is given the size still to draw and cuts it to what the piece holds; the
			// loops advance by that result, so it must be above zero. With 64x64 pieces, a 100x80
			// source from the corner gives quads of 64x64, 36x64, 64x16 and 36x16.
			int aWidth = aRight - aSrcX, aHeight = aBottom - aSrcY;
			float u1, v1, u2, v2;
			glBindTexture(GL_TEXTURE_2D, GetTexture(aSrcX, aSrcY, aWidth, aHeight, u1, v1, u2, v2));
			// Filtering in OpenGL belongs to the bound texture, so this has to follow the bind and
			// be repeated for each piece.
			SetLinearFilter(gTextureLinearFilter);
			Quad(aDstX, aDstY, static_cast<float>(aWidth), static_cast<float>(aHeight), u1, v1, u2, v2);
			aSrcX += aWidth;
			aDstX += aWidth;
			aRowHeight = aHeight;
		}
		aSrcY += aRowHeight;
		aDstY += aRowHeight;
	}
}

static FenwixVector2 Place(const FenwixMatrix3& theTrans, float x, float y, float theX, float theY)
{
	// The offset is added after the matrix, so theX and theY are neither rotated nor scaled.
	FenwixVector2 aPoint = theTrans * FenwixVector2(x, y);
	return FenwixVector2(aPoint.x + theX, aPoint.y + theY);
}

// Testing the corners is enough: a rectangle is convex, so a quad whose corners are all inside
// lies wholly inside. The right and bottom edges are exclusive, so a corner exactly on them sends
// the quad to the clipper.
static bool NeedsClip(const TRect<int>* theClipRect, const FenwixVector2 theCorners[4])
{
	if (theClipRect == nullptr)
		return false;
	float aLeft = static_cast<float>(theClipRect->mX), aTop = static_cast<float>(theClipRect->mY);
	float aRight = aLeft + theClipRect->mWidth, aBottom = aTop + theClipRect->mHeight;
	for (int i = 0; i < 4; i++)
	{
		if (theCorners[i].x < aLeft || theCorners[i].x >= aRight || theCorners[i].y < aTop ||
			theCorners[i].y >= aBottom)
			return true;
	}
	return false;
}

static D3DTLVERTEX MakeVertex(const FenwixVector2& thePoint, float u, float v, uint32_t theColor)
{
	D3DTLVERTEX aVertex;
	aVertex.tu = u;
	aVertex.tv = v;
	aVertex.color = theColor;
	aVertex.sx = thePoint.x;
	aVertex.sy = thePoint.y;
	aVertex.sz = 0;
	return aVertex;
}

static void DrawSpan(const FenwixVector2 c[4], const TRect<int>* theClipRect, uint32_t theColor, float u1, float v1,
					 float u2, float v2)
{
	if (!NeedsClip(theClipRect, c))
	{
		glBegin(GL_TRIANGLE_STRIP);
		glTexCoord2f(u1, v1);
		glVertex2f(c[0].x, c[0].y);
		glTexCoord2f(u1, v2);
		glVertex2f(c[1].x, c[1].y);
		glTexCoord2f(u2, v1);
		glVertex2f(c[2].x, c[2].y);
		glTexCoord2f(u2, v2);
		glVertex2f(c[3].x, c[3].y);
		glEnd();
		return;
	}
	// The corners arrive in strip order: top left, bottom left, top right, bottom right. A polygon
	// has to follow its outline, hence 0, 1, 3, 2; keeping strip order would make its sides cross.
	VertexList aList;
	aList.push_back(MakeVertex(c[0], u1, v1, theColor));
	aList.push_back(MakeVertex(c[1], u1, v2, theColor));
	aList.push_back(MakeVertex(c[3], u2, v2, theColor));
	aList.push_back(MakeVertex(c[2], u2, v1, theColor));
	DrawPolyClipped(theClipRect, aList);
}

void TextureData::BltTransformed(const FenwixMatrix3& theTrans, const TRect<int>& theSrcRect,
								 const Color& theColor, const TRect<int>* theClipRect, float theX, float theY,
								 bool center)
{
	// Centring uses the requested size, before the cut to the picture. A source 100 wide starts at
	// -50 even if only its first 60 columns exist, so the pivot does not move.
	float aStartX = center ? -theSrcRect.mWidth / 2.0f : 0.0f;
	float aStartY = center ? -theSrcRect.mHeight / 2.0f : 0.0f;
	TRect<int> aSrcRect = InsidePicture(theSrcRect, PictureWidth(), PictureHeight(), aStartX, aStartY);
	if (IsEmpty(aSrcRect))
		return;
	glEnable(GL_TEXTURE_2D);
	// The colour is needed twice: as current GL colour for spans drawn directly, and inside the
	// vertices of spans that are clipped.
	uint32_t aColor = PackRGBA(theColor);
	SendColor(aColor);
	int aRight = aSrcRect.mX + aSrcRect.mWidth;
	int aBottom = aSrcRect.mY + aSrcRect.mHeight;
	float aDstY = aStartY;
	for (int aSrcY = aSrcRect.mY; aSrcY < aBottom;)
	{
		float aDstX = aStartX;
		int aRowHeight = 0;
		for (int aSrcX = aSrcRect.mX; aSrcX < aRight;)
		{
			int aWidth = aRight - aSrcX, aHeight = aBottom - aSrcY;
			float u1, v1, u2, v2;
			GLuint aTexture = GetTexture(aSrcX, aSrcY, aWidth, aHeight, u1, v1, u2, v2);
			const FenwixVector2 aCorners[4] = {Place(theTrans, aDstX, aDstY, theX, theY),
											   Place(theTrans, aDstX, aDstY + aHeight, theX, theY),
											   Place(theTrans, aDstX + aWidth, aDstY, theX, theY),
											   Place(theTrans, aDstX + aWidth, aDstY + aHeight, theX, theY)};
			glBindTexture(GL_TEXTURE_2D, aTexture);
			SetLinearFilter(gTextureLinearFilter);
			DrawSpan(aCorners, theClipRect, aColor, u1, v1, u2, v2);
			aSrcX += aWidth;
			aDstX += aWidth;
			aRowHeight = aHeight;
		}
		aSrcY += aRowHeight;
		aDstY += aRowHeight;
	}
}

namespace
{
struct ArrayVertex
{
	float tu;
	float tv;
	uint32_t color;
	float x;
	float y;
	float z;
};

// Must stay a multiple of 3: the buffer is tested for being full only after a whole triangle, and
// by equality. 250 triangles go out as 300, 300 and 150 vertices.
const int kBatchVertices = 300;
}

void TextureData::BltTriangles(const TriVertex theVertices[][3], int theNumTriangles, unsigned int theColor,
							   float tx, float ty)
{
	glEnable(GL_TEXTURE_2D);
	// These totals measure the picture in pieces: 100 pixels over 64-wide pieces give 1.5625, so
	// above 1 there is more than one texture. At 48 pixels the total is 0.75, and a vertex u of 1
	// maps to 0.75, the picture's edge within the texture.
	if (mMaxTotalU > 1 || mMaxTotalV > 1)
	{
		for (int i = 0; i < theNumTriangles; i++)
			BltTriangleOverPieces(theVertices[i], theColor, tx, ty);
		return;
	}
	if (theNumTriangles <= 0 || mTextures.empty())
		return;
	glBindTexture(GL_TEXTURE_2D, mTextures[0].mTexture);
	SetLinearFilter(gTextureLinearFilter);
	ArrayVertex aVerts[kBatchVertices];
	glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	glEnableClientState(GL_COLOR_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	// The pointers can be set before the buffer is filled because GL reads client arrays at
	// glDrawArrays; aVerts must stay in place until the last draw.
	glTexCoordPointer(2, GL_FLOAT, sizeof(ArrayVertex), &aVerts[0].tu);
	glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ArrayVertex), &aVerts[0].color);
	glVertexPointer(3, GL_FLOAT, sizeof(ArrayVertex), &aVerts[0].x);
	int aCount = 0;
	for (int i = 0; i < theNumTriangles; i++)
	{
		for (int k = 0; k < 3; k++)
		{
			const TriVertex& v = theVertices[i][k];
			aVerts[aCount++] = {v.u * mMaxTotalU, v.v * mMaxTotalV, ArrayColor(VertexARGB(v, theColor)), v.x + tx,
								v.y + ty, 0};
		}
		if (aCount == kBatchVertices || i == theNumTriangles - 1)
		{
			glDrawArrays(GL_TRIANGLES, 0, aCount);
			aCount = 0;
		}
	}
	glDisableClientState(GL_TEXTURE_COORD_ARRAY);
	glDisableClientState(GL_COLOR_ARRAY);
	glDisableClientState(GL_VERTEX_ARRAY);
}

void TextureData::BltTriangleOverPieces(const TriVertex* theTriangle, unsigned int theColor, float tx, float ty)
{
	D3DTLVERTEX aVerts[3];
	float aMinU = mMaxTotalU, aMinV = mMaxTotalV, aMaxU = 0, aMaxV = 0;
	for (int k = 0; k < 3; k++)
	{
		const TriVertex& v = theTriangle[k];
		aVerts[k] = MakeVertex(FenwixVector2(v.x + tx, v.y + ty), v.u * mMaxTotalU, v.v * mMaxTotalV,
							   VertexRGBA(VertexARGB(v, theColor)));
		aMinU = std::min(aMinU, aVerts[k].tu);
		aMinV = std::min(aMinV, aVerts[k].tv);
		aMaxU = std::max(aMaxU, aVerts[k].tu);
		aMaxV = std::max(aMaxV, aVerts[k].tv);
	}
	// With coordinates counted in pieces, floor and ceil give the range of columns and rows to
	// try. U from 0.8 to 1.3 gives columns 0 and 1; the clamps drop whatever falls outside the
	// grid.
	int aLeft = std::max(0, static_cast<int>(std::floor(aMinU)));
	int aTop = std::max(0, static_cast<int>(std::floor(aMinV)));
	int aRight = std::min(mTexVecWidth, static_cast<int>(std::ceil(aMaxU)));
	int aBottom = std::min(mTexVecHeight, static_cast<int>(std::ceil(aMaxV)));
	for (int aRow = aTop; aRow < aBottom; aRow++)
	{
		for (int aCol = aLeft; aCol < aRight; aCol++)
		{
			const TextureDataPiece& aPiece = mTextures[aCol + aRow * mTexVecWidth];
			// The last column or row may have smaller textures than the first piece, so its
			// coordinates are stretched to match. With a first piece 64 wide and a last one 32
			// wide, 0.25 of a piece is pixel 16, which is 0.5 in the small texture.
			float aScaleU = aCol == mTexVecWidth - 1 ? static_cast<float>(mTextures[0].mWidth) / aPiece.mWidth : 1;
			float aScaleV = aRow == mTexVecHeight - 1 ? static_cast<float>(mTextures[0].mHeight) / aPiece.mHeight : 1;
			VertexList aList;
			for (const D3DTLVERTEX& aVertex : aVerts)
			{
				D3DTLVERTEX aMoved = aVertex;
				aMoved.tu = (aVertex.tu - aCol) * aScaleU;
				aMoved.tv = (aVertex.tv - aRow) * aScaleV;
				aList.push_back(aMoved);
			}
			DoPolyTextureClip(aList);
			if (aList.size() <= 2)
				continue;
			glBindTexture(GL_TEXTURE_2D, aPiece.mTexture);
			SetLinearFilter(gTextureLinearFilter);
			glBegin(GL_TRIANGLE_FAN);
			for (int i = 0; i < aList.size(); i++)
			{
				glTexCoord2f(aList[i].tu, aList[i].tv);
				SendColor(aList[i].color);
				glVertex3f(aList[i].sx, aList[i].sy, aList[i].sz);
			}
			glEnd();
		}
	}
}

} // namespace Fenwix
