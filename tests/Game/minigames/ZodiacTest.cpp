/*
 * Tests the zodiac's rules without scene, host or sound, advancing time by hand through Update.
 * Buttons count from 0 here, so the right ones are 0, 4, 5, 8 and 10. A click starts a delayed
 * check, which wins, rejects and releases every button, or ends quietly when right buttons are
 * still lacking. The gate is tested apart, on plain lists of episode scenes.
 */
#include "minigames/Zodiac.h"

#include <gtest/gtest.h>

namespace
{

using namespace Fenwix;

// A press and a release over the same button, which is what starts a check.
void Click(ZodiacRules& theRules, int theButton)
{
	theRules.Press(theButton);
	theRules.Release(true);
}

// Steps until a check gives a result other than none, at most theLimit steps; the steps taken.
ZodiacRules::Check RunChecks(ZodiacRules& theRules, int theLimit, int& theSteps, bool theIsGateOpen = true)
{
	// On a result theSteps includes the step that gave it; when the limit runs out it is left at
	// theLimit + 1.
	for (theSteps = 1; theSteps <= theLimit; ++theSteps)
	{
		ZodiacRules::Check aCheck = theRules.Update(1.0f, false, theIsGateOpen);
		if (aCheck != ZodiacRules::CHECK_NONE)
			return aCheck;
	}
	return ZodiacRules::CHECK_NONE;
}

int PressedCount(const ZodiacRules& theRules)
{
	int aCount = 0;
	for (int aButton = 0; aButton < ZodiacRules::kButtons; ++aButton)
		aCount += theRules.IsPressed(aButton) ? 1 : 0;
	return aCount;
}

TEST(ZodiacTest, TheCodeWinsWithinASecondOfTheLastReleaseInAnyOrder)
{
	const int anOrder[] = {10, 5, 0, 8, 4};
	ZodiacRules aRules;
	int aSteps = 0;
	for (int aButton : anOrder)
	{
		Click(aRules, aButton);
		EXPECT_TRUE(aRules.IsCheckPending());
		// Fewer than five right buttons are neither rejected nor accepted.
		if (aButton != anOrder[4])
		{
			// 150 steps outlast the pending check, so the next click starts a new one and the
			// final count is not shortened by an old one.
			EXPECT_EQ(RunChecks(aRules, 150, aSteps), ZodiacRules::CHECK_NONE);
		}
	}
	EXPECT_EQ(PressedCount(aRules), 5);
	EXPECT_EQ(RunChecks(aRules, 1000, aSteps), ZodiacRules::CHECK_WON);
	EXPECT_EQ(aSteps, 100);
}

TEST(ZodiacTest, ABadButtonOrAClosedGateReleasesAll)
{
	ZodiacRules aRules;
	// Button 3 is the wrong one; the other five are the whole code.
	for (int aButton : {0, 4, 5, 8, 10, 3})
		Click(aRules, aButton);
	int aSteps = 0;
	EXPECT_EQ(RunChecks(aRules, 1000, aSteps), ZodiacRules::CHECK_REJECTED);
	EXPECT_EQ(PressedCount(aRules), 0);

	for (int aButton : {0, 4, 5, 8, 10})
		Click(aRules, aButton);
	// The right code again, so the closed gate alone causes this rejection.
	EXPECT_EQ(RunChecks(aRules, 1000, aSteps, false), ZodiacRules::CHECK_REJECTED);
	EXPECT_EQ(PressedCount(aRules), 0);
}

TEST(ZodiacTest, APendingCheckIsNotPutOffAndWaitsUnderABox)
{
	ZodiacRules aRules;
	Click(aRules, 1);
	for (int aStep = 0; aStep < 60; ++aStep)
		aRules.Update(1.0f, false, true);
	// Clicked 60 steps into the wait begun by button 1; it must not start the wait over.
	Click(aRules, 0);
	for (int aStep = 0; aStep < 500; ++aStep)
		EXPECT_EQ(aRules.Update(1.0f, true, true), ZodiacRules::CHECK_NONE);
	EXPECT_NEAR(aRules.Time(), 5.6f, 1e-3f);
	int aSteps = 0;
	EXPECT_EQ(RunChecks(aRules, 1000, aSteps), ZodiacRules::CHECK_REJECTED);
	// The 500 steps under the box don't count: 60 before it and 40 after it make the usual 100.
	EXPECT_EQ(aSteps, 40);
}

TEST(ZodiacTest, TheHeldButtonFollowsTheMouseAndAReleaseAwayStartsNoCheck)
{
	ZodiacRules aRules;
	aRules.Press(6);
	EXPECT_TRUE(aRules.IsPressed(6));
	EXPECT_FALSE(aRules.Drag(false));
	EXPECT_FALSE(aRules.IsPressed(6));
	EXPECT_TRUE(aRules.Drag(true));
	EXPECT_FALSE(aRules.Drag(false));
	EXPECT_FALSE(aRules.Release(false));
	EXPECT_FALSE(aRules.IsPressed(6));
	EXPECT_FALSE(aRules.IsCheckPending());
	EXPECT_EQ(aRules.Held(), -1);
	// With nothing held, moving back over the button must not press it again.
	EXPECT_FALSE(aRules.Drag(true));

	// Another pickable object is held and hidden alike, and its release starts a check that finds
	// no button to reject.
	aRules.Press(ZodiacRules::kOtherObject);
	EXPECT_TRUE(aRules.Release(true));
	EXPECT_TRUE(aRules.IsCheckPending());
	EXPECT_EQ(PressedCount(aRules), 0);
	int aSteps = 0;
	EXPECT_EQ(RunChecks(aRules, 200, aSteps), ZodiacRules::CHECK_NONE);
	EXPECT_FALSE(aRules.IsCheckPending());
	// A press on no object leaves nothing held.
	aRules.Press(-1);
	EXPECT_EQ(aRules.Held(), -1);
}

TEST(ZodiacTest, TheGateReadsOnlyTheEpisodesSecondScene)
{
	struct GateCase
	{
		const char* mWhat;
		std::vector<EpisodeScene_t> mScenes;
		int mHost;
		bool mIsOpen;
	};
	const EpisodeScene_t aDone;
	EpisodeScene_t aClues;
	aClues.mClues = 2;
	EpisodeScene_t aPuzzle;
	aPuzzle.mPuzzleLevel = 19;
	// Any game object will do: only whether one is attached counts.
	const CEventListener aGame(LISTENER_PRISM);
	EpisodeScene_t aRunning;
	aRunning.mGame = &aGame;
	// The first case has an unfinished first scene and the third-scene case an unfinished third,
	// yet both are open. With one scene or none there is no second to read.
	const GateCase aCases[] = {
		{"second scene done", {aClues, aDone}, 0, true},
		{"clues left", {aDone, aClues}, 0, false},
		{"a game to open", {aDone, aPuzzle}, 0, false},
		{"a game running", {aDone, aRunning}, 0, false},
		{"a third scene unfinished", {aDone, aDone, aClues}, 0, true},
		{"one scene", {aRunning}, 0, true},
		{"no scenes", {}, -1, true},
		{"the zodiac in the second scene", {aDone, aRunning}, 1, true},
	};
	for (const GateCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mWhat);
		EXPECT_EQ(ZodiacRules::IsGateOpen(aCase.mScenes, aCase.mHost), aCase.mIsOpen);
	}
}

} // namespace
