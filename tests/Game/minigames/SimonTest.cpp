/*
 * Runs Simon's rules without a screen: a function giving the alpha of each button takes the place
 * of the hit test, and Update is stepped by hand. A stage is a playback, stepped through by
 * WatchPlayback, and then the entry of its buttons, each a press and release made by Enter. The
 * order matters, as presses during the playback are ignored. A finished stage deals a longer
 * sequence, and a wrong button plays the same one again.
 */
#include "minigames/Simon.h"

#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{

using namespace Fenwix;

// Opaque at the one button and clear at all others, as if the mouse were over theButton.
SimonRules::ButtonAlpha Over(int theButton)
{
	return [theButton](int theAsked) { return theAsked == theButton ? 255 : 0; };
}

int NoButton(int)
{
	return 0;
}

// Steps until the playback is over; the sounds it starts, with the step of the first one.
std::vector<int> WatchPlayback(SimonRules& theRules, int* theFirstSoundStep = nullptr)
{
	std::vector<int> aSounds;
	// The limit ends the loop even if the playback never does.
	for (int aStep = 1; aStep <= 2000 && theRules.IsPlayingBack(); ++aStep)
	{
		// Update gives the button whose sound starts in this step, or a negative number when none
		// does.
		int aSound = theRules.Update(1.0f, false);
		if (aSound < 0)
			continue;
		if (aSounds.empty() && theFirstSoundStep != nullptr)
			*theFirstSoundStep = aStep;
		aSounds.push_back(aSound);
	}
	return aSounds;
}

// Only works once the playback is over. The press holds and lights the button; it is the release
// over the same button that enters it.
SimonRules::Release Enter(SimonRules& theRules, int theButton)
{
	EXPECT_EQ(theRules.MouseDown(Over(theButton)), theButton);
	EXPECT_TRUE(theRules.IsLit(theButton));
	return theRules.MouseUp(Over(theButton));
}

TEST(SimonTest, FiveStagesOfThreeToSevenButtonsWinTheGame)
{
	for (unsigned aSeed = 1; aSeed <= 30; ++aSeed)
	{
		SCOPED_TRACE(aSeed);
		srand(aSeed);
		SimonRules aRules;
		EXPECT_EQ(aRules.Symbols(), 0);
		for (int aStage = 0; aStage < SimonRules::kStages; ++aStage)
		{
			// A copy, since the stage's last entry replaces the sequence.
			const std::vector<int> aSequence = aRules.Sequence();
			ASSERT_EQ(aSequence.size(), static_cast<size_t>(aStage + 3));
			for (size_t anIndex = 1; anIndex < aSequence.size(); ++anIndex)
				EXPECT_NE(aSequence[anIndex], aSequence[anIndex - 1]);
			// The first sound comes when the clock reaches 0: 4 / 0.015 is 266.7, so step 267, and
			// after a stage 1 / 0.015 is 66.7, so step 67.
			int aFirstSound = 0;
			EXPECT_EQ(WatchPlayback(aRules, &aFirstSound), aSequence);
			// -4 elements at the start, -1 after a stage, 0.015 a step.
			EXPECT_EQ(aFirstSound, aStage == 0 ? 267 : 67);
			// The last button is left out because its release ends the stage and has a result of
			// its own.
			for (size_t anIndex = 0; anIndex + 1 < aSequence.size(); ++anIndex)
				ASSERT_EQ(Enter(aRules, aSequence[anIndex]), SimonRules::RELEASE_ENTERED);
			SimonRules::Release aLast = Enter(aRules, aSequence.back());
			EXPECT_EQ(aLast, aStage + 1 < SimonRules::kStages ? SimonRules::RELEASE_STAGE : SimonRules::RELEASE_WON);
			EXPECT_EQ(aRules.Symbols(), aStage + 1);
		}
	}
}

TEST(SimonTest, ThePlaybackLightsEachButtonInTurnAndHoldsUnderABox)
{
	srand(4);
	SimonRules aRules;
	const std::vector<int> aSequence = aRules.Sequence();
	// Held updates stop the playback clock but not Time, which goes on by 0.01 a step.
	for (int aStep = 0; aStep < 100; ++aStep)
		EXPECT_EQ(aRules.Update(1.0f, true), -1);
	EXPECT_FLOAT_EQ(aRules.PlaybackTime(), -4.0f);
	EXPECT_NEAR(aRules.Time(), 1.0f, 1e-4f);
	// Element n is lit while the clock is between n and n + 1, so at 1.5 only the second one is.
	while (aRules.PlaybackTime() < 1.5f)
		aRules.Update(1.0f, false);
	for (int aButton = 0; aButton < SimonRules::kButtons; ++aButton)
		EXPECT_EQ(aRules.IsLit(aButton), aButton == aSequence[1]);
	// Presses during the playback are ignored and do not move the clock.
	const float aClock = aRules.PlaybackTime();
	EXPECT_EQ(aRules.MouseDown(Over(aSequence[1])), -1);
	EXPECT_EQ(aRules.Pushed(), -1);
	EXPECT_EQ(aRules.PlaybackTime(), aClock);
	EXPECT_EQ(aRules.MouseUp(Over(aSequence[1])), SimonRules::RELEASE_NOTHING);
	EXPECT_TRUE(aRules.Typed().empty());
}

TEST(SimonTest, AnIdleSequenceIsShownAgainAndEveryPressRestartsTheWait)
{
	srand(9);
	SimonRules aRules;
	WatchPlayback(aRules);
	const float aLength = static_cast<float>(aRules.Sequence().size());
	// A press on no button holds nothing but restarts the idle wait.
	for (int aStep = 0; aStep < 300; ++aStep)
		aRules.Update(1.0f, false);
	EXPECT_EQ(aRules.MouseDown(NoButton), -1);
	// The idle wait runs on the playback clock, and a press sets it back to the sequence's length,
	// where the playback ended.
	EXPECT_FLOAT_EQ(aRules.PlaybackTime(), aLength);
	int aReplayAt = 0;
	for (int aStep = 1; aStep <= 1000 && aReplayAt == 0; ++aStep)
	{
		aRules.Update(1.0f, false);
		if (aRules.IsPlayingBack())
			aReplayAt = aStep;
	}
	// The wait is ten elements long: 10 / 0.015 is 666.7, so the replay starts on step 667.
	EXPECT_EQ(aReplayAt, 667);
	EXPECT_TRUE(aRules.IsLit(aRules.Sequence()[0]));
	// The loop above may already have taken the first button's sound, so one fewer is allowed.
	EXPECT_GE(WatchPlayback(aRules).size(), aRules.Sequence().size() - 1);

	// Once something is entered the sequence is not shown again.
	Enter(aRules, aRules.Sequence()[0]);
	// 2000 steps are 30 elements' time, three times the idle wait.
	for (int aStep = 0; aStep < 2000; ++aStep)
		aRules.Update(1.0f, false);
	EXPECT_FALSE(aRules.IsPlayingBack());
}

TEST(SimonTest, AReleaseAwayFromTheButtonEntersNothing)
{
	srand(2);
	SimonRules aRules;
	WatchPlayback(aRules);
	const int aFirst = aRules.Sequence()[0];
	EXPECT_EQ(aRules.MouseDown(Over(aFirst)), aFirst);
	EXPECT_EQ(aRules.MouseUp(NoButton), SimonRules::RELEASE_NOTHING);
	EXPECT_EQ(aRules.Pushed(), -1);
	EXPECT_TRUE(aRules.Typed().empty());
	// The release elsewhere let go of the button without counting as a mistake, so the first
	// button is still the one expected.
	EXPECT_EQ(Enter(aRules, aFirst), SimonRules::RELEASE_ENTERED);
}

TEST(SimonTest, AWrongButtonPlaysTheSameStageAgain)
{
	CSerialization aStore;
	aStore.WriteI("simon_currentWord", 3);
	srand(6);
	SimonRules aRules;
	ASSERT_TRUE(aRules.Load(aStore));
	const std::vector<int> aSequence = aRules.Sequence();
	ASSERT_EQ(aSequence.size(), 7u);
	WatchPlayback(aRules);
	Enter(aRules, aSequence[0]);
	Enter(aRules, aSequence[1]);
	// The third entry is wrong, after two right ones that must be forgotten with it.
	EXPECT_EQ(Enter(aRules, (aSequence[2] + 1) % SimonRules::kButtons), SimonRules::RELEASE_WRONG);
	EXPECT_EQ(aRules.CurrentWord(), 3);
	EXPECT_EQ(aRules.Sequence(), aSequence);
	EXPECT_TRUE(aRules.Typed().empty());
	int aFirstSound = 0;
	EXPECT_EQ(WatchPlayback(aRules, &aFirstSound), aSequence);
	// A repeated stage has the short lead of one element, not the four of a new or loaded game.
	EXPECT_EQ(aFirstSound, 67);
}

TEST(SimonTest, TheStageSurvivesASaveAndTheSequenceIsDealtAnew)
{
	srand(12);
	SimonRules aRules;
	WatchPlayback(aRules);
	// Walks through a copy, because the last Enter deals the next sequence.
	for (int aButton : std::vector<int>(aRules.Sequence()))
		Enter(aRules, aButton);
	ASSERT_EQ(aRules.CurrentWord(), 0);
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.Read("simon_currentWord"), "0");
	EXPECT_EQ(aStore.GSerializationStorage.size(), 1u);

	SimonRules aLoaded;
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	EXPECT_EQ(aLoaded.CurrentWord(), 0);
	EXPECT_EQ(aLoaded.Symbols(), 1);
	// Only the stage number is saved; the load deals a new sequence of the length that belongs to
	// it, 4 after stage 0.
	EXPECT_EQ(aLoaded.Sequence().size(), 4u);
	EXPECT_FLOAT_EQ(aLoaded.PlaybackTime(), -4.0f);

	Fenwix::Test::ExpectDamagedSavesRefused(
		aStore,
		{
			{"simon_currentWord", "-2", "simon_currentWord"},
			{"simon_currentWord", "4", "simon_currentWord"},
			{"simon_currentWord", "x", "simon_currentWord"},
			{"simon_currentWord", "", "simon_currentWord"},
			{"simon_currentWord", "1.0", "simon_currentWord"},
		},
		[] { return SimonRules(); },
		[](const SimonRules& theRules) { return std::make_pair(theRules.CurrentWord(), theRules.Sequence()); });
	// A store without the value is refused as well.
	SimonRules aFresh;
	EXPECT_FALSE(aFresh.Load(CSerialization()));
}

TEST(SimonTest, SymbolsTurnRoundTheOverlayInNineLayers)
{
	const float anOverlayX = 500.0f;
	const float anOverlayY = 300.0f;
	std::vector<SimonSymbolDraw_t> aDraws = SimonRules::SymbolLayers(5, 0.0f, anOverlayX, anOverlayY, 255);
	// Nine layers of five symbols.
	ASSERT_EQ(aDraws.size(), 45u);
	for (const SimonSymbolDraw_t& aDraw : aDraws)
	{
		SCOPED_TRACE(std::to_string(aDraw.mLayer) + "/" + std::to_string(aDraw.mSymbol));
		if (aDraw.mLayer < 9)
		{
			// The lower layers grow denser by 25 a layer, from 25 at layer 1 to 200 at layer 8.
			EXPECT_EQ(aDraw.mAlpha, aDraw.mLayer * 25);
			EXPECT_EQ(aDraw.mBlue, 50);
			continue;
		}
		EXPECT_EQ(aDraw.mAlpha, 255);
		EXPECT_EQ(aDraw.mRed + aDraw.mGreen + aDraw.mBlue, 0);
		// The visible symbols sit 45 pixels from a point 10 pixels above the overlay, 72 degrees apart.
		double aDX = aDraw.mLeft + 30 - anOverlayX;
		// 40 is the 30 to the middle of the symbol's cell and the 10 by which the turning point
		// lies above the overlay.
		double aDY = aDraw.mTop + 40 - anOverlayY;
		EXPECT_NEAR(std::sqrt(aDX * aDX + aDY * aDY), 45.0, 1.5);
		// With x given first, the angle is measured from straight down. It may differ from the
		// expected one by whole turns, which the remainder below takes away.
		double anAngle = std::atan2(aDX, aDY) - (3.14159265358979 + 0.9 + aDraw.mSymbol * 2 * 3.14159265358979 / 5);
		EXPECT_NEAR(std::remainder(anAngle, 2 * 3.14159265358979), 0.0, 0.04);
	}
	EXPECT_EQ(SimonRules::SymbolLayers(0, 1.0f, 0.0f, 0.0f, 255).size(), 0u);
	// The lowest layer comes first, and its alpha is scaled by the one passed in: 128 * 25 / 255
	// gives 12 in whole numbers.
	EXPECT_EQ(SimonRules::SymbolLayers(2, 1.0f, 0.0f, 0.0f, 128)[0].mAlpha, 1 * 128 * 25 / 255);
}

} // namespace
