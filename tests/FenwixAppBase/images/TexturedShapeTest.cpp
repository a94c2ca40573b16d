/*
 * Draws triangles through SWDrawShape with a MemoryImage as texture and checks single pixels
 * inside and outside them, for both 32-bit formats and for an image that has no pixels.
 */
#include "images/TexturedShape.h"

#include "images/MemoryImage.h"

#include "FenwixAppBase/raster/RasterTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Fenwix;
using namespace Fenwix::SWHelper;

namespace
{

using RasterTest::Buffer;

// The colour comes before the texture position in the arguments, although the structure stores it
// last, so that untextured vertices can leave u and v out.
XYZStruct Xyz(float x, float y, uint32_t theDiffuse = 0xFFFFFFFFu, float u = 0, float v = 0)
{
	return {x, y, u, v, theDiffuse};
}

TEST(TexturedShapeTest, MemoryImageTextureWithVertexColoursOnBothThirtyTwoBitFormats)
{
	// A white opaque texture modulated by red vertices, over an opaque grey destination.
	MemoryImage aTexture(nullptr);
	const std::vector<uint32_t> aWhite(4, 0xFFFFFFFFu);
	aTexture.SetBits(aWhite.data(), 2, 2);
	for (int aFormat : {kFormat8888, kFormat888})
	{
		Buffer<uint32_t> aBuffer(16, 16, 0x80808080u);
		// The corners span half of the buffer: (2, 2) lies inside, and (15, 15) lies beyond the
		// slanted edge and must keep its grey.
		std::vector<XYZStruct> aVerts = {Xyz(0, 0, 0xFFFF0000u, 0, 0), Xyz(16, 0, 0xFFFF0000u, 1, 0),
										 Xyz(0, 16, 0xFFFF0000u, 0, 1)};
		SWDrawShape(aVerts.data(), 3, &aTexture, Color::White, 0, TRect<int>(0, 0, 16, 16), aBuffer.mPixels.data(),
					int(aBuffer.BytePitch()), aFormat, false, true);
		// Multiplying texel by vertex colour costs one level, 255 * 255 >> 8 = 254, so red arrives
		// as 0xFE.
		EXPECT_EQ(aBuffer.At(2, 2), 0xFFFE0000u) << std::hex << aFormat;
		EXPECT_EQ(aBuffer.At(15, 15), 0x80808080u);
	}
	// Half-transparent vertices blend, each format by its own rule.
	Buffer<uint32_t> anArgb(16, 16, 0x00000000u);
	Buffer<uint32_t> anRgb(16, 16, 0x00000000u);
	std::vector<XYZStruct> aVerts = {Xyz(0, 0, 0x80FFFFFFu, 0, 0), Xyz(16, 0, 0x80FFFFFFu, 1, 0),
									 Xyz(0, 16, 0x80FFFFFFu, 0, 1)};
	// The pitch is given in bytes: 16 pixels of 4 bytes make 64.
	SWDrawShape(aVerts.data(), 3, &aTexture, Color::White, 0, TRect<int>(0, 0, 16, 16), anArgb.mPixels.data(), 64,
				kFormat8888, false, true);
	SWDrawShape(aVerts.data(), 3, &aTexture, Color::White, 0, TRect<int>(0, 0, 16, 16), anRgb.mPixels.data(), 64,
				kFormat888, false, true);
	// Over an empty destination the format with alpha keeps nearly full white and stores the
	// coverage as alpha 0x7E. The format without it mixes the white into black, giving grey 0x7E
	// with the top byte at 0xFF.
	EXPECT_EQ(anArgb.At(2, 2), 0x7EFDFDFDu);
	EXPECT_EQ(anRgb.At(2, 2), 0xFF7E7E7Eu);
}

TEST(TexturedShapeTest, MemoryImageWithoutPixelsDrawsUntextured)
{
	// No size and no pixels are ever given to this image, so the draw has to fall back to plain
	// vertex colours. The green then arrives exact, without the level lost in a texture
	// multiplication.
	MemoryImage anEmpty(nullptr);
	Buffer<uint32_t> aBuffer(16, 16);
	std::vector<XYZStruct> aVerts = {Xyz(0, 0, 0xFF00FF00u), Xyz(16, 0, 0xFF00FF00u), Xyz(0, 16, 0xFF00FF00u)};
	SWDrawShape(aVerts.data(), 3, &anEmpty, Color::White, 0, TRect<int>(0, 0, 16, 16), aBuffer.mPixels.data(),
				int(aBuffer.BytePitch()), kFormat8888, true, true);
	EXPECT_EQ(aBuffer.At(2, 2), 0xFF00FF00u);
}

} // namespace
