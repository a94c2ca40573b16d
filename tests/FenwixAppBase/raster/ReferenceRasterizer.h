#ifndef FENWIX_TESTS_RASTER_REFERENCERASTERIZER_H
#define FENWIX_TESTS_RASTER_REFERENCERASTERIZER_H

#include <algorithm>
#include <array>
#include <cmath>

namespace RasterTest
{

// A plain floating-point triangle rasterizer: pixel (X, Y) is sampled at its centre (X + 0.5,
// Y + 0.5), coverage by the signed distance to each edge, colour by barycentric weights.
class ReferenceRasterizer
{
public:
	struct Point
	{
		double x, y;
		std::array<double, 4> mArgb;
	};

	enum Coverage
	{
		kOutside,
		kInside,
		kTie // within theTieBand of an edge: either answer is right
	};

	ReferenceRasterizer(const std::array<Point, 3>& theVerts, double theTieBand)
		: mVerts(theVerts), mTieBand(theTieBand)
	{
		mArea = Edge(mVerts[0], mVerts[1], mVerts[2].x, mVerts[2].y);
	}

	bool IsDegenerate() const { return std::fabs(mArea) < 1e-9; }

	Coverage CoverageAt(int theX, int theY) const
	{
		const double px = theX + 0.5;
		const double py = theY + 0.5;
		bool aTie = false;
		for (int i = 0; i < 3; ++i)
		{
			const Point& a = mVerts[i];
			const Point& b = mVerts[(i + 1) % 3];
			const double aLength = std::hypot(b.x - a.x, b.y - a.y);
			const double aDistance = Edge(a, b, px, py) / aLength * (mArea > 0 ? 1 : -1);
			if (aDistance < -mTieBand)
				return kOutside;
			if (aDistance <= mTieBand)
				aTie = true;
		}
		return aTie ? kTie : kInside;
	}

	// Channel theChannel (0 alpha, 1 red, 2 green, 3 blue) interpolated at the pixel's centre.
	double ChannelAt(int theX, int theY, int theChannel) const
	{
		const double px = theX + 0.5;
		const double py = theY + 0.5;
		const double w0 = Edge(mVerts[1], mVerts[2], px, py) / mArea;
		const double w1 = Edge(mVerts[2], mVerts[0], px, py) / mArea;
		const double w2 = 1 - w0 - w1;
		return w0 * mVerts[0].mArgb[theChannel] + w1 * mVerts[1].mArgb[theChannel] + w2 * mVerts[2].mArgb[theChannel];
	}

private:
	static double Edge(const Point& a, const Point& b, double px, double py)
	{
		return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
	}

	std::array<Point, 3> mVerts;
	double mTieBand;
	double mArea;
};

} // namespace RasterTest

#endif
