// JPEG pictures with their alpha companions. The input is a picture, and when a second JPEG start
// (FF D8 FF) follows, that second part is the companion; otherwise the picture is its own. Both
// are loaded as the game names them, and the companion alone too, as for a picture that is only
// a mask.

#include "images/ImageLib.h"

#include "FuzzSupport.h"

#include <memory>
#include <unistd.h>

using FuzzSupport::Check;

namespace
{

size_t CompanionStart(const std::string& theBytes)
{
	static const char kStart[] = "\xFF\xD8\xFF";
	size_t aStart = theBytes.find(kStart, 1, 3);
	return aStart == std::string::npos ? 0 : aStart;
}

void CheckImage(ImageLib::Image* theImage)
{
	if (theImage == nullptr)
		return;
	Check(theImage->mWidth > 0 && theImage->mHeight > 0 && theImage->mWidth <= ImageLib::MAX_JPEG_DIMENSION &&
	          theImage->mHeight <= ImageLib::MAX_JPEG_DIMENSION && theImage->mBits != nullptr,
	      "a loaded picture of impossible size");
	// The buffer must hold every pixel: the sanitizer sees a read of the last one past its end.
	volatile uint32_t aLast = theImage->mBits[size_t(theImage->mWidth) * size_t(theImage->mHeight) - 1];
	(void)aLast;
}

void Load(const std::string& theName, bool lookForAlphaImage)
{
	std::unique_ptr<ImageLib::Image> anImage(ImageLib::GetImage(theName, lookForAlphaImage));
	CheckImage(anImage.get());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	std::string aBytes = FuzzSupport::Bytes(theData, theSize);
	size_t aSplit = CompanionStart(aBytes);
	std::string aPicture = aSplit == 0 ? aBytes : aBytes.substr(0, aSplit);
	std::string aCompanion = aSplit == 0 ? aBytes : aBytes.substr(aSplit);
	const std::string& aFolder = FuzzSupport::ScratchFolder();
	FuzzSupport::WriteFile(aFolder + "/pic.jpg", aPicture);
	FuzzSupport::WriteFile(aFolder + "/_pic.jpg", aCompanion);

	Load(aFolder + "/pic", true);
	Load(aFolder + "/PIC.JPG", false);
	unlink((aFolder + "/pic.jpg").c_str());
	Load(aFolder + "/pic", true);
	return 0;
}
