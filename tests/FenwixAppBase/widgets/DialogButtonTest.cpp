/*
 * Draws dialog buttons onto a recording image and compares the first image call and the logged
 * label with expected texts. The fixture's Draw empties both logs, draws once and returns the
 * image calls, while the label is read from the font's log. The tests set the button's state
 * fields directly, so no manager or mouse takes part.
 */
#include "WidgetFixtures.h"

#include "support/RecordingImage.h"
#include "widgets/DialogButton.h"

namespace Fenwix
{
namespace
{

using Test::FixedFont;

class DialogButtonTest : public ::testing::Test
{
protected:
	RecordingImage mScreen{400, 300};
	RecordingImage mBox{9, 9};
	FixedFont mFont;

	void SetUp() override { mBox.mFilePath = "box"; }

	std::vector<std::string> Draw(DialogButton& theButton)
	{
		mScreen.mCalls.clear();
		// The label log outlives a single draw, so without this a second Draw in the same test
		// would find the first label still in it.
		mFont.mLog->clear();
		Graphics g(&mScreen);
		theButton.Draw(&g);
		// A pressed button shifts its drawing by translating the graphics; the shift must be
		// undone before Draw returns, or whatever is drawn next would move too.
		EXPECT_EQ(g.mTransX, 0);
		return mScreen.Texts();
	}
};

TEST_F(DialogButtonTest, WithoutAComponentImageItIsAPlainButtonWithAWhiteLabel)
{
	DialogButton aButton(nullptr, 1000, nullptr);
	aButton.Resize(0, 0, 80, 30);
	aButton.SetFont(&mFont);
	aButton.mLabel = "OK";
	EXPECT_TRUE(aButton.mDoFinger);
	std::vector<std::string> aCalls = Draw(aButton);
	ASSERT_FALSE(aCalls.empty());
	EXPECT_EQ(aCalls.front(), "FillRect (0,0,80,30) rgba(212,212,212,255) 0");
	// At 10 pixels a character "OK" is 20 wide, so centring it in 80 puts it at x = (80 - 20) / 2
	// = 30.
	EXPECT_EQ(*mFont.mLog, (std::vector<std::string>{"'OK' 30,19 255,255,255"}));
}

TEST_F(DialogButtonTest, PressedBoxAndLabelMoveByTheTranslation)
{
	DialogButton aButton(&mBox, 1000, nullptr);
	aButton.Resize(0, 0, 80, 30);
	aButton.SetFont(&mFont);
	aButton.mLabel = "OK";
	aButton.mTextOffsetX = 2;
	Draw(aButton);
	// The 9x9 image is cut into thirds, and the first call places its 3x3 top left corner.
	EXPECT_EQ(mScreen.Texts().front(), "Blt box 0 0 (0,0,3,3) rgba(255,255,255,255) 0");
	EXPECT_EQ(*mFont.mLog, (std::vector<std::string>{"'OK' 32,18 255,255,255"}));
	aButton.mIsDown = true;
	aButton.mIsOver = true;
	Draw(aButton);
	EXPECT_EQ(mScreen.Texts().front(), "Blt box 1 1 (0,0,3,3) rgba(255,255,255,255) 0");
	// Pressed, box and label both move by 1,1: the label goes from 32,18 to 33,19, where 32 is the
	// centred 30 plus the text offset of 2.
	EXPECT_EQ(*mFont.mLog, (std::vector<std::string>{"'OK' 33,19 255,255,255"}));
}

TEST_F(DialogButtonTest, StateRectanglesPickThePartOfTheComponentImage)
{
	RecordingImage aSheet(9, 36);
	aSheet.mFilePath = "sheet";
	DialogButton aButton(&aSheet, 1000, nullptr);
	aButton.Resize(0, 0, 80, 30);
	aButton.mNormalRect = TRect<int>(0, 0, 9, 9);
	aButton.mOverRect = TRect<int>(0, 9, 9, 9);
	aButton.mDownRect = TRect<int>(0, 18, 9, 9);
	aButton.mDisabledRect = TRect<int>(0, 27, 9, 9);
	struct Case
	{
		bool mOver, mDown, mDisabled;
		double mOverAlpha;
		std::string mFirstCall;
	};
	// Disabled wins over down, and down over hovering. The last row has no mouse over the button,
	// but an mOverAlpha of 1 still selects the over part at y 9.
	const Case kCases[] = {
		{false, false, false, 0, "Blt sheet 0 0 (0,0,3,3) rgba(255,255,255,255) 0"},
		{true, false, false, 0, "Blt sheet 0 0 (0,9,3,3) rgba(255,255,255,255) 0"},
		{true, true, false, 0, "Blt sheet 0 0 (0,18,3,3) rgba(255,255,255,255) 0"},
		{true, true, true, 0, "Blt sheet 0 0 (0,27,3,3) rgba(255,255,255,255) 0"},
		{false, false, false, 1, "Blt sheet 0 0 (0,9,3,3) rgba(255,255,255,255) 0"},
	};
	for (const Case& aCase : kCases)
	{
		// One button serves all the cases, so the four state fields are set anew for each and
		// nothing carries over from the case before.
		aButton.mIsOver = aCase.mOver;
		aButton.mIsDown = aCase.mDown;
		aButton.mDisabled = aCase.mDisabled;
		aButton.mOverAlpha = aCase.mOverAlpha;
		std::vector<std::string> aCalls = Draw(aButton);
		ASSERT_FALSE(aCalls.empty());
		EXPECT_EQ(aCalls.front(), aCase.mFirstCall) << aCase.mOver << aCase.mDown << aCase.mDisabled;
	}
}

} // namespace
} // namespace Fenwix
