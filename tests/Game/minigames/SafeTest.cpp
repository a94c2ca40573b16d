/*
 * Steps the safe's rules directly, with no scene or host. A case loads five digits and a flag from
 * a small store, turns dials with Release or sets them with Cheat, then calls Update, which
 * reports what is to happen in that step: page, sound, wheel frame or opening. The dials are read
 * back as one string, so whole states compare as text.
 */
#include "minigames/Safe.h"

#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using namespace Fenwix;

// Takes one character for each dial, so theDigits must hold at least kDials of them; a character
// that is no digit goes into the store as it stands.
CSerialization Dials(const char* theDigits, bool theIsInitialized = true)
{
	CSerialization aStore;
	aStore.WriteB("Safe_initialized", theIsInitialized);
	for (int aDial = 0; aDial < SafeRules::kDials; ++aDial)
		aStore.Write(CSerialization::IP("Safe_", aDial), std::string(1, theDigits[aDial]));
	return aStore;
}

std::string Shown(const SafeRules& theRules)
{
	std::string aDigits;
	for (int aDial = 0; aDial < SafeRules::kDials; ++aDial)
		aDigits += static_cast<char>('0' + theRules.Number(aDial));
	return aDigits;
}

TEST(SafeTest, TheDialsAreDealtFromTheSeed)
{
	// The dials are dealt in the constructor, so the seed is set again before the second object.
	srand(21);
	SafeRules aFirst;
	srand(21);
	SafeRules aSecond;
	EXPECT_EQ(Shown(aFirst), Shown(aSecond));
	for (char aDigit : Shown(aFirst))
		EXPECT_TRUE(aDigit >= '1' && aDigit <= '9');
	EXPECT_FALSE(aFirst.IsInitialized());
}

TEST(SafeTest, ButtonsTurnTheirDialAndWrap)
{
	struct TurnCase
	{
		const char* mName;
		const char* mBefore;
		const char* mAfter; // null: not a dial button
	};
	// "up" lowers a dial and "down" raises it, between 1 and 9: 11111 with Dial_3_up gives 11911.
	// Case is ignored, but the rest of the name must match and the dial be 1 to 5.
	const TurnCase aCases[] = {
		{"Dial_3_up", "11111", "11911"},   {"Dial_3_down", "22922", "22122"},
		{"Dial_1_up", "52222", "42222"},   {"Dial_5_down", "22224", "22225"},
		{"DIAL_2_DOWN", "13333", "14333"}, {"dial_4_UP", "33393", "33383"},
		{"ROLL", "12345", nullptr},        {"Dial_6_up", "12345", nullptr},
		{"Dial_3_upper", "12345", nullptr}, {"Dial_0_down", "12345", nullptr},
	};
	for (const TurnCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mName);
		SafeRules aRules;
		ASSERT_TRUE(aRules.Load(Dials(aCase.mBefore)));
		EXPECT_EQ(aRules.Release(aCase.mName), aCase.mAfter != nullptr);
		EXPECT_EQ(Shown(aRules), aCase.mAfter != nullptr ? aCase.mAfter : aCase.mBefore);
	}
}

TEST(SafeTest, TheFirstUpdateGivesTheSudokuPageOnce)
{
	SafeRules aRules;
	ASSERT_TRUE(aRules.Load(Dials("11111", false)));
	// The page is given even in a held update, the second argument being true.
	SafeRules::Step_t aStep = aRules.Update(1.0f, true);
	EXPECT_TRUE(aStep.bGiveSudokuPage);
	EXPECT_FALSE(aStep.bOpeningSound);
	EXPECT_TRUE(aRules.IsInitialized());
	EXPECT_FALSE(aRules.Update(1.0f, false).bGiveSudokuPage);
	EXPECT_EQ(aRules.Time(), 0.0f);
}

TEST(SafeTest, TheCombinationOpensTheSafeOneAndAHalfSecondsLater)
{
	SafeRules aRules;
	ASSERT_TRUE(aRules.Load(Dials("49351", false)));
	EXPECT_FALSE(aRules.CanPress());
	SafeRules::Step_t aStep = aRules.Update(1.0f, false);
	EXPECT_TRUE(aStep.bGiveSudokuPage);
	EXPECT_TRUE(aStep.bOpeningSound);
	EXPECT_EQ(aStep.mWheelFrame, 0);

	int aSounds = 0;
	int aFrames[3] = {0, 0, 0};
	int anOpenedAt = 0;
	for (int aStepCount = 2; aStepCount <= 200 && anOpenedAt == 0; ++aStepCount)
	{
		// Thirty held updates in the middle give no wheel frame and do not count towards the
		// opening.
		for (int aWait = 0; aStepCount == 50 && aWait < 30; ++aWait)
			EXPECT_EQ(aRules.Update(1.0f, true).mWheelFrame, -1);
		aStep = aRules.Update(1.0f, false);
		aSounds += aStep.bOpeningSound ? 1 : 0;
		++aFrames[aStep.mWheelFrame];
		if (aStep.bOpened)
			anOpenedAt = aStepCount;
	}
	EXPECT_EQ(aSounds, 0);
	// The sound came on update 1, so the opening is 150 running updates later, 1.5 s at 0.01 s
	// each.
	EXPECT_EQ(anOpenedAt, 151);
	// At ten frames a second, 1.5 s shows 15 frames, five of each kind or about 50 updates; 40
	// leaves room for rounding.
	EXPECT_GT(aFrames[1], 40);
	EXPECT_GT(aFrames[2], 40);
}

TEST(SafeTest, TheCheatSetsTheCombinationForTheNextUpdate)
{
	SafeRules aRules;
	ASSERT_TRUE(aRules.Load(Dials("12345")));
	EXPECT_TRUE(aRules.CanPress());
	EXPECT_FALSE(aRules.Update(1.0f, false).bOpeningSound);
	aRules.Cheat();
	EXPECT_EQ(Shown(aRules), "49351");
	EXPECT_TRUE(aRules.Update(1.0f, false).bOpeningSound);

	// Turning away and back again does not sound the opening a second time.
	aRules.Release("Dial_1_up");
	// Release turns the first dial from 4 to 3 even during the opening, and without the
	// combination no wheel frame is given.
	EXPECT_EQ(aRules.Update(1.0f, false).mWheelFrame, -1);
	aRules.Release("Dial_1_down");
	EXPECT_FALSE(aRules.Update(1.0f, false).bOpeningSound);
}

TEST(SafeTest, SavedDialsComeBackAndTheOpeningStartsOver)
{
	SafeRules aRules;
	aRules.Cheat();
	// Two updates start the opening before the save, so the zero time after the load shows that
	// the clock is not kept.
	aRules.Update(1.0f, false);
	aRules.Update(1.0f, false);
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.Read("Safe_initialized"), "1");
	EXPECT_EQ(aStore.Read("Safe__1"), "9");
	EXPECT_EQ(aStore.GSerializationStorage.size(), 6u);

	SafeRules aLoaded;
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	EXPECT_EQ(Shown(aLoaded), "49351");
	EXPECT_TRUE(aLoaded.IsInitialized());
	EXPECT_EQ(aLoaded.Time(), 0.0f);
	SafeRules::Step_t aStep = aLoaded.Update(1.0f, false);
	EXPECT_FALSE(aStep.bGiveSudokuPage);
	EXPECT_TRUE(aStep.bOpeningSound);
}

TEST(SafeTest, DamagedSavesKeepTheFreshDials)
{
	// The dial values 0 and 10 lie just outside 1 to 9, and " 4" shows that a space before a good
	// digit is refused too.
	Fenwix::Test::ExpectDamagedSavesRefused(
		Dials("12345"),
		{
			{"Safe__0", "0", "Safe__0"},
			{"Safe__4", "10", "Safe__4"},
			{"Safe__2", "x", "Safe__2"},
			{"Safe__3", nullptr, "Safe__3"},
			{"Safe__1", "-4", "Safe__1"},
			{"Safe__1", " 4", "Safe__1"},
			{"Safe_initialized", "2", "Safe_initialized"},
			{"Safe_initialized", nullptr, "Safe_initialized"},
		},
		[] { return SafeRules(); },
		[](const SafeRules& theRules) { return std::make_pair(Shown(theRules), theRules.IsInitialized()); });
}

} // namespace
