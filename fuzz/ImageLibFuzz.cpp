// JPEG pictures with their alpha companions. The input is a picture, and when a second JPEG start
// (FF D8 FF) follows, that second part is the companion; otherwise the picture is its own. Both
// are loaded as the game names them, and the companion alone too, as for a picture that is only
// a mask.
//
// Pictures up to the loader's own limits take up to a second each to decode, and an input is
// decoded up to four times; so inputs that declare more than the fuzz cap below but no more than
// the loader allows are skipped. What the loader refuses is still loaded (and refused at once).
// Under the cap the slowest input (a hundred scans over the whole picture) loads in well under a
// second, so the fuzz timeout of ten seconds is a real finding.

#include "images/ImageLib.h"

#include "FuzzSupport.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include <jpeglib.h>

using FuzzSupport::Check;

namespace
{

const int64_t FUZZ_MAX_PIXELS = 1024 * 1024;

// Everything the header read touches, outside the frame that calls setjmp.
struct HeaderRead
{
	jpeg_decompress_struct mInfo;
	jpeg_error_mgr mManager;
	jmp_buf mJumpBack;
	int64_t mPixels;
};

[[noreturn]] void JumpBack(j_common_ptr theInfo)
{
	longjmp(static_cast<HeaderRead*>(theInfo->client_data)->mJumpBack, 1);
}

void Silent(j_common_ptr, int)
{
}

void ReadHeader(HeaderRead* theRead, const std::string& theBytes)
{
	theRead->mInfo.err = jpeg_std_error(&theRead->mManager);
	theRead->mManager.error_exit = JumpBack;
	theRead->mManager.emit_message = Silent;
	if (setjmp(theRead->mJumpBack) != 0)
		return;
	jpeg_create_decompress(&theRead->mInfo);
	theRead->mInfo.client_data = theRead;
	jpeg_mem_src(&theRead->mInfo, reinterpret_cast<const unsigned char*>(theBytes.data()),
	             (unsigned long)theBytes.size());
	jpeg_read_header(&theRead->mInfo, TRUE);
	theRead->mPixels = int64_t(theRead->mInfo.image_width) * int64_t(theRead->mInfo.image_height);
}

// The picture size theBytes declare, as the loader reads it; 0 when there is no readable header.
int64_t DeclaredPixels(const std::string& theBytes)
{
	std::unique_ptr<HeaderRead> aRead(new HeaderRead());
	ReadHeader(aRead.get(), theBytes);
	jpeg_destroy_decompress(&aRead->mInfo);
	return aRead->mPixels;
}

bool IsSlowButAllowed(const std::string& theBytes)
{
	int64_t aPixels = DeclaredPixels(theBytes);
	return aPixels > FUZZ_MAX_PIXELS && aPixels <= ImageLib::MAX_JPEG_PIXELS;
}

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
	          theImage->mHeight <= ImageLib::MAX_JPEG_DIMENSION &&
	          int64_t(theImage->mWidth) * theImage->mHeight <= ImageLib::MAX_JPEG_PIXELS && theImage->mBits != nullptr,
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
	if (IsSlowButAllowed(aPicture) || IsSlowButAllowed(aCompanion))
		return -1;
	const std::string& aFolder = FuzzSupport::ScratchFolder();
	FuzzSupport::WriteFile(aFolder + "/pic.jpg", aPicture);
	FuzzSupport::WriteFile(aFolder + "/_pic.jpg", aCompanion);

	Load(aFolder + "/pic", true);
	Load(aFolder + "/PIC.JPG", false);
	unlink((aFolder + "/pic.jpg").c_str());
	Load(aFolder + "/pic", true);
	return 0;
}
