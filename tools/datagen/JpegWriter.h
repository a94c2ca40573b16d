#ifndef DATAGEN_JPEGWRITER_H
#define DATAGEN_JPEGWRITER_H

#include "Raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// Colour pictures: libjpeg's default 2x2 chroma subsampling, so colour is only close, never exact.
const int COLOR_QUALITY = 90;
// Alpha companions: greyscale at full quality; every 8 by 8 block of one value decodes to exactly
// that value, which the picture writer checks.
const int ALPHA_QUALITY = 100;

[[nodiscard]] bool WriteColorJpeg(const std::string& thePath, const Raster& theRaster, int theQuality);
[[nodiscard]] bool WriteGreyJpeg(const std::string& thePath, int theWidth, int theHeight,
                                 const std::vector<uint8_t>& theSamples, int theQuality);

struct DecodedJpeg
{
	int mWidth = 0;
	int mHeight = 0;
	int mComponents = 0;
	std::vector<uint8_t> mSamples; // row by row, mComponents samples per pixel
};

// Decodes with libjpeg's default settings, as the game's loader does.
[[nodiscard]] bool DecodeJpeg(const std::string& thePath, DecodedJpeg& theResult);

} // namespace DataGen
} // namespace Fenwix

#endif
