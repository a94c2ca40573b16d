#ifndef FENWIX_IMAGES_IMAGELIB_H
#define FENWIX_IMAGES_IMAGELIB_H

#include <atomic>
#include <cstdint>
#include <string>

// The image file loader. Pictures are JPEG files; transparency comes from a greyscale JPEG beside
// the picture (its alpha companion), whose brightness becomes the picture's alpha.
namespace ImageLib
{

// A decoded picture: 0xAARRGGBB pixels row by row, without a guard word.
class Image
{
public:
	int mWidth;
	int mHeight;
	uint32_t* mBits;

public:
	Image();
	// The pixels are not cleared.
	Image(int theWidth, int theHeight);
	Image(const Image&) = delete;
	Image& operator=(const Image&) = delete;
	virtual ~Image();

	int GetWidth();
	int GetHeight();
	uint32_t* GetBits();
};

// Read by nothing.
extern bool gIgnoreJPEG2000Alpha;
// When false, GetImage never looks for an alpha companion.
extern bool gAutoLoadAlpha;
// The colour of an image made from an alpha companion alone. The resource manager sets it around
// its loads on the loading thread while the main thread may load too, hence atomic.
extern std::atomic<int> gAlphaComposeColor;

// Larger pictures are refused: they would not fit in memory or in the int sizes of the images.
const int MAX_JPEG_DIMENSION = 16384;
const int64_t MAX_JPEG_PIXELS = int64_t(1) << 26;

// The picture named theFilename (".jpg" or no extension, any letter case, backslashes allowed) with
// its alpha companion applied; nullptr when nothing could be loaded. The caller owns the result.
Image* GetImage(std::string theFilename, bool lookForAlphaImage = true);

// One JPEG file decoded into opaque pixels; nullptr when it cannot be opened or decoded (libjpeg's
// message goes to stderr).
Image* GetJPEGImage(const std::string& theFileName);

} // namespace ImageLib

#endif
