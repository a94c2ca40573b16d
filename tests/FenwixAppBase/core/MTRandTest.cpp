/*
 * Compares MTRand with known MT19937 output and with generators given the same seed, drawing from
 * both in step. The shared generator behind Rand and the gRandAllowed counter are global, so tests
 * seed it or leave the counter at 0 again.
 */
#include "core/MTRand.h"

#include <gtest/gtest.h>

#include <random>

using namespace Fenwix;

TEST(MTRandTest, MatchesReferenceOutputsWithTopBitCleared)
{
	MTRand aRand(5489);
	// The standard's first output for this seed is 3499211612; without the top bit it is
	// 1351727964.
	const unsigned long kFirst[] = {1351727964, 581869302, 1742863086, 1438850937, 545404204};
	for (unsigned long anExpected : kFirst)
		EXPECT_EQ(aRand.NextNoAssert(), anExpected);

	// Past several regenerations of the block, against the standard library's MT19937.
	MTRand aSeeded(123456789);
	std::mt19937 aReference(123456789);
	for (int i = 0; i < 3000; ++i)
		ASSERT_EQ(aSeeded.NextNoAssert(), aReference() & 0x7FFFFFFFu) << i;
}

TEST(MTRandTest, ZeroAndNoSeedMeanTheDefaultSeed)
{
	MTRand aZero(0);
	MTRand aDefault;
	MTRand anExplicit(4357);
	for (int i = 0; i < 700; ++i)
	{
		const unsigned long aValue = anExplicit.NextNoAssert();
		EXPECT_EQ(aZero.NextNoAssert(), aValue);
		EXPECT_EQ(aDefault.NextNoAssert(), aValue);
	}
}

TEST(MTRandTest, RangesStayInsideAndZeroRangesGiveZero)
{
	MTRand aRand(7);
	for (int i = 0; i < 1000; ++i)
	{
		EXPECT_LT(aRand.NextNoAssert(10ul), 10ul);
		EXPECT_EQ(aRand.NextNoAssert(1ul), 0ul);
		EXPECT_EQ(aRand.NextNoAssert(0ul), 0ul);
		EXPECT_EQ(aRand.NextNoAssert(0.0f), 0.0f);
		const float aFloat = aRand.NextNoAssert(2.5f);
		EXPECT_GE(aFloat, 0.0f);
		// The upper end is possible: the draw is divided by 2147483647, its largest value.
		EXPECT_LE(aFloat, 2.5f);
	}
	MTRand aCopy(7);
	MTRand aSame(7);
	EXPECT_EQ(aCopy.NextNoAssert(100ul), aSame.NextNoAssert() % 100);
	EXPECT_FLOAT_EQ(aCopy.NextNoAssert(3.0f), static_cast<float>(aSame.NextNoAssert() / 2147483647.0 * 3.0));
}

TEST(MTRandTest, SharedGeneratorFunctions)
{
	SRand(99);
	MTRand aReference(99);
	EXPECT_EQ(Rand(), static_cast<int>(aReference.NextNoAssert()));
	EXPECT_EQ(Rand(-1), static_cast<int>(aReference.NextNoAssert()));
	// A zero range uses up no draw, or the next comparison would be one step off.
	EXPECT_EQ(Rand(0), 0);
	EXPECT_EQ(Rand(6), static_cast<int>(aReference.NextNoAssert() % 6));
	EXPECT_FLOAT_EQ(Rand(1.0f), aReference.NextNoAssert(1.0f));
}

TEST(MTRandTest, SerializedStateRestoresTheSequence)
{
	MTRand aRand(31337);
	for (int i = 0; i < 700; ++i)
		aRand.NextNoAssert();
	const FenwixString aState = aRand.Serialize();
	// 624 words of four bytes. The position in the block is not included.
	ASSERT_EQ(aState.size(), 2496u);

	// The block is regenerated from the saved words on the first draw.
	MTRand aRestored(aState);
	MTRand aRegenerated(31337);
	for (int i = 0; i < 700; ++i)
		aRegenerated.NextNoAssert();
	// Marks the block as used up, which is how a restored generator starts. After 700 draws it
	// stood at 76.
	aRegenerated.mti = 624;
	for (int i = 0; i < 10; ++i)
		EXPECT_EQ(aRestored.NextNoAssert(), aRegenerated.NextNoAssert());

	// One byte short, so the text is not taken as state.
	MTRand aShort(FenwixString(2495, 'x'));
	MTRand aDefault;
	aDefault.mti = 625;
	EXPECT_EQ(aShort.NextNoAssert(), aDefault.NextNoAssert());
}

TEST(MTRandTest, NestedGuardsRestoreTheCounter)
{
	{
		MTAutoDisallowRand anOuter;
		{
			MTAutoDisallowRand anInner;
			EXPECT_EQ(gRandAllowed, 2);
		}
		EXPECT_EQ(gRandAllowed, 1);
		MTRand aRand;
		// NextNoAssert works even while drawing is disallowed.
		aRand.NextNoAssert();
	}
	EXPECT_EQ(gRandAllowed, 0);
}

TEST(MTRandDeathTest, DrawingWhileDisallowedFailsTheAssertion)
{
	// The statement runs in a child process, so its guard leaves this process's counter at 0,
	// which the last check needs.
	EXPECT_DEATH(
		{
			MTAutoDisallowRand aGuard;
			Rand();
		},
		"failed assertion `gRandAllowed==0'");
	EXPECT_DEATH(
		{
			MTAutoDisallowRand anOuter;
			MTAutoDisallowRand anInner;
			gMTRand.Next(1.0f);
		},
		"failed assertion `gRandAllowed==0'");
	EXPECT_DEATH(MTRand::SetRandAllowed(true), "failed assertion `false'");
}
