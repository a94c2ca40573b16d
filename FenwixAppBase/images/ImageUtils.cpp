/*
 * Recolours, blends, mirrors, flips and hue-turns the 32-bit pixels of memory images, and converts
 * between RGB and HSL words. The helpers at the top work on one pixel or one value; the functions
 * below run them over a pixel array or, when colourising a palettised image, over its 256 palette
 * entries. Functions that rewrite an image's pixels fetch them with GetBits, which expands a
 * palette, and finish with BitsChanged so that data derived from the old pixels is dropped. The
 * Precache methods change no pixels: they build such derived data ahead of use.
 */
#include "images/ImageUtils.h"

#include "core/Color.h"
#include "images/ImageApp.h"
#include "images/ImageDisplayLink.h"
#include "images/MemoryImage.h"

#include <algorithm>
#include <cstring>

namespace Fenwix
{

namespace
{

// Kept as ints because hue and saturation can reach 256, one more than the byte PackHsl gives each
// of them.
struct Hsl
{
	int mHue;
	int mSaturation;
	int mLuminosity;
};

int ClampByte(int theValue)
{
	return std::min(std::max(theValue, 0), 255);
}

// Hue 0 to 256 (one turn over six sectors), saturation 0 to 256, luminosity 0 to 255.
Hsl RgbToHslValues(int r, int g, int b)
{
	int aMax = std::max(r, std::max(g, b));
	int aMin = std::min(r, std::min(g, b));
	int l = (aMax + aMin) / 2;
	int d = aMax - aMin;
	// Greys return here, so the divisions below never meet zero: with d above 0, aMax + aMin lies
	// between 1 and 509.
	if (d == 0)
		return Hsl{0, 0, l};
	int s = l <= 128 ? (d * 256) / (aMax + aMin) : (d * 256) / (512 - aMax - aMin);
	// A sector is 256 steps wide and the turn is 0x600. Pure red gives 0x500 + 255 * 256 / 255 =
	// 0x600, hence hue 256 rather than 0; pure green gives 0x200, hence 512 / 6 = 85.
	int aRawHue;
	if (r == aMax)
		aRawHue = g == aMin ? 0x500 + ((aMax - b) * 256) / d : 0x100 - ((aMax - g) * 256) / d;
	else if (g == aMax)
		aRawHue = b == aMin ? 0x100 + ((aMax - r) * 256) / d : 0x300 - ((aMax - b) * 256) / d;
	else
		aRawHue = r == aMin ? 0x300 + ((aMax - g) * 256) / d : 0x500 - ((aMax - r) * 256) / d;
	return Hsl{aRawHue / 6, s, l};
}

// Nothing is masked, so each component must already lie within 0 to 255 or it spills into its
// neighbour.
uint32_t PackRgb(int r, int g, int b)
{
	return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// 0x00RRGGBB. The hue may lie beyond one turn (a hue turned by a large delta): such sectors are
// drawn as the first one.
uint32_t HslValuesToRgb(int64_t h, int s, int l)
{
	// v is the largest channel and y the smallest, evenly placed about l. Across a sector x climbs
	// from y to v while z falls from v to y.
	double v = l <= 127 ? ((s + 255) * l) / 255 : (l + s) - (l * s) / 255;
	int y = int(2 * l - v);
	int64_t aSector = (h * 6) / 256;
	int64_t k = (h - (aSector * 256) / 6) * 6;
	// The sector start is truncated, so k can pass 255 and both ends need a cap. Hue 85 with s 255
	// and l 127 gives v = 254, y = 0, sector 1 and k = (85 - 42) * 6 = 258; z comes out at -2 and
	// is raised to 0, which yields (0, 254, 0).
	int x = std::min(int(y + ((v - y) * double(k)) / 255.0), 255);
	int z = std::max(int(((v - y) * double(k)) / -255.0 + v), 0);
	int aV = int(v);
	switch (aSector)
	{
	case 1:
		return PackRgb(z, aV, y);
	case 2:
		return PackRgb(y, aV, x);
	case 3:
		return PackRgb(y, z, aV);
	case 4:
		return PackRgb(x, y, aV);
	case 5:
		return PackRgb(aV, y, z);
	default:
		return PackRgb(aV, x, y);
	}
}

// A byte per field: the hue of a full turn is hue 0 again, and saturation stops at 255.
uint32_t PackHsl(const Hsl& theHsl)
{
	uint32_t aHue = theHsl.mHue >= 256 ? 0 : uint32_t(theHsl.mHue);
	uint32_t aSaturation = uint32_t(std::min(theHsl.mSaturation, 255));
	return (uint32_t(theHsl.mLuminosity) << 16) | (aSaturation << 8) | aHue;
}

uint32_t ColorizePixel(uint32_t thePixel, const Color& theColor)
{
	// Components below 0 act as 0; the product is formed in 64 bits so no component overflows it.
	const int aFactors[4] = {theColor.mAlpha, theColor.mRed, theColor.mGreen, theColor.mBlue};
	// One factor above 255 switches the whole pixel to division by 255. With red 510 and the
	// others 255, a channel of 100 becomes 200 in red and stays 100 elsewhere; with four factors
	// of 255 the shift applies and 100 becomes 25500 >> 8 = 99.
	bool isBrightening = std::any_of(aFactors, aFactors + 4, [](int theFactor) { return theFactor > 255; });
	uint32_t aResult = 0;
	for (int i = 0; i < 4; i++)
	{
		int aShift = 24 - 8 * i;
		int64_t aProduct = int64_t((thePixel >> aShift) & 0xFF) * std::max(aFactors[i], 0);
		int64_t aChannel = isBrightening ? std::min<int64_t>(aProduct / 255, 255) : aProduct >> 8;
		aResult |= uint32_t(aChannel) << aShift;
	}
	return aResult;
}

size_t PixelCount(const Image* theImage)
{
	return size_t(theImage->mWidth) * size_t(theImage->mHeight);
}

bool LiesInside(const Image* theImage, int theX, int theY, int theWidth, int theHeight)
{
	// The sums are formed in 64 bits because a large offset plus a large size would overflow an
	// int and could appear to fit.
	return theX >= 0 && theY >= 0 && int64_t(theX) + theWidth <= theImage->mWidth &&
		   int64_t(theY) + theHeight <= theImage->mHeight;
}

// theWeight runs from 0 (all theFrom) to 256 (all theTo); above 256 the unsigned subtraction would
// wrap. At 128, channels 200 and 100 give 38400 >> 8 = 150.
uint32_t FadePixel(uint32_t theFrom, uint32_t theTo, uint32_t theWeight)
{
	uint32_t aResult = 0;
	for (int aShift = 0; aShift < 32; aShift += 8)
	{
		uint32_t aChannel = (((theFrom >> aShift) & 0xFF) * (256 - theWeight) + ((theTo >> aShift) & 0xFF) * theWeight) >> 8;
		aResult |= aChannel << aShift;
	}
	return aResult;
}

} // namespace

void ColorizePixels(const uint32_t* theSource, uint32_t* theDest, size_t theCount, const Color& theColor)
{
	for (size_t i = 0; i < theCount; i++)
		theDest[i] = ColorizePixel(theSource[i], theColor);
}

void ColorizeInto(MemoryImage& theDest, MemoryImage& theSource, const Color& theColor)
{
	// Create releases the pixels and palette theDest had, so theDest must be a different image
	// from theSource.
	theDest.Create(theSource.mWidth, theSource.mHeight);
	size_t aCount = PixelCount(&theSource);
	if (theSource.mColorTable != nullptr)
	{
		// Only the 256 colours need recolouring; the indices are copied as they are, and theDest
		// stays palettised without pixels of its own.
		theDest.mColorTable = new uint32_t[256];
		ColorizePixels(theSource.mColorTable, theDest.mColorTable, 256, theColor);
		theDest.mColorIndices = new uint8_t[aCount];
		memcpy(theDest.mColorIndices, theSource.mColorIndices, aCount);
	}
	else
		ColorizePixels(theSource.GetBits(), theDest.GetBits(), aCount, theColor);
	theDest.BitsChanged();
}

bool CrossfadeFits(const Image& theFrom, const TRect<int>& theRect1, const Image& theTo, const TRect<int>& theRect2)
{
	int w = theRect1.mWidth;
	int h = theRect1.mHeight;
	return LiesInside(&theFrom, theRect1.mX, theRect1.mY, w, h) &&
		   LiesInside(&theTo, theRect2.mX, theRect2.mY, theRect2.mWidth, theRect2.mHeight) &&
		   LiesInside(&theTo, theRect2.mX, theRect2.mY, w, h);
}

void Crossfade(MemoryImage& theDest, MemoryImage& theFrom, const TRect<int>& theRect1, MemoryImage& theTo,
			   const TRect<int>& theRect2, double theFadeFactor)
{
	int w = theRect1.mWidth;
	int h = theRect1.mHeight;
	// A factor outside 0 to 1 (or not a number) would weigh a channel negatively.
	uint32_t aWeight = theFadeFactor >= 0.0 ? uint32_t(std::min(theFadeFactor, 1.0) * 256) : 0;
	// This discards theDest's old pixels before the sources are read, so theDest may be neither
	// theFrom nor theTo.
	theDest.Create(w, h);
	uint32_t* aDest = theDest.GetBits();
	// GetBits expands a palettised source for good: it holds plain pixels afterwards.
	const uint32_t* aFromBits = theFrom.GetBits();
	const uint32_t* aToBits = theTo.GetBits();
	for (int j = 0; j < h; j++)
		for (int i = 0; i < w; i++)
		{
			uint32_t aFromPixel = aFromBits[size_t(theRect1.mY + j) * size_t(theFrom.mWidth) + size_t(theRect1.mX + i)];
			uint32_t aToPixel = aToBits[size_t(theRect2.mY + j) * size_t(theTo.mWidth) + size_t(theRect2.mX + i)];
			aDest[size_t(j) * size_t(w) + size_t(i)] = FadePixel(aFromPixel, aToPixel, aWeight);
		}
	theDest.BitsChanged();
}

// Works in place. A null pointer or an image that is not a MemoryImage fails the cast and is left
// alone.
void ImageApp::ColorizeImage(Image* theImage, const Color& theColor)
{
	MemoryImage* anImage = dynamic_cast<MemoryImage*>(theImage);
	if (anImage == nullptr)
		return;
	if (anImage->mColorTable != nullptr)
		ColorizePixels(anImage->mColorTable, anImage->mColorTable, 256, theColor);
	else
		ColorizePixels(anImage->GetBits(), anImage->GetBits(), PixelCount(anImage), theColor);
	anImage->BitsChanged();
}

void ImageApp::MirrorImage(Image* theImage)
{
	MemoryImage* anImage = dynamic_cast<MemoryImage*>(theImage);
	if (anImage == nullptr)
		return;
	uint32_t* aBits = anImage->GetBits();
	for (int y = 0; y < anImage->mHeight; y++)
	{
		uint32_t* aRow = aBits + size_t(y) * size_t(anImage->mWidth);
		std::reverse(aRow, aRow + anImage->mWidth);
	}
	anImage->BitsChanged();
}

void ImageApp::FlipImage(Image* theImage)
{
	MemoryImage* anImage = dynamic_cast<MemoryImage*>(theImage);
	if (anImage == nullptr)
		return;
	uint32_t* aBits = anImage->GetBits();
	size_t aWidth = size_t(anImage->mWidth);
	// Stopping at half the height keeps the pairs from being swapped back; with 5 rows, 0 and 4
	// then 1 and 3 trade places and row 2 stays.
	for (int y = 0; y < anImage->mHeight / 2; y++)
	{
		uint32_t* aTop = aBits + size_t(y) * aWidth;
		std::swap_ranges(aTop, aTop + aWidth, aBits + size_t(anImage->mHeight - 1 - y) * aWidth);
	}
	anImage->BitsChanged();
}

void ImageApp::RotateImageHue(MemoryImage* theImage, int theDelta)
{
	// The same as adding 256 while the delta is negative.
	if (theDelta < 0)
		theDelta = (theDelta % 256 + 256) % 256;
	uint32_t* aBits = theImage->GetBits();
	size_t aCount = PixelCount(theImage);
	for (size_t i = 0; i < aCount; i++)
	{
		uint32_t aPixel = aBits[i];
		Hsl aHsl = RgbToHslValues((aPixel >> 16) & 0xFF, (aPixel >> 8) & 0xFF, aPixel & 0xFF);
		int64_t aHue = int64_t(aHsl.mHue) + theDelta;
		// Also folds the hue 256 of pure red: with a delta of 0 it becomes 0.
		if (aHue > 255)
			aHue -= 256;
		aBits[i] = (aPixel & 0xFF000000u) | HslValuesToRgb(aHue, aHsl.mSaturation, aHsl.mLuminosity);
	}
	theImage->BitsChanged();
}

uint32_t ImageApp::HSLToRGB(int h, int s, int l)
{
	return 0xFF000000u | HslValuesToRgb(ClampByte(h), ClampByte(s), ClampByte(l));
}

// Pure red (255, 0, 0) packs to 0xFF7FFF00: luminosity 127, saturation 256 cut to 255, hue 256
// folded to 0. HSLToRGB turns that into 0xFFFE0000, so a round trip can lose a step.
uint32_t ImageApp::RGBToHSL(int r, int g, int b)
{
	return 0xFF000000u | PackHsl(RgbToHslValues(ClampByte(r), ClampByte(g), ClampByte(b)));
}

// Luminosity sits in the red byte, saturation in the green and hue in the blue, with alpha carried
// over. Each word is read before its slot is written, so both pointers may name the same array.
void ImageApp::HSLToRGB(const uint32_t* theSource, uint32_t* theDest, int theSize)
{
	for (int i = 0; i < theSize; i++)
	{
		uint32_t aWord = theSource[i];
		uint32_t aRgb = HslValuesToRgb(aWord & 0xFF, (aWord >> 8) & 0xFF, (aWord >> 16) & 0xFF);
		theDest[i] = (aWord & 0xFF000000u) | aRgb;
	}
}

void ImageApp::RGBToHSL(const uint32_t* theSource, uint32_t* theDest, int theSize)
{
	for (int i = 0; i < theSize; i++)
	{
		uint32_t aWord = theSource[i];
		Hsl aHsl = RgbToHslValues((aWord >> 16) & 0xFF, (aWord >> 8) & 0xFF, aWord & 0xFF);
		theDest[i] = (aWord & 0xFF000000u) | PackHsl(aHsl);
	}
}

// The additive runs are classed from native words, so without a display nothing is built;
// PrecacheAlpha has no such need.
void ImageApp::PrecacheAdditive(MemoryImage* theImage)
{
	NativeDisplay* aDisplay = mImageDisplayLink != nullptr ? mImageDisplayLink->GetNativeDisplay() : nullptr;
	if (aDisplay != nullptr)
		theImage->GetRLAdditiveData(aDisplay);
}

void ImageApp::PrecacheAlpha(MemoryImage* theImage)
{
	theImage->GetRLAlphaData();
}

void ImageApp::PrecacheNative(MemoryImage* theImage)
{
	NativeDisplay* aDisplay = mImageDisplayLink != nullptr ? mImageDisplayLink->GetNativeDisplay() : nullptr;
	if (aDisplay != nullptr)
		theImage->GetNativeAlphaData(aDisplay);
}

} // namespace Fenwix
