/*
 * Checks a scroll bar and its two arrow buttons, from thumb arithmetic to drawing calls. The plain
 * tests build a widget directly and read its fields; the input tests put a bar in a widget
 * manager, send mouse events through mDriver and advance the application with Run. Their
 * RecordingScrollListener keeps reported positions and update steps, which gives both the values
 * and the repeat timing. Drawing is compared as an ordered list of texts, so a changed order of
 * calls fails too.
 */
#include "StockWidgetFixtures.h"

#include "widgets/ScrollbarWidget.h"
#include "widgets/ScrollbuttonWidget.h"

namespace Fenwix
{
namespace
{

using Test::AppWidgetTest;
using Test::DrawCalls;
using Test::Grey;
using Test::RecordingScrollListener;

// One bar set-up and the geometry it must give. Length 200 leaves a track of 200 - 2 * 16 = 168,
// so page 10 of 100 gives 16.8, rounded to a thumb of 17, and value 45 puts it at trunc(45 * 151 /
// 90 + 0.5) + 16 = 92. Length 36 leaves a track of 4 for a thumb of 8: the travel is -4, and
// truncation toward zero gives trunc(-3.5) + 16 = 13.
struct ThumbCase
{
	const char* mName;
	double mMax;
	double mPage;
	double mValue;
	int mLength;
	int mThumbSize;
	int mThumbPos;
	double mClampedValue;
	bool mDisabled;
};

// Bars 16 wide with 16-pixel buttons.
const ThumbCase gThumbCases[] = {
	{"proportional thumb", 100, 10, 45, 200, 17, 92, 45, false},
	{"page larger than the maximum", 5, 10, 3, 200, 0, 16, 0, true},
	{"new bar with nothing in it", 0, 0, 7, 200, 0, 16, 0, true},
	{"page equal to the maximum", 10, 10, 4, 200, 168, 16, 0, true},
	{"track shorter than the thumb minimum", 100, 10, 90, 36, 8, 13, 90, false},
};

TEST(ScrollbarGeometryTest, ThumbSizeAndPositionFollowValueMaximumAndPage)
{
	for (const ThumbCase& aCase : gThumbCases)
	{
		SCOPED_TRACE(aCase.mName);
		ScrollbarWidget aBar(3, nullptr);
		aBar.ResizeScrollbar(0, 0, 16, aCase.mLength);
		// Maximum and page go in before the value, because a value is clamped against them when it
		// is set: with both at 0, 7 becomes 0.
		aBar.SetMaxValue(aCase.mMax);
		aBar.SetPageSize(aCase.mPage);
		aBar.SetValue(aCase.mValue);
		EXPECT_EQ(aBar.mValue, aCase.mClampedValue);
		EXPECT_EQ(aBar.GetThumbSize(), aCase.mThumbSize);
		EXPECT_EQ(aBar.GetThumbPosition(), aCase.mThumbPos);
		EXPECT_EQ(aBar.mDisabled, aCase.mDisabled);
		EXPECT_EQ(aBar.mUpButton->mDisabled, aCase.mDisabled);
		EXPECT_EQ(aBar.mDownButton->mDisabled, aCase.mDisabled);
	}
}

TEST(ScrollbarGeometryTest, ButtonsAreSquareAtBothEnds)
{
	ScrollbarWidget aBar(0, nullptr);
	aBar.ResizeScrollbar(5, 6, 16, 200);
	EXPECT_EQ(aBar.mUpButton->GetRect(), TRect<int>(0, 0, 16, 16));
	EXPECT_EQ(aBar.mDownButton->GetRect(), TRect<int>(0, 184, 16, 16));
	aBar.SetHorizontal(true);
	// The button size now comes from the height of 12, so the far button starts at 200 - 12 = 188.
	aBar.ResizeScrollbar(5, 6, 200, 12);
	EXPECT_EQ(aBar.mUpButton->GetRect(), TRect<int>(0, 0, 12, 12));
	EXPECT_EQ(aBar.mDownButton->GetRect(), TRect<int>(188, 0, 12, 12));
	EXPECT_TRUE(aBar.mDownButton->mHorizontal);
	EXPECT_EQ(aBar.GetTrackSize(), 176);
}

TEST(ScrollbarValueTest, AClampedSetValueIsReportedTwiceAndAtBottomAllowsOneUnit)
{
	RecordingScrollListener aListener;
	ScrollbarWidget aBar(3, &aListener);
	aBar.SetMaxValue(100);
	aBar.SetPageSize(10);
	// 1000 is clamped to 100 - 10 = 90 before the listener hears of it. The bottom has one unit of
	// slack, so 89 counts as the bottom and 88.9 does not.
	aBar.SetValue(1000);
	EXPECT_EQ(aListener.mPositions, (std::vector<double>{90, 90}));
	aBar.SetValue(88.9);
	EXPECT_FALSE(aBar.AtBottom());
	aBar.SetValue(89);
	EXPECT_TRUE(aBar.AtBottom());
	aBar.SetValue(0);
	aBar.GoToBottom();
	EXPECT_EQ(aBar.mValue, 90);
}

TEST(ScrollbarValueTest, InvisibleWhileNothingCanScroll)
{
	ScrollbarWidget aBar(3, nullptr);
	aBar.SetInvisIfNoScroll(true);
	EXPECT_FALSE(aBar.mVisible);
	EXPECT_FALSE(aBar.mUpButton->mVisible);
	aBar.SetMaxValue(20);
	aBar.SetPageSize(5);
	EXPECT_TRUE(aBar.mVisible);
	EXPECT_TRUE(aBar.mDownButton->mVisible);
	EXPECT_FALSE(aBar.mDisabled);
}

class ScrollbarInputTest : public AppWidgetTest
{
protected:
	RecordingScrollListener mListener;
	ScrollbarWidget* mBar = nullptr;

	void SetUp() override
	{
		AppWidgetTest::SetUp();
		mListener.mApp = mApp.get();
		mBar = new ScrollbarWidget(4, &mListener);
		mOwned.emplace_back(mBar);
		mBar->ResizeScrollbar(100, 100, 16, 200);
		mBar->SetMaxValue(100);
		mBar->SetPageSize(10);
		mManager->AddWidget(mBar);
		mListener.mPositions.clear();
	}

	// Returns the update steps between neighbouring reports, one fewer than the reports. The first
	// gap is the delay before a held press repeats.
	std::vector<int> StepGaps() const
	{
		std::vector<int> aGaps;
		for (size_t i = 1; i < mListener.mSteps.size(); i++)
			aGaps.push_back(mListener.mSteps[i] - mListener.mSteps[i - 1]);
		return aGaps;
	}
};

// With the thumb at value v starting at trunc(v * 151 / 90 + 0.5) + 16, the point 150 is covered
// from value 80 on (value 70 puts the 17-pixel thumb at 133 to 149).
TEST_F(ScrollbarInputTest, HoldingTheTrackPagesUntilTheThumbCoversTheMouse)
{
	mDriver->MouseMove(Now(), 108, 250);
	mDriver->MouseDown(Now(), 108, 250);
	// The eighth report comes 25 + 6 * 5 = 55 steps after the first, so 100 steps leave time to
	// show that paging has stopped by itself.
	Run(100);
	EXPECT_EQ(mListener.mPositions, (std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80}));
	EXPECT_EQ(StepGaps(), (std::vector<int>{25, 5, 5, 5, 5, 5, 5}));
	EXPECT_EQ(mBar->mUpdateMode, 0);
	mDriver->MouseUp(Now(), 108, 250);
	Run();
	EXPECT_EQ(mListener.mPositions.size(), 8u);
}

TEST_F(ScrollbarInputTest, ReleasingTheTrackStopsThePaging)
{
	mDriver->MouseMove(Now(), 108, 250);
	mDriver->MouseDown(Now(), 108, 250);
	// Long enough for the page at the press and the one 25 steps later, but not for the third, due
	// after 30.
	Run(27);
	mDriver->MouseUp(Now(), 108, 250);
	Run(40);
	EXPECT_EQ(mListener.mPositions, (std::vector<double>{10, 20}));
}

TEST_F(ScrollbarInputTest, HoldingAnArrowRepeatsEveryStepFromTheTwentyFifthAndPausesOffIt)
{
	mDriver->MouseMove(Now(), 108, 290);
	mDriver->MouseDown(Now(), 108, 290);
	// One unit at the press and one for each step from the 25th to the 30th make 7.
	Run(30);
	EXPECT_EQ(mBar->mValue, 7);
	mDriver->MouseMove(Now(), 300, 290);
	Run(10);
	EXPECT_EQ(mBar->mValue, 7);
	// Returning to the arrow with the button still down resumes at once, without another delay of
	// 25 steps.
	mDriver->MouseMove(Now(), 108, 290);
	Run(1);
	EXPECT_EQ(mBar->mValue, 8);
	mDriver->MouseUp(Now(), 108, 290);
	Run();
	mDriver->Click(Now(), 108, 105);
	Run();
	EXPECT_EQ(mBar->mValue, 7);
}

TEST_F(ScrollbarInputTest, DraggingTheThumbMapsPixelsToValues)
{
	mDriver->MouseMove(Now(), 108, 120);
	mDriver->MouseDown(Now(), 108, 120);
	// The thumb has 168 - 17 = 151 pixels of travel for 90 units. Integer division makes this move
	// 50 pixels, worth about 29.8, hence the tolerance below.
	mDriver->MouseMove(Now(), 108, 120 + 151 / 3);
	Run();
	EXPECT_NEAR(mBar->mValue, 30, 0.5);
	mDriver->MouseMove(Now(), 108, 700);
	Run();
	EXPECT_EQ(mBar->mValue, 90);
	mDriver->MouseMove(Now(), 108, 0);
	mDriver->MouseUp(Now(), 108, 0);
	Run();
	EXPECT_EQ(mBar->mValue, 0);
	EXPECT_FALSE(mBar->mPressedOnThumb);
}

TEST_F(ScrollbarInputTest, AThumbFillingItsTrackCannotBeDragged)
{
	// Length 40 leaves a track of 8, the same as the smallest thumb, so there is no travel by
	// which to turn pixels into values.
	mBar->ResizeScrollbar(100, 100, 16, 40);
	ASSERT_EQ(mBar->GetThumbSize(), mBar->GetTrackSize());
	mDriver->MouseMove(Now(), 108, 120);
	mDriver->MouseDown(Now(), 108, 120);
	mDriver->MouseMove(Now(), 108, 130);
	mDriver->MouseUp(Now(), 108, 130);
	Run();
	EXPECT_TRUE(mListener.mPositions.empty());
	EXPECT_EQ(mBar->mValue, 0);
}

TEST(ScrollbarDrawTest, TrackHeldAfterTheThumbIsDarkAndTheThumbIsBevelled)
{
	ScrollbarWidget aBar(0, nullptr);
	aBar.ResizeScrollbar(0, 0, 16, 200);
	aBar.SetMaxValue(100);
	aBar.SetPageSize(10);
	aBar.SetValue(45);
	// Set by hand to get the held look without mouse input: the track after the thumb, from 92 +
	// 17 = 109 on, is drawn in 48 instead of 232.
	aBar.mUpdateMode = 2;
	EXPECT_EQ(DrawCalls(aBar), (std::vector<std::string>{Grey(0, 0, 16, 92, 232), Grey(0, 92, 16, 17, 212),
														  Grey(1, 93, 14, 1, 255), Grey(1, 93, 1, 15, 255),
														  Grey(0, 108, 16, 1, 0), Grey(15, 92, 1, 17, 0),
														  Grey(1, 107, 14, 1, 132), Grey(14, 93, 1, 15, 132),
														  Grey(0, 109, 16, 91, 48)}));
}

TEST(ScrollbarDrawTest, AnEmptyBarDrawsItsTrackWithoutAThumb)
{
	ScrollbarWidget aBar(0, nullptr);
	aBar.ResizeScrollbar(0, 0, 16, 200);
	EXPECT_EQ(DrawCalls(aBar), (std::vector<std::string>{Grey(0, 0, 16, 16, 232), Grey(0, 16, 16, 184, 232)}));
}

// A button and the four strips of its arrow, from the tip, 1 pixel across, to the base, 7 across.
// With type 0 the id and layout decide: id 0 points up, or left when horizontal, and id 1 points
// down. Types 1 and 4 turn id 1 up and right instead.
struct ArrowCase
{
	int mId;
	int mType;
	bool mHorizontal;
	std::vector<std::string> mStrips;
};

TEST(ScrollbuttonDrawTest, ArrowsPointByIdTypeAndLayout)
{
	const ArrowCase aCases[] = {
		{0, 0, false, {Grey(7, 6, 1, 1, 0), Grey(6, 7, 3, 1, 0), Grey(5, 8, 5, 1, 0), Grey(4, 9, 7, 1, 0)}},
		{1, 0, false, {Grey(7, 9, 1, 1, 0), Grey(6, 8, 3, 1, 0), Grey(5, 7, 5, 1, 0), Grey(4, 6, 7, 1, 0)}},
		{1, 1, false, {Grey(7, 6, 1, 1, 0), Grey(6, 7, 3, 1, 0), Grey(5, 8, 5, 1, 0), Grey(4, 9, 7, 1, 0)}},
		{0, 0, true, {Grey(6, 7, 1, 1, 0), Grey(7, 6, 1, 3, 0), Grey(8, 5, 1, 5, 0), Grey(9, 4, 1, 7, 0)}},
		{1, 4, false, {Grey(9, 7, 1, 1, 0), Grey(8, 6, 1, 3, 0), Grey(7, 5, 1, 5, 0), Grey(6, 4, 1, 7, 0)}},
		{0, 2, false, {Grey(7, 6, 1, 1, 0), Grey(6, 7, 3, 1, 0), Grey(5, 8, 5, 1, 0), Grey(4, 9, 7, 1, 0)}},
	};
	for (const ArrowCase& aCase : aCases)
	{
		SCOPED_TRACE("id " + std::to_string(aCase.mId) + " type " + std::to_string(aCase.mType));
		ScrollbuttonWidget aButton(aCase.mId, nullptr, aCase.mType);
		aButton.mHorizontal = aCase.mHorizontal;
		aButton.Resize(0, 0, 16, 16);
		std::vector<std::string> aCalls = DrawCalls(aButton);
		ASSERT_EQ(aCalls.size(), 12u);
		EXPECT_EQ(std::vector<std::string>(aCalls.end() - 4, aCalls.end()), aCase.mStrips);
	}
}

TEST(ScrollbuttonDrawTest, PressedButtonIsOutlinedWithTheArrowShiftedAndDisabledArrowIsGrey)
{
	ScrollbuttonWidget aButton(0, nullptr, 0);
	aButton.Resize(0, 0, 16, 16);
	// The pressed look needs both flags here. The arrow moves one pixel right and down, taking its
	// tip from (7, 6) to (8, 7).
	aButton.mIsDown = true;
	aButton.mIsOver = true;
	std::vector<std::string> aCalls = DrawCalls(aButton);
	ASSERT_EQ(aCalls.size(), 6u);
	EXPECT_EQ(aCalls[1], "DrawRect (0,0,15,15) rgba(132,132,132,255) 0");
	EXPECT_EQ(aCalls[2], Grey(8, 7, 1, 1, 0));
	aButton.SetDisabled(true);
	aCalls = DrawCalls(aButton);
	EXPECT_EQ(aCalls.back(), Grey(4, 9, 7, 1, 132));
}

} // namespace
} // namespace Fenwix
