#ifndef FENWIX_IMAGES_QUANTIZE_H
#define FENWIX_IMAGES_QUANTIZE_H

#include <cstdint>

namespace Fenwix
{

// Builds an exact palette of at most 256 colours, indexed in order of first occurrence. False when
// the pixels hold more than 256 distinct ARGB values. Table entries past the colours found are not
// written.
bool Quantize8Bit(const uint32_t* theSrcBits, int theWidth, int theHeight, uint8_t* theDestColorIndices,
				  uint32_t* theDestColorTable);

} // namespace Fenwix

#endif
