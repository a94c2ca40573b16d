/*
 * Checks how an animation turns a time into a cel, and how a plain image cuts its grid into cels,
 * copies its attributes and breaks drawing into fills. The animation tests set type, delays and
 * frame map first and then call Compute, which settles the steps, their delays and the total time
 * that GetCel relies on. The drawing tests use a recorder in place of real pixels.
 */
#include "images/Image.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Fenwix;

namespace
{
std::vector<int> CelsAt(const AnimInfo& theInfo, const std::vector<int>& theTimes)
{
	std::vector<int> aCels;
	for (int aTime : theTimes)
		aCels.push_back(theInfo.GetCel(aTime));
	return aCels;
}

// Records the rectangles the base drawing operations hand to FillRect.
class FillRecorder : public Image
{
public:
	std::vector<TRect<int>> mFills;

	// The base DrawRect and FillScanLines reach this override through virtual dispatch, so mFills
	// keeps their rectangles in call order.
	void FillRect(const TRect<int>& theRect, const Color&, int) override { mFills.push_back(theRect); }
};
}

TEST(AnimInfoTest, PingPongWithBeginDelayRunsThereAndBack)
{
	AnimInfo anInfo;
	anInfo.mAnimType = AnimType_PingPong;
	anInfo.mFrameDelay = 10;
	anInfo.Compute(4, 30, 0);
	// The way back leaves out both end cels, so four cels give 4 + 2 = 6 steps and neither end
	// shows twice in a row.
	EXPECT_EQ(anInfo.mFrameMap, (std::vector<int>{0, 1, 2, 3, 2, 1}));
	EXPECT_EQ(anInfo.mNumCels, 6);
	// The begin delay of 30 replaces the first step's 10 instead of adding to it, for a total of
	// 30 + 5 * 10 = 80.
	EXPECT_EQ(anInfo.mPerFrameDelay, (std::vector<int>{30, 10, 10, 10, 10, 10}));
	EXPECT_EQ(anInfo.mTotalAnimTime, 80);
	// Time 80 wraps to 0, and 110 wraps to 30, where the second step starts.
	EXPECT_EQ(CelsAt(anInfo, {0, 29, 30, 39, 40, 50, 60, 69, 70, 79, 80, 110}),
			  (std::vector<int>{0, 0, 1, 1, 2, 3, 2, 2, 1, 1, 0, 1}));
}

TEST(AnimInfoTest, PingPongOfOneOrTwoCels)
{
	AnimInfo aTwo;
	aTwo.mAnimType = AnimType_PingPong;
	aTwo.mFrameDelay = 5;
	aTwo.Compute(2);
	EXPECT_EQ(aTwo.mFrameMap, (std::vector<int>{0, 1}));
	EXPECT_EQ(aTwo.mTotalAnimTime, 10);

	// There is no way back with a single cel, so no map is built, and a count of zero is treated
	// as one.
	for (int aCels : {1, 0})
	{
		AnimInfo anOne;
		anOne.mAnimType = AnimType_PingPong;
		anOne.mFrameDelay = 7;
		anOne.Compute(aCels);
		EXPECT_TRUE(anOne.mFrameMap.empty());
		EXPECT_EQ(anOne.mNumCels, 1);
		EXPECT_EQ(anOne.mTotalAnimTime, 7);
		EXPECT_EQ(anOne.GetCel(100), 0);
	}
}

TEST(AnimInfoTest, OnceStopsOnTheLastCel)
{
	AnimInfo anInfo;
	anInfo.mAnimType = AnimType_Once;
	anInfo.mFrameDelay = 5;
	anInfo.Compute(4);
	// From the total of 20 on, the time no longer wraps but holds the last step.
	EXPECT_EQ(CelsAt(anInfo, {0, 4, 5, 10, 19, 20, 1000}), (std::vector<int>{0, 0, 1, 2, 3, 3, 3}));

	AnimInfo aMapped;
	aMapped.mAnimType = AnimType_Once;
	aMapped.mFrameMap = {2, 0, 1};
	aMapped.Compute(3);
	// Holding applies to the last step of the map, which shows cel 1, not to the highest cel
	// number.
	EXPECT_EQ(CelsAt(aMapped, {0, 1, 2, 3, 50}), (std::vector<int>{2, 0, 1, 1, 1}));
}

TEST(AnimInfoTest, LoopWithFrameMapAndPerFrameDelays)
{
	AnimInfo anInfo;
	anInfo.mAnimType = AnimType_Loop;
	anInfo.mFrameDelay = 4;
	anInfo.mFrameMap = {5, 3, 5};
	anInfo.SetPerFrameDelay(1, 10);
	// The map's three entries decide the number of steps, not the 8 cels passed in. The end delay
	// of 2 replaces the last step's delay, so the total is 4 + 10 + 2 = 16.
	anInfo.Compute(8, 0, 2);
	EXPECT_EQ(anInfo.mNumCels, 3);
	EXPECT_EQ(anInfo.mPerFrameDelay, (std::vector<int>{4, 10, 2}));
	EXPECT_EQ(anInfo.mTotalAnimTime, 16);
	EXPECT_EQ(CelsAt(anInfo, {0, 3, 4, 13, 14, 15, 16, 20}), (std::vector<int>{5, 5, 3, 3, 5, 5, 5, 3}));
}

TEST(AnimInfoTest, PerFrameDelaysAreFilledOrCutToTheSteps)
{
	AnimInfo aFewer;
	aFewer.mFrameDelay = 3;
	aFewer.SetPerFrameDelay(0, 8);
	aFewer.Compute(3);
	EXPECT_EQ(aFewer.mPerFrameDelay, (std::vector<int>{8, 3, 3}));
	EXPECT_EQ(aFewer.mTotalAnimTime, 14);

	AnimInfo aMore;
	aMore.mFrameDelay = 3;
	for (int i = 0; i < 5; i++)
		aMore.SetPerFrameDelay(i, i + 1);
	aMore.Compute(2);
	// Delays beyond the two steps are dropped; counting them would stretch the total past 3 and
	// keep time 3 from wrapping to cel 0.
	EXPECT_EQ(aMore.mPerFrameDelay, (std::vector<int>{1, 2}));
	EXPECT_EQ(CelsAt(aMore, {0, 1, 2, 3}), (std::vector<int>{0, 1, 1, 0}));
}

TEST(AnimInfoTest, UncomputedInfoAndNonPositiveDelaysDivideByNothing)
{
	AnimInfo anInfo;
	// A total time of 0 must not be used as a divisor, so GetCel has to answer before any Compute.
	EXPECT_EQ(anInfo.mTotalAnimTime, 0);
	EXPECT_EQ(anInfo.GetCel(12), 0);

	anInfo.mFrameDelay = 0;
	anInfo.Compute(3);
	EXPECT_EQ(anInfo.mFrameDelay, 1);
	EXPECT_EQ(anInfo.mTotalAnimTime, 3);
	// A remainder of a negative time is negative in C++, yet the result must still be a valid cel.
	EXPECT_EQ(anInfo.GetCel(-5), 0);
}

TEST(ImageTest, CelRectsOfTheGrid)
{
	Image anImage;
	anImage.mWidth = 90;
	anImage.mHeight = 40;
	anImage.mNumCols = 3;
	anImage.mNumRows = 2;
	// Cels are 90 / 3 by 40 / 2 pixels and numbered row by row: 5 is column 2, row 1.
	EXPECT_EQ(anImage.GetCelRect(5), TRect<int>(60, 20, 30, 20));
	EXPECT_EQ(anImage.GetCelRect(1, 1), TRect<int>(30, 20, 30, 20));
	EXPECT_EQ(anImage.GetAnimCel(1234), 0);
	// The animation cel takes the full height of 40 despite the two rows, unlike GetCelRect.
	EXPECT_EQ(anImage.GetAnimCelRect(0), TRect<int>(0, 0, 30, 40));

	Image aStrip;
	aStrip.mWidth = 10;
	aStrip.mHeight = 40;
	aStrip.mNumRows = 4;
	aStrip.mAnimInfo = new AnimInfo;
	aStrip.mAnimInfo->mFrameDelay = 10;
	aStrip.mAnimInfo->Compute(4);
	// Time 25 falls in the third step of 10, so the cel starts at 2 * 10 down the strip.
	EXPECT_EQ(aStrip.GetAnimCelRect(25), TRect<int>(0, 20, 10, 10));
}

TEST(ImageTest, GridWithoutRowsOrColumnsHasEmptyCels)
{
	Image anImage;
	anImage.mWidth = 90;
	anImage.mHeight = 40;
	// Either count at zero would be a divisor for the cel size, so each is tried alone.
	for (auto aGrid : {std::pair<int, int>(0, 2), std::pair<int, int>(3, 0)})
	{
		anImage.mNumCols = aGrid.first;
		anImage.mNumRows = aGrid.second;
		TRect<int> aCel = anImage.GetCelRect(5);
		EXPECT_TRUE(aCel.mWidth == 0 || aCel.mHeight == 0);
		TRect<int> anAnimCel = anImage.GetAnimCelRect(5);
		EXPECT_TRUE(anAnimCel.mWidth == 0 || anAnimCel.mHeight == 0);
	}
}

TEST(ImageTest, CopyTakesSizeGridAndOwnAnimationButNoPathOrDrawnFlag)
{
	Image aSource;
	aSource.mWidth = 8;
	aSource.mHeight = 6;
	aSource.mNumCols = 2;
	aSource.mDrawn = true;
	aSource.mFilePath = "images/sprite";
	aSource.mAnimInfo = new AnimInfo;
	aSource.mAnimInfo->mFrameDelay = 9;

	Image aCopy(aSource);
	EXPECT_EQ(aCopy.mWidth, 8);
	EXPECT_EQ(aCopy.mNumCols, 2);
	EXPECT_FALSE(aCopy.mDrawn);
	EXPECT_TRUE(aCopy.mFilePath.empty());
	ASSERT_NE(aCopy.mAnimInfo, nullptr);
	// A shared pointer would let a change to one image's animation reach the other.
	EXPECT_NE(aCopy.mAnimInfo, aSource.mAnimInfo);
	EXPECT_EQ(aCopy.mAnimInfo->mFrameDelay, 9);

	Image aTarget;
	aTarget.mWidth = 3;
	aTarget.mAnimInfo = new AnimInfo;
	aTarget.CopyAttributes(&aCopy);
	EXPECT_EQ(aTarget.mNumCols, 2);
	// Unlike the copy constructor, CopyAttributes leaves the size alone.
	EXPECT_EQ(aTarget.mWidth, 3);
	EXPECT_EQ(aTarget.mAnimInfo->mFrameDelay, 9);
	aTarget.CopyAttributes(&aSource);
	// Changing the source afterwards shows that the target holds its own animation data.
	aSource.mAnimInfo->mFrameDelay = 1;
	EXPECT_EQ(aTarget.mAnimInfo->mFrameDelay, 9);
}

TEST(ImageTest, DrawRectOutlinesWithFourFills)
{
	FillRecorder anImage;
	anImage.DrawRect(TRect<int>(10, 10, 5, 3), Color::White, 0);
	// The outline includes the edges at x = 15 and y = 13, hence the width of 6. The side fills
	// skip the corner rows, so no pixel is filled twice, which would show with a translucent
	// colour.
	EXPECT_EQ(anImage.mFills, (std::vector<TRect<int>>{TRect<int>(10, 10, 6, 1), TRect<int>(10, 13, 6, 1),
													   TRect<int>(10, 11, 1, 2), TRect<int>(15, 11, 1, 2)}));
}

TEST(ImageTest, ScanLinesFillOneRowEach)
{
	FillRecorder anImage;
	// A span lists y before x, so {4, 2, 7} becomes a fill at x 2, y 4, 7 wide.
	Span aSpans[] = {{4, 2, 7}, {5, 1, 3}};
	anImage.FillScanLines(aSpans, 2, Color::White, 0);
	EXPECT_EQ(anImage.mFills, (std::vector<TRect<int>>{TRect<int>(2, 4, 7, 1), TRect<int>(1, 5, 3, 1)}));
}

TEST(ImageTest, PlainImageDrawsNothing)
{
	Image aDest, aSource;
	EXPECT_FALSE(aDest.PolyFill3D(nullptr, 0, nullptr, Color::White, 0, 0, 0, true));
	aDest.Blt(&aSource, 0, 0, TRect<int>(0, 0, 1, 1), Color::White, 0);
	EXPECT_FALSE(aSource.mDrawn);
}
