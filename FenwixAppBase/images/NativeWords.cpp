/*
 * Converts pixels to a display's native words and builds the run tables that tell how far a run of
 * like words reaches. Where SSE2 is available, ToNativeWords handles groups of four and finishes
 * the rest singly with the same converter. The run tables go through FillRuns, which alternates
 * RunEnd, to find where a run stops, with CountDown, to write its entries. The vector and
 * single-word paths have to agree exactly, since one row may pass through both.
 */
#include "images/NativeWords.h"

namespace Fenwix
{

namespace
{
#ifdef __SSE2__
// Returns how many pixels were converted, a multiple of four: for 10 it does 8 and leaves 2 to the
// caller.
size_t ToNativeQuads(const uint32_t* thePixels, uint32_t* theWords, size_t theCount, const NativeConverter& theConverter)
{
	const NativeQuadConverter aQuads(theConverter);
	const __m128i aByte = _mm_set1_epi32(0xFF);
	size_t i = 0;
	for (; i + 4 <= theCount; i += 4)
	{
		__m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(thePixels + i));
		const __m128i aChannels[3] = {_mm_and_si128(_mm_srli_epi32(p, 16), aByte),
									  _mm_and_si128(_mm_srli_epi32(p, 8), aByte), _mm_and_si128(p, aByte)};
		_mm_storeu_si128(reinterpret_cast<__m128i*>(theWords + i), aQuads(_mm_srli_epi32(p, 24), aChannels));
	}
	return i;
}
#endif

// The two run classes, one word at a time and, where SSE2 is, four at a time: the lanes of the
// four words that are of class theClass.
struct AlphaClasses
{
	static uint32_t Of(uint32_t theWord) { return AlphaClass(theWord); }
#ifdef __SSE2__
	// Lanes that match are all ones, as RunEnd reads just the top bit of each; this must select
	// the same words as Of.
	static __m128i Same(__m128i theWords, uint32_t theClass)
	{
		__m128i a = _mm_srli_epi32(theWords, 24);
		__m128i isClear = _mm_cmpeq_epi32(a, _mm_setzero_si128());
		__m128i isOpaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
		if (theClass == 0)
			return isClear;
		if (theClass == 1)
			return isOpaque;
		return _mm_xor_si128(_mm_or_si128(isClear, isOpaque), _mm_set1_epi32(-1));
	}
#endif
};

struct ColourClasses
{
	static uint32_t Of(uint32_t theWord) { return ColourClass(theWord); }
#ifdef __SSE2__
	static __m128i Same(__m128i theWords, uint32_t theClass)
	{
		__m128i isBlack = _mm_cmpeq_epi32(_mm_and_si128(theWords, _mm_set1_epi32(0xFFFFFF)), _mm_setzero_si128());
		return theClass == 0 ? isBlack : _mm_xor_si128(isBlack, _mm_set1_epi32(-1));
	}
#endif
};

// The end (past the last word) of the run that starts at theStart.
template <class Classes> int RunEnd(const uint32_t* theWords, int theStart, int theCount)
{
	// theStart must be below theCount. The run includes that word without a test, so the end is
	// always past the start and FillRuns advances.
	uint32_t aClass = Classes::Of(theWords[theStart]);
	int x = theStart + 1;
#ifdef __SSE2__
	for (; x + 4 <= theCount; x += 4)
	{
		__m128i aWords = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theWords + x));
		int aSame = _mm_movemask_ps(_mm_castsi128_ps(Classes::Same(aWords, aClass)));
		// The lowest clear bit marks the first word of another class: a mask of 0011 in binary
		// ends the run at x + 2.
		if (aSame != 0xF)
			return x + __builtin_ctz(unsigned(~aSame));
	}
#endif
	while (x < theCount && Classes::Of(theWords[x]) == aClass)
		x++;
	return x;
}

// Counts down a run's entries to 1 at theEnd, each at most 255; eight at a time where SSE2 is.
void CountDown(uint8_t* theRuns, int theStart, int theEnd)
{
	int x = theStart;
#ifdef __SSE2__
	const __m128i aRamp = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
	for (; x + 8 <= theEnd; x += 8)
	{
		// The count is capped before it is narrowed to 16 signed bits, where a longer run would
		// wrap. In a run of 300 the first 46 entries are 255, then they fall from 254 to 1.
		__m128i aCounts = _mm_sub_epi16(_mm_set1_epi16(int16_t(std::min(theEnd - x, 32767))), aRamp);
		aCounts = _mm_min_epi16(aCounts, _mm_set1_epi16(255));
		_mm_storel_epi64(reinterpret_cast<__m128i*>(theRuns + x), _mm_packus_epi16(aCounts, aCounts));
	}
#endif
	for (; x < theEnd; x++)
		theRuns[x] = static_cast<uint8_t>(std::min(theEnd - x, 255));
}

template <class Classes> void FillRuns(const uint32_t* theWords, uint8_t* theRuns, int theCount)
{
	for (int aStart = 0; aStart < theCount;)
	{
		int anEnd = RunEnd<Classes>(theWords, aStart, theCount);
		CountDown(theRuns, aStart, anEnd);
		aStart = anEnd;
	}
}
} // namespace

void FillAlphaRuns(const uint32_t* theWords, uint8_t* theRuns, int theCount)
{
	FillRuns<AlphaClasses>(theWords, theRuns, theCount);
}

void FillColourRuns(const uint32_t* theWords, uint8_t* theRuns, int theCount)
{
	FillRuns<ColourClasses>(theWords, theRuns, theCount);
}

// Both arrays may be the same one, because each pixel is read before the word at its index is
// stored.
void ToNativeWords(const uint32_t* thePixels, uint32_t* theWords, size_t theCount, const NativeDisplay& theFormat)
{
	const NativeConverter aConverter(theFormat);
	size_t i = 0;
#ifdef __SSE2__
	i = ToNativeQuads(thePixels, theWords, theCount, aConverter);
#endif
	for (; i < theCount; i++)
		theWords[i] = aConverter(thePixels[i]);
}

} // namespace Fenwix
