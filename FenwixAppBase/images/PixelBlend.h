#ifndef FENWIX_IMAGES_PIXELBLEND_H
#define FENWIX_IMAGES_PIXELBLEND_H

// The integer compositing formulas shared by the software drawers of memory images, with the
// readers that fetch source pixels from 32-bit or palette images. Internal to images/.

#include "core/Common.h"
#include "core/Rect.h"
#include "images/MemoryImage.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The drawers clip nothing: their callers do. Debug builds check that contract.
#ifdef NDEBUG
#define FENWIX_DEBUG_ASSERT(theExpression) ((void)sizeof(theExpression))
#else
#define FENWIX_DEBUG_ASSERT(theExpression) FENWIX_ASSERT(theExpression)
#endif

namespace Fenwix
{

inline bool RectInside(const TRect<int>& theRect, int theWidth, int theHeight)
{
	if (theRect.mWidth <= 0 || theRect.mHeight <= 0)
		return true;
	return theRect.mX >= 0 && theRect.mY >= 0 && theRect.mX <= theWidth - theRect.mWidth &&
		   theRect.mY <= theHeight - theRect.mHeight;
}

// x / 255 for 0 <= x < 65535 (every product of two bytes), without a division.
inline uint32_t Div255(uint32_t x)
{
	return (x + 1 + (x >> 8)) >> 8;
}

// ceil(2^32 / n): x * table[n] >> 32 is x / n for every x below 65536 and n from 1 to 255.
constexpr std::array<uint64_t, 256> gReciprocalTable = [] {
	std::array<uint64_t, 256> aTable{};
	for (uint64_t n = 1; n < 256; n++)
		aTable[n] = ((uint64_t(1) << 32) + n - 1) / n;
	return aTable;
}();

inline uint32_t DivSmall(uint32_t x, uint32_t n)
{
	return static_cast<uint32_t>((x * gReciprocalTable[n]) >> 32);
}

// New alpha nA of a source of effective alpha a over alpha dA, and the source weight (255 a) / nA.
// a must not be 0.
inline void OverWeights(uint32_t dA, uint32_t a, uint32_t& nA, uint32_t& w)
{
	nA = dA + Div255((255 - dA) * a);
	w = DivSmall(255 * a, nA);
}

// The white over blend of the normal blit: source s of its own alpha over d.
inline uint32_t WhiteOver(uint32_t d, uint32_t s)
{
	uint32_t a = s >> 24;
	if (a == 0)
		return d;
	uint32_t nA, w;
	OverWeights(d >> 24, a, nA, w);
	uint32_t iw = 256 - w;
	uint32_t rb = ((((d & 0xFF00FF) * iw) >> 8) + (((s & 0xFF00FF) * w) >> 8)) & 0xFF00FF;
	uint32_t g = ((((d & 0xFF00) * iw) >> 8) + (((s & 0xFF00) * w) >> 8)) & 0xFF00;
	return (nA << 24) | rb | g;
}

// An opaque destination under a white colour: no alpha arithmetic beyond the source's own.
inline uint32_t OpaqueOver(uint32_t d, uint32_t s)
{
	uint32_t a = s >> 24;
	uint32_t ia = 256 - a;
	uint32_t rb = ((((d & 0xFF00FF) * ia) >> 8) + (((s & 0xFF00FF) * a) >> 8)) & 0xFF00FF;
	uint32_t g = ((((d & 0xFF00) * ia) >> 8) + (((s & 0xFF00) * a) >> 8)) & 0xFF00;
	return 0xFF000000 | rb | g;
}

struct WhiteOverBlend
{
	uint32_t operator()(uint32_t d, uint32_t s) const { return WhiteOver(d, s); }
};

// One colour value serves all three channels.
struct GreyOverBlend
{
	uint32_t mGrey;
	uint32_t mAlpha;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		uint32_t a = Div255((s >> 24) * mAlpha);
		if (a == 0)
			return d;
		uint32_t nA, w;
		OverWeights(d >> 24, a, nA, w);
		uint32_t iw = 256 - w;
		uint32_t rb = ((((d & 0xFF00FF) * iw) >> 8) + (((((s & 0xFF00FF) * mGrey) >> 8) & 0xFF00FF) * w >> 8)) &
					  0xFF00FF;
		uint32_t g = ((((d & 0xFF00) * iw) >> 8) + (((s & 0xFF00) * mGrey * w) >> 16)) & 0xFF00;
		return (nA << 24) | rb | g;
	}
};

struct TintedOverBlend
{
	uint32_t mRed;
	uint32_t mGreen;
	uint32_t mBlue;
	uint32_t mAlpha;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		uint32_t a = Div255((s >> 24) * mAlpha);
		if (a == 0)
			return d;
		uint32_t nA, w;
		OverWeights(d >> 24, a, nA, w);
		uint32_t iw = 256 - w;
		uint32_t b = ((((d & 0xFF) * iw) >> 8) + (((s & 0xFF) * w * mBlue) >> 16)) & 0xFF;
		uint32_t g = ((((d & 0xFF00) * iw) >> 8) + (((s & 0xFF00) * w * mGreen) >> 16)) & 0xFF00;
		uint32_t r = ((((d & 0xFF0000) * iw) >> 8) + (((((s & 0xFF0000) * w) >> 8) * mRed) >> 8)) & 0xFF0000;
		return (nA << 24) | r | g | b;
	}
};

// The additive blends keep the destination's alpha and saturate each channel through the table.
inline uint32_t AddChannels(uint32_t d, uint32_t theRed, uint32_t theGreen, uint32_t theBlue, const uint8_t* T)
{
	return (d & 0xFF000000) | (uint32_t(T[((d & 0xFF0000) + theRed) >> 16]) << 16) |
		   (uint32_t(T[((d & 0xFF00) + theGreen) >> 8]) << 8) | T[(d & 0xFF) + theBlue];
}

struct AddWhitePlainBlend
{
	const uint8_t* mTable;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		return AddChannels(d, s & 0xFF0000, s & 0xFF00, s & 0xFF, mTable);
	}
};

struct AddWhiteWeightedBlend
{
	const uint8_t* mTable;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		uint32_t a = s >> 24;
		return AddChannels(d, ((s & 0xFF0000) * a) >> 8, ((s & 0xFF00) * a) >> 8, ((s & 0xFF) * a) >> 8, mTable);
	}
};

struct AddTintedPlainBlend
{
	const uint8_t* mTable;
	uint32_t mRed;
	uint32_t mGreen;
	uint32_t mBlue;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		return AddChannels(d, ((s & 0xFF0000) * mRed) >> 8, ((s & 0xFF00) * mGreen) >> 8, ((s & 0xFF) * mBlue) >> 8,
						   mTable);
	}
};

struct AddTintedWeightedBlend
{
	const uint8_t* mTable;
	uint32_t mRed;
	uint32_t mGreen;
	uint32_t mBlue;

	uint32_t operator()(uint32_t d, uint32_t s) const
	{
		uint32_t a = s >> 24;
		return AddChannels(d, ((((s & 0xFF0000) * mRed) >> 8) * a) >> 8, ((((s & 0xFF00) * mGreen) >> 8) * a) >> 8,
						   ((((s & 0xFF) * mBlue) >> 8) * a) >> 8, mTable);
	}
};

// Source readers: a cursor into a 32-bit image or into a palette image's index bytes.
struct DirectReader
{
	const uint32_t* mPos;

	uint32_t operator[](ptrdiff_t i) const { return mPos[i]; }
	void Advance(ptrdiff_t theCount) { mPos += theCount; }
};

struct PaletteReader
{
	const uint8_t* mPos;
	const uint32_t* mTable;

	uint32_t operator[](ptrdiff_t i) const { return mTable[mPos[i]]; }
	void Advance(ptrdiff_t theCount) { mPos += theCount; }
};

// Calls theFn with the reader for theSource's pixel (theX, theY): palette when it has one.
template <class Fn> void WithSourceReader(MemoryImage* theSource, int theX, int theY, Fn&& theFn)
{
	ptrdiff_t anOffset = ptrdiff_t(theY) * theSource->mWidth + theX;
	if (theSource->mColorTable != nullptr)
		theFn(PaletteReader{theSource->mColorIndices + anOffset, theSource->mColorTable});
	else
		theFn(DirectReader{theSource->GetBits() + anOffset});
}

} // namespace Fenwix

#endif
