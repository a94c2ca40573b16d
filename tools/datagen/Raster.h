#ifndef DATAGEN_RASTER_H
#define DATAGEN_RASTER_H

#include <cstdint>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

struct Rgb
{
	uint8_t mRed;
	uint8_t mGreen;
	uint8_t mBlue;
};

struct PointF
{
	double mX;
	double mY;
};

// A picture being drawn: colour and alpha kept apart, as they are written to two JPEG files.
// Painting colour never touches alpha and the other way round, so a shape's outline (alpha) can
// stay on the block grid while labels and shading (colour) go anywhere.
class Raster
{
public:
	Raster(int theWidth, int theHeight, Rgb theColor, uint8_t theAlpha);

	int Width() const { return mWidth; }
	int Height() const { return mHeight; }
	const std::vector<uint8_t>& ColorBytes() const { return mColor; }
	const std::vector<uint8_t>& AlphaBytes() const { return mAlpha; }
	Rgb ColorAt(int theX, int theY) const;
	uint8_t AlphaAt(int theX, int theY) const;

	// Blends theColor over the pixel with the given coverage (0 to 255); outside pixels are ignored.
	void PaintColor(int theX, int theY, Rgb theColor, int theCoverage);
	// Raises the pixel's alpha to at least theCoverage.
	void PaintAlpha(int theX, int theY, int theCoverage);

	void FillColor(int theX, int theY, int theWidth, int theHeight, Rgb theColor);
	void FillAlpha(int theX, int theY, int theWidth, int theHeight, uint8_t theAlpha);

	// Fills a polygon with anti-aliased edges (4 by 4 samples per pixel) in colour, alpha or both.
	void FillPolygonColor(const std::vector<PointF>& thePoints, Rgb theColor);
	void FillPolygonAlpha(const std::vector<PointF>& thePoints);

private:
	std::vector<uint8_t> PolygonCoverage(const std::vector<PointF>& thePoints) const;
	bool Inside(int theX, int theY) const;

	int mWidth;
	int mHeight;
	std::vector<uint8_t> mColor;
	std::vector<uint8_t> mAlpha;
};

// A copy theWidth by theHeight (each at least 1) of a picture, each pixel the mean colour of the
// part of the picture it covers; opaque.
Raster ScaleDown(const Raster& thePicture, int theWidth, int theHeight);

// A regular polygon standing in for a circle or an ellipse.
std::vector<PointF> EllipsePoints(double theCenterX, double theCenterY, double theRadiusX, double theRadiusY);

// Linear blend of two colours, theT from 0 to 1.
Rgb Mix(Rgb theFrom, Rgb theTo, double theT);

} // namespace DataGen
} // namespace Fenwix

#endif
