/*
 * Checks a button's clicks, fading, drawing and font ownership. The click tests send mouse events
 * through the driver to a managed button, let the application run and compare the listener's log.
 * The fade and drawing tests use a button without a manager, set its state fields by hand and call
 * its methods directly. Drawing goes to an image that records each call as text, so the expected
 * lists fix the order of the calls as well as their arguments.
 */
#include "WidgetFixtures.h"

#include "support/RecordingImage.h"
#include "widgets/ButtonWidget.h"

namespace Fenwix
{
namespace
{

using Test::AppWidgetTest;
using Test::FixedFont;
using Test::RecordingListener;

class ButtonTest : public AppWidgetTest
{
protected:
	RecordingListener mListener;
	ButtonWidget* mButton = nullptr;

	void SetUp() override
	{
		AppWidgetTest::SetUp();
		mButton = new ButtonWidget(7, &mListener);
		mOwned.emplace_back(mButton);
		// The button covers 100 to 179 across and 100 to 129 down, so 110, 110 and 120, 120 are
		// over it and 300, 300 is off it.
		mButton->Resize(100, 100, 80, 30);
		mManager->AddWidget(mButton);
	}

	// The log is not cleared by reading it, so a later call returns the earlier entries again.
	// Ticks are counted apart because their number depends on how the run is timed.
	std::vector<std::string> Calls(int* theTicks) { return mListener.WithoutTicks(theTicks); }
};

TEST_F(ButtonTest, PressTicksWhileHeldOverAndDepressOnReleaseOverIt)
{
	mDriver->MouseMove(Now(), 110, 110);
	mDriver->MouseDown(Now(), 110, 110);
	Run(5);
	int aTicks = 0;
	EXPECT_EQ(Calls(&aTicks), (std::vector<std::string>{"enter 7", "press 7 c1"}));
	EXPECT_GE(aTicks, 4);
	EXPECT_TRUE(mButton->IsButtonDown());
	mDriver->MouseUp(Now(), 112, 112);
	Run();
	int aTicksAfter = 0;
	EXPECT_EQ(Calls(&aTicksAfter), (std::vector<std::string>{"enter 7", "press 7 c1", "depress 7"}));
	EXPECT_EQ(aTicksAfter, aTicks);
	EXPECT_FALSE(mButton->IsButtonDown());
}

TEST_F(ButtonTest, AReleaseOffTheButtonCancelsTheClick)
{
	mDriver->MouseMove(Now(), 110, 110);
	mDriver->MouseDown(Now(), 110, 110);
	mDriver->MouseMove(Now(), 300, 300);
	Run(5);
	int aTicks = 0;
	Calls(&aTicks);
	// The pointer left before the application ran, so the held button never ticked. The release
	// below adds no depress to the log.
	EXPECT_EQ(aTicks, 0);
	mDriver->MouseUp(Now(), 300, 300);
	Run();
	EXPECT_EQ(Calls(&aTicks), (std::vector<std::string>{"enter 7", "press 7 c1", "leave 7"}));
}

TEST_F(ButtonTest, MovingBackOnBeforeTheReleaseStillClicks)
{
	mDriver->MouseMove(Now(), 110, 110);
	mDriver->MouseDown(Now(), 110, 110);
	mDriver->MouseMove(Now(), 300, 300);
	Run(3);
	mDriver->MouseMove(Now(), 120, 120);
	Run(3);
	int aTicks = 0;
	Calls(&aTicks);
	EXPECT_GE(aTicks, 2);
	mDriver->MouseUp(Now(), 120, 120);
	Run();
	EXPECT_EQ(Calls(&aTicks),
			  (std::vector<std::string>{"enter 7", "press 7 c1", "leave 7", "enter 7", "depress 7"}));
}

TEST(ButtonFadeTest, OverLookFadesInAndOutAtItsSpeeds)
{
	struct Case
	{
		double mFadeIn;
		double mFadeOut;
		int mInSteps;
		int mOutSteps;
	};
	// The step counts are one divided by the speed, such as 10 for 0.1. A speed of 0 means no
	// fade, so the look's alpha has to be right at once, without an update.
	const Case kCases[] = {{0, 0, 0, 0}, {0.1, 0, 10, 0}, {0, 0.05, 0, 20}, {0.25, 0.5, 4, 2}};
	for (const Case& aCase : kCases)
	{
		ButtonWidget aButton(1, nullptr);
		aButton.mOverAlphaFadeInSpeed = aCase.mFadeIn;
		aButton.mOverAlphaSpeed = aCase.mFadeOut;
		// No manager keeps this flag here, so it is set by hand before each call that depends on
		// it.
		aButton.mIsOver = true;
		aButton.MouseEnter();
		for (int i = 0; i < aCase.mInSteps; i++)
		{
			EXPECT_LT(aButton.mOverAlpha, 1 - 1e-9) << aCase.mFadeIn << " step " << i;
			aButton.Update();
		}
		EXPECT_NEAR(aButton.mOverAlpha, aCase.mFadeIn > 0 ? 1.0 : 0.0, 1e-9) << aCase.mFadeIn;
		aButton.mIsOver = false;
		aButton.MouseLeave();
		// With a fade-in speed of 0 the alpha was still 0 while over. The check before the first
		// update then requires MouseLeave itself to raise it, so that 20 steps of 0.05 have
		// something to fade from.
		for (int i = 0; i < aCase.mOutSteps; i++)
		{
			EXPECT_GT(aButton.mOverAlpha, 1e-9) << aCase.mFadeOut << " step " << i;
			aButton.Update();
		}
		EXPECT_NEAR(aButton.mOverAlpha, 0.0, 1e-9) << aCase.mFadeOut;
		// Repeated steps can leave a tiny rounding remainder, hence the tolerance above. One more
		// update must end at exactly 0.
		aButton.Update();
		EXPECT_EQ(aButton.mOverAlpha, 0.0);
	}
}

class ButtonDrawTest : public ::testing::Test
{
protected:
	RecordingImage mScreen{400, 300};
	RecordingImage mStrip{80, 90};
	ButtonWidget mButton{3, nullptr};

	void SetUp() override
	{
		mStrip.mFilePath = "strip";
		mButton.mWidth = 80;
		mButton.mHeight = 30;
	}

	std::vector<std::string> Draw()
	{
		// Clearing first makes each returned list the record of one draw.
		mScreen.mCalls.clear();
		Graphics g(&mScreen);
		mButton.Draw(&g);
		return mScreen.Texts();
	}
};

TEST_F(ButtonDrawTest, PlainLookRaisesTheFrameAndPressedSinksIt)
{
	EXPECT_EQ(Draw(), (std::vector<std::string>{
						  "FillRect (0,0,80,30) rgba(212,212,212,255) 0", "FillRect (0,0,79,1) rgba(255,255,255,255) 0",
						  "FillRect (0,0,1,29) rgba(255,255,255,255) 0", "FillRect (0,29,80,1) rgba(0,0,0,255) 0",
						  "FillRect (79,0,1,30) rgba(0,0,0,255) 0", "FillRect (1,28,78,1) rgba(132,132,132,255) 0",
						  "FillRect (78,1,1,28) rgba(132,132,132,255) 0"}));
	mButton.mIsDown = true;
	mButton.mIsOver = true;
	EXPECT_EQ(Draw(), (std::vector<std::string>{
						  "FillRect (0,0,80,30) rgba(212,212,212,255) 0", "FillRect (0,0,79,1) rgba(0,0,0,255) 0",
						  "FillRect (0,0,1,29) rgba(0,0,0,255) 0", "FillRect (0,29,80,1) rgba(255,255,255,255) 0",
						  "FillRect (79,0,1,30) rgba(255,255,255,255) 0", "FillRect (1,1,77,1) rgba(132,132,132,255) 0",
						  "FillRect (1,1,1,27) rgba(132,132,132,255) 0"}));
	// Inverting a pressed button brings back the raised frame, whose last line is the same as in
	// the first list.
	mButton.mInverted = true;
	EXPECT_EQ(Draw().back(), "FillRect (78,1,1,28) rgba(132,132,132,255) 0");
	mButton.mBtnNoDraw = true;
	EXPECT_TRUE(Draw().empty());
}

TEST_F(ButtonDrawTest, LabelIsPlacedByJustificationAndMovesWhenPressed)
{
	FixedFont aFont;
	mButton.SetFont(&aFont);
	mButton.mLabel = "GO";
	mButton.mFrameNoDraw = true;
	mButton.SetColor(1, Color(9, 9, 9));
	const int kJustify[] = {0, 1, -1};
	for (int aJustify : kJustify)
	{
		// The label is written to the font's log, so the screen records nothing. The expected
		// positions fit a text 20 wide: 80 - 20 = 60 at the right and half of that in the middle.
		mButton.mLabelJustify = aJustify;
		EXPECT_TRUE(Draw().empty());
	}
	mButton.mIsOver = true;
	mButton.mIsDown = true;
	// The justification is still -1 from the loop, so the pressed label moves from 0,19 to 1,20
	// and takes colour 1.
	Draw();
	EXPECT_EQ(*aFont.mLog, (std::vector<std::string>{"'GO' 30,19 0,0,0", "'GO' 60,19 0,0,0", "'GO' 0,19 0,0,0",
													 "'GO' 1,20 9,9,9"}));
}

TEST_F(ButtonDrawTest, StateRectanglesDrawFromTheButtonImageWithoutStateImages)
{
	mButton.mButtonImage = &mStrip;
	mButton.mNormalRect = TRect<int>(0, 0, 80, 30);
	mButton.mOverRect = TRect<int>(0, 30, 80, 30);
	mButton.mDownRect = TRect<int>(0, 60, 80, 30);
	EXPECT_EQ(Draw(), (std::vector<std::string>{"Blt strip 0 0 (0,0,80,30) rgba(255,255,255,255) 0"}));
	mButton.mIsOver = true;
	EXPECT_EQ(Draw(), (std::vector<std::string>{"Blt strip 0 0 (0,30,80,30) rgba(255,255,255,255) 0"}));
	mButton.mIsDown = true;
	EXPECT_EQ(Draw(), (std::vector<std::string>{"Blt strip 0 0 (0,60,80,30) rgba(255,255,255,255) 0"}));
	mButton.mIsDown = false;
	mButton.mIsOver = false;
	// Neither over nor down, but still fading: the normal look is drawn first and the over look on
	// top with alpha 255 * 0.5, cut to 127.
	mButton.mOverAlpha = 0.5;
	EXPECT_EQ(Draw(), (std::vector<std::string>{"Blt strip 0 0 (0,0,80,30) rgba(255,255,255,255) 0",
												"Blt strip 0 0 (0,30,80,30) rgba(255,255,255,127) 0"}));
	mButton.mDisabledRect = TRect<int>(0, 0, 10, 10);
	// The fade is still at 0.5, yet the disabled look is drawn alone.
	mButton.mDisabled = true;
	EXPECT_EQ(Draw(), (std::vector<std::string>{"Blt strip 0 0 (0,0,10,10) rgba(255,255,255,255) 0"}));
}

TEST_F(ButtonDrawTest, PressedWithoutADownLookShowsTheOverLookOffsetByOne)
{
	RecordingImage anOver(80, 30);
	anOver.mFilePath = "over";
	mButton.mButtonImage = &mStrip;
	mButton.mOverImage = &anOver;
	mButton.mIsDown = true;
	mButton.mIsOver = true;
	EXPECT_EQ(Draw(), (std::vector<std::string>{"Blt over 1 1 (0,0,80,30) rgba(255,255,255,255) 0"}));
}

TEST(ButtonFontTest, SettingTheButtonsOwnFontKeepsOnePrivateCopy)
{
	FixedFont aFont;
	{
		ButtonWidget aButton(1, nullptr);
		aButton.SetFont(&aFont);
		// The count includes aFont, so 2 means one private copy. Setting the font again must free
		// the copy it replaces.
		aButton.SetFont(&aFont);
		EXPECT_EQ(FixedFont::sLiveCopies, 2);
		// The argument is the button's own copy, so it must not be freed before it has been used.
		aButton.SetFont(aButton.mFont);
		EXPECT_EQ(FixedFont::sLiveCopies, 2);
		EXPECT_NE(aButton.mFont, &aFont);
	}
	// The button has freed its copy on destruction, and aFont is left.
	EXPECT_EQ(FixedFont::sLiveCopies, 1);
}

} // namespace
} // namespace Fenwix
