#ifndef TESTS_SUPPORT_GAMETESTSERVICES_H
#define TESTS_SUPPORT_GAMETESTSERVICES_H

// Image and font services for game tests that need the resources' sizes but not their looks:
// pictures are blank images of the size their JPEG file declares (paths relative to the working
// directory, without extension, backslashes allowed), fonts are fixed-metric fonts for any
// descriptor file that exists, so that text layout is plain arithmetic. The shared-image map is
// keyed like the application's.

#include "graphics/Font.h"
#include "resources/ResourceServices.h"

#include <map>
#include <utility>

namespace Fenwix
{
namespace Test
{

// Every character is 8 pixels wide; 16 pixels high with a 12-pixel ascent.
class FixedFont : public Font
{
public:
	FixedFont();
	int StringWidth(const FenwixString& theString) override;
	Font* Duplicate() override { return new FixedFont(*this); }
};

class GameTestServices : public ResourceServices
{
public:
	void SetAlphaComposeColor(uint32_t theColor) override {}
	ResourceImageRef GetSharedImage(const FenwixString& theFileName, const FenwixString& theVariant,
									bool* isNew) override;
	MemoryImage* DecodeImage(const FenwixString& theFileName) override;
	Image* GetImage(const FenwixString& theFileName, bool commitBits) override;
	bool HasSurface(MemoryImage* theImage) override { return false; }
	void SetWantDDSurface(MemoryImage* theImage) override {}
	Font* MakeImageFont(Image* theFontImage, const FenwixString& theFileName) override;
	void AddFontTags(Font* theFont, const std::vector<FenwixString>& theTags) override {}

private:
	std::map<std::pair<FenwixString, FenwixString>, std::weak_ptr<Image>> mShared;
};

} // namespace Test
} // namespace Fenwix

#endif
