/*
 * Builds the inputs for direct calls of the triangle routines and reads back what they drew.
 * Vertex and FlatTriangle make fixed-point vertices, TextureInfo describes the texels, and Buffer
 * holds the target. Fill joins them in one call whose template flags select the routine.
 * GouraudPixel and TexelPixel wrap all of this for a single pixel, so that blending arithmetic can
 * be checked without regard to coverage.
 */
#ifndef FENWIX_TESTS_RASTER_RASTERTESTSUPPORT_H
#define FENWIX_TESTS_RASTER_RASTERTESTSUPPORT_H

#include "raster/SWHelper.h"
#include "raster/SWTri_DrawTriangle.h"
#include "raster/SWTri_Pixel16.h"
#include "raster/SWTri_Pixel888.h"
#include "raster/SWTri_Pixel8888.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace RasterTest
{

using Fenwix::SWHelper::SWDiffuse;
using Fenwix::SWHelper::SWTextureInfo;
using Fenwix::SWHelper::SWVertex;

// Converts to 16.16 fixed point, so 1.5 becomes 0x18000. The cast drops the remaining fraction,
// and the value must stay below 32768 to fit.
inline int32_t Fixed(double thePixels)
{
	return static_cast<int32_t>(thePixels * 65536.0);
}

// A vertex at a position in pixels with a colour as 0xAARRGGBB and a texture position in texels.
inline SWVertex Vertex(double theX, double theY, uint32_t theArgb = 0xFFFFFFFFu, double theU = 0, double theV = 0)
{
	SWVertex aVertex;
	aVertex.x = Fixed(theX);
	aVertex.y = Fixed(theY);
	// Each colour byte becomes the integer part of an 8.16 value, so alpha 0x80 is stored as
	// 0x800000.
	aVertex.a = static_cast<int32_t>((theArgb >> 24) << 16);
	aVertex.r = static_cast<int32_t>(((theArgb >> 16) & 0xFF) << 16);
	aVertex.g = static_cast<int32_t>(((theArgb >> 8) & 0xFF) << 16);
	aVertex.b = static_cast<int32_t>((theArgb & 0xFF) << 16);
	aVertex.u = Fixed(theU);
	aVertex.v = Fixed(theV);
	return aVertex;
}

// Three vertices with the same raw 8.16 colour values, so every covered pixel sees exactly them.
inline std::vector<SWVertex> FlatTriangle(uint32_t a, uint32_t r, uint32_t g, uint32_t b, double theU = 0.5,
										  double theV = 0.5)
{
	// A right triangle with legs of four pixels, large enough to contain the pixel (1, 1) that the
	// helpers below read.
	std::vector<SWVertex> aVerts = {Vertex(0, 0), Vertex(4, 0), Vertex(0, 4)};
	for (SWVertex& aVertex : aVerts)
	{
		// Equal values at all corners make the gradients zero. They are raw, so a test can also
		// set fraction bits that Vertex cannot express.
		aVertex.a = static_cast<int32_t>(a);
		aVertex.r = static_cast<int32_t>(r);
		aVertex.g = static_cast<int32_t>(g);
		aVertex.b = static_cast<int32_t>(b);
		aVertex.u = Fixed(theU);
		aVertex.v = Fixed(theV);
	}
	return aVerts;
}

// Rows follow each other without padding, so the byte pitch is simply the width times the element
// size. At does no range check.
template <class Element> struct Buffer
{
	int mWidth;
	int mHeight;
	std::vector<Element> mPixels;

	Buffer(int theWidth, int theHeight, Element theFill = 0)
		: mWidth(theWidth), mHeight(theHeight), mPixels(size_t(theWidth) * theHeight, theFill)
	{
	}

	Element& At(int x, int y) { return mPixels[size_t(y) * mWidth + x]; }
	unsigned BytePitch() const { return unsigned(mWidth * sizeof(Element)); }

	// Covered columns of each row, as row -> list of columns, for pixels that differ from theFill.
	std::map<int, std::vector<int>> Coverage(Element theFill = 0) const
	{
		// Rows without a covered pixel get no entry, and columns come out in ascending order. A
		// pixel drawn in the fill colour itself does not count, so the drawing colour has to
		// differ from it.
		std::map<int, std::vector<int>> aRows;
		for (int y = 0; y < mHeight; ++y)
			for (int x = 0; x < mWidth; ++x)
				if (mPixels[size_t(y) * mWidth + x] != theFill)
					aRows[y].push_back(x);
		return aRows;
	}
};

inline SWTextureInfo TextureInfo(const uint32_t* theTexels, int theWidth, int theHeight)
{
	// Fields not set below stay zero. The pitch counts texels and not bytes, endpos is the total
	// number of texels, and the texels remain the caller's.
	SWTextureInfo anInfo = {};
	anInfo.pTexture = theTexels;
	anInfo.pitch = theWidth;
	anInfo.endpos = uint32_t(theWidth) * uint32_t(theHeight);
	anInfo.height = theHeight;
	return anInfo;
}

template <class Format, bool TEX, bool TALPHA, bool MOD, bool GLOB, bool BLEND>
void Fill(std::vector<SWVertex>& theVerts, Buffer<typename Format::Element>& theBuffer,
		  const SWTextureInfo* theTexture = nullptr, SWDiffuse theGlobal = {255, 255, 255, 255})
{
	// An untextured draw still has to pass a texture description, so a zeroed one takes the place
	// of null.
	SWTextureInfo anEmpty = {};
	Fenwix::SWTri::SWTri_DrawTriangle<Format, TEX, TALPHA, MOD, GLOB, BLEND>(
		theVerts.data(), theBuffer.mPixels.data(), theBuffer.BytePitch(), theTexture ? theTexture : &anEmpty,
		theGlobal);
}

// The pixel (1, 1) after a flat untextured triangle is drawn over theDest.
template <class Format, bool GLOB = false>
typename Format::Element GouraudPixel(uint32_t a, uint32_t r, uint32_t g, uint32_t b, typename Format::Element theDest,
									  SWDiffuse theGlobal = {255, 255, 255, 255})
{
	Buffer<typename Format::Element> aBuffer(4, 4, theDest);
	std::vector<SWVertex> aVerts = FlatTriangle(a, r, g, b);
	// Vertex colours are on and texture is off, so the result depends only on the given colour,
	// the destination and, with GLOB, the global colour.
	Fill<Format, false, false, true, GLOB, false>(aVerts, aBuffer, nullptr, theGlobal);
	return aBuffer.At(1, 1);
}

// The pixel (1, 1) after a flat triangle textured with one texel, sampled at its centre.
template <class Format, bool TALPHA, bool MOD, bool GLOB, bool BLEND>
typename Format::Element TexelPixel(uint32_t theTexel, typename Format::Element theDest,
									uint32_t theVertexArgb = 0xFFFFFFFFu, SWDiffuse theGlobal = {255, 255, 255, 255})
{
	Buffer<typename Format::Element> aBuffer(4, 4, theDest);
	std::vector<SWVertex> aVerts = FlatTriangle((theVertexArgb >> 24) << 16, ((theVertexArgb >> 16) & 0xFF) << 16,
												((theVertexArgb >> 8) & 0xFF) << 16, (theVertexArgb & 0xFF) << 16);
	// Refers to the parameter itself, which lives until the draw below is done.
	const SWTextureInfo aTexture = TextureInfo(&theTexel, 1, 1);
	Fill<Format, true, TALPHA, MOD, GLOB, BLEND>(aVerts, aBuffer, &aTexture, theGlobal);
	return aBuffer.At(1, 1);
}

} // namespace RasterTest

#endif
