#include "graphics/WordWrap.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "images/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Fenwix;

namespace
{

// Every character 10 wide; ascent 12 with padding 2, so the first baseline is 10 below the top.
class TenWideFont : public Font
{
public:
	TenWideFont()
	{
		mAscent = 12;
		mAscentPadding = 2;
		mHeight = 16;
	}

	int StringWidth(const FenwixString& theString) override { return 10 * static_cast<int>(theString.size()); }
	int CharWidthKern(char theChar, char thePrevChar) override { return 10; }
	void DrawString(Graphics* g, int theX, int theY, const FenwixString& theString, const Color& theColor,
					const TRect<int>& theClipRect) override
	{
	}
	Font* Duplicate() override { return new TenWideFont(*this); }
};

// Keeps each line as "text@x,y" ("~" in front when only measured) and reports a width of its own,
// 1 per character, so the widths counted can be told from the running width.
class RecordingWriter : public WrapLineWriter
{
public:
	std::vector<std::string> mLines;

	int WriteLine(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth, int theJustification,
				  bool drawString, int theOffset, int theLength, int theOldColor, int theMaxChars) override
	{
		mLines.push_back((drawString ? "" : "~") + theString.substr(theOffset, theLength) + "@" +
						 std::to_string(theX) + "," + std::to_string(theY));
		return theLength;
	}
};

struct OptionsCase
{
	const char* mName;
	bool bMeasureClippedLines;
	bool bIndentInLineWidths;
	FenwixString mText;
	std::vector<std::string> mLines;
	int mMaxWidth;
};

// Texts in 35 pixels after a line 15 wide, so the first line is indented by 15 and its running width
// starts at 15. The clip holds only the second baseline (24). "aa" breaks at the blank with a running
// width of 45: measured, it counts the writer's 2 plus the indent; skipped, the running width plus
// the indent. "abcdef" breaks inside words, written whatever the clip: "ab" counts the writer's 2,
// with or without the indent.
const OptionsCase OPTIONS_CASES[] = {
	{"clipped line measured", true, true, "aa bb", {"~aa@15,10", "bb@0,24"}, 17},
	{"clipped line skipped", false, true, "aa bb", {"bb@0,24"}, 60},
	{"indent counted", true, true, "abcdef", {"ab@15,10", "cde@0,24", "f@0,38"}, 17},
	{"indent not counted", false, false, "abcdef", {"ab@15,10", "cde@0,24", "f@0,38"}, 3},
};

} // namespace

TEST(WordWrapTest, OptionsChooseHowClippedLinesAndTheIndentCount)
{
	TenWideFont aFont;
	Image aDest;
	aDest.mWidth = 400;
	aDest.mHeight = 300;
	Graphics aGraphics(&aDest);
	aGraphics.SetFont(&aFont);
	aGraphics.SetClipRect(0, 20, 400, 1);
	for (const OptionsCase& aCase : OPTIONS_CASES)
	{
		SCOPED_TRACE(aCase.mName);
		WrapOptions anOptions;
		anOptions.bMeasureClippedLines = aCase.bMeasureClippedLines;
		anOptions.bIndentInLineWidths = aCase.bIndentInLineWidths;
		RecordingWriter aWriter;
		int aMaxWidth = -1;
		int aLastWidth = 15;
		WriteWrapped(&aGraphics, TRect<int>(0, 0, 35, 0), aCase.mText, 14, -1, &aMaxWidth, -1, &aLastWidth,
					 aWriter, anOptions);
		EXPECT_EQ(aWriter.mLines, aCase.mLines);
		EXPECT_EQ(aMaxWidth, aCase.mMaxWidth);
	}
}
