#ifndef FENWIX_IMAGES_IMAGEAPP_H
#define FENWIX_IMAGES_IMAGEAPP_H

#include <cstdint>
#include <mutex>
#include <set>

namespace Fenwix
{

class Color;
class Image;
class ImageDisplayLink;
class MemoryImage;

// The part of the application object that memory images talk to: the registry every memory image
// joins for its lifetime, which the application walks when the display changes, the display link,
// and the image utilities that work on pixels alone. The display device and the renderer sit above
// this folder: the registry reaches them only through the two functions the application defines.
class ImageApp
{
public:
	ImageApp();
	ImageApp(const ImageApp&) = delete;
	ImageApp& operator=(const ImageApp&) = delete;
	virtual ~ImageApp();

	// --- Memory-image registry (ImageApp.cpp) ---
	void AddMemoryImage(MemoryImage* theMemoryImage);
	// Unregisters the image, then has the display device drop its textures.
	void RemoveMemoryImage(MemoryImage* theMemoryImage);
	virtual void Remove3DData(MemoryImage* theMemoryImage) = 0;
	virtual bool Is3DAccelerated() = 0;

	// --- Image utilities on pixels (ImageUtils.cpp) ---
	// In-place operations act on memory images only and ignore any other image.
	void ColorizeImage(Image* theImage, const Color& theColor);
	void MirrorImage(Image* theImage);
	void FlipImage(Image* theImage);
	void RotateImageHue(MemoryImage* theImage, int theDelta);
	// Packed HSL: alpha, luminosity, saturation and hue from the top byte down; a hue of 256 (a
	// full turn) packs as 0 and a saturation of 256 as 255. Arguments are taken within 0 to 255.
	uint32_t HSLToRGB(int h, int s, int l);
	uint32_t RGBToHSL(int r, int g, int b);
	// theDest may be theSource; the top byte of each word is kept.
	void HSLToRGB(const uint32_t* theSource, uint32_t* theDest, int theSize);
	void RGBToHSL(const uint32_t* theSource, uint32_t* theDest, int theSize);
	// Build derived drawing data ahead of the first draw; nothing without a display format.
	void PrecacheAdditive(MemoryImage* theImage);
	void PrecacheAlpha(MemoryImage* theImage);
	void PrecacheNative(MemoryImage* theImage);

	// --- Memory-image registry: state ---
	// Guards mMemoryImageSet: the loading thread creates images while the main thread runs. Whoever
	// walks the set holds it too.
	std::mutex mMemoryImageSetMutex;
	std::set<MemoryImage*> mMemoryImageSet;
	// The display format and texture read-back that memory images use; set by the display device,
	// none while there is no display.
	ImageDisplayLink* mImageDisplayLink = nullptr;
};

// The application that memory images made without one named register with; none outside an
// application.
extern ImageApp* gImageApp;

} // namespace Fenwix

#endif
