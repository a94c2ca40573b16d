/*
 * Moves a page effect along by its counter fT and checks when it may restart, how long it blocks
 * and what it draws. PageEffect puts the counter back to 0, Update moves it on, and at 800 the
 * effect has ended.
 */
#include "shell/PageCurl.h"

#include "graphics/Graphics.h"
#include "shell/EventListener.h"
#include "support/RecordingImage.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

TEST(PageCurlTest, RestartsOnlyAfterTheBlockingPartAndNeverForANullListener)
{
	CEventListener aScreen(LISTENER_SCREEN_SELECT);
	struct Case
	{
		float mT;
		CEventListener* mListener;
		float mExpected;
	};
	const Case CASES[] = {{800, &aScreen, 0}, {300, &aScreen, 0}, {299, &aScreen, 299}, {800, nullptr, 800}};
	for (const Case& aCase : CASES)
	{
		PageCurl aCurl;
		aCurl.fT = aCase.mT;
		aCurl.PageEffect(aCase.mListener);
		EXPECT_EQ(aCurl.fT, aCase.mExpected) << aCase.mT;
	}
}

TEST(PageCurlTest, BlocksForTenStepsAndEndsAfterTwentySeven)
{
	CEventListener aScreen(LISTENER_SCREEN_SELECT);
	PageCurl aCurl;
	EXPECT_FALSE(aCurl.IsPageEffect());
	aCurl.PageEffect(&aScreen);
	int aBlocked = 0;
	int aSteps = 0;
	// Steps of 30 fit both counts: ten of them take fT from 0 to 300, and 27 take it to 810, the
	// first value past 800.
	for (; aCurl.fT < 800; aSteps++)
	{
		aBlocked += aCurl.IsPageEffect() ? 1 : 0;
		aCurl.Update(1.0f);
	}
	EXPECT_EQ(aBlocked, 10);
	EXPECT_EQ(aSteps, 27);
}

} // namespace

namespace
{

TEST(PageCurlTest, FadesFromBlackAndDrawsNothingWhenIdle)
{
	RecordingImage aScreen(1024, 768);
	Graphics g(&aScreen);
	PageCurl aCurl;
	aCurl.Draw(&g);
	EXPECT_TRUE(aScreen.mCalls.empty());
	// Half of 800 leaves half of 255 as the alpha, cut to 127.
	aCurl.fT = 400;
	aCurl.Draw(&g);
	ASSERT_EQ(aScreen.mCalls.size(), 1u);
	EXPECT_EQ(aScreen.mCalls[0].mText, "FillRect (0,0,1024,768) rgba(0,0,0,127) 0");
}

} // namespace
