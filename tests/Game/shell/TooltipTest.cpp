/*
 * Checks where a tooltip is placed, how it opens, closes and draws its arrow, and that one at most
 * is open through showTooltipDialog. Placement is tested as plain arithmetic with Tooltip::Place,
 * without a running game. The other tests use the game fixture: they open a tooltip, let mDriver
 * run update steps and watch the shared pointer Tooltip::mTooltipBox, which becomes null once the
 * tooltip has gone. Tooltips built directly as local objects leave that pointer alone.
 */
#include "shell/Tooltip.h"

#include "gamesupport/GameFixture.h"
#include "images/Image.h"
#include "shell/BigMessage.h"
#include "common/Corvane.h"
#include "graphics/Graphics.h"
#include "support/RecordingImage.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using Fenwix::Test::GameFixture;

namespace
{

// A 300 by 150 box with 40 by 40 arrow cels in a 1024 by 768 area: below the tip for tips above
// y = 375, above it for tips below y = 393, level between.
TEST(TooltipPlaceTest, BoxTakesTheRoomierSideAndMovesOffTheEdges)
{
	struct Case
	{
		int mTipX;
		int mTipY;
		TooltipPlacement_t mExpected;
	};
	// Tip (900, 384) puts the box at 900 - 20 - 300 = 580 and 384 - 75 = 309, and tip x = 100 puts
	// it at 100 + 20 = 120. Above or below, a gap of 13 stays: 50 + 13 = 63 and 740 - 13 - 150 =
	// 577. At tip y = 375 the level box has 300 free above it, at 393 it has 300 free below, and
	// one pixel further it leaves the level place.
	const Case CASES[] = {
		{900, 384, {580, 309, 0}}, {900, 50, {580, 63, 1}}, {900, 740, {580, 577, 2}},
		{100, 740, {120, 577, 3}}, {100, 50, {120, 63, 4}}, {100, 384, {120, 309, 5}},
		{512, 384, {192, 309, 0}}, {100, 374, {120, 387, 4}}, {100, 375, {120, 300, 5}},
		{100, 393, {120, 318, 5}}, {100, 394, {120, 231, 3}},
	};
	for (const Case& aCase : CASES)
	{
		TooltipPlacement_t aPlace = Tooltip::Place(aCase.mTipX, aCase.mTipY, 300, 150, 40, 40, 1024, 768);
		EXPECT_EQ(aPlace.mDlgX, aCase.mExpected.mDlgX) << aCase.mTipX << "," << aCase.mTipY;
		EXPECT_EQ(aPlace.mDlgY, aCase.mExpected.mDlgY) << aCase.mTipX << "," << aCase.mTipY;
		EXPECT_EQ(aPlace.mArrowID, aCase.mExpected.mArrowID) << aCase.mTipX << "," << aCase.mTipY;
	}
}

class TooltipTest : public GameFixture
{
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		// A skip in the base SetUp only returns to this point, so the loading has to be held back
		// here.
		if (!IsSkipped())
			LoadMainGroup();
	}

	// Update steps until the open tooltip has removed itself; -1 when it stays past theMaxSteps.
	int StepsUntilClosed(int theMaxSteps)
	{
		for (int aSteps = 0; aSteps < theMaxSteps; aSteps++)
		{
			// The shared pointer is asked, not one kept by the test, because the tooltip is gone
			// after closing. Asking before each step makes an already closed tooltip count as 0.
			if (Tooltip::mTooltipBox == nullptr)
				return aSteps;
			if (!mDriver->RunUpdates(1))
				return -1;
		}
		return -1;
	}
};

TEST_F(TooltipTest, ClosesByItselfAfterFiveSecondsAndItsFadeOut)
{
	EXPECT_FALSE(Tooltip::showTooltipDialog("Look here", "Tip", 500, 300));
	ASSERT_TRUE(Tooltip::IsTooltipBox());
	Tooltip* aTooltip = Tooltip::mTooltipBox;
	// While a tooltip is open a second request changes nothing: the same object stays, with its
	// old tip.
	EXPECT_FALSE(Tooltip::showTooltipDialog("Another", "Tip", 100, 100));
	EXPECT_EQ(Tooltip::mTooltipBox, aTooltip);
	EXPECT_EQ(aTooltip->mTipX, 500);
	int H = IMAGE_TOOLTIP->GetHeight();
	// 500 steps are the five seconds, and the box then shrinks by 6 a step. The fade-in adds
	// nothing to the sum, so it runs within the 500.
	EXPECT_NEAR(StepsUntilClosed(2000), 500 + H / 6, 2);
}

TEST_F(TooltipTest, SizedWithoutItsTopStripUnlessTheTipIsAboveIt)
{
	int W = IMAGE_TOOLTIP->GetWidth();
	int H = IMAGE_TOOLTIP->GetHeight();
	for (int aTipY : {50, 384})
	{
		Tooltip aTooltip("text", "caption", 500, aTipY, false);
		EXPECT_EQ(aTooltip.mWidth, W);
		EXPECT_EQ(aTooltip.mHeight, H - 30);
		EXPECT_EQ(aTooltip.mX, aTooltip.mDlgX);
		// A tip above the box keeps the 30 pixel strip at the top; otherwise the widget starts 30
		// lower.
		EXPECT_EQ(aTooltip.mY, aTipY < aTooltip.mDlgY ? aTooltip.mDlgY : aTooltip.mDlgY + 30) << aTipY;
	}
	EXPECT_EQ(Tooltip::mTooltipBox, nullptr);
}

TEST_F(TooltipTest, ClickOrKeyAsksToCloseAndTheFadeInFinishesFirst)
{
	for (bool byKey : {false, true})
	{
		Tooltip::showTooltipDialog("Look here", "Tip", 500, 300);
		Tooltip* aTooltip = Tooltip::mTooltipBox;
		ASSERT_NE(aTooltip, nullptr);
		if (byKey)
			aTooltip->KeyDown(SDLK_SPACE);
		else
			aTooltip->MouseDown(5, 5, 1);
		int H = IMAGE_TOOLTIP->GetHeight();
		// Growing by 4 and shrinking by 6 a step, both rounded up: a height of 100 would take 103
		// / 4 = 25 and 105 / 6 = 17 steps. Closing fully here also lets the second round open a
		// new tooltip.
		EXPECT_NEAR(StepsUntilClosed(2000), (H + 3) / 4 + (H + 5) / 6, 2);
	}
}

TEST_F(TooltipTest, OpeningAMessageBoxClosesTheTooltip)
{
	int aStart = mApp->mUpdateCount;
	Tooltip::showTooltipDialog("Look here", "Tip", 500, 300);
	// The key is queued before the message box opens, since the next call hands back its answer
	// only when the box is done.
	mDriver->KeyDown(aStart + 2, SDLK_RETURN);
	EXPECT_TRUE(BigMessage::showMessageDialog("Found it.", "Clue", false));
	EXPECT_GE(StepsUntilClosed(2000), 0);
	// Well before its five seconds are up.
	EXPECT_LT(mApp->mUpdateCount - aStart, 200);
}

TEST_F(TooltipTest, ArrowCelTouchesTheTipInScreenCoordinates)
{
	int cw = IMAGE_TOOLTIP_ARROWS->GetCelWidth();
	int ch = IMAGE_TOOLTIP_ARROWS->GetCelHeight();
	struct Case
	{
		int mTipX;
		int mTipY;
		int mArrow;
		int mCelX;
		int mCelY;
	};
	// The generated box is too tall to stay level with any tip, so the level arrows are set by hand.
	const Case CASES[] = {
		{900, 384, 0, 900 - cw, 384 - ch / 2}, {900, 50, 1, 900 - cw, 50}, {900, 740, 2, 900 - cw, 740 - ch},
		{100, 740, 3, 100, 740 - ch},		   {100, 50, 4, 100, 50},	   {100, 384, 5, 100, 384 - ch / 2},
	};
	for (const Case& aCase : CASES)
	{
		Tooltip aTooltip("text", "caption", aCase.mTipX, aCase.mTipY, false);
		aTooltip.mArrowID = aCase.mArrow;
		// No update runs here to grow the box, so its full size is set directly.
		aTooltip.fSize = (float)IMAGE_TOOLTIP->GetHeight();
		RecordingImage aScreen(1024, 768);
		Graphics g(&aScreen);
		// The tooltip draws relative to its own corner; with this shift the recorded numbers are
		// screen positions.
		g.Translate(aTooltip.mX, aTooltip.mY);
		aTooltip.Draw(&g);
		ASSERT_FALSE(aScreen.mCalls.empty());
		const RecordedCall& anArrow = aScreen.mCalls[0];
		EXPECT_EQ(anArrow.mImage, IMAGE_TOOLTIP_ARROWS);
		ASSERT_GE(anArrow.mNumbers.size(), 4u);
		EXPECT_EQ(anArrow.mNumbers[0], aCase.mCelX) << anArrow.mText;
		EXPECT_EQ(anArrow.mNumbers[1], aCase.mCelY) << anArrow.mText;
	}
}

TEST_F(TooltipTest, OpenTooltipGoesWithTheApplication)
{
	Tooltip::showTooltipDialog("Look here", "Tip", 500, 300);
	ASSERT_TRUE(mDriver->RunUpdates(3));
	mDriver.reset();
	mApp.reset();
	// A pointer left over here would make the next showTooltipDialog believe that a tooltip is
	// still open.
	EXPECT_EQ(Tooltip::mTooltipBox, nullptr);
}

} // namespace
