/*
 * Converts colours between separate channels, 32-bit integers packed as alpha, red, green, blue,
 * and the byte layout of FenwixRGBA. Channels stay plain ints between the two ends, so their range
 * matters on the way out: ToInt merges them unmasked, while ToRGBA keeps the low byte of each.
 * Equality compares the stored ints, not the packed results.
 */
#include "core/Color.h"

namespace Fenwix
{

const Color Color::Black(0, 0, 0, 255);
const Color Color::White(255, 255, 255, 255);

namespace
{
// Writes through an out-of-range index land here and change no colour.
int gColorScratch = 0;
}

Color::Color() : mRed(0), mGreen(0), mBlue(0), mAlpha(255)
{
}

// 0x00FF8000 becomes red 255, green 128, blue 0, alpha 255. Since a zero top byte means opaque
// here, a fully transparent colour needs a constructor that takes theAlpha.
Color::Color(int theColor)
	: mRed((theColor >> 16) & 0xFF), mGreen((theColor >> 8) & 0xFF), mBlue(theColor & 0xFF),
	  mAlpha((theColor >> 24) & 0xFF)
{
	// A packed value without an alpha byte is opaque.
	if (mAlpha == 0)
		mAlpha = 255;
}

// The top byte of theColor is ignored; theAlpha is stored as given, zero included.
Color::Color(int theColor, int theAlpha)
	: mRed((theColor >> 16) & 0xFF), mGreen((theColor >> 8) & 0xFF), mBlue(theColor & 0xFF), mAlpha(theAlpha)
{
}

Color::Color(int theRed, int theGreen, int theBlue)
	: mRed(theRed), mGreen(theGreen), mBlue(theBlue), mAlpha(255)
{
}

Color::Color(int theRed, int theGreen, int theBlue, int theAlpha)
	: mRed(theRed), mGreen(theGreen), mBlue(theBlue), mAlpha(theAlpha)
{
}

Color::Color(const FenwixRGBA& theColor) : mRed(theColor.r), mGreen(theColor.g), mBlue(theColor.b), mAlpha(theColor.a)
{
}

Color::Color(const unsigned char* theElements)
	: mRed(theElements[0]), mGreen(theElements[1]), mBlue(theElements[2]), mAlpha(255)
{
}

Color::Color(const int* theElements)
	: mRed(theElements[0]), mGreen(theElements[1]), mBlue(theElements[2]), mAlpha(255)
{
}

int& Color::operator[](int theIdx)
{
	switch (theIdx)
	{
	case 0: return mRed;
	case 1: return mGreen;
	case 2: return mBlue;
	case 3: return mAlpha;
	default: return gColorScratch;
	}
}

int Color::operator[](int theIdx) const
{
	switch (theIdx)
	{
	case 0: return mRed;
	case 1: return mGreen;
	case 2: return mBlue;
	case 3: return mAlpha;
	default: return 0;
	}
}

uint32_t Color::ToInt() const
{
	// The casts come before the shifts so that an alpha of 128 or more never reaches a sign bit.
	// Each channel must be within 0..255 to stay in its own byte.
	return (static_cast<uint32_t>(mAlpha) << 24) | (static_cast<uint32_t>(mRed) << 16) |
		   (static_cast<uint32_t>(mGreen) << 8) | static_cast<uint32_t>(mBlue);
}

FenwixRGBA Color::ToRGBA() const
{
	FenwixRGBA aRGBA;
	aRGBA.b = static_cast<unsigned char>(mBlue);
	aRGBA.g = static_cast<unsigned char>(mGreen);
	aRGBA.r = static_cast<unsigned char>(mRed);
	aRGBA.a = static_cast<unsigned char>(mAlpha);
	return aRGBA;
}

bool operator==(const Color& theColor1, const Color& theColor2)
{
	return theColor1.mRed == theColor2.mRed && theColor1.mGreen == theColor2.mGreen &&
		   theColor1.mBlue == theColor2.mBlue && theColor1.mAlpha == theColor2.mAlpha;
}

bool operator!=(const Color& theColor1, const Color& theColor2)
{
	return !(theColor1 == theColor2);
}

} // namespace Fenwix
