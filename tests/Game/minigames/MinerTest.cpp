/*
 * Checks the field's rules on their own, with no host, window or sound. Fields come from a seeded
 * deal or from rows of characters that FieldStore turns into a save for Load. Clicks land on cell
 * centres, with a disc for the shape of the earth, and time passes only through Update, one step a
 * call. The tests follow a cell from press to release, sinking and uncovering, then on to the win,
 * the failure or a save.
 */
#include "minigames/Miner.h"

#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using namespace Fenwix;

const int kCells = MinerRules::kW * MinerRules::kH;

// "EARTH_1" as a disc of radius 30: the corners between cells are no hit.
int DiscAlpha(int theDX, int theDY)
{
	// The offset is from the middle of a cell. 20 to the side gives 400, within 900, a hit; 33
	// both ways gives 2178, a miss.
	return theDX * theDX + theDY * theDY <= 30 * 30 ? 255 : 0;
}

int CellX(int theIndex)
{
	return MinerRules::CentreX(theIndex % MinerRules::kW);
}

int CellY(int theIndex)
{
	return MinerRules::CentreY(theIndex / MinerRules::kW);
}

// A saved field from nine rows of nine characters: '.' covered, '*' covered twirl, 'F' flagged,
// '!' flagged twirl, 'o' uncovered, 'x' uncovered twirl.
CSerialization FieldStore(const char* const theRows[MinerRules::kH], bool theIsNew = false, bool theIsFailed = false)
{
	CSerialization aStore;
	// Not new by default: on a new field the first click would clear the twirls around it and
	// spoil the layout the test has drawn.
	aStore.WriteB("miner_bReset", theIsNew);
	aStore.WriteB("miner_bFailed", theIsFailed);
	for (int anIndex = 0; anIndex < kCells; ++anIndex)
	{
		char aMark = theRows[anIndex / MinerRules::kW][anIndex % MinerRules::kW];
		aStore.WriteB(CSerialization::IP("miner_Twirl_", anIndex), aMark == '*' || aMark == '!' || aMark == 'x');
		aStore.WriteB(CSerialization::IP("miner_Earth_", anIndex), aMark != 'o' && aMark != 'x');
		aStore.WriteB(CSerialization::IP("miner_Flag_", anIndex), aMark == 'F' || aMark == '!');
		aStore.WriteF(CSerialization::IP("miner_Sink_", anIndex), 0.0f);
	}
	return aStore;
}

void Click(MinerRules& theRules, int theIndex)
{
	// No Update comes between, so the press cannot grow into a hold. On a covered safe cell
	// without a flag the release only starts the sinking at 1; two calls of Update then take it
	// through 0.5 to uncovered.
	theRules.MouseDown(CellX(theIndex), CellY(theIndex), DiscAlpha);
	theRules.MouseUp();
}

// Steps until an outcome; the number of steps taken in theSteps.
MinerRules::Outcome RunUntilOutcome(MinerRules& theRules, int& theSteps)
{
	for (theSteps = 1; theSteps <= 2000; ++theSteps)
	{
		MinerRules::Outcome anOutcome = theRules.Update(1.0f, false).mOutcome;
		if (anOutcome != MinerRules::OUTCOME_NONE)
			return anOutcome;
	}
	return MinerRules::OUTCOME_NONE;
}

int CountTwirls(const MinerRules& theRules)
{
	int aCount = 0;
	for (const MinerCell& aCell : theRules.Cells())
		aCount += aCell.bTwirl ? 1 : 0;
	return aCount;
}

// Six twirls, all covered, and cell 40 in the middle as the one covered safe cell. Four twirls
// touch it, so uncovering it spreads no further. A save may hold fewer than 17 twirls, as clearing
// around the first click takes some away.
const char* const kOneSafeLeft[MinerRules::kH] = {
	"*oooooooo", "ooooooooo", "ooooooooo", "oooo*oooo", "ooo*.*ooo",
	"oooo*oooo", "ooooooooo", "ooooooooo", "oooooooo*",
};

TEST(MinerTest, DealsPlaceSeventeenTwirlsAndRepeatWithTheSeed)
{
	srand(5);
	MinerRules aFirst;
	srand(5);
	MinerRules aSecond;
	EXPECT_EQ(CountTwirls(aFirst), MinerRules::kTwirls);
	EXPECT_TRUE(aFirst.IsNew());
	for (int anIndex = 0; anIndex < kCells; ++anIndex)
	{
		EXPECT_EQ(aFirst.Cells()[anIndex].bTwirl, aSecond.Cells()[anIndex].bTwirl);
		EXPECT_EQ(aFirst.Cells()[anIndex].mEarthID, aSecond.Cells()[anIndex].mEarthID);
		EXPECT_TRUE(aFirst.Cells()[anIndex].bEarth);
	}
}

TEST(MinerTest, TheFirstUncoveringIsSafeAndOpensAnArea)
{
	for (unsigned aSeed = 1; aSeed <= 40; ++aSeed)
	{
		SCOPED_TRACE(aSeed);
		srand(aSeed);
		MinerRules aRules;
		int aTarget = rand() % kCells;
		int aTwirlsAround = 0;
		// The block around the target is cut off at the edges: for cell 0 it is four cells, not
		// nine. It is counted before the click, which takes its twirls away.
		for (int aColumn = aTarget % 9 - 1; aColumn <= aTarget % 9 + 1; ++aColumn)
			for (int aRow = aTarget / 9 - 1; aRow <= aTarget / 9 + 1; ++aRow)
				if (aColumn >= 0 && aColumn < 9 && aRow >= 0 && aRow < 9)
					aTwirlsAround += aRules.Cell(aColumn, aRow).bTwirl ? 1 : 0;

		Click(aRules, aTarget);
		EXPECT_FALSE(aRules.IsFailed());
		EXPECT_FALSE(aRules.IsNew());
		EXPECT_EQ(aRules.Cells()[aTarget].mTwirls, 0);
		EXPECT_EQ(CountTwirls(aRules), MinerRules::kTwirls - aTwirlsAround);
		aRules.Update(1.0f, false);
		aRules.Update(1.0f, false);
		EXPECT_FALSE(aRules.Cells()[aTarget].bEarth);
		// The area spreads: two steps later some neighbour is uncovered too.
		aRules.Update(1.0f, false);
		aRules.Update(1.0f, false);
		int anUncovered = 0;
		for (const MinerCell& aCell : aRules.Cells())
			anUncovered += aCell.bEarth ? 0 : 1;
		EXPECT_GT(anUncovered, 1);
	}
}

TEST(MinerTest, SelectionFollowsTheEarthShapeAndFreezesDuringAPress)
{
	const char* const aRows[MinerRules::kH] = {
		"o........", ".........", ".........", ".........", ".........",
		".........", ".........", ".........", "........*",
	};
	MinerRules aRules;
	ASSERT_TRUE(aRules.Load(FieldStore(aRows)));

	aRules.MouseMove(CellX(0), CellY(0), DiscAlpha); // uncovered: nothing
	EXPECT_EQ(aRules.Selected(), -1);
	aRules.MouseMove(CellX(10) + 33, CellY(10) + 33, DiscAlpha); // between the discs
	EXPECT_EQ(aRules.Selected(), -1);
	aRules.MouseMove(CellX(10) + 20, CellY(10), DiscAlpha);
	EXPECT_EQ(aRules.Selected(), 10);
	EXPECT_EQ(aRules.SelectedX(), 1);
	EXPECT_EQ(aRules.SelectedY(), 1);

	aRules.MouseDown(CellX(12), CellY(12), DiscAlpha);
	EXPECT_EQ(aRules.Selected(), 12);
	EXPECT_EQ(aRules.EarthLook(12).mScale, 80);
	aRules.MouseMove(CellX(40), CellY(40), DiscAlpha);
	EXPECT_EQ(aRules.Selected(), 12);
	// True means that the release set a cell sinking. The press ends with it, so a second release
	// finds nothing to do and returns false.
	EXPECT_TRUE(aRules.MouseUp());
	EXPECT_EQ(aRules.Cells()[12].fSink, 1.0f);
	EXPECT_FALSE(aRules.MouseUp());
}

TEST(MinerTest, AHalfSecondHoldTogglesTheFlagAndUsesUpThePress)
{
	MinerRules aRules;
	ASSERT_TRUE(aRules.Load(FieldStore(kOneSafeLeft)));
	const int aCell = 4 * 9 + 4;

	aRules.MouseDown(CellX(aCell), CellY(aCell), DiscAlpha);
	// Steps 1 to 49 must not toggle; the 50th, half a second in, does.
	for (int aStep = 1; aStep < 50; ++aStep)
		ASSERT_FALSE(aRules.Update(1.0f, false).bFlagToggled) << aStep;
	EXPECT_TRUE(aRules.Update(1.0f, false).bFlagToggled);
	EXPECT_TRUE(aRules.Cells()[aCell].bFlag);
	EXPECT_FALSE(aRules.MouseUp());
	EXPECT_TRUE(aRules.Cells()[aCell].bEarth);
	EXPECT_EQ(aRules.Cells()[aCell].fSink, 0.0f);

	// A click on a flagged cell does nothing; holding on it lifts the flag.
	Click(aRules, aCell);
	EXPECT_EQ(aRules.Cells()[aCell].fSink, 0.0f);
	aRules.MouseDown(CellX(aCell), CellY(aCell), DiscAlpha);
	for (int aStep = 0; aStep < 50; ++aStep)
		aRules.Update(1.0f, false);
	EXPECT_FALSE(aRules.Cells()[aCell].bFlag);
}

TEST(MinerTest, SinkingSpreadsInScanOrderAndThroughFlags)
{
	// The open area is the top-left block; 'F' sits inside it.
	const char* const aRows[MinerRules::kH] = {
		"....F.*..", "......*..", "*******..", ".........", ".........",
		".........", ".........", ".........", ".........",
	};
	MinerRules aRules;
	ASSERT_TRUE(aRules.Load(FieldStore(aRows)));
	const int aStart = 1;
	Click(aRules, aStart);
	// The first step takes cell 1 to 0.5, the second to 0. In that second step its neighbours
	// start at 1, and the scan then goes on to those with a higher index and sinks them to 0.5.
	aRules.Update(1.0f, false);
	aRules.Update(1.0f, false);
	EXPECT_FALSE(aRules.Cells()[aStart].bEarth);
	// The cell before it in the scan starts sinking; those after it already sank once.
	EXPECT_EQ(aRules.Cells()[0].fSink, 1.0f);
	EXPECT_EQ(aRules.Cells()[2].fSink, 0.5f);
	EXPECT_EQ(aRules.Cells()[9].fSink, 0.5f);
	EXPECT_EQ(aRules.Cells()[11].fSink, 0.5f);
	EXPECT_EQ(aRules.Cells()[3].fSink, 0.0f);

	for (int aStep = 0; aStep < 20; ++aStep)
		aRules.Update(1.0f, false);
	const int aFlag = 4;
	// A click leaves a flagged cell alone, but spreading does uncover it, and the flag stays set
	// underneath.
	EXPECT_FALSE(aRules.Cells()[aFlag].bEarth);
	EXPECT_TRUE(aRules.Cells()[aFlag].bFlag);
	// Cells 0 to 5 and 9 to 14 must be open. The twirls stay covered, and so do the six safe cells
	// to the right of them: a cell that counts a twirl is uncovered but passes nothing on.
	for (int anIndex = 0; anIndex < 27; ++anIndex)
		EXPECT_EQ(aRules.Cells()[anIndex].bEarth, aRows[anIndex / 9][anIndex % 9] == '*' ||
		                                              anIndex == 7 || anIndex == 8 || anIndex == 16 ||
		                                              anIndex == 17 || anIndex == 25 || anIndex == 26)
			<< anIndex;
	EXPECT_TRUE(aRules.Cells()[27].bEarth);
}

TEST(MinerTest, TheLastSafeCellWinsOneSecondLaterWhileNoBoxIsOpen)
{
	MinerRules aRules;
	ASSERT_TRUE(aRules.Load(FieldStore(kOneSafeLeft)));
	Click(aRules, 4 * 9 + 4);
	aRules.Update(1.0f, false);
	aRules.Update(1.0f, false);
	EXPECT_FALSE(aRules.Cell(4, 4).bEarth);
	// The second argument says that a box is open. These 50 steps must not count towards the
	// second: if they did, the run below would end after about 51 steps and not 101.
	for (int aStep = 0; aStep < 50; ++aStep)
		EXPECT_EQ(aRules.Update(1.0f, true).mOutcome, MinerRules::OUTCOME_NONE);
	// From the first step that finds no safe cell covered, just over a second.
	int aSteps = 0;
	EXPECT_EQ(RunUntilOutcome(aRules, aSteps), MinerRules::OUTCOME_WON);
	EXPECT_EQ(aSteps, 101);
}

TEST(MinerTest, ATwirlRevealsTheFieldThenFailsAfterASecond)
{
	MinerRules aRules;
	ASSERT_TRUE(aRules.Load(FieldStore(kOneSafeLeft)));
	const int aSafe = 4 * 9 + 4;
	const int aTwirl = 4 * 9 + 3;
	aRules.MouseMove(CellX(aSafe), CellY(aSafe), DiscAlpha);
	Click(aRules, aTwirl);
	EXPECT_TRUE(aRules.IsFailed());
	EXPECT_EQ(aRules.Selected(), -1);

	// During the reveal a press selects nothing new, but a hovered cell can still be uncovered.
	aRules.MouseDown(CellX(aSafe), CellY(aSafe), DiscAlpha);
	EXPECT_EQ(aRules.Selected(), -1);
	aRules.MouseUp();
	aRules.MouseMove(CellX(aSafe), CellY(aSafe), DiscAlpha);
	aRules.MouseDown(CellX(aSafe), CellY(aSafe), DiscAlpha);
	EXPECT_EQ(aRules.Selected(), aSafe);
	EXPECT_TRUE(aRules.MouseUp());

	int aSteps = 0;
	EXPECT_EQ(RunUntilOutcome(aRules, aSteps), MinerRules::OUTCOME_FAILED);
	EXPECT_GE(aSteps, 101);
	for (const MinerCell& aCell : aRules.Cells())
		EXPECT_FALSE(aCell.bEarth);

	// Update only reports the failure; the new field has to be asked for here. It has the full 17
	// twirls, though the loaded one had six.
	aRules.ReloadLevel();
	EXPECT_FALSE(aRules.IsFailed());
	EXPECT_TRUE(aRules.IsNew());
	EXPECT_EQ(CountTwirls(aRules), MinerRules::kTwirls);
}

TEST(MinerTest, EarthPicturesShrinkWhileSinking)
{
	MinerRules aRules;
	ASSERT_TRUE(aRules.Load(FieldStore(kOneSafeLeft)));
	const int aCell = 4 * 9 + 4;
	MinerEarthLook_t aLook = aRules.EarthLook(aCell);
	EXPECT_EQ(aLook.mScale, 100);
	EXPECT_EQ(aLook.mX, 90 + 4 * 71 + 35);
	aRules.MouseMove(CellX(aCell), CellY(aCell), DiscAlpha);
	EXPECT_EQ(aRules.EarthLook(aCell).mScale, 90);
	Click(aRules, aCell);
	aRules.Update(1.0f, false);
	aLook = aRules.EarthLook(aCell);
	EXPECT_EQ(aLook.mScale, 100);
	// Halfway through sinking, at 0.5, the picture is moved by an inset of 10 and half
	// transparent: 127 is half of 255, rounded down. The scale is back at 100, so the hover no
	// longer shrinks it.
	EXPECT_EQ(aLook.mInset, 10);
	EXPECT_EQ(aLook.mAlpha, 127);
	EXPECT_EQ(aLook.mX, CellX(aCell) + 10);
	EXPECT_EQ(aLook.mY, CellY(aCell) + 10);
}

TEST(MinerTest, ASavedFieldComesBackWithItsTwirlsFlagsAndCounts)
{
	srand(3);
	MinerRules aRules;
	Click(aRules, 40);
	for (int aStep = 0; aStep < 30; ++aStep)
		aRules.Update(1.0f, false);
	int aCovered = 0;
	while (!aRules.Cells()[aCovered].bEarth)
		++aCovered;
	aRules.MouseDown(CellX(aCovered), CellY(aCovered), DiscAlpha);
	for (int aStep = 0; aStep < 50; ++aStep)
		aRules.Update(1.0f, false);
	// Meant to leave a cell half sunk, so that a sinking is among the saved values. It is cell 80,
	// or 79 when the flagged cell is 80.
	Click(aRules, kCells - 1 - (aCovered == kCells - 1 ? 1 : 0));
	aRules.Update(1.0f, false);
	CSerialization aStore;
	aRules.Save(aStore);
	// A sinking is written with three decimals, five characters such as 0.500.
	EXPECT_EQ(aStore.Read("miner_Sink__80").size(), 5u);

	// Another seed, so that the loading game starts from a different deal and the match below must
	// come from the save.
	srand(99);
	MinerRules aLoaded;
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	EXPECT_EQ(aLoaded.IsFailed(), aRules.IsFailed());
	EXPECT_FALSE(aLoaded.IsNew());
	for (int anIndex = 0; anIndex < kCells; ++anIndex)
	{
		const MinerCell& aSaved = aRules.Cells()[anIndex];
		const MinerCell& aBack = aLoaded.Cells()[anIndex];
		EXPECT_EQ(aBack.bTwirl, aSaved.bTwirl);
		EXPECT_EQ(aBack.bEarth, aSaved.bEarth);
		EXPECT_EQ(aBack.bFlag, aSaved.bFlag);
		EXPECT_FLOAT_EQ(aBack.fSink, aSaved.fSink);
		EXPECT_EQ(aBack.mTwirls, aSaved.mTwirls);
	}
	CSerialization aSecond;
	aLoaded.Save(aSecond);
	EXPECT_EQ(aSecond.GSerializationStorage, aStore.GSerializationStorage);
}

TEST(MinerTest, DamagedSavesLeaveTheFieldAsItWas)
{
	// The sinking is tried on both sides of its range of 0 to 1 and as nan, which a plain check
	// for too small or too large lets through.
	Fenwix::Test::ExpectDamagedSavesRefused(
		FieldStore(kOneSafeLeft),
		{
			{"miner_bFailed", nullptr, "miner_bFailed"},
			{"miner_bReset", "2", "miner_bReset"},
			{"miner_Twirl__5", "yes", "miner_Twirl__5"},
			{"miner_Flag__80", nullptr, "miner_Flag__80"},
			{"miner_Sink__3", "1.5", "miner_Sink__3"},
			{"miner_Sink__3", "-0.1", "miner_Sink__3"},
			{"miner_Sink__4", "nan", "miner_Sink__4"},
			{"miner_Earth__0", "", "miner_Earth__0"},
		},
		[] {
			// Seeded inside the function, so that each call deals the same field and a refused
			// load can be told from an accepted one by the twirls.
			srand(8);
			return MinerRules();
		},
		[](const MinerRules& theRules) {
			std::vector<bool> aTwirls;
			for (const MinerCell& aCell : theRules.Cells())
				aTwirls.push_back(aCell.bTwirl);
			return std::make_pair(theRules.IsNew(), aTwirls);
		});

	// Two full rows are 2 * 9 = 18 twirls, one over the limit. Each key is valid by itself, so it
	// takes the total to refuse this save.
	const char* const aTooMany[MinerRules::kH] = {
		"*********", "*********", ".........", ".........", ".........",
		".........", ".........", ".........", ".........",
	};
	MinerRules aRules;
	EXPECT_FALSE(aRules.Load(FieldStore(aTooMany)));
	EXPECT_NE(aRules.LoadError().find("18 twirls"), std::string::npos);
	EXPECT_EQ(CountTwirls(aRules), MinerRules::kTwirls);
}

} // namespace
