/*
 * Fills and clears rectangles and draws lines in the pixels of a software image. Lines that are
 * exactly level or upright become filled rectangles; slanted ones go to a normal or additive
 * routine, which prepares the colour once and lets a stepping loop call a small plot object for
 * the pixels. Nothing here clips whole shapes: rectangles and lines must lie inside the image,
 * which debug assertions check. The public calls report the change through BitsChanged after
 * writing, while the line routines behind them do not, so a direct caller has to.
 */
#include "images/MemoryImage.h"
#include "images/PixelBlend.h"

#include <algorithm>
#include <cmath>

namespace Fenwix
{

namespace
{
// Fill blend: like the white over blend, but with the whole colour weighted in one product per
// channel pair.
uint32_t FillOver(uint32_t d, uint32_t theSrc, uint32_t theSrcAlpha)
{
	uint32_t dA = d >> 24;
	uint32_t aNewAlpha = dA + Div255((255 - dA) * theSrcAlpha);
	// Both alphas are 0 here: there is no colour to weigh, and the division below would have a
	// zero divisor.
	if (aNewAlpha == 0)
		return d;
	// The source's share of the new alpha. Alpha 128 over alpha 128 gives 128 + 63 = 191, and
	// 32640 / 191 gives a weight of 170; over an opaque pixel the weight is the source alpha
	// itself.
	uint32_t w = DivSmall(theSrcAlpha * 255, aNewAlpha);
	// The weights add up to 256, so a blended channel stays below 2^16 and blue cannot carry into
	// red within the shared product.
	uint32_t rb = (((d & 0xFF00FF) * (256 - w) + (theSrc & 0xFF00FF) * w) >> 8) & 0xFF00FF;
	uint32_t g = (((d & 0xFF00) * (256 - w) + (theSrc & 0xFF00) * w) >> 8) & 0xFF00;
	return (aNewAlpha << 24) | rb | g;
}

// Packs a channel value into its byte of a word, rounding as 255 becomes 254.
uint32_t PackChannel(uint32_t theValue, uint32_t theMask)
{
	return ((theValue * theMask + (theMask >> 1)) >> 8) & theMask;
}

struct SolidLinePlot
{
	uint32_t mPacked;

	uint32_t operator()(uint32_t) const { return mPacked; }
};

// The colour comes in already multiplied by its alpha, so only the old pixel is scaled here. Its
// own alpha is dropped; mPacked brings in 255.
struct TranslucentLinePlot
{
	uint32_t mPacked;
	uint32_t mInverseAlpha;

	uint32_t operator()(uint32_t d) const
	{
		uint32_t aScaled = 0;
		for (uint32_t aMask : {0xFF0000u, 0xFF00u, 0xFFu})
			aScaled += (((d & aMask) * mInverseAlpha + (aMask >> 1)) >> 8) & aMask;
		// The two shares of a channel cannot exceed 255 together, so the plain sum carries nothing
		// into the next channel: white over white at alpha 128 gives 127 + 127 = 254.
		return aScaled + mPacked;
	}
};

struct AdditiveLinePlot
{
	uint32_t mRed;
	uint32_t mGreen;
	uint32_t mBlue;

	uint32_t operator()(uint32_t d) const
	{
		const uint8_t* T = gAdd8BitMaxTable.data();
		// Each sum is at most 510, and the table brings it back to a byte. The pixel becomes
		// opaque whatever alpha it had.
		return 0xFF000000 | (uint32_t(T[((d >> 16) & 0xFF) + mRed]) << 16) |
			   (uint32_t(T[((d >> 8) & 0xFF) + mGreen]) << 8) | T[(d & 0xFF) + mBlue];
	}
};

// Bresenham along the major axis on the truncated end points, one pixel per major step; stops
// when a minor step leaves the end points' box. theStepTo(major, minor) plots and reports whether
// that pixel is outside the box.
template <class StepTo>
void StepMajor(double theStartMajor, double theStartMinor, double theEndMajor, double theEndMinor,
			   const StepTo& theStepTo)
{
	double dMajor = theEndMajor - theStartMajor;
	double dMinor = theEndMinor - theStartMinor;
	if (dMajor < 0)
	{
		std::swap(theStartMajor, theEndMajor);
		std::swap(theStartMinor, theEndMinor);
		dMajor = -dMajor;
		dMinor = -dMinor;
	}
	int aMinorStep = 1;
	if (dMinor < 0)
	{
		dMinor = -dMinor;
		aMinorStep = -1;
	}
	int aMajor = static_cast<int>(theStartMajor), aMinor = static_cast<int>(theStartMinor);
	theStepTo(aMajor, aMinor, false);
	// G decides when to step sideways. For 6 along and 2 across it starts at -2 and changes by -8
	// or 4, so the minor axis moves at the second and fifth pixel after the start and the line
	// ends at (6, 2).
	int G = static_cast<int>(2 * dMinor - dMajor);
	int aDeltaG1 = 2 * static_cast<int>(dMinor - dMajor), aDeltaG2 = 2 * static_cast<int>(dMinor);
	// The end is compared untruncated: an end of 6.7 makes 6 the last pixel.
	for (aMajor++; aMajor <= theEndMajor; aMajor++)
	{
		bool isMinorStep = G > 0;
		if (isMinorStep)
		{
			G += aDeltaG1;
			aMinor += aMinorStep;
		}
		else
			G += aDeltaG2;
		if (!theStepTo(aMajor, aMinor, isMinorStep))
			return;
	}
}

template <class Plot>
void StepLine(uint32_t* theBits, int theWidth, int theHeight, double theStartX, double theStartY, double theEndX,
			  double theEndY, const Plot& thePlot)
{
	double aMinX = std::min(theStartX, theEndX), aMaxX = std::max(theStartX, theEndX);
	double aMinY = std::min(theStartY, theEndY), aMaxY = std::max(theStartY, theEndY);
	// Plots (x, y) unless a minor step has just left the box; false ends the line.
	auto StepTo = [&](int x, int y, bool isMinorStep) {
		// Only minor steps are tested because the start is truncated: from x = 2.7 the first pixel
		// is 2, which is outside the box and still drawn.
		if (isMinorStep && (x < aMinX || y < aMinY || x > aMaxX || y > aMaxY))
			return false;
		FENWIX_DEBUG_ASSERT(x >= 0 && y >= 0 && x < theWidth && y < theHeight);
		uint32_t& aPixel = theBits[ptrdiff_t(y) * theWidth + x];
		aPixel = thePlot(aPixel);
		return true;
	};
	double dv = theEndY - theStartY;
	double dh = theEndX - theStartX;
	// Equal lengths count as steep. The steep call passes the axes swapped, and its lambda swaps
	// them back.
	if (std::abs(static_cast<int>(dv)) < std::abs(static_cast<int>(dh)))
		StepMajor(theStartX, theStartY, theEndX, theEndY, StepTo);
	else
		StepMajor(theStartY, theStartX, theEndY, theEndX,
				  [&](int y, int x, bool isMinorStep) { return StepTo(x, y, isMinorStep); });
}

// Composes the line colour with coverage theWeight (0-255) over a pixel.
struct AAPlot
{
	uint32_t* mBits;
	int mWidth;
	int mHeight;
	uint32_t mColor;
	uint32_t mColorAlpha;

	void operator()(int x, int y, uint32_t theWeight) const
	{
		FENWIX_DEBUG_ASSERT(x >= 0 && y >= 0 && x < mWidth && y < mHeight);
		// Coverage is scaled by the colour's alpha: full coverage at alpha 127 gives 255 * 128 /
		// 256, so 127.
		uint32_t a = mColorAlpha == 255 ? theWeight : (theWeight * (mColorAlpha + 1)) >> 8;
		// Returning at 0 also keeps the new alpha above 0 for the division below.
		if (a == 0)
			return;
		uint32_t& aPixel = mBits[ptrdiff_t(y) * mWidth + x];
		uint32_t d = aPixel;
		uint32_t dA = d >> 24;
		uint32_t aNewAlpha = dA + Div255((255 - dA) * a);
		uint32_t e = DivSmall(a * 255, aNewAlpha);
		uint32_t aResult = aNewAlpha << 24;
		for (int aShift : {16, 8, 0})
		{
			uint32_t aColorChannel = (mColor >> aShift) & 0xFF;
			uint32_t aDestChannel = (d >> aShift) & 0xFF;
			aResult |= (((aColorChannel * e + aDestChannel * (256 - e)) >> 8) & 0xFF) << aShift;
		}
		aPixel = aResult;
	}
};

uint32_t AAWeight(uint32_t theAcc)
{
	// The accumulator's high byte is the distance across from the pixel: 0x4000 gives 191 here and
	// leaves 64 for the neighbour.
	return 255 - ((theAcc >> 8) & 0xFF);
}

// A steep line: one row down per step, one column across whenever the 16-bit accumulator carries;
// the neighbour across the line takes the rest of the weight. Returns the final accumulator.
uint32_t StepAARows(const AAPlot& thePlot, int x, int y, int theXStep, int theSteps, uint32_t theAcc,
					uint32_t theAdj)
{
	// theAdj is the sideways move per row in 65536ths. At 0x8000, starting from 0, the first row
	// splits 127 to 128; the second carries, so x moves on and takes 255.
	for (int i = 0; i < theSteps; i++)
	{
		theAcc += theAdj;
		if (theAcc > 0xFFFF)
		{
			theAcc &= 0xFFFF;
			x += theXStep;
		}
		y++;
		uint32_t w = AAWeight(theAcc);
		thePlot(x, y, w);
		if (x < thePlot.mWidth - 1 && x + theXStep >= 0)
			thePlot(x + theXStep, y, 255 - w);
	}
	return theAcc;
}

// A flat line: one column across per step, one row down whenever the accumulator carries.
uint32_t StepAAColumns(const AAPlot& thePlot, int x, int y, int theXStep, int theSteps, uint32_t theAcc,
					   uint32_t theAdj)
{
	// Rows only grow here, which holds because the caller has ordered the ends from top to bottom;
	// the neighbour is the pixel below.
	for (int i = 0; i < theSteps; i++)
	{
		theAcc += theAdj;
		if (theAcc > 0xFFFF)
		{
			theAcc &= 0xFFFF;
			y++;
		}
		x += theXStep;
		uint32_t w = AAWeight(theAcc);
		thePlot(x, y, w);
		if (y < thePlot.mHeight - 1)
			thePlot(x, y + 1, 255 - w);
	}
	return theAcc;
}
}

void MemoryImage::FillRect(const TRect<int>& theRect, const Color& theColor, int theDrawMode)
{
	FENWIX_DEBUG_ASSERT(RectInside(theRect, mWidth, mHeight));
	uint32_t* aBits = GetBits();
	uint32_t aSrc = theColor.ToInt();
	uint32_t aSrcAlpha = aSrc >> 24;
	for (int y = 0; y < theRect.mHeight; y++)
	{
		uint32_t* aRow = aBits + ptrdiff_t(theRect.mY + y) * mWidth + theRect.mX;
		// An opaque colour replaces the pixels unread. A negative width counts as 0, so the fill
		// does not get an end before its start.
		if (aSrcAlpha == 255)
			std::fill(aRow, aRow + std::max(theRect.mWidth, 0), aSrc);
		else
			for (int x = 0; x < theRect.mWidth; x++)
				aRow[x] = FillOver(aRow[x], aSrc, aSrcAlpha);
	}
	BitsChanged();
}

void MemoryImage::ClearRect(const TRect<int>& theRect)
{
	FENWIX_DEBUG_ASSERT(RectInside(theRect, mWidth, mHeight));
	uint32_t* aBits = GetBits();
	for (int y = 0; y < theRect.mHeight; y++)
	{
		uint32_t* aRow = aBits + ptrdiff_t(theRect.mY + y) * mWidth + theRect.mX;
		std::fill(aRow, aRow + std::max(theRect.mWidth, 0), 0u);
	}
	BitsChanged();
}

void MemoryImage::DrawLine(double theStartX, double theStartY, double theEndX, double theEndY, const Color& theColor,
						   int theDrawMode)
{
	int aStartX = static_cast<int>(theStartX), aStartY = static_cast<int>(theStartY);
	int anEndX = static_cast<int>(theEndX), anEndY = static_cast<int>(theEndY);
	if (theStartY == theEndY)
	{
		// Both end pixels belong to the line: from 3.2 to 7.9 it covers columns 3 to 7, a width of
		// 5. FillRect reports the change itself.
		int aMinX = static_cast<int>(std::min(theStartX, theEndX));
		int aMaxX = static_cast<int>(std::max(theStartX, theEndX));
		FillRect(TRect<int>(aMinX, aStartY, aMaxX - aMinX + 1, anEndY - aStartY + 1), theColor, theDrawMode);
		return;
	}
	if (theStartX == theEndX)
	{
		int aMinY = static_cast<int>(std::min(theStartY, theEndY));
		int aMaxY = static_cast<int>(std::max(theStartY, theEndY));
		FillRect(TRect<int>(aStartX, aMinY, anEndX - aStartX + 1, aMaxY - aMinY + 1), theColor, theDrawMode);
		return;
	}
	DrawInMode(
		theDrawMode, [&] { NormalDrawLine(theStartX, theStartY, theEndX, theEndY, theColor); },
		[&] { AdditiveDrawLine(theStartX, theStartY, theEndX, theEndY, theColor); });
	BitsChanged();
}

void MemoryImage::DrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
							 const Color& theColor, int theDrawMode)
{
	if (theStartY == theEndY || theStartX == theEndX)
	{
		DrawLine(theStartX, theStartY, theEndX, theEndY, theColor, theDrawMode);
		return;
	}
	DrawInMode(
		theDrawMode, [&] { NormalDrawLineAA(theStartX, theStartY, theEndX, theEndY, theColor); },
		[&] { AdditiveDrawLineAA(theStartX, theStartY, theEndX, theEndY, theColor); });
	BitsChanged();
}

void MemoryImage::NormalDrawLine(double theStartX, double theStartY, double theEndX, double theEndY,
								 const Color& theColor)
{
	uint32_t* aBits = GetBits();
	if (theColor.mAlpha == 255)
	{
		uint32_t aPacked = 0xFF000000 | PackChannel(theColor.mRed, 0xFF0000) | PackChannel(theColor.mGreen, 0xFF00) |
						   PackChannel(theColor.mBlue, 0xFF);
		StepLine(aBits, mWidth, mHeight, theStartX, theStartY, theEndX, theEndY, SolidLinePlot{aPacked});
		return;
	}
	uint32_t anAlpha = theColor.mAlpha;
	auto Premultiply = [anAlpha](int theValue) { return (uint32_t(theValue) * anAlpha + 128) >> 8; };
	uint32_t aPacked = 0xFF000000 | PackChannel(Premultiply(theColor.mRed), 0xFF0000) |
					   PackChannel(Premultiply(theColor.mGreen), 0xFF00) | PackChannel(Premultiply(theColor.mBlue), 0xFF);
	StepLine(aBits, mWidth, mHeight, theStartX, theStartY, theEndX, theEndY,
			 TranslucentLinePlot{aPacked, 256 - anAlpha});
}

void MemoryImage::AdditiveDrawLine(double theStartX, double theStartY, double theEndX, double theEndY,
								   const Color& theColor)
{
	uint32_t* aBits = GetBits();
	uint32_t anAlpha = theColor.mAlpha;
	AdditiveLinePlot aPlot{Div255(theColor.mRed * anAlpha), Div255(theColor.mGreen * anAlpha),
						   Div255(theColor.mBlue * anAlpha)};
	StepLine(aBits, mWidth, mHeight, theStartX, theStartY, theEndX, theEndY, aPlot);
}

void MemoryImage::NormalDrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
								   const Color& theColor)
{
	AAPlot aPlot{GetBits(), mWidth, mHeight, theColor.ToInt(), static_cast<uint32_t>(theColor.mAlpha)};
	int x0 = static_cast<int>(theStartX), y0 = static_cast<int>(theStartY);
	int x1 = static_cast<int>(theEndX), y1 = static_cast<int>(theEndY);
	// The fractions further down are taken from the doubles, so these swap together with the
	// truncated ends.
	if (y0 > y1)
	{
		std::swap(x0, x1);
		std::swap(y0, y1);
		std::swap(theStartX, theEndX);
		std::swap(theStartY, theEndY);
	}
	int dx = x1 - x0, dy = y1 - y0;
	double dxd = theEndX - theStartX, dyd = theEndY - theStartY;
	int aXStep = 1;
	if (dx < 0)
	{
		dx = -dx;
		dxd = -dxd;
		aXStep = -1;
	}
	if (dx == 0 || dy == 0)
		return;

	float fx = static_cast<float>(theStartX - x0), fy = static_cast<float>(theStartY - y0);
	// The start's weight is its overlap with the pixel: whole coordinates give 0 and so full
	// weight, while halves in both leave a quarter, which gives 49152 and a weight of 63.
	uint32_t anAcc = 65536 - static_cast<uint32_t>((1 - std::fabs(fx)) * (1 - std::fabs(fy)) * 65536);
	aPlot(x0, y0, AAWeight(anAcc));
	// The longer axis steps one pixel at a time. Both ends are plotted on their own, hence one
	// step fewer than the distance.
	if (dx < dy)
		anAcc = StepAARows(aPlot, x0, y0, aXStep, dy - 1, anAcc, static_cast<uint32_t>((dxd / dyd) * 65536));
	else
		anAcc = StepAAColumns(aPlot, x0, y0, aXStep, dx - 1, anAcc, static_cast<uint32_t>((dyd / dxd) * 65536));
	aPlot(x1, y1, AAWeight(anAcc));
}

void MemoryImage::AdditiveDrawLineAA(double theStartX, double theStartY, double theEndX, double theEndY,
									 const Color& theColor)
{
	// Anti-aliased additive lines are drawn like plain additive ones.
	AdditiveDrawLine(theStartX, theStartY, theEndX, theEndY, theColor);
}

} // namespace Fenwix
