#ifndef FENWIX_IMAGES_NATIVEWORDS_H
#define FENWIX_IMAGES_NATIVEWORDS_H

// The native form of pixels that the software drawers of a display read, and the run tables that
// let them copy or pass over whole runs: kept whole by a memory image, or made a row at a time by
// a drawer that draws pixels it does not keep.

#include "images/NativeDisplay.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Fenwix
{

// A 0xAARRGGBB pixel as theFormat's native word: each channel premultiplied by the alpha as
// (c (a + 1)) >> 8, cut to its field's bits and moved to its place; the alpha stays in bits 24 to
// 31. The format's shifts are checked once; a field whose shifts fall outside a word gives 0.
class NativeConverter
{
public:
	struct FieldShift
	{
		int mDown;
		int mUp;
		uint32_t mMask;
	};

	explicit NativeConverter(const NativeDisplay& theFormat)
		: mFields{Field(theFormat.mRedBits, theFormat.mRedMask, theFormat.mRedShift),
				  Field(theFormat.mGreenBits, theFormat.mGreenMask, theFormat.mGreenShift),
				  Field(theFormat.mBlueBits, theFormat.mBlueMask, theFormat.mBlueShift)}
	{
	}

	uint32_t operator()(uint32_t thePixel) const
	{
		uint32_t a = thePixel >> 24;
		uint32_t aResult = a << 24;
		for (int i = 0; i < 3; i++)
		{
			uint32_t aPremultiplied = (((thePixel >> (16 - 8 * i)) & 0xFF) * (a + 1)) >> 8;
			aResult |= ((aPremultiplied >> mFields[i].mDown) << mFields[i].mUp) & mFields[i].mMask;
		}
		return aResult;
	}

	// Red, green, blue.
	const FieldShift& Channel(int i) const { return mFields[i]; }

private:
	static FieldShift Field(int theBits, uint32_t theMask, int theShift)
	{
		bool isInside = 8 - theBits >= 0 && 8 - theBits < 32 && theShift >= 0 && theShift < 32;
		return isInside ? FieldShift{8 - theBits, theShift, theMask} : FieldShift{0, 0, 0};
	}

	FieldShift mFields[3];
};

#ifdef __SSE2__
// NativeConverter on four pixels given as their alpha and red, green and blue in 32-bit lanes:
// every product of a channel and a + 1 is below 65536, so the 16-bit multiply of a lane whose
// upper half is zero gives it whole.
class NativeQuadConverter
{
public:
	explicit NativeQuadConverter(const NativeConverter& theConverter)
	{
		for (int c = 0; c < 3; c++)
		{
			const NativeConverter::FieldShift& f = theConverter.Channel(c);
			mDown[c] = _mm_cvtsi32_si128(8 + f.mDown);
			mUp[c] = _mm_cvtsi32_si128(f.mUp);
			mMask[c] = _mm_set1_epi32(int(f.mMask));
		}
	}

	__m128i operator()(__m128i theAlpha, const __m128i theChannels[3]) const
	{
		__m128i aFactor = _mm_add_epi32(theAlpha, _mm_set1_epi32(1));
		__m128i aResult = _mm_slli_epi32(theAlpha, 24);
		for (int c = 0; c < 3; c++)
		{
			__m128i aPlaced = _mm_sll_epi32(_mm_srl_epi32(_mm_mullo_epi16(theChannels[c], aFactor), mDown[c]), mUp[c]);
			aResult = _mm_or_si128(aResult, _mm_and_si128(aPlaced, mMask[c]));
		}
		return aResult;
	}

private:
	__m128i mDown[3];
	__m128i mUp[3];
	__m128i mMask[3];
};
#endif

// theCount pixels converted as NativeConverter converts one.
void ToNativeWords(const uint32_t* thePixels, uint32_t* theWords, size_t theCount, const NativeDisplay& theFormat);

// The run classes: alpha 0, 255 or between; colour bits all zero or not.
inline uint32_t AlphaClass(uint32_t theWord)
{
	uint32_t anAlpha = theWord >> 24;
	return anAlpha == 0 ? 0 : (anAlpha == 255 ? 1 : 2);
}

inline uint32_t ColourClass(uint32_t theWord)
{
	return (theWord & 0xFFFFFF) != 0 ? 1 : 0;
}

// Fills one row of a run table: each entry counts the pixels from its own to the right end of its
// run of one class (theClassOf(i) of pixel i), at most 255. Runs are found whole and then counted
// down, so long runs cost one compare a pixel.
template <class ClassOf> void FillRunRow(uint8_t* theRuns, int theWidth, ClassOf theClassOf)
{
	for (int anEnd = theWidth - 1; anEnd >= 0;)
	{
		uint32_t aClass = theClassOf(anEnd);
		int aStart = anEnd;
		while (aStart > 0 && theClassOf(aStart - 1) == aClass)
			aStart--;
		for (int x = aStart; x <= anEnd; x++)
			theRuns[x] = static_cast<uint8_t>(std::min(anEnd - x + 1, 255));
		anEnd = aStart - 1;
	}
}

// The run rows of native words (or 0xAARRGGBB pixels, whose alpha is the same) by AlphaClass and
// by ColourClass: FillRunRow's result, with the end of each run looked for four words at a time.
void FillAlphaRuns(const uint32_t* theWords, uint8_t* theRuns, int theCount);
void FillColourRuns(const uint32_t* theWords, uint8_t* theRuns, int theCount);

} // namespace Fenwix

#endif
