#ifndef FENWIX_RESOURCES_RESOURCESERVICES_H
#define FENWIX_RESOURCES_RESOURCESERVICES_H

#include "core/Common.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fenwix
{

class Font;
class Image;
class MemoryImage;

// A counted reference on a loaded image: shared with the shared-image map that made it, or the
// only holder of an image put in with ReplaceImage.
typedef std::shared_ptr<Image> ResourceImageRef;

// What loading asks of the image files, the shared-image map, the display images and the image
// fonts. The manager reaches them only through this, so that resources load and can be tested
// apart from the window; with no services installed every image and font fails to load.
class ResourceServices
{
public:
	virtual ~ResourceServices() {}

	// The colour, 0xRRGGBB, that a picture loaded from an alpha file alone takes.
	virtual void SetAlphaComposeColor(uint32_t theColor) = 0;
	// The entry of the shared-image map for the file and variant; *isNew tells whether this call
	// made it. An entry whose file did not load holds no image.
	virtual ResourceImageRef GetSharedImage(const FenwixString& theFileName, const FenwixString& theVariant,
											bool* isNew) = 0;
	// The picture with its alpha companion, owned by the caller; null when nothing decodes.
	virtual MemoryImage* DecodeImage(const FenwixString& theFileName) = 0;
	// A new display image of the file, owned by the caller; null when nothing loads.
	virtual Image* GetImage(const FenwixString& theFileName, bool commitBits) = 0;
	// Whether the image lives in a display surface.
	virtual bool HasSurface(MemoryImage* theImage) = 0;
	// Asks for a surface-backed copy when the image is drawn through the software path.
	virtual void SetWantDDSurface(MemoryImage* theImage) = 0;

	// A new image font, owned by the caller, from the font descriptor file; with theFontImage, a
	// font of that picture and the widths file. Null when its font data did not load.
	virtual Font* MakeImageFont(Image* theFontImage, const FenwixString& theFileName) = 0;
	// Adds the tags to an image font in order and builds its layers for them; leaves other fonts.
	virtual void AddFontTags(Font* theFont, const std::vector<FenwixString>& theTags) = 0;
};

} // namespace Fenwix

#endif
