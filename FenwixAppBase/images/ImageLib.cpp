#include "images/ImageLib.h"

#include "core/Common.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>

namespace ImageLib
{

bool gIgnoreJPEG2000Alpha = true;
bool gAutoLoadAlpha = true;
int gAlphaComposeColor = 0xFFFFFF;

Image::Image() : mWidth(0), mHeight(0), mBits(nullptr)
{
}

Image::Image(int theWidth, int theHeight) : mWidth(theWidth), mHeight(theHeight), mBits(nullptr)
{
	FENWIX_ASSERT(theWidth >= 0 && theHeight >= 0);
	mBits = new uint32_t[size_t(theWidth) * size_t(theHeight)];
}

Image::~Image()
{
	delete[] mBits;
}

int Image::GetWidth()
{
	return mWidth;
}

int Image::GetHeight()
{
	return mHeight;
}

uint32_t* Image::GetBits()
{
	return mBits;
}

namespace
{

// libjpeg's default error exit ends the process; this one returns to the decoder's caller.
struct ErrorExit
{
	jpeg_error_mgr mManager; // first, so that libjpeg's error pointer leads to the whole record
	jmp_buf mJumpBack;
};

// Everything a decode touches lives here, outside the frame that calls setjmp, so nothing is
// left indeterminate after the jump back.
struct DecodeJob
{
	jpeg_decompress_struct mInfo;
	ErrorExit mErrorExit;
	uint32_t* mPixels;
	int mWidth;
	int mHeight;
};

[[noreturn]] void JumpBackOnError(j_common_ptr theInfo)
{
	(*theInfo->err->output_message)(theInfo);
	longjmp(reinterpret_cast<ErrorExit*>(theInfo->err)->mJumpBack, 1);
}

bool SizeIsSane(JDIMENSION theWidth, JDIMENSION theHeight)
{
	return theWidth > 0 && theHeight > 0 && theWidth <= JDIMENSION(MAX_JPEG_DIMENSION) &&
		   theHeight <= JDIMENSION(MAX_JPEG_DIMENSION) && int64_t(theWidth) * int64_t(theHeight) <= MAX_JPEG_PIXELS;
}

void ConvertRow(const JSAMPLE* theSamples, int theComponents, uint32_t* theDest, int theWidth)
{
	if (theComponents == 1)
	{
		for (int i = 0; i < theWidth; i++)
			theDest[i] = 0xFF000000u | (uint32_t(theSamples[i]) * 0x010101u);
		return;
	}
	for (int i = 0; i < theWidth; i++, theSamples += theComponents)
		theDest[i] = 0xFF000000u | (uint32_t(theSamples[0]) << 16) | (uint32_t(theSamples[1]) << 8) | theSamples[2];
}

// Runs between setjmp and a possible jump back, so it holds nothing with a destructor.
bool DecodePixels(DecodeJob* theJob, const char* theFileName)
{
	jpeg_decompress_struct* anInfo = &theJob->mInfo;
	jpeg_read_header(anInfo, TRUE);
	jpeg_calc_output_dimensions(anInfo);
	if (!SizeIsSane(anInfo->output_width, anInfo->output_height))
	{
		fprintf(stderr, "JPEG image too large: %s (%u by %u)\n", theFileName, anInfo->output_width,
				anInfo->output_height);
		return false;
	}
	jpeg_start_decompress(anInfo);
	theJob->mWidth = int(anInfo->output_width);
	theJob->mHeight = int(anInfo->output_height);
	int aComponents = anInfo->output_components;
	if (aComponents != 1 && aComponents < 3)
		return false;
	JSAMPARRAY aRow = (*anInfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(anInfo), JPOOL_IMAGE,
												   anInfo->output_width * JDIMENSION(aComponents), 1);
	theJob->mPixels = new (std::nothrow) uint32_t[size_t(theJob->mWidth) * size_t(theJob->mHeight)];
	if (theJob->mPixels == nullptr)
		return false;
	while (anInfo->output_scanline < anInfo->output_height)
	{
		size_t aLine = anInfo->output_scanline;
		if (jpeg_read_scanlines(anInfo, aRow, 1) != 1)
			return false;
		ConvertRow(aRow[0], aComponents, theJob->mPixels + aLine * size_t(theJob->mWidth), theJob->mWidth);
	}
	jpeg_finish_decompress(anInfo);
	return true;
}

bool RunDecoder(DecodeJob* theJob, FILE* theFile, const char* theFileName)
{
	theJob->mInfo.err = jpeg_std_error(&theJob->mErrorExit.mManager);
	theJob->mErrorExit.mManager.error_exit = JumpBackOnError;
	if (setjmp(theJob->mErrorExit.mJumpBack) != 0)
		return false;
	jpeg_create_decompress(&theJob->mInfo);
	jpeg_stdio_src(&theJob->mInfo, theFile);
	return DecodePixels(theJob, theFileName);
}

Image* LoadColorImage(const std::string& theName)
{
	size_t aDot = theName.rfind('.');
	size_t aSlash = theName.rfind('/');
	bool hasExtension = aDot != std::string::npos && (aSlash == std::string::npos || aSlash < aDot);
	if (!hasExtension)
		return GetJPEGImage(theName + ".jpg");
	if (Fenwix::Lower(theName.substr(aDot)) != ".jpg")
		return nullptr;
	return GetJPEGImage(theName.substr(0, aDot) + ".jpg");
}

Image* FindAlphaCompanion(const std::string& theName)
{
	// A name ending in '_' is its own companion, whatever the other candidates hold.
	if (!theName.empty() && theName.back() == '_')
		return GetImage(theName, false);
	size_t aSlash = theName.rfind('/');
	size_t aFileStart = aSlash == std::string::npos ? 0 : aSlash + 1;
	Image* anAlpha = GetImage(theName.substr(0, aFileStart) + "_" + theName.substr(aFileStart), false);
	if (anAlpha == nullptr)
		anAlpha = GetImage(theName + "_", false);
	return anAlpha;
}

void TakeAlpha(Image* theColor, const Image* theAlpha)
{
	if (theColor->mWidth != theAlpha->mWidth || theColor->mHeight != theAlpha->mHeight)
		return;
	size_t aCount = size_t(theColor->mWidth) * size_t(theColor->mHeight);
	uint32_t* aColorBits = theColor->mBits;
	const uint32_t* anAlphaBits = theAlpha->mBits;
	for (size_t i = 0; i < aCount; i++)
		aColorBits[i] = (aColorBits[i] & 0x00FFFFFFu) | (anAlphaBits[i] << 24);
}

void ComposeAlphaAlone(Image* theAlpha)
{
	size_t aCount = size_t(theAlpha->mWidth) * size_t(theAlpha->mHeight);
	uint32_t aColor = uint32_t(gAlphaComposeColor);
	uint32_t* aBits = theAlpha->mBits;
	for (size_t i = 0; i < aCount; i++)
		aBits[i] = aColor | (aBits[i] << 24);
}

} // namespace

Image* GetJPEGImage(const std::string& theFileName)
{
	FILE* aFile = Fenwix::OpenDataFile(theFileName, "rb");
	if (aFile == nullptr)
		return nullptr;
	DecodeJob aJob = {};
	bool isDecoded = RunDecoder(&aJob, aFile, theFileName.c_str());
	jpeg_destroy_decompress(&aJob.mInfo);
	fclose(aFile);
	if (!isDecoded)
	{
		delete[] aJob.mPixels;
		return nullptr;
	}
	Image* anImage = new Image();
	anImage->mWidth = aJob.mWidth;
	anImage->mHeight = aJob.mHeight;
	anImage->mBits = aJob.mPixels;
	return anImage;
}

Image* GetImage(std::string theFilename, bool lookForAlphaImage)
{
	if (!gAutoLoadAlpha)
		lookForAlphaImage = false;
	const std::string aName = Fenwix::ReplaceBackSlashes(theFilename);
	Image* aColor = LoadColorImage(aName);
	if (!lookForAlphaImage)
		return aColor;
	Image* anAlpha = FindAlphaCompanion(aName);
	if (anAlpha == nullptr)
		return aColor;
	if (aColor == nullptr)
	{
		ComposeAlphaAlone(anAlpha);
		return anAlpha;
	}
	TakeAlpha(aColor, anAlpha);
	delete anAlpha;
	return aColor;
}

} // namespace ImageLib
