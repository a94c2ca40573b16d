#ifndef TESTS_SUPPORT_PNGWRITER_H
#define TESTS_SUPPORT_PNGWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace Fenwix
{
namespace Test
{

// Writes 0xAARRGGBB pixels, top row first, as an opaque RGB PNG (stored, uncompressed), so that a
// test can leave a screenshot to look at. False when the file cannot be written.
bool WritePng(const std::string& thePath, const std::vector<uint32_t>& thePixels, int theWidth, int theHeight);

} // namespace Test
} // namespace Fenwix

#endif
