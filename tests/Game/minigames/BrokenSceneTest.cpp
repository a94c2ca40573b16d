// Every mini-game on a scene that lacks what it looks up, from a table of cases: the game names the
// scene and each missing object in a line on stderr, and nothing the scene has; it counts as broken
// and the player's input changes nothing; a scene game then ends by its win road at its first update
// without opening the diary, and a diary game counts as solved and gives no clue when solved.
#include "minigames/Artefact.h"
#include "minigames/Checkers.h"
#include "minigames/Domino.h"
#include "minigames/Floor.h"
#include "minigames/Hanoi_Towers.h"
#include "minigames/Mahjong.h"
#include "minigames/Miner.h"
#include "minigames/Morse.h"
#include "minigames/Picklock.h"
#include "minigames/Plumber.h"
#include "minigames/Prism.h"
#include "minigames/Safe.h"
#include "minigames/Simon.h"
#include "minigames/Sokoban.h"
#include "minigames/Sudoku.h"
#include "minigames/Word.h"
#include "minigames/Zodiac.h"

#include "common/Corvane.h"
#include "play/GameTable.h"
#include "application/GameApp.h"
#include "gamesupport/MiniGameHarness.h"
#include "support/DataFolders.h"
#include "support/TempFolder.h"

#include "SceneBuilder.h"
#include "SokobanLevel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace Fenwix;
using Fenwix::Test::BoxAnswer;
using Fenwix::Test::SceneGameMaker;

namespace
{

// How a game on a broken scene ends.
enum class Ending
{
	kWinRoad, // a scene game: by its win road, at its first update
	kSolved,  // a diary game: it counts as solved, so that the story does not wait on it
};

// Input given to the game itself, as its screen passes it on.
struct Input_t
{
	enum Kind
	{
		kDown,
		kUp,
		kMove,
		kChar,
	} mKind;
	int mX; // the character for kChar
	int mY;
};

Input_t Down(int x, int y) { return {Input_t::kDown, x, y}; }
Input_t Up(int x, int y) { return {Input_t::kUp, x, y}; }
Input_t Move(int x, int y) { return {Input_t::kMove, x, y}; }
Input_t Char(char theChar) { return {Input_t::kChar, theChar, 0}; }

void Give(CEventListener* theGame, const Input_t& theInput)
{
	switch (theInput.mKind)
	{
	case Input_t::kDown:
		theGame->MouseDown(theInput.mX, theInput.mY, 1);
		break;
	case Input_t::kUp:
		theGame->MouseUp(theInput.mX, theInput.mY, 1);
		break;
	case Input_t::kMove:
		theGame->MouseMove(theInput.mX, theInput.mY);
		break;
	case Input_t::kChar:
		theGame->KeyChar(static_cast<char>(theInput.mX));
		break;
	}
}

// What the test's scene holds, written in place of the sample set's scene of its name.
typedef std::function<void(DataGen::SceneBuilder&)> SceneObjects;

// A labelled shape of the scene, placed once at its centre.
struct Shape_t
{
	std::string mType;
	int mWidth;
	int mHeight;
	int mX;
	int mY;
	int mFlags;
};

SceneObjects Shapes(const std::vector<Shape_t>& theShapes)
{
	return [theShapes](DataGen::SceneBuilder& theScene) {
		for (const Shape_t& aShape : theShapes)
		{
			theScene.AddShape(aShape.mType, aShape.mWidth, aShape.mHeight);
			theScene.Place(aShape.mType, aShape.mX, aShape.mY, aShape.mFlags);
		}
	};
}

// Square shapes of one size, all at one place.
SceneObjects Pile(const std::vector<std::string>& theTypes, int theSize, int theX, int theY)
{
	std::vector<Shape_t> aShapes;
	for (const std::string& aType : theTypes)
		aShapes.push_back({aType, theSize, theSize, theX, theY, 0});
	return Shapes(aShapes);
}

// The shapes "1" to theCount, 48 pixels square, in a row at y 300, the k-th at x theSpacing * k.
SceneObjects NumberedRow(int theCount, int theSpacing)
{
	std::vector<Shape_t> aShapes;
	for (int k = 1; k <= theCount; ++k)
		aShapes.push_back({std::to_string(k), 48, 48, theSpacing * k, 300, 0});
	return Shapes(aShapes);
}

// The plumber's valves and pieces, empty and full, but theLeftOut.
std::vector<std::string> PlumberPiecesBut(const std::string& theLeftOut)
{
	std::vector<std::string> aNames = {"VENTIL_1", "VENTIL_2", "VENTIL_3"};
	for (int aKind = PIPE_BEGIN; aKind < PIPE_KINDS; aKind++)
		for (const char* aName : {PlumberRules::kPieceNames[aKind], PlumberRules::kFullPieceNames[aKind]})
			if (aName != theLeftOut)
				aNames.push_back(aName);
	return aNames;
}

// The nine tiles with their shadows, the shadows on the board's places and the tiles in a column
// beside it, but none of the digit pictures.
void DominoTilesWithoutDigits(DataGen::SceneBuilder& theScene)
{
	for (int t = 1; t <= 9; ++t)
	{
		std::string aName = "Tile_" + std::to_string(t);
		theScene.AddShape(aName, 100, 100);
		theScene.AddAlias(aName + "_shadow", aName);
	}
	for (int t = 0; t < 9; ++t)
	{
		theScene.Place("Tile_" + std::to_string(t + 1) + "_shadow", 228 + 212 * (t % 3), 178 + 212 * (t / 3));
		theScene.Place("Tile_" + std::to_string(t + 1), 140, 100 + 60 * t);
	}
}

// Every sprite of the stone-pushing game as a plain shape and the generated level's maps, but
// theLeftOut (when not empty); with a stone on a wall when asked.
SceneObjects SokobanSceneBut(const std::string& theLeftOut, bool isStoneOnAWall)
{
	return [theLeftOut, isStoneOnAWall](DataGen::SceneBuilder& theScene) {
		SokobanMap_t aLevel = DataGen::SokobanLevel();
		aLevel.mCells[0].bStone = isStoneOnAWall;
		theScene.AddPicture("MAP_COL", DataGen::SokobanMapPicture(aLevel, DataGen::SokobanLayer::kWalls));
		theScene.AddPicture("MAP_STONE", DataGen::SokobanMapPicture(aLevel, DataGen::SokobanLayer::kStones));
		theScene.AddPicture("MAP_PLACE", DataGen::SokobanMapPicture(aLevel, DataGen::SokobanLayer::kPlaces));
		std::vector<std::string> aNames = {"MAP_COL", "MAP_STONE", "MAP_PLACE"};
		for (const char* aName : {"TILE_REF", "STONE", "STONE_SELECTED", "STONE_PLACED_SELECTED", "STONE_PLACED",
								  "ARROW_LEFT", "ARROW_TOP", "ARROW_RIGHT", "ARROW_BOTTOM", "PLACE", "PLACE_FULL"})
			if (aName != theLeftOut)
			{
				theScene.AddShape(aName, 64, 64);
				aNames.push_back(aName);
			}
		for (const std::string& aName : aNames)
			theScene.Place(aName, 500, 400);
	};
}

typedef bool (*GameCheck)(CEventListener* theGame);

// A row of the table; the chained setters fill what differs from game to game.
struct BrokenScene_t
{
	std::string mGame; // the name gtest prints
	std::string mScene;
	int mID = 0;
	SceneGameMaker mMake;
	Ending mEnding = Ending::kWinRoad;
	GameCheck mIsBroken = nullptr;
	// The objects the scene keeps; without them, the sample set's scene without mDroppedFile.
	SceneObjects mKeeps;
	std::string mDroppedFile;
	// Lines stderr holds; with bAlone, all it holds.
	std::vector<std::string> mLines;
	bool bAlone = false;
	std::vector<Input_t> mInput;
	// The caption's string id of the box the game's solve shows on its win road, answered OK.
	std::string mWinBox;
	// What the input would have changed in the game, had it been taken; null: nothing to look at.
	GameCheck mUntouched = nullptr;

	BrokenScene_t& Keeping(SceneObjects theObjects)
	{
		mKeeps = std::move(theObjects);
		return *this;
	}
	BrokenScene_t& Dropping(const std::string& theFile)
	{
		mDroppedFile = theFile;
		return *this;
	}
	// The objects named missing, each in the line the scene's lookups print.
	BrokenScene_t& Lacking(const std::vector<std::string>& theObjects)
	{
		for (const std::string& anObject : theObjects)
			mLines.push_back("Scene \"" + mScene + "\" has no object \"" + anObject + "\" for its mini-game\n");
		return *this;
	}
	// The one line stderr holds.
	BrokenScene_t& SayingOnly(const std::string& theLine)
	{
		mLines.push_back(theLine);
		return Alone();
	}
	BrokenScene_t& Alone()
	{
		bAlone = true;
		return *this;
	}
	BrokenScene_t& Given(const std::vector<Input_t>& theInput)
	{
		mInput = theInput;
		return *this;
	}
	BrokenScene_t& Answering(const std::string& theWinBox)
	{
		mWinBox = theWinBox;
		return *this;
	}
	BrokenScene_t& Untouched(GameCheck theCheck)
	{
		mUntouched = theCheck;
		return *this;
	}
};

void PrintTo(const BrokenScene_t& theCase, std::ostream* theStream)
{
	*theStream << theCase.mGame;
}

template <typename TGame>
bool Flagged(CEventListener* theGame)
{
	return static_cast<TGame*>(theGame)->bBroken;
}

BrokenScene_t Case(const std::string& theGame, const std::string& theScene, int theID, SceneGameMaker theMake,
				   Ending theEnding, GameCheck theIsBroken)
{
	BrokenScene_t aCase;
	aCase.mGame = theGame;
	aCase.mScene = theScene;
	aCase.mID = theID;
	aCase.mMake = std::move(theMake);
	aCase.mEnding = theEnding;
	aCase.mIsBroken = theIsBroken;
	return aCase;
}

template <typename TGame>
CEventListener* OnScreen(GameApp* theApp, MiniGameHost* theHost)
{
	return new TGame(theApp, theHost);
}

// A diary game has no host, and no player here.
template <typename TGame>
CEventListener* InDiary(GameApp* theApp, MiniGameHost*)
{
	return new TGame(theApp, nullptr);
}

template <typename TGame>
BrokenScene_t SceneGame(const std::string& theGame, const std::string& theScene, int theID)
{
	return Case(theGame, theScene, theID, OnScreen<TGame>, Ending::kWinRoad, Flagged<TGame>);
}

template <typename TGame>
BrokenScene_t DiaryGame(const std::string& theGame, const std::string& theScene, int theID,
						SceneGameMaker theMake = InDiary<TGame>, GameCheck theIsBroken = Flagged<TGame>)
{
	return Case(theGame, theScene, theID, std::move(theMake), Ending::kSolved, theIsBroken);
}

const char* const kFloorStageLine = "Scene \"floor\" has no object file \"floor_3.dat\" for its mini-game\n";
const char* const kStoneOnAWallLine =
	"Scene \"sokoban\" holds no level its mini-game can play: a stone lies on the wall at column 0, row 0\n";
const char* const kSudokuDialLine = "Scene \"sudoku\" has no sprite type \"dial\" for its mini-game\n";

std::vector<BrokenScene_t> Cases()
{
	return {
		SceneGame<Artefact>("Artefact", "artefact", LISTENER_ARTEFACT)
			.Keeping(Shapes({{"Ball", 56, 56, 440, 385, 0}}))
			.Lacking({"gear_1"})
			.Given({Move(440, 385), Down(440, 385)})
			.Answering("ARTEFACT_OK_HEADER"),
		SceneGame<Domino>("Domino", "domino", LISTENER_DOMINO)
			.Keeping(DominoTilesWithoutDigits)
			.Lacking({"0", "9"})
			.Given({Down(140, 100)})
			.Untouched([](CEventListener* theGame) { return !static_cast<Domino*>(theGame)->mRules.IsHolding(); }),
		SceneGame<Floor>("Floor", "floor", LISTENER_FLOOR).Dropping("floor_3.dat").SayingOnly(kFloorStageLine),
		SceneGame<HanoiTowers>("HanoiTowers", "Hanoi_Towers", LISTENER_HANOI_TOWERS)
			.Keeping(Shapes({{"Column_1", 24, 208, 250, 430, 0}, {"Disk_1", 200, 24, 250, 519, 0}}))
			.Lacking({"Disk_2"})
			.Given({Down(250, 519), Char(13)}),
		SceneGame<Miner>("Miner", "miner", LISTENER_MINER)
			.Keeping(Pile({"EARTH_1", "EARTH_2", "EARTH_3", "EARTH_4", "FLAG"}, 71, 500, 400))
			.Lacking({"TWIRL"})
			.Alone()
			.Given({Move(125, 100), Down(125, 100), Up(125, 100)}),
		SceneGame<Picklock>("Picklock", "picklock", LISTENER_PICKLOCK)
			.Keeping(Pile({"lock", "picklock", "BAR1", "BAR2", "BAR4", "BAR5"}, 30, 400, 400))
			.Lacking({"BAR3"})
			.Given({Down(400, 400), Move(400, 300), Up(400, 300)}),
		SceneGame<Plumber>("Plumber", "plumber", LISTENER_PLUMBER)
			.Keeping(Pile(PlumberPiecesBut("CORNER_3_FULL"), 90, 500, 400))
			.Lacking({"CORNER_3_FULL"})
			.Alone()
			.Given({Down(120, 92)}),
		SceneGame<Prism>("Prism", "prism", LISTENER_PRISM)
			.Keeping(Shapes({{"STAR", 32, 32, 300, 300, 0}}))
			.Lacking({"MIRROR_1", "RAYR_1"})
			.Given({Down(PrismRules::CellCentreX(9), PrismRules::CellCentreY(1))})
			.Answering("PRISM_OK_HEADER"),
		SceneGame<Safe>("Safe", "safe", LISTENER_SAFE)
			.Keeping(Shapes({{"ROLL", 200, 40, 420, 380, 0x2},
							 {"DIGITS", 32, 360, 340, 380, 0x2},
							 {"Wheel_1", 100, 100, 720, 380, 0x2}}))
			.Lacking({"Wheel_2"})
			.Alone()
			.Given({Down(420, 380), Up(420, 380), Char(13)}),
		SceneGame<Simon>("Simon", "simon", LISTENER_SIMON)
			.Keeping(NumberedRow(8, 100))
			.Lacking({"1p", "overlay"})
			.Given({Down(100, 300), Up(100, 300)})
			.Answering(SimonRules::kClueHeader),
		SceneGame<Sokoban>("SokobanWithoutASprite", "sokoban", LISTENER_SOKOBAN)
			.Keeping(SokobanSceneBut("ARROW_TOP", false))
			.Lacking({"ARROW_TOP"})
			.Alone()
			.Given({Down(500, 400)}),
		SceneGame<Sokoban>("SokobanWithAStoneOnAWall", "sokoban", LISTENER_SOKOBAN)
			.Keeping(SokobanSceneBut("", true))
			.SayingOnly(kStoneOnAWallLine)
			.Given({Down(500, 400)}),
		SceneGame<Word>("Word", "word", LISTENER_WORD)
			.Keeping(Shapes({{"VBAR", 8, 56, 300, 300, 0}, {"HBAR", 56, 8, 400, 300, 0}}))
			.Lacking({"SEL_HORZ_BOTTOM"})
			.Given({Down(200, 200), Down(400, 200)}),
		SceneGame<Zodiac>("Zodiac", "zodiac", LISTENER_ZODIAC)
			.Keeping(NumberedRow(11, 70))
			.Lacking({"12", "twirl"})
			.Given({Down(70, 300), Up(70, 300)}),
		DiaryGame<Checkers>(
			"Checkers", "Checkers", LISTENER_CHECKERS,
			[](GameApp* theApp, MiniGameHost*) { return MakeGame(LISTENER_CHECKERS, GameContext_s{theApp, nullptr, nullptr}); },
			[](CEventListener* theGame) { return static_cast<Checkers*>(theGame)->mDraught == nullptr; })
			.Keeping(Shapes({{"knob", 20, 20, 100, 100, 0}}))
			.Lacking({"draught"})
			.Given({Down(43, 49), Up(123, 49)}),
		DiaryGame<Mahjong>("Mahjong", "mahjong", LISTENER_MAHJONG)
			.Keeping(Shapes({{"tile_empty", 46, 56, 48, -2, 0}}))
			.Lacking({"tile_1"})
			.Given({Down(48, -2)}),
		DiaryGame<Morse>("Morse", "morse", LISTENER_MORSE,
						 [](GameApp* theApp, MiniGameHost*) { return new Morse(theApp, nullptr, "SOS"); })
			.Keeping(Shapes({{"paper", 520, 44, 180, 30, 0}}))
			.Lacking({"dot", "line"})
			.Given({Down(200, 200)}),
		DiaryGame<Sudoku>("Sudoku", "sudoku", LISTENER_SUDOKU)
			.Keeping(Shapes({{"digits", 360, 40, 180, 20, 0}, {"digits_small", 238, 27, 180, 100, 0}}))
			.SayingOnly(kSudokuDialLine)
			.Given({Down(10, 10), Move(10, 10)})
			.Untouched([](CEventListener* theGame) { return static_cast<Sudoku*>(theGame)->mRules.Selected() == -1; }),
	};
}

// The case's data folder: the sample set with the case's scene written in place of its own, or
// with one file of the sample's scene left out.
class BrokenSceneTest : public Fenwix::Test::OwnSceneFixture, public testing::WithParamInterface<BrokenScene_t>
{
protected:
	std::string SceneName() const override { return GetParam().mScene; }
	void AddObjects(DataGen::SceneBuilder& theScene) const override { GetParam().mKeeps(theScene); }

	Fenwix::Test::GameOptions_t Options() override
	{
		if (GetParam().mDroppedFile.empty())
			return OwnSceneFixture::Options();
		const std::string aScene = "Data/" + GetParam().mScene;
		EXPECT_TRUE(Fenwix::Test::LinkSampleDataBut(mFolder.Path(), GetParam().mScene));
		EXPECT_EQ(mkdir(mFolder.File(aScene).c_str(), 0755), 0);
		EXPECT_TRUE(Fenwix::Test::LinkAllBut(SampleDataFolder() + "/" + aScene, mFolder.File(aScene),
											 GetParam().mDroppedFile));
		Fenwix::Test::GameOptions_t anOptions;
		anOptions.mDataFolder = mFolder.Path();
		return anOptions;
	}

	// The names of the types the case's scene has (none when it is the sample's).
	std::vector<std::string> KeptTypes()
	{
		std::vector<std::string> aTypes;
		if (!GetParam().mKeeps)
			return aTypes;
		DataGen::SceneSpec aScene;
		EXPECT_TRUE(Scene().Build(aScene));
		for (const DataGen::SceneType_t& aType : aScene.mTypes)
			aTypes.push_back(aType.mName);
		return aTypes;
	}

	void ExpectNamed(const std::string& theError)
	{
		const BrokenScene_t& aCase = GetParam();
		std::string anAll;
		for (const std::string& aLine : aCase.mLines)
		{
			EXPECT_NE(theError.find(aLine), std::string::npos) << aLine << "in:\n" << theError;
			anAll += aLine;
		}
		if (aCase.bAlone)
		{
			EXPECT_EQ(theError, anAll);
		}
		for (const std::string& aType : KeptTypes())
			EXPECT_EQ(theError.find("\"" + aType + "\" for its mini-game"), std::string::npos) << theError;
	}

	void ExpectEnded(CEventListener* theGame)
	{
		if (GetParam().mEnding == Ending::kSolved)
		{
			EXPECT_TRUE(theGame->IsPuzzleSolved()) << "the episode does not wait on a game nobody can play";
			theGame->SolvePuzzle();
			EXPECT_TRUE(Log().mBoxes.empty()) << "no clue from a game nobody played";
			return;
		}
		if (!GetParam().mWinBox.empty())
			AnswerNextBox(mApp->GetString(GetParam().mWinBox), BoxAnswer::Ok);
		RunUntil([&] { return mHost->mQuits == 1; }, 300, "the win road");
		EXPECT_EQ(mHost->mUpdates, 1);
		EXPECT_EQ(mHost->mDiaryOpenings, 0);
	}

private:
	TempFolder mFolder;
};

TEST_P(BrokenSceneTest, IsNamedOnStderrAndTheGameEnds)
{
	const BrokenScene_t& aCase = GetParam();
	Host(aCase.mMake, aCase.mID);
	testing::internal::CaptureStderr();
	CEventListener* aGame = mHost->Open();
	std::string anError = testing::internal::GetCapturedStderr();
	ExpectNamed(anError);
	EXPECT_TRUE(aCase.mIsBroken(aGame));
	// Drawn before the input, so that the pieces stand where a click takes them, and after it.
	DrawFrame();
	for (const Input_t& anInput : aCase.mInput)
		Give(aGame, anInput);
	DrawFrame();
	if (aCase.mUntouched != nullptr)
	{
		EXPECT_TRUE(aCase.mUntouched(aGame)) << "the input was taken";
	}
	EXPECT_EQ(Log().SoundCount(SOUND_BTN), 0);
	ExpectEnded(aGame);
}

INSTANTIATE_TEST_SUITE_P(Games, BrokenSceneTest, testing::ValuesIn(Cases()),
						 [](const testing::TestParamInfo<BrokenScene_t>& theInfo) { return theInfo.param.mGame; });

} // namespace
