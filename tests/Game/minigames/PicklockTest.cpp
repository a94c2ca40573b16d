/*
 * Checks the rules of the lock game without a window, pictures or sound, on a small hand-made
 * scene. A test presses on an object index, drags, optionally runs updates and releases; the
 * release judges the height, while the updates move pins, pick and lock. The codes are random, so
 * expected results are derived from Code() instead of being written down, and srand makes most
 * runs repeatable. Saving and loading are covered both for a game under way and for damaged data
 * that has to be refused.
 */
#include "minigames/Picklock.h"

#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using namespace Fenwix;

// A lock scene: "Field", "lock", "picklock", then the five pins, 160 pixels high, resting with
// their bottom edge on y 500.
const int kLock = 1;
// These are indexes into mObjects, and the hit index given to MouseDown counts the same way.
const int kPick = 2;
const int kFirstBar = 3;
const float kRestY = 420.0f;
const float kTopY = 230.0f;

// Objects 0 to 7 are the field, the lock, the pick and the pins at x 260, 320, 380, 440 and 500.
// Positions are centres, so a pin at y 420 with half height 80 ends at 500.
PicklockScene_t LockScene()
{
	PicklockScene_t aScene;
	aScene.mObjects = {{700, 100}, {420, 380}, {300, 600}};
	for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
	{
		aScene.mObjects.push_back({260.0f + 60 * aPin, kRestY});
		aScene.mBar[aPin] = kFirstBar + aPin;
		aScene.mBarHalfHeight[aPin] = 80;
	}
	aScene.mPick = kPick;
	aScene.mLock = kLock;
	aScene.mPickHalfWidth = 60;
	aScene.mPickHalfHeight = 20;
	return aScene;
}

float PinY(const PicklockRules& theRules, int thePin)
{
	return theRules.Objects()[kFirstBar + thePin].mY;
}

// Takes the current pin at (300, 450), drags it theLift pixels up and releases it.
PicklockRules::Release Lift(PicklockRules& theRules, int theLift, int theHoldSteps = 0)
{
	// The caller says which object lies under the mouse; the coordinates only give the start of
	// the drag.
	EXPECT_TRUE(theRules.MouseDown(300, 450, kFirstBar + theRules.Current()));
	theRules.MouseMove(300, 450 - theLift);
	// With no hold steps the pin has not moved at all, yet the release still counts the full drag:
	// the height comes from the mouse and not from the eased position.
	for (int aStep = 0; aStep < theHoldSteps; ++aStep)
		theRules.Update(1.0f, false);
	return theRules.MouseUp();
}

// The lift that sets pin thePin right.
int RightLift(const PicklockRules& theRules, int thePin)
{
	// Code 3 takes one step of 20 pixels and code 0 takes four, which is 80.
	return (4 - theRules.Code(thePin)) * 20;
}

// Each full 20 pixels takes 1 off the level, which starts at 4.5 and stops at 0.5; the height is
// the level less 0.5. A lift of 59 holds two full steps, so the level is 2.5 and the height 2.
// Less than one step, or a drag downwards, gives no height, shown as -1.
TEST(PicklockTest, LiftsOfTwentyPixelStepsGiveTheHeights)
{
	struct LiftCase
	{
		int mLift;
		float mLevel;
		int mHeight;
	};
	const LiftCase aCases[] = {
		{0, 4.5f, -1},  {19, 4.5f, -1}, {20, 3.5f, 3}, {39, 3.5f, 3},   {40, 2.5f, 2},   {59, 2.5f, 2},
		{60, 1.5f, 1},  {80, 0.5f, 0},  {79, 1.5f, 1}, {300, 0.5f, 0}, {-60, 4.5f, -1},
	};
	for (const LiftCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mLift);
		// New rules for each case, because a release changes the current pin. The code may differ
		// each time, so the expected result is worked out from it.
		PicklockRules aRules(LockScene());
		ASSERT_TRUE(aRules.MouseDown(300, 450, kFirstBar));
		aRules.MouseMove(300, 450 - aCase.mLift);
		EXPECT_EQ(aRules.Level(), aCase.mLevel);
		// A height of -1 matches no code, as codes run from 0 to 3.
		const bool isRight = aCase.mHeight == aRules.Code(0);
		EXPECT_EQ(aRules.MouseUp(), isRight ? PicklockRules::RELEASE_SET : PicklockRules::RELEASE_RESET);
		EXPECT_EQ(aRules.Current(), isRight ? 1 : 0);
		EXPECT_EQ(aRules.Selected(0), isRight ? aCase.mHeight : -1);
	}
}

TEST(PicklockTest, OnlyTheCurrentPinCanBeTaken)
{
	srand(3);
	PicklockRules aRules(LockScene());
	EXPECT_TRUE(aRules.IsComplete());
	EXPECT_FALSE(aRules.MouseDown(300, 450, kFirstBar + 1));
	// An index of -1 stands for a press that hit no object.
	EXPECT_FALSE(aRules.MouseDown(300, 450, -1));
	EXPECT_EQ(aRules.MouseUp(), PicklockRules::RELEASE_NOTHING);
	ASSERT_EQ(Lift(aRules, RightLift(aRules, 0)), PicklockRules::RELEASE_SET);
	// A pin that is set cannot be taken again; the turn has passed to the next one.
	EXPECT_FALSE(aRules.MouseDown(300, 450, kFirstBar));
	EXPECT_TRUE(aRules.MouseDown(300, 450, kFirstBar + 1));
}

TEST(PicklockTest, AWrongHeightResetsEveryPinAndTheWrongOnesFallBack)
{
	srand(7);
	PicklockRules aRules(LockScene());
	// Sixty steps bring the pin almost to its place: a lift of 20 aims at 400, and a tenth of the
	// remaining way per step leaves it less than 0.1 short.
	ASSERT_EQ(Lift(aRules, RightLift(aRules, 0), 60), PicklockRules::RELEASE_SET);
	ASSERT_EQ(Lift(aRules, RightLift(aRules, 1), 60), PicklockRules::RELEASE_SET);
	const float aRaised = PinY(aRules, 1);
	EXPECT_LT(aRaised, kRestY - 10);
	// Right pins stay up while the others fall (those lying at the bottom land no more).
	for (int aStep = 0; aStep < 50; ++aStep)
		EXPECT_EQ(aRules.Update(1.0f, false).mLandings, 0);
	EXPECT_EQ(PinY(aRules, 1), aRaised);

	// One step further than the right lift, or back to 20 when that is already the highest, so the
	// value is a real height but a wrong one.
	const int aWrong = RightLift(aRules, 2) == 80 ? 20 : RightLift(aRules, 2) + 20;
	EXPECT_EQ(Lift(aRules, aWrong, 60), PicklockRules::RELEASE_RESET);
	EXPECT_EQ(aRules.Current(), 0);
	for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
		EXPECT_EQ(aRules.Selected(aPin), -1);
	int aLandings = 0;
	for (int aStep = 0; aStep < 200; ++aStep)
		aLandings += aRules.Update(1.0f, false).mLandings;
	// The two pins that had been set and the wrong one fall; the last two were lying at the bottom
	// and count no landing.
	EXPECT_EQ(aLandings, 3);
	for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
		EXPECT_EQ(PinY(aRules, aPin), kRestY);
}

TEST(PicklockTest, PinAndPickEaseTowardTheirPlaces)
{
	srand(1);
	PicklockRules aRules(LockScene());
	// A complete scene puts the pick at its resting place at once, whatever position the scene
	// gave it, here (300, 600).
	EXPECT_EQ(aRules.Objects()[kPick].mX, 157.0f);
	EXPECT_EQ(aRules.Objects()[kPick].mY, 505.0f);
	ASSERT_TRUE(aRules.MouseDown(300, 450, kFirstBar));
	aRules.MouseMove(300, 410); // level 2.5: the bottom edge goes to 460
	aRules.Update(1.0f, false);
	// A tenth of the way per step: the centre aims at 460 - 80 = 380, so the first step goes from
	// 420 to 416.
	EXPECT_FLOAT_EQ(PinY(aRules, 0), kRestY + (380.0f - kRestY) * 0.1f);
	// The pick aims at the pin's x less its own half width, 260 - 60 = 200, and so moves from 157
	// to 161.3.
	EXPECT_FLOAT_EQ(aRules.Objects()[kPick].mX, 157.0f + (200.0f - 157.0f) * 0.1f);
	// The pick follows the bottom edge of the pin after the pin's own move: 416 + 80 = 496 takes
	// it from 505 to 504.1. Moving the pick first would give another value.
	EXPECT_FLOAT_EQ(aRules.Objects()[kPick].mY, 505.0f + (PinY(aRules, 0) + 80.0f - 505.0f) * 0.1f);
	for (int aStep = 0; aStep < 300; ++aStep)
		aRules.Update(1.0f, false);
	EXPECT_NEAR(PinY(aRules, 0), 380.0f, 0.01f);
	EXPECT_NEAR(aRules.Objects()[kPick].mY, 460.0f, 0.01f);
	aRules.MouseUp();
	for (int aStep = 0; aStep < 300; ++aStep)
		aRules.Update(1.0f, false);
	EXPECT_NEAR(aRules.Objects()[kPick].mX, 157.0f, 0.01f);
	EXPECT_NEAR(aRules.Objects()[kPick].mY, 505.0f, 0.01f);
}

TEST(PicklockTest, FiveRightPinsSpringUpAndTheLockSlidesAway)
{
	srand(11);
	PicklockRules aRules(LockScene());
	// Stops before the last pin, whose release has a result of its own.
	for (int aPin = 0; aPin + 1 < PicklockRules::kPins; ++aPin)
		ASSERT_EQ(Lift(aRules, RightLift(aRules, aPin), 30), PicklockRules::RELEASE_SET);
	ASSERT_EQ(Lift(aRules, RightLift(aRules, 4)), PicklockRules::RELEASE_ALL_SET);
	EXPECT_FALSE(aRules.MouseDown(300, 450, kFirstBar));

	// Nothing opens under a message box.
	const float aLockX = aRules.Objects()[kLock].mX;
	// The second argument tells that a message box is up; the opening waits until it is gone.
	aRules.Update(1.0f, true);
	EXPECT_FALSE(aRules.IsPickHidden());
	EXPECT_EQ(aRules.Objects()[kLock].mX, aLockX);

	int aWonAt = 0;
	for (int aStep = 1; aStep <= 500 && aWonAt == 0; ++aStep)
	{
		float aBefore = aRules.Objects()[kLock].mX;
		// Read before the update, since the constant speed of the lock is only expected once every
		// pin already stands at the top.
		bool isAllUp = true;
		for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
			isAllUp = isAllUp && PinY(aRules, aPin) == kTopY;
		PicklockRules::Step_t aResult = aRules.Update(1.0f, false);
		EXPECT_TRUE(aRules.IsPickHidden());
		if (isAllUp)
		{
			// Starting from 420, 128 such steps reach exactly 100, which is not a win yet; the
			// next one is.
			EXPECT_FLOAT_EQ(aBefore - aRules.Objects()[kLock].mX, 2.5f);
		}
		if (aResult.bWon)
			aWonAt = aStep;
		EXPECT_EQ(aResult.bWon, aRules.Objects()[kLock].mX < 100.0f);
	}
	EXPECT_GT(aWonAt, 0);
	for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
		EXPECT_EQ(PinY(aRules, aPin), kTopY);
}

TEST(PicklockTest, TheGameSurvivesASave)
{
	srand(5);
	PicklockRules aRules(LockScene());
	ASSERT_EQ(Lift(aRules, RightLift(aRules, 0), 40), PicklockRules::RELEASE_SET);
	ASSERT_EQ(Lift(aRules, RightLift(aRules, 1), 40), PicklockRules::RELEASE_SET);
	ASSERT_TRUE(aRules.MouseDown(300, 450, kFirstBar + 2));
	// A drag of 70 pixels is three full steps, so the pin aims at 360, and the single update
	// brings it to about 414: it is saved on its way up.
	aRules.MouseMove(300, 380);
	aRules.Update(1.0f, false);
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.Read("picklock_current"), "2");
	EXPECT_EQ(aStore.Read("picklock_x_1"), "420");
	EXPECT_EQ(aStore.Read("picklock_code__4"), std::to_string(aRules.Code(4)));
	EXPECT_EQ(aStore.Read("picklock_selected_code__2"), "-1");

	// A different deal in the loading game, which the saved codes have to replace.
	srand(6);
	PicklockRules aLoaded(LockScene());
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	EXPECT_EQ(aLoaded.Current(), 2);
	// The hold itself is not restored, so the player has to take the pin again.
	EXPECT_EQ(aLoaded.HeldPin(), -1);
	for (int aPin = 0; aPin < PicklockRules::kPins; ++aPin)
	{
		EXPECT_EQ(aLoaded.Code(aPin), aRules.Code(aPin));
		EXPECT_EQ(aLoaded.Selected(aPin), aRules.Selected(aPin));
	}
	for (size_t anIndex = 0; anIndex < aRules.Objects().size(); ++anIndex)
	{
		// The save keeps whole numbers only, so fractions are cut off.
		EXPECT_EQ(aLoaded.Objects()[anIndex].mX, static_cast<int>(aRules.Objects()[anIndex].mX));
		EXPECT_EQ(aLoaded.Objects()[anIndex].mY, static_cast<int>(aRules.Objects()[anIndex].mY));
	}
	// The pin held at the save is no longer held and falls back.
	for (int aStep = 0; aStep < 100; ++aStep)
		aLoaded.Update(1.0f, false);
	EXPECT_EQ(PinY(aLoaded, 2), kRestY);
	EXPECT_EQ(PinY(aLoaded, 1), static_cast<int>(PinY(aRules, 1)));
}

TEST(PicklockTest, DamagedSavesKeepTheFreshLock)
{
	srand(5);
	PicklockRules aSaved(LockScene());
	ASSERT_EQ(Lift(aSaved, RightLift(aSaved, 0)), PicklockRules::RELEASE_SET);
	CSerialization aGood;
	aSaved.Save(aGood);
	// The right code for pin 1, but pin 1 has not been set, so a save claiming it contradicts the
	// current pin.
	const std::string aRightCode = std::to_string(aSaved.Code(1));
	// Stays within 0 to 3 and still differs from the code of pin 0: 3 becomes 0. It can therefore
	// be refused only for not matching.
	const std::string aWrongCode = std::to_string((aSaved.Code(0) + 1) % 4);

	// The first cases break single values: missing, out of range or not whole. The later ones are
	// valid alone but disagree: a current pin of 2 needs pin 1 set, and one of 0 needs pin 0
	// unset. The third entry names the key or pin concerned.
	Fenwix::Test::ExpectDamagedSavesRefused(
		aGood,
		{
			{"picklock_x_7", nullptr, "picklock_x_7"},
			{"picklock_y_0", "40000", "picklock_y_0"},
			{"picklock_y_3", "4.5", "picklock_y_3"},
			{"picklock_code__2", "4", "picklock_code__2"},
			{"picklock_selected_code__4", "-2", "picklock_selected_code__4"},
			{"picklock_current", "6", "picklock_current"},
			{"picklock_current", nullptr, "picklock_current"},
			{"picklock_selected_code__0", aWrongCode.c_str(), "pin 0"},
			{"picklock_selected_code__1", aRightCode.c_str(), "pin 1"},
			{"picklock_current", "2", "pin 1"},
			{"picklock_current", "0", "pin 0"},
		},
		[] {
			// The same seed each time gives every refused load an identical fresh lock to compare
			// with.
			srand(9);
			return PicklockRules(LockScene());
		},
		[](const PicklockRules& theRules) {
			return std::make_tuple(theRules.Current(), theRules.Code(0), theRules.Objects()[kLock].mX);
		});
}

TEST(PicklockTest, ASceneLackingAPartMovesNothing)
{
	PicklockScene_t aScene = LockScene();
	// The scene has objects 0 to 7, so index 8 points at nothing and the fourth pin counts as
	// lacking.
	aScene.mBar[3] = 8;
	PicklockRules aRules(aScene);
	EXPECT_FALSE(aRules.IsComplete());
	EXPECT_FALSE(aRules.MouseDown(300, 450, kFirstBar));
	aRules.Update(1.0f, false);
	// The pick keeps the position from the scene instead of going to its resting place at 157.
	EXPECT_EQ(aRules.Objects()[kPick].mX, 300.0f);
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.Read("picklock_y_7"), "420");
}

} // namespace
