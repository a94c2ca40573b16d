/*
 * Tests a sliding-block puzzle of three stages: its solver, its mouse rules, its texts and tints,
 * and its saves. Sample() builds small layouts of whole cells, and Play() turns the solver's
 * slides for them into a take, a mouse move and a release on a FloorRules object. Where blocks
 * must lie between cells, Placed() gets them there through a save, since loading keeps the pixels
 * as they are. Positions are picture centres on a board of six by six cells of 107 pixels, from
 * (120, 68) to (762, 710).
 */
#include "minigames/Floor.h"
#include "common/Serialize.h"
#include "gamesupport/SaveDamage.h"

#include <gtest/gtest.h>

namespace
{

using Fenwix::CSerialization;
using Fenwix::FloorEvent;
using Fenwix::FloorLayout;
using Fenwix::FloorObject_t;
using Fenwix::FloorRules;
using Fenwix::FloorSlide_t;

typedef std::array<FloorLayout, FloorRules::kMaxRounds> Stages;

FloorObject_t Pixels(int theX, int theY, int theWidth, int theHeight)
{
	return {"Block", theX, theY, theWidth, theHeight, false, false};
}

// A block of whole cells with its top-left cell at (column, row).
FloorObject_t Cells(int theColumn, int theRow, int theWidth, int theHeight, bool isKey = false)
{
	// The halves are whole-number divisions, so a single cell has its centre 53 pixels from its
	// edge. Cells(3, 2, 1, 2) gets x = 120 + 321 + 53 = 494 and y = 68 + 214 + 107 = 389.
	int aWidth = theWidth * 107;
	int aHeight = theHeight * 107;
	FloorObject_t aBlock = Pixels(120 + 107 * theColumn + aWidth / 2, 68 + 107 * theRow + aHeight / 2, aWidth, aHeight);
	aBlock.mName = isKey ? "Key_block" : "Block";
	aBlock.bKey = isKey;
	return aBlock;
}

// A decoration. The solver and the slide ranges pass over it, so an exit picture may lie in the
// key's row and off the grid.
FloorObject_t Effect(const char* theName, int theX, int theY)
{
	return {theName, theX, theY, 107, 107, true, false};
}

// Stage 1: one slide frees the key. Stage 2: the long block in the key row needs the bottom row
// cleared first. Stage 3: the key's row is free.
Stages Sample()
{
	// The tests count on these indices. In stage 1 object 1 is the key, 2 the tall block and 3 the
	// exit; in stage 2 object 0 is the key, 1 the tall block and 2 the three-cell block in row 4.
	FloorObject_t aKey = Cells(0, 2, 2, 1, true);
	FloorObject_t anExit = Effect("Exit_left", 735, 321);
	return {{{Effect("Floor_rug", 440, 390), aKey, Cells(3, 2, 1, 2), anExit},
	         {aKey, Cells(2, 1, 1, 3), Cells(0, 4, 3, 1), anExit},
	         {Cells(1, 2, 2, 1, true), anExit}}};
}

int CentreX(const FloorRules& theRules, int theObject)
{
	return theRules.Objects()[theObject].mX;
}

int CentreY(const FloorRules& theRules, int theObject)
{
	return theRules.Objects()[theObject].mY;
}

// Plays a slide with the mouse: take the block at its centre, move along its axis, let go.
FloorEvent Play(FloorRules& theRules, const FloorSlide_t& theSlide)
{
	// The numbers are read out before the move, because a slide that ends a stage lays out the
	// next one and aBlock would no longer describe the moved block.
	const FloorObject_t& aBlock = theRules.Objects()[theSlide.mObject];
	int aX = aBlock.mX;
	int aY = aBlock.mY;
	int aToX = 120 + 107 * theSlide.mColumn + aBlock.mWidth / 2;
	int aToY = 68 + 107 * theSlide.mRow + aBlock.mHeight / 2;
	theRules.Take(theSlide.mObject, aX, aY);
	EXPECT_TRUE(theRules.IsHolding());
	FloorEvent anEvent = theRules.MouseMove(aToX, aToY);
	// A move that ends the hold reports it at once. Release() after a drop gives kNothing and
	// would hide that event.
	return anEvent != FloorEvent::kNothing ? anEvent : theRules.Release();
}

// A rules object whose current stage has the objects exactly where given (not snapped).
FloorRules Placed(const FloorLayout& theLayout)
{
	FloorRules aRules(Stages{{theLayout, theLayout, theLayout}});
	// The save puts the pixels of theLayout in place of round 1's own. Load() refuses blocks off
	// the board or clearly overlapping, so theLayout must have neither.
	CSerialization aStore;
	aStore.WriteI("mRound", 1);
	aStore.WriteI("mMaxRounds", 3);
	for (size_t i = 0; i < theLayout.size(); ++i)
	{
		aStore.WriteI(CSerialization::IP("floor_x", static_cast<int>(i)), theLayout[i].mX);
		aStore.WriteI(CSerialization::IP("floor_y", static_cast<int>(i)), theLayout[i].mY);
	}
	EXPECT_TRUE(aRules.Load(aStore)) << aRules.LoadError();
	return aRules;
}

TEST(FloorTest, TheSolverFindsTheFewestSlidesAndItsSolutionsWin)
{
	Stages aStages = Sample();
	std::vector<FloorSlide_t> aSolutions[3];
	for (int s = 0; s < 3; ++s)
		ASSERT_TRUE(Fenwix::SolveFloorStage(aStages[s], aSolutions[s])) << s;
	EXPECT_EQ(aSolutions[0].size(), 2u);
	// The order is forced: the block in row 4 goes to columns 3 to 5, the tall one drops to rows 3
	// to 5, and row 2 is open for the key. Sliding the tall block up to rows 0 to 2 would still
	// bar the key. The check is fatal because the lines below index the list.
	ASSERT_EQ(aSolutions[1].size(), 3u);
	EXPECT_EQ(aSolutions[1][0].mObject, 2) << "the bottom block first";
	EXPECT_EQ(aSolutions[1][0].mColumn, 3);
	EXPECT_EQ(aSolutions[1][1].mRow, 3);
	EXPECT_EQ(aSolutions[1][2].mObject, 0);
	EXPECT_EQ(aSolutions[1][2].mColumn, 6);
	EXPECT_EQ(aSolutions[2].size(), 1u);

	FloorRules aRules(aStages);
	for (int s = 0; s < 3; ++s)
	{
		ASSERT_EQ(aRules.Round(), s + 1);
		for (size_t i = 0; i + 1 < aSolutions[s].size(); ++i)
			ASSERT_EQ(Play(aRules, aSolutions[s][i]), FloorEvent::kDropped) << "stage " << s << " slide " << i;
		ASSERT_EQ(Play(aRules, aSolutions[s].back()), s < 2 ? FloorEvent::kNextStage : FloorEvent::kWon);
		// There is no stage after the third, and aStages[3] would be out of range.
		if (s == 2)
			break;
		// The next stage is laid out as its file has it, nothing in hand.
		EXPECT_FALSE(aRules.IsHolding());
		ASSERT_EQ(aRules.Objects().size(), aStages[s + 1].size());
		for (size_t i = 0; i < aStages[s + 1].size(); ++i)
			EXPECT_EQ(CentreX(aRules, static_cast<int>(i)), aStages[s + 1][i].mX);
	}
}

TEST(FloorTest, TheSolverRejectsUnsolvableAndMalformedLayouts)
{
	struct Case
	{
		const char* mWhat;
		FloorLayout mLayout;
		const char* mWhy;
	};
	FloorObject_t anOffGrid = Cells(3, 3, 1, 2);
	anOffGrid.mX += 5;
	// The number in a reason is the block's index in its layout. The key covers columns 0 and 1 of
	// row 2, so the block from (1, 1) to (1, 2) shares a cell with it. The block in columns 3 to 5
	// has one free column and bars the row wherever it stands.
	const Case aCases[] = {
		{"a long block across the key row", {Cells(0, 2, 2, 1, true), Cells(3, 2, 3, 1)}, "the key block cannot be freed"},
		{"no key", {Cells(0, 2, 2, 1)}, "no key block"},
		{"two keys", {Cells(0, 2, 2, 1, true), Cells(0, 3, 2, 1, true)}, "more than one key block"},
		{"between cells", {Cells(0, 2, 2, 1, true), anOffGrid}, "block 1 is not made of whole cells"},
		{"overlapping", {Cells(0, 2, 2, 1, true), Cells(1, 1, 1, 2)}, "block 1 is off the board or overlaps another"},
		{"an empty frame", {Cells(0, 2, 2, 1, true), Pixels(300, 300, 0, 107)}, "block 1 is not made of whole cells"},
		{"off the board", {Cells(0, 2, 2, 1, true), Cells(5, 4, 1, 3)}, "block 1 is off the board or overlaps another"},
	};
	for (const Case& aCase : aCases)
	{
		// Three slides are in the list beforehand, so the empty check shows that a failing solver
		// clears it.
		std::vector<FloorSlide_t> aSolution(3);
		std::string aWhy;
		EXPECT_FALSE(Fenwix::SolveFloorStage(aCase.mLayout, aSolution, &aWhy)) << aCase.mWhat;
		EXPECT_EQ(aWhy, aCase.mWhy) << aCase.mWhat;
		EXPECT_TRUE(aSolution.empty());
	}
}

// mMin and mMax are the limits for the held block's edges, not for its centre: 120 to 762 across
// and 68 to 710 down when nothing is in the way.
struct RangeCase
{
	const char* mWhat;
	FloorObject_t mHeld;
	FloorObject_t mOther;
	int mMin, mMax;
};

TEST(FloorTest, BlocksInTheRowLimitTheSlideBeyondSixPixelsOfOverlap)
{
	// Held across: 214 by 107 over cells (2, 2) and (3, 2), rows 282 to 388. Held down: 107 by 214
	// over cells (2, 2) and (2, 3), columns 334 to 440.
	const FloorObject_t anAcross = Pixels(441, 335, 214, 107);
	const FloorObject_t aDown = Pixels(387, 389, 107, 214);
	FloorObject_t anEffect = Pixels(708, 335, 107, 107);
	anEffect.bEffect = true;
	// A neighbour limits the slide by its near edge: centre 708 gives 708 - 53 = 655, centre 173
	// gives 226. It counts only if it reaches far enough into the held block's row: at y 234 it
	// ends at 287, 5 pixels past 282, and is ignored; at y 236 it is 7 pixels in and blocks.
	const RangeCase aCases[] = {
		{"free row", anAcross, Pixels(173, 549, 107, 107), 120, 762},
		{"right in the row", anAcross, Pixels(708, 335, 107, 107), 120, 655},
		{"left in the row", anAcross, Pixels(173, 335, 107, 107), 226, 762},
		{"row above, pictures 5 pixels over", anAcross, Pixels(708, 234, 107, 107), 120, 762},
		{"row above, pictures 7 pixels over", anAcross, Pixels(708, 236, 107, 107), 120, 655},
		{"a long block crossing the row", anAcross, Pixels(601, 282, 107, 214), 120, 548},
		{"a decoration in the row", anAcross, anEffect, 120, 762},
		{"below in the column", aDown, Pixels(387, 549, 107, 107), 68, 496},
		{"above in the column", aDown, Pixels(387, 121, 107, 107), 174, 710},
		{"next column, 5 pixels over", aDown, Pixels(488, 603, 107, 107), 68, 710},
		{"next column, 7 pixels over", aDown, Pixels(486, 603, 107, 107), 68, 550},
	};
	for (const RangeCase& aCase : aCases)
	{
		SCOPED_TRACE(aCase.mWhat);
		FloorRules aRules = Placed({aCase.mOther, aCase.mHeld});
		aRules.Take(1, aCase.mHeld.mX, aCase.mHeld.mY);
		EXPECT_EQ(aRules.BoundMin(), aCase.mMin);
		EXPECT_EQ(aRules.BoundMax(), aCase.mMax);
	}
}

TEST(FloorTest, ABlockFollowsOnlyInsideItsExtentAndStopsAtItsRange)
{
	FloorRules aRules(Sample());
	// The key, cells (0, 2) and (1, 2), centre (227, 335), taken 10 pixels right of its centre.
	aRules.Take(1, 237, 335);
	EXPECT_EQ(aRules.MouseMove(300, 390), FloorEvent::kNothing) << "below its row";
	EXPECT_EQ(CentreX(aRules, 1), 227);
	// The key spans y 282 to 388 and its edge is not inside, so the block waits but stays in hand.
	EXPECT_EQ(aRules.MouseMove(300, 282), FloorEvent::kNothing) << "on its top edge";
	EXPECT_EQ(CentreX(aRules, 1), 227);
	EXPECT_TRUE(aRules.IsHolding());
	// The 10 pixels between mouse and centre are kept for as long as the block is held: 300 - 10 =
	// 290.
	aRules.MouseMove(300, 300);
	EXPECT_EQ(CentreX(aRules, 1), 290);
	aRules.MouseMove(130, 300);
	EXPECT_EQ(CentreX(aRules, 1), 227) << "held at the board's left edge";
	// Pushed right, the key stops at the block in its row and stays; the mouse leaving the board
	// lets it go.
	EXPECT_EQ(aRules.MouseMove(700, 300), FloorEvent::kNothing);
	EXPECT_EQ(CentreX(aRules, 1), 441 - 107);
	EXPECT_EQ(aRules.MouseMove(780, 300), FloorEvent::kDropped);
	EXPECT_FALSE(aRules.IsHolding());
	EXPECT_EQ(aRules.Round(), 1);

	// The mouse below 708 lets a block go even inside the board's picture.
	aRules.Take(2, 494, 389);
	// The block still slides as far as it can before it drops: its lower edge stops at 710, so its
	// centre is 710 - 107 = 603.
	EXPECT_EQ(aRules.MouseMove(494, 709), FloorEvent::kDropped);
	EXPECT_EQ(CentreY(aRules, 2), 603);
	EXPECT_EQ(aRules.Release(), FloorEvent::kNothing);
}

TEST(FloorTest, ReleasedBlocksStayBetweenCellsUntilTheStageIsLaidOutAgain)
{
	FloorRules aRules(Sample());
	aRules.Take(2, 494, 389);
	aRules.MouseMove(494, 439);
	EXPECT_EQ(aRules.Release(), FloorEvent::kDropped);
	EXPECT_EQ(CentreY(aRules, 2), 439);
	aRules.Take(2, 494, 439);
	aRules.Restart();
	EXPECT_FALSE(aRules.IsHolding());
	EXPECT_EQ(CentreY(aRules, 2), 389);
	EXPECT_EQ(aRules.Round(), 1);

	// Snapping goes to the nearest row: 53 pixels past a row stays, 54 goes on.
	const int anOffsets[][2] = {{53, 389}, {54, 496}, {-53, 389}, {-54, 282}};
	// The block's top edge starts at 282, which is row 2. With 53 added, (335 - 68) / 107 is 2.495
	// and rounds to row 2; with 54 it is 2.505 and rounds to row 3, centre 496.
	for (const auto& anOffset : anOffsets)
	{
		Stages aStages = Sample();
		aStages[0][2].mY += anOffset[0];
		FloorRules aMoved = Placed(aStages[0]);
		aMoved.SnapTiles();
		EXPECT_EQ(CentreY(aMoved, 2), anOffset[1]) << anOffset[0];
		EXPECT_EQ(CentreX(aMoved, 0), 440) << "decorations are not snapped";
	}
}

TEST(FloorTest, ResetLaysOutOnlyTheCurrentStage)
{
	Stages aStages = Sample();
	FloorRules aRules(aStages);
	std::vector<FloorSlide_t> aSolution;
	ASSERT_TRUE(Fenwix::SolveFloorStage(aStages[0], aSolution));
	for (const FloorSlide_t& aSlide : aSolution)
		Play(aRules, aSlide);
	ASSERT_EQ(aRules.Round(), 2);
	// A block of stage 2 is displaced and in hand, so the restart has both a slide and a hold to
	// undo.
	aRules.Take(2, CentreX(aRules, 2), CentreY(aRules, 2));
	aRules.MouseMove(CentreX(aRules, 2) + 200, CentreY(aRules, 2));
	aRules.Restart();
	EXPECT_EQ(aRules.Round(), 2);
	for (size_t i = 0; i < aStages[1].size(); ++i)
		EXPECT_EQ(CentreX(aRules, static_cast<int>(i)), aStages[1][i].mX);
}

TEST(FloorTest, AKeyBlockPushedToTheBottomWinsAtAnyStage)
{
	FloorLayout aDown = {Cells(2, 1, 1, 2, true)};
	FloorRules aRules(Stages{{aDown, aDown, aDown}});
	aRules.Take(0, CentreX(aRules, 0), CentreY(aRules, 0));
	// The mouse far below drives the key against the bottom edge. That wins the whole game, so the
	// round stays 1 with two stages unplayed.
	EXPECT_EQ(aRules.MouseMove(CentreX(aRules, 0), 2000), FloorEvent::kWon);
	EXPECT_EQ(aRules.Round(), 1);
}

TEST(FloorTest, TheKeyAndTheExitAreTintedRedAndTheHeldBlockPulses)
{
	Stages aStages = Sample();
	aStages[0][3].mName = "EXIT_LEFT";
	FloorRules aRules(aStages);
	int aRed, aGreen, aBlue;
	EXPECT_FALSE(aRules.ObjectTint(0, aRed, aGreen, aBlue)) << "a decoration keeps its colours";
	// Key and exit get green and blue at half their red: 100 for 200 here, 127 for 254 after the
	// update below.
	ASSERT_TRUE(aRules.ObjectTint(1, aRed, aGreen, aBlue));
	EXPECT_EQ(aRed, 200);
	EXPECT_EQ(aGreen, 100);
	EXPECT_EQ(aBlue, 100);
	aRules.Update(50.0f);
	ASSERT_TRUE(aRules.ObjectTint(2, aRed, aGreen, aBlue));
	EXPECT_EQ(aGreen, 200) << "not in hand";
	aRules.Take(2, 494, 389);
	ASSERT_TRUE(aRules.ObjectTint(2, aRed, aGreen, aBlue));
	EXPECT_EQ(aRed, 254);
	EXPECT_EQ(aBlue, 254);
	ASSERT_TRUE(aRules.ObjectTint(3, aRed, aGreen, aBlue));
	EXPECT_EQ(aRed, 254);
	EXPECT_EQ(aGreen, 127);
}

TEST(FloorTest, TheStageTextIsFilledInWithoutAFormatter)
{
	// The numbers 2 and 3 fill the first two plain %d. A third one, other specifiers, a width and
	// a lone % stay as text, while %% becomes a single %.
	const char* const aCases[][2] = {
		{"Stage %d of %d", "Stage 2 of 3"},
		{"%d/%d %d", "2/3 %d"},
		{"Stage %s of %n", "Stage %s of %n"},
		{"100%% after %d", "100% after 2"},
		{"%5d and %", "%5d and %"},
		{"", ""},
	};
	for (const auto& aCase : aCases)
		EXPECT_EQ(Fenwix::FormatFloorRound(aCase[0], 2, 3), aCase[1]) << aCase[0];
	FloorRules aRules(Sample());
	EXPECT_EQ(aRules.InfoText("Slide the key out.", "Stage %d of %d"), "Slide the key out.\n\nStage 1 of 3");
}

TEST(FloorTest, SaveAndLoadRoundTripWithoutSnapping)
{
	Stages aStages = Sample();
	FloorRules aRules(aStages);
	Play(aRules, {2, 3, 0});
	Play(aRules, {1, 6, 2});
	ASSERT_EQ(aRules.Round(), 2);
	// The save is made with the block still in hand: its position is kept, the hold is not.
	aRules.Take(2, CentreX(aRules, 2), CentreY(aRules, 2));
	aRules.MouseMove(CentreX(aRules, 2) + 40, CentreY(aRules, 2));
	CSerialization aStore;
	aRules.Save(aStore);
	EXPECT_EQ(aStore.Read("mRound"), "2");
	EXPECT_EQ(aStore.Read("mMaxRounds"), "3");
	EXPECT_EQ(aStore.Read("floor_x_2"), std::to_string(CentreX(aRules, 2)));

	FloorRules aLoaded(aStages);
	ASSERT_TRUE(aLoaded.Load(aStore)) << aLoaded.LoadError();
	EXPECT_EQ(aLoaded.Round(), 2);
	EXPECT_FALSE(aLoaded.IsHolding());
	ASSERT_EQ(aLoaded.Objects().size(), aStages[1].size());
	for (size_t i = 0; i < aStages[1].size(); ++i)
		EXPECT_EQ(CentreX(aLoaded, static_cast<int>(i)), CentreX(aRules, static_cast<int>(i)));
	EXPECT_EQ(CentreX(aLoaded, 2), aStages[1][2].mX + 40);
}

TEST(FloorTest, DamagedSavesLeaveTheFreshStageAlone)
{
	FloorRules aSaved(Sample());
	CSerialization aGood;
	aSaved.Save(aGood);
	// Stage 1: object 1 is the key over cells (0, 2) and (1, 2), object 2 the block over (3, 2) and (3, 3).
	Fenwix::Test::ExpectDamagedSavesRefused(
		aGood,
		{
			{"mMaxRounds", "4"},
			{"mRound", "0"},
			{"mRound", "4"},
			{"mRound", "two"},
			{"floor_x_2", "740"}, // a block off the board
			{"floor_x_2", "300"}, // blocks overlapping
			{"floor_y_3", nullptr},
		},
		[] {
			// Block 2 held and moved.
			FloorRules aRules(Sample());
			// The block is left in hand 31 pixels below its place, so a load that changed the game
			// before refusing would show in the tuple below, which starts as true, 420, 1.
			aRules.Take(2, 494, 389);
			aRules.MouseMove(494, 420);
			return aRules;
		},
		[](const FloorRules& theRules) {
			return std::make_tuple(theRules.IsHolding(), CentreY(theRules, 2), theRules.Round());
		});
	// Pictures overlapping by a few pixels are fine.
	CSerialization aStore = aGood;
	// The block's left edge is at 384 - 53 = 331 and the key's right edge at 334, an overlap of 3
	// pixels. The refused x of 300 makes it 334 - 247 = 87.
	aStore.WriteI("floor_x_2", 494 - 110);
	FloorRules aRules(Sample());
	EXPECT_TRUE(aRules.Load(aStore)) << aRules.LoadError();
}

} // namespace
