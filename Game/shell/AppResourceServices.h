#ifndef GAME_SHELL_APPRESOURCESERVICES_H
#define GAME_SHELL_APPRESOURCESERVICES_H

#include "resources/ResourceServices.h"

namespace Fenwix
{

class FenwixAppBase;

// The resource manager's loaders as the running application has them: image files and the shared
// image map of the application object, and image fonts from font descriptor files.
class AppResourceServices : public ResourceServices
{
public:
	explicit AppResourceServices(FenwixAppBase* theApp) : mApp(theApp) {}

	void SetAlphaComposeColor(uint32_t theColor) override;
	ResourceImageRef GetSharedImage(const FenwixString& theFileName, const FenwixString& theVariant,
									bool* isNew) override;
	MemoryImage* DecodeImage(const FenwixString& theFileName) override;
	Image* GetImage(const FenwixString& theFileName, bool commitBits) override;
	bool HasSurface(MemoryImage* theImage) override { return false; }
	void SetWantDDSurface(MemoryImage* theImage) override {}
	Font* MakeImageFont(Image* theFontImage, const FenwixString& theFileName) override;
	void AddFontTags(Font* theFont, const std::vector<FenwixString>& theTags) override;

private:
	FenwixAppBase* mApp;
};

} // namespace Fenwix

#endif
