#ifndef FENWIX_SURFACE_SURFACEFORMAT_H
#define FENWIX_SURFACE_SURFACEFORMAT_H

// What the surface drawers share: the locked destination surface, the kind of
// its layout, the source readers and the fixed-point limits.

#include "core/Color.h"
#include "core/Rect.h"
#include "images/MemoryImage.h"
#include "images/NativeWords.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Fenwix
{

// The layouts with loops of their own; every other one goes through its masks.
enum class SurfaceKind
{
	k565,
	k555,
	kMasks16,
	kMasks32
};

// The spread form of a 16-bit pixel parts its three fields with gaps between
// them, so that one multiplication scales all three; fold joins them again.
const uint32_t kSpread565 = 0x07E0F81F;
const uint32_t kSpread555 = 0x03E07C1F;

template <uint32_t K> inline uint32_t Spread(uint32_t thePixel)
{
	return (thePixel | (thePixel << 16)) & K;
}

inline uint16_t Fold(uint32_t theWord)
{
	return static_cast<uint16_t>((theWord >> 16) | (theWord & 0xFFFF));
}

// x / 255 for every product of two bytes, without a division.
inline uint32_t Div255(uint32_t x)
{
	return (x + 1 + (x >> 8)) >> 8;
}

// Products of a 32-bit pixel's top-byte channel need more than 32 bits; a
// 16-bit pixel's never do.
template <class Pixel> using WideFor = typename std::conditional<sizeof(Pixel) == 4, uint64_t, uint32_t>::type;

// One channel of the destination: its mask in the surface and the display's
// shift and add table.
struct SurfaceChannel
{
	uint32_t mMask;
	int mShift;
	int mBits;
	const int* mAddTable;
};

// A locked destination surface whose layout is the display's own. The drawers
// store native words as pixels and index the add tables with the surface's
// fields, so a surface of any other layout is never described by one of these.
struct SurfaceTarget
{
	uint8_t* mPixels;
	int mPitch;
	int mWidth;
	int mHeight;
	int mBitsPerPixel;
	SurfaceKind mKind;
	SurfaceChannel mChannels[3];
	// Native words keep the source alpha in bits 24 to 31: a layout with a channel there (red on
	// top of a 32-bit pixel) cannot tell the two apart, so the drawers that read native words
	// leave such a surface alone.
	bool mWordsCarryAlpha;

	template <class Pixel> Pixel* PixelAt(int x, int y) const
	{
		return reinterpret_cast<Pixel*>(mPixels + static_cast<ptrdiff_t>(y) * mPitch) + x;
	}
	template <class Pixel> ptrdiff_t RowPixels() const { return mPitch / static_cast<int>(sizeof(Pixel)); }
	bool Contains(const TRect<int>& theRect) const;
};

// Describes a locked surface for the drawers: false when nothing may be drawn
// on it (no pixels, a depth other than 16 or 32 bits, a layout that is not the
// display's, or missing add tables). theAddTables are the display's red, green
// and blue tables.
bool DescribeSurface(const SDL_Surface* theSurface, const NativeDisplay* theDisplay, const int* const theAddTables[3],
					 SurfaceTarget* theTarget);

// The four factors of a colour weighted by its own alpha, once per call: c *
// alpha / 255.
struct WeightedColor
{
	uint32_t mAlpha;
	uint32_t mRed;
	uint32_t mGreen;
	uint32_t mBlue;

	explicit WeightedColor(const Color& theColor);
	bool IsWhite() const { return mAlpha == 255 && mRed == 255 && mGreen == 255 && mBlue == 255; }
	bool IsGrey() const { return mRed == mGreen && mGreen == mBlue; }
	uint32_t Factor(int theChannel) const { return theChannel == 0 ? mRed : (theChannel == 1 ? mGreen : mBlue); }
};

// Source pixels in the display's native form: premultiplied words, per pixel or per palette entry,
// or 0xAARRGGBB pixels converted as they are read.
struct DirectWords
{
	const uint32_t* mWords;
	uint32_t operator[](size_t i) const { return mWords[i]; }
};

struct PaletteWords
{
	const uint32_t* mTable;
	const uint8_t* mIndices;
	uint32_t operator[](size_t i) const { return mTable[mIndices[i]]; }
};

struct ConvertedWords
{
	const uint32_t* mPixels;
	NativeConverter mConverter;
	uint32_t operator[](size_t i) const { return mConverter(mPixels[i]); }
};

// The source of a draw as the surface drawers read it; mWords stays null when it has no pixels to
// give. A source drawn once since its pixels changed gives them unconverted (mIsUnconverted): the
// drawers convert what they read, and only a second draw of the same pixels makes the image keep
// its native words, so that a picture changed before every draw costs no picture-sized buffer.
struct SourceView
{
	MemoryImage* mImage = nullptr;
	// The native words, a palette's native words, or the unconverted 0xAARRGGBB pixels.
	const uint32_t* mWords = nullptr;
	// A palette source's index bytes.
	const uint8_t* mIndices = nullptr;
	// Pixels from one row to the next.
	size_t mStride = 0;
	bool mIsUnconverted = false;

	bool IsPalette() const { return mIndices != nullptr; }
	DirectWords Direct() const { return DirectWords{mWords}; }
	PaletteWords Palette() const { return PaletteWords{mWords, mIndices}; }
};

// Commits the source and takes its pixels for theDisplay: the kept native words, or on the first
// draw since a change of a source of 32-bit pixels, those pixels unconverted. mWords stays null
// when the image is not a memory image or its pixels cannot be had (a display image whose surface
// cannot be read).
SourceView TakeSourceWords(Image* theImage, NativeDisplay* theDisplay);

// The 16.16 values are unsigned 32-bit, so positions, centres and sizes must
// stay well inside 32767 pixels; draws beyond are refused.
const double kMaxCoordinate = 32767.0;
bool IsDrawableCoordinate(double theValue);
bool IsDrawableRect(const TRect<int>& theRect);
bool RectInsideImage(const TRect<int>& theRect, const Image& theImage);

} // namespace Fenwix

#endif
