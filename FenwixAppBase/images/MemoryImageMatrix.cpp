#include "core/FenwixMatrix.h"
#include "core/FenwixVector.h"
#include "images/MemoryImage.h"
#include "images/TexturedShape.h"

#include <algorithm>

namespace Fenwix
{
namespace
{

// A destination forced to be opaque takes the fillers that write alpha 255.
int PixelFormatOf(const MemoryImage& theImage)
{
	return theImage.mForcedMode && !theImage.mHasAlpha && !theImage.mHasTrans ? SWHelper::kFormat888
																			  : SWHelper::kFormat8888;
}

uint32_t CoverPixel(uint32_t theDest, uint32_t theSrc, int a)
{
	const int dA = int(theDest >> 24);
	const int nA = dA + ((255 - dA) * a) / 255;
	const int w = (255 * a) / nA;
	const int iw = 256 - w;
	uint32_t aPixel = uint32_t(nA) << 24;
	for (int aShift = 0; aShift <= 16; aShift += 8)
	{
		const int aDest = int((theDest >> aShift) & 0xFF);
		const int aSrc = int((theSrc >> aShift) & 0xFF);
		aPixel |= uint32_t((aDest * iw + aSrc * w) >> 8) << aShift;
	}
	return aPixel;
}

} // namespace

void MemoryImage::BltMatrix(Image* theImage, float x, float y, const FenwixMatrix3& theMatrix,
							const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
							const TRect<int>& theSrcRect, bool blend)
{
	theImage->mDrawn = true;
	// A source that is not a memory image, an empty clip or pixels that cannot be had draw
	// nothing, and the pixels do not count as changed.
	const TRect<int> aClip = theClipRect.Intersection(TRect<int>(0, 0, mWidth, mHeight));
	if (dynamic_cast<MemoryImage*>(theImage) == nullptr || aClip.mWidth <= 0 || aClip.mHeight <= 0)
		return;
	uint32_t* aBits = GetBits();
	if (aBits == nullptr)
		return;
	BltMatrixHelper(theImage, x, y, theMatrix, aClip, theColor, theDrawMode, theSrcRect, aBits, mWidth * 4,
					PixelFormatOf(*this), blend);
	BitsChanged();
}

// The source rectangle as a quad centred on the origin, turned by the matrix, placed at (x, y) and
// moved up and left by half a pixel so that the rasterizer samples the pixel centres.
void MemoryImage::BltMatrixHelper(Image* theImage, float x, float y, const FenwixMatrix3& theMatrix,
								  const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
								  const TRect<int>& theSrcRect, void* theSurface, int theBytePitch, int thePixelFormat,
								  bool blend)
{
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	if (aSource == nullptr)
		return;
	const float w2 = theSrcRect.mWidth / 2.0f;
	const float h2 = theSrcRect.mHeight / 2.0f;
	const float uLeft = float(theSrcRect.mX) / aSource->mWidth;
	const float uRight = float(theSrcRect.mX + theSrcRect.mWidth) / aSource->mWidth;
	const float vTop = float(theSrcRect.mY) / aSource->mHeight;
	const float vBottom = float(theSrcRect.mY + theSrcRect.mHeight) / aSource->mHeight;
	SWHelper::XYZStruct aVerts[4] = {{-w2, -h2, uLeft, vTop, 0xFFFFFFFFu},
									 {w2, -h2, uRight, vTop, 0xFFFFFFFFu},
									 {-w2, h2, uLeft, vBottom, 0xFFFFFFFFu},
									 {w2, h2, uRight, vBottom, 0xFFFFFFFFu}};
	for (SWHelper::XYZStruct& aVertex : aVerts)
	{
		const FenwixVector3 r = theMatrix * FenwixVector3(aVertex.mX, aVertex.mY, 1);
		aVertex.mX = r.x + x - 0.5f;
		aVertex.mY = r.y + y - 0.5f;
	}
	SWHelper::SWDrawShape(aVerts, 4, aSource, theColor, theDrawMode, theClipRect, theSurface, theBytePitch,
						  thePixelFormat, blend, false);
}

void MemoryImage::BltTrianglesTex(Image* theTexture, const TriVertex theVertices[][3], int theNumTriangles,
								  const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, float tx,
								  float ty, bool blend)
{
	if (theTexture != nullptr)
		theTexture->mDrawn = true;
	const TRect<int> aClip = theClipRect.Intersection(TRect<int>(0, 0, mWidth, mHeight));
	BltTrianglesTexHelper(theTexture, theVertices, theNumTriangles, aClip, theColor, theDrawMode, GetBits(),
						  mWidth * 4, PixelFormatOf(*this), tx, ty, blend);
	BitsChanged();
}

// A texture that is not a memory image gives untextured triangles. Triangles whose three colours
// are all 0 carry no vertex colour, so they are not blackened.
void MemoryImage::BltTrianglesTexHelper(Image* theTexture, const TriVertex theVertices[][3], int theNumTriangles,
										const TRect<int>& theClipRect, const Color& theColor, int theDrawMode,
										void* theSurface, int theBytePitch, int thePixelFormat, float tx, float ty,
										bool blend)
{
	MemoryImage* aTexture = dynamic_cast<MemoryImage*>(theTexture);
	for (int i = 0; i < theNumTriangles; ++i)
	{
		SWHelper::XYZStruct aVerts[3];
		bool hasVertexColor = false;
		for (int j = 0; j < 3; ++j)
		{
			const TriVertex& aVertex = theVertices[i][j];
			aVerts[j] = {aVertex.x + tx, aVertex.y + ty, aVertex.u, aVertex.v, aVertex.color};
			hasVertexColor = hasVertexColor || aVertex.color != 0;
		}
		SWHelper::SWDrawShape(aVerts, 3, aTexture, theColor, theDrawMode, theClipRect, theSurface, theBytePitch,
							  thePixelFormat, blend, hasVertexColor);
	}
}

// Spans and mask positions outside this image or the mask are skipped rather than trusted.
void MemoryImage::FillScanLinesWithCoverage(const Span* theSpans, int theSpanCount, const Color& theColor,
											int theDrawMode, const unsigned char* theCoverage, int theCoverX,
											int theCoverY, int theCoverWidth, int theCoverHeight)
{
	uint32_t* aBits = GetBits();
	const uint32_t aSrc = theColor.ToInt();
	const int anAlpha = std::min(theColor.mAlpha, 255);
	for (int i = 0; i < theSpanCount && aBits != nullptr; ++i)
	{
		const Span& aSpan = theSpans[i];
		const int aMaskRow = aSpan.mY - theCoverY;
		if (aSpan.mY < 0 || aSpan.mY >= mHeight || aMaskRow < 0 || aMaskRow >= theCoverHeight)
			continue;
		for (int x = aSpan.mX; x < aSpan.mX + aSpan.mWidth; ++x)
		{
			const int aMaskColumn = x - theCoverX;
			if (x < 0 || x >= mWidth || aMaskColumn < 0 || aMaskColumn >= theCoverWidth)
				continue;
			const int cover = theCoverage[aMaskRow * theCoverWidth + aMaskColumn] + 1;
			const int a = (anAlpha * cover) >> 8;
			uint32_t& aPixel = aBits[aSpan.mY * mWidth + x];
			if (a > 0)
				aPixel = CoverPixel(aPixel, aSrc, a);
		}
	}
	BitsChanged();
}

} // namespace Fenwix
