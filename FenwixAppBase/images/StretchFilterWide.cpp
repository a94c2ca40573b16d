// The stretch filter's loops in 256-bit registers, for processors that have AVX2: the same integer
// sums and formulas as StretchFilter.cpp's, eight columns or sixteen pixels at a time. As in
// MemoryImageBlitWide.cpp, only the code past the includes is compiled for AVX2.

#include "images/PixelBlend.h"
#include "images/StretchFilterWide.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)

#pragma GCC push_options
#pragma GCC target("avx2")
#include <immintrin.h>

namespace Fenwix
{

namespace
{
#define FENWIX_ALWAYS_INLINE inline __attribute__((always_inline))

// One channel's sums of the group's eight columns over one pair of taps: the channel of the two
// pixels side by side in the halves of each 32-bit lane (theFirst's in the low half, theSecond's
// in the high one), each times its weight, in one multiply-add (every factor is below 32768).
FENWIX_ALWAYS_INLINE __m256i PairSum(__m256i theFirst, __m256i theSecond, __m256i theWeights)
{
	return _mm256_madd_epi16(_mm256_blend_epi16(theFirst, theSecond, 0xAA), theWeights);
}

// Eight 32-bit sums below 65536 of two channels as sixteen 16-bit ones, stored into their planes.
FENWIX_ALWAYS_INLINE void StorePlanes(__m256i theFirst, __m256i theSecond, uint16_t* theFirstPlane,
									  uint16_t* theSecondPlane)
{
	__m256i aPacked = _mm256_permute4x64_epi64(_mm256_packus_epi32(theFirst, theSecond), 0xD8);
	_mm_storeu_si128(reinterpret_cast<__m128i*>(theFirstPlane), _mm256_castsi256_si128(aPacked));
	_mm_storeu_si128(reinterpret_cast<__m128i*>(theSecondPlane), _mm256_extracti128_si256(aPacked, 1));
}

// One channel's sums (in 1/65536) of sixteen destination pixels: pixels 0 to 3 and 8 to 11 in
// theLow, 4 to 7 and 12 to 15 in theHigh, as the 16-bit lanes unpack. Every product of a 16-bit
// sum and a weight of at most 256 is taken whole from its low and high halves.
FENWIX_ALWAYS_INLINE void RowSum16(const RowSources& theRows, int theChannel, int x, __m256i& theLow, __m256i& theHigh)
{
	theLow = _mm256_setzero_si256();
	theHigh = _mm256_setzero_si256();
	for (size_t i = 0; i < theRows.mPlanes.size(); i++)
	{
		__m256i aSums =
			_mm256_loadu_si256(reinterpret_cast<const __m256i*>(theRows.mPlanes[i].mPlane[theChannel] + x));
		__m256i aWeight = _mm256_set1_epi16(int16_t(theRows.mWeights[i]));
		__m256i aLow = _mm256_mullo_epi16(aSums, aWeight), aHigh = _mm256_mulhi_epu16(aSums, aWeight);
		theLow = _mm256_add_epi32(theLow, _mm256_unpacklo_epi16(aLow, aHigh));
		theHigh = _mm256_add_epi32(theHigh, _mm256_unpackhi_epi16(aLow, aHigh));
	}
	theLow = _mm256_srli_epi32(theLow, 16);
	theHigh = _mm256_srli_epi32(theHigh, 16);
}

// The sixteen pixels' four channels, each as two halves in RowSum16's order; false when every
// alpha is 0 (then only the alpha is summed).
struct Filtered16
{
	__m256i mBlue[2];
	__m256i mGreen[2];
	__m256i mRed[2];
	__m256i mAlpha[2];

	bool Sum(const RowSources& theRows, int x)
	{
		RowSum16(theRows, 3, x, mAlpha[0], mAlpha[1]);
		if (_mm256_testz_si256(_mm256_or_si256(mAlpha[0], mAlpha[1]), _mm256_set1_epi32(-1)))
			return false;
		RowSum16(theRows, 0, x, mBlue[0], mBlue[1]);
		RowSum16(theRows, 1, x, mGreen[0], mGreen[1]);
		RowSum16(theRows, 2, x, mRed[0], mRed[1]);
		return true;
	}
};

// Pixels 0 to 7 and 8 to 15 from RowSum16's halves, and back.
FENWIX_ALWAYS_INLINE void InPixelOrder(__m256i theLow, __m256i theHigh, uint32_t* thePixels)
{
	_mm256_storeu_si256(reinterpret_cast<__m256i*>(thePixels), _mm256_permute2x128_si256(theLow, theHigh, 0x20));
	_mm256_storeu_si256(reinterpret_cast<__m256i*>(thePixels + 8), _mm256_permute2x128_si256(theLow, theHigh, 0x31));
}

FENWIX_ALWAYS_INLINE void InSumOrder(const uint32_t* thePixels, __m256i& theLow, __m256i& theHigh)
{
	__m256i aFirst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(thePixels));
	__m256i aSecond = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(thePixels + 8));
	theLow = _mm256_permute2x128_si256(aFirst, aSecond, 0x20);
	theHigh = _mm256_permute2x128_si256(aFirst, aSecond, 0x31);
}

// ComposeFiltered of StretchFilter.cpp on eight pixels, a channel to a register. A pixel of alpha
// 0 weighs 0 and comes out as it was; the weight's division is exact in single precision (see
// WhiteOverBlend).
FENWIX_ALWAYS_INLINE __m256i ComposeFiltered8(__m256i d, __m256i B, __m256i G, __m256i R, __m256i A)
{
	const __m256i aByte = _mm256_set1_epi32(0xFF);
	const __m256i a255 = _mm256_set1_epi32(255);
	__m256i dA = _mm256_srli_epi32(d, 24);
	__m256i aCover = _mm256_madd_epi16(_mm256_sub_epi32(a255, dA), A);
	__m256i nA = _mm256_add_epi32(
		dA, _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(aCover, _mm256_set1_epi32(1)), _mm256_srli_epi32(aCover, 8)),
							  8));
	__m256i aDivisor = _mm256_max_epi32(nA, _mm256_set1_epi32(1));
	__m256i w = _mm256_cvttps_epi32(
		_mm256_div_ps(_mm256_cvtepi32_ps(_mm256_madd_epi16(a255, A)), _mm256_cvtepi32_ps(aDivisor)));
	__m256i iw = _mm256_sub_epi32(_mm256_set1_epi32(256), w);
	auto aChannel = [&](int theShift, __m256i theSource) {
		__m256i aDest = _mm256_and_si256(_mm256_srli_epi32(d, theShift), aByte);
		__m256i aSum = _mm256_add_epi32(_mm256_srli_epi32(_mm256_madd_epi16(aDest, iw), 8),
										_mm256_srli_epi32(_mm256_madd_epi16(theSource, w), 8));
		return _mm256_slli_epi32(aSum, theShift);
	};
	return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(nA, 24), aChannel(16, R)),
						   _mm256_or_si256(aChannel(8, G), aChannel(0, B)));
}

// NativeQuadConverter on eight pixels.
class NativeOctConverter
{
public:
	explicit NativeOctConverter(const NativeConverter& theConverter)
	{
		for (int c = 0; c < 3; c++)
		{
			const NativeConverter::FieldShift& f = theConverter.Channel(c);
			mDown[c] = _mm_cvtsi32_si128(8 + f.mDown);
			mUp[c] = _mm_cvtsi32_si128(f.mUp);
			mMask[c] = _mm256_set1_epi32(int(f.mMask));
		}
	}

	__m256i operator()(__m256i theAlpha, const __m256i theChannels[3]) const
	{
		__m256i aFactor = _mm256_add_epi32(theAlpha, _mm256_set1_epi32(1));
		__m256i aResult = _mm256_slli_epi32(theAlpha, 24);
		for (int c = 0; c < 3; c++)
		{
			__m256i aPlaced =
				_mm256_sll_epi32(_mm256_srl_epi32(_mm256_mullo_epi16(theChannels[c], aFactor), mDown[c]), mUp[c]);
			aResult = _mm256_or_si256(aResult, _mm256_and_si256(aPlaced, mMask[c]));
		}
		return aResult;
	}

private:
	__m128i mDown[3];
	__m128i mUp[3];
	__m256i mMask[3];
};

int SumColumnsAvx2(const uint32_t* theRow, const ColumnPairGroups& theGroups, const ColumnPlanes& thePlanes)
{
	const __m256i aLowBytes = _mm256_set1_epi32(0x00FF00FF);
	const int* aRow = reinterpret_cast<const int*>(theRow);
	size_t aGroups = theGroups.mGroupStart.size() - 1;
	for (size_t g = 0; g < aGroups; g++)
	{
		__m256i aBlue = _mm256_setzero_si256(), aGreen = aBlue, aRed = aBlue, anAlpha = aBlue;
		for (size_t p = theGroups.mGroupStart[g]; p < theGroups.mGroupStart[g + 1]; p++)
		{
			auto aLane = [&](const auto& theValues) {
				return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theValues.data() + 8 * p));
			};
			__m256i aFirst = _mm256_i32gather_epi32(aRow, aLane(theGroups.mFirst), 4);
			__m256i aSecond = _mm256_i32gather_epi32(aRow, aLane(theGroups.mSecond), 4);
			__m256i aWeights = aLane(theGroups.mWeights);
			// Blue and red, then green and alpha, of both pixels in the low bytes of 16-bit halves.
			__m256i aFirstBR = _mm256_and_si256(aFirst, aLowBytes), aSecondBR = _mm256_and_si256(aSecond, aLowBytes);
			__m256i aFirstGA = _mm256_and_si256(_mm256_srli_epi32(aFirst, 8), aLowBytes);
			__m256i aSecondGA = _mm256_and_si256(_mm256_srli_epi32(aSecond, 8), aLowBytes);
			aBlue = _mm256_add_epi32(aBlue, PairSum(aFirstBR, _mm256_slli_epi32(aSecondBR, 16), aWeights));
			aRed = _mm256_add_epi32(aRed, PairSum(_mm256_srli_epi32(aFirstBR, 16), aSecondBR, aWeights));
			aGreen = _mm256_add_epi32(aGreen, PairSum(aFirstGA, _mm256_slli_epi32(aSecondGA, 16), aWeights));
			anAlpha = _mm256_add_epi32(anAlpha, PairSum(_mm256_srli_epi32(aFirstGA, 16), aSecondGA, aWeights));
		}
		StorePlanes(aBlue, aGreen, thePlanes.mPlane[0] + 8 * g, thePlanes.mPlane[1] + 8 * g);
		StorePlanes(aRed, anAlpha, thePlanes.mPlane[2] + 8 * g, thePlanes.mPlane[3] + 8 * g);
	}
	return static_cast<int>(aGroups * 8);
}

int ComposeRowAvx2(uint32_t* theDest, const RowSources& theRows, int theCount)
{
	Filtered16 aPixels;
	int x = 0;
	for (; x + 16 <= theCount; x += 16)
	{
		if (!aPixels.Sum(theRows, x))
			continue;
		__m256i aDest[2];
		InSumOrder(theDest + x, aDest[0], aDest[1]);
		for (int h = 0; h < 2; h++)
			aDest[h] = ComposeFiltered8(aDest[h], aPixels.mBlue[h], aPixels.mGreen[h], aPixels.mRed[h], aPixels.mAlpha[h]);
		InPixelOrder(aDest[0], aDest[1], theDest + x);
	}
	return x;
}

// A filtered channel c over a transparent pixel becomes (c 255) >> 8: c - 1, or 0 for 0.
int RowOverClearAvx2(uint32_t* theWords, const RowSources& theRows, int theCount,
							const NativeConverter& theConverter)
{
	const NativeOctConverter anOcts(theConverter);
	const __m256i aZero = _mm256_setzero_si256();
	auto aChannel = [&](__m256i c) {
		return _mm256_add_epi32(c, _mm256_xor_si256(_mm256_cmpeq_epi32(c, aZero), _mm256_set1_epi32(-1)));
	};
	Filtered16 aPixels;
	int x = 0;
	for (; x + 16 <= theCount; x += 16)
	{
		if (!aPixels.Sum(theRows, x))
		{
			InPixelOrder(aZero, aZero, theWords + x);
			continue;
		}
		__m256i aWords[2];
		for (int h = 0; h < 2; h++)
		{
			const __m256i aChannels[3] = {aChannel(aPixels.mRed[h]), aChannel(aPixels.mGreen[h]),
										  aChannel(aPixels.mBlue[h])};
			aWords[h] = anOcts(aPixels.mAlpha[h], aChannels);
		}
		InPixelOrder(aWords[0], aWords[1], theWords + x);
	}
	return x;
}
} // namespace

} // namespace Fenwix

#pragma GCC pop_options

namespace Fenwix
{

int SumColumnsWide(const uint32_t* theRow, const ColumnPairGroups& theGroups, const ColumnPlanes& thePlanes)
{
	return HasWideVectors() ? SumColumnsAvx2(theRow, theGroups, thePlanes) : 0;
}

int ComposeRowWide(uint32_t* theDest, const RowSources& theRows, int theCount)
{
	return HasWideVectors() ? ComposeRowAvx2(theDest, theRows, theCount) : 0;
}

int RowOverClearWide(uint32_t* theWords, const RowSources& theRows, int theCount, const NativeConverter& theConverter)
{
	return HasWideVectors() ? RowOverClearAvx2(theWords, theRows, theCount, theConverter) : 0;
}

} // namespace Fenwix

#else

namespace Fenwix
{

int SumColumnsWide(const uint32_t*, const ColumnPairGroups&, const ColumnPlanes&)
{
	return 0;
}

int ComposeRowWide(uint32_t*, const RowSources&, int)
{
	return 0;
}

int RowOverClearWide(uint32_t*, const RowSources&, int, const NativeConverter&)
{
	return 0;
}

} // namespace Fenwix

#endif
