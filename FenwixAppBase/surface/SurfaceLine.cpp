#include "surface/SurfaceDraw.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Fenwix
{

namespace
{
// A channel scaled by c / 256 into the field of mask M, rounded (the plain
// line) or not (the anti-aliased one); full intensity lands one step below the
// field's maximum.
uint64_t RoundedField(uint64_t c, uint64_t M)
{
	return ((c * M + (M >> 1)) >> 8) & M;
}

uint64_t TruncatedField(uint64_t c, uint64_t M)
{
	return ((c * M) >> 8) & M;
}

// The line's pixels as offsets from the first pixel of the surface: nothing is
// addressed before it is written.
template <class Pixel> struct LineCanvas
{
	Pixel* mBase;
	ptrdiff_t mRow;
	int mWidth;
	int mHeight;

	explicit LineCanvas(const SurfaceTarget& theTarget)
		: mBase(theTarget.PixelAt<Pixel>(0, 0)), mRow(theTarget.RowPixels<Pixel>()), mWidth(theTarget.mWidth),
		  mHeight(theTarget.mHeight)
	{
	}
	ptrdiff_t At(int x, int y) const { return static_cast<ptrdiff_t>(y) * mRow + x; }
};

bool InsideSurface(const SurfaceTarget& theTarget, double x, double y)
{
	return x >= 0 && y >= 0 && x < theTarget.mWidth && y < theTarget.mHeight;
}

// --- The plain line: Bresenham stepped from the double end points. ---

template <class Pixel> struct OpaqueLinePixel
{
	Pixel mValue;
	void operator()(Pixel& thePixel) const { thePixel = mValue; }
};

template <class Pixel> struct TranslucentLinePixel
{
	uint64_t mSource;
	uint64_t mInverse;
	uint64_t mMasks[3];
	void operator()(Pixel& thePixel) const
	{
		uint64_t d = thePixel;
		uint64_t aResult = mSource;
		for (uint64_t M : mMasks)
			aResult += (((d & M) * mInverse + (M >> 1)) >> 8) & M;
		thePixel = static_cast<Pixel>(aResult);
	}
};

struct LineEnds
{
	double mStartX;
	double mStartY;
	double mEndX;
	double mEndY;
};

struct LineBox
{
	double mMinX;
	double mMinY;
	double mMaxX;
	double mMaxY;

	bool Leaves(int x, int y) const { return x < mMinX || y < mMinY || x > mMaxX || y > mMaxY; }
};

// Bresenham along the major axis from the double end points, one pixel per major step; the first
// pixel is not tested, and the line stops when a minor step leaves the end points' box.
// thePlot(major, minor, isMinorStep) writes a pixel and returns false to stop.
template <class Plot>
void StepMajor(double theStartMajor, double theStartMinor, double theEndMajor, double theEndMinor, bool isYMajor,
			   const Plot& thePlot)
{
	double dMajor = theEndMajor - theStartMajor, dMinor = theEndMinor - theStartMinor;
	if (dMajor < 0)
	{
		std::swap(theStartMajor, theEndMajor);
		std::swap(theStartMinor, theEndMinor);
		dMajor = -dMajor;
		dMinor = -dMinor;
	}
	int inc = 1;
	if (dMinor < 0)
	{
		dMinor = -dMinor;
		inc = -1;
	}
	int aMajor = static_cast<int>(theStartMajor), aMinor = static_cast<int>(theStartMinor);
	thePlot(aMajor, aMinor, false);
	// A y-major line takes its second row as (int)(start + 1.0), which for a start a hair below a
	// whole row is one more than (int)start + 1.
	aMajor = isYMajor ? static_cast<int>(theStartMajor + 1.0) : aMajor + 1;
	int G = static_cast<int>(2 * dMinor - dMajor);
	int aDeltaG2 = static_cast<int>((dMinor - dMajor) + (dMinor - dMajor));
	int aDeltaG1 = static_cast<int>(2 * dMinor);
	G += static_cast<int>(aDeltaG1 * (theStartMinor - static_cast<int>(theStartMinor)));
	for (; aMajor <= theEndMajor; aMajor++)
	{
		bool isMinorStep = G > 0;
		if (isMinorStep)
		{
			G += aDeltaG2;
			aMinor += inc;
		}
		else
			G += aDeltaG1;
		if (!thePlot(aMajor, aMinor, isMinorStep))
			return;
	}
}

// A line at exactly 45 degrees is y-major.
template <class Pixel, class Write>
void Bresenham(const SurfaceTarget& theTarget, const LineEnds& theEnds, const Write& theWrite)
{
	LineBox aBox{std::min(theEnds.mStartX, theEnds.mEndX), std::min(theEnds.mStartY, theEnds.mEndY),
				 std::max(theEnds.mStartX, theEnds.mEndX), std::max(theEnds.mStartY, theEnds.mEndY)};
	LineCanvas<Pixel> aCanvas(theTarget);
	auto Plot = [&](int x, int y, bool isMinorStep) {
		if (isMinorStep && aBox.Leaves(x, y))
			return false;
		theWrite(aCanvas.mBase[aCanvas.At(x, y)]);
		return true;
	};
	double dv = theEnds.mEndY - theEnds.mStartY, dh = theEnds.mEndX - theEnds.mStartX;
	if (std::fabs(dv) < std::fabs(dh))
		StepMajor(theEnds.mStartX, theEnds.mStartY, theEnds.mEndX, theEnds.mEndY, false, Plot);
	else
		StepMajor(theEnds.mStartY, theEnds.mStartX, theEnds.mEndY, theEnds.mEndX, true,
				  [&](int y, int x, bool isMinorStep) { return Plot(x, y, isMinorStep); });
}

template <class Pixel> void PlainLine(const SurfaceTarget& theTarget, const LineEnds& theEnds, const Color& theColor)
{
	uint64_t aMasks[3] = {theTarget.mChannels[0].mMask, theTarget.mChannels[1].mMask, theTarget.mChannels[2].mMask};
	const uint64_t aChannels[3] = {uint64_t(theColor.mRed), uint64_t(theColor.mGreen), uint64_t(theColor.mBlue)};
	if (theColor.mAlpha == 255)
	{
		uint64_t aValue = 0;
		for (int c = 0; c < 3; c++)
			aValue |= RoundedField(aChannels[c], aMasks[c]);
		Bresenham<Pixel>(theTarget, theEnds, OpaqueLinePixel<Pixel>{static_cast<Pixel>(aValue)});
		return;
	}
	uint64_t anAlpha = static_cast<uint64_t>(theColor.mAlpha);
	uint64_t aSource = 0;
	for (int c = 0; c < 3; c++)
		aSource += RoundedField((aChannels[c] * anAlpha + 128) >> 8, aMasks[c]);
	TranslucentLinePixel<Pixel> aWrite{static_cast<Pixel>(aSource), 256 - anAlpha, {aMasks[0], aMasks[1], aMasks[2]}};
	Bresenham<Pixel>(theTarget, theEnds, aWrite);
}

// --- The anti-aliased line: Wu's line with 8-bit weights in a 16-bit error
// accumulator. ---

// The blends of one covered pixel, a the coverage out of 256.
struct Rgb32Coverage
{
	using Pixel = uint32_t;
	uint32_t mColor;
	Pixel Blend(Pixel d, uint32_t a) const
	{
		uint32_t oma = 256 - a;
		return ((((mColor & 0xFF00FF) * a + (d & 0xFF00FF) * oma) >> 8) & 0xFF00FF) |
			   ((((mColor & 0xFF00) * a + (d & 0xFF00) * oma) >> 8) & 0xFF00);
	}
};

template <uint32_t K> struct SpreadCoverage
{
	using Pixel = uint16_t;
	uint32_t mColor;
	Pixel Blend(Pixel d, uint32_t a) const
	{
		uint32_t s = ((Spread<K>(mColor) * (a >> 3)) >> 5) & K;
		uint32_t t = ((Spread<K>(d) * ((256 - a) >> 3)) >> 5) & K;
		return static_cast<Pixel>(((s >> 16) | s) + ((t >> 16) | t));
	}
};

template <class PixelType> struct MasksCoverage
{
	using Pixel = PixelType;
	uint32_t mColor;
	uint64_t mMasks[3];
	Pixel Blend(Pixel d, uint32_t a) const
	{
		uint64_t aResult = 0;
		for (uint64_t M : mMasks)
			aResult += ((((mColor & M) * a) + ((d & M) * (256 - a))) >> 8) & M;
		return static_cast<Pixel>(aResult);
	}
};

// The coverage alpha of a weight: the weight itself for an opaque colour.
template <bool isOpaque> uint32_t CoverageAlpha(uint32_t theWeight, uint32_t theAlpha)
{
	return isOpaque ? theWeight : (theWeight * (theAlpha + 1)) >> 8;
}

uint32_t WeightOf(uint32_t theErrAcc)
{
	return 255 - ((theErrAcc >> 8) & 0xFF);
}

// dy/dx of a line whose truncated ends are a whole step apart can still be huge
// for ends a hair apart: it is held inside 32 bits.
uint32_t ErrorStep(double theRatio)
{
	double aStep = theRatio * 65536;
	return aStep >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(aStep);
}

template <class Rule, bool isOpaque> struct WuPlotter
{
	using Pixel = typename Rule::Pixel;
	Rule mRule;
	uint32_t mAlpha;
	LineCanvas<Pixel> mCanvas;

	void Plot(ptrdiff_t thePos, uint32_t theWeight) const
	{
		uint32_t a = CoverageAlpha<isOpaque>(theWeight, mAlpha);
		if (a == 0)
			return;
		Pixel& aPixel = mCanvas.mBase[thePos];
		aPixel = mRule.Blend(aPixel, a);
	}
};

// The integer ends of a Wu line running downward, with their double forms.
struct WuEnds
{
	int mX0;
	int mY0;
	int mX1;
	int mY1;
	LineEnds mExact;
};

WuEnds DownwardEnds(const LineEnds& theEnds)
{
	WuEnds e{static_cast<int>(theEnds.mStartX), static_cast<int>(theEnds.mStartY), static_cast<int>(theEnds.mEndX),
			 static_cast<int>(theEnds.mEndY), theEnds};
	if (e.mY0 > e.mY1)
	{
		std::swap(e.mX0, e.mX1);
		std::swap(e.mY0, e.mY1);
		std::swap(e.mExact.mStartX, e.mExact.mEndX);
		std::swap(e.mExact.mStartY, e.mExact.mEndY);
	}
	return e;
}

// The main pixel never steps past the end point's row (x-major) or column
// (y-major).
template <class Plotter> void WuLine(const Plotter& thePlotter, WuEnds e)
{
	const auto& aCanvas = thePlotter.mCanvas;
	int aXinc = 1;
	int dx = e.mX1 - e.mX0, dy = e.mY1 - e.mY0;
	double dxd = e.mExact.mEndX - e.mExact.mStartX, dyd = e.mExact.mEndY - e.mExact.mStartY;
	if (dx < 0)
	{
		dx = -dx;
		dxd = -dxd;
		aXinc = -1;
	}
	if (dx == 0 || dy == 0)
		return;
	ptrdiff_t p = aCanvas.At(e.mX0, e.mY0);
	float aCoverage = (1.0f - std::fabs(static_cast<float>(e.mExact.mStartX - e.mX0))) *
					  (1.0f - std::fabs(static_cast<float>(e.mExact.mStartY - e.mY0))) * 65536.0f;
	uint32_t anErrAcc = 0x10000u - static_cast<uint32_t>(aCoverage);
	thePlotter.Plot(p, WeightOf(anErrAcc));
	if (dx >= dy)
	{
		uint32_t anErrAdj = ErrorStep(dyd / dxd);
		for (int i = 0; i < dx - 1; i++)
		{
			anErrAcc += anErrAdj;
			if (anErrAcc > 0xFFFF)
			{
				anErrAcc &= 0xFFFF;
				if (e.mY0 < e.mY1)
				{
					p += aCanvas.mRow;
					e.mY0++;
				}
			}
			p += aXinc;
			uint32_t aWeight = WeightOf(anErrAcc);
			thePlotter.Plot(p, aWeight);
			if (e.mY0 < aCanvas.mHeight - 1)
				thePlotter.Plot(p + aCanvas.mRow, 255 - aWeight);
		}
	}
	else
	{
		uint32_t anErrAdj = ErrorStep(dxd / dyd);
		for (int i = 0; i < dy - 1; i++)
		{
			anErrAcc += anErrAdj;
			if (anErrAcc > 0xFFFF)
			{
				anErrAcc &= 0xFFFF;
				if (e.mX0 != e.mX1)
				{
					p += aXinc;
					e.mX0 += aXinc;
				}
			}
			p += aCanvas.mRow;
			uint32_t aWeight = WeightOf(anErrAcc);
			thePlotter.Plot(p, aWeight);
			if (e.mX0 < aCanvas.mWidth - 1 && e.mX0 + aXinc >= 0)
				thePlotter.Plot(p + aXinc, 255 - aWeight);
		}
	}
	thePlotter.Plot(aCanvas.At(e.mX1, e.mY1), WeightOf(anErrAcc));
}

template <class Rule>
void WuLineFor(const SurfaceTarget& theTarget, const Rule& theRule, const LineEnds& theEnds, const Color& theColor)
{
	LineCanvas<typename Rule::Pixel> aCanvas(theTarget);
	uint32_t anAlpha = static_cast<uint32_t>(theColor.mAlpha);
	if (anAlpha == 255)
		WuLine(WuPlotter<Rule, true>{theRule, anAlpha, aCanvas}, DownwardEnds(theEnds));
	else
		WuLine(WuPlotter<Rule, false>{theRule, anAlpha, aCanvas}, DownwardEnds(theEnds));
}

bool IsRgb32(const SurfaceTarget& theTarget)
{
	return theTarget.mChannels[1].mMask == 0xFF00 &&
		   (theTarget.mChannels[0].mMask | theTarget.mChannels[2].mMask) == 0xFF00FF;
}

// The 32-bit blend takes bits 0 to 23 as the channels, which is the 0x00RRGGBB
// screen; other 32-bit layouts go through their masks.
void AntiAliasedLine(const SurfaceTarget& theTarget, const LineEnds& theEnds, const Color& theColor)
{
	uint64_t aMasks[3] = {theTarget.mChannels[0].mMask, theTarget.mChannels[1].mMask, theTarget.mChannels[2].mMask};
	uint32_t aColor = static_cast<uint32_t>(TruncatedField(uint64_t(theColor.mRed), aMasks[0]) |
											TruncatedField(uint64_t(theColor.mGreen), aMasks[1]) |
											TruncatedField(uint64_t(theColor.mBlue), aMasks[2]));
	switch (theTarget.mKind)
	{
	case SurfaceKind::k565:
		WuLineFor(theTarget, SpreadCoverage<kSpread565>{aColor}, theEnds, theColor);
		break;
	case SurfaceKind::k555:
		WuLineFor(theTarget, SpreadCoverage<kSpread555>{aColor}, theEnds, theColor);
		break;
	case SurfaceKind::kMasks16:
		WuLineFor(theTarget, MasksCoverage<uint16_t>{aColor, {aMasks[0], aMasks[1], aMasks[2]}}, theEnds, theColor);
		break;
	case SurfaceKind::kMasks32:
		if (IsRgb32(theTarget))
			WuLineFor(theTarget, Rgb32Coverage{aColor}, theEnds, theColor);
		else
			WuLineFor(theTarget, MasksCoverage<uint32_t>{aColor, {aMasks[0], aMasks[1], aMasks[2]}}, theEnds, theColor);
		break;
	}
}
} // namespace

// The drawing context brings the end points inside its clip rectangle; ends
// outside the surface are refused rather than followed out of it.
void DrawLineOntoSurface(const SurfaceTarget& theTarget, double theStartX, double theStartY, double theEndX,
						 double theEndY, const Color& theColor)
{
	if (!InsideSurface(theTarget, theStartX, theStartY) || !InsideSurface(theTarget, theEndX, theEndY))
		return;
	LineEnds anEnds{theStartX, theStartY, theEndX, theEndY};
	if (theTarget.mBitsPerPixel == 16)
		PlainLine<uint16_t>(theTarget, anEnds, theColor);
	else
		PlainLine<uint32_t>(theTarget, anEnds, theColor);
}

void DrawLineAAOntoSurface(const SurfaceTarget& theTarget, double theStartX, double theStartY, double theEndX,
						   double theEndY, const Color& theColor)
{
	if (!InsideSurface(theTarget, theStartX, theStartY) || !InsideSurface(theTarget, theEndX, theEndY))
		return;
	AntiAliasedLine(theTarget, LineEnds{theStartX, theStartY, theEndX, theEndY}, theColor);
}

} // namespace Fenwix
