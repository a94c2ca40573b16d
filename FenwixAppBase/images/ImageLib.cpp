#include "images/ImageLib.h"

#include "core/Common.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

namespace ImageLib
{

bool gIgnoreJPEG2000Alpha = true;
bool gAutoLoadAlpha = true;
std::atomic<int> gAlphaComposeColor(0xFFFFFF);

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

// libjpeg's default error exit ends the process; this one names the file with libjpeg's reason and
// returns to the decoder's caller. Warnings and the scan count end the decode the same way.
struct ErrorExit
{
	jpeg_error_mgr mManager; // first, so that libjpeg's error pointer leads to the whole record
	jmp_buf mJumpBack;
	const char* mFileName;
};

// What a decode produces: opaque 0xAARRGGBB pixels, or, for an alpha companion, one byte per
// pixel holding the low 8 bits (the blue channel) of the pixel it would have decoded to.
enum class Output
{
	Pixels,
	AlphaPlane
};

// Everything a decode touches lives here, outside the frame that calls setjmp, so nothing is
// left indeterminate after the jump back. One of mPixels and mPlane is allocated, by Output.
struct DecodeJob
{
	jpeg_decompress_struct mInfo;
	ErrorExit mErrorExit;
	jpeg_progress_mgr mProgress;
	Output mOutput;
	uint32_t* mPixels;
	uint8_t* mPlane;
	int mWidth;
	int mHeight;
};

void ReportUnusable(const char* theFileName, const char* theReason)
{
	fprintf(stderr, "Cannot load the picture %s: %s\n", theFileName, theReason);
}

[[noreturn]] void FailDecode(j_common_ptr theInfo, const char* theReason)
{
	ErrorExit* anExit = reinterpret_cast<ErrorExit*>(theInfo->err);
	ReportUnusable(anExit->mFileName, theReason);
	longjmp(anExit->mJumpBack, 1);
}

[[noreturn]] void JumpBackOnError(j_common_ptr theInfo)
{
	char aMessage[JMSG_LENGTH_MAX];
	(*theInfo->err->format_message)(theInfo, aMessage);
	FailDecode(theInfo, aMessage);
}

// Warnings that concern only the header's extras: the pixels still decode whole.
bool IsHarmlessWarning(int theCode)
{
	return theCode == JWRN_JFIF_MAJOR || theCode == JWRN_ADOBE_XFORM || theCode == JWRN_BOGUS_ICC;
}

// A level below 0 is a warning: libjpeg would go on and fill what it could not read with grey.
void FailOnWarning(j_common_ptr theInfo, int theLevel)
{
	if (theLevel < 0 && !IsHarmlessWarning(theInfo->err->msg_code))
		JumpBackOnError(theInfo);
}

// libjpeg reports progress at every row of every scan it takes in, so the count is checked
// before a scan over the limit has cost anything.
void LimitScans(j_common_ptr theInfo)
{
	if (reinterpret_cast<j_decompress_ptr>(theInfo)->input_scan_number > MAX_JPEG_SCANS)
		FailDecode(theInfo, "more scans than a picture may have");
}

bool SizeIsSane(JDIMENSION theWidth, JDIMENSION theHeight)
{
	return theWidth > 0 && theHeight > 0 && theWidth <= JDIMENSION(MAX_JPEG_DIMENSION) &&
		   theHeight <= JDIMENSION(MAX_JPEG_DIMENSION) && int64_t(theWidth) * int64_t(theHeight) <= MAX_JPEG_PIXELS;
}

// libjpeg-turbo writes these straight into 0xAARRGGBB words with alpha 0xFF: the same pixels
// as packing its default output by hand, at a fraction of the cost.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
const J_COLOR_SPACE PIXEL_COLOR_SPACE = JCS_EXT_BGRA;
#else
const J_COLOR_SPACE PIXEL_COLOR_SPACE = JCS_EXT_ARGB;
#endif

// The output colour space that lets libjpeg write the job's buffer directly, or JCS_UNKNOWN when
// its default output must be converted row by row.
J_COLOR_SPACE DirectColorSpace(Output theOutput, J_COLOR_SPACE theFileSpace)
{
	if (theOutput == Output::AlphaPlane)
		return theFileSpace == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_UNKNOWN;
	bool isDirect = theFileSpace == JCS_GRAYSCALE || theFileSpace == JCS_YCbCr || theFileSpace == JCS_RGB;
	return isDirect ? PIXEL_COLOR_SPACE : JCS_UNKNOWN;
}

uint8_t* RowStart(DecodeJob* theJob, JDIMENSION theRow)
{
	size_t aFirst = size_t(theRow) * size_t(theJob->mWidth);
	if (theJob->mOutput == Output::Pixels)
		return reinterpret_cast<uint8_t*>(theJob->mPixels + aFirst);
	return theJob->mPlane + aFirst;
}

bool ReadDirect(DecodeJob* theJob)
{
	jpeg_decompress_struct* anInfo = &theJob->mInfo;
	JSAMPARRAY aRows = static_cast<JSAMPARRAY>((*anInfo->mem->alloc_small)(
		reinterpret_cast<j_common_ptr>(anInfo), JPOOL_IMAGE, anInfo->output_height * sizeof(JSAMPROW)));
	for (JDIMENSION y = 0; y < anInfo->output_height; y++)
		aRows[y] = RowStart(theJob, y);
	while (anInfo->output_scanline < anInfo->output_height)
	{
		JDIMENSION aLine = anInfo->output_scanline;
		if (jpeg_read_scanlines(anInfo, aRows + aLine, anInfo->output_height - aLine) == 0)
			return false;
	}
	return true;
}

// libjpeg's default output of other colour spaces (CMYK and the like) is one grey sample, or
// samples whose first three are taken as red, green and blue.
void ConvertRow(const JSAMPLE* theSamples, int theComponents, DecodeJob* theJob, JDIMENSION theRow)
{
	int aWidth = theJob->mWidth;
	if (theJob->mOutput == Output::AlphaPlane)
	{
		uint8_t* aDest = RowStart(theJob, theRow);
		int aBlue = theComponents == 1 ? 0 : 2;
		for (int i = 0; i < aWidth; i++)
			aDest[i] = theSamples[i * theComponents + aBlue];
		return;
	}
	uint32_t* aDest = theJob->mPixels + size_t(theRow) * size_t(aWidth);
	if (theComponents == 1)
	{
		for (int i = 0; i < aWidth; i++)
			aDest[i] = 0xFF000000u | (uint32_t(theSamples[i]) * 0x010101u);
		return;
	}
	for (int i = 0; i < aWidth; i++, theSamples += theComponents)
		aDest[i] = 0xFF000000u | (uint32_t(theSamples[0]) << 16) | (uint32_t(theSamples[1]) << 8) | theSamples[2];
}

bool ReadAndConvert(DecodeJob* theJob)
{
	jpeg_decompress_struct* anInfo = &theJob->mInfo;
	int aComponents = anInfo->output_components;
	if (aComponents != 1 && aComponents < 3)
		return false;
	JSAMPARRAY aRow = (*anInfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(anInfo), JPOOL_IMAGE,
												   anInfo->output_width * JDIMENSION(aComponents), 1);
	while (anInfo->output_scanline < anInfo->output_height)
	{
		JDIMENSION aLine = anInfo->output_scanline;
		if (jpeg_read_scanlines(anInfo, aRow, 1) != 1)
			return false;
		ConvertRow(aRow[0], aComponents, theJob, aLine);
	}
	return true;
}

bool AllocateOutput(DecodeJob* theJob)
{
	size_t aCount = size_t(theJob->mWidth) * size_t(theJob->mHeight);
	if (theJob->mOutput == Output::Pixels)
		theJob->mPixels = new (std::nothrow) uint32_t[aCount];
	else
		theJob->mPlane = new (std::nothrow) uint8_t[aCount];
	return theJob->mPixels != nullptr || theJob->mPlane != nullptr;
}

void CheckSize(jpeg_decompress_struct* theInfo)
{
	if (SizeIsSane(theInfo->output_width, theInfo->output_height))
		return;
	char aReason[160];
	snprintf(aReason, sizeof(aReason),
			 "it declares %u by %u pixels, where a picture may have at most %d on a side and %lld in all",
			 theInfo->output_width, theInfo->output_height, MAX_JPEG_DIMENSION,
			 static_cast<long long>(MAX_JPEG_PIXELS));
	FailDecode(reinterpret_cast<j_common_ptr>(theInfo), aReason);
}

// Runs between setjmp and a possible jump back, so it holds nothing with a destructor. Every
// failure jumps back with the file and the reason on stderr.
void DecodeInto(DecodeJob* theJob)
{
	jpeg_decompress_struct* anInfo = &theJob->mInfo;
	j_common_ptr aCommon = reinterpret_cast<j_common_ptr>(anInfo);
	jpeg_read_header(anInfo, TRUE);
	J_COLOR_SPACE aDirectSpace = DirectColorSpace(theJob->mOutput, anInfo->jpeg_color_space);
	if (aDirectSpace != JCS_UNKNOWN)
		anInfo->out_color_space = aDirectSpace;
	jpeg_calc_output_dimensions(anInfo);
	CheckSize(anInfo);
	jpeg_start_decompress(anInfo);
	theJob->mWidth = int(anInfo->output_width);
	theJob->mHeight = int(anInfo->output_height);
	if (!AllocateOutput(theJob))
		FailDecode(aCommon, "not enough memory for its pixels");
	if (!(aDirectSpace != JCS_UNKNOWN ? ReadDirect(theJob) : ReadAndConvert(theJob)))
		FailDecode(aCommon, "its colour components cannot be read as pixels");
	jpeg_finish_decompress(anInfo);
}

bool RunDecoder(DecodeJob* theJob, FILE* theFile, const char* theFileName)
{
	theJob->mInfo.err = jpeg_std_error(&theJob->mErrorExit.mManager);
	theJob->mErrorExit.mManager.error_exit = JumpBackOnError;
	theJob->mErrorExit.mManager.emit_message = FailOnWarning;
	theJob->mErrorExit.mFileName = theFileName;
	if (setjmp(theJob->mErrorExit.mJumpBack) != 0)
		return false;
	jpeg_create_decompress(&theJob->mInfo);
	theJob->mProgress.progress_monitor = LimitScans;
	theJob->mInfo.progress = &theJob->mProgress;
	jpeg_stdio_src(&theJob->mInfo, theFile);
	DecodeInto(theJob);
	return true;
}

// False, with nothing allocated, when the file cannot be opened or decoded.
bool DecodeFile(const std::string& theFileName, DecodeJob* theJob)
{
	FILE* aFile = Fenwix::OpenDataFile(theFileName, "rb");
	if (aFile == nullptr)
		return false;
	bool isDecoded = RunDecoder(theJob, aFile, theFileName.c_str());
	jpeg_destroy_decompress(&theJob->mInfo);
	fclose(aFile);
	if (isDecoded)
		return true;
	delete[] theJob->mPixels;
	delete[] theJob->mPlane;
	theJob->mPixels = nullptr;
	theJob->mPlane = nullptr;
	return false;
}

// The file a name stands for: ".jpg" (in any case) or no extension give the name with a
// lower-case ".jpg"; other extensions name no loadable file (empty result).
std::string JpegPathFor(const std::string& theName)
{
	size_t aDot = theName.rfind('.');
	size_t aSlash = theName.rfind('/');
	bool hasExtension = aDot != std::string::npos && (aSlash == std::string::npos || aSlash < aDot);
	if (!hasExtension)
		return theName + ".jpg";
	if (Fenwix::Lower(theName.substr(aDot)) != ".jpg")
		return std::string();
	return theName.substr(0, aDot) + ".jpg";
}

Image* LoadColorImage(const std::string& theName)
{
	std::string aPath = JpegPathFor(theName);
	return aPath.empty() ? nullptr : GetJPEGImage(aPath);
}

struct AlphaPlane
{
	int mWidth = 0;
	int mHeight = 0;
	std::unique_ptr<uint8_t[]> mBytes;
};

bool LoadAlphaCandidate(const std::string& theName, AlphaPlane* theAlpha)
{
	std::string aPath = JpegPathFor(theName);
	if (aPath.empty())
		return false;
	DecodeJob aJob = {};
	aJob.mOutput = Output::AlphaPlane;
	if (!DecodeFile(aPath, &aJob))
		return false;
	theAlpha->mWidth = aJob.mWidth;
	theAlpha->mHeight = aJob.mHeight;
	theAlpha->mBytes.reset(aJob.mPlane);
	return true;
}

bool FindAlphaCompanion(const std::string& theName, AlphaPlane* theAlpha)
{
	// A name ending in '_' is its own companion, whatever the other candidates hold.
	if (!theName.empty() && theName.back() == '_')
		return LoadAlphaCandidate(theName, theAlpha);
	size_t aSlash = theName.rfind('/');
	size_t aFileStart = aSlash == std::string::npos ? 0 : aSlash + 1;
	return LoadAlphaCandidate(theName.substr(0, aFileStart) + "_" + theName.substr(aFileStart), theAlpha) ||
		   LoadAlphaCandidate(theName + "_", theAlpha);
}

void TakeAlpha(Image* theColor, const AlphaPlane& theAlpha)
{
	if (theColor->mWidth != theAlpha.mWidth || theColor->mHeight != theAlpha.mHeight)
		return;
	size_t aCount = size_t(theColor->mWidth) * size_t(theColor->mHeight);
	uint32_t* aColorBits = theColor->mBits;
	const uint8_t* anAlphaBytes = theAlpha.mBytes.get();
	for (size_t i = 0; i < aCount; i++)
		aColorBits[i] = (aColorBits[i] & 0x00FFFFFFu) | (uint32_t(anAlphaBytes[i]) << 24);
}

Image* ImageFromAlpha(const AlphaPlane& theAlpha)
{
	Image* anImage = new Image(theAlpha.mWidth, theAlpha.mHeight);
	size_t aCount = size_t(theAlpha.mWidth) * size_t(theAlpha.mHeight);
	uint32_t aColor = uint32_t(gAlphaComposeColor.load());
	const uint8_t* anAlphaBytes = theAlpha.mBytes.get();
	for (size_t i = 0; i < aCount; i++)
		anImage->mBits[i] = aColor | (uint32_t(anAlphaBytes[i]) << 24);
	return anImage;
}

} // namespace

Image* GetJPEGImage(const std::string& theFileName)
{
	DecodeJob aJob = {};
	aJob.mOutput = Output::Pixels;
	if (!DecodeFile(theFileName, &aJob))
		return nullptr;
	Image* anImage = new Image();
	anImage->mWidth = aJob.mWidth;
	anImage->mHeight = aJob.mHeight;
	anImage->mBits = aJob.mPixels;
	return anImage;
}

// The companion candidates are decoded straight into alpha bytes: the same values as loading each
// candidate as an image and taking the low 8 bits of its pixels, without the full-size pixels.
Image* GetImage(std::string theFilename, bool lookForAlphaImage)
{
	if (!gAutoLoadAlpha)
		lookForAlphaImage = false;
	const std::string aName = Fenwix::ReplaceBackSlashes(theFilename);
	Image* aColor = LoadColorImage(aName);
	if (!lookForAlphaImage)
		return aColor;
	AlphaPlane anAlpha;
	if (!FindAlphaCompanion(aName, &anAlpha))
		return aColor;
	if (aColor == nullptr)
		return ImageFromAlpha(anAlpha);
	TakeAlpha(aColor, anAlpha);
	return aColor;
}

} // namespace ImageLib
