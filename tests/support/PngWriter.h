#ifndef TESTS_SUPPORT_PNGWRITER_H
#define TESTS_SUPPORT_PNGWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

// Writes 0xAARRGGBB pixels, top row first, as an opaque 8-bit RGB PNG through libpng, so that a
// test can leave a screenshot to look at. False when the file cannot be written.
bool WritePng(const std::string& thePath, const std::vector<uint32_t>& thePixels, int theWidth, int theHeight);

// Reads any PNG libpng reads into 0xFFRRGGBB pixels (alpha dropped), top row first. False when the
// file cannot be read or is no PNG.
bool ReadPng(const std::string& thePath, std::vector<uint32_t>& thePixels, int& theWidth, int& theHeight);

} // namespace Test
} // namespace Fenwix

#endif
