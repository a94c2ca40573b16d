/*
 * Checks a text log that wraps long lines, keeps a limited number of them, follows a scroll bar
 * and lets text be selected. Added lines are split into physical lines, and mLineMap leads from
 * each of those back to its logical line; the scroll bar counts physical lines, while the
 * selection holds logical lines and byte offsets. Most cases call the widget directly with a font
 * 10 pixels a character, and TextInputTest sends it mouse and key events.
 */
#include "StockWidgetFixtures.h"

#include "widgets/ScrollbarWidget.h"
#include "widgets/TextWidget.h"

namespace Fenwix
{
namespace
{

using Test::AppWidgetTest;
using Test::Fill;
using Test::FixedFont;
using Test::ProbeWidget;

// Builds the four bytes that switch the text colour: 0xFF, then red, green and blue. The brace
// list keeps zero bytes, so black, Escape(0, 0, 0), is still four bytes long.
FenwixString Escape(int r, int g, int b)
{
	return FenwixString{(char)0xFF, (char)r, (char)g, (char)b};
}

// A text log with a 10-pixel font and its scroll bar; 88 wide wraps at 80 pixels, 8 characters.
class TextLogTest : public ::testing::Test
{
protected:
	FixedFont mFont;
	TextWidget mText;
	ScrollbarWidget mBar{0, &mText};

	void SetUp() override
	{
		// Font and scroll bar are in place before the resize, which works out the wrapping and the
		// visible lines: (72 - 8) / 16 = 4.
		mText.mFont = &mFont;
		mText.mScrollbar = &mBar;
		mText.Resize(0, 0, 88, 72);
	}
};

TEST_F(TextLogTest, AnEmptyLineIsStoredAsASpace)
{
	mText.AddLine("");
	EXPECT_EQ(mText.GetLines(), (std::vector<FenwixString>{" "}));
}

TEST_F(TextLogTest, LongLinesWrapAtWordsIntoIndentedLinesInTheColourInForce)
{
	mText.AddLine("aaa bbb");
	mText.AddLine("aaa bbb ccc");
	mText.AddLine(Escape(10, 200, 30) + "aaa bbb ccc");
	mText.AddLine("abcdefghijk");
	EXPECT_EQ(mText.mPhysicalLines,
			  (std::vector<FenwixString>{"aaa bbb", "aaa bbb", Escape(0, 0, 0) + "  ccc", Escape(10, 200, 30) + "aaa bbb",
										 Escape(10, 200, 30) + "  ccc", "", Escape(0, 0, 0) + "  abcdefghijk"}));
	// Entry i is the logical line that physical line i came from, so a line wrapped in two appears
	// twice. The bar's maximum is the count of physical lines, 7.
	EXPECT_EQ(mText.mLineMap, (std::vector<int>{0, 1, 1, 2, 2, 3, 3}));
	EXPECT_EQ(mBar.mMaxValue, 7);
}

TEST_F(TextLogTest, ColourBytesThatLookLikeSpacesDoNotBreakWords)
{
	// 32 is also the code of a space. The visible text "aaa bbbc" is exactly 80 pixels and still
	// fits, so the break must fall at the real space after it, not inside the escape.
	mText.AddLine("aaa bbb" + Escape(32, 32, 32) + "c ddd");
	EXPECT_EQ(mText.mPhysicalLines,
			  (std::vector<FenwixString>{"aaa bbb" + Escape(32, 32, 32) + "c", Escape(32, 32, 32) + "  ddd"}));
}

TEST_F(TextLogTest, TheLastEscapeGivesTheColourInForce)
{
	EXPECT_EQ(mText.GetLastColor("x" + Escape(1, 2, 3) + "y" + Escape(10, 200, 30) + "abc"), Color(10, 200, 30));
	EXPECT_EQ(mText.GetLastColor("plain"), Color(0, 0, 0));
	EXPECT_EQ(mText.GetLastColor("ab" + Escape(1, 2, 3).substr(0, 3)), Color(0, 0, 0));
}

TEST_F(TextLogTest, EscapesCutShortTakeNoWidthAndReadNothingPastTheEnd)
{
	FenwixString aLine = "ab" + Escape(1, 2, 3) + "cd";
	EXPECT_EQ(mText.GetColorStringWidth(aLine), 40);
	EXPECT_EQ(mText.GetColorStringWidth(aLine.substr(0, 4)), 20);
	// The nearest character edge wins, and a midpoint goes to the right: 14 gives edge 10, 15
	// gives edge 20. Pixel 24 falls on the c, whose index is 6 because the escape takes up bytes 2
	// to 5.
	EXPECT_EQ(mText.GetStringIndex(aLine, 24), 6);
	EXPECT_EQ(mText.GetStringIndex(aLine, 14), 1);
	EXPECT_EQ(mText.GetStringIndex(aLine, 15), 2);
	EXPECT_EQ(mText.GetStringIndex(aLine, 4), 0);
}

TEST_F(TextLogTest, TrimmingDropsElevenLinesAndMovesTheSelectionWithThem)
{
	// Wide enough that no line wraps, which keeps physical and logical line numbers equal.
	mText.Resize(0, 0, 400, 72);
	for (int i = 0; i < 2048; i++)
		mText.AddLine("line " + std::to_string(i));
	mText.mHiliteArea[0][0] = 2;
	mText.mHiliteArea[0][1] = 5;
	mText.mHiliteArea[1][0] = 3;
	mText.mHiliteArea[1][1] = 100;
	mText.AddLine("newest");
	EXPECT_EQ(mText.GetLines().size(), 2038u);
	EXPECT_EQ(mText.GetLines().front(), "line 11");
	EXPECT_EQ(mText.mPhysicalLines.size(), 2038u);
	EXPECT_EQ(mText.mLineMap.front(), 0);
	EXPECT_EQ(mText.mLineMap.back(), 2037);
	EXPECT_EQ(mText.mHiliteArea[0][0], 0);
	EXPECT_EQ(mText.mHiliteArea[0][1], 0);
	EXPECT_EQ(mText.mHiliteArea[1][1], 89);
	EXPECT_TRUE(mBar.AtBottom());
	EXPECT_EQ(mText.mPosition, 2038 - 4);
}

TEST_F(TextLogTest, TrimmingWrappedLinesMovesTheViewByPhysicalLines)
{
	mText.mMaxLines = 12;
	for (int i = 0; i < 12; i++)
		mText.AddLine("aaa bbb ccc");
	mBar.SetValue(20);
	// Dropping 11 logical lines takes 22 physical ones away. What is left, one wrapped line and
	// "x", makes 3, fewer than the 4 that fit, so the view returns to 0.
	mText.AddLine("x");
	EXPECT_EQ(mText.GetLines().size(), 2u);
	EXPECT_EQ(mText.mPhysicalLines.size(), 3u);
	EXPECT_EQ(mBar.mValue, 0);
	EXPECT_EQ(mText.mPosition, 0);
}

TEST_F(TextLogTest, AReversedSelectionCopiesPlainTextAcrossLines)
{
	mText.AddLine("one");
	mText.AddLine("ab" + Escape(9, 9, 9) + "cdefgh");
	mText.AddLine("ABCDEFGH");
	mText.mHiliteArea[0][0] = 5;
	mText.mHiliteArea[0][1] = 2;
	mText.mHiliteArea[1][0] = 3;
	mText.mHiliteArea[1][1] = 1;
	EXPECT_TRUE(mText.SelectionReversed());
	int aRange[2];
	mText.GetSelectedIndices(1, aRange);
	EXPECT_EQ(aRange[0], 3);
	EXPECT_EQ(aRange[1], 12);
	// Byte 3 lies inside the escape, which is left out whole.
	EXPECT_EQ(mText.GetSelection(), "cdefgh\r\nABCDE");
	// Byte 7 is the d: two letters, four escape bytes, then c at 6.
	mText.mHiliteArea[1][0] = 7;
	EXPECT_EQ(mText.GetSelection(), "defgh\r\nABCDE");
}

TEST_F(TextLogTest, ClearAndResizeKeepTheSelectionInsideTheLines)
{
	for (const char* aLine : {"one", "two", "three"})
		mText.AddLine(aLine);
	mText.mHiliteArea[1][0] = 4;
	mText.mHiliteArea[1][1] = 3;
	mText.Resize(0, 0, 200, 72);
	EXPECT_EQ(mText.mHiliteArea[1][1], 2);
	EXPECT_EQ(mText.mHiliteArea[1][0], 5);
	EXPECT_EQ(mText.GetSelection(), "one\r\ntwo\r\nthree");
	mText.Clear();
	EXPECT_EQ(mText.mHiliteArea[1][1], 0);
	EXPECT_EQ(mText.GetSelection(), "");
	EXPECT_EQ(mBar.mMaxValue, 0);
	mText.mHiliteArea[1][1] = 7;
	EXPECT_EQ(mText.GetSelection(), "");
}

TEST_F(TextLogTest, AResizeKeepsTheTopLineOrFollowsTheBottom)
{
	mText.Resize(0, 0, 200, 72);
	for (int i = 0; i < 10; i++)
		mText.AddLine("aaa bbb ccc " + std::to_string(i));
	mBar.SetValue(3);
	mText.Resize(0, 0, 88, 72);
	EXPECT_EQ(mText.mLineMap[(size_t)mBar.mValue], 3);
	EXPECT_EQ(mText.mPhysicalLines[(size_t)mBar.mValue], "aaa bbb");
	mBar.GoToBottom();
	mText.Resize(0, 0, 200, 72);
	EXPECT_TRUE(mBar.AtBottom());
	mText.mStickToBottom = false;
	mText.Resize(0, 0, 88, 72);
	EXPECT_EQ(mBar.mValue, 6 * 2);
}

TEST_F(TextLogTest, AViewScrolledUpStaysWhenLinesArrive)
{
	for (int i = 0; i < 10; i++)
		mText.AddLine("x");
	EXPECT_EQ(mBar.mValue, 6);
	mBar.SetValue(2);
	mText.AddLine("y");
	EXPECT_EQ(mBar.mValue, 2);
	EXPECT_EQ(mText.mPosition, 2);
}

TEST_F(TextLogTest, TheSelectionIsDrawnWhiteOnDarkBlue)
{
	mText.AddLine("abc" + Escape(200, 0, 0) + "def");
	// The other end stays at 0, 0, so two characters are selected and the dark fill is 20 pixels
	// wide, starting at the margin of 4.
	mText.mHiliteArea[1][0] = 2;
	RecordingImage aScreen(400, 300);
	Graphics g(&aScreen);
	mFont.mLog->clear();
	mText.Draw(&g);
	EXPECT_EQ(aScreen.Texts(), (std::vector<std::string>{Fill(0, 0, 88, 72, 255, 255, 255), Fill(4, 4, 20, 16, 0, 0, 128)}));
	EXPECT_EQ(*mFont.mLog, (std::vector<std::string>{"'abc' 4,16 0,0,0", "'def' 34,16 200,0,0", "'abc' 4,16 255,255,255",
													 "'def' 34,16 255,255,255"}));
}

class TextInputTest : public AppWidgetTest
{
protected:
	FixedFont mFont;
	TextWidget* mText = nullptr;
	ScrollbarWidget* mBar = nullptr;

	void SetUp() override
	{
		AppWidgetTest::SetUp();
		mText = new TextWidget();
		mOwned.emplace_back(mText);
		mBar = new ScrollbarWidget(0, mText);
		mOwned.emplace_back(mBar);
		mText->mFont = &mFont;
		mText->mScrollbar = mBar;
		mText->Resize(100, 100, 208, 72);
		for (int i = 0; i < 20; i++)
			mText->AddLine("line " + std::to_string(i));
		mManager->AddWidget(mText);
	}
};

TEST_F(TextInputTest, DraggingSelectsAndAPressAboveTheTextAnchorsAtTheFirstLine)
{
	mBar->SetValue(5);
	mDriver->MouseMove(Now(), 130, 106);
	mDriver->MouseDown(Now(), 130, 106);
	mDriver->MouseMove(Now(), 126, 124);
	mDriver->MouseUp(Now(), 126, 124);
	Run();
	EXPECT_EQ(mText->GetSelection(), "e 5\r\nli");
	mDriver->MouseMove(Now(), 130, 101);
	mDriver->MouseDown(Now(), 130, 101);
	mDriver->MouseUp(Now(), 130, 101);
	Run();
	EXPECT_EQ(mText->mHiliteArea[0][0], 0);
	EXPECT_EQ(mText->mHiliteArea[0][1], 0);
	mDriver->MouseMove(Now(), 130, 165);
	mDriver->MouseDown(Now(), 130, 165);
	mDriver->MouseUp(Now(), 130, 165);
	Run();
	EXPECT_EQ(mText->mHiliteArea[0][1], 8);
}

TEST_F(TextInputTest, TabLeavesTheFocusOnTheLog)
{
	ProbeWidget* aNext = Add("next", 400, 400, 10, 10);
	mText->mTabNext = aNext;
	mManager->SetFocus(mText);
	mDriver->KeyDown(Now(), SDLK_TAB);
	Run();
	EXPECT_EQ(mManager->mFocusWidget, mText);
}

TEST(TextWidgetTest, AMissingFontOrScrollBarIsNotUsed)
{
	TextWidget aText;
	aText.AddLine("one two three");
	aText.Resize(0, 0, 20, 20);
	aText.Clear();
	aText.AddLine("four");
	RecordingImage aScreen(50, 50);
	Graphics g(&aScreen);
	aText.Draw(&g);
	// With no font to measure by, the text is kept as one unwrapped line.
	EXPECT_EQ(aText.mPhysicalLines, (std::vector<FenwixString>{"four"}));
	EXPECT_EQ(aScreen.Texts().size(), 1u);
}

} // namespace
} // namespace Fenwix
