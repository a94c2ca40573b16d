/*
 * Plays the pipe game through a host with scripted clicks and keys, from dealing the board to the
 * water reaching the outlet or spilling. Each test opens a game with a chosen seed, and a solver
 * works out from the dealt board how the pieces have to lie. Clicks turn the pieces until they
 * agree, and a click on the valve lets the water in, after which the board is locked. The host's
 * counts of quits and sounds run on through a test, so checks compare with an earlier count or an
 * expected total.
 */
#include "minigames/Plumber.h"

#include "common/CheatMode.h"
#include "common/Serialize.h"
#include "application/GameApp.h"
#include "gamesupport/MiniGameHarness.h"
#include "gamesupport/SceneGameSolutions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Fenwix;
using Fenwix::Test::BoxAnswer;

namespace
{

const char* const TURN_SOUND = "Data/plumber/snd/1";
const char* const VALVE_SOUND = "Data/plumber/snd/2";

// SetUp only registers how the game is made. A test has to call Open before Game(), which is
// null-based again once the game is won.
class PlumberGameTest : public Fenwix::Test::MiniGameFixture
{
protected:
	void SetUp() override
	{
		MiniGameFixture::SetUp();
		if (IsSkipped())
			return;
		gCheatMode = 0;
		Host([](GameApp* theApp, MiniGameHost* theHost) { return new Plumber(theApp, theHost); }, LISTENER_PLUMBER);
	}

	// A new game whose deal follows from theSeed.
	void Open(unsigned theSeed)
	{
		// Seeded before opening, because the board is dealt while the game is made.
		srand(theSeed);
		mHost->Open();
	}
	Plumber& Game() { return *static_cast<Plumber*>(mHost->InProgress()); }

	void Click(int x, int y)
	{
		ClickAt(x, y);
		RunUntilInputDone();
	}
	void ClickCell(int theColumn, int theRow)
	{
		PlumberPoint_t aCentre = PlumberRules::CellCentre(theColumn, theRow);
		Click(aCentre.mX, aCentre.mY);
	}
	// Turns every middle-row piece as theWanted has it, a click a quarter turn.
	void TurnTo(const std::vector<PlumberCell>& theWanted)
	{
		// Works on the game's live rules, so each click is seen by the helper that decides on the
		// next one.
		Fenwix::Test::TurnPipesTo(Game().mRules, theWanted,
								  [this](int theColumn, int theRow) { ClickCell(theColumn, theRow); });
	}
	// Solves the board as it lies now, starting at the valve's column. It has to be called before
	// the water runs.
	std::vector<PlumberCell> Solution()
	{
		std::vector<PlumberCell> aSolved;
		EXPECT_TRUE(SolvePlumberBoard(Game().mRules.Cells(), Game().mRules.Begin(), aSolved));
		return aSolved;
	}
	// Reduces cells to their piece types, so that boards can be compared without the cells' other
	// fields.
	static std::vector<int> Kinds(const std::vector<PlumberCell>& theCells)
	{
		std::vector<int> aKinds;
		for (const PlumberCell& aCell : theCells)
			aKinds.push_back(aCell.mType);
		return aKinds;
	}
};

TEST_F(PlumberGameTest, SolutionsPlayedByClicksWinWhileClicksAndThePanelWaitForTheWater)
{
	// Three games run in one host, so the totals of valve sounds and quits equal the number of the
	// current seed.
	for (unsigned aSeed = 1; aSeed <= 3; aSeed++)
	{
		SCOPED_TRACE(aSeed);
		Open(aSeed);
		EXPECT_EQ(Game().mIDName, "plumber");
		EXPECT_EQ(Game().GetInfo(), mApp->GetString("plumber"));
		EXPECT_FALSE(Game().GetInfo().empty());
		EXPECT_FALSE(Game().IsDiaryPuzzle());
		EXPECT_FALSE(Game().CanRestart());
		int aTurns = SoundPlays(TURN_SOUND);
		std::vector<PlumberCell> aSolved = Solution();
		ASSERT_NO_FATAL_FAILURE(TurnTo(aSolved));
		EXPECT_GT(SoundPlays(TURN_SOUND), aTurns);
		if (aSeed == 1)
			SaveShot("laid");

		EXPECT_TRUE(Game().HaveMenu());
		// The valve sits in row 0, above the column where the water enters.
		ClickCell(Game().mRules.Begin(), 0);
		ASSERT_TRUE(Game().mRules.IsOpened());
		EXPECT_EQ(SoundPlays(VALVE_SOUND), static_cast<int>(aSeed));
		EXPECT_FALSE(Game().HaveMenu());
		// While the water runs the game can be neither skipped nor left through the menu; the
		// outcome has to be awaited.
		EXPECT_FALSE(mHost->Skip());
		aTurns = SoundPlays(TURN_SOUND);
		// A click in every column of one row, then a second one on the valve: pieces, sounds and
		// valve must stay as they are.
		for (int aColumn = 0; aColumn < PlumberRules::kW; aColumn++)
			ClickCell(aColumn, 3);
		ClickCell(Game().mRules.Begin(), 0);
		EXPECT_EQ(Kinds(Game().mRules.Cells()), Kinds(aSolved));
		EXPECT_EQ(SoundPlays(TURN_SOUND), aTurns);
		EXPECT_EQ(SoundPlays(VALVE_SOUND), static_cast<int>(aSeed));
		if (aSeed == 1)
		{
			RunSteps(130);
			SaveShot("running");
		}
		RunUntil([&] { return mHost->mQuits == static_cast<int>(aSeed); }, 2000, "the water at the outlet");
		EXPECT_EQ(mHost->InProgress(), nullptr);
	}
	// No failure box may have appeared in any of the three games.
	EXPECT_EQ(Log().FindBox(mApp->GetString(PlumberRules::kFailedHeader)), nullptr);
}

// The path the water takes through theCells from the valve, as cell indexes.
std::vector<int> WaterPath(const std::vector<PlumberCell>& theCells, int theBegin)
{
	std::vector<int> aPath;
	int aColumn = theBegin;
	int aRow = 1;
	int aDX = 0;
	int aDY = 1;
	// The water enters row 1 moving down. PassWater tells whether a piece accepts that direction
	// and changes it to the one in which the water leaves. The walk ends at the bottom row or at a
	// piece that refuses. It is meant for a solved board, whose path keeps within the columns.
	while (aRow < PlumberRules::kH - 1 && PlumberRules::PassWater(theCells[aColumn + aRow * PlumberRules::kW].mType, aDX, aDY))
	{
		aPath.push_back(aColumn + aRow * PlumberRules::kW);
		aColumn += aDX;
		aRow += aDY;
	}
	return aPath;
}

TEST_F(PlumberGameTest, APieceTurnedAwaySpillsWithTheFailureAndANewBoardNothingKept)
{
	Open(11);
	std::vector<PlumberCell> aSolved = Solution();
	ASSERT_NO_FATAL_FAILURE(TurnTo(aSolved));
	// A straight piece of the path turned across it: the water runs into its side.
	int aTurnedAway = -1;
	for (int anIndex : WaterPath(aSolved, Game().mRules.Begin()))
		if (aTurnedAway < 0 && (aSolved[anIndex].mType == PIPE_VERT || aSolved[anIndex].mType == PIPE_HORZ))
			aTurnedAway = anIndex;
	// The seed has to deal a board whose path holds at least one straight piece; with bends alone
	// there would be nothing to turn.
	ASSERT_GE(aTurnedAway, 0);
	// An index is column + row * kW, so the remainder gives the column and the quotient the row.
	// One quarter turn swaps vertical and horizontal.
	ClickCell(aTurnedAway % PlumberRules::kW, aTurnedAway / PlumberRules::kW);
	ClickCell(Game().mRules.Begin(), 0);
	ASSERT_TRUE(Game().mRules.IsOpened());

	const std::string aHeader = mApp->GetString(PlumberRules::kFailedHeader);
	// The answer is arranged before the water gets there, so that the box finds it when it opens.
	AnswerNextBox(aHeader, BoxAnswer::Ok);
	// Waits for both signs, as the box alone does not show that the valve is closed again.
	RunUntil([&] { return Log().FindBox(aHeader) != nullptr && !Game().mRules.IsOpened(); }, 2000, "the spill");
	EXPECT_EQ(Log().FindBox(aHeader)->mText, mApp->GetString(PlumberRules::kFailedText));
	EXPECT_FALSE(Log().FindBox(aHeader)->mText.empty());
	EXPECT_EQ(mHost->mQuits, 0);
	EXPECT_TRUE(Game().HaveMenu());
	EXPECT_NE(Kinds(Game().mRules.Cells()), Kinds(aSolved));
	SaveShot("new_board");

	CSerialization aStore;
	// Saving reports success but writes nothing, so a board is not kept between sessions.
	EXPECT_TRUE(Game().save(&aStore));
	EXPECT_TRUE(aStore.GSerializationStorage.empty());

	// Skipping asks for confirmation first; with OK the game counts as finished, the same single
	// quit as a win.
	AnswerNextBox(mApp->GetString("TIP32_HEADER"), BoxAnswer::Ok);
	EXPECT_TRUE(mHost->Skip());
	EXPECT_EQ(mHost->mQuits, 1);
}

TEST_F(PlumberGameTest, AClickTurnsTheMappedPieceOnlyOnItsDrawnPipe)
{
	// Every middle cell VERT: opaque on a band from 13 px left to 10 px right of the centre.
	std::vector<PlumberCell> aBoard(PlumberRules::kW * PlumberRules::kH);
	// Fills the rows between the first and the last; those two hold only the valve and the outlet,
	// both in column 0.
	for (int anIndex = PlumberRules::kW; anIndex < PlumberRules::kW * (PlumberRules::kH - 1); anIndex++)
		aBoard[anIndex].mType = PIPE_VERT;
	aBoard[0].mType = PIPE_BEGIN;
	aBoard[PlumberRules::kW * (PlumberRules::kH - 1)].mType = PIPE_END;
	const PlumberPoint_t aCell = PlumberRules::CellCentre(2, 1); // (298, 160)
	struct Click_t
	{
		const char* mName;
		int mX;
		int mY;
		int mColumn; // the cell that turns, or -1
		int mRow;
	};
	// With the centre at x 298 the pipe is opaque from about 285 to 308: 303 hits it and 268
	// misses, although both lie in the same cell.
	const Click_t CASES[] = {
		{"on the pipe", aCell.mX, aCell.mY, 2, 1},
		{"on the pipe near the cell's bottom", aCell.mX + 5, aCell.mY + 40, 2, 1},
		{"beside the pipe", aCell.mX - 30, aCell.mY, -1, -1},
		{"in the top half row, above the piece it maps to", aCell.mX, 100, -1, -1},
		{"in the bottom half row", aCell.mX, 680, -1, -1},
		{"left of the board, truncated to column 0", 40, aCell.mY, -1, -1},
		{"right of the board", 800, aCell.mY, -1, -1},
	};
	Open(5);
	for (const Click_t& aCase : CASES)
	{
		SCOPED_TRACE(aCase.mName);
		// The board is laid anew for each case, so a turn made by one click cannot show up in the
		// next.
		ASSERT_TRUE(Game().mRules.LayBoard(aBoard, 0));
		int aTurns = SoundPlays(TURN_SOUND);
		Click(aCase.mX, aCase.mY);
		int aTurned = 0;
		// Looks through the whole board, so a turn in a wrong cell is noticed as well as a missing
		// one.
		for (int anIndex = 0; anIndex < PlumberRules::kW * PlumberRules::kH; anIndex++)
			if (Game().mRules.Cells()[anIndex].mType != aBoard[anIndex].mType)
			{
				EXPECT_EQ(anIndex, aCase.mColumn + aCase.mRow * PlumberRules::kW);
				EXPECT_EQ(Game().mRules.Cells()[anIndex].mType, PIPE_HORZ);
				aTurned++;
			}
		EXPECT_EQ(aTurned, aCase.mColumn < 0 ? 0 : 1);
		EXPECT_EQ(SoundPlays(TURN_SOUND) - aTurns, aTurned);
		EXPECT_FALSE(Game().mRules.IsOpened());
	}
}

TEST_F(PlumberGameTest, InTheCheatModeSpaceDealsAnewWhileTheWaterRunsAndEnterWins)
{
	Open(9);
	ClickCell(Game().mRules.Begin(), 0);
	ASSERT_TRUE(Game().mRules.IsOpened());
	std::vector<int> aBoard = Kinds(Game().mRules.Cells());
	// Without the cheat mode neither Space nor Enter, character 13, may disturb the running water.
	Game().KeyChar(' ');
	Game().KeyChar(13);
	EXPECT_TRUE(Game().mRules.IsOpened());

	gCheatMode = 1;
	PressKey(SDLK_SPACE);
	RunUntilInputDone();
	// Space closes the valve and deals another board without counting as a win, so the game is
	// still there for Enter.
	EXPECT_FALSE(Game().mRules.IsOpened());
	EXPECT_NE(Kinds(Game().mRules.Cells()), aBoard);
	EXPECT_EQ(mHost->mQuits, 0);
	PressKey(SDLK_RETURN);
	RunUntil([&] { return mHost->mQuits == 1; }, 300, "the cheat's win");
}

} // namespace
