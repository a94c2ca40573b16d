#include "play/PlayClock.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

TEST(PlayClockTest, TheShownTimeCatchesUpFasterTheFurtherBehindItIs)
{
	const struct
	{
		float mGap;
		float mPerSecond; // seconds the shown time loses per second of play
	} aCases[] = {
		{0.0f, 0.0f},   {-3.0f, 0.0f},  {0.5f, 1.0f},   {0.99f, 1.0f},  {1.0f, 25.0f},  {9.9f, 25.0f},
		{10.0f, 50.0f}, {19.9f, 50.0f}, {20.0f, 75.0f}, {29.9f, 75.0f}, {30.0f, 100.0f}, {500.0f, 100.0f},
	};
	for (const auto& aCase : aCases)
		EXPECT_FLOAT_EQ(ClockCatchUp(aCase.mGap, 100.0f), aCase.mPerSecond) << aCase.mGap;
	EXPECT_FLOAT_EQ(ClockCatchUp(15.0f, 1.0f), 0.5f) << "one 10 ms step";
}

TEST(PlayClockTest, APenaltyRunsDownVisiblyThenTheClockKeepsRealTime)
{
	float aTime = 120.0f;
	float aShown = 150.0f;
	float aPrevious = aShown;
	int aSteps = 0;
	while (aShown - aTime >= 1.0f && aSteps < 1000)
	{
		EXPECT_FALSE(RunCountdown(aTime, aShown, 1.0f));
		EXPECT_LT(aShown, aPrevious);
		aPrevious = aShown;
		aSteps++;
	}
	// 0.75 s per 10 ms step from a gap of 20 s up, 0.5 from 10 and 0.25 from 1, the real clock
	// running meanwhile: the 30 s are gone in under a second.
	EXPECT_NEAR(aSteps, 72, 2);
	float aGap = aShown - aTime;
	EXPECT_GT(aGap, 0.0f);
	for (int i = 0; i < 500; i++)
		RunCountdown(aTime, aShown, 1.0f);
	EXPECT_NEAR(aShown - aTime, aGap, 1e-3f) << "within a second it follows in real time, never below";
	EXPECT_NEAR(aTime, 120.0f - (aSteps + 500) * 0.01f, 0.01f);
}

TEST(PlayClockTest, TheCountdownEndsWhenTheShownTimeReachesZero)
{
	float aTime = 0.015f;
	float aShown = 0.015f;
	EXPECT_FALSE(RunCountdown(aTime, aShown, 1.0f));
	EXPECT_TRUE(RunCountdown(aTime, aShown, 1.0f));
	EXPECT_EQ(aTime, 0.0f);
	EXPECT_EQ(aShown, 0.0f);

	aTime = 0.0f;
	aShown = 3.0f; // the real time is out, the clock still shows 3 s: it runs down to 0 first
	int aSteps = 1;
	while (!RunCountdown(aTime, aShown, 1.0f) && aSteps < 1000)
		aSteps++;
	EXPECT_EQ(aTime, 0.0f);
	EXPECT_NEAR(aSteps, 84, 2) << "2.25 s at 25/s, then the last 0.75 s in real time";
}

TEST(PlayClockTest, TheHintMeterFillsInTwoMinutesOrTwoSecondsWithTheCheat)
{
	for (bool bCheat : {false, true})
	{
		float aHint = 0.5f;
		float aBlink = 0.3f;
		int aRefills = 0;
		int aSteps = 0;
		for (; aSteps < 20000 && aRefills == 0; aSteps++)
			aRefills += RefillHintMeter(aHint, aBlink, 0.01f, bCheat);
		EXPECT_NEAR(aSteps, bCheat ? 100 : 6000, 1) << "half a meter";
		EXPECT_EQ(aHint, 1.0f);
		EXPECT_EQ(aBlink, 1.0f);
		for (int i = 0; i < 150; i++)
			aRefills += RefillHintMeter(aHint, aBlink, 0.01f, bCheat);
		EXPECT_EQ(aRefills, 1) << "a full meter only blinks";
		EXPECT_EQ(aBlink, 0.0f);
	}
	float aHint = 0.2f;
	float aBlink = 0.7f;
	RefillHintMeter(aHint, aBlink, 0.01f, false);
	EXPECT_EQ(aBlink, 0.0f) << "an emptied meter stops blinking";
}

} // namespace
