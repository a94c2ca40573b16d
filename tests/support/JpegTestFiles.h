#ifndef FENWIX_TESTS_SUPPORT_JPEGTESTFILES_H
#define FENWIX_TESTS_SUPPORT_JPEGTESTFILES_H

#include <cstdint>
#include <string>
#include <vector>

namespace Fenwix
{
namespace JpegTest
{

// Quality 100 without chroma subsampling, so that a one-coloured picture decodes to its colour
// within a step or two, and a one-valued greyscale picture exactly.
void WriteGreyJpeg(const std::string& thePath, int theWidth, int theHeight, const std::vector<uint8_t>& theSamples);
void WriteGreyJpeg(const std::string& thePath, int theWidth, int theHeight, uint8_t theValue);
// theSamples: r, g, b per pixel.
void WriteColorJpeg(const std::string& thePath, int theWidth, int theHeight, const std::vector<uint8_t>& theSamples);
void WriteColorJpeg(const std::string& thePath, int theWidth, int theHeight, uint32_t theRgb);
// One grey value, arithmetic coded: a few hundred bytes whatever the size, as a hostile file would
// declare a huge picture cheaply.
void WriteArithmeticGreyJpeg(const std::string& thePath, int theWidth, int theHeight, uint8_t theValue);
// One grey value in a progressive file of exactly theScans scans (1 to 694): the DC scan, then the
// bits of the AC coefficients one after the other.
void WriteProgressiveGreyJpeg(const std::string& thePath, int theWidth, int theHeight, uint8_t theValue, int theScans);
// theSamples: c, m, y, k per pixel.
void WriteCmykJpeg(const std::string& thePath, int theWidth, int theHeight, const std::vector<uint8_t>& theSamples);

// What plain libjpeg, the game's loader's decoder, gives for a file with its default settings.
struct JpegSamples
{
	int mWidth = 0;
	int mHeight = 0;
	int mComponents = 0;
	// mComponents samples per pixel, row by row.
	std::vector<uint8_t> mSamples;

	// The first sample of the pixel.
	int At(int theX, int theY) const { return mSamples[(static_cast<size_t>(theY) * mWidth + theX) * mComponents]; }
};
JpegSamples DecodeJpeg(const std::string& thePath);
// The same as opaque 0xAARRGGBB pixels: the first three samples of a pixel (or its one grey
// sample) are red, green and blue.
std::vector<uint32_t> DecodeWithLibjpeg(const std::string& thePath);

std::vector<uint8_t> ReadBytes(const std::string& thePath);
void WriteBytes(const std::string& thePath, const std::vector<uint8_t>& theBytes);
// Offset of the first start-of-frame marker (0xFF 0xC0); the height follows at + 5 and the width
// at + 7, both big-endian 16-bit.
size_t FindStartOfFrame(const std::vector<uint8_t>& theBytes);

} // namespace JpegTest
} // namespace Fenwix

#endif
