#ifndef FENWIX_IMAGES_ROTATESPAN_H
#define FENWIX_IMAGES_ROTATESPAN_H

#include <algorithm>
#include <cstdint>

namespace Fenwix
{

// The row walk of the rotated draws (memory images and surfaces alike): narrows [theLeft,
// theRight], columns of one destination row, so that every 2x2 footprint along one source axis
// stays inside [0, theSize); false when the whole row falls outside. Column 0 samples the source
// at theStart (16.16) and each column adds theStep. A decreasing walk ends at theNegativeEnd:
// 0x7FFF for the horizontal axis, 0 for the vertical one.
inline bool LimitRotatedSpan(int64_t theStart, int64_t theStep, int64_t theSize, int64_t theNegativeEnd,
							 int64_t& theLeft, int64_t& theRight)
{
	if (theStep < 0)
	{
		if (theStart < 0)
			return false;
		theLeft = std::max(theLeft, ((theSize << 16) - theStart - 0x27FFF) / theStep);
		theRight = std::min(theRight, (theNegativeEnd - theStart) / theStep);
	}
	else if (theStep > 0)
	{
		if ((theStart >> 16) >= theSize - 1)
			return false;
		theLeft = std::max(theLeft, (0x10000 - theStart) / theStep);
		theRight = std::min(theRight, ((theSize << 16) - theStart - 0x17FFF) / theStep);
	}
	else if (theStart < 0 || theStart >= ((theSize - 1) << 16))
		return false;
	return true;
}

} // namespace Fenwix

#endif
