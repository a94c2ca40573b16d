#ifndef TESTS_FENWIXAPPBASE_SURFACE_SURFACEREFERENCE_H
#define TESTS_FENWIXAPPBASE_SURFACE_SURFACEREFERENCE_H

#include "core/Color.h"
#include "images/NativeDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace Fenwix
{
namespace Test
{

// --- A per-pixel reference of the blends, written from the rule table without runs. ---

inline uint32_t NativeWord(uint32_t theArgb, const NativeDisplay& theDisplay)
{
	uint32_t a = theArgb >> 24;
	uint32_t aWord = a << 24;
	const int aBits[3] = {theDisplay.mRedBits, theDisplay.mGreenBits, theDisplay.mBlueBits};
	const int aShifts[3] = {theDisplay.mRedShift, theDisplay.mGreenShift, theDisplay.mBlueShift};
	for (int c = 0; c < 3; c++)
	{
		uint32_t aChannel = (((theArgb >> (16 - 8 * c)) & 0xFF) * (a + 1)) >> 8;
		aWord |= (aChannel >> (8 - aBits[c])) << aShifts[c];
	}
	return aWord;
}

struct RefColor
{
	uint64_t ca, cR, cG, cB;
	bool isWhite;
	explicit RefColor(const Color& c)
		: ca(c.mAlpha), cR(c.mRed * c.mAlpha / 255), cG(c.mGreen * c.mAlpha / 255), cB(c.mBlue * c.mAlpha / 255),
		  isWhite(c == Color::White)
	{
	}
};

// The channels of a layout: each field's mask and the shift of its lowest bit.
struct RefChannels
{
	uint64_t mMasks[3];
	int mShifts[3];

	explicit RefChannels(const SDL_PixelFormat& f) : mMasks{f.Rmask, f.Gmask, f.Bmask}, mShifts{}
	{
		for (int i = 0; i < 3; i++)
			while (mMasks[i] != 0 && ((mMasks[i] >> mShifts[i]) & 1) == 0)
				mShifts[i]++;
	}
	uint64_t Field(uint64_t thePixel, int i) const { return (thePixel & mMasks[i]) >> mShifts[i]; }
};

// Channel by channel with plain division: the source words are premultiplied, so a white draw adds
// the source to the destination weighted by 256 - alpha, and a tinted one weighs each source channel
// by its colour factor. On 5-6-5 and 5-5-5 surfaces the white weights have five bits.
inline uint32_t RefAlphaBlend(const SDL_PixelFormat& f, uint32_t D, uint32_t s, const RefColor& c)
{
	uint64_t A = s >> 24;
	if (A == 0)
		return D;
	bool isOpaque = c.isWhite ? A == 255 : (A == 255 && c.ca == 255);
	uint64_t a = A * c.ca / 255;
	bool is16 = f.BytesPerPixel == 2;
	bool isFiveBitWeights = is16 && (f.Gmask == 0x07E0 || (f.Gmask == 0x03E0 && f.Rmask == 0x7C00));
	uint64_t aSource = is16 ? s & 0xFFFF : s;
	RefChannels aChannels(f);
	const uint64_t aFactors[3] = {c.cR, c.cG, c.cB};
	uint64_t aResult = 0;
	if (c.isWhite)
	{
		if (isOpaque)
			return uint32_t(aSource);
		uint64_t aWeight = isFiveBitWeights ? (256 - A) / 8 : 256 - A;
		uint64_t aScale = isFiveBitWeights ? 32 : 256;
		for (int i = 0; i < 3; i++)
			aResult += (aChannels.Field(D, i) * aWeight / aScale) << aChannels.mShifts[i];
		return uint32_t(aSource + aResult);
	}
	uint64_t aDestWeight = isOpaque ? 0 : 256 - a;
	for (int i = 0; i < 3; i++)
	{
		uint64_t aChannel = (aChannels.Field(D, i) * aDestWeight + aChannels.Field(s, i) * aFactors[i]) / 256;
		aResult |= aChannel << aChannels.mShifts[i];
	}
	return uint32_t(aResult);
}

inline uint32_t RefAdditive(const SDL_PixelFormat& f, const NativeDisplay& theDisplay, uint32_t D, uint32_t s,
					 const RefColor& c)
{
	if ((s & 0xFFFFFF) == 0)
		return D;
	RefChannels aChannels(f);
	const int aBits[3] = {theDisplay.mRedBits, theDisplay.mGreenBits, theDisplay.mBlueBits};
	const uint64_t aFactors[3] = {c.cR, c.cG, c.cB};
	uint64_t aResult = 0;
	for (int i = 0; i < 3; i++)
	{
		uint64_t aSource = aChannels.Field(s, i);
		uint64_t aSum = aChannels.Field(D, i) + (c.isWhite ? aSource : aSource * aFactors[i] / 256);
		aResult |= std::min<uint64_t>(aSum, (1u << aBits[i]) - 1) << aChannels.mShifts[i];
	}
	return uint32_t(aResult);
}

} // namespace Test
} // namespace Fenwix

#endif
