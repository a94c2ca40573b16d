#include "images/StretchFilter.h"

#include "images/NativeWords.h"
#include "images/PixelBlend.h"
#include "images/StretchFilterWide.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Fenwix
{

namespace
{
uint32_t Divide(uint32_t x, uint32_t n)
{
	return n < 256 && x < 65536 ? DivSmall(x, n) : x / n;
}

// The integer source window that the fractional source rectangle touches.
struct SourceWindow
{
	int mX;
	int mY;
	int mWidth;
	int mHeight;
};

SourceWindow WindowOf(const TRect<double>& theSrcRect, const MemoryImage* theSource)
{
	SourceWindow aWindow;
	double aFloorX = std::floor(theSrcRect.mX), aFloorY = std::floor(theSrcRect.mY);
	aWindow.mWidth = static_cast<int>(std::ceil(theSrcRect.mWidth + (theSrcRect.mX - aFloorX)));
	aWindow.mHeight = static_cast<int>(std::ceil(theSrcRect.mHeight + (theSrcRect.mY - aFloorY)));
	aWindow.mX = std::max(static_cast<int>(aFloorX), 0);
	aWindow.mY = std::max(static_cast<int>(aFloorY), 0);
	if (aWindow.mX + aWindow.mWidth > theSource->mWidth)
		aWindow.mWidth = theSource->mWidth - aWindow.mX;
	if (aWindow.mY + aWindow.mHeight > theSource->mHeight)
		aWindow.mHeight = theSource->mHeight - aWindow.mY;
	return aWindow;
}

// The filter is separable: every destination column is a weighted sum of window columns (weights
// in 1/257), every destination row a weighted sum of those column sums over window rows (weights
// in 1/256). The weights depend on the geometry alone, so they are worked out once per draw as
// taps, and the sums are integer sums, which any order adds up alike.
struct Tap
{
	int mSource;
	uint32_t mWeight;
};

// Taps of destination positions 0 .. theCount - 1, each position's taps together.
class TapTable
{
public:
	explicit TapTable(int theCount) : mStart(size_t(theCount) + 1, 0), mCount(theCount) {}

	// Taps arrive in any order of position; Finish sorts them into place.
	void Add(int thePosition, int theSource, uint32_t theWeight)
	{
		if (thePosition < 0 || thePosition >= mCount || theWeight == 0)
			return;
		FENWIX_ASSERT(theWeight <= 257);
		mPending.push_back({thePosition, {theSource, theWeight}});
	}

	// In pairs, each position gets an even number of taps, padded with a weight of 0, so that the
	// column sums can take them two at a time.
	void Finish(bool inPairs)
	{
		std::vector<int> aCounts(size_t(mCount), 0);
		for (const auto& anEntry : mPending)
			aCounts[size_t(anEntry.first)]++;
		for (int i = 0; i < mCount; i++)
			if (inPairs && aCounts[size_t(i)] % 2 != 0)
				mPending.push_back({i, {0, 0}});
		for (const auto& anEntry : mPending)
			mStart[size_t(anEntry.first) + 1]++;
		for (size_t i = 1; i < mStart.size(); i++)
			mStart[i] += mStart[i - 1];
		mTaps.resize(mPending.size());
		std::vector<size_t> aNext(mStart.begin(), mStart.end() - 1);
		for (const auto& anEntry : mPending)
			mTaps[aNext[size_t(anEntry.first)]++] = anEntry.second;
		mPending.clear();
	}

	const Tap* Begin(int thePosition) const { return mTaps.data() + mStart[size_t(thePosition)]; }
	const Tap* End(int thePosition) const { return mTaps.data() + mStart[size_t(thePosition) + 1]; }

private:
	std::vector<std::pair<int, Tap>> mPending;
	std::vector<size_t> mStart;
	std::vector<Tap> mTaps;
	int mCount;
};

// Horizontal taps: window columns spread over the destination columns. The arithmetic (in double)
// is the filter's definition; cells outside the destination are not kept.
TapTable ColumnTaps(const SourceWindow& theWindow, const TRect<double>& theSrcRect, int theDestWidth)
{
	TapTable aTable(theDestWidth);
	double sx = theSrcRect.mX, sw = theSrcRect.mWidth;
	if (sw >= theDestWidth)
	{
		double f = theDestWidth / sw;
		double aDestXOffset = 1.0 + (theWindow.mX - sx) * f;
		uint32_t aWholeWeight = static_cast<uint32_t>(f * 257);
		for (int i = 0; i < theWindow.mWidth; i++)
		{
			double X1 = aDestXOffset + i * f, X2 = X1 + f;
			int k1 = static_cast<int>(X1), k2 = static_cast<int>(X2);
			if (k1 == k2)
				aTable.Add(k1 - 1, i, aWholeWeight);
			else
			{
				aTable.Add(k1 - 1, i, static_cast<uint32_t>((k2 - X1) * 257));
				aTable.Add(k1, i, static_cast<uint32_t>((X2 - k2) * 257));
			}
		}
	}
	else
	{
		double aSrcXFactor = theDestWidth != 1 ? (sw - 1.0) / (theDestWidth - 1) : sw / theDestWidth;
		int aLastColumn = theWindow.mWidth - 1;
		for (int k = 1; k <= theDestWidth; k++)
		{
			// A source narrower than a pixel steps backwards; no sample may leave the window.
			double x = std::max((k - 1) * aSrcXFactor + sx, double(theWindow.mX));
			int xi = static_cast<int>(x);
			uint32_t aFactor1 = static_cast<uint32_t>((1.0 - (x - xi)) * 257);
			int aColumn = std::min(xi - theWindow.mX, aLastColumn);
			aTable.Add(k - 1, aColumn, aFactor1);
			aTable.Add(k - 1, std::min(aColumn + 1, aLastColumn), 257 - aFactor1);
		}
	}
	aTable.Finish(true);
	return aTable;
}

// Vertical taps: window rows spread over the destination rows.
TapTable RowTaps(const SourceWindow& theWindow, const TRect<double>& theSrcRect, int theDestHeight)
{
	TapTable aTable(theDestHeight);
	double sy = theSrcRect.mY, sh = theSrcRect.mHeight;
	if (sh >= theDestHeight)
	{
		double f = theDestHeight / sh;
		double aDestYOffset = 1.0 + (theWindow.mY - sy) * f;
		uint32_t aWholeWeight = static_cast<uint32_t>(f * 256);
		for (int j = 0; j < theWindow.mHeight; j++)
		{
			double Y1 = aDestYOffset + j * f, Y2 = Y1 + f;
			int r1 = static_cast<int>(std::floor(Y1)), r2 = static_cast<int>(std::floor(Y2));
			if (r1 == r2)
				aTable.Add(r1 - 1, j, aWholeWeight);
			else
			{
				aTable.Add(r1 - 1, j, static_cast<uint32_t>((r2 - Y1) * 256));
				aTable.Add(r2 - 1, j, static_cast<uint32_t>((Y2 - r2) * 256));
			}
		}
	}
	else
	{
		double aSrcYFactor = theDestHeight != 1 ? (sh - 1.0) / (theDestHeight - 1) : sh / theDestHeight;
		int aLastRow = theWindow.mHeight - 1;
		for (int k = 1; k <= theDestHeight; k++)
		{
			// A source shorter than a pixel steps upwards; no sample may leave the window.
			double y = std::max((k - 1) * aSrcYFactor + (sy - std::trunc(sy)), 0.0);
			int yi = std::min(static_cast<int>(y), aLastRow);
			uint32_t aFactor1 = static_cast<uint32_t>((1.0 - (y - static_cast<int>(y))) * 256);
			aTable.Add(k - 1, yi, aFactor1);
			aTable.Add(k - 1, yi < aLastRow ? yi + 1 : yi, 256 - aFactor1);
		}
	}
	aTable.Finish(false);
	return aTable;
}

// The column taps of the whole groups of eight destination columns, for SumColumnsWide; none
// where the wide loops do not run.
ColumnPairGroups GroupColumnPairs(const TapTable& theTaps, int theDestWidth)
{
	ColumnPairGroups aGroups;
	for (int k = 0; HasWideVectors() && k + 8 <= theDestWidth; k += 8)
	{
		size_t aStart = aGroups.mFirst.size() / 8, aPairs = 0;
		for (int i = 0; i < 8; i++)
			aPairs = std::max(aPairs, size_t(theTaps.End(k + i) - theTaps.Begin(k + i)) / 2);
		aGroups.mFirst.resize((aStart + aPairs) * 8, 0);
		aGroups.mSecond.resize((aStart + aPairs) * 8, 0);
		aGroups.mWeights.resize((aStart + aPairs) * 8, 0);
		for (int i = 0; i < 8; i++)
		{
			size_t aSlot = aStart * 8 + size_t(i);
			for (const Tap* t = theTaps.Begin(k + i); t != theTaps.End(k + i); t += 2, aSlot += 8)
			{
				aGroups.mFirst[aSlot] = t[0].mSource;
				aGroups.mSecond[aSlot] = t[1].mSource;
				aGroups.mWeights[aSlot] = t[0].mWeight | (t[1].mWeight << 16);
			}
		}
		aGroups.mGroupStart.push_back(aStart + aPairs);
	}
	return aGroups;
}

uint32_t ColumnSum(const uint32_t* theRow, const TapTable& theTaps, int theColumn, int theChannel)
{
	uint32_t aSum = 0;
	for (const Tap* t = theTaps.Begin(theColumn); t != theTaps.End(theColumn); t++)
		aSum += ((theRow[t->mSource] >> (8 * theChannel)) & 0xFF) * t->mWeight;
	return aSum;
}

#ifdef __SSE2__
// The four channel sums of one column in 32-bit lanes: two taps at once, their channels
// interleaved in 16-bit lanes, each pair multiplied by its two weights and added in one step
// (every factor is below 32768).
inline __m128i ColumnCell(const uint32_t* theRow, const TapTable& theTaps, int theColumn)
{
	const __m128i aZero = _mm_setzero_si128();
	__m128i aSum = aZero;
	for (const Tap* t = theTaps.Begin(theColumn); t != theTaps.End(theColumn); t += 2)
	{
		__m128i aPair = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(theRow[t[0].mSource])),
										  _mm_cvtsi32_si128(int(theRow[t[1].mSource])));
		__m128i aWeights = _mm_set1_epi32(int(t[0].mWeight | (t[1].mWeight << 16)));
		aSum = _mm_add_epi32(aSum, _mm_madd_epi16(_mm_unpacklo_epi8(aPair, aZero), aWeights));
	}
	return aSum;
}

// Four cells of four channels turned into four channels of four cells.
inline void Transpose(__m128i& c0, __m128i& c1, __m128i& c2, __m128i& c3)
{
	__m128i t0 = _mm_unpacklo_epi32(c0, c1), t1 = _mm_unpacklo_epi32(c2, c3);
	__m128i t2 = _mm_unpackhi_epi32(c0, c1), t3 = _mm_unpackhi_epi32(c2, c3);
	c0 = _mm_unpacklo_epi64(t0, t1);
	c1 = _mm_unpackhi_epi64(t0, t1);
	c2 = _mm_unpacklo_epi64(t2, t3);
	c3 = _mm_unpackhi_epi64(t2, t3);
}

// Eight 32-bit lanes below 65536 as eight 16-bit lanes (the signed pack, moved into its range).
inline __m128i PackUnsigned(__m128i theLow, __m128i theHigh)
{
	const __m128i aBias = _mm_set1_epi32(32768);
	return _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(theLow, aBias), _mm_sub_epi32(theHigh, aBias)),
						 _mm_set1_epi16(int16_t(0x8000)));
}
#endif

void SumColumns(const uint32_t* theRow, const TapTable& theTaps, const ColumnPairGroups& theGroups, int theDestWidth,
				const ColumnPlanes& thePlanes)
{
	int k = SumColumnsWide(theRow, theGroups, thePlanes);
#ifdef __SSE2__
	for (; k + 8 <= theDestWidth; k += 8)
	{
		__m128i aCells[8];
		for (int i = 0; i < 8; i++)
			aCells[i] = ColumnCell(theRow, theTaps, k + i);
		Transpose(aCells[0], aCells[1], aCells[2], aCells[3]);
		Transpose(aCells[4], aCells[5], aCells[6], aCells[7]);
		for (int c = 0; c < 4; c++)
			_mm_storeu_si128(reinterpret_cast<__m128i*>(thePlanes.mPlane[c] + k), PackUnsigned(aCells[c], aCells[4 + c]));
	}
#endif
	for (; k < theDestWidth; k++)
		for (int c = 0; c < 4; c++)
			thePlanes.mPlane[c][k] = static_cast<uint16_t>(ColumnSum(theRow, theTaps, k, c));
}

// The column sums of the window rows that the current destination row needs, each computed once:
// destination rows take window rows in rising order, and no row needs more than the ring holds.
class ColumnSumRing
{
public:
	ColumnSumRing(int theRows, int theDestWidth) : mRowOf(size_t(theRows), -1), mWidth(size_t(theDestWidth))
	{
		mSums.resize(mRowOf.size() * mWidth * 4);
	}

	template <class Compute> ColumnPlanes Row(int theWindowRow, Compute&& theCompute)
	{
		size_t aSlot = size_t(theWindowRow) % mRowOf.size();
		uint16_t* aSums = &mSums[aSlot * mWidth * 4];
		ColumnPlanes aPlanes = {{aSums, aSums + mWidth, aSums + 2 * mWidth, aSums + 3 * mWidth}};
		if (mRowOf[aSlot] != theWindowRow)
		{
			theCompute(theWindowRow, aPlanes);
			mRowOf[aSlot] = theWindowRow;
		}
		return aPlanes;
	}

private:
	std::vector<int> mRowOf;
	size_t mWidth;
	std::vector<uint16_t> mSums;
};

// The most window rows any one destination row spans.
int WidestRowSpan(const TapTable& theRowTaps, int theDestHeight)
{
	int aWidest = 1;
	for (int r = 0; r < theDestHeight; r++)
	{
		int aLow = std::numeric_limits<int>::max(), aHigh = -1;
		for (const Tap* t = theRowTaps.Begin(r); t != theRowTaps.End(r); t++)
		{
			aLow = std::min(aLow, t->mSource);
			aHigh = std::max(aHigh, t->mSource);
		}
		if (aHigh >= aLow)
			aWidest = std::max(aWidest, aHigh - aLow + 1);
	}
	return aWidest;
}

// Composes one filtered pixel of alpha A over d, each channel rounded down on its own.
uint32_t ComposeFiltered(uint32_t d, uint32_t R, uint32_t G, uint32_t B, uint32_t A)
{
	uint32_t dA = d >> 24;
	uint32_t nA = dA + Div255((255 - dA) * A);
	uint32_t w = Divide(255 * A, nA);
	uint32_t iw = 256 - w;
	uint32_t r = (((d >> 16) & 0xFF) * iw >> 8) + ((R * w) >> 8);
	uint32_t g = (((d >> 8) & 0xFF) * iw >> 8) + ((G * w) >> 8);
	uint32_t b = ((d & 0xFF) * iw >> 8) + ((B * w) >> 8);
	return (nA << 24) | (r << 16) | (g << 8) | b;
}

uint32_t RowSum(const RowSources& theRows, int theChannel, int x)
{
	uint32_t aSum = 0;
	for (size_t i = 0; i < theRows.mPlanes.size(); i++)
		aSum += uint32_t(theRows.mPlanes[i].mPlane[theChannel][x]) * theRows.mWeights[i];
	return aSum;
}

#ifdef __SSE2__
// One channel's sums (in 1/65536) of eight destination pixels, as two groups of four: every
// product of a 16-bit sum and a weight of at most 256 is taken whole from its low and high
// halves.
inline void RowSum8(const RowSources& theRows, int theChannel, int x, __m128i& theLow, __m128i& theHigh)
{
	theLow = _mm_setzero_si128();
	theHigh = _mm_setzero_si128();
	for (size_t i = 0; i < theRows.mPlanes.size(); i++)
	{
		__m128i aSums = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theRows.mPlanes[i].mPlane[theChannel] + x));
		__m128i aWeight = _mm_set1_epi16(int16_t(theRows.mWeights[i]));
		__m128i aLow = _mm_mullo_epi16(aSums, aWeight), aHigh = _mm_mulhi_epu16(aSums, aWeight);
		theLow = _mm_add_epi32(theLow, _mm_unpacklo_epi16(aLow, aHigh));
		theHigh = _mm_add_epi32(theHigh, _mm_unpackhi_epi16(aLow, aHigh));
	}
	theLow = _mm_srli_epi32(theLow, 16);
	theHigh = _mm_srli_epi32(theHigh, 16);
}

// ComposeFiltered on four pixels, a channel to a register. Every product has factors below
// 32768, so one 16-bit multiply-add gives it whole; the weight's division is exact in single
// precision (see WhiteOverBlend).
inline __m128i ComposeFiltered4(__m128i d, __m128i B, __m128i G, __m128i R, __m128i A)
{
	const __m128i aByte = _mm_set1_epi32(0xFF);
	const __m128i a255 = _mm_set1_epi32(255);
	__m128i isClear = _mm_cmpeq_epi32(A, _mm_setzero_si128());
	__m128i dA = _mm_srli_epi32(d, 24);
	__m128i nA = _mm_add_epi32(dA, Div255Quad(_mm_madd_epi16(_mm_sub_epi32(a255, dA), A)));
	__m128i aDivisor = _mm_or_si128(nA, _mm_srli_epi32(isClear, 31));
	__m128i w = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(_mm_madd_epi16(a255, A)), _mm_cvtepi32_ps(aDivisor)));
	__m128i iw = _mm_sub_epi32(_mm_set1_epi32(256), w);
	auto aChannel = [&](__m128i theDest, __m128i theSource) {
		return _mm_add_epi32(_mm_srli_epi32(_mm_madd_epi16(_mm_and_si128(theDest, aByte), iw), 8),
							 _mm_srli_epi32(_mm_madd_epi16(theSource, w), 8));
	};
	__m128i r = aChannel(_mm_srli_epi32(d, 16), R);
	__m128i g = aChannel(_mm_srli_epi32(d, 8), G);
	__m128i b = aChannel(d, B);
	__m128i aResult = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(nA, 24), _mm_slli_epi32(r, 16)),
								   _mm_or_si128(_mm_slli_epi32(g, 8), b));
	return _mm_or_si128(_mm_and_si128(isClear, d), _mm_andnot_si128(isClear, aResult));
}
#endif

// Sums a destination row from its window rows and composes it over theDest; pixels of alpha 0
// are left alone, and eight of them together cost no more than their alpha.
void ComposeRow(uint32_t* theDest, const RowSources& theRows, int theCount)
{
	int x = ComposeRowWide(theDest, theRows, theCount);
#ifdef __SSE2__
	for (; x + 8 <= theCount; x += 8)
	{
		__m128i A[2], B[2], G[2], R[2];
		RowSum8(theRows, 3, x, A[0], A[1]);
		if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(A[0], A[1]), _mm_setzero_si128())) == 0xFFFF)
			continue;
		RowSum8(theRows, 0, x, B[0], B[1]);
		RowSum8(theRows, 1, x, G[0], G[1]);
		RowSum8(theRows, 2, x, R[0], R[1]);
		for (int h = 0; h < 2; h++)
		{
			__m128i* aPixels = reinterpret_cast<__m128i*>(theDest + x + 4 * h);
			_mm_storeu_si128(aPixels, ComposeFiltered4(_mm_loadu_si128(aPixels), B[h], G[h], R[h], A[h]));
		}
	}
#endif
	for (; x < theCount; x++)
	{
		uint32_t A = RowSum(theRows, 3, x) >> 16;
		if (A != 0)
			theDest[x] = ComposeFiltered(theDest[x], RowSum(theRows, 2, x) >> 16, RowSum(theRows, 1, x) >> 16,
										 RowSum(theRows, 0, x) >> 16, A);
	}
}

// A filtered pixel of alpha A composed over a transparent pixel takes the whole weight 255 (the
// new alpha is A itself), so each channel c becomes (c 255) >> 8: c - 1, or 0 for 0.
uint32_t FilteredOverClear(uint32_t R, uint32_t G, uint32_t B, uint32_t A)
{
	auto aChannel = [](uint32_t c) { return (c * 255) >> 8; };
	return (A << 24) | (aChannel(R) << 16) | (aChannel(G) << 8) | aChannel(B);
}

// A row of filtered pixels over a transparent row, as native words: pixels of alpha 0 give 0.
void FilterRowOverClear(uint32_t* theWords, const RowSources& theRows, int theCount, const NativeConverter& theConverter)
{
	int x = RowOverClearWide(theWords, theRows, theCount, theConverter);
#ifdef __SSE2__
	const NativeQuadConverter aQuads(theConverter);
	const __m128i aOne = _mm_set1_epi32(1);
	const __m128i aZero = _mm_setzero_si128();
	for (; x + 8 <= theCount; x += 8)
	{
		__m128i A[2], B[2], G[2], R[2];
		RowSum8(theRows, 3, x, A[0], A[1]);
		__m128i* aWords = reinterpret_cast<__m128i*>(theWords + x);
		if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(A[0], A[1]), aZero)) == 0xFFFF)
		{
			_mm_storeu_si128(aWords, aZero);
			_mm_storeu_si128(aWords + 1, aZero);
			continue;
		}
		RowSum8(theRows, 0, x, B[0], B[1]);
		RowSum8(theRows, 1, x, G[0], G[1]);
		RowSum8(theRows, 2, x, R[0], R[1]);
		// c - 1 where c > 0; a pixel of alpha 0 weighs its channels by 1 / 256, which leaves 0.
		auto aChannel = [&](__m128i c) { return _mm_sub_epi32(c, _mm_andnot_si128(_mm_cmpeq_epi32(c, aZero), aOne)); };
		for (int h = 0; h < 2; h++)
		{
			const __m128i aChannels[3] = {aChannel(R[h]), aChannel(G[h]), aChannel(B[h])};
			_mm_storeu_si128(aWords + h, aQuads(A[h], aChannels));
		}
	}
#endif
	for (; x < theCount; x++)
	{
		uint32_t A = RowSum(theRows, 3, x) >> 16;
		theWords[x] = A == 0 ? 0
							 : theConverter(FilteredOverClear(RowSum(theRows, 2, x) >> 16, RowSum(theRows, 1, x) >> 16,
															  RowSum(theRows, 0, x) >> 16, A));
	}
}
} // namespace

struct StretchFilter::Rows
{
	MemoryImage& mSource;
	SourceWindow mWindow;
	int mDestWidth;
	TapTable mColumnTaps;
	ColumnPairGroups mColumnGroups;
	TapTable mRowTaps;
	ColumnSumRing mRing;
	std::vector<uint32_t> mWindowRow;
	RowSources mSources;

	Rows(MemoryImage& theSource, const SourceWindow& theWindow, const TRect<double>& theSrcRect, int theDestWidth,
		 int theDestHeight)
		: mSource(theSource), mWindow(theWindow), mDestWidth(theDestWidth),
		  mColumnTaps(ColumnTaps(theWindow, theSrcRect, theDestWidth)),
		  mColumnGroups(GroupColumnPairs(mColumnTaps, theDestWidth)), mRowTaps(RowTaps(theWindow, theSrcRect, theDestHeight)),
		  mRing(WidestRowSpan(mRowTaps, theDestHeight) + 1, theDestWidth)
	{
	}

	// A direct source's rows are read where they are; a palette source's are looked up first.
	const uint32_t* WindowRow(int theWindowRow)
	{
		ptrdiff_t anOffset = ptrdiff_t(mWindow.mY + theWindowRow) * mSource.mWidth + mWindow.mX;
		if (mSource.mColorTable == nullptr)
			return mSource.GetBits() + anOffset;
		mWindowRow.resize(size_t(mWindow.mWidth));
		for (int i = 0; i < mWindow.mWidth; i++)
			mWindowRow[size_t(i)] = mSource.mColorTable[mSource.mColorIndices[anOffset + i]];
		return mWindowRow.data();
	}

	// The window rows of destination row y with their weights; false when none reaches it.
	bool Gather(int y)
	{
		mSources.mPlanes.clear();
		mSources.mWeights.clear();
		for (const Tap* t = mRowTaps.Begin(y); t != mRowTaps.End(y); t++)
		{
			mSources.mPlanes.push_back(
				mRing.Row(t->mSource, [this](int theRow, const ColumnPlanes& thePlanes) {
					SumColumns(WindowRow(theRow), mColumnTaps, mColumnGroups, mDestWidth, thePlanes);
				}));
			mSources.mWeights.push_back(t->mWeight);
		}
		return !mSources.mPlanes.empty();
	}
};

StretchFilter::StretchFilter(MemoryImage& theSource, const TRect<double>& theSrcRect, int theDestWidth,
							 int theDestHeight)
	: mDestHeight(theDestHeight)
{
	SourceWindow aWindow = WindowOf(theSrcRect, &theSource);
	bool hasPixels = theSource.mColorTable != nullptr ? theSource.mColorIndices != nullptr : theSource.GetBits() != nullptr;
	if (hasPixels && aWindow.mWidth > 0 && aWindow.mHeight > 0 && theDestWidth > 0 && theDestHeight > 0)
		mRows = std::make_unique<Rows>(theSource, aWindow, theSrcRect, theDestWidth, theDestHeight);
}

StretchFilter::~StretchFilter() = default;

bool StretchFilter::ComposeRow(int y, uint32_t* theDest)
{
	if (!HasRow(y) || !mRows->Gather(y))
		return false;
	Fenwix::ComposeRow(theDest, mRows->mSources, mRows->mDestWidth);
	return true;
}

bool StretchFilter::RowOverClear(int y, uint32_t* theWords, const NativeDisplay& theFormat)
{
	if (!HasRow(y) || !mRows->Gather(y))
		return false;
	FilterRowOverClear(theWords, mRows->mSources, mRows->mDestWidth, NativeConverter(theFormat));
	return true;
}

bool StretchFilter::HasRow(int y) const
{
	return mRows != nullptr && y >= 0 && y < mDestHeight;
}

} // namespace Fenwix
