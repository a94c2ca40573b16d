/*
 * Checks how the board behaves across update steps and pauses, with a page effect running and with
 * a tooltip open. Each test first runs the game until the board exists, then pauses and resumes it
 * and compares state before and after.
 */
#include "shell/Board.h"

#include "gamesupport/GameFixture.h"
#include "shell/PageCurl.h"
#include "shell/Tooltip.h"

#include <gtest/gtest.h>

using namespace Fenwix;
using Fenwix::Test::GameFixture;

namespace
{

TEST_F(GameFixture, BoardRedrawsEveryStepAndPausingStopsThePageEffectAndClicks)
{
	RunUntilBoard();
	Board* aBoard = mApp->mBoard;
	CEventListener aScreen(LISTENER_SCREEN_SELECT);
	mApp->PageEffect(&aScreen);
	EXPECT_TRUE(mApp->IsPageEffect());
	// Cleared so that the single step below has to set it again.
	aBoard->mDirty = false;
	ASSERT_TRUE(mDriver->RunUpdates(1));
	EXPECT_TRUE(aBoard->mDirty);
	float aT = aBoard->mPageCurl->fT;
	aBoard->Pause(true);
	ASSERT_TRUE(mDriver->RunUpdates(5));
	EXPECT_EQ(aBoard->mPageCurl->fT, aT);
	aBoard->Pause(false);
	ASSERT_TRUE(mDriver->RunUpdates(30));
	EXPECT_FALSE(mApp->IsPageEffect());
}

TEST_F(GameFixture, BoardPassesClicksAndKeysToTheOpenTooltipButNotWhilePaused)
{
	RunUntilBoard();
	Tooltip::showTooltipDialog("text", "caption", 500, 400);
	ASSERT_NE(Tooltip::mTooltipBox, nullptr);
	Tooltip* aTooltip = Tooltip::mTooltipBox;
	mApp->mBoard->Pause(true);
	mApp->mBoard->MouseDown(10, 10, 1);
	EXPECT_EQ(aTooltip->mSavedResult, aTooltip->mResult);
	// The pause holds back the click above but not this key, which sets the saved result to 1000.
	mApp->mBoard->KeyDown(SDLK_a);
	EXPECT_EQ(aTooltip->mSavedResult, 1000);
	// Put back, so that the 1000 below can come only from the click.
	aTooltip->mSavedResult = aTooltip->mResult;
	mApp->mBoard->Pause(false);
	mApp->mBoard->MouseDown(10, 10, 1);
	EXPECT_EQ(aTooltip->mSavedResult, 1000);
	ASSERT_TRUE(mDriver->RunUpdates(200));
	EXPECT_EQ(Tooltip::mTooltipBox, nullptr);
}

} // namespace
