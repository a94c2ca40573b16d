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

// What a picture may declare. The game draws nothing larger than its 1300 by 600 cut-scene pictures
// and its sprite atlases; a header that declares more is refused before anything is decoded, so a
// file of a few hundred bytes cannot cost seconds and hundreds of megabytes.
const int MAX_JPEG_DIMENSION = 4096;
const int64_t MAX_JPEG_PIXELS = int64_t(4096) * 2048;
// A progressive file is decoded scan by scan over the whole picture; real ones have a dozen or so,
// while a few kilobytes can hold hundreds of scans that take seconds each.
const int MAX_JPEG_SCANS = 100;

// The picture named theFilename (".jpg" or no extension, any letter case, backslashes allowed) with
// its alpha companion applied; nullptr when nothing could be loaded. The caller owns the result. A
// file that exists but cannot be used (not a JPEG, damaged, too large) is named on stderr with the
// reason, and counts as missing.
Image* GetImage(std::string theFilename, bool lookForAlphaImage = true);

// One JPEG file decoded into opaque pixels; nullptr when it cannot be opened or decoded. Any warning
// of libjpeg (data cut short or corrupt) fails the decode like an error, except the three about
// header details that leave the pixels whole.
Image* GetJPEGImage(const std::string& theFileName);

} // namespace ImageLib

#endif
