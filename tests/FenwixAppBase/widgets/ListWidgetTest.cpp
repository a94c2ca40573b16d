/*
 * Fills list widgets with lines and checks adding, removing, sorting, sizing, mouse input and
 * drawing. Lists linked by mChild and mParent act as columns of one table: a change of lines, line
 * colour or selection in one column reaches the others. Row positions follow from a 4 pixel inset,
 * 16 pixel rows and the scroll position, which may be a fraction. Mouse moves and clicks are
 * reported to the listener, and a click does not select a row by itself.
 */
#include "StockWidgetFixtures.h"

#include "widgets/ListWidget.h"
#include "widgets/ScrollbarWidget.h"

namespace Fenwix
{
namespace
{

using Test::AppWidgetTest;
using Test::DrawCalls;
using Test::Fill;
using Test::FixedFont;

class RecordingListListener : public ListListener
{
public:
	std::vector<std::string> mCalls;

	void ListClicked(int theId, int theIdx, int theClickCount) override
	{
		mCalls.push_back("clicked " + std::to_string(theId) + " " + std::to_string(theIdx) + " c" +
						 std::to_string(theClickCount));
	}
	void ListClosed(int theId) override { mCalls.push_back("closed " + std::to_string(theId)); }
	void ListHiliteChanged(int theId, int theOldIdx, int theNewIdx) override
	{
		mCalls.push_back("hilite " + std::to_string(theId) + " " + std::to_string(theOldIdx) + " " +
						 std::to_string(theNewIdx));
	}
};

std::vector<FenwixString> Lines(ListWidget& theList)
{
	return theList.mLines;
}

TEST(ListLinesTest, AlphabeticalAddsInsertBeforeTheFirstGreaterLine)
{
	FixedFont aFont;
	ListWidget aList(1, &aFont, nullptr);
	EXPECT_EQ(aList.AddLine("pear", true), 0);
	EXPECT_EQ(aList.AddLine("apple", true), 0);
	EXPECT_EQ(aList.AddLine("fig", true), 1);
	// The first greater line is "pear" at 2, so an equal line goes in behind the one already
	// there.
	EXPECT_EQ(aList.AddLine("fig", true), 2);
	EXPECT_EQ(aList.AddLine("zz", false), 4);
	EXPECT_EQ(Lines(aList), (std::vector<FenwixString>{"apple", "fig", "fig", "pear", "zz"}));
	EXPECT_EQ(aList.GetLineIdx("fig"), 1);
	EXPECT_EQ(aList.GetLineIdx("plum"), -1);
}

TEST(ListLinesTest, ColumnsOfAChainKeepTheSameLinesAndColours)
{
	FixedFont aFont;
	ListWidget aFirst(1, &aFont, nullptr);
	ListWidget aSecond(2, &aFont, nullptr);
	// Both directions have to be linked by hand, so that a change can travel from either column to
	// the other.
	aFirst.mChild = &aSecond;
	aSecond.mParent = &aFirst;
	aSecond.SetColor(ListWidget::COLOR_TEXT, Color(1, 2, 3));
	aFirst.AddLine("a", false);
	aSecond.AddLine("b", false);
	// A line added to one column puts "-" in the other, which keeps the rows of both level.
	EXPECT_EQ(Lines(aFirst), (std::vector<FenwixString>{"a", "-"}));
	EXPECT_EQ(Lines(aSecond), (std::vector<FenwixString>{"-", "b"}));
	// The row takes the text colour of the column it was added through, in both columns.
	EXPECT_EQ(aFirst.mLineColors[1], Color(1, 2, 3));
	EXPECT_EQ(aSecond.mLineColors[1], Color(1, 2, 3));
	aSecond.SetLineColor(0, Color(9, 9, 9));
	EXPECT_EQ(aFirst.mLineColors[0], Color(9, 9, 9));
	aFirst.SetSelect(1);
	EXPECT_EQ(aSecond.mSelectIdx, 1);
	aSecond.RemoveLine(0);
	EXPECT_EQ(Lines(aFirst), (std::vector<FenwixString>{"-"}));
	// Removing row 0 through the second column moves the shared selection from 1 to 0 in the first
	// as well.
	EXPECT_EQ(aFirst.mSelectIdx, 0);
	aFirst.ScrollPosition(0, 2.5);
	EXPECT_EQ(aSecond.mPosition, 2.5);
	// Scrolling passes from parent to child but not back, so the first column keeps 2.5.
	aSecond.ScrollPosition(0, 1.0);
	EXPECT_EQ(aFirst.mPosition, 2.5);
}

TEST(ListLinesTest, ALoopInTheColumnLinksEndsTheWalk)
{
	ListWidget aFirst(1, nullptr, nullptr);
	ListWidget aSecond(2, nullptr, nullptr);
	aFirst.mChild = &aSecond;
	aSecond.mParent = &aFirst;
	// Each list is now both parent and child of the other, and a walk that did not notice this
	// would never end.
	aSecond.mChild = &aFirst;
	aFirst.mParent = &aSecond;
	aFirst.AddLine("x", false);
	aSecond.AddLine("y", false);
	EXPECT_EQ(aFirst.GetLineCount(), 2);
	EXPECT_EQ(aSecond.GetLineCount(), 2);
	// The key stops at the list's own text and does not go round to add "x" from the other column.
	EXPECT_EQ(aSecond.GetSortKey(0), "-");
	aFirst.Sort(true);
	EXPECT_EQ(Lines(aFirst), (std::vector<FenwixString>{"-", "x"}));
	EXPECT_EQ(Lines(aSecond), (std::vector<FenwixString>{"y", "-"}));
	aSecond.ScrollPosition(0, 1);
	EXPECT_EQ(aSecond.mPosition, 1);
}

TEST(ListLinesTest, IndexesOutsideTheLinesAreIgnored)
{
	ListWidget aList(1, nullptr, nullptr);
	aList.AddLine("one", false);
	// These are values below zero, the line count itself, which is the first index past the end,
	// and one far beyond it.
	for (int anIdx : {-2, -1, 1, 100})
	{
		SCOPED_TRACE(anIdx);
		aList.SetLine(anIdx, "x");
		aList.RemoveLine(anIdx);
		aList.SetLineColor(anIdx, Color(1, 1, 1));
		EXPECT_EQ(aList.GetStringAt(anIdx), "");
	}
	EXPECT_EQ(Lines(aList), (std::vector<FenwixString>{"one"}));
	aList.SetLine(0, "uno");
	EXPECT_EQ(aList.GetStringAt(0), "uno");
}

TEST(ListLinesTest, RemovingLinesKeepsSelectionOnItsLineAndHiliteInsideTheLines)
{
	ListWidget aList(1, nullptr, nullptr);
	for (const char* aLine : {"a", "b", "c", "d"})
		aList.AddLine(aLine, false);
	aList.SetSelect(2);
	aList.mHiliteIdx = 3;
	aList.RemoveLine(0);
	// The selection moves down with its line "c" from 2 to 1. The hilite at 3 is past the end of
	// the three remaining lines and is dropped.
	EXPECT_EQ(aList.mSelectIdx, 1);
	EXPECT_EQ(aList.mHiliteIdx, -1);
	// This removes the selected line itself, so no selection is left.
	aList.RemoveLine(1);
	EXPECT_EQ(aList.mSelectIdx, -1);
	aList.SetSelect(1);
	aList.mHiliteIdx = 0;
	aList.RemoveAll();
	EXPECT_EQ(aList.mSelectIdx, -1);
	EXPECT_EQ(aList.mHiliteIdx, -1);
}

TEST(ListSortTest, PaddedKeysSortNumbersAndTheSelectionFollowsItsLine)
{
	ListWidget aList(1, nullptr, nullptr);
	for (const char* aLine : {"100", "7", "10"})
		aList.AddLine(aLine, false);
	aList.SetLineColor(1, Color(7, 7, 7));
	aList.mMaxNumericPlaces = 3;
	// Keys are padded with zeros to three places, giving "007", "010" and "100"; compared as plain
	// text, "7" would come last.
	EXPECT_EQ(aList.GetSortKey(1), "007");
	aList.SetSelect(0);
	aList.Sort(true);
	EXPECT_EQ(Lines(aList), (std::vector<FenwixString>{"7", "10", "100"}));
	EXPECT_EQ(aList.mLineColors[0], Color(7, 7, 7));
	// The selected line "100" moved from index 0 to 2, and the selection went with it, as did the
	// colour of "7".
	EXPECT_EQ(aList.mSelectIdx, 2);
	aList.Sort(false);
	EXPECT_EQ(Lines(aList), (std::vector<FenwixString>{"100", "10", "7"}));
	EXPECT_EQ(aList.mSelectIdx, 0);
}

TEST(ListSortTest, ChainKeysJoinColumnsAndEqualKeysKeepTheirOrder)
{
	ListWidget aFirst(1, nullptr, nullptr);
	ListWidget aSecond(2, nullptr, nullptr);
	aFirst.mChild = &aSecond;
	aSecond.mParent = &aFirst;
	aFirst.AddLine("b", false);
	aFirst.AddLine("a", false);
	aFirst.AddLine("a", false);
	// The three adds above have already given this column its rows, so SetLine has lines to
	// change.
	aSecond.SetLine(0, "1");
	aSecond.SetLine(1, "2");
	aSecond.SetLine(2, "1");
	EXPECT_EQ(aFirst.GetSortKey(0), "b1");
	aFirst.mSortFromChild = true;
	EXPECT_EQ(aFirst.GetSortKey(0), "1b");
	// With the child's text first the keys are "1b", "2a" and "1a", which sort to the rows a1, b1
	// and a2.
	aFirst.Sort(true);
	EXPECT_EQ(Lines(aFirst), (std::vector<FenwixString>{"a", "b", "a"}));
	EXPECT_EQ(Lines(aSecond), (std::vector<FenwixString>{"1", "1", "2"}));
}

TEST(ListSizeTest, PageSizeAndOptimalSizes)
{
	FixedFont aFont;
	ListWidget aList(1, &aFont, nullptr);
	ScrollbarWidget aBar(0, &aList);
	aList.mScrollbar = &aBar;
	aList.Resize(0, 0, 100, 100);
	// (100 - 8) / 16 = 5.75 rows, where 8 is the inset at top and bottom. The value is passed on
	// to the scroll bar.
	EXPECT_EQ(aList.mPageSize, 5.75);
	EXPECT_EQ(aBar.mPageSize, 5.75);
	aList.Resize(0, 0, 100, 20);
	// (20 - 8) / 16 would be 0.75, but a page is never smaller than one row.
	EXPECT_EQ(aList.mPageSize, 1.0);
	EXPECT_EQ(aList.GetOptimalWidth(), 16);
	for (const char* aLine : {"ab", "abcd", "a"})
		aList.AddLine(aLine, false);
	EXPECT_EQ(aBar.mMaxValue, 3);
	// The widest line takes 40 and the fixed part 16. The height is three rows of 16 plus 8.
	EXPECT_EQ(aList.GetOptimalWidth(), 56);
	EXPECT_EQ(aList.GetOptimalHeight(), 56);
	ListWidget aFontless(2, nullptr, nullptr);
	aFontless.Resize(0, 0, 100, 100);
	EXPECT_EQ(aFontless.mPageSize, 1.0);
	EXPECT_EQ(aFontless.GetOptimalHeight(), 8);
}

class ListInputTest : public AppWidgetTest
{
protected:
	FixedFont mFont;
	RecordingListListener mListener;
	ListWidget* mList = nullptr;

	void SetUp() override
	{
		AppWidgetTest::SetUp();
		mList = new ListWidget(5, &mFont, &mListener);
		mOwned.emplace_back(mList);
		mList->Resize(100, 100, 200, 100);
		for (const char* aLine : {"a", "b", "c", "d", "e", "f"})
			mList->AddLine(aLine, false);
		mManager->AddWidget(mList);
	}
};

TEST_F(ListInputTest, TheMouseHilitesTheRowUnderItAndClicksReportIt)
{
	mList->ScrollPosition(0, 2.0);
	mDriver->MouseMove(Now(), 150, 130);
	Run();
	EXPECT_EQ(mList->mHiliteIdx, 3);
	EXPECT_EQ(mApp->mCursorNum, 1);
	mDriver->Click(Now(), 150, 130);
	Run();
	mDriver->MouseMove(Now(), 150, 190);
	Run();
	// Here (90 - 4) / 16 gives row 5, and 5 + 2 = 7 is past the last of the six lines, so there is
	// no hilite and the later click is not reported.
	EXPECT_EQ(mList->mHiliteIdx, -1);
	EXPECT_EQ(mApp->mCursorNum, 0);
	mDriver->Click(Now(), 150, 190);
	mDriver->MouseMove(Now(), 150, 110);
	mDriver->MouseMove(Now(), 500, 500);
	Run();
	EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"hilite 5 -1 3", "clicked 5 3 c1", "hilite 5 3 -1",
														   "hilite 5 -1 2", "hilite 5 2 -1"}));
	EXPECT_EQ(mList->mSelectIdx, -1);
}

TEST_F(ListInputTest, RemovalFromTheManagerIsReported)
{
	mManager->RemoveWidget(mList);
	EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"closed 5"}));
}

TEST_F(ListInputTest, ReorderingKeepsTheNextColumnAndTheScrollBarInFront)
{
	ListWidget* aSecond = new ListWidget(6, &mFont, nullptr);
	mOwned.emplace_back(aSecond);
	ScrollbarWidget* aBar = new ScrollbarWidget(0, mList);
	mOwned.emplace_back(aBar);
	mList->mChild = aSecond;
	aSecond->mParent = mList;
	mList->mScrollbar = aBar;
	mManager->AddWidget(aBar);
	mManager->AddWidget(aSecond);
	mManager->BringToFront(mList);
	std::vector<Widget*> anOrder(mManager->mWidgets.begin(), mManager->mWidgets.end());
	// From back to front: the scroll bar and the next column are lifted again after the list, or
	// the list would cover them.
	EXPECT_EQ(anOrder, (std::vector<Widget*>{mList, aBar, aSecond}));
}

TEST(ListDrawTest, RowsShiftWithAFractionalPositionAndUseTheirColours)
{
	FixedFont aFont;
	ListWidget aList(1, &aFont, nullptr);
	aList.Resize(0, 0, 100, 44);
	for (const char* aLine : {"a", "b", "c", "d"})
		aList.AddLine(aLine, false);
	aList.SetLineColor(2, Color(5, 6, 7));
	aList.SetSelect(1);
	aList.mHiliteIdx = 2;
	aList.mJustify = 2;
	aList.ScrollPosition(0, 0.5);
	aFont.mLog->clear();
	std::vector<std::string> aCalls = DrawCalls(aList);
	// Half a row of scrolling moves everything up by 8, so the bar of selected row 1 is at 4 + 16
	// - 8 = 12.
	EXPECT_EQ(aCalls, (std::vector<std::string>{Fill(0, 0, 100, 44, 255, 255, 255), Fill(0, 12, 100, 16, 0, 0, 128),
												"DrawRect (0,0,99,43) rgba(255,255,255,255) 0"}));
	// Right justified, a 10 pixel letter starts at 100 - 4 - 10 = 86. The hilite colour of "c"
	// replaces its own line colour, and the selected "b" is white.
	EXPECT_EQ(*aFont.mLog, (std::vector<std::string>{"'a' 86,8 0,0,0", "'b' 86,24 255,255,255", "'c' 86,40 0,192,0",
													  "'d' 86,56 0,0,0"}));
}

TEST(ListDrawTest, AListWithoutAFontDrawsOnlyItsBox)
{
	ListWidget aList(1, nullptr, nullptr);
	aList.Resize(0, 0, 50, 30);
	aList.AddLine("a", false);
	// The background and the outline are the two calls; the line itself is skipped.
	EXPECT_EQ(DrawCalls(aList).size(), 2u);
}

} // namespace
} // namespace Fenwix
