/*
 * Checks how SWriteWordWrapped and GWriteWordWrapped break a text into lines, place them and
 * colour them, and how FadeAlpha turns a height into an alpha. Text goes through a Graphics to a
 * FixedWidthFont, which records each piece drawn with its place and colour, while filled
 * rectangles are recorded by the RecordingImage underneath. Fixed glyph widths let the expected
 * positions be worked out by hand. Both recorders keep adding to their lists, so a test clears
 * them or takes a new font before it compares again.
 */
#include "shell/TextWrap.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "support/FixedWidthFont.h"
#include "support/RecordingImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwix;

namespace
{

class TextWrapTest : public testing::Test
{
protected:
	// Declared before mGraphics, because members are built in that order and mGraphics is given
	// its address.
	RecordingImage mScreen{1024, 768};
	Graphics mGraphics{&mScreen};

	// Called before each write, since the writers take both the font and the start colour from
	// mGraphics. The font is passed by pointer and has to outlive the writing.
	void Use(FixedWidthFont* theFont, const Color& theColor = Color(200, 210, 220, 255))
	{
		mGraphics.SetFont(theFont);
		mGraphics.SetColor(theColor);
	}

	// The strike lines drawn so far, oldest first. They are told from other recorded calls by the
	// first eight characters of their text.
	std::vector<std::string> FillRects() const
	{
		std::vector<std::string> aFills;
		for (const std::string& aText : mScreen.Texts())
			if (aText.compare(0, 8, "FillRect") == 0)
				aFills.push_back(aText);
		return aFills;
	}
};

struct WrapCase
{
	const char* mName;
	std::string mText;
	int mWidth;
	std::vector<std::string> mLines;
	int mHeight;
};

// Rectangle (100, 50, width, 0), line spacing 14, left-aligned, glyphs 10 wide: baselines 60, 74,
// 88; the height is the last baseline + descent - top.
const WrapCase WRAP_CASES[] = {
	{"fits", "aaa bbb", 70, {"aaa bbb@100,60"}, 14},
	{"breaks at the blank", "aaa bbb", 50, {"aaa@100,60", "bbb@100,74"}, 28},
	{"blanks at a break are skipped", "ab   cd", 30, {"ab @100,60", "cd@100,74"}, 28},
	{"long word breaks inside", "abcdefgh", 50, {"abcde@100,60", "fgh@100,74"}, 28},
	{"word after a blank then inside", "ab cdefgh", 40, {"ab@100,60", "cdef@100,74", "gh@100,88"}, 42},
	{"one character per line at least", "abc", 5, {"a@100,60", "b@100,74", "c@100,88"}, 42},
	{"new-line breaks", "ab\ncd", 100, {"ab@100,60", "cd@100,74"}, 28},
	{"new-line keeps the blanks after it", "ab\n  cd", 100, {"ab@100,60", "  cd@100,74"}, 28},
	{"closing new-line adds a line", "ab\n", 100, {"ab@100,60"}, 28},
	{"colour code has no width", "^FF0000^red", 30, {"red@100,60"}, 14},
	{"double caret is one character", "a^^bc", 30, {"a^b@100,60", "c@100,74"}, 28},
};

TEST_F(TextWrapTest, BothWritersBreakLinesByTheSameRule)
{
	for (const WrapCase& aCase : WRAP_CASES)
	{
		SCOPED_TRACE(aCase.mName);
		// Each writer gets a font of its own, so the lines of the first are not counted for the
		// second.
		FixedWidthFont aStruck(10);
		Use(&aStruck);
		TRect<int> aRect(100, 50, aCase.mWidth, 0);
		EXPECT_EQ(SWriteWordWrapped(&mGraphics, aRect, aCase.mText, 14, -1, 0.0f, nullptr, -1, nullptr),
				  aCase.mHeight);
		EXPECT_EQ(aStruck.Lines(), aCase.mLines);

		FixedWidthFont aFaded(10);
		Use(&aFaded);
		// A fade of 1 between 0 and 700 starts at 700, far below the last baseline of 88, so
		// fading plays no part in this comparison.
		EXPECT_EQ(GWriteWordWrapped(&mGraphics, aRect, aCase.mText, 14, -1, 1.0f, 0, 700, nullptr, -1, nullptr),
				  aCase.mHeight);
		EXPECT_EQ(aFaded.Lines(), aCase.mLines);
	}
}

TEST_F(TextWrapTest, ColourCodesColourTheLineAndTheStartColourComesBack)
{
	FixedWidthFont aFont(10);
	Use(&aFont, Color(1, 2, 3, 255));
	// Each colour code ends the piece before it, so the one line is drawn as "ab", "cd ef" and
	// "gh". The code "^oldclr^" brings back the colour that was set when the call began.
	SWriteWordWrapped(&mGraphics, TRect<int>(0, 0, 200, 0), "ab^FF0000^cd ef^oldclr^gh", -1, -1, 0.0f, nullptr, -1,
					  nullptr);
	ASSERT_EQ(aFont.mDrawn.size(), 3u);
	EXPECT_EQ(aFont.mDrawn[0].mColor, Color(1, 2, 3, 255));
	EXPECT_EQ(aFont.mDrawn[1].mColor, Color(255, 0, 0, 255));
	EXPECT_EQ(aFont.mDrawn[2].mColor, Color(1, 2, 3, 255));
	EXPECT_EQ(aFont.mDrawn[2].mText, "gh");
	EXPECT_EQ(mGraphics.GetColor(), Color(1, 2, 3, 255));

	// Here the green is never closed by "^oldclr^", yet the writer must still leave the graphics
	// with its start colour.
	SWriteWordWrapped(&mGraphics, TRect<int>(0, 0, 200, 0), "x^00FF00^y", -1, -1, 0.0f, nullptr, -1, nullptr);
	EXPECT_EQ(aFont.mDrawn.back().mColor, Color(0, 255, 0, 255));
	EXPECT_EQ(mGraphics.GetColor(), Color(1, 2, 3, 255));
}

// The item list's call: rectangle (886, y, 110, 768), line spacing 14, centred. Glyphs 7 wide make
// the halves odd: "Key" is 21 wide, written from 886 + 89 / 2 = 930, struck from 886 + 55 - 10.
TEST_F(TextWrapTest, StrikeCoversItsFractionOfEachLineInGrey)
{
	struct StrikeCase
	{
		float mStrike;
		std::vector<std::string> mFills;
	};
	// Half of 21 is 10.5, cut down to 10 pixels. A strike of 0 draws no rectangle at all, not one
	// of width 0. The strike lies 5 above the baseline of 225.
	const StrikeCase aCases[] = {
		{0.0f, {}},
		{0.5f, {"FillRect (931,220,10,1) rgba(128,128,128,255) 0"}},
		{1.0f, {"FillRect (931,220,21,1) rgba(128,128,128,255) 0"}},
	};
	for (const StrikeCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mStrike);
		mScreen.mCalls.clear();
		FixedWidthFont aFont(7);
		Use(&aFont, Color(180, 180, 180, 255));
		EXPECT_EQ(SWriteWordWrapped(&mGraphics, TRect<int>(886, 215, 110, 768), "Key", 14, 0, aCase.mStrike,
									nullptr, -1, nullptr),
				  14);
		EXPECT_EQ(aFont.Lines(), std::vector<std::string>{"Key@930,225"});
		// The grey of the strike must reach neither the text nor the colour left behind in the
		// graphics.
		EXPECT_EQ(aFont.mDrawn[0].mColor, Color(180, 180, 180, 255));
		EXPECT_EQ(FillRects(), aCase.mFills);
		EXPECT_EQ(mGraphics.GetColor(), Color(180, 180, 180, 255));
	}
}

TEST_F(TextWrapTest, WrappedItemNameIsStruckLineByLine)
{
	FixedWidthFont aFont(7);
	Use(&aFont);
	SWriteWordWrapped(&mGraphics, TRect<int>(886, 215, 110, 768), "Bullet shells everywhere", 14, 0, 1.0f, nullptr,
					  -1, nullptr);
	// "Bullet shells" is 13 glyphs or 91 wide: the text starts at 886 + 19 / 2 = 895, the strike
	// at 886 + 55 - 45 = 896. "everywhere" is 70 wide, and with an even width both start at 906.
	EXPECT_EQ(aFont.Lines(), (std::vector<std::string>{"Bullet shells@895,225", "everywhere@906,239"}));
	EXPECT_EQ(FillRects(), (std::vector<std::string>{"FillRect (896,220,91,1) rgba(128,128,128,255) 0",
													 "FillRect (906,234,70,1) rgba(128,128,128,255) 0"}));
}

TEST_F(TextWrapTest, MaxCharsEndsTheTextAndWidthsAreReported)
{
	FixedWidthFont aFont(10);
	Use(&aFont);
	TRect<int> aRect(100, 50, 30, 0);
	// Five characters are "abc" and "de", so the height is that of two lines and not of the four
	// the whole text would need.
	EXPECT_EQ(SWriteWordWrapped(&mGraphics, aRect, "abcdefghij", 14, -1, 0.0f, nullptr, 5, nullptr), 28);
	EXPECT_EQ(aFont.Lines(), (std::vector<std::string>{"abc@100,60", "de@100,74"}));

	aFont.mDrawn.clear();
	int aMaxWidth = -1;
	int aLastWidth = 0;
	SWriteWordWrapped(&mGraphics, TRect<int>(100, 50, 50, 0), "abcdefgh", 14, -1, 0.0f, &aMaxWidth, -1,
					  &aLastWidth);
	// "abcde" fills the width of 50 and is the widest line; "fgh", the last, is 30.
	EXPECT_EQ(aMaxWidth, 50);
	EXPECT_EQ(aLastWidth, 30);

	// The last width given back indents the first line of the next text.
	aFont.mDrawn.clear();
	aLastWidth = 20;
	SWriteWordWrapped(&mGraphics, TRect<int>(100, 50, 50, 0), "abc de", 14, -1, 0.0f, nullptr, -1, &aLastWidth);
	// The indent uses up width as well: 20 + 30 for "abc" fills the 50, so "de" wraps and starts
	// at the plain left edge. The width handed back is that of "de" alone.
	EXPECT_EQ(aFont.Lines(), (std::vector<std::string>{"abc@120,60", "de@100,74"}));
	EXPECT_EQ(aLastWidth, 20);
}

// Baselines 10, 24, 38, 52. Only lines ended at a blank are tested against the clip (which reaches
// one line spacing below it); lines broken inside a word and the last line are always written.
TEST_F(TextWrapTest, ClipTestAppliesOnlyToLinesBrokenAtABlank)
{
	FixedWidthFont aFont(10);
	Use(&aFont);
	mGraphics.SetClipRect(0, 0, 1024, 20);
	TRect<int> aRect(0, 0, 20, 0);
	SWriteWordWrapped(&mGraphics, aRect, "aa bb cc dd", 14, -1, 0.0f, nullptr, -1, nullptr);
	// The clip ends at 20 and reaches to 34 with one line spacing added. "bb" at 24 is still
	// written, "cc" at 38 is left out, and "dd" is written as the last line.
	EXPECT_EQ(aFont.Lines(), (std::vector<std::string>{"aa@0,10", "bb@0,24", "dd@0,52"}));

	aFont.mDrawn.clear();
	SWriteWordWrapped(&mGraphics, aRect, "aaaaaaaa", 14, -1, 0.0f, nullptr, -1, nullptr);
	EXPECT_EQ(aFont.Lines(), (std::vector<std::string>{"aa@0,10", "aa@0,24", "aa@0,38", "aa@0,52"}));

	// The vertical translation counts: moved up by 30, only "cc" (at 8) and the last line remain.
	aFont.mDrawn.clear();
	mGraphics.ClearClipRect();
	mGraphics.Translate(0, -30);
	SWriteWordWrapped(&mGraphics, aRect, "aa bb cc dd", 14, -1, 0.0f, nullptr, -1, nullptr);
	// Moved up by 30 the baselines are -20, -6, 8 and 22, so "aa" and "bb" lie above the screen.
	// The recorded positions are those before the translation.
	EXPECT_EQ(aFont.Lines(), (std::vector<std::string>{"cc@0,38", "dd@0,52"}));
}

// Lines at baselines 10 to 60, 10 apart; F = top + fade * (bottom - top) with top 0, bottom 20.
TEST_F(TextWrapTest, DiaryLinesFadeOverThirtyTwoPixelsBelowTheFadeStart)
{
	struct FadeCase
	{
		float mFade;
		std::vector<int> mAlphas;
	};
	// Alpha is 255 down to F and then loses 255 / 32 per pixel, with fractions cut off. With F =
	// 20, the line at 30 has 255 * 22 / 32 = 175 and the one at 60 is past the band and has 0.
	const FadeCase aCases[] = {
		{1.0f, {255, 255, 175, 95, 15, 0}}, // F = 20
		{0.5f, {255, 175, 95, 15, 0, 0}},   // F = 10
		{0.0f, {175, 95, 15, 0, 0, 0}},     // F = 0
	};
	for (const FadeCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mFade);
		mScreen.mCalls.clear();
		FixedWidthFont aFont(10);
		Use(&aFont, Color(10, 20, 30, 200));
		// A width of 10 holds one glyph, which puts each letter on a line of its own.
		GWriteWordWrapped(&mGraphics, TRect<int>(0, 0, 10, 0), "a b c d e f", 10, -1, aCase.mFade, 0, 20, nullptr,
						  -1, nullptr);
		// Lines faded to alpha 0 are still drawn, so six are expected at each fade.
		ASSERT_EQ(aFont.mDrawn.size(), 6u);
		for (size_t i = 0; i < aFont.mDrawn.size(); ++i)
		{
			const Color& aColor = aFont.mDrawn[i].mColor;
			EXPECT_EQ(aFont.mDrawn[i].mY, 10 + 10 * static_cast<int>(i));
			// The fade's alpha replaces the 200 of the start colour and does not scale it, while
			// red, green and blue are kept.
			EXPECT_EQ(aColor, Color(10, 20, 30, aCase.mAlphas[i])) << "line " << i;
		}
		EXPECT_TRUE(FillRects().empty());
		EXPECT_EQ(mGraphics.GetColor(), Color(10, 20, 30, 200));
	}
}

// The same rule places the diary's pictures, which fade over their own height.
TEST(FadeAlphaTest, FullAboveTheStartFallingToNothingOverTheLength)
{
	EXPECT_EQ(FadeAlpha(99.0f, 100.0f, 40.0f), 255);
	EXPECT_EQ(FadeAlpha(100.0f, 100.0f, 40.0f), 255);
	// Halfway down the band 255 * 20 / 40 = 127.5 is cut to 127; one pixel before its end 255 / 40
	// gives 6.
	EXPECT_EQ(FadeAlpha(120.0f, 100.0f, 40.0f), 127);
	EXPECT_EQ(FadeAlpha(139.0f, 100.0f, 40.0f), 6);
	EXPECT_EQ(FadeAlpha(140.0f, 100.0f, 40.0f), 0);
	// A picture of no height has no band to divide by.
	EXPECT_EQ(FadeAlpha(99.0f, 100.0f, 0.0f), 255);
	// With a length of 0 the start itself already counts as past the band, whereas with a length
	// of 40 it is still fully visible.
	EXPECT_EQ(FadeAlpha(100.0f, 100.0f, 0.0f), 0);
}

TEST(TextWrapNoFontTest, WithoutAFontNothingIsWritten)
{
	RecordingImage aScreen(100, 100);
	Graphics aGraphics(&aScreen);
	int aMaxWidth = -1;
	EXPECT_EQ(SWriteWordWrapped(&aGraphics, TRect<int>(0, 0, 50, 0), "abc", -1, 0, 1.0f, &aMaxWidth, -1, nullptr), 0);
	// The width is set to 0 even on this early way out, so a caller does not go on with its old
	// value.
	EXPECT_EQ(aMaxWidth, 0);
	EXPECT_TRUE(aScreen.mCalls.empty());
}

} // namespace
