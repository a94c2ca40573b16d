/*
 * Tests a stopwatch that counts up and a countdown that runs out once, both advanced by steps of
 * which 1.0 stands for 0.01 seconds. The same steps go to both, and they must meet a bound on
 * exactly the step where the arithmetic says so, with no drift from summed floats.
 */
#include "minigames/GameTimer.h"

#include <gtest/gtest.h>

namespace
{

using namespace Fenwix;

// The step count is seconds / (0.01 * step): 0.2 s in steps of 2.5 is 0.2 / 0.025 = 8.
struct BoundCase
{
	float mSeconds;
	float mStep;
	int mReachedOn; // the step on which the time reaches the bound
};

// Seconds summed as 0.01 a step fall short of each of these bounds on its step.
const BoundCase kBounds[] = {
	{0.1f, 1.0f, 10}, {0.5f, 1.0f, 50}, {1.0f, 1.0f, 100}, {1.5f, 1.0f, 150},
	{2.0f, 1.0f, 200}, {0.1f, 0.5f, 20}, {0.2f, 2.5f, 8},
};

TEST(GameTimerTest, BoundsAreMetOnTheirExactStep)
{
	for (const BoundCase& aCase : kBounds)
	{
		SCOPED_TRACE(std::to_string(aCase.mSeconds) + " s in steps of " + std::to_string(aCase.mStep));
		Stopwatch aWatch;
		Countdown aDelay;
		aDelay.Start(aCase.mSeconds);
		for (int aStep = 1; aStep < aCase.mReachedOn; ++aStep)
		{
			aWatch.Advance(aCase.mStep);
			ASSERT_FALSE(aWatch.HasReached(aCase.mSeconds)) << aStep;
			ASSERT_FALSE(aDelay.RunDown(aCase.mStep)) << aStep;
			ASSERT_TRUE(aDelay.IsRunning());
		}
		aWatch.Advance(aCase.mStep);
		EXPECT_TRUE(aWatch.HasReached(aCase.mSeconds));
		EXPECT_FALSE(aWatch.IsPast(aCase.mSeconds));
		EXPECT_TRUE(aDelay.RunDown(aCase.mStep));
		EXPECT_FALSE(aDelay.IsRunning());

		// HasReached() includes the bound and IsPast() does not, so the latter needs one more
		// step.
		aWatch.Advance(aCase.mStep);
		EXPECT_TRUE(aWatch.IsPast(aCase.mSeconds));
		EXPECT_FALSE(aDelay.RunDown(aCase.mStep)) << "a delay runs out once";
	}
}

TEST(GameTimerTest, ACountdownRestsAtZeroAndShowsItsProgress)
{
	Countdown aDelay;
	EXPECT_FALSE(aDelay.IsRunning());
	EXPECT_EQ(aDelay.Progress(), 1.0f) << "none started";
	EXPECT_FALSE(aDelay.RunDown(1.0f));

	aDelay.Start(0.2f);
	EXPECT_EQ(aDelay.Progress(), 0.0f);
	aDelay.RunDown(5.0f);
	// Five hundredths of a second out of 0.2 are a quarter.
	EXPECT_EQ(aDelay.Progress(), 0.25f);
	EXPECT_FLOAT_EQ(aDelay.SecondsLeft(), 0.15f);
	EXPECT_TRUE(aDelay.RunDown(100.0f)) << "a step past the end runs it out";
	EXPECT_EQ(aDelay.SecondsLeft(), 0.0f);
	EXPECT_EQ(aDelay.Progress(), 1.0f);

	aDelay.Start(0.2f);
	aDelay.Stop();
	EXPECT_FALSE(aDelay.IsRunning());
	EXPECT_FALSE(aDelay.RunDown(1.0f));
}

TEST(GameTimerTest, CountsAreWholeOnTheStepThatCompletesThem)
{
	Stopwatch aWatch;
	for (int aStep = 0; aStep < 200; ++aStep)
		aWatch.Advance(1.0f);
	// Count() takes a rate per second: two seconds at 1.5 make 3. The comparison is exact, as a
	// count just under 3 would lose a whole unit when cut to an integer.
	EXPECT_EQ(aWatch.Count(1.5f), 3.0f);
	EXPECT_EQ(aWatch.Count(10.0f), 20.0f);
	EXPECT_EQ(aWatch.Seconds(), 2.0f);
	aWatch.Reset();
	aWatch.Advance(1.0f);
	EXPECT_FLOAT_EQ(aWatch.Count(5.0f), 0.05f);
	EXPECT_LT(aWatch.Count(5.0f), 1.0f);
}

} // namespace
