#ifndef DATAGEN_PICTUREWRITER_H
#define DATAGEN_PICTUREWRITER_H

#include "Raster.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

struct Spot
{
	int mX;
	int mY;
};

// The file name the game's loader tries first for a picture's alpha: "_" before the file name.
std::string AlphaCompanionName(const std::string& theName);

// Writes theName + ".jpg" under theRoot and, with theWithAlpha, its alpha companion. The companion
// is read back and every 8 by 8 block that is one alpha value in the raster must decode to exactly
// that value; theExactSpots (where tests click or look) must lie in such blocks. False when either
// fails or a file cannot be written.
[[nodiscard]] bool WritePicture(const std::string& theRoot, const std::string& theName, const Raster& theRaster, bool theWithAlpha,
                  const std::vector<Spot>& theExactSpots = std::vector<Spot>());

} // namespace DataGen
} // namespace Fenwix

#endif
