// The placement games played in their story scenes through the main menu: the floor blocks in the
// waiting room and the prism that the next episode opens there, the word search in the telegraph
// office, the letter rings in the museum and the dominoes in the tavern. Each is won by clicks
// chosen from its state, reset through the side panel where it offers a reset, and left mid-game
// through the in-game menu: after Quit, a new start and Play it is as saved.

#include "gamesupport/MenuPlayFixture.h"

#include "common/Serialize.h"
#include "minigames/Artefact.h"
#include "minigames/Domino.h"
#include "minigames/Floor.h"
#include "minigames/Prism.h"
#include "minigames/Word.h"
#include "play/Player.h"
#include "scenes/ScnFile.h"
#include "shell/BigMessage.h"
#include "gamesupport/SceneGameSolutions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::Test;

namespace
{

class PlacementGamesRunTest : public MenuPlayFixture
{
protected:
	// --- Floor blocks ---
	Floor& Blocks() { return *GameAs<Floor>(); }
	std::vector<DataGen::FloorMove_t> Solution(int theStage) { return ReadFloorSolution(DataFolder(), theStage); }
	// Slides theMove of the solution; the last slide of a stage takes the key block out unreleased.
	void Slide(const DataGen::FloorMove_t& theMove, bool isLast)
	{
		Click(theMove.mFromX, theMove.mFromY);
		ASSERT_EQ(Blocks().mRules.Held(), theMove.mSlide.mObject);
		MoveTo(theMove.mToX, theMove.mToY);
		if (!isLast)
			Click(theMove.mToX, theMove.mToY);
	}
	std::vector<std::pair<int, int>> BlockPositions()
	{
		std::vector<std::pair<int, int>> aPositions;
		for (const FloorObject_t& aBlock : Blocks().mRules.Objects())
			aPositions.push_back({aBlock.mX, aBlock.mY});
		return aPositions;
	}
	std::string StageText(int theStage) { return Text("floor") + "\n\nStage " + std::to_string(theStage) + " of 3"; }

	// --- Prism ---
	Prism& Mirrors() { return *GameAs<Prism>(); }
	// The point of the picture of a mirror of theOrientation nearest its centre where the scene's
	// sprite is opaque, from the centre: the game lifts a mirror only where its picture is opaque.
	std::pair<int, int> Grip(int theOrientation)
	{
		const ScnObject& aPicture = *Mirrors().mMirror[theOrientation];
		const int aWidth = Mirrors().GetTileWidth(aPicture.frameID);
		const int aHeight = Mirrors().GetTileHeight(aPicture.frameID);
		std::pair<int, int> aGrip(0, 0);
		int aNearest = -1;
		for (int y = 0; y < aHeight; y++)
			for (int x = 0; x < aWidth; x++)
			{
				const int aDistance = (x - aWidth / 2) * (x - aWidth / 2) + (y - aHeight / 2) * (y - aHeight / 2);
				const bool isOpaque =
					ScnFile::GetFrameAlpha(aPicture.frameID, x, y, Mirrors().img.get(), &Mirrors(), false) != 0;
				if (isOpaque && (aNearest < 0 || aDistance < aNearest))
				{
					aNearest = aDistance;
					aGrip = {x - aWidth / 2, y - aHeight / 2};
				}
			}
		EXPECT_GE(aNearest, 0) << "the picture of a mirror of orientation " << theOrientation << " is opaque nowhere";
		return aGrip;
	}
	// Lifts the mirror standing on the cell with one click where its picture is opaque.
	void Lift(int theColumn, int theRow)
	{
		const int aMirror = Mirrors().mRules.IsMirror(theColumn, theRow);
		ASSERT_GE(aMirror, 0) << "no mirror at " << theColumn << "," << theRow;
		const std::pair<int, int> aGrip = Grip(Mirrors().mRules.Mirrors()[aMirror].mMirror);
		Click(PrismRules::CellCentreX(theColumn) + aGrip.first, PrismRules::CellCentreY(theRow) + aGrip.second);
		ASSERT_EQ(Mirrors().mRules.Carried(), aMirror)
			<< "the click lifts the mirror at " << theColumn << "," << theRow;
	}
	std::vector<std::vector<int>> MirrorPlaces()
	{
		std::vector<std::vector<int>> aPlaces;
		for (const PrismRules::Mirror& aMirror : Mirrors().mRules.Mirrors())
			aPlaces.push_back({aMirror.mX, aMirror.mY, aMirror.mMirror});
		return aPlaces;
	}
	// Carries a mirror not yet placed to (column, row), then turns it by drops on its own cell.
	void PlaceMirror(int theColumn, int theRow, int theOrientation, const std::vector<std::vector<int>>& theSolution)
	{
		int aMirror = Mirrors().mRules.IsMirror(theColumn, theRow);
		if (aMirror < 0)
		{
			for (const PrismRules::Mirror& aFree : Mirrors().mRules.Mirrors())
			{
				bool isPlaced = false;
				for (const std::vector<int>& aPlace : theSolution)
					isPlaced = isPlaced || (aFree.mX == aPlace[0] && aFree.mY == aPlace[1]);
				if (isPlaced)
					continue;
				ASSERT_NO_FATAL_FAILURE(Lift(aFree.mX, aFree.mY));
				Click(PrismRules::CellCentreX(theColumn), PrismRules::CellCentreY(theRow));
				break;
			}
			aMirror = Mirrors().mRules.IsMirror(theColumn, theRow);
			ASSERT_GE(aMirror, 0) << "a mirror put down at " << theColumn << "," << theRow;
		}
		// A drop on its own cell turns it an eighth clockwise.
		const int aTurns = (theOrientation - Mirrors().mRules.Mirrors()[aMirror].mMirror + 8) % 8;
		for (int aTurn = 1; aTurn <= aTurns; aTurn++)
		{
			const int aFacing = Mirrors().mRules.Mirrors()[aMirror].mMirror;
			ASSERT_NO_FATAL_FAILURE(Lift(theColumn, theRow));
			Click(PrismRules::CellCentreX(theColumn), PrismRules::CellCentreY(theRow));
			ASSERT_EQ(Mirrors().mRules.Mirrors()[aMirror].mMirror, (aFacing + 1) % 8)
				<< "turn " << aTurn << " of " << aTurns << " at " << theColumn << "," << theRow;
		}
		ASSERT_EQ(Mirrors().mRules.Mirrors()[aMirror].mMirror, theOrientation);
	}

	// --- Word search ---
	Word& Words() { return *GameAs<Word>(); }
	void ClickWordCell(int theColumn, int theRow) { Click(WordRules::CellCentreX(theColumn), WordRules::CellCentreY(theRow)); }
	// Anchors at the word's first letter, passes the neighbour toward its last, clicks the last.
	void FindWord(size_t theWord)
	{
		WordRules::Selection aPlace = FindWordInGrid(Words().mRules, Words().mRules.Words()[theWord]);
		ASSERT_GE(aPlace.mX1, 0) << Words().mRules.Words()[theWord];
		ClickWordCell(aPlace.mX1, aPlace.mY1);
		int aSx = (aPlace.mX2 > aPlace.mX1) - (aPlace.mX2 < aPlace.mX1);
		int aSy = (aPlace.mY2 > aPlace.mY1) - (aPlace.mY2 < aPlace.mY1);
		MoveTo(WordRules::CellCentreX(aPlace.mX1 + aSx), WordRules::CellCentreY(aPlace.mY1 + aSy));
		ClickWordCell(aPlace.mX2, aPlace.mY2);
	}

	// --- Dominoes ---
	Domino& Tiles() { return *GameAs<Domino>(); }
	// Takes tile theTile at its centre and puts it down at (x, y).
	void CarryTileTo(int theTile, int x, int y)
	{
		const DominoRules& aRules = Tiles().mRules;
		const DominoObject_t* aTile = aRules.Object(aRules.TileObject(theTile));
		Click(aTile->mX, aTile->mY);
		ASSERT_EQ(aRules.HeldId(), aRules.TileObject(theTile)) << "tile " << theTile;
		MoveTo(x, y);
		Click(x, y);
	}
	void CarryTile(int theTile, int thePlace)
	{
		const DominoObject_t* aPlace = Tiles().mRules.Object(Tiles().mRules.PlaceObject(thePlace));
		ASSERT_NO_FATAL_FAILURE(CarryTileTo(theTile, aPlace->mX, aPlace->mY));
		if (Game() != nullptr)
		{
			ASSERT_EQ(Tiles().mRules.PlaceTile(thePlace), theTile);
		}
	}
	// Every object by id (its position and whether it is hidden), then the tile in each place.
	std::vector<std::vector<int>> Board()
	{
		std::vector<std::vector<int>> aBoard;
		for (const DominoObject_t& anObject : Tiles().mRules.Objects())
			aBoard.push_back({anObject.mId, anObject.mX, anObject.mY, anObject.bHidden});
		std::sort(aBoard.begin(), aBoard.end());
		for (int aPlace = 0; aPlace < DominoRules::kTiles; aPlace++)
			aBoard.push_back({Tiles().mRules.PlaceTile(aPlace)});
		return aBoard;
	}
	std::vector<int> Digits()
	{
		std::vector<int> aDigits;
		for (int aTile = 0; aTile < DominoRules::kTiles; aTile++)
			for (int anEdge = 0; anEdge < DominoRules::kEdges; anEdge++)
				aDigits.push_back(Tiles().mRules.Number(aTile, anEdge));
		return aDigits;
	}

	// --- Letter rings ---
	Artefact& Rings() { return *GameAs<Artefact>(); }
	std::vector<std::vector<int>> Balls()
	{
		std::vector<std::vector<int>> aBalls;
		for (const Artefact_ball& aBall : Rings().mRules.Balls())
			aBalls.push_back({static_cast<int>(aBall.x), static_cast<int>(aBall.y), aBall.mSymbol});
		return aBalls;
	}
};

// The waiting room's floor: the first stage played, the panel telling the second; a slide of it,
// the game left and played again at that stage with the blocks as saved; reset reloads that stage
// only; the second and third stages win. The cut-scene after it opens the prism at once, whose
// mirrors, carried and turned by clicks, are saved too and win with the success message.
TEST_F(PlacementGamesRunTest, TheWaitingRoomsFloorStagesThenItsPrismAreSavedResetAndWon)
{
	PlayFromCutScene(4, 0);
	ASSERT_NO_FATAL_FAILURE(OpenGameIn("Wating_room"));
	ASSERT_NE(GameAs<Floor>(), nullptr);
	EXPECT_EQ(Blocks().GetInfo(), StageText(1));
	std::vector<DataGen::FloorMove_t> aStage1 = Solution(1);
	for (size_t i = 0; i < aStage1.size(); i++)
		ASSERT_NO_FATAL_FAILURE(Slide(aStage1[i], i + 1 == aStage1.size()));
	ASSERT_EQ(Blocks().mRules.Round(), 2);
	EXPECT_EQ(Blocks().GetInfo(), StageText(2));
	DrawFrame();
	SaveShot("stage-2-of-3");
	const std::vector<std::pair<int, int>> aStage2Start = BlockPositions();

	std::vector<DataGen::FloorMove_t> aStage2 = Solution(2);
	ASSERT_GT(aStage2.size(), 1u);
	ASSERT_NO_FATAL_FAILURE(Slide(aStage2[0], false));
	const std::vector<std::pair<int, int>> aSlid = BlockPositions();
	ASSERT_NE(aSlid, aStage2Start);
	ASSERT_NO_FATAL_FAILURE(QuitMidGameAndPlayAgain());
	ASSERT_NE(GameAs<Floor>(), nullptr);
	EXPECT_EQ(Blocks().mRules.Round(), 2);
	EXPECT_EQ(BlockPositions(), aSlid);

	ASSERT_NO_FATAL_FAILURE(Reset());
	EXPECT_EQ(Blocks().mRules.Round(), 2);
	EXPECT_EQ(BlockPositions(), aStage2Start);
	for (size_t i = 0; i < aStage2.size(); i++)
		ASSERT_NO_FATAL_FAILURE(Slide(aStage2[i], i + 1 == aStage2.size()));
	ASSERT_EQ(Blocks().mRules.Round(), 3);
	EXPECT_EQ(Blocks().GetInfo(), StageText(3));
	std::vector<DataGen::FloorMove_t> aStage3 = Solution(3);
	for (size_t i = 0; i < aStage3.size(); i++)
		ASSERT_NO_FATAL_FAILURE(Slide(aStage3[i], i + 1 == aStage3.size()));

	// The story goes on in the same room: the prism opens without a click.
	ASSERT_NO_FATAL_FAILURE(AwaitGame(LISTENER_PRISM));
	EXPECT_EQ(SceneName(), "Wating_room");
	SaveShot("prism-open");
	const std::vector<std::vector<int>> SOLUTION = {{9, 1, 3}, {9, 9, 7}, {16, 5, 7}, {8, 5, 3}, {7, 10, 0}, {6, 9, 2}};
	std::vector<std::vector<int>> aPlaced;
	for (size_t i = 0; i < 3; i++)
	{
		aPlaced.push_back(SOLUTION[i]);
		ASSERT_NO_FATAL_FAILURE(PlaceMirror(SOLUTION[i][0], SOLUTION[i][1], SOLUTION[i][2], aPlaced));
	}
	const std::vector<std::vector<int>> aHalfway = MirrorPlaces();
	ASSERT_NO_FATAL_FAILURE(QuitMidGameAndPlayAgain());
	ASSERT_NE(GameAs<Prism>(), nullptr);
	EXPECT_EQ(MirrorPlaces(), aHalfway);

	for (size_t i = 3; i < SOLUTION.size(); i++)
	{
		aPlaced.push_back(SOLUTION[i]);
		ASSERT_NO_FATAL_FAILURE(PlaceMirror(SOLUTION[i][0], SOLUTION[i][1], SOLUTION[i][2], aPlaced));
	}
	EXPECT_TRUE(Mirrors().mRules.IsComplete());
	SaveShot("prism-lit");
	RunUntil([&] { return Game() == nullptr && !mApp->IsMessageBox(); }, 600, "the prism's win");
	const MessageBoxRecord* aBox = Log().FindBox(Text("PRISM_OK_HEADER"));
	ASSERT_NE(aBox, nullptr);
	EXPECT_EQ(aBox->mText, Text("PRISM_OK_TEXT"));
}

// The telegraph office's word search: half the words found, the game left and played again with the
// grid and the words found as saved; the rest found win.
TEST_F(PlacementGamesRunTest, TheTelegraphOfficesWordSearchIsSavedAndWon)
{
	PlayFromCutScene(3, 8);
	ASSERT_NO_FATAL_FAILURE(OpenGameIn("Telegraphe"));
	ASSERT_NE(GameAs<Word>(), nullptr);
	const size_t aWords = Words().mRules.Words().size();
	ASSERT_GT(aWords, 1u);
	for (size_t w = 0; w < aWords / 2; w++)
		ASSERT_NO_FATAL_FAILURE(FindWord(w));
	const std::vector<bool> aFound = Words().mRules.WordFound();
	EXPECT_EQ(std::count(aFound.begin(), aFound.end(), true), static_cast<long>(aWords / 2));
	std::string aGrid;
	for (int aRow = 0; aRow < WordRules::kH; aRow++)
		for (int aColumn = 0; aColumn < WordRules::kW; aColumn++)
			aGrid += Words().mRules.Letter(aColumn, aRow);
	SaveShot("half-found");

	ASSERT_NO_FATAL_FAILURE(QuitMidGameAndPlayAgain());
	ASSERT_NE(GameAs<Word>(), nullptr);
	EXPECT_EQ(Words().mRules.WordFound(), aFound);
	std::string aGridAfter;
	for (int aRow = 0; aRow < WordRules::kH; aRow++)
		for (int aColumn = 0; aColumn < WordRules::kW; aColumn++)
			aGridAfter += Words().mRules.Letter(aColumn, aRow);
	EXPECT_EQ(aGridAfter, aGrid);
	SaveShot("played-again");

	for (size_t w = aWords / 2; w < aWords && Game() != nullptr; w++)
		ASSERT_NO_FATAL_FAILURE(FindWord(w));
	RunUntil([&] { return Game() == nullptr && !mApp->IsMessageBox(); }, 300, "the win");
	EXPECT_TRUE(ThePlayer().mPuzzlesInProgress.empty());
}

// The museum's letter rings: a turn, the game left and played again with the balls as saved; then
// the three words laid out and a rim click, which checks the words, win with the success message.
TEST_F(PlacementGamesRunTest, TheMuseumsLetterRingsAreSavedAndWonWithTheMessage)
{
	PlayFromCutScene(4, 7);
	ASSERT_NO_FATAL_FAILURE(OpenGameIn("Museum"));
	ASSERT_NE(GameAs<Artefact>(), nullptr);
	// A ball next to the centre turns its ring.
	const Artefact_ball& aBall = Rings().mRules.Balls()[30];
	Click(static_cast<int>(aBall.x), static_cast<int>(aBall.y));
	RunUntil([&] { return !Rings().mRules.IsRotating(); }, 60, "the turn's end");
	const std::vector<std::vector<int>> aTurned = Balls();
	SaveShot("turned");
	ASSERT_NO_FATAL_FAILURE(QuitMidGameAndPlayAgain());
	ASSERT_NE(GameAs<Artefact>(), nullptr);
	EXPECT_EQ(Balls(), aTurned);

	// The words, each from the first ball of rows 4, 5 and 6 (9, 10 and 9 balls), the rest empty.
	std::vector<char> aSymbols(Rings().mRules.Balls().size(), 0);
	for (int w = 1; w <= 3; w++)
	{
		std::string aWord = Rings().mRules.Words()[static_cast<size_t>(w - 1)];
		int aRowY = 161 + 56 * (w + 2);
		size_t k = 0;
		for (size_t i = 0; i < aSymbols.size() && k < aWord.size(); i++)
			if (static_cast<int>(Rings().mRules.Balls()[i].y) == aRowY)
				aSymbols[i] = aWord[k++];
		ASSERT_EQ(k, aWord.size()) << aWord;
	}
	CSerialization aStore;
	for (size_t i = 0; i < aSymbols.size(); i++)
	{
		int anIndex = static_cast<int>(i);
		aStore.WriteI(CSerialization::IP("artefact_ball_x", anIndex), static_cast<int>(Rings().mRules.Balls()[i].x));
		aStore.WriteI(CSerialization::IP("artefact_ball_y", anIndex), static_cast<int>(Rings().mRules.Balls()[i].y));
		aStore.WriteI(CSerialization::IP("artefact_ball_symbol", anIndex), aSymbols[i]);
		aStore.WriteB(CSerialization::IP("artefact_ball_ok", anIndex), false);
	}
	for (int w = 1; w <= 3; w++)
	{
		aStore.WriteB(CSerialization::IP("artefact_word_ok", w), false);
		aStore.WriteB(CSerialization::IP("artefact_word_find", w), true);
	}
	ASSERT_TRUE(Rings().mRules.Load(aStore)) << Rings().mRules.LoadError();
	// The first ball of row 5 lies on the rim: its click turns nothing and checks the words.
	Click(152, 385);
	RunUntil([&] { return Game() == nullptr && !mApp->IsMessageBox(); }, 600, "the win");
	const MessageBoxRecord* aBox = Log().FindBox(Text("ARTEFACT_OK_HEADER"));
	ASSERT_NE(aBox, nullptr);
	EXPECT_EQ(aBox->mText, Text("ARTEFACT_OK_TEXT"));
	SaveShot("won");
}

// The tavern's dominoes, opened after the inn's episode: two tiles put in their places and one left
// between the places, the game left and played again with the board as saved; the panel's reset
// empties the places and gives the tiles their starting places, digits kept; every tile carried to
// its own place wins.
TEST_F(PlacementGamesRunTest, TheTavernsDominoesAreSavedResetAndWon)
{
	PlayInto(1, {5, 6});
	ASSERT_NO_FATAL_FAILURE(OpenGameIn("Tavern"));
	ASSERT_NE(GameAs<Domino>(), nullptr);
	const std::vector<std::vector<int>> aStart = Board();
	const std::vector<int> aDigits = Digits();
	ASSERT_NO_FATAL_FAILURE(CarryTile(0, 0));
	ASSERT_NO_FATAL_FAILURE(CarryTile(1, 1));
	// Between four places, over 100 px from each: the tile stays where it is put.
	ASSERT_NO_FATAL_FAILURE(CarryTileTo(2, 334, 284));
	EXPECT_FALSE(Tiles().mRules.IsHolding());
	const DominoObject_t* aLeft = Tiles().mRules.Object(Tiles().mRules.TileObject(2));
	EXPECT_EQ(std::make_pair(aLeft->mX, aLeft->mY), std::make_pair(334, 284));
	const std::vector<std::vector<int>> aPlayed = Board();
	SaveShot("two-placed");

	ASSERT_NO_FATAL_FAILURE(QuitMidGameAndPlayAgain());
	ASSERT_NE(GameAs<Domino>(), nullptr);
	EXPECT_EQ(Board(), aPlayed);
	EXPECT_EQ(Digits(), aDigits);
	SaveShot("played-again");

	ASSERT_NO_FATAL_FAILURE(Reset());
	EXPECT_EQ(Board(), aStart);
	EXPECT_EQ(Digits(), aDigits);
	for (int aTile = 0; aTile < DominoRules::kTiles; aTile++)
		ASSERT_NO_FATAL_FAILURE(CarryTile(aTile, aTile));
	RunUntil([&] { return Game() == nullptr && !mApp->IsMessageBox(); }, 300, "the win");
	EXPECT_TRUE(ThePlayer().mPuzzlesInProgress.empty());
	SaveShot("won");
}

} // namespace
