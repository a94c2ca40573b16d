/*
 * Checks the rules of the Hanoi puzzle without drawing anything, by playing moves and comparing
 * the whole board as text. Moves go through Lift and PutDown with fixed column positions; disk 0
 * is the largest and disk 4 the smallest. A put-down starts a short countdown, and Update has to
 * be called until it runs out before a win is reported. The later tests cover the solved board,
 * the restart, the drawing height and saves, where a refused load must leave board and countdown
 * as they were.
 */
#include "minigames/Hanoi_Towers.h"
#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Fenwix::CSerialization;
using Fenwix::HanoiTowersRules;

const float kColumnX[HanoiTowersRules::kColumns] = {250.0f, 500.0f, 750.0f};

// Scans upwards and keeps the last disk seen, so the highest one is returned. The empty mark -1
// and the lifted mark -2 are both negative and are passed over; a column without disks gives -1.
int TopDisk(const HanoiTowersRules& theRules, int theColumn)
{
	int aTop = -1;
	for (int aLevel = 0; aLevel < HanoiTowersRules::kLevels; aLevel++)
		if (theRules.At(theColumn, aLevel) >= 0)
			aTop = theRules.At(theColumn, aLevel);
	return aTop;
}

// Moves the top disk of one column to another as the player would: lift, then put down at x.
void Move(HanoiTowersRules& theRules, int theFrom, int theTo)
{
	// A failed ASSERT leaves only this helper, so the calling test still runs on.
	ASSERT_TRUE(theRules.Lift(TopDisk(theRules, theFrom)));
	// PutDown also returns true when the disk falls back to its old place, so this does not prove
	// that it reached theTo; the board comparisons do.
	ASSERT_TRUE(theRules.PutDown(kColumnX[theTo], kColumnX));
}

// Parks the smaller theCount - 1 disks on the spare column, moves the largest, then brings the
// smaller ones after it. That takes 2^n - 1 moves, 31 for five disks, added up in theMoves.
void MoveTower(HanoiTowersRules& theRules, int theCount, int theFrom, int theTo, int theSpare, int* theMoves)
{
	if (theCount == 0)
		return;
	MoveTower(theRules, theCount - 1, theFrom, theSpare, theTo, theMoves);
	Move(theRules, theFrom, theTo);
	++*theMoves;
	MoveTower(theRules, theCount - 1, theSpare, theTo, theFrom, theMoves);
}

// The columns bottom to top, "|" between them, "." for an empty place, "*" for the lifted place.
std::string Board(const HanoiTowersRules& theRules)
{
	std::string aText;
	for (int aColumn = 0; aColumn < HanoiTowersRules::kColumns; aColumn++)
	{
		if (aColumn > 0)
			aText += '|';
		for (int aLevel = 0; aLevel < HanoiTowersRules::kLevels; aLevel++)
		{
			int aValue = theRules.At(aColumn, aLevel);
			aText += aValue >= 0 ? static_cast<char>('0' + aValue) : aValue == -2 ? '*' : '.';
		}
	}
	return aText;
}

// Counts steps from 1, so 0 is free to mean that no win came within theLimit.
int StepsUntilWin(HanoiTowersRules& theRules, int theLimit)
{
	for (int aStep = 1; aStep <= theLimit; aStep++)
		if (theRules.Update(1.0f))
			return aStep;
	return 0;
}

TEST(HanoiTowersRulesTest, OnlyTopDisksLiftAndOnlyOneAtATime)
{
	HanoiTowersRules aRules;
	EXPECT_EQ(Board(aRules), "01234|.....|.....");
	for (int aDisk = 0; aDisk < 4; aDisk++)
		EXPECT_FALSE(aRules.Lift(aDisk)) << aDisk;
	EXPECT_FALSE(aRules.Lift(5));
	EXPECT_FALSE(aRules.PutDown(kColumnX[1], kColumnX)); // nothing in hand
	EXPECT_TRUE(aRules.Lift(4));
	EXPECT_EQ(aRules.DiskInHand(), 4);
	EXPECT_EQ(Board(aRules), "0123*|.....|.....");
	EXPECT_FALSE(aRules.Lift(3)); // a disk is in hand
}

struct DropCase
{
	const char* mName;
	float mX;
	const char* mBoard;
};

// With columns at 250, 500 and 750, x 849 is 99 px from the last one and still counts, while 850
// is exactly 100 px away and does not; 375 is 125 px from both neighbours. At 500 the distance is
// fine, but disk 4 there is smaller than disk 3, so disk 3 returns to column 0.
TEST(HanoiTowersRulesTest, PutDownGoesToTheColumnWithin100PxOrBackToItsPlace)
{
	// Disk 3 lifted from column 0; disk 4 lies on column 1.
	const DropCase aCases[] = {
		{"empty column", 750.0f, "012..|4....|3...."},
		{"on a smaller disk", 500.0f, "0123.|4....|....."},
		{"far from every column (side panel)", 950.0f, "0123.|4....|....."},
		{"back on its own column", 250.0f, "0123.|4....|....."},
		{"99 px from a column", 849.0f, "012..|4....|3...."},
		{"exactly 100 px from a column", 850.0f, "0123.|4....|....."},
		{"between two columns", 375.0f, "0123.|4....|....."},
	};
	for (const DropCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mName);
		HanoiTowersRules aRules;
		Move(aRules, 0, 1);
		ASSERT_TRUE(aRules.Lift(3));
		EXPECT_TRUE(aRules.PutDown(aCase.mX, kColumnX));
		EXPECT_EQ(Board(aRules), aCase.mBoard);
		EXPECT_EQ(aRules.DiskInHand(), -1);
		EXPECT_FLOAT_EQ(aRules.Timeout(), 0.1f); // every put-down starts the win test
	}
}

TEST(HanoiTowersRulesTest, ALargerDiskOnTheTargetTakesTheDiskAboveIt)
{
	HanoiTowersRules aRules;
	Move(aRules, 0, 2);
	Move(aRules, 0, 1);
	Move(aRules, 2, 1);
	EXPECT_EQ(Board(aRules), "012..|34...|.....");
	Move(aRules, 0, 2);
	EXPECT_EQ(Board(aRules), "01...|34...|2....");
}

TEST(HanoiTowersRulesTest, TheWinComesOnTheStepTheDelayRunsOut)
{
	HanoiTowersRules aRules;
	int aMoves = 0;
	MoveTower(aRules, 5, 0, 2, 1, &aMoves);
	EXPECT_EQ(aMoves, 31);
	EXPECT_TRUE(aRules.IsComplete());
	// The delay of 0.1 lasts ten updates of 1.0, so a unit of time takes off 0.01.
	EXPECT_EQ(StepsUntilWin(aRules, 20), 10);
	EXPECT_FALSE(aRules.Update(1.0f)); // the test runs once
	EXPECT_FALSE(aRules.Update(1.0f));

	HanoiTowersRules aHalfSteps;
	aHalfSteps.PutSolved();
	int aStep = 0;
	// aStep counts only the updates without a win, hence the + 1 below: 19 failures, then the win
	// on the 20th. The bound of 40 ends the loop if no win comes.
	while (!aHalfSteps.Update(0.5f) && aStep < 40)
		aStep++;
	EXPECT_EQ(aStep + 1, 20);
}

TEST(HanoiTowersRulesTest, AFullMiddleColumnIsNoWin)
{
	HanoiTowersRules aRules;
	int aMoves = 0;
	MoveTower(aRules, 5, 0, 1, 2, &aMoves);
	EXPECT_EQ(Board(aRules), ".....|01234|.....");
	EXPECT_FALSE(aRules.IsComplete());
	// The limit of 50 is far beyond the 10 steps a win takes.
	EXPECT_EQ(StepsUntilWin(aRules, 50), 0);
}

TEST(HanoiTowersRulesTest, CheatPutsTheSolvedBoardAndWinsLater)
{
	HanoiTowersRules aRules;
	// A disk is in hand on purpose: the solved board has to empty the hand as well.
	ASSERT_TRUE(aRules.Lift(4));
	aRules.PutSolved();
	EXPECT_EQ(Board(aRules), ".....|.....|01234");
	EXPECT_EQ(aRules.DiskInHand(), -1);
	EXPECT_EQ(StepsUntilWin(aRules, 20), 10);
}

TEST(HanoiTowersRulesTest, RestartPutsEveryDiskBackOnTheLeftColumn)
{
	HanoiTowersRules aRules;
	Move(aRules, 0, 2);
	Move(aRules, 0, 1);
	ASSERT_TRUE(aRules.Lift(4));
	aRules.Restart();
	EXPECT_EQ(Board(aRules), "01234|.....|.....");
	EXPECT_EQ(aRules.DiskInHand(), -1);
	EXPECT_TRUE(aRules.Lift(4));
}

TEST(HanoiTowersRulesTest, DisksStand15PlusLevelTimes25PxAboveTheColumnBottom)
{
	// A column picture 141 px high centred at y 400: bottom 400 + 70.
	EXPECT_FLOAT_EQ(HanoiTowersRules::DiskCentreY(400.0f, 141, 0), 455.0f);
	// 470 - 15 - 4 * 25 = 355.
	EXPECT_FLOAT_EQ(HanoiTowersRules::DiskCentreY(400.0f, 141, 4), 355.0f);
	// 400.5 + 70 - 15 - 25 = 430.5. Half the height is a whole number: 141 above also gave 70, not
	// 70.5.
	EXPECT_FLOAT_EQ(HanoiTowersRules::DiskCentreY(400.5f, 140, 1), 430.5f);
}

TEST(HanoiTowersRulesTest, SaveWritesADiskInHandOnItsPlaceAndLoadWinsLater)
{
	HanoiTowersRules aRules;
	Move(aRules, 0, 2);
	ASSERT_TRUE(aRules.Lift(3));
	CSerialization aStore;
	aRules.Save(aStore);
	// Three columns of five levels; empty places are written too, as -1.
	EXPECT_EQ(aStore.GSerializationStorage.size(), 15u);
	EXPECT_EQ(aStore.Read("Hanoi_Stack_0_3"), "3");
	EXPECT_EQ(aStore.Read("Hanoi_Stack_2_0"), "4");
	EXPECT_EQ(aStore.Read("Hanoi_Stack_1_4"), "-1");

	HanoiTowersRules aLoaded;
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	EXPECT_EQ(Board(aLoaded), "0123.|.....|4....");
	EXPECT_EQ(aLoaded.DiskInHand(), -1);

	HanoiTowersRules aSolved;
	// No put-down follows the load, so Load itself has to start the countdown for a solved board.
	aSolved.PutSolved();
	CSerialization aSolvedStore;
	aSolved.Save(aSolvedStore);
	HanoiTowersRules aResumed;
	ASSERT_TRUE(aResumed.Load(aSolvedStore));
	EXPECT_EQ(StepsUntilWin(aResumed, 20), 10);
}

TEST(HanoiTowersRulesTest, DamagedSavesLeaveTheBoardAlone)
{
	HanoiTowersRules aSaved;
	Move(aSaved, 0, 1);
	CSerialization aGood; // 0123.|4....|.....
	aSaved.Save(aGood);
	// The last case keeps every disk exactly once, as 0142.|3....|....., so only the order check
	// can refuse it: disk 2 would lie on the smaller disk 4.
	Fenwix::Test::ExpectDamagedSavesRefused(
		aGood,
		{
			{"Hanoi_Stack_2_4", nullptr},
			{"Hanoi_Stack_0_0", "zero"},
			{"Hanoi_Stack_0_0", "0x"},
			{"Hanoi_Stack_0_4", "-2"}, // the lifted mark
			{"Hanoi_Stack_0_4", "5"},
			{"Hanoi_Stack_1_0", "3"},  // disk twice, one lost
			{"Hanoi_Stack_1_0", "-1"}, // disk lost
			{"disk above an empty place", {{"Hanoi_Stack_1_0", "-1"}, {"Hanoi_Stack_2_1", "4"}}},
			{"larger disk on a smaller one",
			 {{"Hanoi_Stack_0_2", "4"}, {"Hanoi_Stack_0_3", "2"}, {"Hanoi_Stack_1_0", "3"}}},
		},
		[] {
			// This board differs from the saved one, so a load that copied places before refusing
			// would show.
			HanoiTowersRules aRules;
			Move(aRules, 0, 2); // 0123.|.....|4....
			return aRules;
		},
		[](const HanoiTowersRules& theRules) { return std::make_pair(Board(theRules), theRules.Timeout()); });
}

} // namespace
