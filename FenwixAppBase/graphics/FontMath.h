#ifndef FENWIX_GRAPHICS_FONTMATH_H
#define FENWIX_GRAPHICS_FONTMATH_H

#include <climits>
#include <cmath>
#include <cstdint>

namespace Fenwix
{

// Font metrics come from descriptor files, so sums and scaled values are worked out wide and
// brought back into int range instead of overflowing.
inline int ClampToInt(int64_t theValue)
{
	return static_cast<int>(theValue < INT_MIN ? INT_MIN : theValue > INT_MAX ? INT_MAX : theValue);
}

// Truncation toward zero, saturating at the int range (NaN gives 0).
inline int TruncToInt(double theValue)
{
	if (!(theValue == theValue))
		return 0;
	if (theValue <= static_cast<double>(INT_MIN))
		return INT_MIN;
	if (theValue >= static_cast<double>(INT_MAX))
		return INT_MAX;
	return static_cast<int>(theValue);
}

} // namespace Fenwix

#endif
