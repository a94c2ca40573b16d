// The display image's fills on its surface: a row at a time in the surface's own layout, from one
// template per kind of fill and pixel size, chosen by a table.

#include "display/DDImage.h"

#include <algorithm>

namespace Fenwix
{

namespace
{
uint32_t ClampChannel(int theValue)
{
	return static_cast<uint32_t>(std::min(255, std::max(0, theValue)));
}

// A colour in one surface layout, channel by channel with the layout's masks.
struct FillColor
{
	uint64_t mMasks[3];
	uint64_t mValues[3];
	uint64_t mAlpha;
	bool mIs16;

	FillColor(const SDL_PixelFormat* theFormat, const Color& theColor)
		: mMasks{theFormat->Rmask, theFormat->Gmask, theFormat->Bmask},
		  mValues{ClampChannel(theColor.mRed), ClampChannel(theColor.mGreen), ClampChannel(theColor.mBlue)},
		  mAlpha(ClampChannel(theColor.mAlpha)), mIs16(theFormat->BytesPerPixel == 2)
	{
	}

	bool IsOpaque() const { return mAlpha == 255; }

	// An opaque 32-bit channel is scaled by 255, not 256, so full intensity stays full.
	uint64_t SourcePart(int c) const
	{
		uint64_t v = mValues[c], M = mMasks[c];
		if (mAlpha == 255)
			return (mIs16 ? (v * M + M) >> 8 : (v * M) / 255) & M;
		uint64_t s = (v * mAlpha + (mIs16 ? 128 : 127)) >> 8;
		return ((s * M + M) >> 8) & M;
	}

	uint64_t Source() const { return SourcePart(0) | SourcePart(1) | SourcePart(2); }

	// Each channel weighted by the alpha and held at the channel's maximum when added.
	uint64_t AddPart(int c) const { return ((mValues[c] * mAlpha / 255) * mMasks[c] / 255) & mMasks[c]; }
};

// Products of a mask with bits above 23 and a weight need more than 32 bits.
bool NeedsWideProducts(const FillColor& theColor)
{
	return ((theColor.mMasks[0] | theColor.mMasks[1] | theColor.mMasks[2]) >> 24) != 0;
}

// --- The rules, one pixel at a time; Pixel is uint16_t or uint32_t, Wide the type their
// products are formed in. ---

template <class Pixel, class Wide> struct OpaqueFill
{
	Pixel mPixel;

	explicit OpaqueFill(const FillColor& theColor) : mPixel(static_cast<Pixel>(theColor.Source())) {}
	void Row(Pixel* theRow, int theCount) const { std::fill_n(theRow, theCount, mPixel); }
};

// The colour over the pixel: a 16-bit channel is rounded up by its mask, a 32-bit one down.
template <class Pixel, class Wide> struct TranslucentFill
{
	static constexpr bool kRoundsUp = sizeof(Pixel) == 2;
	Wide mMasks[3];
	Wide mSource;
	Wide mInverse;

	explicit TranslucentFill(const FillColor& theColor)
		: mMasks{Wide(theColor.mMasks[0]), Wide(theColor.mMasks[1]), Wide(theColor.mMasks[2])},
		  mSource(Wide(theColor.Source())), mInverse(Wide(256 - theColor.mAlpha))
	{
	}
	Pixel Apply(Wide d) const
	{
		Wide aPixel = mSource;
		for (Wide M : mMasks)
			aPixel += (((d & M) * mInverse + (kRoundsUp ? M : 0)) >> 8) & M;
		return static_cast<Pixel>(aPixel);
	}
	void Row(Pixel* theRow, int theCount) const
	{
		for (int x = 0; x < theCount; x++)
			theRow[x] = Apply(theRow[x]);
	}
};

template <class Pixel, class Wide> struct AdditiveFill
{
	Wide mMasks[3];
	Wide mAdds[3];

	explicit AdditiveFill(const FillColor& theColor)
		: mMasks{Wide(theColor.mMasks[0]), Wide(theColor.mMasks[1]), Wide(theColor.mMasks[2])},
		  mAdds{Wide(theColor.AddPart(0)), Wide(theColor.AddPart(1)), Wide(theColor.AddPart(2))}
	{
	}
	void Row(Pixel* theRow, int theCount) const
	{
		for (int x = 0; x < theCount; x++)
		{
			Wide d = theRow[x], aPixel = 0;
			for (int c = 0; c < 3; c++)
				aPixel |= std::min<Wide>((d & mMasks[c]) + mAdds[c], mMasks[c]);
			theRow[x] = static_cast<Pixel>(aPixel);
		}
	}
};

template <template <class, class> class Rule, class Pixel, class Wide>
void FillRows(SDL_Surface* theSurface, const TRect<int>& theRect, const FillColor& theColor)
{
	const Rule<Pixel, Wide> aRule(theColor);
	for (int y = theRect.mY; y < theRect.mY + theRect.mHeight; y++)
	{
		uint8_t* aRow = static_cast<uint8_t*>(theSurface->pixels) + static_cast<size_t>(y) * theSurface->pitch;
		aRule.Row(reinterpret_cast<Pixel*>(aRow) + theRect.mX, theRect.mWidth);
	}
}

using FillFn = void (*)(SDL_Surface*, const TRect<int>&, const FillColor&);

enum FillKind
{
	kOpaqueFill,
	kTranslucentFill,
	kAdditiveFill
};

#define FENWIX_FILL_RULES(Pixel, Wide)                                                                                 \
	{                                                                                                                  \
		FillRows<OpaqueFill, Pixel, Wide>, FillRows<TranslucentFill, Pixel, Wide>, FillRows<AdditiveFill, Pixel, Wide> \
	}

// Indexed by pixel size and product width (16-bit, 32-bit with masks in the low 24 bits, any
// 32-bit), then by kind.
const FillFn gFillTable[3][3] = {FENWIX_FILL_RULES(uint16_t, uint32_t), FENWIX_FILL_RULES(uint32_t, uint32_t),
								 FENWIX_FILL_RULES(uint32_t, uint64_t)};

#undef FENWIX_FILL_RULES

// Nothing for a depth other than 16 or 32 bits (a 5-5-5 surface counts 15 bits in 2 bytes).
void FillSurface(SDL_Surface* theSurface, const TRect<int>& theRect, const Color& theColor, FillKind theKind)
{
	int aBytes = theSurface->format->BytesPerPixel;
	if ((aBytes != 2 && aBytes != 4) || theSurface->pixels == nullptr)
		return;
	TRect<int> aRect = theRect.Intersection(TRect<int>(0, 0, theSurface->w, theSurface->h));
	if (aRect.mWidth <= 0 || aRect.mHeight <= 0)
		return;
	FillColor aColor(theSurface->format, theColor);
	int aLayout = aBytes == 2 ? 0 : (NeedsWideProducts(aColor) ? 2 : 1);
	if (theKind == kTranslucentFill && aColor.IsOpaque())
		theKind = kOpaqueFill;
	gFillTable[aLayout][theKind](theSurface, aRect, aColor);
}
} // namespace

void DDImage::NormalFillRect(const TRect<int>& theRect, const Color& theColor)
{
	if (mNoLock || GetSurface() == nullptr || !LockSurface())
		return;
	FillSurface(mSurface, theRect, theColor, kTranslucentFill);
	UnlockSurface();
}

// Each channel of the colour, weighted by its alpha, is added to the pixel and held at its maximum.
void DDImage::AdditiveFillRect(const TRect<int>& theRect, const Color& theColor)
{
	if (mNoLock || GetSurface() == nullptr || !LockSurface())
		return;
	FillSurface(mSurface, theRect, theColor, kAdditiveFill);
	UnlockSurface();
}

} // namespace Fenwix
