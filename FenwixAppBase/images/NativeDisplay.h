#ifndef FENWIX_IMAGES_NATIVEDISPLAY_H
#define FENWIX_IMAGES_NATIVEDISPLAY_H

#include <cstdint>

namespace Fenwix
{

// The display's pixel format: what software drawing and pre-converted image data target.
class NativeDisplay
{
public:
	int mRGBBits = 0;
	uint32_t mRedMask = 0;
	uint32_t mGreenMask = 0;
	uint32_t mBlueMask = 0;
	int mRedBits = 0;
	int mGreenBits = 0;
	int mBlueBits = 0;
	int mRedShift = 0;
	int mGreenShift = 0;
	int mBlueShift = 0;

public:
	NativeDisplay() = default;
	NativeDisplay(const NativeDisplay&) = default;
	NativeDisplay& operator=(const NativeDisplay&) = default;
	virtual ~NativeDisplay() = default;
};

} // namespace Fenwix

#endif
