// Loading a large picture with its alpha companion through the image loader, against decoding the
// same two files with libjpeg alone.
//
// Both sides decode the colour picture into pixels and the companion into one byte a pixel. The
// peer has two ways: BM_LibjpegBestBoth reads both files from memory, read once before timing,
// and lets libjpeg-turbo write 4-byte pixels directly, all rows per call; BM_LibjpegRowByRowRgb
// reads the files and decodes rows of 3-byte RGB one at a time, the plainest use, which on some
// machines is the faster of the two (it writes a quarter fewer bytes). The loader's ratio is taken
// against whichever peer is faster in the same run: the loader also finds and opens the files
// (through the case-insensitive opener) and puts the companion into the pixels' alpha, so its
// time should stay within 10 % of the faster peer's.
#include "images/ImageLib.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

namespace
{

const int WIDTH = 2048;
const int HEIGHT = 1536;

void WriteJpeg(const std::string& thePath, int theComponents, const std::vector<uint8_t>& theSamples, int theQuality)
{
	FILE* aFile = fopen(thePath.c_str(), "wb");
	if (aFile == nullptr)
		throw std::runtime_error("cannot write " + thePath);
	jpeg_compress_struct anInfo;
	jpeg_error_mgr anError;
	anInfo.err = jpeg_std_error(&anError);
	jpeg_create_compress(&anInfo);
	jpeg_stdio_dest(&anInfo, aFile);
	anInfo.image_width = WIDTH;
	anInfo.image_height = HEIGHT;
	anInfo.input_components = theComponents;
	anInfo.in_color_space = theComponents == 1 ? JCS_GRAYSCALE : JCS_RGB;
	jpeg_set_defaults(&anInfo);
	jpeg_set_quality(&anInfo, theQuality, TRUE);
	jpeg_start_compress(&anInfo, TRUE);
	while (anInfo.next_scanline < anInfo.image_height)
	{
		JSAMPROW aRow = const_cast<JSAMPROW>(&theSamples[size_t(anInfo.next_scanline) * WIDTH * size_t(theComponents)]);
		jpeg_write_scanlines(&anInfo, &aRow, 1);
	}
	jpeg_finish_compress(&anInfo);
	jpeg_destroy_compress(&anInfo);
	if (fclose(aFile) != 0)
		throw std::runtime_error("cannot write " + thePath);
}

// Smooth shading with fine detail, so the decoder does the work a painted scene gives it.
std::vector<uint8_t> Picture(int theComponents)
{
	std::vector<uint8_t> aSamples;
	aSamples.reserve(size_t(WIDTH) * HEIGHT * size_t(theComponents));
	unsigned aNoise = 12345;
	for (int y = 0; y < HEIGHT; y++)
		for (int x = 0; x < WIDTH; x++)
			for (int c = 0; c < theComponents; c++)
			{
				aNoise = aNoise * 1103515245u + 12345u;
				int aValue = (x * (c + 1) / 9 + y / 7 + ((x ^ y) & 31) + int(aNoise >> 28)) & 255;
				aSamples.push_back(uint8_t(aValue));
			}
	return aSamples;
}

// The two files in a scratch folder for the whole run.
class PictureFiles
{
public:
	PictureFiles()
	{
		char aTemplate[] = "/tmp/fenwix-bench-XXXXXX";
		if (mkdtemp(aTemplate) == nullptr)
			throw std::runtime_error("cannot make a scratch folder");
		mFolder = aTemplate;
		WriteJpeg(Colour(), 3, Picture(3), 90);
		WriteJpeg(Alpha(), 1, Picture(1), 100);
	}
	~PictureFiles()
	{
		remove(Colour().c_str());
		remove(Alpha().c_str());
		rmdir(mFolder.c_str());
	}

	std::string Name() const { return mFolder + "/scene"; }
	std::string Colour() const { return mFolder + "/scene.jpg"; }
	std::string Alpha() const { return mFolder + "/_scene.jpg"; }

private:
	std::string mFolder;
};

const PictureFiles& Files()
{
	static PictureFiles sFiles;
	return sFiles;
}

std::vector<uint8_t> DecodeSamples(const std::string& thePath)
{
	FILE* aFile = fopen(thePath.c_str(), "rb");
	if (aFile == nullptr)
		throw std::runtime_error("cannot read " + thePath);
	jpeg_decompress_struct anInfo;
	jpeg_error_mgr anError;
	anInfo.err = jpeg_std_error(&anError);
	jpeg_create_decompress(&anInfo);
	jpeg_stdio_src(&anInfo, aFile);
	jpeg_read_header(&anInfo, TRUE);
	jpeg_start_decompress(&anInfo);
	size_t aRowSize = size_t(anInfo.output_width) * size_t(anInfo.output_components);
	std::vector<uint8_t> aSamples(aRowSize * anInfo.output_height);
	while (anInfo.output_scanline < anInfo.output_height)
	{
		JSAMPROW aRow = &aSamples[aRowSize * anInfo.output_scanline];
		jpeg_read_scanlines(&anInfo, &aRow, 1);
	}
	jpeg_finish_decompress(&anInfo);
	jpeg_destroy_decompress(&anInfo);
	fclose(aFile);
	return aSamples;
}

std::vector<uint8_t> ReadFile(const std::string& thePath)
{
	FILE* aFile = fopen(thePath.c_str(), "rb");
	if (aFile == nullptr)
		throw std::runtime_error("cannot read " + thePath);
	std::vector<uint8_t> aBytes;
	uint8_t aBuffer[65536];
	size_t aCount;
	while ((aCount = fread(aBuffer, 1, sizeof(aBuffer), aFile)) > 0)
		aBytes.insert(aBytes.end(), aBuffer, aBuffer + aCount);
	fclose(aFile);
	return aBytes;
}

// Decodes from memory straight into theBytesPerPixel-byte pixels of theSpace, all rows per call.
std::unique_ptr<uint8_t[]> DecodeFromMemory(const std::vector<uint8_t>& theFile, J_COLOR_SPACE theSpace,
											int theBytesPerPixel)
{
	jpeg_decompress_struct anInfo;
	jpeg_error_mgr anError;
	anInfo.err = jpeg_std_error(&anError);
	jpeg_create_decompress(&anInfo);
	jpeg_mem_src(&anInfo, theFile.data(), static_cast<unsigned long>(theFile.size()));
	jpeg_read_header(&anInfo, TRUE);
	anInfo.out_color_space = theSpace;
	jpeg_start_decompress(&anInfo);
	size_t aRowSize = size_t(anInfo.output_width) * size_t(theBytesPerPixel);
	std::unique_ptr<uint8_t[]> aPixels(new uint8_t[aRowSize * anInfo.output_height]);
	std::vector<JSAMPROW> aRows(anInfo.output_height);
	for (size_t y = 0; y < aRows.size(); y++)
		aRows[y] = aPixels.get() + aRowSize * y;
	while (anInfo.output_scanline < anInfo.output_height)
		jpeg_read_scanlines(&anInfo, aRows.data() + anInfo.output_scanline,
							anInfo.output_height - anInfo.output_scanline);
	jpeg_finish_decompress(&anInfo);
	jpeg_destroy_decompress(&anInfo);
	return aPixels;
}

void BM_LibjpegBestBoth(benchmark::State& theState)
{
	const PictureFiles& aFiles = Files();
	std::vector<uint8_t> aColourFile = ReadFile(aFiles.Colour());
	std::vector<uint8_t> anAlphaFile = ReadFile(aFiles.Alpha());
	for (auto _ : theState)
	{
		std::unique_ptr<uint8_t[]> aColour = DecodeFromMemory(aColourFile, JCS_EXT_BGRA, 4);
		std::unique_ptr<uint8_t[]> anAlpha = DecodeFromMemory(anAlphaFile, JCS_GRAYSCALE, 1);
		benchmark::DoNotOptimize(aColour.get());
		benchmark::DoNotOptimize(anAlpha.get());
	}
}
BENCHMARK(BM_LibjpegBestBoth)->Unit(benchmark::kMillisecond);

void BM_LibjpegRowByRowRgb(benchmark::State& theState)
{
	const PictureFiles& aFiles = Files();
	for (auto _ : theState)
	{
		std::vector<uint8_t> aColour = DecodeSamples(aFiles.Colour());
		std::vector<uint8_t> anAlpha = DecodeSamples(aFiles.Alpha());
		benchmark::DoNotOptimize(aColour.data());
		benchmark::DoNotOptimize(anAlpha.data());
	}
}
BENCHMARK(BM_LibjpegRowByRowRgb)->Unit(benchmark::kMillisecond);

void BM_ImageLibGetImageWithAlpha(benchmark::State& theState)
{
	const PictureFiles& aFiles = Files();
	for (auto _ : theState)
	{
		std::unique_ptr<ImageLib::Image> anImage(ImageLib::GetImage(aFiles.Name(), true));
		if (anImage == nullptr)
			theState.SkipWithError("the loader found no picture");
		benchmark::DoNotOptimize(anImage.get());
	}
}
BENCHMARK(BM_ImageLibGetImageWithAlpha)->Unit(benchmark::kMillisecond);

} // namespace
