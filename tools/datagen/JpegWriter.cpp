/*
 * Compresses pictures to JPEG in memory before writing them out, and decodes JPEG files back into
 * samples. Both directions work alike: an outer function owns the job structure, an inner one
 * makes the libjpeg calls behind a setjmp, and the outer one then destroys the libjpeg object
 * whether or not the work succeeded. A libjpeg error thus becomes a false return with its message,
 * instead of ending the program.
 */
#include "JpegWriter.h"

#include "Output.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <jpeglib.h>

namespace Fenwix
{
namespace DataGen
{

namespace
{
// libjpeg's errors jump back to the call that started the work, with the message kept.
struct ErrorExit
{
	// Must stay the first member: libjpeg only knows this part, and JumpBack casts its address
	// back to the whole ErrorExit.
	jpeg_error_mgr mManager;
	jmp_buf mJumpBack;
	char mMessage[JMSG_LENGTH_MAX];
};

void JumpBack(j_common_ptr theInfo)
{
	ErrorExit* anExit = reinterpret_cast<ErrorExit*>(theInfo->err);
	(*theInfo->err->format_message)(theInfo, anExit->mMessage);
	// libjpeg does not expect error_exit to return. The 1 makes the waiting setjmp return
	// non-zero, which its caller takes as failure.
	longjmp(anExit->mJumpBack, 1);
}

void InstallErrorExit(ErrorExit& theExit)
{
	// This fills in all the standard handlers, so the replacement has to follow it. The standard
	// error_exit would end the process.
	jpeg_std_error(&theExit.mManager);
	theExit.mManager.error_exit = JumpBack;
	theExit.mMessage[0] = '\0';
}

// Everything a compression touches lives here, outside the frame that calls setjmp, so a jump
// back skips no destructor.
struct Compression
{
	jpeg_compress_struct mInfo;
	ErrorExit mErrors;
	unsigned char* mBytes = nullptr;
	unsigned long mSize = 0;
};

// What Compress needs to know of a picture. The samples are borrowed, carry no length and are read
// as mHeight unpadded rows of mWidth * mComponents bytes, so the caller must make sure that many
// exist.
struct Picture
{
	int mWidth;
	int mHeight;
	int mComponents;
	J_COLOR_SPACE mSpace;
	const uint8_t* mSamples;
	int mQuality;
};

// False, with libjpeg's message in the job, when libjpeg reports an error.
bool CompressToMemory(Compression* theJob, const Picture& thePicture)
{
	theJob->mInfo.err = &theJob->mErrors.mManager;
	InstallErrorExit(theJob->mErrors);
	jpeg_create_compress(&theJob->mInfo);
	// Returns 0 when first passed. An error in a later libjpeg call comes back here with 1. The
	// function keeps no local object with a destructor, since the jump would skip it.
	if (setjmp(theJob->mErrors.mJumpBack) != 0)
		return false;
	jpeg_mem_dest(&theJob->mInfo, &theJob->mBytes, &theJob->mSize);
	theJob->mInfo.image_width = static_cast<JDIMENSION>(thePicture.mWidth);
	theJob->mInfo.image_height = static_cast<JDIMENSION>(thePicture.mHeight);
	theJob->mInfo.input_components = thePicture.mComponents;
	theJob->mInfo.in_color_space = thePicture.mSpace;
	// The defaults depend on the input colour space, so that is set before, and the quality after,
	// as this call would reset it.
	jpeg_set_defaults(&theJob->mInfo);
	jpeg_set_quality(&theJob->mInfo, thePicture.mQuality, TRUE);
	jpeg_start_compress(&theJob->mInfo, TRUE);
	const size_t aStride = static_cast<size_t>(thePicture.mWidth) * thePicture.mComponents;
	// libjpeg advances next_scanline itself with each row written, so the loop needs no counter of
	// its own.
	while (theJob->mInfo.next_scanline < theJob->mInfo.image_height)
	{
		// The interface wants a non-const row pointer, though compressing only reads the samples.
		JSAMPROW aRow = const_cast<uint8_t*>(thePicture.mSamples + theJob->mInfo.next_scanline * aStride);
		jpeg_write_scanlines(&theJob->mInfo, &aRow, 1);
	}
	jpeg_finish_compress(&theJob->mInfo);
	return true;
}

bool Compress(const std::string& thePath, const Picture& thePicture)
{
	if (thePicture.mWidth <= 0 || thePicture.mHeight <= 0)
		return Fail("picture without pixels: " + thePath);
	Compression aJob;
	bool isCompressed = CompressToMemory(&aJob, thePicture);
	jpeg_destroy_compress(&aJob.mInfo);
	std::string aBytes = aJob.mBytes != nullptr ? std::string(reinterpret_cast<char*>(aJob.mBytes), aJob.mSize) : "";
	// The finished picture lies in a malloc buffer that libjpeg leaves to the caller, and
	// destroying the compressor does not release it.
	std::free(aJob.mBytes);
	if (!isCompressed)
		return Fail("cannot compress " + thePath + ": " + aJob.mErrors.mMessage);
	return WriteFileBytes(thePath, aBytes.data(), aBytes.size());
}

struct Decompression
{
	jpeg_decompress_struct mInfo;
	ErrorExit mErrors;
};

bool DecompressFromMemory(Decompression* theJob, const std::string& theBytes, DecodedJpeg* theResult)
{
	theJob->mInfo.err = &theJob->mErrors.mManager;
	InstallErrorExit(theJob->mErrors);
	jpeg_create_decompress(&theJob->mInfo);
	if (setjmp(theJob->mErrors.mJumpBack) != 0)
		return false;
	jpeg_mem_src(&theJob->mInfo, reinterpret_cast<const unsigned char*>(theBytes.data()),
	             static_cast<unsigned long>(theBytes.size()));
	jpeg_read_header(&theJob->mInfo, TRUE);
	// The output size and component count are settled only by this call, so the sample buffer is
	// sized after it.
	jpeg_start_decompress(&theJob->mInfo);
	theResult->mWidth = static_cast<int>(theJob->mInfo.output_width);
	theResult->mHeight = static_cast<int>(theJob->mInfo.output_height);
	theResult->mComponents = theJob->mInfo.output_components;
	const size_t aStride = static_cast<size_t>(theResult->mWidth) * theResult->mComponents;
	theResult->mSamples.resize(aStride * theResult->mHeight);
	while (theJob->mInfo.output_scanline < theJob->mInfo.output_height)
	{
		JSAMPROW aRow = &theResult->mSamples[theJob->mInfo.output_scanline * aStride];
		jpeg_read_scanlines(&theJob->mInfo, &aRow, 1);
	}
	jpeg_finish_decompress(&theJob->mInfo);
	return true;
}
} // namespace

bool WriteColorJpeg(const std::string& thePath, const Raster& theRaster, int theQuality)
{
	return Compress(thePath, Picture{theRaster.Width(), theRaster.Height(), 3, JCS_RGB, theRaster.ColorBytes().data(),
	                                 theQuality});
}

bool WriteGreyJpeg(const std::string& thePath, int theWidth, int theHeight, const std::vector<uint8_t>& theSamples,
                   int theQuality)
{
	// The pointer passed on has no length, so a short vector would be read past its end: 16 by 8
	// needs exactly 128 samples.
	if (theSamples.size() != static_cast<size_t>(theWidth) * static_cast<size_t>(theHeight))
		return Fail("grey picture with the wrong number of samples: " + thePath);
	return Compress(thePath, Picture{theWidth, theHeight, 1, JCS_GRAYSCALE, theSamples.data(), theQuality});
}

bool DecodeJpeg(const std::string& thePath, DecodedJpeg& theResult)
{
	std::ifstream aStream(thePath, std::ios::binary);
	std::string aBytes((std::istreambuf_iterator<char>(aStream)), std::istreambuf_iterator<char>());
	// A file that did not open leaves the stream failed but not at its end. An empty one passes
	// here and is caught by the next test.
	if (!aStream.good() && !aStream.eof())
		return Fail("cannot read back " + thePath);
	if (aBytes.empty())
		return Fail("cannot read back " + thePath);
	// Drops whatever an earlier decode left. After a failure the result may still hold a size and
	// some rows, so only the return value tells whether it is usable.
	theResult = DecodedJpeg();
	Decompression aJob;
	bool isDecoded = DecompressFromMemory(&aJob, aBytes, &theResult);
	jpeg_destroy_decompress(&aJob.mInfo);
	return isDecoded || Fail("cannot decode " + thePath + ": " + aJob.mErrors.mMessage);
}

} // namespace DataGen
} // namespace Fenwix
