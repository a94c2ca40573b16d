// The games that can be lost, played in their story scenes through the main menu: the mine field in
// the swamp, the pipes in the sewer and the stone pushing in the cemetery. Each is lost once where
// it can be, won by clicks chosen from its state with the host scene's win effect checked, and left
// mid-game through the in-game menu: after Quit, a new start and Play the field and the stones are
// as saved and the pipes are dealt anew. Skip ends each game (the pipes only while the water is
// still), and the stones are reset through the side panel.

#include "gamesupport/MenuPlayFixture.h"
#include "gamesupport/SceneGameSolutions.h"

#include "journal/DiaryPages.h"
#include "minigames/Miner.h"
#include "minigames/Plumber.h"
#include "minigames/Sokoban.h"
#include "play/PlayHost.h"
#include "play/Player.h"
#include "scenes/ScnFile.h"
#include "shell/BigMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

class LosableGamesRunTest : public MenuPlayFixture
{
protected:
	// --- Mine field ---
	Miner& Field() { return *GameAs<Miner>(); }
	const MinerCell& Cell(int theIndex) { return Field().mRules.Cells()[static_cast<size_t>(theIndex)]; }
	void ClickCell(int theIndex)
	{
		Click(MinerRules::CentreX(theIndex % MinerRules::kW), MinerRules::CentreY(theIndex / MinerRules::kW));
	}
	bool IsSettled()
	{
		const std::vector<MinerCell>& aCells = Field().mRules.Cells();
		return std::none_of(aCells.begin(), aCells.end(), [](const MinerCell& theCell) { return theCell.fSink > 0; });
	}
	// The first covered cell that holds a twirl (isTwirl) or not; -1 when there is none.
	int CoveredCell(bool isTwirl)
	{
		for (int i = 0; i < MinerRules::kW * MinerRules::kH; i++)
			if (Cell(i).bEarth && Cell(i).bTwirl == isTwirl && !Cell(i).bFlag)
				return i;
		return -1;
	}
	int SafeCellsCovered()
	{
		const std::vector<MinerCell>& aCells = Field().mRules.Cells();
		return static_cast<int>(std::count_if(aCells.begin(), aCells.end(), [](const MinerCell& theCell) {
			return theCell.bEarth && !theCell.bTwirl && !theCell.bFlag;
		}));
	}
	// One click on the first covered safe cell, checked to uncover it (or, on the last, to win).
	void UncoverASafeCell()
	{
		const int aCell = CoveredCell(false);
		ASSERT_GE(aCell, 0) << "no safe cell is left covered";
		ClickCell(aCell);
		RunUntil([&] { return Game() == nullptr || IsSettled(); }, 500, "the cell uncovered");
		if (Game() != nullptr)
		{
			ASSERT_FALSE(Cell(aCell).bEarth) << "the click on cell " << aCell << " uncovers it";
		}
	}
	std::vector<std::vector<int>> FieldKept()
	{
		std::vector<std::vector<int>> aCells;
		for (const MinerCell& aCell : Field().mRules.Cells())
			aCells.push_back({aCell.bTwirl, aCell.bEarth, aCell.bFlag, aCell.mTwirls});
		return aCells;
	}

	// --- Pipes ---
	Plumber& Pipes() { return *GameAs<Plumber>(); }
	void ClickPipe(int theColumn, int theRow)
	{
		PlumberPoint_t aCentre = PlumberRules::CellCentre(theColumn, theRow);
		Click(aCentre.mX, aCentre.mY);
	}
	std::vector<int> Kinds()
	{
		std::vector<int> aKinds;
		for (const PlumberCell& aCell : Pipes().mRules.Cells())
			aKinds.push_back(aCell.mType);
		return aKinds;
	}
	// Searches the board for a solution, theSolved, and turns every middle-row piece to it, a click
	// a quarter turn.
	void LayPipes(std::vector<PlumberCell>& theSolved)
	{
		ASSERT_TRUE(SolvePlumberBoard(Pipes().mRules.Cells(), Pipes().mRules.Begin(), theSolved));
		TurnPipesTo(Pipes().mRules, theSolved, [this](int theColumn, int theRow) { ClickPipe(theColumn, theRow); });
	}
	// The first straight piece on the water's way through theCells.
	static int FirstStraightOnTheWay(const std::vector<PlumberCell>& theCells, int theBegin)
	{
		int aColumn = theBegin;
		int aRow = 1;
		int aDX = 0;
		int aDY = 1;
		while (aRow < PlumberRules::kH - 1)
		{
			int anIndex = aColumn + aRow * PlumberRules::kW;
			int aKind = theCells[static_cast<size_t>(anIndex)].mType;
			if (aKind == PIPE_VERT || aKind == PIPE_HORZ)
				return anIndex;
			if (!PlumberRules::PassWater(aKind, aDX, aDY))
				return -1;
			aColumn += aDX;
			aRow += aDY;
		}
		return -1;
	}

	// --- Stones ---
	Sokoban& Stones() { return *GameAs<Sokoban>(); }
	std::vector<int> StoneCells()
	{
		std::vector<int> aStones;
		const std::vector<SokobanCell>& aCells = Stones().mRules.Cells();
		for (size_t i = 0; i < aCells.size(); i++)
			if (aCells[i].bStone)
				aStones.push_back(static_cast<int>(i));
		return aStones;
	}
	// A way to win from the stones as they stand.
	std::vector<SokobanPush_t> StonesSolution()
	{
		SokobanMap_t aMap;
		aMap.mW = Stones().mRules.Width();
		aMap.mH = Stones().mRules.Height();
		aMap.mCells = Stones().mRules.Cells();
		std::vector<SokobanPush_t> aPushes;
		EXPECT_TRUE(SolveSokobanMap(aMap, aPushes));
		return aPushes;
	}
	void Push(const SokobanPush_t& thePush)
	{
		const SokobanRules& aRules = Stones().mRules;
		Click(aRules.CentreX(thePush.mCell), aRules.CentreY(thePush.mCell));
		ASSERT_EQ(aRules.Selected(), thePush.mCell);
		ASSERT_TRUE(aRules.IsAvailable(thePush.mDir)) << "cell " << thePush.mCell << " direction " << thePush.mDir;
		Click(aRules.ArrowX(thePush.mCell, thePush.mDir), aRules.ArrowY(thePush.mCell, thePush.mDir));
		RunUntil([&] { return Game() == nullptr || !Stones().mRules.IsSliding(); }, 100, "the slide's end");
	}
};

// The swamp's mine field: the first click is safe; a twirl uncovered reveals the field and, after
// the failure message, a new field comes. Some safe cells uncovered, the game left and played again
// with the field as saved; every safe cell uncovered wins.
TEST_F(LosableGamesRunTest, TheSwampsMineFieldIsLostOnceSavedAndWon)
{
	PlayFromCutScene(1, 2);
	ASSERT_NO_FATAL_FAILURE(OpenGameIn("Swamp"));
	ASSERT_NE(GameAs<Miner>(), nullptr);
	ClickCell(40);
	RunUntil([&] { return IsSettled(); }, 500, "the first area");
	EXPECT_FALSE(Field().mRules.IsFailed());
	EXPECT_FALSE(Cell(40).bEarth);
	EXPECT_EQ(Cell(40).mTwirls, 0);
	int aTwirl = CoveredCell(true);
	ASSERT_GE(aTwirl, 0);
	ClickCell(aTwirl);
	ASSERT_TRUE(Field().mRules.IsFailed());
	SaveShot("twirl");
	const std::string aHeader = Text(MinerRules::kFailedHeader);
	RunUntil([&] { return Log().FindBox(aHeader) != nullptr && !mApp->IsMessageBox(); }, 600, "the failure");
	EXPECT_EQ(Log().FindBox(aHeader)->mText, Text(MinerRules::kFailedText));
	ASSERT_NE(GameAs<Miner>(), nullptr);
	EXPECT_FALSE(Field().mRules.IsFailed());
	EXPECT_EQ(std::count_if(Field().mRules.Cells().begin(), Field().mRules.Cells().end(),
	                        [](const MinerCell& theCell) { return !theCell.bEarth; }),
	          0)
		<< "a new field";

	ClickCell(40);
	RunUntil([&] { return IsSettled(); }, 500, "the new field's first area");
	const int aSome = std::min(3, SafeCellsCovered() - 1);
	for (int aClick = 0; aClick < aSome; aClick++)
		ASSERT_NO_FATAL_FAILURE(UncoverASafeCell());
	ASSERT_NE(GameAs<Miner>(), nullptr) << "cells are left to uncover";
	const std::vector<std::vector<int>> aKept = FieldKept();
	ASSERT_NO_FATAL_FAILURE(QuitMidGameAndPlayAgain());
	ASSERT_NE(GameAs<Miner>(), nullptr);
	EXPECT_EQ(FieldKept(), aKept);
	SaveShot("played-again");

	// Each click uncovers a safe cell at least, and those without neighbouring twirls spread.
	const int aMost = SafeCellsCovered();
	for (int aClick = 0; aClick < aMost && Game() != nullptr && CoveredCell(false) >= 0; aClick++)
		ASSERT_NO_FATAL_FAILURE(UncoverASafeCell());
	RunUntil([&] { return Game() == nullptr && !mApp->IsMessageBox(); }, 300, "the win");
	EXPECT_EQ(std::count_if(Log().mBoxes.begin(), Log().mBoxes.end(),
	                        [&](const MessageBoxRecord& theBox) { return theBox.mCaption == aHeader; }),
	          0)
		<< "no failure since the new start";
	EXPECT_TRUE(ThePlayer().mPuzzlesInProgress.empty());
}

// The sewer's pipes: a piece of the way turned away spills with the failure message and a new
// board; the game left and played again deals anew; the laid board, once the valve is open, offers
// no skip, and the water at the outlet wins: the tunnel fades in and the scene quakes.
TEST_F(LosableGamesRunTest, TheSewersPipesSpillOnceAreDealtAnewAfterAStartAndWinOpeningTheTunnel)
{
	PlayFromCutScene(5, 2);
	ASSERT_NO_FATAL_FAILURE(OpenGameIn("Sewer"));
	ASSERT_NE(GameAs<Plumber>(), nullptr);
	std::vector<PlumberCell> aSolved;
	ASSERT_NO_FATAL_FAILURE(LayPipes(aSolved));
	int aTurnedAway = FirstStraightOnTheWay(aSolved, Pipes().mRules.Begin());
	ASSERT_GE(aTurnedAway, 0);
	ClickPipe(aTurnedAway % PlumberRules::kW, aTurnedAway / PlumberRules::kW);
	ClickPipe(Pipes().mRules.Begin(), 0);
	ASSERT_TRUE(Pipes().mRules.IsOpened());
	const std::string aHeader = Text(PlumberRules::kFailedHeader);
	RunUntil([&] { return Log().FindBox(aHeader) != nullptr && !mApp->IsMessageBox(); }, 2000, "the spill");
	EXPECT_EQ(Log().FindBox(aHeader)->mText, Text(PlumberRules::kFailedText));
	ASSERT_NE(GameAs<Plumber>(), nullptr);
	EXPECT_FALSE(Pipes().mRules.IsOpened());
	SaveShot("new-board");

	const std::vector<int> aBefore = Kinds();
	ASSERT_NO_FATAL_FAILURE(QuitMidGameAndPlayAgain());
	ASSERT_NE(GameAs<Plumber>(), nullptr);
	EXPECT_NE(Kinds(), aBefore) << "the pipes keep nothing: a new board";

	std::vector<PlumberCell> aDealtAnew;
	ASSERT_NO_FATAL_FAILURE(LayPipes(aDealtAnew));
	ClickPipe(Pipes().mRules.Begin(), 0);
	ASSERT_TRUE(Pipes().mRules.IsOpened());
	EXPECT_FALSE(ClickCommand(&ScreenSelect::bSkipHighlight)) << "no skip while the water runs";
	ScnFile* aSewer = Screen().ActiveEntry()->mFile;
	ScnObject* aTunnel = aSewer->FindObjByName("Tunel");
	ASSERT_NE(aTunnel, nullptr);
	RunUntil([&] { return (aTunnel->flags & ScnObject::FLAG_FADE_IN) != 0; }, 3000, "the water at the outlet");
	EXPECT_EQ(Game(), nullptr) << "won";
	EXPECT_LT(aTunnel->mAlpha, 128.0f) << "the tunnel fades in from nothing";
	EXPECT_GT(aSewer->fQuakeTime, 0.0f) << "the scene quakes";
	RunUntil([&] { return (aTunnel->flags & ScnObject::FLAG_FADE_IN) == 0; }, 600, "the tunnel's fade to end");
	EXPECT_EQ(aTunnel->mAlpha, 255.0f);
	EXPECT_FALSE(aTunnel->bOffscreen) << "shown";
	SaveShot("tunnel");
	// The valves laid in the pipes share the found valves' name and fade out with the win, each
	// reporting to the scene's listener: the valves' group clue stays the one their finding gave.
	RunUntil([&] { return aSewer->FindObjByName("Valve_10_placed")->bOffscreen && !mApp->IsMessageBox(); }, 600,
	         "the valves to fade out");
	RunSteps(10);
	const std::vector<std::string>& aPages = ThePlayer().mHost->Journal()->mPages;
	EXPECT_EQ(std::count_if(aPages.begin(), aPages.end(),
	                        [](const std::string& thePage) {
		                        return thePage.find("[text=all_valve_at_sewer]") != std::string::npos;
	                        }),
	          1);
	EXPECT_EQ(Log().FindBox(Text("foundclue")), nullptr) << "no clue box in the game started again";
}

// The cemetery's stones: two pushes, the game left and played again with the stones as saved; the
// panel's reset gives the level as read; a searched solution pushed by clicks wins, and the
// cemetery's animation starts.
TEST_F(LosableGamesRunTest, TheCemeterysStonesAreSavedResetAndWonStartingItsAnimation)
{
	PlayFromCutScene(4, 4);
	ASSERT_NO_FATAL_FAILURE(OpenGameIn("Cemetery"));
	ASSERT_NE(GameAs<Sokoban>(), nullptr);
	const std::vector<int> aLevel = StoneCells();
	std::vector<SokobanPush_t> aPushes = StonesSolution();
	ASSERT_GT(aPushes.size(), 2u);
	ASSERT_NO_FATAL_FAILURE(Push(aPushes[0]));
	ASSERT_NO_FATAL_FAILURE(Push(aPushes[1]));
	const std::vector<int> aPushed = StoneCells();
	ASSERT_NE(aPushed, aLevel);
	ASSERT_NO_FATAL_FAILURE(QuitMidGameAndPlayAgain());
	ASSERT_NE(GameAs<Sokoban>(), nullptr);
	EXPECT_EQ(StoneCells(), aPushed);

	ASSERT_NO_FATAL_FAILURE(Reset());
	EXPECT_EQ(StoneCells(), aLevel);
	ScnFile* aCemetery = Screen().ActiveEntry()->mFile;
	EXPECT_FALSE(aCemetery->bAnimate);
	for (const SokobanPush_t& aPush : StonesSolution())
		ASSERT_NO_FATAL_FAILURE(Push(aPush));
	RunUntil([&] { return Game() == nullptr && !mApp->IsMessageBox(); }, 300, "the win");
	EXPECT_TRUE(aCemetery->bAnimate);
	EXPECT_EQ(Log().FindBox(Text(SokobanRules::kFailedHeader)), nullptr);
	RunSteps(200);
	SaveShot("animation");
}

} // namespace
