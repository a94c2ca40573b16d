#include "JpegWriter.h"

#include "Output.h"

#include <cstdio>
#include <jpeglib.h>

namespace Fenwix
{
namespace DataGen
{

namespace
{
// libjpeg's standard error exit prints its message and ends the program, which is what the
// generator wants for a picture it cannot write or read back.
void Compress(const std::string& thePath, int theWidth, int theHeight, int theComponents, J_COLOR_SPACE theSpace,
              const uint8_t* theSamples, int theQuality)
{
	jpeg_compress_struct aCompress;
	jpeg_error_mgr anErrors;
	aCompress.err = jpeg_std_error(&anErrors);
	jpeg_create_compress(&aCompress);
	FILE* aFile = OpenForWriting(thePath);
	jpeg_stdio_dest(&aCompress, aFile);
	aCompress.image_width = static_cast<JDIMENSION>(theWidth);
	aCompress.image_height = static_cast<JDIMENSION>(theHeight);
	aCompress.input_components = theComponents;
	aCompress.in_color_space = theSpace;
	jpeg_set_defaults(&aCompress);
	jpeg_set_quality(&aCompress, theQuality, TRUE);
	jpeg_start_compress(&aCompress, TRUE);
	const size_t aStride = static_cast<size_t>(theWidth) * theComponents;
	while (aCompress.next_scanline < aCompress.image_height)
	{
		JSAMPROW aRow = const_cast<uint8_t*>(theSamples + aCompress.next_scanline * aStride);
		jpeg_write_scanlines(&aCompress, &aRow, 1);
	}
	jpeg_finish_compress(&aCompress);
	jpeg_destroy_compress(&aCompress);
	CloseChecked(aFile, thePath);
}
} // namespace

void WriteColorJpeg(const std::string& thePath, const Raster& theRaster, int theQuality)
{
	Compress(thePath, theRaster.Width(), theRaster.Height(), 3, JCS_RGB, theRaster.ColorBytes().data(), theQuality);
}

void WriteGreyJpeg(const std::string& thePath, int theWidth, int theHeight, const std::vector<uint8_t>& theSamples,
                   int theQuality)
{
	Compress(thePath, theWidth, theHeight, 1, JCS_GRAYSCALE, theSamples.data(), theQuality);
}

DecodedJpeg DecodeJpeg(const std::string& thePath)
{
	FILE* aFile = std::fopen(thePath.c_str(), "rb");
	if (aFile == nullptr)
		Fail("cannot read back " + thePath);
	jpeg_decompress_struct aDecompress;
	jpeg_error_mgr anErrors;
	aDecompress.err = jpeg_std_error(&anErrors);
	jpeg_create_decompress(&aDecompress);
	jpeg_stdio_src(&aDecompress, aFile);
	jpeg_read_header(&aDecompress, TRUE);
	jpeg_start_decompress(&aDecompress);
	DecodedJpeg aResult;
	aResult.mWidth = static_cast<int>(aDecompress.output_width);
	aResult.mHeight = static_cast<int>(aDecompress.output_height);
	aResult.mComponents = aDecompress.output_components;
	const size_t aStride = static_cast<size_t>(aResult.mWidth) * aResult.mComponents;
	aResult.mSamples.resize(aStride * aResult.mHeight);
	while (aDecompress.output_scanline < aDecompress.output_height)
	{
		JSAMPROW aRow = &aResult.mSamples[aDecompress.output_scanline * aStride];
		jpeg_read_scanlines(&aDecompress, &aRow, 1);
	}
	jpeg_finish_decompress(&aDecompress);
	jpeg_destroy_decompress(&aDecompress);
	std::fclose(aFile);
	return aResult;
}

} // namespace DataGen
} // namespace Fenwix
