/*
 * Draws panels and glows straight into a Raster, and computes point lists for polygons that
 * callers fill themselves. The panel sets alpha and colour in separate passes that both take their
 * row limits from SteppedRowSpan, which keeps the coloured bands in line with the transparent
 * corners. The polygon functions touch no raster, so a caller can pass their result through Shrink
 * for a smaller inside shape.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int BORDER = 6;

// The stepped outline inset by theInset pixels: on block row k of the top or bottom
// theCornerSteps rows, the sides move in by (theCornerSteps - k) blocks.
void SteppedRowSpan(const Raster& theRaster, int theCornerSteps, int theInset, int* theLeft, int* theRight, int theY)
{
	int aBlockRow = theY / ALPHA_BLOCK;
	int aBlockRows = (theRaster.Height() + ALPHA_BLOCK - 1) / ALPHA_BLOCK;
	// Rows are counted from the nearer end, so top and bottom mirror each other. With 2 corner
	// steps the side insets are 16, 8 and then 0 pixels; the right-hand steps fall on the block
	// grid only if the width is whole blocks.
	int aFromEdge = std::min(aBlockRow, aBlockRows - 1 - aBlockRow);
	int aSideInset = std::max(0, theCornerSteps - aFromEdge) * ALPHA_BLOCK;
	*theLeft = aSideInset + theInset;
	*theRight = theRaster.Width() - aSideInset - theInset;
}

void FillStepped(Raster& theRaster, int theCornerSteps, int theInset, Rgb theColor)
{
	for (int y = theInset; y < theRaster.Height() - theInset; ++y)
	{
		int aLeft, aRight;
		SteppedRowSpan(theRaster, theCornerSteps, theInset, &aLeft, &aRight, y);
		// The inside's corners follow the outline's steps one border width further in.
		int aLeftAbove, aRightAbove, aLeftBelow, aRightBelow;
		SteppedRowSpan(theRaster, theCornerSteps, theInset, &aLeftAbove, &aRightAbove, std::max(0, y - theInset));
		SteppedRowSpan(theRaster, theCornerSteps, theInset, &aLeftBelow, &aRightBelow,
		                  std::min(theRaster.Height() - 1, y + theInset));
		// The narrowest of the three rows wins, which keeps the band as thick under a step as
		// beside it. With inset 6 and 2 steps, row 10 alone would start at x 14, but row 4 starts
		// at 22, so 22 holds until row 14.
		aLeft = std::max(aLeft, std::max(aLeftAbove, aLeftBelow));
		aRight = std::min(aRight, std::min(aRightAbove, aRightBelow));
		theRaster.FillColor(aLeft, y, aRight - aLeft, 1, theColor);
	}
}
} // namespace

int WholeBlocks(int theLength)
{
	// The inner maximum turns zero and negative lengths into one block: 0 and 8 give 8, 9 gives
	// 16.
	return (std::max(theLength, ALPHA_BLOCK) + ALPHA_BLOCK - 1) / ALPHA_BLOCK * ALPHA_BLOCK;
}

void DrawSteppedPanel(Raster& theRaster, int theCornerSteps, Rgb theFill, Rgb theBorder)
{
	theRaster.FillAlpha(0, 0, theRaster.Width(), theRaster.Height(), 0);
	for (int y = 0; y < theRaster.Height(); ++y)
	{
		int aLeft, aRight;
		SteppedRowSpan(theRaster, theCornerSteps, 0, &aLeft, &aRight, y);
		theRaster.FillAlpha(aLeft, y, aRight - aLeft, 1, 255);
	}
	// Painted from the outside in, each fill covering the middle of the one before. The light line
	// is the single pixel left between insets 6 and 7.
	FillStepped(theRaster, theCornerSteps, 0, theBorder);
	FillStepped(theRaster, theCornerSteps, BORDER, Mix(theFill, Rgb{255, 255, 255}, 0.35));
	FillStepped(theRaster, theCornerSteps, BORDER + 1, theFill);
}

std::vector<PointF> CutCornerRect(double theX, double theY, double theWidth, double theHeight, double theCut)
{
	double aRight = theX + theWidth;
	double aBottom = theY + theHeight;
	return {{theX + theCut, theY},      {aRight - theCut, theY},    {aRight, theY + theCut},
	        {aRight, aBottom - theCut}, {aRight - theCut, aBottom}, {theX + theCut, aBottom},
	        {theX, aBottom - theCut},   {theX, theY + theCut}};
}

void DrawGlow(Raster& theRaster, double theRadius, Rgb theCenter, Rgb theEdge, int theRays)
{
	const double aMiddleX = theRaster.Width() / 2.0;
	const double aMiddleY = theRaster.Height() / 2.0;
	for (int y = 0; y < theRaster.Height(); ++y)
		for (int x = 0; x < theRaster.Width(); ++x)
		{
			double aDX = x + 0.5 - aMiddleX;
			double aDY = y + 0.5 - aMiddleY;
			double aDistance = std::sqrt(aDX * aDX + aDY * aDY) / theRadius;
			// The absolute cosine peaks theRays times in a full turn, at 0, 90, 180 and 270
			// degrees for 4 rays, and the twelfth power narrows the peaks to spikes.
			double aRay = theRays > 0 ? std::pow(std::fabs(std::cos(theRays / 2.0 * std::atan2(aDY, aDX))), 12.0) : 0.0;
			double aStrength = std::max(0.0, 1.0 - aDistance) * (0.55 + 0.45 * aRay);
			theRaster.PaintColor(x, y, Mix(theEdge, theCenter, aStrength * 1.6), 255);
			// Midway between rays the strength is at most 0.55, so alpha stops at 252; along a ray
			// it is held at 255 out to about 44 percent of the radius.
			theRaster.PaintAlpha(x, y, static_cast<int>(std::lround(255.0 * std::min(1.0, aStrength * 1.8))));
		}
}

std::vector<PointF> StarPoints(double theX, double theY, double theOuter, double theInner, int theTips)
{
	std::vector<PointF> aPoints;
	for (int i = 0; i < 2 * theTips; ++i)
	{
		// Y grows downwards, so the quarter turn back puts the first tip at the top. With 5 tips
		// the points follow every 36 degrees, outer and inner in turn.
		double anAngle = M_PI * i / theTips - M_PI / 2.0;
		double aRadius = (i % 2 == 0) ? theOuter : theInner;
		aPoints.push_back(PointF{theX + aRadius * std::cos(anAngle), theY + aRadius * std::sin(anAngle)});
	}
	return aPoints;
}

std::vector<PointF> StrokePoints(double theX0, double theY0, double theX1, double theY1, double theWidth)
{
	// Half the width along the stroke and across it, so the ends are square and strokes meet at
	// joints; a stroke of no length is a square.
	double aLength = std::hypot(theX1 - theX0, theY1 - theY0);
	double aUnitX = aLength > 0.0 ? (theX1 - theX0) / aLength : 1.0;
	double aUnitY = aLength > 0.0 ? (theY1 - theY0) / aLength : 0.0;
	double aHalf = theWidth / 2;
	// A stroke from (0, 0) to (10, 0) of width 2 spans x -1 to 11 and y -1 to 1.
	return {{theX0 - (aUnitX + aUnitY) * aHalf, theY0 - (aUnitY - aUnitX) * aHalf},
	        {theX1 + (aUnitX - aUnitY) * aHalf, theY1 + (aUnitY + aUnitX) * aHalf},
	        {theX1 + (aUnitX + aUnitY) * aHalf, theY1 + (aUnitY - aUnitX) * aHalf},
	        {theX0 - (aUnitX - aUnitY) * aHalf, theY0 - (aUnitY + aUnitX) * aHalf}};
}

std::vector<PointF> Shrink(const std::vector<PointF>& thePoints, double theFactor)
{
	// The bounds start from the first point, so the list must not be empty.
	double aMinX = thePoints[0].mX, aMaxX = aMinX, aMinY = thePoints[0].mY, aMaxY = aMinY;
	for (const PointF& aPoint : thePoints)
	{
		aMinX = std::min(aMinX, aPoint.mX);
		aMaxX = std::max(aMaxX, aPoint.mX);
		aMinY = std::min(aMinY, aPoint.mY);
		aMaxY = std::max(aMaxY, aPoint.mY);
	}
	double aMiddleX = (aMinX + aMaxX) / 2.0;
	double aMiddleY = (aMinY + aMaxY) / 2.0;
	std::vector<PointF> aResult;
	for (const PointF& aPoint : thePoints)
		aResult.push_back(
		    PointF{aMiddleX + (aPoint.mX - aMiddleX) * theFactor, aMiddleY + (aPoint.mY - aMiddleY) * theFactor});
	return aResult;
}

} // namespace DataGen
} // namespace Fenwix

