#ifndef FENWIX_GRAPHICS_NATURALCUBICSPLINE_H
#define FENWIX_GRAPHICS_NATURALCUBICSPLINE_H

#include "core/Point.h"

#include <string>
#include <vector>

namespace Fenwix
{
class Graphics;
class XMLElement;
class XMLParser;
class XMLWriter;
} // namespace Fenwix

// The polynomial a + b u + c u^2 + d u^3 over one segment, u from 0 to 1.
class Cubic
{
public:
	float a;
	float b;
	float c;
	float d;

public:
	Cubic(float theA, float theB, float theC, float theD) : a(theA), b(theB), c(theC), d(theD) {}

	float eval(float u) const { return ((d * u + c) * u + b) * u + a; }
	float tangent(float u) const { return (3 * d * u + 2 * c) * u + b; }
};

// An editable curve through integer control points, open or closed, sampled into a polyline at
// mGranularity steps per segment. Each coordinate is interpolated on its own.
class NaturalCubicSpline
{
public:
	// Samples per segment allowed from a file or a caller; more only costs memory and time.
	static constexpr unsigned int MAX_GRANULARITY = 1024;

protected:
	std::vector<Cubic> mYCubics;
	std::vector<Cubic> mXCubics;
	std::vector<float> mXCoords;
	std::vector<float> mYCoords;
	std::vector<Fenwix::TPoint<int>> mPoints;
	// The start point, then mGranularity samples per segment.
	std::vector<Fenwix::TPoint<double>> mSpline;
	std::vector<float> mSplineSegmentLengths;
	float mArcLength;
	unsigned int mGranularity;
	bool mClosed;

public:
	NaturalCubicSpline();

	virtual void RegenerateSpline(std::vector<float>& theInput, std::vector<Cubic>& theOutput);
	virtual void RegenerateClosedSpline(std::vector<float>& theInput, std::vector<Cubic>& theOutput);
	virtual float GetMinUFromLineAB(Fenwix::TPoint<double> A, Fenwix::TPoint<double> B, Fenwix::TPoint<int> C);
	virtual float GetMinDistanceFromLineAB(Fenwix::TPoint<double> A, Fenwix::TPoint<double> B,
										   Fenwix::TPoint<int> C);
	virtual ~NaturalCubicSpline();
	virtual void Draw(Fenwix::Graphics* g);
	virtual void DrawControlPoint(Fenwix::Graphics* g, int theControlPointId, int theWidth);
	virtual void DrawSplineSegment(Fenwix::Graphics* g, int theSplineSegmentId);
	virtual void AddPoint(Fenwix::TPoint<int> thePoint);
	virtual void RegenerateSplines();
	virtual Fenwix::TPoint<int> GetPointAt(float theDistanceOnTheSpline);
	virtual Fenwix::TPoint<double> GetTangentAt(float theLength);
	virtual int GetNumControlPoints();
	virtual int GetNumSplineSegments();
	virtual float GetArcLength();
	virtual void SetClosed(bool bClosed);
	virtual bool isClosed();
	virtual int GetGranularity();
	// Values below 1 are refused; values above MAX_GRANULARITY become MAX_GRANULARITY.
	virtual void SetGranularity(int theGranularity);
	virtual void BisectSegment(int theSplineSegmentId);
	virtual void DeleteControlPoint(int theControlPointId);
	virtual void ClearAllPoints();
	// The distance along the spline of the point's projection on the sampled curve; 0 when the
	// point is 20 or more away from every sample.
	virtual float GetClosestPointOnSegmentToPoint(Fenwix::TPoint<int> thePoint);
	virtual int GetControlPointIdNear(Fenwix::TPoint<int> thePoint);
	virtual int GetSegmentIdNear(Fenwix::TPoint<int> thePoint);
	virtual Fenwix::TPoint<int> GetControlPoint(int theControlPointId);
	virtual void SetControlPoint(int theControlPointId, Fenwix::TPoint<int> thePoint);
	virtual void Serialize(Fenwix::XMLWriter* theWriter);
	// False when the reader failed or the granularity is below 1; the points read so far stay.
	virtual bool Serialize(Fenwix::XMLParser* theParser, Fenwix::XMLElement* theNode);
	// Replaces the file in one piece (ReplaceFileContents), so a failed save leaves the old file.
	virtual bool SaveToFile(std::string theFileName);
	// A file that cannot be read completely leaves the spline as it was.
	virtual bool OpenFile(std::string theFileName);

private:
	// The segment holding the distance and the distance left inside it; false past either end.
	bool FindSegment(float theDistance, int* theSegment, float* theRemaining) const;
	void ReadSplineAttributes(const Fenwix::XMLElement* theNode, bool* theGoodGranularity);
	void ReadPoint(const Fenwix::XMLElement* theNode);
};

#endif
