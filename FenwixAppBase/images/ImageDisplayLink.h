#ifndef FENWIX_IMAGES_IMAGEDISPLAYLINK_H
#define FENWIX_IMAGES_IMAGEDISPLAYLINK_H

namespace Fenwix
{

class MemoryImage;
class NativeDisplay;

// What memory images ask of the application's display device and its renderer beyond the
// application's own Is3DAccelerated and Remove3DData (ImageApp). The display device installs
// itself as the application's mImageDisplayLink; without one, as headless and in tests, images
// have no display format and no textures to read back.
class ImageDisplayLink
{
public:
	virtual ~ImageDisplayLink() = default;

	// The display's pixel format, or none before the display device is initialised.
	virtual NativeDisplay* GetNativeDisplay() = 0;
	// Refills the image's new pixels from its textures; false when that fails.
	virtual bool RecoverBits(MemoryImage* theImage) = 0;
};

} // namespace Fenwix

#endif
