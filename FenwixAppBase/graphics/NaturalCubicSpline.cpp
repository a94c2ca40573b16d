/*
 * Fits a smooth curve through integer control points and answers questions about it by distance or
 * by nearness. Every change of points, closure or granularity ends in RegenerateSplines, which
 * solves the slopes of x and y separately, builds one cubic per segment and samples them into a
 * polyline. Drawing, lengths and the nearness searches work on that polyline, while positions and
 * tangents are taken from the cubics. mPoints, mXCoords and mYCoords must keep the same length and
 * order, and fewer than three points give no curve.
 */
#include "graphics/NaturalCubicSpline.h"

#include "core/Color.h"
#include "core/ReplaceFile.h"
#include "core/FenwixVector.h"
#include "core/XMLParser.h"
#include "core/XMLWriter.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using Fenwix::TPoint;

namespace
{

// Control points and samples farther than this from a point are not near it.
const double NEAR_DISTANCE = 20;

double Distance(double theX1, double theY1, double theX2, double theY2)
{
	return std::sqrt((theX2 - theX1) * (theX2 - theX1) + (theY2 - theY1) * (theY2 - theY1));
}

double Distance(const TPoint<double>& theFrom, const TPoint<double>& theTo)
{
	return Distance(theFrom.mX, theFrom.mY, theTo.mX, theTo.mY);
}

double Distance(const TPoint<double>& theFrom, const TPoint<int>& theTo)
{
	return Distance(theFrom.mX, theFrom.mY, theTo.mX, theTo.mY);
}

// A decimal integer read as atoi reads it, stopped at int's ends instead of overflowing.
int ReadInt(const Fenwix::FenwixString& theText)
{
	// Text that does not start with a number gives 0, so a granularity of "abc" is refused as
	// below 1, while such a coordinate becomes 0.
	const long aValue = std::strtol(theText.c_str(), nullptr, 10);
	return aValue > INT_MAX ? INT_MAX : aValue < INT_MIN ? INT_MIN : static_cast<int>(aValue);
}

// Hermite form: the cubic meets theFrom at u = 0 and theTo at u = 1, with the given slopes per
// unit of u. From 0 to 10 with both slopes 0 it is 30u^2 - 20u^3, which gives 5 at u = 0.5.
Cubic SegmentCubic(float theFrom, float theTo, float theFromSlope, float theToSlope)
{
	return Cubic(theFrom, theFromSlope, 3 * (theTo - theFrom) - 2 * theFromSlope - theToSlope,
				 2 * (theFrom - theTo) + theFromSlope + theToSlope);
}

} // namespace

NaturalCubicSpline::NaturalCubicSpline() : mArcLength(0), mGranularity(24), mClosed(false)
{
}

NaturalCubicSpline::~NaturalCubicSpline()
{
}

// The open spline has a second derivative of 0 at both ends; a tridiagonal solve for the slopes.
void NaturalCubicSpline::RegenerateSpline(std::vector<float>& theInput, std::vector<Cubic>& theOutput)
{
	theOutput.clear();
	if (theInput.size() < 3)
		return;
	const std::vector<float>& x = theInput;
	const size_t n = x.size() - 1;
	// gamma and delta hold the forward elimination, D the slope at each point. The inputs 0, 10, 0
	// give the slopes 15, 0, -15, so the first cubic is 15u - 5u^3, whose second derivative is 0
	// at u = 0.
	std::vector<float> gamma(n + 1), delta(n + 1), D(n + 1);

	gamma[0] = 1.0f / 2;
	for (size_t i = 1; i < n; i++)
		gamma[i] = 1 / (4 - gamma[i - 1]);
	gamma[n] = 1 / (2 - gamma[n - 1]);

	delta[0] = 3 * (x[1] - x[0]) * gamma[0];
	for (size_t i = 1; i < n; i++)
		delta[i] = (3 * (x[i + 1] - x[i - 1]) - delta[i - 1]) * gamma[i];
	delta[n] = (3 * (x[n] - x[n - 1]) - delta[n - 1]) * gamma[n];

	D[n] = delta[n];
	// Each slope needs the one after it, so this runs from the end; the test before the decrement
	// lets the unsigned index reach 0 without wrapping.
	for (size_t i = n; i-- > 0;)
		D[i] = delta[i] - gamma[i] * D[i + 1];

	for (size_t i = 0; i < n; i++)
		theOutput.push_back(SegmentCubic(x[i], x[i + 1], D[i], D[i + 1]));
}

// The closed spline keeps its first and second derivatives continuous through the closing point:
// a cyclic tridiagonal solve.
void NaturalCubicSpline::RegenerateClosedSpline(std::vector<float>& theInput, std::vector<Cubic>& theOutput)
{
	theOutput.clear();
	if (theInput.size() < 3)
		return;
	const std::vector<float>& x = theInput;
	const size_t n = x.size() - 1;
	std::vector<float> w(n + 1), v(n + 1), y(n + 1), D(n + 1);

	float z = 1.0f / 4;
	w[1] = v[1] = z;
	y[0] = z * 3 * (x[1] - x[n]);
	// The last row links point n to points n - 1 and 0. H is its diagonal, F its right side and G
	// the entry still to be eliminated as the loop works through the points.
	float H = 4;
	float F = 3 * (x[0] - x[n - 1]);
	float G = 1;
	for (size_t k = 1; k < n; k++)
	{
		v[k + 1] = z = 1 / (4 - v[k]);
		w[k + 1] = -z * w[k];
		y[k] = z * (3 * (x[k + 1] - x[k - 1]) - y[k - 1]);
		H = H - G * w[k];
		F = F - G * y[k - 1];
		G = -v[k] * G;
	}
	H = H - (G + 1) * (v[n] + w[n]);
	y[n] = F - (G + 1) * y[n - 1];

	// D[n] has to come first, because w ties every other slope to it.
	D[n] = y[n] / H;
	D[n - 1] = y[n - 1] - (v[n] + w[n]) * D[n];
	for (size_t k = n - 1; k-- > 0;)
		D[k] = y[k] - v[k + 1] * D[k + 1] - w[k + 1] * D[n];

	for (size_t k = 0; k < n; k++)
		theOutput.push_back(SegmentCubic(x[k], x[k + 1], D[k], D[k + 1]));
	// The closing segment runs from the last point back to the first, so a closed spline has as
	// many segments as points and an open one has one fewer.
	theOutput.push_back(SegmentCubic(x[n], x[0], D[n], D[0]));
}

// Coincident A and B give no line to project on; the projection is then A itself.
float NaturalCubicSpline::GetMinUFromLineAB(TPoint<double> A, TPoint<double> B, TPoint<int> C)
{
	const float aDX = static_cast<float>(B.mX - A.mX);
	const float aDY = static_cast<float>(B.mY - A.mY);
	const float aLengthSq = aDX * aDX + aDY * aDY;
	if (aLengthSq == 0)
		return 0;
	const float aCX = static_cast<float>(C.mX - A.mX);
	const float aCY = static_cast<float>(C.mY - A.mY);
	// 0 at A and 1 at B, but not limited to that range: a point beyond B gives more than 1.
	return (aCX * aDX + aCY * aDY) / aLengthSq;
}

// Measures to the endless line through A and B, not to the piece between them. With A (0, 0), B
// (10, 0) and C (20, 3), u is 2, the projection is (20, 0) and the distance is 3.
float NaturalCubicSpline::GetMinDistanceFromLineAB(TPoint<double> A, TPoint<double> B, TPoint<int> C)
{
	const float u = GetMinUFromLineAB(A, B, C);
	const TPoint<double> aProjection(A.mX + u * (B.mX - A.mX), A.mY + u * (B.mY - A.mY));
	return static_cast<float>(Distance(aProjection, C));
}

void NaturalCubicSpline::Draw(Fenwix::Graphics* g)
{
	g->SetColor(Fenwix::Color(170, 255, 170));
	for (int i = 0; i < GetNumControlPoints(); i++)
		DrawControlPoint(g, i, 4);
	g->SetColor(Fenwix::Color(170, 170, 255));
	if (mSpline.size() > 2)
	{
		for (int i = 0; i < GetNumSplineSegments(); i++)
			DrawSplineSegment(g, i);
		return;
	}
	// Without a curve, which takes three points, the control points are joined by straight lines.
	for (size_t k = 1; k < mPoints.size(); k++)
		g->DrawLineAA(mPoints[k].mX, mPoints[k].mY, mPoints[k - 1].mX, mPoints[k - 1].mY);
}

void NaturalCubicSpline::DrawControlPoint(Fenwix::Graphics* g, int theControlPointId, int theWidth)
{
	if (theControlPointId < 0 || theControlPointId >= GetNumControlPoints())
		return;
	const TPoint<int>& aPoint = mPoints[theControlPointId];
	// Widened to 64 bits before the subtraction, which could overflow for a coordinate near the
	// lower end of int.
	g->FillRect(Fenwix::ClampToInt(static_cast<int64_t>(aPoint.mX) - theWidth / 2),
				Fenwix::ClampToInt(static_cast<int64_t>(aPoint.mY) - theWidth / 2), theWidth, theWidth);
}

void NaturalCubicSpline::DrawSplineSegment(Fenwix::Graphics* g, int theSplineSegmentId)
{
	if (theSplineSegmentId < 0 || theSplineSegmentId >= GetNumSplineSegments())
		return;
	for (size_t i = 0; i < mGranularity; i++)
	{
		// Neighbouring segments share a sample: at a granularity of 24, segment 0 runs over
		// samples 0 to 24 and segment 1 over 24 to 48. The index is right only while mSpline was
		// sampled at the current mGranularity.
		const size_t k = static_cast<size_t>(theSplineSegmentId) * mGranularity + i;
		g->DrawLineAA(Fenwix::TruncToInt(mSpline[k + 1].mX), Fenwix::TruncToInt(mSpline[k + 1].mY),
					  Fenwix::TruncToInt(mSpline[k].mX), Fenwix::TruncToInt(mSpline[k].mY));
	}
}

void NaturalCubicSpline::AddPoint(TPoint<int> thePoint)
{
	mPoints.push_back(thePoint);
	mXCoords.push_back(static_cast<float>(thePoint.mX));
	mYCoords.push_back(static_cast<float>(thePoint.mY));
	RegenerateSplines();
}

// Must run after any change to the coordinates, mClosed or mGranularity, since the cubics, samples
// and lengths are all derived from them. Three open points at a granularity of 24 give 2 cubics
// and 49 samples.
void NaturalCubicSpline::RegenerateSplines()
{
	if (mClosed)
	{
		RegenerateClosedSpline(mXCoords, mXCubics);
		RegenerateClosedSpline(mYCoords, mYCubics);
	}
	else
	{
		RegenerateSpline(mXCoords, mXCubics);
		RegenerateSpline(mYCoords, mYCubics);
	}
	mSpline.clear();
	mSplineSegmentLengths.clear();
	if (mXCubics.empty())
	{
		mArcLength = 0;
		return;
	}
	mSpline.emplace_back(mXCubics[0].eval(0), mYCubics[0].eval(0));
	for (size_t i = 0; i < mXCubics.size(); i++)
	{
		float aLength = 0;
		// Starts at 1 because u = 0 is the previous segment's last sample, or the start point
		// added above.
		for (unsigned int k = 1; k <= mGranularity; k++)
		{
			const float u = static_cast<float>(k) / static_cast<float>(mGranularity);
			mSpline.emplace_back(mXCubics[i].eval(u), mYCubics[i].eval(u));
			aLength += Distance(mSpline[mSpline.size() - 2], mSpline.back());
		}
		mSplineSegmentLengths.push_back(aLength);
	}
	mArcLength = 0;
	for (size_t i = 1; i < mSpline.size(); i++)
		mArcLength += Distance(mSpline[i - 1], mSpline[i]);
}

// Within a segment the distance maps linearly onto the parameter u.
bool NaturalCubicSpline::FindSegment(float theDistance, int* theSegment, float* theRemaining) const
{
	if (mSpline.empty() || theDistance < 0 || theDistance > mArcLength)
		return false;
	for (size_t i = 0; i < mSplineSegmentLengths.size(); i++)
	{
		// The strict test passes over segments of length 0, so the segment found is longer than
		// the remaining distance and callers can divide by its length. With lengths 100 and 50, a
		// distance of 120 gives segment 1 with 20 remaining, hence u = 0.4.
		if (theDistance - mSplineSegmentLengths[i] < 0)
		{
			*theSegment = static_cast<int>(i);
			*theRemaining = theDistance;
			return true;
		}
		theDistance -= mSplineSegmentLengths[i];
	}
	// Reached when the distance uses up every segment, as the full arc length does, apart from
	// float rounding.
	return false;
}

TPoint<int> NaturalCubicSpline::GetPointAt(float theDistanceOnTheSpline)
{
	if (mPoints.empty())
		return TPoint<int>(0, 0);
	if (theDistanceOnTheSpline < 0)
		return mPoints.front();
	int aSegment;
	float aRemaining;
	// A negative distance has already returned the first control point, so this covers distances
	// at or past the end and splines with too few points for a curve.
	if (!FindSegment(theDistanceOnTheSpline, &aSegment, &aRemaining))
		return mPoints.back();
	const float u = aRemaining / mSplineSegmentLengths[aSegment];
	return TPoint<int>(Fenwix::TruncToInt(mXCubics[aSegment].eval(u)),
					   Fenwix::TruncToInt(mYCubics[aSegment].eval(u)));
}

TPoint<double> NaturalCubicSpline::GetTangentAt(float theLength)
{
	int aSegment;
	float aRemaining;
	if (mXCubics.empty() || !FindSegment(theLength, &aSegment, &aRemaining))
		return TPoint<double>(0, 0);
	const float u = aRemaining / mSplineSegmentLengths[aSegment];
	// The cubics give the rate of change per u, which depends on the segment's length; normalizing
	// keeps only the direction of travel.
	const Fenwix::FenwixVector2 aTangent =
		Fenwix::FenwixVector2(mXCubics[aSegment].tangent(u), mYCubics[aSegment].tangent(u)).Normalize();
	return TPoint<double>(aTangent.x, aTangent.y);
}

int NaturalCubicSpline::GetNumControlPoints()
{
	return static_cast<int>(mPoints.size());
}

int NaturalCubicSpline::GetNumSplineSegments()
{
	return static_cast<int>(mXCubics.size());
}

float NaturalCubicSpline::GetArcLength()
{
	return mArcLength;
}

void NaturalCubicSpline::SetClosed(bool bClosed)
{
	mClosed = bClosed;
	RegenerateSplines();
}

bool NaturalCubicSpline::isClosed()
{
	return mClosed;
}

int NaturalCubicSpline::GetGranularity()
{
	return static_cast<int>(mGranularity);
}

// The nearness searches divide by mGranularity, so it must never become 0.
void NaturalCubicSpline::SetGranularity(int theGranularity)
{
	if (theGranularity < 1)
		return;
	mGranularity = std::min(static_cast<unsigned int>(theGranularity), MAX_GRANULARITY);
	RegenerateSplines();
}

void NaturalCubicSpline::BisectSegment(int theSplineSegmentId)
{
	if (theSplineSegmentId < 0 || theSplineSegmentId >= GetNumSplineSegments())
		return;
	// Taken before the points are re-added, because each AddPoint rebuilds the cubics.
	const TPoint<int> aMiddle(Fenwix::TruncToInt(mXCubics[theSplineSegmentId].eval(0.5f)),
							  Fenwix::TruncToInt(mYCubics[theSplineSegmentId].eval(0.5f)));
	// Bisecting segment 1 of P0 to P3 sets P2 and P3 aside, appends the middle after P1 and puts
	// them back behind it. For the closing segment of a closed spline the tail is empty and the
	// middle becomes the last point.
	const std::vector<TPoint<int>> aTail(mPoints.begin() + theSplineSegmentId + 1, mPoints.end());
	while (mPoints.size() > static_cast<size_t>(theSplineSegmentId) + 1)
	{
		mPoints.pop_back();
		mXCoords.pop_back();
		mYCoords.pop_back();
	}
	AddPoint(aMiddle);
	for (const TPoint<int>& aPoint : aTail)
		AddPoint(aPoint);
	RegenerateSplines();
}

void NaturalCubicSpline::DeleteControlPoint(int theControlPointId)
{
	if (theControlPointId < 0 || theControlPointId >= GetNumControlPoints())
		return;
	// A copy is needed, since ClearAllPoints empties mPoints before the remaining points are added
	// back. Closure and granularity are kept.
	std::vector<TPoint<int>> aKept = mPoints;
	aKept.erase(aKept.begin() + theControlPointId);
	ClearAllPoints();
	for (const TPoint<int>& aPoint : aKept)
		AddPoint(aPoint);
	RegenerateSplines();
}

void NaturalCubicSpline::ClearAllPoints()
{
	mPoints.clear();
	mXCoords.clear();
	mYCoords.clear();
	mArcLength = 0;
	RegenerateSplines();
}

float NaturalCubicSpline::GetClosestPointOnSegmentToPoint(TPoint<int> thePoint)
{
	size_t aNearest = 0;
	double aNearestDistance = NEAR_DISTANCE;
	// Starts at 1 so that the sample found always has a chord leading up to it.
	for (size_t i = 1; i < mSpline.size(); i++)
	{
		const double aDistance = Distance(mSpline[i], thePoint);
		if (aNearest == 0 || aDistance < aNearestDistance)
		{
			aNearest = i;
			aNearestDistance = aDistance;
		}
	}
	if (aNearest == 0 || !(aNearestDistance < NEAR_DISTANCE))
		return 0;
	// A sample on a boundary counts with the segment it ends: at a granularity of 24, sample 24
	// gives segment 0 and sample 25 gives segment 1.
	const size_t aSegment = (aNearest - 1) / mGranularity;
	const float u = GetMinUFromLineAB(mSpline[aNearest - 1], mSpline[aNearest], thePoint);
	float aLength = 0;
	for (size_t i = 0; i < aSegment; i++)
		aLength += mSplineSegmentLengths[i];
	// Adds the whole chords between the segment's start and the chord that ends at aNearest. For
	// sample 30 at a granularity of 24 that is samples 24 to 29, after the full length of segment
	// 0; the last chord then counts by the fraction u.
	for (size_t i = aSegment * mGranularity; i + 1 < aNearest; i++)
		aLength += Distance(mSpline[i], mSpline[i + 1]);
	return aLength + u * static_cast<float>(Distance(mSpline[aNearest - 1], mSpline[aNearest]));
}

int NaturalCubicSpline::GetControlPointIdNear(TPoint<int> thePoint)
{
	int aNearest = -1;
	double aNearestDistance = NEAR_DISTANCE;
	for (size_t i = 0; i < mPoints.size(); i++)
	{
		const double aDistance = Distance(thePoint.mX, thePoint.mY, mPoints[i].mX, mPoints[i].mY);
		// Starting from NEAR_DISTANCE with a strict test leaves -1 when every point is 20 or more
		// away, and on a tie the lower index wins.
		if (aDistance < aNearestDistance)
		{
			aNearest = static_cast<int>(i);
			aNearestDistance = aDistance;
		}
	}
	return aNearest;
}

// A sample on a boundary counts with the segment it starts, so sample 24 at a granularity of 24
// gives segment 1. Returns -1 when there is no curve or no sample is near.
int NaturalCubicSpline::GetSegmentIdNear(TPoint<int> thePoint)
{
	int aNearest = -1;
	double aNearestDistance = 0;
	for (size_t i = 0; i < mSpline.size(); i++)
	{
		const double aDistance = Distance(mSpline[i], thePoint);
		if (aNearest < 0 || aDistance < aNearestDistance)
		{
			aNearest = static_cast<int>(i);
			aNearestDistance = aDistance;
		}
	}
	if (aNearest < 0 || !(aNearestDistance < NEAR_DISTANCE))
		return -1;
	// The final sample ends the last segment.
	return std::min(aNearest / static_cast<int>(mGranularity), GetNumSplineSegments() - 1);
}

TPoint<int> NaturalCubicSpline::GetControlPoint(int theControlPointId)
{
	// The result for a bad index looks the same as a control point at the origin, so callers that
	// must tell them apart have to check the index first.
	if (theControlPointId < 0 || theControlPointId >= GetNumControlPoints())
		return TPoint<int>(0, 0);
	return mPoints[theControlPointId];
}

void NaturalCubicSpline::SetControlPoint(int theControlPointId, TPoint<int> thePoint)
{
	if (theControlPointId < 0 || theControlPointId >= GetNumControlPoints())
		return;
	mPoints[theControlPointId] = thePoint;
	mXCoords[theControlPointId] = static_cast<float>(thePoint.mX);
	mYCoords[theControlPointId] = static_cast<float>(thePoint.mY);
	RegenerateSplines();
}

void NaturalCubicSpline::Serialize(Fenwix::XMLWriter* theWriter)
{
	if (theWriter == nullptr)
		return;
	theWriter->StartElement("NaturalCubicSpline");
	// Reading compares with exactly "true"; any other text there means open. Only settings and
	// control points are written, as the curve can be rebuilt from them.
	theWriter->WriteAttribute("isClosed", Fenwix::FenwixString(mClosed ? "true" : "false"));
	theWriter->WriteAttribute("granularity", static_cast<int>(mGranularity));
	for (const TPoint<int>& aPoint : mPoints)
	{
		theWriter->StartElement("Point");
		theWriter->WriteAttribute("x", aPoint.mX);
		theWriter->WriteAttribute("y", aPoint.mY);
		theWriter->StopElement();
	}
	theWriter->StopElement();
}

// A missing attribute keeps the current setting. The flag is only ever cleared here, so the caller
// must set it to true beforehand.
void NaturalCubicSpline::ReadSplineAttributes(const Fenwix::XMLElement* theNode, bool* theGoodGranularity)
{
	const auto aGranularity = theNode->mAttributes.find("granularity");
	if (aGranularity != theNode->mAttributes.end())
	{
		const int aValue = ReadInt(aGranularity->second);
		if (aValue < 1)
			*theGoodGranularity = false;
		else
			mGranularity = std::min(static_cast<unsigned int>(aValue), MAX_GRANULARITY);
	}
	const auto aClosed = theNode->mAttributes.find("isClosed");
	if (aClosed != theNode->mAttributes.end())
		mClosed = aClosed->second == "true";
}

// Added without regenerating: the whole file costs one regeneration, not one per point.
void NaturalCubicSpline::ReadPoint(const Fenwix::XMLElement* theNode)
{
	const auto aX = theNode->mAttributes.find("x");
	const auto aY = theNode->mAttributes.find("y");
	// A point lacking either coordinate is skipped without failing the read.
	if (aX == theNode->mAttributes.end() || aY == theNode->mAttributes.end())
		return;
	const TPoint<int> aPoint(ReadInt(aX->second), ReadInt(aY->second));
	mPoints.push_back(aPoint);
	mXCoords.push_back(static_cast<float>(aPoint.mX));
	mYCoords.push_back(static_cast<float>(aPoint.mY));
}

bool NaturalCubicSpline::Serialize(Fenwix::XMLParser* theParser, Fenwix::XMLElement* theNode)
{
	ClearAllPoints();
	if (theParser == nullptr || theNode == nullptr || theParser->HasFailed())
	{
		RegenerateSplines();
		return false;
	}
	bool aGoodGranularity = true;
	// The caller may already have read the start tag into theNode; otherwise the loop below meets
	// it. After this, theNode is overwritten by each element read.
	if (theNode->mType == Fenwix::XML_START && theNode->mValue == "NaturalCubicSpline")
		ReadSplineAttributes(theNode, &aGoodGranularity);
	while (theParser->NextElement(theNode))
	{
		if (theNode->mType == Fenwix::XML_END && theNode->mValue == "NaturalCubicSpline")
			break;
		if (theNode->mType != Fenwix::XML_START)
			continue;
		if (theNode->mValue == "Point")
			ReadPoint(theNode);
		else if (theNode->mValue == "NaturalCubicSpline")
			ReadSplineAttributes(theNode, &aGoodGranularity);
	}
	RegenerateSplines();
	// The loop can end without having met the end tag, so the parser is asked whether it failed.
	return aGoodGranularity && !theParser->HasFailed();
}

bool NaturalCubicSpline::SaveToFile(std::string theFileName)
{
	Fenwix::XMLWriter aWriter;
	aWriter.OpenMemory();
	Serialize(&aWriter);
	aWriter.CloseFile();
	// The document is complete in memory before the target file is touched, so a writer failure
	// never reaches it.
	return !aWriter.HasFailed() && Fenwix::ReplaceFileContents(theFileName, aWriter.GetDocument());
}

bool NaturalCubicSpline::OpenFile(std::string theFileName)
{
	Fenwix::XMLParser aParser;
	if (!aParser.OpenFile(theFileName) || aParser.HasFailed())
		return false;
	NaturalCubicSpline aRead;
	// Passes on the current settings, so that attributes missing from the file leave them
	// unchanged.
	aRead.mGranularity = mGranularity;
	aRead.mClosed = mClosed;
	Fenwix::XMLElement aNode;
	if (!aRead.Serialize(&aParser, &aNode))
		return false;
	mPoints = aRead.mPoints;
	mXCoords = aRead.mXCoords;
	mYCoords = aRead.mYCoords;
	mGranularity = aRead.mGranularity;
	mClosed = aRead.mClosed;
	// Only the source data was copied over; the cubics, samples and lengths are rebuilt from it
	// here.
	RegenerateSplines();
	return true;
}
