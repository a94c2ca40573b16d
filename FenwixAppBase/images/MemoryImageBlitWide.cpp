// The vector blends of PixelBlend.h in 256-bit registers, for processors that have AVX2. Only
// this file is compiled for AVX2, and only past the includes, so that no shared inline function
// is built with instructions an older processor lacks; the blitters call in here after asking
// the processor once.

#include "images/PixelBlend.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)

#pragma GCC push_options
#pragma GCC target("avx2")
#include <immintrin.h>

namespace Fenwix
{

namespace
{
// The kernels are worth inlining into their loops whatever the compiler's size heuristics say.
#define FENWIX_ALWAYS_INLINE inline __attribute__((always_inline))

// The packed formulas of PixelBlend.h as they stand, in 32-bit lanes: red and blue weighted in one
// multiplication, green in another, each product below 2^32 (a weight is at most 256).
FENWIX_ALWAYS_INLINE __m256i WeightedChannels8(__m256i d, __m256i s, __m256i w)
{
	const __m256i aRedBlue = _mm256_set1_epi32(0x00FF00FF);
	const __m256i aGreen = _mm256_set1_epi32(0x0000FF00);
	__m256i iw = _mm256_sub_epi32(_mm256_set1_epi32(256), w);
	auto aPart = [&](__m256i theMask) {
		__m256i aDest = _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(d, theMask), iw), 8);
		__m256i aSource = _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(s, theMask), w), 8);
		return _mm256_and_si256(_mm256_add_epi32(aDest, aSource), theMask);
	};
	return _mm256_or_si256(aPart(aRedBlue), aPart(aGreen));
}

FENWIX_ALWAYS_INLINE __m256i OpaqueOver8(__m256i d, __m256i s)
{
	return _mm256_or_si256(WeightedChannels8(d, s, _mm256_srli_epi32(s, 24)), _mm256_set1_epi32(int(0xFF000000)));
}

// The new alpha (in the top byte) and the source weight of eight pixels. A clear source pixel
// weighs 0 and leaves its destination pixel as it was, as the single-pixel blend does by testing.
FENWIX_ALWAYS_INLINE void WhiteOverWeights8(__m256i d, __m256i s, __m256i& theAlpha, __m256i& theWeight)
{
	__m256i a = _mm256_srli_epi32(s, 24);
	__m256i dA = _mm256_srli_epi32(d, 24);
	__m256i aCover = _mm256_mullo_epi16(_mm256_sub_epi32(_mm256_set1_epi32(255), dA), a);
	__m256i aCoverDiv255 = _mm256_srli_epi32(
		_mm256_add_epi32(_mm256_add_epi32(aCover, _mm256_set1_epi32(1)), _mm256_srli_epi32(aCover, 8)), 8);
	__m256i nA = _mm256_add_epi32(dA, aCoverDiv255);
	__m256i aDivisor = _mm256_max_epi32(nA, _mm256_set1_epi32(1));
	__m256 aQuotient = _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_mullo_epi16(a, _mm256_set1_epi32(255))),
									 _mm256_cvtepi32_ps(aDivisor));
	theWeight = _mm256_cvttps_epi32(aQuotient);
	theAlpha = _mm256_slli_epi32(nA, 24);
}

FENWIX_ALWAYS_INLINE __m256i WhiteOverBlend8(__m256i d, __m256i s, __m256i theAlpha, __m256i theWeight)
{
	return _mm256_or_si256(WeightedChannels8(d, s, theWeight), theAlpha);
}

// The weights' long chain (a division among them) and the blend's run as two passes over a short
// stretch of pixels, so that more pixels are in flight than one long chain per pixel allows.
int WhiteOverSpan8(uint32_t* theDest, const uint32_t* theSrc, int theCount)
{
	const int kStretch = 64;
	alignas(32) uint32_t anAlphas[kStretch];
	alignas(32) uint32_t aWeights[kStretch];
	int i = 0;
	while (theCount - i >= 8)
	{
		int aStretch = std::min(kStretch, (theCount - i) & ~7);
		for (int j = 0; j < aStretch; j += 8)
		{
			__m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theDest + i + j));
			__m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theSrc + i + j));
			__m256i anAlpha, aWeight;
			WhiteOverWeights8(d, s, anAlpha, aWeight);
			_mm256_store_si256(reinterpret_cast<__m256i*>(anAlphas + j), anAlpha);
			_mm256_store_si256(reinterpret_cast<__m256i*>(aWeights + j), aWeight);
		}
		for (int j = 0; j < aStretch; j += 8)
		{
			__m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theDest + i + j));
			__m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theSrc + i + j));
			__m256i anAlpha = _mm256_load_si256(reinterpret_cast<const __m256i*>(anAlphas + j));
			__m256i aWeight = _mm256_load_si256(reinterpret_cast<const __m256i*>(aWeights + j));
			_mm256_storeu_si256(reinterpret_cast<__m256i*>(theDest + i + j), WhiteOverBlend8(d, s, anAlpha, aWeight));
		}
		i += aStretch;
	}
	return i;
}

FENWIX_ALWAYS_INLINE __m256i AddWhitePlain8(__m256i d, __m256i s)
{
	return _mm256_adds_epu8(d, _mm256_and_si256(s, _mm256_set1_epi32(0x00FFFFFF)));
}

// Each channel times its alpha, shifted down by 8, as the packed formula forms it: the products of
// red and blue do not reach each other's byte.
FENWIX_ALWAYS_INLINE __m256i AddWhiteWeighted8(__m256i d, __m256i s)
{
	const __m256i aRedBlue = _mm256_set1_epi32(0x00FF00FF);
	const __m256i aGreen = _mm256_set1_epi32(0x0000FF00);
	__m256i a = _mm256_srli_epi32(s, 24);
	auto aPart = [&](__m256i theMask) {
		return _mm256_and_si256(_mm256_srli_epi32(_mm256_mullo_epi32(_mm256_and_si256(s, theMask), a), 8), theMask);
	};
	return _mm256_adds_epu8(d, _mm256_or_si256(aPart(aRedBlue), aPart(aGreen)));
}

template <__m256i (*Blend)(__m256i, __m256i)> int BlendSpan8(uint32_t* theDest, const uint32_t* theSrc, int theCount)
{
	int i = 0;
	for (; i + 8 <= theCount; i += 8)
	{
		__m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theDest + i));
		__m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(theSrc + i));
		_mm256_storeu_si256(reinterpret_cast<__m256i*>(theDest + i), Blend(d, s));
	}
	return i;
}
}

int BlendSpanWideAvx2(WideKernel theKernel, uint32_t* theDest, const uint32_t* theSrc, int theCount)
{
	switch (theKernel)
	{
	case WideKernel_OpaqueOver: return BlendSpan8<OpaqueOver8>(theDest, theSrc, theCount);
	case WideKernel_WhiteOver: return WhiteOverSpan8(theDest, theSrc, theCount);
	case WideKernel_AddWhitePlain: return BlendSpan8<AddWhitePlain8>(theDest, theSrc, theCount);
	case WideKernel_AddWhiteWeighted: return BlendSpan8<AddWhiteWeighted8>(theDest, theSrc, theCount);
	}
	return 0;
}

} // namespace Fenwix

#pragma GCC pop_options

namespace Fenwix
{

namespace
{
bool gWideAllowed = true;
}

bool HasWideVectors()
{
	static const bool gHasAvx2 = __builtin_cpu_supports("avx2");
	return gHasAvx2 && gWideAllowed;
}

void AllowWideVectors(bool isAllowed)
{
	gWideAllowed = isAllowed;
}

int BlendSpanWide(WideKernel theKernel, uint32_t* theDest, const uint32_t* theSrc, int theCount)
{
	if (!HasWideVectors() || theCount < 8)
		return 0;
	return BlendSpanWideAvx2(theKernel, theDest, theSrc, theCount);
}

} // namespace Fenwix

#else

namespace Fenwix
{

bool HasWideVectors()
{
	return false;
}

void AllowWideVectors(bool)
{
}

int BlendSpanWide(WideKernel, uint32_t*, const uint32_t*, int)
{
	return 0;
}

} // namespace Fenwix

#endif
