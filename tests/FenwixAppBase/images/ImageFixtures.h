#ifndef FENWIX_TESTS_IMAGES_IMAGEFIXTURES_H
#define FENWIX_TESTS_IMAGES_IMAGEFIXTURES_H

#include "images/MemoryImage.h"
#include "images/PixelBlend.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Fenwix
{

// A memory image of the given pixels, bound to no application.
inline std::unique_ptr<MemoryImage> MakeImage(int theWidth, int theHeight, const std::vector<uint32_t>& thePixels)
{
	auto anImage = std::make_unique<MemoryImage>(nullptr);
	anImage->SetBits(thePixels.data(), theWidth, theHeight);
	return anImage;
}

inline std::unique_ptr<MemoryImage> MakeFilledImage(int theWidth, int theHeight, uint32_t thePixel)
{
	return MakeImage(theWidth, theHeight, std::vector<uint32_t>(size_t(theWidth) * theHeight, thePixel));
}

inline std::vector<uint32_t> PixelsOf(MemoryImage& theImage)
{
	const uint32_t* aBits = theImage.GetBits();
	return std::vector<uint32_t>(aBits, aBits + size_t(theImage.mWidth) * theImage.mHeight);
}

inline std::vector<uint8_t> BytesOf(const uint8_t* theBytes, size_t theCount)
{
	return std::vector<uint8_t>(theBytes, theBytes + theCount);
}

// Runs theCheck with the AVX2 loops and again without them, so that the narrower loops behind
// them are checked on a processor that has AVX2 as well.
template <class Check> void WithAndWithoutWideVectors(Check theCheck)
{
	struct Restore
	{
		~Restore() { AllowWideVectors(true); }
	} aRestore;
	for (bool isWide : {true, false})
	{
		SCOPED_TRACE(isWide ? "wide loops" : "narrow loops");
		AllowWideVectors(isWide);
		theCheck();
	}
}

} // namespace Fenwix

#endif
