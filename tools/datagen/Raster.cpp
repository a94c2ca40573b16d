/*
 * Draws into two byte arrays stored row by row from the top, three bytes a pixel for colour and
 * one for alpha. Rectangles are clipped and written directly, while polygons first become a
 * coverage map, which PaintColor blends into the colour or PaintAlpha merges into the alpha. The
 * free functions build on this: ScaleDown averages a picture's colour into a new raster,
 * EllipsePoints supplies outlines for the polygon fills, and Mix computes colours between two
 * others.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace Fenwix
{
namespace DataGen
{

namespace
{
// Samples along each side of a pixel, so 16 a pixel and 17 possible coverage levels.
const int SUBSAMPLES = 4;

// Expects a coverage from 0 to 255; adding 127 rounds to the nearest value. With 100 under 200 at
// coverage 128, (12700 + 25600 + 127) / 255 gives 150.
uint8_t Blend(uint8_t theDest, uint8_t theSource, int theCoverage)
{
	return static_cast<uint8_t>((theDest * (255 - theCoverage) + theSource * theCoverage + 127) / 255);
}

// Even-odd crossings of a horizontal line with the polygon's edges, sorted from left to right.
std::vector<double> Crossings(const std::vector<PointF>& thePoints, double theY)
{
	std::vector<double> aCrossings;
	// Starting j at the last point includes the edge that closes the polygon.
	for (size_t i = 0, j = thePoints.size() - 1; i < thePoints.size(); j = i++)
	{
		const PointF& a = thePoints[i];
		const PointF& b = thePoints[j];
		// A point exactly on the line counts as not below it, so a corner where the outline passes
		// through gives one crossing, not two, and the total stays even. Level edges fail the
		// test, which also keeps the division from being by zero.
		if ((a.mY > theY) != (b.mY > theY))
			aCrossings.push_back((b.mX - a.mX) * (theY - a.mY) / (b.mY - a.mY) + a.mX);
	}
	std::sort(aCrossings.begin(), aCrossings.end());
	return aCrossings;
}

// Adds one hit per sample column whose centre lies in [theLeft, theRight).
void AddSpan(std::vector<int>& theHits, double theLeft, double theRight)
{
	// Sample s has its centre at (s + 0.5) / 4, so rounding up finds the first centre at or after
	// an edge. A span from 1.0 to 1.5 gives 4 and 6: samples 4 and 5, half of pixel 1. The clamps
	// allow spans that reach outside the picture.
	int aFirst = std::max(0, static_cast<int>(std::ceil(theLeft * SUBSAMPLES - 0.5)));
	int anEnd = std::min(static_cast<int>(theHits.size()), static_cast<int>(std::ceil(theRight * SUBSAMPLES - 0.5)));
	for (int s = aFirst; s < anEnd; ++s)
		++theHits[s];
}
} // namespace

Raster::Raster(int theWidth, int theHeight, Rgb theColor, uint8_t theAlpha)
	: mWidth(theWidth), mHeight(theHeight),
	  mColor(static_cast<size_t>(theWidth) * theHeight * 3), mAlpha(static_cast<size_t>(theWidth) * theHeight, theAlpha)
{
	FillColor(0, 0, theWidth, theHeight, theColor);
}

bool Raster::Inside(int theX, int theY) const
{
	return theX >= 0 && theY >= 0 && theX < mWidth && theY < mHeight;
}

// The position must be inside the picture: unlike the painting methods, this and AlphaAt do not
// check it.
Rgb Raster::ColorAt(int theX, int theY) const
{
	const uint8_t* aPixel = &mColor[(static_cast<size_t>(theY) * mWidth + theX) * 3];
	return Rgb{aPixel[0], aPixel[1], aPixel[2]};
}

uint8_t Raster::AlphaAt(int theX, int theY) const
{
	return mAlpha[static_cast<size_t>(theY) * mWidth + theX];
}

void Raster::PaintColor(int theX, int theY, Rgb theColor, int theCoverage)
{
	if (!Inside(theX, theY) || theCoverage <= 0)
		return;
	uint8_t* aPixel = &mColor[(static_cast<size_t>(theY) * mWidth + theX) * 3];
	int aCoverage = std::min(theCoverage, 255);
	// Blend would give the same result here; this just saves the arithmetic.
	if (aCoverage == 255)
	{
		aPixel[0] = theColor.mRed;
		aPixel[1] = theColor.mGreen;
		aPixel[2] = theColor.mBlue;
		return;
	}
	aPixel[0] = Blend(aPixel[0], theColor.mRed, aCoverage);
	aPixel[1] = Blend(aPixel[1], theColor.mGreen, aCoverage);
	aPixel[2] = Blend(aPixel[2], theColor.mBlue, aCoverage);
}

// Keeps the larger value instead of adding, so two shapes overlapping at 128 leave 128, and
// painting can't make a pixel more transparent.
void Raster::PaintAlpha(int theX, int theY, int theCoverage)
{
	if (!Inside(theX, theY))
		return;
	uint8_t& anAlpha = mAlpha[static_cast<size_t>(theY) * mWidth + theX];
	anAlpha = static_cast<uint8_t>(std::max<int>(anAlpha, std::min(theCoverage, 255)));
}

// Painting at full coverage is a plain write: written directly, the large fills stay cheap.
void Raster::FillColor(int theX, int theY, int theWidth, int theHeight, Rgb theColor)
{
	// Clipping keeps the part inside: a fill from -5 with width 20 covers columns 0 to 14 if the
	// picture is wide enough.
	int aLeft = std::max(theX, 0), aRight = std::min(theX + theWidth, mWidth);
	for (int y = std::max(theY, 0); y < std::min(theY + theHeight, mHeight); ++y)
	{
		uint8_t* aPixel = &mColor[(static_cast<size_t>(y) * mWidth + aLeft) * 3];
		for (int x = aLeft; x < aRight; ++x, aPixel += 3)
		{
			aPixel[0] = theColor.mRed;
			aPixel[1] = theColor.mGreen;
			aPixel[2] = theColor.mBlue;
		}
	}
}

// Overwrites, so unlike PaintAlpha it can also lower alpha.
void Raster::FillAlpha(int theX, int theY, int theWidth, int theHeight, uint8_t theAlpha)
{
	for (int y = std::max(theY, 0); y < std::min(theY + theHeight, mHeight); ++y)
		for (int x = std::max(theX, 0); x < std::min(theX + theWidth, mWidth); ++x)
			mAlpha[static_cast<size_t>(y) * mWidth + x] = theAlpha;
}

// Returns one byte for each pixel of the picture, all zero for fewer than three points. Points may
// lie outside the picture.
std::vector<uint8_t> Raster::PolygonCoverage(const std::vector<PointF>& thePoints) const
{
	std::vector<uint8_t> aCoverage(mAlpha.size(), 0);
	if (thePoints.size() < 3)
		return aCoverage;
	// Rows outside the polygon's extent have no coverage.
	double aMinY = thePoints[0].mY, aMaxY = thePoints[0].mY;
	for (const PointF& aPoint : thePoints)
	{
		aMinY = std::min(aMinY, aPoint.mY);
		aMaxY = std::max(aMaxY, aPoint.mY);
	}
	int aTop = std::max(0, static_cast<int>(std::floor(aMinY)));
	int aBottom = std::min(mHeight, static_cast<int>(std::ceil(aMaxY)) + 1);
	// One counter for each sample column, shared by the four sample rows of a pixel row and
	// therefore cleared before the next pixel row.
	std::vector<int> aHits(static_cast<size_t>(mWidth) * SUBSAMPLES);
	for (int y = aTop; y < aBottom; ++y)
	{
		std::fill(aHits.begin(), aHits.end(), 0);
		for (int aRow = 0; aRow < SUBSAMPLES; ++aRow)
		{
			// The sample rows lie at 0.125, 0.375, 0.625 and 0.875 of the pixel's height.
			std::vector<double> aCrossings = Crossings(thePoints, y + (aRow + 0.5) / SUBSAMPLES);
			// Crossings pair up as entry and exit, so the gap between the second and third stays
			// empty, as in a hole. The spans of one sample row do not overlap, so a sample is hit
			// at most once.
			for (size_t i = 0; i + 1 < aCrossings.size(); i += 2)
				AddSpan(aHits, aCrossings[i], aCrossings[i + 1]);
		}
		for (int x = 0; x < mWidth; ++x)
		{
			int aSum = 0;
			for (int s = 0; s < SUBSAMPLES; ++s)
				aSum += aHits[static_cast<size_t>(x) * SUBSAMPLES + s];
			// All 16 hits give 255 and 8 give 127, so the result fits a byte.
			aCoverage[static_cast<size_t>(y) * mWidth + x] = static_cast<uint8_t>(aSum * 255 / (SUBSAMPLES * SUBSAMPLES));
		}
	}
	return aCoverage;
}

void Raster::FillPolygonColor(const std::vector<PointF>& thePoints, Rgb theColor)
{
	std::vector<uint8_t> aCoverage = PolygonCoverage(thePoints);
	for (int y = 0; y < mHeight; ++y)
		for (int x = 0; x < mWidth; ++x)
			PaintColor(x, y, theColor, aCoverage[static_cast<size_t>(y) * mWidth + x]);
}

// Uses the same coverage as FillPolygonColor, so the same points give matching edges in colour and
// alpha.
void Raster::FillPolygonAlpha(const std::vector<PointF>& thePoints)
{
	std::vector<uint8_t> aCoverage = PolygonCoverage(thePoints);
	for (int y = 0; y < mHeight; ++y)
		for (int x = 0; x < mWidth; ++x)
			PaintAlpha(x, y, aCoverage[static_cast<size_t>(y) * mWidth + x]);
}

// Averages colour without regard to the source's alpha.
Raster ScaleDown(const Raster& thePicture, int theWidth, int theHeight)
{
	Raster aSmall(theWidth, theHeight, Rgb{0, 0, 0}, 255);
	const int aPictureWidth = thePicture.Width(), aPictureHeight = thePicture.Height();
	// Each column of the copy covers the picture's columns from its left up to its right, one at least.
	std::vector<int> aLefts(static_cast<size_t>(theWidth)), aRights(static_cast<size_t>(theWidth));
	for (int x = 0; x < theWidth; ++x)
	{
		// Scaling 10 columns to 4 gives the ranges 0-2, 2-5, 5-7 and 7-10, each end excluded, so
		// no column is skipped or counted twice. When enlarging, a range could be empty; the
		// minimum of one column repeats a source column and keeps the area below from being zero.
		aLefts[static_cast<size_t>(x)] = x * aPictureWidth / theWidth;
		aRights[static_cast<size_t>(x)] = std::max(aLefts[static_cast<size_t>(x)] + 1, (x + 1) * aPictureWidth / theWidth);
	}
	std::vector<int> aSums(static_cast<size_t>(theWidth) * 3);
	for (int y = 0; y < theHeight; ++y)
	{
		int aTop = y * aPictureHeight / theHeight;
		int aBottom = std::max(aTop + 1, (y + 1) * aPictureHeight / theHeight);
		// The sums gather a whole row of the copy while the source is read row by row, so they
		// must restart for the next one.
		std::fill(aSums.begin(), aSums.end(), 0);
		for (int v = aTop; v < aBottom; ++v)
		{
			const uint8_t* aRow = &thePicture.ColorBytes()[static_cast<size_t>(v) * aPictureWidth * 3];
			for (size_t x = 0; x < aSums.size() / 3; ++x)
				for (int u = aLefts[x] * 3; u < aRights[x] * 3; u += 3)
				{
					aSums[x * 3] += aRow[u];
					aSums[x * 3 + 1] += aRow[u + 1];
					aSums[x * 3 + 2] += aRow[u + 2];
				}
		}
		for (size_t x = 0; x < aSums.size() / 3; ++x)
		{
			// Ranges differ in size, so the divisor is worked out for each pixel; the mean is
			// rounded down.
			int anArea = (aBottom - aTop) * (aRights[x] - aLefts[x]);
			aSmall.FillColor(static_cast<int>(x), y, 1, 1,
			                 Rgb{static_cast<uint8_t>(aSums[x * 3] / anArea), static_cast<uint8_t>(aSums[x * 3 + 1] / anArea),
			                     static_cast<uint8_t>(aSums[x * 3 + 2] / anArea)});
		}
	}
	return aSmall;
}

std::vector<PointF> EllipsePoints(double theCenterX, double theCenterY, double theRadiusX, double theRadiusY)
{
	// With 96 corners the sides stay within about 0.03 pixels of a circle of radius 60.
	const int aCorners = 96;
	std::vector<PointF> aPoints;
	for (int i = 0; i < aCorners; ++i)
	{
		double anAngle = 2.0 * M_PI * i / aCorners;
		aPoints.push_back(PointF{theCenterX + theRadiusX * std::cos(anAngle), theCenterY + theRadiusY * std::sin(anAngle)});
	}
	return aPoints;
}

Rgb Mix(Rgb theFrom, Rgb theTo, double theT)
{
	// Limiting theT keeps the result between the two channels, so it fits a byte. The difference
	// is a signed int, so falling channels work too: 200 to 100 at 0.25 gives 175.
	auto aChannel = [theT](uint8_t a, uint8_t b) {
		return static_cast<uint8_t>(std::lround(a + (b - a) * std::min(std::max(theT, 0.0), 1.0)));
	};
	return Rgb{aChannel(theFrom.mRed, theTo.mRed), aChannel(theFrom.mGreen, theTo.mGreen),
	           aChannel(theFrom.mBlue, theTo.mBlue)};
}

} // namespace DataGen
} // namespace Fenwix
