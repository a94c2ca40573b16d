/*
 * Checks how stray clicks add up to a penalty and what it costs. CountClick raises a count by one,
 * Decay lowers it by the time passed and reports a penalty that is due, and ApplyMisclickPenalty
 * charges the time or the hint meter. Time comes in as explicit steps, so no real clock is
 * involved.
 */
#include "play/MisclickCounter.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

// Three clicks on the scene theGap seconds apart, with the update steps of 10 ms between them and
// half a second after; the number of penalties.
int PenaltiesForThreeClicks(float theGap)
{
	MisclickCounter aCounter;
	int aPenalties = 0;
	// Adding 0.5 rounds to the nearest step before the cast truncates: 0.15 s gives 15 steps.
	int aStepsBetween = static_cast<int>(theGap * 100.0f + 0.5f);
	for (int aClick = 0; aClick < 3; aClick++)
	{
		aCounter.CountClick(false, 5);
		int aSteps = aClick < 2 ? aStepsBetween : 50;
		for (int i = 0; i < aSteps; i++)
			aPenalties += aCounter.Decay(0.01f, false);
	}
	return aPenalties;
}

TEST(MisclickCounterTest, ThreeQuickClicksArePunishedOnce)
{
	// The count loses 1 per second, so the third click brings it to about 2.6 at gaps of 0.2 s but
	// 2.4 at 0.3 s; the limit lies between.
	const struct
	{
		float mGap;
		int mPenalties;
	} aCases[] = {{0.0f, 1}, {0.15f, 1}, {0.2f, 1}, {0.3f, 0}, {1.0f, 0}};
	for (const auto& aCase : aCases)
		EXPECT_EQ(PenaltiesForThreeClicks(aCase.mGap), aCase.mPenalties) << aCase.mGap << " s apart";
}

TEST(MisclickCounterTest, OnlyClicksOfARunningGameWithCluesLeftCount)
{
	MisclickCounter aCounter;
	aCounter.CountClick(true, 5);
	aCounter.CountClick(false, 0);
	EXPECT_EQ(aCounter.Value(), 0.0f);
	for (int i = 0; i < 3; i++)
		aCounter.CountClick(false, 2);
	EXPECT_FALSE(aCounter.Decay(0.01f, true)) << "no penalty while paused";
	EXPECT_NEAR(aCounter.Value(), 2.99f, 1e-5f) << "the count still falls";
	// The paused step kept the count, so the first running step is punished and empties it.
	EXPECT_TRUE(aCounter.Decay(0.01f, false));
	EXPECT_EQ(aCounter.Value(), 0.0f);

	aCounter.CountClick(false, 2);
	aCounter.Clear();
	EXPECT_EQ(aCounter.Value(), 0.0f) << "a find forgives";
	EXPECT_FALSE(aCounter.Decay(5.0f, false));
	EXPECT_EQ(aCounter.Value(), 0.0f) << "never below 0";
	aCounter.SetValue(-2.0f);
	EXPECT_EQ(aCounter.Value(), 0.0f);
	aCounter.SetValue(1.5f);
	EXPECT_EQ(aCounter.Value(), 1.5f);
}

TEST(MisclickCounterTest, ThePenaltyCostsHalfAMinuteOrTheHintMeter)
{
	// The time left is held at 1 s or more: 30.5 would leave 0.5 and becomes 1.
	const struct
	{
		bool bRelaxed;
		float mTime;
		float mTimeAfter;
		float mHintAfter;
		const char* mMessage;
	} aCases[] = {
		{false, 2700.0f, 2670.0f, 0.6f, "STATUS2_TEXT"},
		{false, 30.5f, 1.0f, 0.6f, "STATUS2_TEXT"},
		{false, 12.0f, 1.0f, 0.6f, "STATUS2_TEXT"},
		{false, 0.5f, 1.0f, 0.6f, "STATUS2_TEXT"},
		{true, 2700.0f, 2700.0f, 0.0f, "STATUS2_TEXT_NOTIMER"},
	};
	for (const auto& aCase : aCases)
	{
		float aTime = aCase.mTime;
		float aHint = 0.6f;
		EXPECT_STREQ(ApplyMisclickPenalty(aCase.bRelaxed, aTime, aHint), aCase.mMessage);
		EXPECT_EQ(aTime, aCase.mTimeAfter) << aCase.mTime;
		EXPECT_EQ(aHint, aCase.mHintAfter) << aCase.mTime;
	}
}

} // namespace
