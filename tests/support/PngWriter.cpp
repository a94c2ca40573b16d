/*
 * Converts between vectors of 32-bit pixels and PNG files through libpng's png_image calls. Both
 * directions pass through a packed buffer of three bytes a pixel, so alpha is skipped on writing
 * and set to 255 on reading. ReadPng assigns its outputs only after decoding has succeeded, so a
 * failed read leaves the caller's values as they were.
 */
#include "support/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

namespace Fenwix
{
namespace Test
{

namespace
{

// libpng's simplified interface handles its errors itself and reports them as a false result.
bool IsPngSize(int theWidth, int theHeight, size_t thePixelCount)
{
	// The signs are tested first because a negative width would turn into a huge size_t in the
	// product.
	return theWidth > 0 && theHeight > 0 && thePixelCount == static_cast<size_t>(theWidth) * theHeight;
}

} // namespace

bool WritePng(const std::string& thePath, const std::vector<uint32_t>& thePixels, int theWidth, int theHeight)
{
	if (!IsPngSize(theWidth, theHeight, thePixels.size()))
		return false;
	std::vector<png_byte> aRgb;
	aRgb.reserve(thePixels.size() * 3);
	for (uint32_t aPixel : thePixels)
	{
		// Narrowing to a byte drops the higher bits: 0xFF102030 gives 0x10, then 0x20, then 0x30.
		aRgb.push_back(static_cast<png_byte>(aPixel >> 16));
		aRgb.push_back(static_cast<png_byte>(aPixel >> 8));
		aRgb.push_back(static_cast<png_byte>(aPixel));
	}
	png_image anImage{};
	anImage.version = PNG_IMAGE_VERSION;
	anImage.width = static_cast<png_uint_32>(theWidth);
	anImage.height = static_cast<png_uint_32>(theHeight);
	anImage.format = PNG_FORMAT_RGB;
	// Written beside the final name and renamed over it, so a reader never sees half a picture.
	std::string aTemporary = thePath + ".part";
	bool isWritten = png_image_write_to_file(&anImage, aTemporary.c_str(), 0, aRgb.data(), 0, nullptr) != 0;
	png_image_free(&anImage);
	if (isWritten && std::rename(aTemporary.c_str(), thePath.c_str()) == 0)
		return true;
	// Reached when the write or the rename failed, so no partial file stays behind.
	std::remove(aTemporary.c_str());
	return false;
}

bool ReadPng(const std::string& thePath, std::vector<uint32_t>& thePixels, int& theWidth, int& theHeight)
{
	png_image anImage{};
	anImage.version = PNG_IMAGE_VERSION;
	if (png_image_begin_read_from_file(&anImage, thePath.c_str()) == 0)
		return false;
	// Chosen between the two read calls: PNG_IMAGE_SIZE and the decoding both follow this format,
	// not the file's own.
	anImage.format = PNG_FORMAT_RGB;
	std::vector<png_byte> aRgb(PNG_IMAGE_SIZE(anImage));
	if (png_image_finish_read(&anImage, nullptr, aRgb.data(), 0, nullptr) == 0)
	{
		png_image_free(&anImage);
		return false;
	}
	theWidth = static_cast<int>(anImage.width);
	theHeight = static_cast<int>(anImage.height);
	thePixels.resize(static_cast<size_t>(theWidth) * theHeight);
	for (size_t i = 0; i < thePixels.size(); i++)
		thePixels[i] = 0xFF000000u | (uint32_t(aRgb[i * 3]) << 16) | (uint32_t(aRgb[i * 3 + 1]) << 8) | aRgb[i * 3 + 2];
	return true;
}

} // namespace Test
} // namespace Fenwix
