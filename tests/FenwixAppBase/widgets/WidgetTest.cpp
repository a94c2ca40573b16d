/*
 * Checks a widget's own behaviour: colours, click codes, geometry, text and number drawing, and
 * what its manager forgets when it leaves. Input is passed by direct calls, with no application or
 * script, so the log can be read straight after a call. The drawing tests need no manager at all:
 * they use a recording image and a font with characters 10 pixels wide, which lets positions and
 * sizes be worked out by hand.
 */
#include "WidgetFixtures.h"

#include "support/RecordingImage.h"

namespace Fenwix
{
namespace
{

using Test::FixedFont;
using Test::ProbeWidget;

class WidgetTest : public ::testing::Test
{
protected:
	WidgetManager mManager{nullptr};
	std::vector<std::string> mLog;
	std::vector<std::unique_ptr<ProbeWidget>> mOwned;

	// Equal rectangles make the mouse mapping one to one.
	void SetUp() override { mManager.Resize(TRect<int>(0, 0, 1024, 768), TRect<int>(0, 0, 1024, 768)); }
	// Detaches the widgets without deleting them, since mOwned does that afterwards.
	void TearDown() override { mManager.RemoveAllWidgets(false, true); }

	ProbeWidget* Add(const std::string& theName, int theX, int theY, int theWidth, int theHeight)
	{
		mOwned.emplace_back(new ProbeWidget(theName, &mLog, theX, theY, theWidth, theHeight));
		mManager.AddWidget(mOwned.back().get());
		return mOwned.back().get();
	}
};

TEST(WidgetColorTest, TableGrowsWithBlackAndPastTheEndGivesDefaults)
{
	Widget aWidget;
	// Setting index 5 in an empty table makes six entries, and the five skipped ones become opaque
	// black.
	aWidget.SetColor(5, Color(1, 2, 3));
	ASSERT_EQ(aWidget.mColors.size(), 6u);
	for (int i = 0; i < 5; i++)
		EXPECT_EQ(aWidget.GetColor(i), Color(0, 0, 0, 255)) << i;
	EXPECT_EQ(aWidget.GetColor(5), Color(1, 2, 3));
	// An index past the end or below zero gives the caller's default, or opaque black when none is
	// passed.
	EXPECT_EQ(aWidget.GetColor(7), Color(0, 0, 0, 255));
	EXPECT_EQ(aWidget.GetColor(7, Color(9, 9, 9)), Color(9, 9, 9));
	EXPECT_EQ(aWidget.GetColor(-1, Color(9, 9, 9)), Color(9, 9, 9));
	int aRows[2][4] = {{10, 20, 30, 40}, {50, 60, 70, 80}};
	// The rows replace the whole table, so it shrinks from six entries to two. The fourth number
	// in a row is alpha.
	aWidget.SetColors(aRows, 2);
	EXPECT_EQ(aWidget.mColors.size(), 2u);
	EXPECT_EQ(aWidget.GetColor(1), Color(50, 60, 70, 80));
}

TEST_F(WidgetTest, ClickCodesBecomeButtonNumbersAndCounts)
{
	ProbeWidget* aWidget = Add("w", 0, 0, 10, 10);
	// The sign and size of a code give both button and count: 2 is a double click of button 0, -2
	// a double click of button 1, and 3 a single click of button 2. Code 0 gives button 0 with a
	// count of 0.
	const int kCodes[] = {1, 2, -1, -2, 3, 0};
	for (int aCode : kCodes)
	{
		aWidget->MouseDown(4, 5, aCode);
		aWidget->MouseUp(4, 5, aCode);
	}
	EXPECT_EQ(mLog, (std::vector<std::string>{"w down 4,5 b0 c1", "w up 4,5 b0 c1", "w down 4,5 b0 c2", "w up 4,5 b0 c2",
											  "w down 4,5 b1 c1", "w up 4,5 b1 c1", "w down 4,5 b1 c2", "w up 4,5 b1 c2",
											  "w down 4,5 b2 c1", "w up 4,5 b2 c1", "w down 4,5 b0 c0",
											  "w up 4,5 b0 c0"}));
}

TEST_F(WidgetTest, ResizeToTheSameRectangleMarksNothingAndLeavesTheMouse)
{
	ProbeWidget* aWidget = Add("w", 0, 0, 100, 100);
	mManager.MouseMove(10, 10);
	// Adding the widget and entering it may have set these flags, so they are cleared to show the
	// effect of the resize alone.
	mManager.mDirty = false;
	aWidget->mDirty = false;
	mLog.clear();
	aWidget->Resize(0, 0, 100, 100);
	EXPECT_FALSE(aWidget->mDirty);
	EXPECT_TRUE(mLog.empty());
	// The mouse stays at 10,10, which is now outside the widget, so the move itself causes the
	// leave.
	aWidget->Move(50, 50);
	EXPECT_TRUE(aWidget->mDirty);
	EXPECT_EQ(mLog, (std::vector<std::string>{"w leave"}));
}

TEST_F(WidgetTest, DisablingDropsOverAndFocusAndEnablingUnderTheMouseEntersAgain)
{
	ProbeWidget* aWidget = Add("w", 0, 0, 100, 100);
	mManager.MouseMove(10, 10);
	mManager.SetFocus(aWidget);
	mLog.clear();
	aWidget->SetDisabled(true);
	EXPECT_EQ(mLog, (std::vector<std::string>{"w leave", "w unfocus"}));
	EXPECT_EQ(mManager.mOverWidget, nullptr);
	mLog.clear();
	// The mouse has not moved, yet enabling looks again at what lies under it. The focus lost by
	// disabling does not come back.
	aWidget->SetDisabled(false);
	EXPECT_EQ(mLog, (std::vector<std::string>{"w enter", "w move 10,10"}));
}

TEST(WidgetDigitsTest, DigitCountGrowsAtEveryPowerOfTen)
{
	Widget aWidget;
	// Pairs of number and digit count. A negative number counts as one digit, and the largest
	// 32-bit int gives 10, where a divisor multiplied by ten once more would overflow.
	const int kCases[][2] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {-5, 1}, {2147483647, 10}};
	for (const int* aCase : kCases)
		EXPECT_EQ(aWidget.GetNumDigits(aCase[0]), aCase[1]) << aCase[0];
}

TEST(WidgetDigitsTest, NumbersAreCutFromTheDigitStrip)
{
	RecordingImage aScreen(200, 100);
	RecordingImage aStrip(100, 12);
	aStrip.mFilePath = "digits";
	Graphics g(&aScreen);
	Widget aWidget;
	// The strip holds ten digits in 100 pixels, so digit 5 is cut at x 50. Each digit is placed 10
	// + 2 pixels after the one before: 10, 22, 34. The number 0 still draws one digit.
	aWidget.WriteNumberFromStrip(&g, 105, 10, 20, &aStrip, 2);
	aWidget.WriteNumberFromStrip(&g, 0, 60, 20, &aStrip, 2);
	EXPECT_EQ(aScreen.Texts(), (std::vector<std::string>{"Blt digits 10 20 (10,0,10,12) rgba(255,255,255,255) 0",
														 "Blt digits 22 20 (0,0,10,12) rgba(255,255,255,255) 0",
														 "Blt digits 34 20 (50,0,10,12) rgba(255,255,255,255) 0",
														 "Blt digits 60 20 (0,0,10,12) rgba(255,255,255,255) 0"}));
}

TEST_F(WidgetTest, LayoutPlacesRelativeToAnotherWidget)
{
	struct Case
	{
		int mFlags;
		// Added to the left, top, width and height, in that order. In the third case the left is
		// 180 + 5, the width 80 - 10 and the height 40 + 6.
		int mPads[4];
		TRect<int> mExpected;
	};
	const Case kCases[] = {
		{0x1000 | 0x200, {0, 4, 0, 0}, TRect<int>(100, 94, 30, 20)},
		{0x100000 | 0x200000, {1, 2, 0, 0}, TRect<int>(126, 62, 30, 20)},
		{0x1 | 0x2 | 0x400 | 0x4000, {5, 0, -10, 6}, TRect<int>(185, 50, 70, 46)},
		{0x800 | 0x100, {0, 0, 0, 0}, TRect<int>(70, 30, 30, 20)},
		{0x10 | 0x20 | 0x10000 | 0x80000, {20, 10, 0, 0}, TRect<int>(20, 10, 160, 80)},
		{0x2000 | 0x8000 | 0x4 | 0x8, {0, 0, 0, 0}, TRect<int>(150, 70, 30, 20)},
	};
	// Its right edge is at 180 and its bottom at 90. Centring a 30 by 20 widget on it gives 100 +
	// 25 and 50 + 10 before the pads 1 and 2 are added.
	ProbeWidget* aRelative = Add("r", 100, 50, 80, 40);
	for (const Case& aCase : kCases)
	{
		ProbeWidget* aWidget = Add("w", 0, 0, 30, 20);
		aWidget->Layout(aCase.mFlags, aRelative, aCase.mPads[0], aCase.mPads[1], aCase.mPads[2], aCase.mPads[3]);
		EXPECT_EQ(aWidget->GetRect(), aCase.mExpected) << std::hex << aCase.mFlags;
		mManager.RemoveWidget(aWidget);
	}
	ProbeWidget* aChild = new ProbeWidget("c", &mLog, 0, 0, 10, 10);
	aRelative->AddWidget(aChild);
	// For a child of the reference widget, positions count from that widget's own corner, so the
	// result is 80 - 10 and 40 - 10 without the offset 100,50.
	aChild->Layout(0x2000 | 0x8000, aRelative);
	EXPECT_EQ(aChild->GetRect(), TRect<int>(70, 30, 10, 10));
	// The child is not in mOwned, so it is deleted here.
	aRelative->RemoveAllWidgets(true);
}

TEST(WidgetTextTest, CenteredLinesUseTheContextFontAndReportTheirArea)
{
	RecordingImage aScreen(300, 100);
	Graphics g(&aScreen);
	Widget aWidget;
	// An odd width shows the rounding: (201 - 30) / 2 gives 85.
	aWidget.mWidth = 201;
	// Without a font nothing is drawn and the area is empty.
	EXPECT_EQ(aWidget.WriteCenteredLine(&g, 40, "abc"), TRect<int>());
	FixedFont aFont;
	g.SetFont(&aFont);
	g.SetColor(Color(1, 2, 3));
	EXPECT_EQ(aWidget.WriteCenteredLine(&g, 40, "abc"), TRect<int>(85, 28, 30, 16));
	// The shadow is drawn first so that the text covers it. The area spans both: 2 pixels wider,
	// and 3 pixels higher starting at 25 instead of 28.
	EXPECT_EQ(aWidget.WriteCenteredLine(&g, 40, "abc", Color(7, 7, 7), Color(9, 9, 9), TPoint<int>(2, -3)),
			  TRect<int>(85, 25, 32, 19));
	EXPECT_EQ(*aFont.mLog, (std::vector<std::string>{"'abc' 85,40 1,2,3", "'abc' 87,37 9,9,9", "'abc' 85,40 7,7,7"}));
	EXPECT_EQ(g.GetColor(), Color(7, 7, 7));
}

TEST(WidgetTextTest, ColourMarkupFollowsTheWidgetSwitchAndTheContextKeepsItsOwn)
{
	RecordingImage aScreen(300, 100);
	Graphics g(&aScreen);
	FixedFont aFont;
	g.SetFont(&aFont);
	g.mWriteColoredString = true;
	Widget aWidget;
	// The switch is static, so it applies to all widgets and outlasts this one.
	Widget::mWriteColoredString = false;
	// With markup off the four characters take 40 pixels. With it on, the doubled caret prints as
	// one, which leaves 30.
	EXPECT_EQ(aWidget.WriteString(&g, "x^^y", 5, 20, -1, -1), 40);
	EXPECT_TRUE(g.mWriteColoredString);
	Widget::mWriteColoredString = true;
	EXPECT_EQ(aWidget.WriteString(&g, "x^^y", 5, 20, -1, -1), 30);
	EXPECT_EQ(aWidget.WriteWordWrapped(&g, TRect<int>(0, 0, 25, 0), "ab cd", -1, -1),
			  aWidget.GetWordWrappedHeight(&g, 25, "ab cd", -1));
	// At 25 pixels two characters fit on a line, so the text wraps, while 50 pixels hold all five.
	EXPECT_GT(aWidget.GetWordWrappedHeight(&g, 25, "ab cd", -1), aWidget.GetWordWrappedHeight(&g, 50, "ab cd", -1));
}

TEST_F(WidgetTest, LeavingTheTreeClearsItFromTheSavedModalRecords)
{
	ProbeWidget* aFirst = Add("a", 0, 0, 10, 10);
	ProbeWidget* aSecond = Add("b", 0, 0, 10, 10);
	mManager.SetFocus(aFirst);
	mManager.AddBaseModal(aFirst);
	mManager.AddBaseModal(aSecond);
	mManager.RemoveWidget(aFirst);
	ASSERT_EQ(mManager.mPreModalInfoList.size(), 2u);
	// The records stay, but pointers to the removed widget are cleared, so closing a modal later
	// cannot restore a widget that has left.
	EXPECT_EQ(mManager.mPreModalInfoList.front().mPrevFocusWidget, nullptr);
	EXPECT_EQ(mManager.mPreModalInfoList.back().mPrevBaseModalWidget, nullptr);
	EXPECT_EQ(aFirst->mWidgetManager, nullptr);
	EXPECT_EQ(aFirst->mParent, nullptr);
}

} // namespace
} // namespace Fenwix
