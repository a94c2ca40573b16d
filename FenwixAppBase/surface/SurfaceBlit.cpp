#include "surface/SurfaceBlit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Fenwix
{

namespace
{
// --- Blend rules of the alpha blend, one per destination layout and colour
// case. Each gives the alpha from which a run counts as opaque (256: never),
// the copy of an opaque pixel and the blend of a translucent one. ---

// The spread form scales each field by (256 - A) >> 3 out of 32, rounding down: the same as
// scaling the fields one by one, which SSE2 does for eight pixels at a time.
template <uint32_t K> struct SpreadWhiteRule
{
	using Pixel = uint16_t;
	static constexpr bool kRunsOfWords = true;
	// The top field starts at bit 11 in 5-6-5 and at bit 10 in 5-5-5.
	static constexpr int kTopShift = K == kSpread565 ? 11 : 10;
	static constexpr int kGreenBits = K == kSpread565 ? 6 : 5;
	uint32_t mOpaqueAlpha = 255;

	explicit SpreadWhiteRule(const BlitArgs&) {}
	Pixel Copy(uint32_t s) const { return static_cast<Pixel>(s); }
	Pixel Blend(Pixel d, uint32_t s) const
	{
		uint32_t A = s >> 24;
		return static_cast<Pixel>(Fold(((Spread<K>(d) * ((256 - A) >> 3)) >> 5) & K) + s);
	}
	void CopyRun(Pixel* theDest, const uint32_t* theWords, int theCount) const
	{
		for (int i = 0; i < theCount; i++)
			theDest[i] = Copy(theWords[i]);
	}
	void BlendRun(Pixel* theDest, const uint32_t* theWords, int theCount) const
	{
		int i = 0;
#ifdef __SSE2__
		for (; i + 8 <= theCount; i += 8)
		{
			__m128i* aDest = reinterpret_cast<__m128i*>(theDest + i);
			_mm_storeu_si128(aDest, Blend8(_mm_loadu_si128(aDest), theWords + i));
		}
#endif
		for (; i < theCount; i++)
			theDest[i] = Blend(theDest[i], theWords[i]);
	}
	// A row without a run table, eight words at a time: passed over when all are clear, else
	// blended, the clear ones (all bits 0) keeping their pixels (their blend would clear a bit
	// outside the fields). The blend of an opaque word is its copy.
	void BlendRow(Pixel* theDest, const uint32_t* theWords, int theCount) const
	{
		int i = 0;
#ifdef __SSE2__
		const __m128i aZero = _mm_setzero_si128();
		for (; i + 8 <= theCount; i += 8)
		{
			__m128i isClear =
				_mm_packs_epi32(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(theWords + i)), aZero),
								_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(theWords + i + 4)), aZero));
			if (_mm_movemask_epi8(isClear) == 0xFFFF)
				continue;
			__m128i* aDest = reinterpret_cast<__m128i*>(theDest + i);
			__m128i d = _mm_loadu_si128(aDest);
			__m128i aBlended = Blend8(d, theWords + i);
			_mm_storeu_si128(aDest, _mm_or_si128(_mm_and_si128(isClear, d), _mm_andnot_si128(isClear, aBlended)));
		}
#endif
		for (; i < theCount; i++)
			if (theWords[i] != 0)
				theDest[i] = Blend(theDest[i], theWords[i]);
	}

private:
#ifdef __SSE2__
	static __m128i Blend8(__m128i d, const uint32_t* theWords)
	{
		const __m128i aFive = _mm_set1_epi16(31);
		const __m128i aGreen = _mm_set1_epi16((1 << kGreenBits) - 1);
		__m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theWords));
		__m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theWords + 4));
		__m128i anAlpha = _mm_packs_epi32(_mm_srli_epi32(s0, 24), _mm_srli_epi32(s1, 24));
		__m128i aLow =
			_mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(s0, 16), 16), _mm_srai_epi32(_mm_slli_epi32(s1, 16), 16));
		__m128i f = _mm_srli_epi16(_mm_sub_epi16(_mm_set1_epi16(256), anAlpha), 3);
		__m128i aTop = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(d, kTopShift), aFive), f), 5);
		__m128i aMid = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(d, 5), aGreen), f), 5);
		__m128i aBottom = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(d, aFive), f), 5);
		__m128i aKept = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(aTop, kTopShift), _mm_slli_epi16(aMid, 5)), aBottom);
		return _mm_add_epi16(aKept, aLow);
	}
#endif
};

struct MasksWhiteRule16
{
	using Pixel = uint16_t;
	static constexpr bool kRunsOfWords = false;
	uint32_t mOpaqueAlpha = 255;
	uint32_t mMasks[3];

	explicit MasksWhiteRule16(const BlitArgs& theArgs)
		: mMasks{theArgs.mTarget->mChannels[0].mMask, theArgs.mTarget->mChannels[1].mMask,
				 theArgs.mTarget->mChannels[2].mMask}
	{
	}
	Pixel Copy(uint32_t s) const { return static_cast<Pixel>(s); }
	Pixel Blend(Pixel d, uint32_t s) const
	{
		uint32_t anInverse = 256 - (s >> 24);
		uint32_t aKept = 0;
		for (uint32_t M : mMasks)
			aKept += (((d & M) * anInverse) >> 8) & M;
		return static_cast<Pixel>(aKept + s);
	}
};

template <class PixelType> struct MasksTintRule
{
	using Pixel = PixelType;
	using Wide = WideFor<Pixel>;
	static constexpr bool kRunsOfWords = false;
	uint32_t mOpaqueAlpha;
	uint32_t mAlpha;
	Wide mMasks[3];
	Wide mFactors[3];

	explicit MasksTintRule(const BlitArgs& theArgs)
		: mOpaqueAlpha(theArgs.mColor.mAlpha == 255 ? 255 : 256), mAlpha(theArgs.mColor.mAlpha)
	{
		for (int c = 0; c < 3; c++)
		{
			mMasks[c] = theArgs.mTarget->mChannels[c].mMask;
			mFactors[c] = theArgs.mColor.Factor(c);
		}
	}
	Pixel Copy(uint32_t s) const
	{
		Wide aResult = 0;
		for (int c = 0; c < 3; c++)
			aResult += (((s & mMasks[c]) * mFactors[c]) >> 8) & mMasks[c];
		return static_cast<Pixel>(aResult);
	}
	Pixel Blend(Pixel d, uint32_t s) const
	{
		Wide anInverse = 256 - Div255((s >> 24) * mAlpha);
		Wide aResult = 0;
		for (int c = 0; c < 3; c++)
			aResult += ((((d & mMasks[c]) * anInverse) + ((s & mMasks[c]) * mFactors[c])) >> 8) & mMasks[c];
		return static_cast<Pixel>(aResult);
	}
};

// The 32-bit white and grey rules take bits 0 to 23 as the three channels
// whatever the masks.
struct White32Rule
{
	using Pixel = uint32_t;
	static constexpr bool kRunsOfWords = true;
	uint32_t mOpaqueAlpha = 255;

	explicit White32Rule(const BlitArgs&) {}
	Pixel Copy(uint32_t s) const { return s; }
	Pixel Blend(Pixel d, uint32_t s) const
	{
		uint32_t anInverse = 256 - (s >> 24);
		return ((((d & 0xFF00FF) * anInverse) >> 8) & 0xFF00FF) + s + ((((d & 0xFF00) * anInverse) >> 8) & 0xFF00);
	}
	void CopyRun(uint32_t* theDest, const uint32_t* theWords, int theCount) const
	{
		memcpy(theDest, theWords, static_cast<size_t>(theCount) * sizeof(uint32_t));
	}
	void BlendRun(uint32_t* theDest, const uint32_t* theWords, int theCount) const
	{
		int i = 0;
#ifdef __SSE2__
		for (; i + 4 <= theCount; i += 4)
		{
			__m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theWords + i));
			__m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theDest + i));
			_mm_storeu_si128(reinterpret_cast<__m128i*>(theDest + i), Blend4(d, s));
		}
#endif
		for (; i < theCount; i++)
			theDest[i] = Blend(theDest[i], theWords[i]);
	}
	// A row without a run table, four words at a time: passed over when all are clear, copied when
	// all are opaque, else blended, the clear ones keeping their pixels (their blend would clear
	// the byte above the colour). The blend of an opaque word is its copy.
	void BlendRow(uint32_t* theDest, const uint32_t* theWords, int theCount) const
	{
		int i = 0;
#ifdef __SSE2__
		for (; i + 4 <= theCount; i += 4)
		{
			__m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(theWords + i));
			__m128i anAlpha = _mm_srli_epi32(s, 24);
			__m128i isClear = _mm_cmpeq_epi32(anAlpha, _mm_setzero_si128());
			int aClear = _mm_movemask_ps(_mm_castsi128_ps(isClear));
			if (aClear == 0xF)
				continue;
			__m128i* aDest = reinterpret_cast<__m128i*>(theDest + i);
			if (_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(anAlpha, _mm_set1_epi32(255)))) == 0xF)
			{
				_mm_storeu_si128(aDest, s);
				continue;
			}
			__m128i d = _mm_loadu_si128(aDest);
			__m128i aBlended = Blend4(d, s);
			_mm_storeu_si128(aDest, aClear == 0 ? aBlended
												 : _mm_or_si128(_mm_and_si128(isClear, d), _mm_andnot_si128(isClear, aBlended)));
		}
#endif
		for (; i < theCount; i++)
			if ((theWords[i] >> 24) != 0)
				theDest[i] = Blend(theDest[i], theWords[i]);
	}

private:
#ifdef __SSE2__
	// Each channel of a pixel times 256 - A fits a 16-bit lane.
	static __m128i Blend4(__m128i d, __m128i s)
	{
		const __m128i aZero = _mm_setzero_si128();
		const __m128i aFull = _mm_set1_epi16(256);
		d = _mm_and_si128(d, _mm_set1_epi32(0x00FFFFFF));
		__m128i anAlpha = _mm_srli_epi32(s, 24);
		anAlpha = _mm_or_si128(anAlpha, _mm_slli_epi32(anAlpha, 16));
		__m128i anAlphaLo = _mm_unpacklo_epi32(anAlpha, anAlpha);
		__m128i anAlphaHi = _mm_unpackhi_epi32(anAlpha, anAlpha);
		__m128i aLo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, aZero), _mm_sub_epi16(aFull, anAlphaLo));
		__m128i aHi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, aZero), _mm_sub_epi16(aFull, anAlphaHi));
		__m128i aKept = _mm_packus_epi16(_mm_srli_epi16(aLo, 8), _mm_srli_epi16(aHi, 8));
		return _mm_add_epi32(aKept, s);
	}
#endif
};

struct Grey32Rule
{
	using Pixel = uint32_t;
	static constexpr bool kRunsOfWords = false;
	uint32_t mOpaqueAlpha;
	uint32_t mAlpha;
	uint32_t mGrey;

	explicit Grey32Rule(const BlitArgs& theArgs)
		: mOpaqueAlpha(theArgs.mColor.mAlpha == 255 ? 255 : 256), mAlpha(theArgs.mColor.mAlpha),
		  mGrey(theArgs.mColor.mRed)
	{
	}
	Pixel Copy(uint32_t s) const
	{
		return ((((s & 0xFF00FF) * mGrey) >> 8) & 0xFF00FF) + ((((s & 0xFF00) * mGrey) >> 8) & 0xFF00);
	}
	Pixel Blend(Pixel d, uint32_t s) const
	{
		uint32_t anInverse = 256 - Div255((s >> 24) * mAlpha);
		return (((((d & 0xFF00FF) * anInverse) + ((s & 0xFF00FF) * mGrey)) >> 8) & 0xFF00FF) +
			   (((((d & 0xFF00) * anInverse) + ((s & 0xFF00) * mGrey)) >> 8) & 0xFF00);
	}
};

template <class Words> Words MakeWords(const SourceView& theSource);
template <> DirectWords MakeWords<DirectWords>(const SourceView& theSource)
{
	return theSource.Direct();
}
template <> PaletteWords MakeWords<PaletteWords>(const SourceView& theSource)
{
	return theSource.Palette();
}

// Where row r of the drawing starts in the destination: its left pixel, or its
// right one when the destination is walked backwards.
template <class Pixel, int kStep> Pixel* RowStart(const BlitArgs& theArgs, int r)
{
	int aX = kStep > 0 ? theArgs.mX : theArgs.mX + theArgs.mSrcRect.mWidth - 1;
	return theArgs.mTarget->PixelAt<Pixel>(aX, theArgs.mY + r);
}

size_t SourceRowStart(const BlitArgs& theArgs, int r)
{
	return static_cast<size_t>(theArgs.mSrcRect.mY + r) * theArgs.mSource.mStride +
		   static_cast<size_t>(theArgs.mSrcRect.mX);
}

// A run's length from its table, cut to what is left of the row.
int RunLength(const uint8_t* theRuns, size_t thePos, int theSpan)
{
	return std::max(1, std::min<int>(theRuns[thePos], theSpan));
}

// The class of a run follows from its first word: transparent runs cost one
// step, opaque runs are copies and only translucent pixels are blended.
template <class Rule, class Words, int kStep> void AlphaBlendRuns(const BlitArgs& theArgs)
{
	using Pixel = typename Rule::Pixel;
	const Rule aRule(theArgs);
	const Words aWords = MakeWords<Words>(theArgs.mSource);
	for (int r = 0; r < theArgs.mSrcRect.mHeight; r++)
	{
		size_t aPos = SourceRowStart(theArgs, r);
		Pixel* aDest = RowStart<Pixel, kStep>(theArgs, r);
		for (int aSpan = theArgs.mSrcRect.mWidth; aSpan > 0;)
		{
			int aRun = RunLength(theArgs.mRuns, aPos, aSpan);
			uint32_t A = aWords[aPos] >> 24;
			if (A >= aRule.mOpaqueAlpha)
			{
				if constexpr (Rule::kRunsOfWords && kStep > 0 && std::is_same<Words, DirectWords>::value)
					aRule.CopyRun(aDest, &aWords.mWords[aPos], aRun);
				else
					for (int i = 0; i < aRun; i++)
						aDest[i * kStep] = aRule.Copy(aWords[aPos + i]);
			}
			else if (A != 0)
			{
				if constexpr (Rule::kRunsOfWords && kStep > 0 && std::is_same<Words, DirectWords>::value)
					aRule.BlendRun(aDest, &aWords.mWords[aPos], aRun);
				else
					for (int i = 0; i < aRun; i++)
						aDest[i * kStep] = aRule.Blend(aDest[i * kStep], aWords[aPos + i]);
			}
			aPos += aRun;
			aDest += aRun * kStep;
			aSpan -= aRun;
		}
	}
}

using BlitFn = void (*)(const BlitArgs&);

// Indexed by direction, then by source kind (32-bit words, palette).
#define FENWIX_ALPHA_RULE(Rule)                                                                                        \
	{                                                                                                                  \
		{AlphaBlendRuns<Rule, DirectWords, 1>, AlphaBlendRuns<Rule, PaletteWords, 1>},                                 \
		{                                                                                                              \
			AlphaBlendRuns<Rule, DirectWords, -1>, AlphaBlendRuns<Rule, PaletteWords, -1>                              \
		}                                                                                                              \
	}

// Indexed by layout (SurfaceKind) and colour case (white, grey, any other
// colour). A grey colour on 16 bits weighs with whole bytes, as any other colour
// does: five-bit weights, rounded down twice in a cross-fade, left the faded
// picture visibly darker than both of its pictures.
const BlitFn gAlphaBlendTable[4][3][2][2] = {
	{FENWIX_ALPHA_RULE(SpreadWhiteRule<kSpread565>), FENWIX_ALPHA_RULE(MasksTintRule<uint16_t>),
	 FENWIX_ALPHA_RULE(MasksTintRule<uint16_t>)},
	{FENWIX_ALPHA_RULE(SpreadWhiteRule<kSpread555>), FENWIX_ALPHA_RULE(MasksTintRule<uint16_t>),
	 FENWIX_ALPHA_RULE(MasksTintRule<uint16_t>)},
	{FENWIX_ALPHA_RULE(MasksWhiteRule16), FENWIX_ALPHA_RULE(MasksTintRule<uint16_t>),
	 FENWIX_ALPHA_RULE(MasksTintRule<uint16_t>)},
	{FENWIX_ALPHA_RULE(White32Rule), FENWIX_ALPHA_RULE(Grey32Rule), FENWIX_ALPHA_RULE(MasksTintRule<uint32_t>)},
};

#undef FENWIX_ALPHA_RULE

int ColorCase(const WeightedColor& theColor)
{
	if (theColor.IsWhite())
		return 0;
	return theColor.IsGrey() ? 1 : 2;
}

// One row of words drawn forward without a run table, by the rules that blend a row as it comes.
template <class Rule> void AlphaBlendRow(const BlitArgs& theRow)
{
	const Rule aRule(theRow);
	aRule.BlendRow(RowStart<typename Rule::Pixel, 1>(theRow, 0), theRow.mSource.mWords, theRow.mSrcRect.mWidth);
}

// Indexed by layout, for a white colour; null where the row's runs are found first.
const BlitFn gAlphaRowTable[4] = {AlphaBlendRow<SpreadWhiteRule<kSpread565>>,
								  AlphaBlendRow<SpreadWhiteRule<kSpread555>>, nullptr, AlphaBlendRow<White32Rule>};

// --- The additive blend: each channel summed in place and held at its maximum
// by the add table. ---
template <class Pixel, bool kWhite> struct AdditiveRule
{
	using Wide = WideFor<Pixel>;
	SurfaceChannel mChannels[3];
	Wide mFactors[3];

	explicit AdditiveRule(const BlitArgs& theArgs)
		: mChannels{theArgs.mTarget->mChannels[0], theArgs.mTarget->mChannels[1], theArgs.mTarget->mChannels[2]},
		  mFactors{theArgs.mColor.mRed, theArgs.mColor.mGreen, theArgs.mColor.mBlue}
	{
	}
	Pixel Add(Pixel d, uint32_t s) const
	{
		uint32_t aResult = 0;
		for (int c = 0; c < 3; c++)
		{
			const SurfaceChannel& aChannel = mChannels[c];
			Wide M = aChannel.mMask;
			Wide anIndex = kWhite ? ((d & M) + (s & M)) >> aChannel.mShift
								  : ((d & M) >> aChannel.mShift) + ((((s & M) >> aChannel.mShift) * mFactors[c]) >> 8);
			aResult |= static_cast<uint32_t>(aChannel.mAddTable[anIndex]) << aChannel.mShift;
		}
		return static_cast<Pixel>(aResult);
	}
};

template <class Pixel, bool kWhite, class Words, int kStep> void AdditiveRuns(const BlitArgs& theArgs)
{
	const AdditiveRule<Pixel, kWhite> aRule(theArgs);
	const Words aWords = MakeWords<Words>(theArgs.mSource);
	for (int r = 0; r < theArgs.mSrcRect.mHeight; r++)
	{
		size_t aPos = SourceRowStart(theArgs, r);
		Pixel* aDest = RowStart<Pixel, kStep>(theArgs, r);
		for (int aSpan = theArgs.mSrcRect.mWidth; aSpan > 0;)
		{
			int aRun = RunLength(theArgs.mRuns, aPos, aSpan);
			if ((aWords[aPos] & 0xFFFFFF) != 0)
			{
				for (int i = 0; i < aRun; i++)
					aDest[i * kStep] = aRule.Add(aDest[i * kStep], aWords[aPos + i]);
			}
			aPos += aRun;
			aDest += aRun * kStep;
			aSpan -= aRun;
		}
	}
}

#define FENWIX_ADDITIVE_LOOPS(Pixel, isWhite)                                                                          \
	{                                                                                                                  \
		{AdditiveRuns<Pixel, isWhite, DirectWords, 1>, AdditiveRuns<Pixel, isWhite, PaletteWords, 1>},                 \
		{                                                                                                              \
			AdditiveRuns<Pixel, isWhite, DirectWords, -1>, AdditiveRuns<Pixel, isWhite, PaletteWords, -1>              \
		}                                                                                                              \
	}

// Indexed by depth (16, 32) and colour (white, other), then direction and
// source kind.
const BlitFn gAdditiveTable[2][2][2][2] = {
	{FENWIX_ADDITIVE_LOOPS(uint16_t, true), FENWIX_ADDITIVE_LOOPS(uint16_t, false)},
	{FENWIX_ADDITIVE_LOOPS(uint32_t, true), FENWIX_ADDITIVE_LOOPS(uint32_t, false)},
};

#undef FENWIX_ADDITIVE_LOOPS

// --- The plain copy of a white source without alpha: every pixel stored, the
// transparent ones passed over when the source has any. ---
template <class Pixel, bool kSkipTransparent, class Words> void PlainCopyRows(const BlitArgs& theArgs)
{
	const Words aWords = MakeWords<Words>(theArgs.mSource);
	for (int r = 0; r < theArgs.mSrcRect.mHeight; r++)
	{
		size_t aPos = SourceRowStart(theArgs, r);
		Pixel* aDest = RowStart<Pixel, 1>(theArgs, r);
		for (int i = 0; i < theArgs.mSrcRect.mWidth; i++)
		{
			uint32_t s = aWords[aPos + i];
			if (!kSkipTransparent || (s >> 24) != 0)
				aDest[i] = static_cast<Pixel>(s);
		}
	}
}

#define FENWIX_PLAIN_COPY(Pixel)                                                                                       \
	{                                                                                                                  \
		{PlainCopyRows<Pixel, false, DirectWords>, PlainCopyRows<Pixel, false, PaletteWords>},                         \
		{                                                                                                              \
			PlainCopyRows<Pixel, true, DirectWords>, PlainCopyRows<Pixel, true, PaletteWords>                          \
		}                                                                                                              \
	}

// Indexed by depth (16, 32), transparency of the source and source kind.
const BlitFn gPlainCopyTable[2][2][2] = {FENWIX_PLAIN_COPY(uint16_t), FENWIX_PLAIN_COPY(uint32_t)};

#undef FENWIX_PLAIN_COPY

int DepthIndex(const SurfaceTarget& theTarget)
{
	return theTarget.mBitsPerPixel == 32 ? 1 : 0;
}

int DirectionIndex(BlitDirection theDirection)
{
	return theDirection == BlitDirection::kForward ? 0 : 1;
}

int SourceIndex(const SourceView& theSource)
{
	return theSource.IsPalette() ? 1 : 0;
}
} // namespace

bool CanBlit(const SurfaceTarget& theTarget, const SourceView& theSource, int theX, int theY,
			 const TRect<int>& theSrcRect)
{
	if (!theTarget.mWordsCarryAlpha || theSource.mWords == nullptr || !RectInsideImage(theSrcRect, *theSource.mImage))
		return false;
	return theTarget.Contains(TRect<int>(theX, theY, theSrcRect.mWidth, theSrcRect.mHeight));
}

void SurfaceAlphaBlend(const BlitArgs& theArgs, BlitDirection theDirection)
{
	int aKind = static_cast<int>(theArgs.mTarget->mKind);
	gAlphaBlendTable[aKind][ColorCase(theArgs.mColor)][DirectionIndex(theDirection)][SourceIndex(theArgs.mSource)](
		theArgs);
}

void SurfaceAdditiveBlend(const BlitArgs& theArgs, BlitDirection theDirection)
{
	int aColor = theArgs.mColor.IsWhite() ? 0 : 1;
	gAdditiveTable[DepthIndex(*theArgs.mTarget)][aColor][DirectionIndex(theDirection)][SourceIndex(theArgs.mSource)](
		theArgs);
}

void SurfacePlainCopy(const BlitArgs& theArgs)
{
	int aSkip = theArgs.mSource.mImage->mHasTrans ? 1 : 0;
	gPlainCopyTable[DepthIndex(*theArgs.mTarget)][aSkip][SourceIndex(theArgs.mSource)](theArgs);
}

namespace
{
// A white row drawn forward is blended as it comes where its layout has a rule for that; any other
// row's runs are found first.
void AlphaBlendWordRow(const BlitArgs& theRow, uint8_t* theRuns, BlitDirection theDirection)
{
	bool isForwardWhite = theDirection == BlitDirection::kForward && theRow.mColor.IsWhite();
	BlitFn aRowBlend = isForwardWhite ? gAlphaRowTable[static_cast<int>(theRow.mTarget->mKind)] : nullptr;
	if (aRowBlend != nullptr)
	{
		aRowBlend(theRow);
		return;
	}
	FillAlphaRuns(theRow.mSource.mWords, theRuns, theRow.mSrcRect.mWidth);
	SurfaceAlphaBlend(theRow, theDirection);
}
} // namespace

void BlitWordRow(const BlitArgs& theRow, uint8_t* theRuns, SurfaceBlend theBlend, BlitDirection theDirection)
{
	const uint32_t* aWords = theRow.mSource.mWords;
	BlitArgs anArgs = theRow;
	anArgs.mRuns = theRuns;
	switch (theBlend)
	{
	case SurfaceBlend::kCopy:
		SurfacePlainCopy(anArgs);
		break;
	case SurfaceBlend::kAlpha:
		AlphaBlendWordRow(anArgs, theRuns, theDirection);
		break;
	case SurfaceBlend::kAdditive:
		FillColourRuns(aWords, theRuns, theRow.mSrcRect.mWidth);
		SurfaceAdditiveBlend(anArgs, theDirection);
		break;
	}
}

RowBuffers::RowBuffers(int theWidth) : mWords(size_t(theWidth)), mRuns(size_t(theWidth))
{
}

BlitArgs RowBuffers::Row(const BlitArgs& theArgs, int theY)
{
	BlitArgs aRow = theArgs;
	aRow.mSource.mWords = mWords.data();
	aRow.mSource.mIndices = nullptr;
	aRow.mSource.mStride = mWords.size();
	aRow.mY = theY;
	aRow.mSrcRect = TRect<int>(0, 0, static_cast<int>(mWords.size()), 1);
	return aRow;
}

namespace
{
// Unconverted pixels are drawn a row at a time: each row converted into the row buffer and drawn
// with its runs by the same loops as kept words.
void BlitUnconverted(const BlitArgs& theArgs, const NativeDisplay& theDisplay, SurfaceBlend theBlend,
					 BlitDirection theDirection)
{
	RowBuffers aBuffers(theArgs.mSrcRect.mWidth);
	for (int r = 0; r < theArgs.mSrcRect.mHeight; r++)
	{
		ToNativeWords(theArgs.mSource.mWords + SourceRowStart(theArgs, r), aBuffers.mWords.data(),
					  aBuffers.mWords.size(), theDisplay);
		BlitWordRow(aBuffers.Row(theArgs, theArgs.mY + r), aBuffers.mRuns.data(), theBlend, theDirection);
	}
}
} // namespace

void BlitOntoSurface(const SurfaceTarget& theTarget, Image* theImage, NativeDisplay* theDisplay, int theX, int theY,
					 const TRect<int>& theSrcRect, const Color& theColor, SurfaceBlend theBlend,
					 BlitDirection theDirection)
{
	SourceView aSource = TakeSourceWords(theImage, theDisplay);
	if (!CanBlit(theTarget, aSource, theX, theY, theSrcRect))
		return;
	BlitArgs anArgs{&theTarget, aSource, nullptr, theX, theY, theSrcRect, WeightedColor(theColor)};
	if (aSource.mIsUnconverted)
	{
		BlitUnconverted(anArgs, *theDisplay, theBlend, theDirection);
		return;
	}
	switch (theBlend)
	{
	case SurfaceBlend::kCopy:
		SurfacePlainCopy(anArgs);
		break;
	case SurfaceBlend::kAlpha:
		anArgs.mRuns = aSource.mImage->GetRLAlphaData();
		SurfaceAlphaBlend(anArgs, theDirection);
		break;
	case SurfaceBlend::kAdditive:
		anArgs.mRuns = aSource.mImage->GetRLAdditiveData(theDisplay);
		SurfaceAdditiveBlend(anArgs, theDirection);
		break;
	}
}

} // namespace Fenwix
