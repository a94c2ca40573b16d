#include "images/MemoryImage.h"
#include "images/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Fenwix
{

namespace
{
// Accumulators of the filtered stretch, in the order blue, green, red, alpha.
struct Cell
{
	uint32_t mChannel[4];

	void Add(uint32_t thePixel, uint32_t theWeight)
	{
		for (int i = 0; i < 4; i++)
			mChannel[i] += ((thePixel >> (8 * i)) & 0xFF) * theWeight;
	}

	void AddScaled(const Cell& theCell, uint32_t theWeight)
	{
		for (int i = 0; i < 4; i++)
			mChannel[i] += theCell.mChannel[i] * theWeight;
	}
};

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

// Horizontal pass for one window row: source columns spread over the destination's cells in
// weights of 1/257. Cell k + 1 belongs to destination column k.
// An empty destination maps to no source at all (and would divide by zero).
bool ClipStretch(const TRect<int>& theSrcRect, const TRect<int>& theClipRect, const TRect<int>& theDestRect,
				 TRect<double>& theSrcRectOut, TRect<int>& theDestRectOut, bool isMirrored)
{
	theDestRectOut = theDestRect.Intersection(theClipRect);
	if (theDestRect.mWidth <= 0 || theDestRect.mHeight <= 0)
		return false;
	const TRect<int>& out = theDestRectOut;
	const TRect<int>& dest = theDestRect;
	double aXFactor = double(theSrcRect.mWidth) / dest.mWidth;
	double aYFactor = double(theSrcRect.mHeight) / dest.mHeight;
	int aLeftClip = out.mX - dest.mX;
	// Mirrored, what is cut on the right of the destination is cut on the left of the source.
	int aSourceClip = isMirrored ? (dest.mWidth - out.mWidth) - aLeftClip : aLeftClip;
	theSrcRectOut = TRect<double>(theSrcRect.mX + aSourceClip * aXFactor, theSrcRect.mY + (out.mY - dest.mY) * aYFactor,
								  theSrcRect.mWidth + (out.mWidth - dest.mWidth) * aXFactor,
								  theSrcRect.mHeight + (out.mHeight - dest.mHeight) * aYFactor);
	return theSrcRectOut.mWidth > 0 && theSrcRectOut.mHeight > 0;
}

template <class Reader>
void StretchRowHorizontally(const Reader& theRow, const SourceWindow& theWindow, const TRect<double>& theSrcRect,
							int theDestWidth, Cell* theCells, const Cell* theCellsEnd)
{
	const Cell* aNewHorzPixelsEnd = theCellsEnd;
	double sx = theSrcRect.mX, sw = theSrcRect.mWidth;
	if (sw >= theDestWidth)
	{
		double f = theDestWidth / sw;
		double aDestXOffset = 1.0 + (theWindow.mX - sx) * f;
		uint32_t aWholeWeight = static_cast<uint32_t>(f * 257);
		for (int i = 0; i < theWindow.mWidth; i++)
		{
			uint32_t aPixel = theRow[i];
			double X1 = aDestXOffset + i * f, X2 = X1 + f;
			int k1 = static_cast<int>(X1), k2 = static_cast<int>(X2);
			Cell* d = theCells + k1;
			if (k1 == k2)
				(d++)->Add(aPixel, aWholeWeight);
			else
			{
				(d++)->Add(aPixel, static_cast<uint32_t>((k2 - X1) * 257));
				(d++)->Add(aPixel, static_cast<uint32_t>((X2 - k2) * 257));
			}
			FENWIX_ASSERT(d <= aNewHorzPixelsEnd);
		}
		return;
	}

	double aSrcXFactor = theDestWidth != 1 ? (sw - 1.0) / (theDestWidth - 1) : sw / theDestWidth;
	int aLastColumn = theWindow.mWidth - 1;
	for (int k = 1; k <= theDestWidth + 2; k++)
	{
		// A source narrower than a pixel steps backwards; no sample may leave the window.
		double x = std::max((k - 1) * aSrcXFactor + sx, double(theWindow.mX));
		int xi = static_cast<int>(x);
		uint32_t aFactor1 = static_cast<uint32_t>((1.0 - (x - xi)) * 257);
		uint32_t aFactor2 = 257 - aFactor1;
		int aColumn = std::min(xi - theWindow.mX, aLastColumn);
		int aNextColumn = std::min(aColumn + 1, aLastColumn);
		Cell* d = theCells + k;
		d->Add(theRow[aColumn], aFactor1);
		(d++)->Add(theRow[aNextColumn], aFactor2);
		FENWIX_ASSERT(d <= aNewHorzPixelsEnd);
	}
}

// Vertical pass: window rows spread over the destination rows in weights of 1/256. Row k + 1
// belongs to destination row k.
void StretchVertically(const Cell* theHorz, Cell* theVert, const Cell* theVertEnd, size_t theRowCells,
					   const SourceWindow& theWindow, const TRect<double>& theSrcRect, int theDestHeight)
{
	const Cell* aNewPixelsEnd = theVertEnd;
	double sy = theSrcRect.mY, sh = theSrcRect.mHeight;
	auto AddRow = [theRowCells](Cell* theDest, const Cell* theRow, uint32_t theWeight) {
		for (size_t i = 0; i < theRowCells; i++)
			theDest[i].AddScaled(theRow[i], theWeight);
		return theDest + theRowCells;
	};
	if (sh >= theDestHeight)
	{
		double f = theDestHeight / sh;
		double aDestYOffset = 1.0 + (theWindow.mY - sy) * f;
		uint32_t aWholeWeight = static_cast<uint32_t>(f * 256);
		for (int j = 0; j < theWindow.mHeight; j++)
		{
			const Cell* aRow = theHorz + theRowCells * j;
			double Y1 = aDestYOffset + j * f, Y2 = Y1 + f;
			int r1 = static_cast<int>(std::floor(Y1)), r2 = static_cast<int>(std::floor(Y2));
			if (r1 == r2)
			{
				Cell* d = AddRow(theVert + theRowCells * r1, aRow, aWholeWeight);
				FENWIX_ASSERT(d <= aNewPixelsEnd);
				continue;
			}
			Cell* d1 = AddRow(theVert + theRowCells * r1, aRow, static_cast<uint32_t>((r2 - Y1) * 256));
			FENWIX_ASSERT(d1 <= aNewPixelsEnd);
			Cell* d2 = AddRow(theVert + theRowCells * r2, aRow, static_cast<uint32_t>((Y2 - r2) * 256));
			FENWIX_ASSERT(d2 <= aNewPixelsEnd);
		}
		return;
	}

	double aSrcYFactor = theDestHeight != 1 ? (sh - 1.0) / (theDestHeight - 1) : sh / theDestHeight;
	int aLastRow = theWindow.mHeight - 1;
	for (int k = 1; k <= theDestHeight; k++)
	{
		// A source shorter than a pixel steps upwards; no sample may leave the window.
		double y = std::max((k - 1) * aSrcYFactor + (sy - std::trunc(sy)), 0.0);
		int yi = std::min(static_cast<int>(y), aLastRow);
		uint32_t aFactor1 = static_cast<uint32_t>((1.0 - (y - static_cast<int>(y))) * 256);
		uint32_t aFactor2 = 256 - aFactor1;
		const Cell* aRow1 = theHorz + theRowCells * yi;
		const Cell* aRow2 = theHorz + theRowCells * (yi < aLastRow ? yi + 1 : yi);
		Cell* aDest = theVert + theRowCells * k;
		for (size_t i = 1; i <= theRowCells - 2; i++)
		{
			aDest[i].AddScaled(aRow1[i], aFactor1);
			aDest[i].AddScaled(aRow2[i], aFactor2);
		}
	}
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
}

bool MemoryImage::StretchBltClipHelper(const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
									   const TRect<int>& theDestRect, TRect<double>& theSrcRectOut,
									   TRect<int>& theDestRectOut)
{
	return ClipStretch(theSrcRect, theClipRect, theDestRect, theSrcRectOut, theDestRectOut, false);
}

bool MemoryImage::StretchBltMirrorClipHelper(const TRect<int>& theSrcRect, const TRect<int>& theClipRect,
											 const TRect<int>& theDestRect, TRect<double>& theSrcRectOut,
											 TRect<int>& theDestRectOut)
{
	return ClipStretch(theSrcRect, theClipRect, theDestRect, theSrcRectOut, theDestRectOut, true);
}

void MemoryImage::StretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<int>& theSrcRect,
							 const TRect<int>& theClipRect, const Color& theColor, int theDrawMode, bool fastStretch)
{
	theImage->mDrawn = true;
	TRect<double> aSrcRect;
	TRect<int> aDestRect;
	if (!StretchBltClipHelper(theSrcRect, theClipRect, theDestRect, aSrcRect, aDestRect))
		return;
	if (fastStretch)
		FastStretchBlt(theImage, aDestRect, aSrcRect, theColor, theDrawMode);
	else
		SlowStretchBlt(theImage, aDestRect, aSrcRect, theColor, theDrawMode);
}

void MemoryImage::FastStretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<double>& theSrcRect,
								 const Color& theColor, int theDrawMode)
{
	theImage->mDrawn = true;
	// Only a white stretch of a memory image with pixels writes anything, and only then do the
	// pixels count as changed.
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	if (aSource == nullptr || theColor != Color::White || theDestRect.mWidth <= 0 || theDestRect.mHeight <= 0)
		return;
	FENWIX_DEBUG_ASSERT(RectInside(theDestRect, mWidth, mHeight));
	const uint32_t* aSrcBits = aSource->GetBits();
	uint32_t* aDestBits = GetBits();
	if (aSrcBits == nullptr || aDestBits == nullptr)
		return;
	double anAddX = theSrcRect.mWidth / theDestRect.mWidth;
	double anAddY = theSrcRect.mHeight / theDestRect.mHeight;
	double aSrcY = theSrcRect.mY;
	for (int y = 0; y < theDestRect.mHeight; y++, aSrcY += anAddY)
	{
		uint32_t* aDest = aDestBits + ptrdiff_t(theDestRect.mY + y) * mWidth + theDestRect.mX;
		const uint32_t* aSrcRow = aSrcBits + ptrdiff_t(static_cast<int>(aSrcY)) * aSource->mWidth;
		double aSrcX = theSrcRect.mX;
		for (int x = 0; x < theDestRect.mWidth; x++, aSrcX += anAddX)
		{
			FENWIX_DEBUG_ASSERT(static_cast<int>(aSrcX) < aSource->mWidth && static_cast<int>(aSrcY) < aSource->mHeight);
			aDest[x] = WhiteOver(aDest[x], aSrcRow[static_cast<int>(aSrcX)]);
		}
	}
	BitsChanged();
}

void MemoryImage::SlowStretchBlt(Image* theImage, const TRect<int>& theDestRect, const TRect<double>& theSrcRect,
								 const Color& theColor, int theDrawMode)
{
	theImage->mDrawn = true;
	uint32_t* aDestBits = GetBits();
	const uint32_t* aDestEnd = aDestBits + ptrdiff_t(mWidth) * mHeight;
	MemoryImage* aSource = dynamic_cast<MemoryImage*>(theImage);
	if (aSource == nullptr)
		return;
	SourceWindow aWindow = WindowOf(theSrcRect, aSource);
	int dw = theDestRect.mWidth, dh = theDestRect.mHeight;
	if (aWindow.mWidth <= 0 || aWindow.mHeight <= 0 || dw <= 0 || dh <= 0)
		return;

	size_t aRowCells = size_t(dw) + 4;
	std::vector<Cell> aHorz(aRowCells * aWindow.mHeight, Cell{{0, 0, 0, 0}});
	WithSourceReader(aSource, aWindow.mX, aWindow.mY, [&](auto theReader) {
		for (int j = 0; j < aWindow.mHeight; j++, theReader.Advance(aSource->mWidth))
			StretchRowHorizontally(theReader, aWindow, theSrcRect, dw, &aHorz[aRowCells * j],
								   aHorz.data() + aHorz.size());
	});

	std::vector<Cell> aVert(aRowCells * (size_t(dh) + 4), Cell{{0, 0, 0, 0}});
	StretchVertically(aHorz.data(), aVert.data(), aVert.data() + aVert.size(), aRowCells, aWindow, theSrcRect, dh);

	for (int y = 0; y < dh; y++)
	{
		uint32_t* aDestPixels = aDestBits + ptrdiff_t(theDestRect.mY + y) * mWidth + theDestRect.mX;
		const Cell* aCell = &aVert[aRowCells * (y + 1) + 1];
		for (int x = 0; x < dw; x++, aDestPixels++, aCell++)
		{
			uint32_t A = aCell->mChannel[3] >> 16;
			if (A == 0)
				continue;
			FENWIX_ASSERT(aDestPixels < aDestEnd);
			*aDestPixels = ComposeFiltered(*aDestPixels, aCell->mChannel[2] >> 16, aCell->mChannel[1] >> 16,
										   aCell->mChannel[0] >> 16, A);
		}
	}
	BitsChanged();
}

} // namespace Fenwix
