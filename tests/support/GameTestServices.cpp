/*
 * Serves images and fonts to game code by looking at resource files without decoding any picture.
 * DecodeImage reads only the JPEG header and creates an image of that size, and GetImage and
 * GetSharedImage both go through it. GetSharedImage also remembers live images by name and
 * variant, so repeated requests share one. MakeImageFont checks that the descriptor exists and
 * hands out a FixedFont.
 */
#include "support/GameTestServices.h"

#include "core/FenwixAppBase.h"
#include "images/MemoryImage.h"

#include <cstdio>
#include <jpeglib.h>
#include <setjmp.h>
#include <sys/stat.h>

namespace Fenwix
{
namespace Test
{

FixedFont::FixedFont()
{
	mAscent = 12;
	mHeight = 16;
}

int FixedFont::StringWidth(const FenwixString& theString)
{
	return 8 * (int)theString.size();
}

namespace
{

// mManager must stay the first member: libjpeg knows only its address, and ExitOnError casts that
// back to the whole struct.
struct JpegError
{
	jpeg_error_mgr mManager;
	jmp_buf mJump;
};

// libjpeg's own error_exit ends the process, and a replacement must not return; the jump leads
// back to the setjmp in ReadJpegSize.
void ExitOnError(j_common_ptr theInfo)
{
	longjmp(reinterpret_cast<JpegError*>(theInfo->err)->mJump, 1);
}

// The size a JPEG file declares; false when the file is missing or no JPEG.
bool ReadJpegSize(const FenwixString& thePath, int* theWidth, int* theHeight)
{
	FILE* aFile = fopen(thePath.c_str(), "rb");
	if (aFile == nullptr)
		return false;
	jpeg_decompress_struct anInfo;
	JpegError anError;
	anInfo.err = jpeg_std_error(&anError.mManager);
	anError.mManager.error_exit = ExitOnError;
	bool isRead = false;
	// setjmp gives 0 at first and 1 after a jump from ExitOnError, which skips the block and
	// leaves isRead false. Both ways reach the clean-up below.
	if (setjmp(anError.mJump) == 0)
	{
		jpeg_create_decompress(&anInfo);
		jpeg_stdio_src(&anInfo, aFile);
		isRead = jpeg_read_header(&anInfo, TRUE) == JPEG_HEADER_OK;
		*theWidth = (int)anInfo.image_width;
		*theHeight = (int)anInfo.image_height;
	}
	jpeg_destroy_decompress(&anInfo);
	fclose(aFile);
	return isRead;
}

FenwixString WithSlashes(FenwixString thePath)
{
	for (char& aChar : thePath)
	{
		if (aChar == '\\')
			aChar = '/';
	}
	return thePath;
}

} // namespace

ResourceImageRef GameTestServices::GetSharedImage(const FenwixString& theFileName, const FenwixString& theVariant,
												  bool* isNew)
{
	// Upper case makes "Images/Logo" and "images/logo" one entry.
	std::pair<FenwixString, FenwixString> aKey(StringToUpper(theFileName), StringToUpper(theVariant));
	// The map holds weak references: once the last user lets go of an image, lock gives null and
	// the image is made again as new.
	if (ResourceImageRef anImage = mShared[aKey].lock())
	{
		*isNew = false;
		return anImage;
	}
	*isNew = true;
	// The variant is only part of the key; the picture comes from the file name alone. A missing
	// file stores an empty reference, so the next request tries again.
	ResourceImageRef anImage(DecodeImage(theFileName));
	mShared[aKey] = anImage;
	return anImage;
}

MemoryImage* GameTestServices::DecodeImage(const FenwixString& theFileName)
{
	int aWidth = 0;
	int aHeight = 0;
	if (!ReadJpegSize(WithSlashes(theFileName) + ".jpg", &aWidth, &aHeight))
		return nullptr;
	MemoryImage* anImage = new MemoryImage(gFenwixAppBase);
	anImage->Create(aWidth, aHeight);
	return anImage;
}

Image* GameTestServices::GetImage(const FenwixString& theFileName, bool commitBits)
{
	return DecodeImage(theFileName);
}

Font* GameTestServices::MakeImageFont(Image* theFontImage, const FenwixString& theFileName)
{
	struct stat aStat;
	// Neither the descriptor's contents nor theFontImage affects the font.
	return stat(WithSlashes(theFileName).c_str(), &aStat) == 0 ? new FixedFont() : nullptr;
}

} // namespace Test
} // namespace Fenwix
