#include "display/DisplayApp.h"

#include "display/DDImage.h"
#include "images/ImageLib.h"
#include "images/ImageUtils.h"

#include <memory>

namespace Fenwix
{

// Every image the application makes is a display image bound to its display device (none before
// the window exists: the image then lives as a memory image).
DDImage* DisplayApp::NewImage()
{
	return new DDImage(mDDInterface);
}

DDImage* DisplayApp::GetImage(const FenwixString& theFileName, bool commitBits)
{
	std::unique_ptr<ImageLib::Image> aLoaded(ImageLib::GetImage(theFileName, true));
	if (aLoaded == nullptr)
		return nullptr;
	DDImage* anImage = NewImage();
	anImage->SetBits(aLoaded->GetBits(), aLoaded->GetWidth(), aLoaded->GetHeight(), commitBits);
	anImage->mFilePath = theFileName;
	return anImage;
}

// The new pixels start transparent; the source is drawn white in normal mode, clipped to the new
// image, so that the rectangle lands at (0, 0).
DDImage* DisplayApp::CopyImage(Image* theImage, const TRect<int>& theRect)
{
	DDImage* aCopy = NewImage();
	aCopy->Create(theRect.mWidth, theRect.mHeight);
	aCopy->BltClipped(theImage, -theRect.mX, -theRect.mY, TRect<int>(0, 0, theImage->mWidth, theImage->mHeight),
					  TRect<int>(0, 0, aCopy->mWidth, aCopy->mHeight), Color::White, DRAWMODE_NORMAL);
	aCopy->CopyAttributes(theImage);
	return aCopy;
}

DDImage* DisplayApp::CopyImage(Image* theImage)
{
	return CopyImage(theImage, TRect<int>(0, 0, theImage->mWidth, theImage->mHeight));
}

DDImage* DisplayApp::CreateCrossfadeImage(Image* theImage1, const TRect<int>& theRect1, Image* theImage2,
										  const TRect<int>& theRect2, double theFadeFactor)
{
	MemoryImage* aFrom = dynamic_cast<MemoryImage*>(theImage1);
	MemoryImage* aTo = dynamic_cast<MemoryImage*>(theImage2);
	if (aFrom == nullptr || aTo == nullptr || !CrossfadeFits(*aFrom, theRect1, *aTo, theRect2))
		return nullptr;
	DDImage* aFade = NewImage();
	Crossfade(*aFade, *aFrom, theRect1, *aTo, theRect2, theFadeFactor);
	return aFade;
}

DDImage* DisplayApp::CreateColorizedImage(Image* theImage, const Color& theColor)
{
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	if (aSource == nullptr)
		return nullptr;
	DDImage* anImage = NewImage();
	ColorizeInto(*anImage, *aSource, theColor);
	return anImage;
}

DDImage* DisplayApp::MakeSharedImage(const FenwixString& theFileName)
{
	if (!theFileName.empty() && theFileName[0] == '!')
		return NewImage();
	return GetImage(theFileName, false);
}

SharedImageRef DisplayApp::GetSharedImage(const FenwixString& theFileName, const FenwixString& theVariant,
										  bool* isNew)
{
	return mSharedImages.Get(theFileName, theVariant, isNew, [this, &theFileName] { return MakeSharedImage(theFileName); });
}

void DisplayApp::CleanSharedImages()
{
	mSharedImages.Clean();
}

void DisplayApp::ReleaseSharedImages()
{
	mSharedImages.Release();
}

} // namespace Fenwix
