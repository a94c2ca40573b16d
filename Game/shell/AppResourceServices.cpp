/*
 * Passes the resource manager's image and font requests on to the application object and the image
 * library. Shared images come back tied to their handle, and fonts only when their data was
 * initialised; AddFontTags then completes an image font with its tags. The application object must
 * stay alive for as long as these loaders are used.
 */
#include "shell/AppResourceServices.h"

#include "core/FenwixAppBase.h"
#include "graphics/FontData.h"
#include "graphics/ImageFont.h"
#include "images/ImageLib.h"
#include "images/MemoryImage.h"
#include "images/SharedImage.h"

#include <memory>

namespace Fenwix
{

void AppResourceServices::SetAlphaComposeColor(uint32_t theColor)
{
	// This is a global of the image library, so the colour stays set until something assigns
	// another.
	ImageLib::gAlphaComposeColor = (int)theColor;
}

// The returned reference keeps a handle on the shared entry for as long as the manager holds it.
ResourceImageRef AppResourceServices::GetSharedImage(const FenwixString& theFileName, const FenwixString& theVariant,
													 bool* isNew)
{
	std::shared_ptr<SharedImageRef> aHandle =
		std::make_shared<SharedImageRef>(mApp->GetSharedImage(theFileName, theVariant, isNew));
	Image* anImage = *aHandle;
	// Without an image the handle is released on return and the caller gets an empty reference.
	if (anImage == nullptr)
		return ResourceImageRef();
	return ResourceImageRef(aHandle, anImage);
}

MemoryImage* AppResourceServices::DecodeImage(const FenwixString& theFileName)
{
	return mApp->GetImage(theFileName, false);
}

Image* AppResourceServices::GetImage(const FenwixString& theFileName, bool commitBits)
{
	return mApp->GetImage(theFileName, commitBits);
}

Font* AppResourceServices::MakeImageFont(Image* theFontImage, const FenwixString& theFileName)
{
	ImageFont* aFont = theFontImage != nullptr ? new ImageFont(theFontImage, theFileName) : new ImageFont(mApp, theFileName);
	// A font whose data did not load still exists as an object, so it is deleted here and the
	// caller sees only null.
	if (aFont->mFontData == nullptr || !aFont->mFontData->mInitialized)
	{
		delete aFont;
		return nullptr;
	}
	return aFont;
}

void AppResourceServices::AddFontTags(Font* theFont, const std::vector<FenwixString>& theTags)
{
	ImageFont* aFont = dynamic_cast<ImageFont*>(theFont);
	if (aFont == nullptr)
		return;
	for (const FenwixString& aTag : theTags)
		aFont->AddTag(aTag);
	// Prepared once, after the last tag has been added.
	aFont->Prepare();
}

} // namespace Fenwix
