/*
 * Tests how Graphics draws, justifies, wraps and measures text, using a font whose widths are
 * simple enough to work out by hand. FixedFont records the strings it is asked to draw, and the
 * fixture connects it to a context on an image that has a size but no pixels set up here. Expected
 * heights are sums: 4 for height less ascent, 6 for ascent less padding, and 12 for each line
 * after the first. Recorded strings pile up during a test, so a new check clears mDrawn first or
 * counts the earlier ones in.
 */
#include "graphics/Graphics.h"

#include "graphics/Font.h"
#include "images/Image.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

// Every character 10 wide (a new-line 0), ascent 8, height 12, ascent padding 2; keeps what it
// is asked to draw.
class FixedFont : public Font
{
public:
	// One non-empty string passed to the font, with the position and colour it came with.
	struct Drawn
	{
		FenwixString mText;
		int mX;
		int mY;
		Color mColor;
	};
	std::vector<Drawn> mDrawn;

	FixedFont()
	{
		mAscent = 8;
		mHeight = 12;
		mAscentPadding = 2;
	}

	// Adds up the widths without kerning, so a string is 10 times its characters, not counting
	// new-lines.
	int StringWidth(const FenwixString& theString) override
	{
		int aWidth = 0;
		for (char aChar : theString)
			aWidth += CharWidthKern(aChar, 0);
		return aWidth;
	}

	int CharWidthKern(char theChar, char thePrevChar) override { return theChar == '\n' ? 0 : 10; }

	void DrawString(Graphics* g, int theX, int theY, const FenwixString& theString, const Color& theColor,
					const TRect<int>& theClipRect) override
	{
		// Empty strings are not recorded, so a blank line shows up in the returned height but not
		// in Texts().
		if (!theString.empty())
			mDrawn.push_back({theString, theX, theY, theColor});
	}

	Font* Duplicate() override { return new FixedFont(*this); }

	std::vector<FenwixString> Texts() const
	{
		std::vector<FenwixString> aTexts;
		for (const Drawn& aDrawn : mDrawn)
			aTexts.push_back(aDrawn.mText);
		return aTexts;
	}

	std::vector<int> Ys() const
	{
		std::vector<int> aYs;
		for (const Drawn& aDrawn : mDrawn)
			aYs.push_back(aDrawn.mY);
		return aYs;
	}
};

// The context works with the fixture's own mFont, which is why the tests can read the drawn
// strings straight from that member. TearDown deletes the context while font and image still
// exist.
class GraphicsTextTest : public testing::Test
{
protected:
	Image mDest;
	FixedFont mFont;
	Graphics* mGraphics = nullptr;

	void SetUp() override
	{
		// The size must be set before the context is created, because the context takes its clip
		// from the image at that moment.
		mDest.mWidth = 400;
		mDest.mHeight = 300;
		mGraphics = new Graphics(&mDest);
		mGraphics->SetFont(&mFont);
		// The alpha of 128 makes it visible that colour markup replaces red, green and blue but
		// keeps the alpha.
		mGraphics->SetColor(Color(10, 20, 30, 128));
	}

	void TearDown() override { delete mGraphics; }

	// Wraps into a box at (5, 100) with zero height, so only the width limits the text.
	// theLastWidth works both ways: it gives the indent of the first line and receives the width
	// of the last one.
	int Wrap(const FenwixString& theText, int theWidth, int* theMaxWidth = nullptr, int theMaxChars = -1,
			 int* theLastWidth = nullptr, int theJustification = -1)
	{
		return mGraphics->WriteWordWrapped(TRect<int>(5, 100, theWidth, 0), theText, -1, theJustification,
										   theMaxWidth, theMaxChars, theLastWidth);
	}
};

} // namespace

TEST_F(GraphicsTextTest, DrawStringHandsTheStateToTheFont)
{
	mGraphics->DrawString("hi", 3, 4);
	ASSERT_EQ(mFont.mDrawn.size(), 1u);
	EXPECT_EQ(mFont.mDrawn[0].mColor, Color(10, 20, 30, 128));
	EXPECT_EQ(mGraphics->StringWidth("hi"), 20);
	// Without a font the draw is skipped, so the count stays at one.
	mGraphics->SetFont(nullptr);
	mGraphics->DrawString("hi", 3, 4);
	EXPECT_EQ(mFont.mDrawn.size(), 1u);
}

TEST_F(GraphicsTextTest, ColourMarkupChangesTheTextColour)
{
	// The markup has no width: four visible characters give 40, and CD starts at 7 + 20 = 27. The
	// new colour stays on the context after the call.
	EXPECT_EQ(mGraphics->DrawStringColor("AB^FF0000^CD", 7, 9, -1), 40);
	ASSERT_EQ(mFont.mDrawn.size(), 2u);
	EXPECT_EQ(mFont.mDrawn[0].mText, "AB");
	EXPECT_EQ(mFont.mDrawn[0].mColor, Color(10, 20, 30, 128));
	EXPECT_EQ(mFont.mDrawn[1].mText, "CD");
	EXPECT_EQ(mFont.mDrawn[1].mX, 27);
	EXPECT_EQ(mFont.mDrawn[1].mColor, Color(255, 0, 0, 128));
	EXPECT_EQ(mGraphics->GetColor(), Color(255, 0, 0, 128));

	mFont.mDrawn.clear();
	// With markup switched off the same text is drawn literally in one piece, 12 characters or 120
	// wide.
	mGraphics->mWriteColoredString = false;
	EXPECT_EQ(mGraphics->DrawStringColor("AB^FF0000^CD", 7, 9, -1), 120);
	EXPECT_EQ(mFont.Texts(), std::vector<FenwixString>{"AB^FF0000^CD"});
}

TEST_F(GraphicsTextTest, MarkupEdgeCases)
{
	struct Case
	{
		const char* mText;
		std::vector<FenwixString> mDrawn;
		int mWidth;
		Color mFinal;
	};
	const Color aStart(10, 20, 30, 128);
	// A doubled caret draws one caret, and an unclosed caret drops the rest of the text. Digits
	// that are not hexadecimal count as 0, so GG00fF gives blue. The word oldclr returns to the
	// starting colour, while oddity ends in black even though it contains hexadecimal letters.
	const Case aCases[] = {
		{"A^^B", {"A^B"}, 30, aStart},
		{"ABC^12", {"ABC"}, 30, aStart},
		{"^GG00fF^x", {"x"}, 10, Color(0, 0, 255, 128)},
		{"a^0000FF^b^oldclr^c", {"a", "b", "c"}, 30, aStart},
		{"a^oddity^b", {"a", "b"}, 20, Color(0, 0, 0, 128)},
		{"^^^", {"^"}, 10, aStart},
	};
	for (const Case& aCase : aCases)
	{
		mFont.mDrawn.clear();
		// Needed for each case because the one before may have left its markup colour on the
		// context.
		mGraphics->SetColor(aStart);
		EXPECT_EQ(mGraphics->DrawStringColor(aCase.mText, 0, 0, -1), aCase.mWidth) << aCase.mText;
		EXPECT_EQ(mFont.Texts(), aCase.mDrawn) << aCase.mText;
		EXPECT_EQ(mGraphics->GetColor(), aCase.mFinal) << aCase.mText;
	}
	// The last argument supplies the colour that oldclr returns to, with -1 standing for the
	// colour at the start. The alpha still comes from the current colour.
	mGraphics->DrawStringColor("^oldclr^", 0, 0, 0x00ABCDEF);
	EXPECT_EQ(mGraphics->GetColor(), Color(0xAB, 0xCD, 0xEF, 128));
}

TEST_F(GraphicsTextTest, JustifiesAndCutsLines)
{
	// Pairs of justification and expected x. The text is 50 wide in a box of 101, which leaves 51:
	// centring moves it by 51 / 2 = 25, right alignment by 51. An unknown value such as 5 is
	// treated as left.
	const std::pair<int, int> aCases[] = {{-1, 7}, {0, 7 + 25}, {1, 7 + 51}, {5, 7}};
	for (const auto& aCase : aCases)
	{
		mFont.mDrawn.clear();
		EXPECT_EQ(mGraphics->WriteString("abcde", 7, 0, 101, aCase.first, true, 0, -1, -1), 50);
		ASSERT_EQ(mFont.mDrawn.size(), 1u);
		EXPECT_EQ(mFont.mDrawn[0].mX, aCase.second) << aCase.first;
	}
	mFont.mDrawn.clear();
	// The two numbers after the draw flag are the offset and the length. A length past the end is
	// cut to the text, and a negative offset starts at 0. The middle call only measures, so two
	// strings are recorded from three calls.
	EXPECT_EQ(mGraphics->WriteString("xxABCxx", 0, 0, 0, -1, true, 2, 3, -1), 30);
	EXPECT_EQ(mGraphics->WriteString("xxABCxx", 0, 0, 0, -1, false, 5, 99, -1), 20);
	EXPECT_EQ(mGraphics->WriteString("xxABCxx", 0, 0, 0, -1, true, -4, 1, -1), 10);
	EXPECT_EQ(mFont.Texts(), (std::vector<FenwixString>{"ABC", "x"}));
}

TEST_F(GraphicsTextTest, WrapsAtBlanksAndSkipsTheBlankRun)
{
	int aMaxWidth = -1;
	int aLastWidth = 0;
	// Three characters take 30 of 35 and a fourth would not fit, so the line breaks there and all
	// four blanks vanish. The first line is drawn at 100 + 8 - 2 = 106 and the next one 12 lower.
	EXPECT_EQ(Wrap("aaa    bbb", 35, &aMaxWidth, -1, &aLastWidth), 4 + 12 + 6);
	EXPECT_EQ(mFont.Texts(), (std::vector<FenwixString>{"aaa", "bbb"}));
	EXPECT_EQ(mFont.Ys(), (std::vector<int>{106, 118}));
	EXPECT_EQ(mFont.mDrawn[0].mX, 5);
	EXPECT_EQ(mFont.mDrawn[1].mX, 5);
	EXPECT_EQ(aMaxWidth, 30);
	EXPECT_EQ(aLastWidth, 30);
}

TEST_F(GraphicsTextTest, ReportsTheWidestDrawnLine)
{
	int aMaxWidth = -1;
	// Here the widest line is the last, in the second text the first, so both places have to enter
	// the maximum. Four letters, a blank and two letters need 70, which is why the first text
	// breaks after aaaa.
	Wrap("aaaa bb cccccc", 65, &aMaxWidth);
	EXPECT_EQ(mFont.Texts(), (std::vector<FenwixString>{"aaaa", "bb", "cccccc"}));
	EXPECT_EQ(aMaxWidth, 60);
	mFont.mDrawn.clear();
	Wrap("aaaaaa bb", 65, &aMaxWidth);
	EXPECT_EQ(aMaxWidth, 60);
}

TEST_F(GraphicsTextTest, BreaksLongWordsAndNewLines)
{
	int aLastWidth = 0;
	// A word without blanks is cut wherever the width runs out, here after three characters.
	EXPECT_EQ(Wrap("abcdefgh", 35, nullptr, -1, &aLastWidth), 4 + 12 * 2 + 6);
	EXPECT_EQ(mFont.Texts(), (std::vector<FenwixString>{"abc", "def", "gh"}));
	EXPECT_EQ(aLastWidth, 20);

	mFont.mDrawn.clear();
	// A box narrower than one character still takes one per line, which lets the wrapping move
	// forward.
	EXPECT_EQ(Wrap("ab", 5), 4 + 12 + 6);
	EXPECT_EQ(mFont.Texts(), (std::vector<FenwixString>{"a", "b"}));

	mFont.mDrawn.clear();
	// Goes in as an indent of 7 and comes back as 0, because the trailing new-line opens an empty
	// last line. That line adds a full 12 to the height.
	aLastWidth = 7;
	int aWithout = Wrap("ab\ncd", 200);
	int aWith = Wrap("ab\ncd\n", 200, nullptr, -1, &aLastWidth);
	EXPECT_EQ(aWith, aWithout + 12);
	EXPECT_EQ(aLastWidth, 0);
	EXPECT_EQ(mFont.Texts(), (std::vector<FenwixString>{"ab", "cd", "ab", "cd"}));
}

TEST_F(GraphicsTextTest, EmptyTextUsesNoLine)
{
	// With no line the sum is one line step short of the height of a single line: 10 - 12 = -2.
	EXPECT_EQ(Wrap("", 100), 4 + 8 - 2 - 12);
	EXPECT_TRUE(mFont.mDrawn.empty());
}

TEST_F(GraphicsTextTest, IndentsTheFirstLineAndLimitsCharacters)
{
	// The indent shifts only the first line, from 5 to 35. The 30 that comes back is the width of
	// bbb, not the value passed in.
	int aLastWidth = 30;
	Wrap("aaa bbb", 65, nullptr, -1, &aLastWidth);
	EXPECT_EQ(mFont.Texts(), (std::vector<FenwixString>{"aaa", "bbb"}));
	EXPECT_EQ(mFont.mDrawn[0].mX, 35);
	EXPECT_EQ(mFont.mDrawn[1].mX, 5);
	EXPECT_EQ(aLastWidth, 30);

	mFont.mDrawn.clear();
	// The limit counts the blank as well: aaa, the blank and one b make five characters.
	Wrap("aaa bbb ccc", 35, nullptr, 5);
	EXPECT_EQ(mFont.Texts(), (std::vector<FenwixString>{"aaa", "b"}));
}

TEST_F(GraphicsTextTest, SkipsBlankBrokenLinesOutsideTheClip)
{
	// The clip covers y 110 to 114. The line aa, drawn at 106, ends above it and cc, drawn at 130,
	// starts below it, so both are skipped at their breaks. The remainder dd goes to the font
	// although it lies below the clip too.
	mGraphics->SetClipRect(0, 110, 400, 5);
	Wrap("aa bb cc dd", 25);
	EXPECT_EQ(mFont.Texts(), (std::vector<FenwixString>{"bb", "dd"}));
	EXPECT_EQ(mFont.Ys(), (std::vector<int>{118, 142}));
}

TEST_F(GraphicsTextTest, WordWrapRestoresTheStartingColour)
{
	mGraphics->SetColor(Color(10, 20, 30, 255));
	// Breaks into two lines of two characters, with a colour change inside each. After the break
	// oldclr still means the colour from before the whole call, and that colour is also put back
	// at the end, unlike with DrawStringColor.
	Wrap("a^FF0000^b c^oldclr^d", 25);
	ASSERT_EQ(mFont.mDrawn.size(), 4u);
	EXPECT_EQ(mFont.mDrawn[1].mColor, Color(255, 0, 0, 255));
	EXPECT_EQ(mFont.mDrawn[3].mText, "d");
	EXPECT_EQ(mFont.mDrawn[3].mColor, Color(10, 20, 30, 255));
	EXPECT_EQ(mGraphics->GetColor(), Color(10, 20, 30, 255));
}

TEST_F(GraphicsTextTest, MeasuresWrappedHeightWithoutDrawing)
{
	// Measuring has to treat markup as having no width even while the flag is off, or the height
	// would not match the drawing made with the flag on. Counted as text, the markup and bb would
	// need 100 and be broken up.
	mGraphics->mWriteColoredString = false;
	int aMeasuredWidth = -1;
	int aHeight = mGraphics->GetWordWrappedHeight(65, "aaaa ^FF0000^bb cccccc\n", -1, &aMeasuredWidth);
	EXPECT_EQ(mGraphics->GetColor(), Color(10, 20, 30, 128));
	mGraphics->mWriteColoredString = true;
	int aDrawnWidth = -1;
	EXPECT_EQ(aHeight, Wrap("aaaa ^FF0000^bb cccccc\n", 65, &aDrawnWidth));
	EXPECT_EQ(aMeasuredWidth, aDrawnWidth);
	EXPECT_EQ(aMeasuredWidth, 60);

	mFont.mDrawn.clear();
	// Here y is the line the text itself is drawn at, so the first string lands on 50 and not on
	// 56 as it would with a box starting there. One line gives a height of 10.
	EXPECT_EQ(mGraphics->DrawStringWordWrapped("ab", 5, 50, 100, 20, -1, nullptr), 4 + 6);
	ASSERT_EQ(mFont.mDrawn.size(), 1u);
	EXPECT_EQ(mFont.mDrawn[0].mY, 50);
}
