/*
 * Writes small JPEG files for tests through libjpeg and reads them back for comparison. The public
 * writers differ only in the samples and the Encoding_t they prepare; they all end in the one
 * WriteJpeg that drives the compressor row by row. DecodeJpeg runs the opposite way and
 * DecodeWithLibjpeg repacks its samples as pixels. ReadBytes, FindStartOfFrame and WriteBytes let
 * a test alter a finished file's bytes. Files that can't be opened for encoding or decoding raise
 * exceptions, while libjpeg's own errors end the process through its standard handler.
 */
#include "support/JpegTestFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <jpeglib.h>
#include <sys/stat.h>

namespace Fenwix
{
namespace JpegTest
{

namespace
{

// Searching from index 1 skips a leading slash: "/a/b/c.jpg" makes "/a", then "/a/b", and leaves
// the file name alone. The results of mkdir are ignored because the folders often exist already.
void MakeParentFolders(const std::string& thePath)
{
	for (size_t aSlash = thePath.find('/', 1); aSlash != std::string::npos; aSlash = thePath.find('/', aSlash + 1))
		mkdir(thePath.substr(0, aSlash).c_str(), 0755);
}

// How a test file is encoded beyond its samples: plain baseline at quality 100 by default.
struct Encoding_t
{
	bool mArithmetic = false;
	// A progressive scan script; empty for one baseline scan.
	std::vector<jpeg_scan_info> mScans;
};

// theRow gives the samples of each row in turn, theComponents per pixel.
void WriteJpeg(const std::string& thePath, int theWidth, int theHeight, int theComponents,
               const std::function<const uint8_t*(int)>& theRow, const Encoding_t& theEncoding = Encoding_t())
{
	MakeParentFolders(thePath);
	FILE* aFile = fopen(thePath.c_str(), "wb");
	if (aFile == nullptr)
		throw std::runtime_error("cannot write " + thePath);
	jpeg_compress_struct anInfo;
	jpeg_error_mgr anError;
	anInfo.err = jpeg_std_error(&anError);
	jpeg_create_compress(&anInfo);
	jpeg_stdio_dest(&anInfo, aFile);
	anInfo.image_width = JDIMENSION(theWidth);
	anInfo.image_height = JDIMENSION(theHeight);
	anInfo.input_components = theComponents;
	anInfo.in_color_space = theComponents == 1 ? JCS_GRAYSCALE : theComponents == 3 ? JCS_RGB : JCS_CMYK;
	// Fills in all parameters from the colour space set above, so the quality, sampling,
	// arithmetic and scan settings must follow it or be overwritten.
	jpeg_set_defaults(&anInfo);
	jpeg_set_quality(&anInfo, 100, TRUE);
	// For colour, libjpeg samples the first component 2x2 against the chroma's 1x1 by default.
	// Lowering it to 1x1 gives all components full resolution.
	anInfo.comp_info[0].h_samp_factor = 1;
	anInfo.comp_info[0].v_samp_factor = 1;
	anInfo.arith_code = theEncoding.mArithmetic ? TRUE : FALSE;
	if (!theEncoding.mScans.empty())
	{
		// libjpeg keeps this pointer and does not copy the scans, so theEncoding must live until
		// compression has finished.
		anInfo.scan_info = theEncoding.mScans.data();
		anInfo.num_scans = int(theEncoding.mScans.size());
	}
	jpeg_start_compress(&anInfo, TRUE);
	while (anInfo.next_scanline < anInfo.image_height)
	{
		// The cast only satisfies libjpeg's signature; the compressor reads the row. Each call
		// moves next_scanline on, which ends the loop.
		JSAMPROW aRow = const_cast<JSAMPROW>(theRow(int(anInfo.next_scanline)));
		jpeg_write_scanlines(&anInfo, &aRow, 1);
	}
	jpeg_finish_compress(&anInfo);
	jpeg_destroy_compress(&anInfo);
	if (fclose(aFile) != 0)
		throw std::runtime_error("cannot write " + thePath);
}

void WriteJpeg(const std::string& thePath, int theWidth, int theHeight, int theComponents,
               const std::vector<uint8_t>& theSamples)
{
	size_t aRowSize = size_t(theWidth) * size_t(theComponents);
	// Checked before the file is opened, so a mismatch leaves no file behind, and the row lookup
	// below stays in range. A 4x2 colour picture needs 12 * 2 = 24 samples.
	if (theSamples.size() != aRowSize * size_t(theHeight))
		throw std::invalid_argument("sample count does not match the size: " + thePath);
	WriteJpeg(thePath, theWidth, theHeight, theComponents,
	          [&](int theRow) { return &theSamples[size_t(theRow) * aRowSize]; });
}

void WriteUniformGreyJpeg(const std::string& thePath, int theWidth, int theHeight, uint8_t theValue,
                          const Encoding_t& theEncoding)
{
	// The same row serves for the whole height, so memory grows with the width and not the area,
	// which keeps very tall pictures affordable.
	std::vector<uint8_t> aRow(size_t(theWidth), theValue);
	WriteJpeg(thePath, theWidth, theHeight, 1, [&](int) { return aRow.data(); }, theEncoding);
}

// theFirst and theLast bound the band of coefficients in zigzag order, 0 being the DC. theLow is
// the lowest bit this scan sends and theHigh the one the scan before it reached, 0 for a first
// pass.
jpeg_scan_info GreyScan(int theFirst, int theLast, int theHigh, int theLow)
{
	jpeg_scan_info aScan = {};
	aScan.comps_in_scan = 1;
	aScan.component_index[0] = 0;
	aScan.Ss = theFirst;
	aScan.Se = theLast;
	aScan.Ah = theHigh;
	aScan.Al = theLow;
	return aScan;
}

} // namespace

void WriteGreyJpeg(const std::string& thePath, int theWidth, int theHeight, const std::vector<uint8_t>& theSamples)
{
	WriteJpeg(thePath, theWidth, theHeight, 1, theSamples);
}

void WriteGreyJpeg(const std::string& thePath, int theWidth, int theHeight, uint8_t theValue)
{
	WriteGreyJpeg(thePath, theWidth, theHeight, std::vector<uint8_t>(size_t(theWidth) * size_t(theHeight), theValue));
}

void WriteColorJpeg(const std::string& thePath, int theWidth, int theHeight, const std::vector<uint8_t>& theSamples)
{
	WriteJpeg(thePath, theWidth, theHeight, 3, theSamples);
}

void WriteColorJpeg(const std::string& thePath, int theWidth, int theHeight, uint32_t theRgb)
{
	std::vector<uint8_t> aSamples;
	// The casts keep the low byte of each shift: 0x336699 gives 0x33, 0x66, 0x99, and bits above
	// 23 are dropped.
	for (int i = 0; i < theWidth * theHeight; i++)
	{
		aSamples.push_back(uint8_t(theRgb >> 16));
		aSamples.push_back(uint8_t(theRgb >> 8));
		aSamples.push_back(uint8_t(theRgb));
	}
	WriteColorJpeg(thePath, theWidth, theHeight, aSamples);
}

void WriteArithmeticGreyJpeg(const std::string& thePath, int theWidth, int theHeight, uint8_t theValue)
{
	Encoding_t anEncoding;
	anEncoding.mArithmetic = true;
	WriteUniformGreyJpeg(thePath, theWidth, theHeight, theValue, anEncoding);
}

// libjpeg allows a coefficient's bits in at most 11 steps (the first and ten refinements).
void WriteProgressiveGreyJpeg(const std::string& thePath, int theWidth, int theHeight, uint8_t theValue, int theScans)
{
	const int kStepsPerCoefficient = 11;
	// One DC scan and 11 steps for each of the 63 AC coefficients: 1 + 63 * 11 = 694.
	if (theScans < 1 || theScans > 1 + 63 * kStepsPerCoefficient)
		throw std::invalid_argument("no progressive script has that many scans");
	Encoding_t anEncoding;
	// A progressive file must send the DC before any AC scan and may not mix the two in one scan.
	anEncoding.mScans.push_back(GreyScan(0, 0, 0, 0));
	// Spends the remaining scans one coefficient at a time, up to 11 each. With 14 scans, 13 are
	// left after the DC: coefficient 1 takes 11 and coefficient 2 the last 2. Coefficients that
	// get no scan decode as zero, which they are in a uniform picture.
	for (int aLeft = theScans - 1, k = 1; aLeft > 0; k++)
	{
		int aSteps = std::min(aLeft, kStepsPerCoefficient);
		// The first pass stops at bit aSteps - 1 and each refinement adds the next lower one down
		// to 0. For 2 steps the (high, low) pairs are (0, 1) and (1, 0); each high must equal the
		// low before it.
		anEncoding.mScans.push_back(GreyScan(k, k, 0, aSteps - 1));
		for (int aLow = aSteps - 2; aLow >= 0; aLow--)
			anEncoding.mScans.push_back(GreyScan(k, k, aLow + 1, aLow));
		aLeft -= aSteps;
	}
	WriteUniformGreyJpeg(thePath, theWidth, theHeight, theValue, anEncoding);
}

void WriteCmykJpeg(const std::string& thePath, int theWidth, int theHeight, const std::vector<uint8_t>& theSamples)
{
	WriteJpeg(thePath, theWidth, theHeight, 4, theSamples);
}

JpegSamples DecodeJpeg(const std::string& thePath)
{
	FILE* aFile = fopen(thePath.c_str(), "rb");
	if (aFile == nullptr)
		throw std::runtime_error("cannot read " + thePath);
	jpeg_decompress_struct anInfo;
	jpeg_error_mgr anError;
	anInfo.err = jpeg_std_error(&anError);
	jpeg_create_decompress(&anInfo);
	jpeg_stdio_src(&anInfo, aFile);
	jpeg_read_header(&anInfo, TRUE);
	jpeg_start_decompress(&anInfo);
	JpegSamples aDecoded;
	// The output size and component count are settled by jpeg_start_decompress, so they are read
	// only after it.
	aDecoded.mWidth = static_cast<int>(anInfo.output_width);
	aDecoded.mHeight = static_cast<int>(anInfo.output_height);
	aDecoded.mComponents = anInfo.output_components;
	const size_t aRowSize = size_t(aDecoded.mWidth) * size_t(aDecoded.mComponents);
	aDecoded.mSamples.resize(aRowSize * size_t(aDecoded.mHeight));
	while (anInfo.output_scanline < anInfo.output_height)
	{
		// The row's place follows from output_scanline, which jpeg_read_scanlines advances, so
		// each row lands behind the previous one.
		JSAMPROW aRow = &aDecoded.mSamples[anInfo.output_scanline * aRowSize];
		jpeg_read_scanlines(&anInfo, &aRow, 1);
	}
	jpeg_finish_decompress(&anInfo);
	jpeg_destroy_decompress(&anInfo);
	fclose(aFile);
	return aDecoded;
}

std::vector<uint32_t> DecodeWithLibjpeg(const std::string& thePath)
{
	JpegSamples aDecoded = DecodeJpeg(thePath);
	std::vector<uint32_t> aPixels;
	const size_t aStep = size_t(aDecoded.mComponents);
	// Steps by whole pixels, so with four components the fourth sample is passed over.
	for (size_t i = 0; i < aDecoded.mSamples.size(); i += aStep)
	{
		bool isGrey = aStep == 1;
		uint32_t r = aDecoded.mSamples[i];
		uint32_t g = isGrey ? r : aDecoded.mSamples[i + 1];
		uint32_t b = isGrey ? r : aDecoded.mSamples[i + 2];
		aPixels.push_back(0xFF000000u | (r << 16) | (g << 8) | b);
	}
	return aPixels;
}

std::vector<uint8_t> ReadBytes(const std::string& thePath)
{
	std::ifstream aFile(thePath, std::ios::binary);
	// A file that can't be opened gives an empty vector, not an exception.
	return std::vector<uint8_t>(std::istreambuf_iterator<char>(aFile), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& thePath, const std::vector<uint8_t>& theBytes)
{
	MakeParentFolders(thePath);
	std::ofstream aFile(thePath, std::ios::binary);
	aFile.write(reinterpret_cast<const char*>(theBytes.data()), std::streamsize(theBytes.size()));
}

size_t FindStartOfFrame(const std::vector<uint8_t>& theBytes)
{
	// The bound keeps the height at + 5 and the width at + 7 and + 8 inside the data. Only the
	// baseline marker matches; a progressive file has 0xFF 0xC2 instead.
	for (size_t i = 0; i + 8 < theBytes.size(); i++)
		if (theBytes[i] == 0xFF && theBytes[i + 1] == 0xC0)
			return i;
	throw std::runtime_error("no start of frame");
}

} // namespace JpegTest
} // namespace Fenwix
