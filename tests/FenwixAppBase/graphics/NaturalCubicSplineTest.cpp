/*
 * Tests a curve through integer control points: its sampling, editing, lookups by distance and by
 * position, drawing, and storage as XML. The curve is kept as cubics per segment and as a list of
 * samples, which follow each change of points or granularity at once, so the tests read them right
 * after an edit. Fewer than three points give no segments, and the lookups then fall back on
 * control points or zero. Loading must change the spline completely or not at all, and saving must
 * replace a file completely or leave the old one.
 */
#include "graphics/NaturalCubicSpline.h"

#include "core/XMLParser.h"
#include "graphics/Graphics.h"
#include "support/FileFaults.h"
#include "support/RecordingImage.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace Fenwix;

namespace
{

// Exposes the sampled curve.
class Spline : public NaturalCubicSpline
{
public:
	using NaturalCubicSpline::mSpline;
	using NaturalCubicSpline::mXCubics;
	using NaturalCubicSpline::mYCubics;
	using NaturalCubicSpline::mSplineSegmentLengths;

	// Takes the points in order. The curve is sampled by the time the constructor returns; no
	// separate build call is needed.
	Spline(std::initializer_list<TPoint<int>> thePoints, bool closed = false)
	{
		SetClosed(closed);
		for (const TPoint<int>& aPoint : thePoints)
			AddPoint(aPoint);
	}

	std::vector<TPoint<int>> Points()
	{
		std::vector<TPoint<int>> aPoints;
		for (int i = 0; i < GetNumControlPoints(); i++)
			aPoints.push_back(GetControlPoint(i));
		return aPoints;
	}
};

// Reads a spline from XML text as a file would give it.
bool ReadSpline(NaturalCubicSpline& theSpline, const std::string& theText)
{
	XMLParser aParser;
	aParser.SetStringSource(theText);
	XMLElement aNode;
	return theSpline.Serialize(&aParser, &aNode);
}

TEST(NaturalCubicSplineTest, FewerThanThreePointsHaveNoSegments)
{
	for (int aCount = 1; aCount <= 2; aCount++)
	{
		Spline aSpline({{4, 5}});
		if (aCount == 2)
			aSpline.AddPoint(TPoint<int>(14, 25));
		EXPECT_EQ(aSpline.GetNumSplineSegments(), 0);
		EXPECT_EQ(aSpline.GetArcLength(), 0);
		EXPECT_TRUE(aSpline.mSpline.empty());
		const TPoint<int> aLast = aSpline.GetControlPoint(aCount - 1);
		// Without samples, a distance of 0 or more gives the last control point and a negative one
		// gives the first. With no points at all the answer is (0, 0).
		EXPECT_EQ(aSpline.GetPointAt(0), aLast);
		EXPECT_EQ(aSpline.GetPointAt(100), aLast);
		EXPECT_EQ(aSpline.GetPointAt(-1), TPoint<int>(4, 5));
		EXPECT_EQ(aSpline.GetTangentAt(0), TPoint<double>(0, 0));
	}
	EXPECT_EQ(Spline({}).GetPointAt(3), TPoint<int>(0, 0));
}

TEST(NaturalCubicSplineTest, EvenlySpacedCollinearPointsGiveAStraightOpenOrClosedCurve)
{
	Spline anOpen({{0, 0}, {10, 0}, {20, 0}});
	EXPECT_EQ(anOpen.GetNumSplineSegments(), 2);
	// Each segment gives 24 samples, the default granularity, and the end point adds one: 2 * 24 +
	// 1 = 49. The closed curve below has a third segment back to the start, so 73.
	EXPECT_EQ(anOpen.mSpline.size(), 49u);
	EXPECT_NEAR(anOpen.GetArcLength(), 20, 1e-3);
	EXPECT_NEAR(anOpen.mSplineSegmentLengths[0], 10, 1e-3);
	const TPoint<int> aMiddle = anOpen.GetPointAt(15);
	// The returned point has whole coordinates, so it may be off by up to one.
	EXPECT_NEAR(aMiddle.mX, 15, 1);
	EXPECT_EQ(aMiddle.mY, 0);
	const TPoint<double> aTangent = anOpen.GetTangentAt(5);
	// Tangents have length 1 whatever the spacing of the points.
	EXPECT_NEAR(aTangent.mX, 1, 1e-6);
	EXPECT_NEAR(aTangent.mY, 0, 1e-6);
	// Past the end of the curve there is no direction, and the tangent is zero.
	EXPECT_EQ(anOpen.GetTangentAt(21), TPoint<double>(0, 0));
	EXPECT_EQ(anOpen.GetPointAt(20), TPoint<int>(20, 0));

	Spline aClosed({{0, 0}, {10, 0}, {20, 0}}, true);
	EXPECT_TRUE(aClosed.isClosed());
	EXPECT_EQ(aClosed.GetNumSplineSegments(), 3);
	ASSERT_EQ(aClosed.mSpline.size(), 73u);
	EXPECT_NEAR(aClosed.mSpline.back().mX, 0, 1e-4);
	EXPECT_NEAR(aClosed.mSpline.back().mY, 0, 1e-4);
}

TEST(NaturalCubicSplineTest, ClosedCurveIsSmoothThroughTheClosingPoint)
{
	Spline aClosed({{0, 0}, {50, 10}, {40, 60}, {-10, 30}}, true);
	const int aLast = aClosed.GetNumSplineSegments() - 1;
	ASSERT_EQ(aLast, 3);
	// The closing segment ends where the first begins, with the same slope and curvature.
	const float anEndX = aClosed.mXCubics[aLast].eval(1);
	const float anEndSlope = aClosed.mXCubics[aLast].tangent(1);
	// The second derivative of a cubic with terms c and d is 2c + 6du. At the end of the closing
	// segment, u = 1, this is 2c + 6d, and at the start of the first, u = 0, just 2c; the two must
	// agree.
	const float anEndCurve = 2 * aClosed.mXCubics[aLast].c + 6 * aClosed.mXCubics[aLast].d;
	EXPECT_NEAR(anEndX, 0, 1e-3);
	EXPECT_NEAR(anEndSlope, aClosed.mXCubics[0].tangent(0), 1e-3);
	EXPECT_NEAR(anEndCurve, 2 * aClosed.mXCubics[0].c, 1e-2);
}

TEST(NaturalCubicSplineTest, EditingKeepsPointsInOrder)
{
	Spline aSpline({{0, 0}, {10, 0}, {20, 0}});
	aSpline.BisectSegment(0);
	EXPECT_EQ(aSpline.Points(), (std::vector<TPoint<int>>{{0, 0}, {5, 0}, {10, 0}, {20, 0}}));
	aSpline.DeleteControlPoint(1);
	// Indexes outside the list are ignored by deleting and setting alike, so neither this call nor
	// the one for index 3 below changes the points. Reading such an index gives (0, 0).
	aSpline.DeleteControlPoint(7);
	aSpline.SetControlPoint(2, TPoint<int>(30, 0));
	aSpline.SetControlPoint(3, TPoint<int>(99, 99));
	EXPECT_EQ(aSpline.Points(), (std::vector<TPoint<int>>{{0, 0}, {10, 0}, {30, 0}}));
	EXPECT_NEAR(aSpline.GetArcLength(), 30, 1e-3);
	EXPECT_EQ(aSpline.GetControlPoint(3), TPoint<int>(0, 0));
	EXPECT_EQ(aSpline.GetControlPoint(-1), TPoint<int>(0, 0));

	// Two points are left, too few for a segment, so the old length must not linger.
	aSpline.DeleteControlPoint(0);
	EXPECT_EQ(aSpline.GetNumControlPoints(), 2);
	EXPECT_EQ(aSpline.GetArcLength(), 0);
	aSpline.ClearAllPoints();
	EXPECT_EQ(aSpline.GetNumControlPoints(), 0);
}

TEST(NaturalCubicSplineTest, BisectingTheClosingSegmentAppendsTheNewPoint)
{
	Spline aSpline({{0, 0}, {20, 0}, {10, 20}}, true);
	// The cubics are copied first, because the bisection computes them anew. Segment 2 runs from
	// point 2 back to point 0, so its middle belongs after the last point, at index 3, and is cut
	// to whole coordinates.
	const Cubic aClosingX = aSpline.mXCubics[2];
	const Cubic aClosingY = aSpline.mYCubics[2];
	aSpline.BisectSegment(2);
	ASSERT_EQ(aSpline.GetNumControlPoints(), 4);
	EXPECT_EQ(aSpline.GetControlPoint(3), TPoint<int>(static_cast<int>(aClosingX.eval(0.5f)),
													   static_cast<int>(aClosingY.eval(0.5f))));
	EXPECT_EQ(aSpline.GetNumSplineSegments(), 4);
	// Four segments are numbered 0 to 3, so asking for number 4 changes nothing.
	aSpline.BisectSegment(4);
	EXPECT_EQ(aSpline.GetNumControlPoints(), 4);
}

TEST(NaturalCubicSplineTest, GranularityBelowOneIsRefusedAndLargeOnesAreCapped)
{
	Spline aSpline({{0, 0}, {10, 0}, {20, 0}});
	aSpline.SetGranularity(0);
	aSpline.SetGranularity(-5);
	EXPECT_EQ(aSpline.GetGranularity(), 24);
	aSpline.SetGranularity(4);
	// Two segments of 4 samples each and the end point make 9.
	EXPECT_EQ(aSpline.mSpline.size(), 9u);
	aSpline.SetGranularity(1000000);
	EXPECT_EQ(aSpline.GetGranularity(), static_cast<int>(NaturalCubicSpline::MAX_GRANULARITY));
}

TEST(NaturalCubicSplineTest, NearestControlPointIsWithinTwentyAndTheLowestIndexWinsTies)
{
	Spline aSpline({{0, 0}, {10, 0}, {100, 100}});
	// Both of the first two points are 5 away, and the lower index wins.
	EXPECT_EQ(aSpline.GetControlPointIdNear(TPoint<int>(5, 0)), 0);
	EXPECT_EQ(aSpline.GetControlPointIdNear(TPoint<int>(9, 1)), 1);
	// A distance of 19 is near enough, but exactly 20, as in the next check, is not.
	EXPECT_EQ(aSpline.GetControlPointIdNear(TPoint<int>(100, 119)), 2);
	EXPECT_EQ(aSpline.GetControlPointIdNear(TPoint<int>(100, 120)), -1);
	EXPECT_EQ(aSpline.GetControlPointIdNear(TPoint<int>(50, 50)), -1);
}

TEST(NaturalCubicSplineTest, SegmentNearAPointCountsTheFinalSampleToTheLastSegment)
{
	Spline aSpline({{0, 0}, {10, 0}, {20, 0}});
	EXPECT_EQ(aSpline.GetSegmentIdNear(TPoint<int>(2, 3)), 0);
	EXPECT_EQ(aSpline.GetSegmentIdNear(TPoint<int>(15, -3)), 1);
	// The nearest sample is the last one, number 48. Dividing by 24 would give segment 2, which
	// does not exist, so it has to count to segment 1.
	EXPECT_EQ(aSpline.GetSegmentIdNear(TPoint<int>(25, 0)), 1);
	EXPECT_EQ(aSpline.GetSegmentIdNear(TPoint<int>(40, 0)), -1);
	EXPECT_EQ(Spline({{0, 0}}).GetSegmentIdNear(TPoint<int>(0, 0)), -1);
}

TEST(NaturalCubicSplineTest, ClosestPointIsTheDistanceAlongTheCurve)
{
	Spline aSpline({{0, 0}, {10, 0}, {20, 0}});
	// (15, 0) is the middle sample of segment 1; (10, 0) the last sample of segment 0.
	EXPECT_NEAR(aSpline.GetClosestPointOnSegmentToPoint(TPoint<int>(15, 0)), 15, 1e-3);
	EXPECT_NEAR(aSpline.GetClosestPointOnSegmentToPoint(TPoint<int>(10, 0)), 10, 1e-3);
	// The point is projected onto the curve: 7 to the side does not matter, and the answer is the
	// distance 12 along it.
	EXPECT_NEAR(aSpline.GetClosestPointOnSegmentToPoint(TPoint<int>(12, 7)), 12, 1e-3);
	// At 20 away nothing is near enough. The answer 0 is the same as for the start of the curve,
	// so callers cannot tell the two apart by it.
	EXPECT_EQ(aSpline.GetClosestPointOnSegmentToPoint(TPoint<int>(12, 20)), 0);
	EXPECT_EQ(Spline({{1, 1}, {2, 2}}).GetClosestPointOnSegmentToPoint(TPoint<int>(1, 1)), 0);
}

TEST(NaturalCubicSplineTest, CoincidentPointsProjectToZeroAndNeverDivideByZero)
{
	Spline aSpline({});
	// Both ends are the same point, so the line has no length to divide by; the position along it
	// is taken as 0 and the distance is that to the point itself, here the 3-4-5 triangle.
	EXPECT_EQ(aSpline.GetMinUFromLineAB(TPoint<double>(3, 4), TPoint<double>(3, 4), TPoint<int>(10, 10)), 0);
	EXPECT_NEAR(aSpline.GetMinDistanceFromLineAB(TPoint<double>(3, 4), TPoint<double>(3, 4), TPoint<int>(6, 8)), 5,
				1e-6);
	// The result is a fraction of the line from A to B: 5 of 10 is 0.5, and the height of 7 plays
	// no part.
	EXPECT_NEAR(aSpline.GetMinUFromLineAB(TPoint<double>(0, 0), TPoint<double>(10, 0), TPoint<int>(5, 7)), 0.5, 1e-6);

	Spline aStacked({{7, 7}, {7, 7}, {7, 7}});
	EXPECT_EQ(aStacked.GetArcLength(), 0);
	EXPECT_EQ(aStacked.GetClosestPointOnSegmentToPoint(TPoint<int>(7, 7)), 0);
	EXPECT_EQ(aStacked.GetPointAt(0), TPoint<int>(7, 7));
	EXPECT_EQ(aStacked.GetTangentAt(0), TPoint<double>(0, 0));
}

TEST(NaturalCubicSplineTest, DrawsPointsThenCurveThroughTheContext)
{
	// Lines are drawn from the later point back; the context's clipper hands them on left to right.
	RecordingImage anImage(100, 100);
	Graphics g(&anImage);
	Spline aPair({{10, 20}, {30, 40}});
	aPair.Draw(&g);
	// Each point is a square of 4 centred on it, so (10, 20) starts at (8, 18). Two points have no
	// samples and are joined by a plain line.
	EXPECT_EQ(anImage.Texts(), (std::vector<std::string>{"FillRect (8,18,4,4) rgba(170,255,170,255) 0",
														 "FillRect (28,38,4,4) rgba(170,255,170,255) 0",
														 "DrawLineAA 10 20 30 40 rgba(170,170,255,255) 0"}));

	anImage.mCalls.clear();
	g.Translate(50, 50);
	Spline aCurve({{0, 0}, {10, 0}, {20, 0}});
	// Two samples per segment give 2 * 2 + 1 = 5 samples and so four lines, each 5 long and moved
	// by the translation of 50.
	aCurve.SetGranularity(2);
	aCurve.Draw(&g);
	// Neither segment 2 nor control point 3 exists, so these two calls must add nothing to the
	// list expected below.
	aCurve.DrawSplineSegment(&g, 2);
	aCurve.DrawControlPoint(&g, 3, 4);
	EXPECT_EQ(anImage.Texts(), (std::vector<std::string>{"FillRect (48,48,4,4) rgba(170,255,170,255) 0",
														 "FillRect (58,48,4,4) rgba(170,255,170,255) 0",
														 "FillRect (68,48,4,4) rgba(170,255,170,255) 0",
														 "DrawLineAA 50 50 55 50 rgba(170,170,255,255) 0",
														 "DrawLineAA 55 50 60 50 rgba(170,170,255,255) 0",
														 "DrawLineAA 60 50 65 50 rgba(170,170,255,255) 0",
														 "DrawLineAA 65 50 70 50 rgba(170,170,255,255) 0"}));
}

TEST(NaturalCubicSplineTest, SavedFileReadsBackTheSamePointsFlagAndGranularity)
{
	Spline aSpline({{1, 2}, {3, 4}}, true);
	TempFolder aFolder;
	const std::string aPath = aFolder.File("spline.xml");
	ASSERT_TRUE(aSpline.SaveToFile(aPath));
	const std::string aText = ReadTextFile(aPath);
	EXPECT_THAT(aText, testing::HasSubstr("<NaturalCubicSpline isClosed=\"true\" granularity=\"24\">"));
	EXPECT_THAT(aText, testing::HasSubstr("<Point x=\"1\" y=\"2\""));
	EXPECT_THAT(aText, testing::HasSubstr("<Point x=\"3\" y=\"4\""));

	// The reading spline starts with other points, another flag and another granularity, so
	// anything that loading failed to replace would show.
	Spline aRead({{9, 9}, {8, 8}, {7, 7}});
	aRead.SetGranularity(5);
	ASSERT_TRUE(aRead.OpenFile(aPath));
	EXPECT_EQ(aRead.Points(), aSpline.Points());
	EXPECT_TRUE(aRead.isClosed());
	EXPECT_EQ(aRead.GetGranularity(), 24);

	Spline aCurve({{0, 0}, {50, 10}, {40, 60}, {-10, 30}});
	aCurve.SetGranularity(7);
	ASSERT_TRUE(aCurve.SaveToFile(aPath));
	Spline aCurveRead({});
	ASSERT_TRUE(aCurveRead.OpenFile(aPath));
	EXPECT_EQ(aCurveRead.Points(), aCurve.Points());
	EXPECT_FALSE(aCurveRead.isClosed());
	EXPECT_EQ(aCurveRead.mSpline.size(), aCurve.mSpline.size());
	// The same whole points and granularity lead through the same arithmetic, so the lengths can
	// be compared exactly.
	EXPECT_EQ(aCurveRead.GetArcLength(), aCurve.GetArcLength());
}

TEST(NaturalCubicSplineTest, ReadingSkipsIncompletePointsAndTakesOnlyExactTrue)
{
	Spline aSpline({});
	// "TRUE" in capitals does not count as true. The point without y and the foreign element are
	// skipped, "-8junk" is read up to its last digit as -8, and the point after the closing tag no
	// longer belongs to the spline.
	ASSERT_TRUE(ReadSpline(aSpline, "<NaturalCubicSpline isClosed=\"TRUE\" granularity=\"10\">"
									"<Point x=\"1\" y=\"2\"/><Point x=\"5\"/><Other x=\"0\" y=\"0\"/>"
									"<Point x=\"7\" y=\"-8junk\"/></NaturalCubicSpline>"
									"<Point x=\"100\" y=\"100\"/>"));
	EXPECT_EQ(aSpline.Points(), (std::vector<TPoint<int>>{{1, 2}, {7, -8}}));
	EXPECT_FALSE(aSpline.isClosed());
	EXPECT_EQ(aSpline.GetGranularity(), 10);
}

TEST(NaturalCubicSplineTest, BadGranularityOrBrokenFileLeavesTheSplineAsItWas)
{
	// The third text holds a good point before its tags stop matching, so points must not reach
	// the spline before the whole file has been read.
	const char* aBadFiles[] = {
		"<NaturalCubicSpline granularity=\"0\"><Point x=\"1\" y=\"2\"/></NaturalCubicSpline>",
		"<NaturalCubicSpline granularity=\"-3\"><Point x=\"1\" y=\"2\"/></NaturalCubicSpline>",
		"<NaturalCubicSpline><Point x=\"1\" y=\"2\"/><Point x=\"1\" y=\"2\"></NaturalCubicSpline>",
	};
	TempFolder aFolder;
	const std::string aPath = aFolder.File("badspline.xml");
	for (const char* aBadFile : aBadFiles)
	{
		{
			// The inner block closes the file, so its text is on disk before OpenFile reads it.
			std::ofstream aFile(aPath);
			aFile << aBadFile;
		}
		Spline aSpline({{9, 9}, {8, 8}, {7, 7}});
		EXPECT_FALSE(aSpline.OpenFile(aPath)) << aBadFile;
		EXPECT_EQ(aSpline.Points(), (std::vector<TPoint<int>>{{9, 9}, {8, 8}, {7, 7}})) << aBadFile;
		EXPECT_EQ(aSpline.GetGranularity(), 24);
	}

	Spline aSpline({{9, 9}});
	EXPECT_FALSE(aSpline.OpenFile(aFolder.File("missing.xml")));
	EXPECT_EQ(aSpline.GetNumControlPoints(), 1);

	Spline aCapped({});
	// The number does not fit an int of 32 bits; it must end at the cap and not wrap to a small or
	// negative value.
	EXPECT_TRUE(ReadSpline(aCapped, "<NaturalCubicSpline granularity=\"99999999999\"/>"));
	EXPECT_EQ(aCapped.GetGranularity(), static_cast<int>(NaturalCubicSpline::MAX_GRANULARITY));
}

TEST(NaturalCubicSplineTest, FailedOrInterruptedSaveLeavesTheOldFileWhole)
{
	TempFolder aFolder;
	const std::string aPath = aFolder.File("spline.xml");
	ASSERT_TRUE(Spline({{1, 2}, {3, 4}}).SaveToFile(aPath));
	const std::string anOld = ReadTextFile(aPath);
	Spline aNew({{5, 6}, {7, 8}, {9, 10}});
	{
		// The block limits the fault to this one save; later ones need working renames.
		Fenwix::Test::FailingRenames aFault;
		EXPECT_FALSE(aNew.SaveToFile(aPath));
	}
	// Sixteen bytes are fewer than the XML needs, so the write itself breaks off before the file
	// is complete.
	EXPECT_FALSE(Fenwix::Test::WithFileSizeLimit(16, [&] { return aNew.SaveToFile(aPath); }));
	EXPECT_EQ(ReadTextFile(aPath), anOld);
	// A save that fails must also clear away the file it was writing. This is checked before the
	// killed save, which gets no chance to clean up.
	EXPECT_EQ(FolderNames(aFolder.Path()), std::vector<std::string>{"spline.xml"});

	EXPECT_TRUE(Fenwix::Test::KilledAtRename([&] { aNew.SaveToFile(aPath); }));
	EXPECT_EQ(ReadTextFile(aPath), anOld);

	// A save that was cut off must not stand in the way of the next one.
	ASSERT_TRUE(aNew.SaveToFile(aPath));
	Spline aRead({});
	ASSERT_TRUE(aRead.OpenFile(aPath));
	EXPECT_EQ(aRead.Points(), aNew.Points());
}

TEST(NaturalCubicSplineTest, SavingWhereNoFileCanBeMadeFails)
{
	TempFolder aFolder;
	Spline aSpline({{1, 2}});
	EXPECT_FALSE(aSpline.SaveToFile(aFolder.Path() + "/no-such-dir/spline.xml"));
}

} // namespace
