// The mini-games' part of the generated sample set, read back through the game's own readers: the
// scenes' tables and object lists, the picture loader, the games' rules and the diary's markup.
#include "FloorStages.h"
#include "GeneratedScene.h"
#include "MiniGameData.h"
#include "MiniGamesDiary.h"
#include "ObjectManifest.h"
#include "Output.h"
#include "SokobanLevel.h"
#include "FenwixAppBase/core/TempFolder.h"
#include "support/SampleData.h"

#include "diary/DiaryMarkup.h"
#include "images/ImageLib.h"
#include "minigames/Floor.h"
#include "minigames/Mahjong.h"
#include "minigames/Sokoban.h"
#include "minigames/Sudoku.h"
#include "shell/EventListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::DataGen;
using Fenwix::Test::GeneratedScene;

namespace
{

const char* const SCENES[] = {"Hanoi_Towers", "Checkers", "sudoku", "mahjong", "morse",  "plumber",
                              "miner",        "sokoban",  "safe",   "simon",   "zodiac", "picklock",
                              "prism",        "word",     "artefact", "domino", "floor"};

// "Name_%d" for theFirst to theLast, with theSuffix.
std::vector<std::string> Numbered(const std::string& thePrefix, int theFirst, int theLast, const std::string& theSuffix = "")
{
	std::vector<std::string> aNames;
	for (int k = theFirst; k <= theLast; ++k)
		aNames.push_back(thePrefix + std::to_string(k) + theSuffix);
	return aNames;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> theLists)
{
	std::vector<std::string> aNames;
	for (const std::vector<std::string>& aList : theLists)
		aNames.insert(aNames.end(), aList.begin(), aList.end());
	return aNames;
}

// The sample set's texts, read once.
Fenwix::Test::StringTable_t gStrings;

class MiniGameDataTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { gStrings = Fenwix::Test::ReadStringTable(SampleDataFolder()); }

	static bool ReadScene(GeneratedScene& theScene, const std::string& theName, int theVariant = 0)
	{
		return theScene.Read(SampleDataFolder(), theName, theVariant, gStrings);
	}

	// The atlas alpha of type theType's first frame at (theDX, theDY) from the sector's middle, as
	// the games' hit tests read it.
	static int AlphaOf(const std::string& theScene, const std::string& theType, int theDX, int theDY)
	{
		GeneratedScene aScene;
		std::unique_ptr<ImageLib::Image> anAtlas(
		    ImageLib::GetImage(SampleDataFolder() + "/Data/" + theScene + "/" + theScene));
		if (!ReadScene(aScene, theScene) || anAtlas == nullptr)
			return -1;
		int aSector = aScene.mTables.GetFrame(aScene.mTables.FindObjType(theType.c_str()), 0);
		int x = aScene.mTables.GetLeft(aSector) + aScene.mTables.GetTileWidth(aSector) / 2 + theDX;
		int y = aScene.mTables.GetTop(aSector) + aScene.mTables.GetTileHeight(aSector) / 2 + theDY;
		return static_cast<int>(anAtlas->mBits[y * anAtlas->mWidth + x] >> 24);
	}
};

// Every name a game looks up finds the object meant (the first in list order by display or type
// name, as the game's lookup does), and the object manifest lists it for test scripts.
TEST_F(MiniGameDataTest, EveryGamesSceneHasTheNamesItsGameLooksUp)
{
	const struct
	{
		const char* mScene;
		std::vector<std::string> mNames;
	} LOOKUPS[] = {
		{"Hanoi_Towers", Joined({Numbered("Column_", 1, 3), Numbered("Disk_", 1, 5), Numbered("Disk_", 1, 5, "_put")})},
		{"Checkers", {"draught"}},
		{"mahjong", Joined({{"tile_empty"}, Numbered("tile_", 1, 12)})},
		{"morse", {"paper", "dot", "line"}},
		{"plumber", Joined({{"BEGIN", "BEGIN_FULL", "END", "END_FULL", "VERT", "VERT_FULL", "HORZ", "HORZ_FULL"},
		                    Numbered("CORNER_", 1, 4), Numbered("CORNER_", 1, 4, "_FULL"), Numbered("VENTIL_", 1, 3)})},
		{"miner", Joined({Numbered("EARTH_", 1, 4), {"FLAG", "TWIRL"}})},
		{"sokoban", {"MAP_COL", "MAP_STONE", "MAP_PLACE", "TILE_REF", "STONE", "STONE_SELECTED", "STONE_PLACED",
		             "STONE_PLACED_SELECTED", "ARROW_LEFT", "ARROW_TOP", "ARROW_RIGHT", "ARROW_BOTTOM", "PLACE",
		             "PLACE_FULL"}},
		{"safe", Joined({Numbered("Dial_", 1, 5, "_up"), Numbered("Dial_", 1, 5, "_down"), {"ROLL", "DIGITS", "Wheel_1",
		                                                                                      "Wheel_2"}})},
		{"simon", Joined({Numbered("", 1, 8), Numbered("", 1, 8, "p"), {"overlay", "twirl"}})},
		{"zodiac", Joined({Numbered("", 1, 12), {"twirl"}})},
		{"picklock", Joined({Numbered("BAR", 1, 5), {"picklock", "lock", "Field"}})},
		{"prism", Joined({Numbered("MIRROR_", 1, 8), Numbered("CORNER_", 1, 8),
		                  {"STAR", "RAYH", "RAYV", "RAYL", "RAYR", "RAYH_1", "RAYV_1", "RAYL_1", "RAYR_1"}})},
		{"word", {"VBAR", "HBAR", "SEL_HORZ_BOTTOM", "SEL_HORZ_MIDDLE", "SEL_HORZ_TOP", "SEL_VERT_BOTTOM",
		          "SEL_VERT_MIDDLE", "SEL_VERT_TOP", "SEL_DIAG_LEFT_BOTTOM", "SEL_DIAG__LEFT_MIDDLE", "SEL_DIAG_LEFT_TOP",
		          "SEL_DIAG_RIGHT_BOTTOM", "SEL_DIAG__RIGHT_MIDDLE", "SEL_DIAG_RIGHT_TOP"}},
		{"artefact", Joined({Numbered("gear_", 1, 8), {"Ball"}})},
		{"domino", Joined({Numbered("Tile_", 1, 9), Numbered("Tile_", 1, 9, "_shadow"), Numbered("", 0, 9)})},
		{"floor", {"Exit_left"}},
	};
	ObjectManifest aManifest;
	ASSERT_TRUE(aManifest.Load(SampleDataFolder() + "/" + OBJECT_MANIFEST_PATH)) << LastError();
	for (const auto& aLookup : LOOKUPS)
	{
		GeneratedScene aScene;
		ASSERT_TRUE(ReadScene(aScene, aLookup.mScene)) << aLookup.mScene << ": " << aScene.mError;
		for (const std::string& aName : aLookup.mNames)
		{
			int anIndex = aScene.FindByName(aName);
			ASSERT_GE(anIndex, 0) << aLookup.mScene << " lacks " << aName;
			EXPECT_EQ(aScene.TypeOf(static_cast<size_t>(anIndex)), aName) << aLookup.mScene << ": " << aName;
			const ObjectEntry_t* anEntry = aManifest.Find(aLookup.mScene, aName);
			ASSERT_NE(anEntry, nullptr) << aLookup.mScene << ": " << aName;
			EXPECT_EQ(anEntry->mIndex, anIndex) << aLookup.mScene << ": " << aName;
		}
	}
	// The sudoku takes its sprites' sizes from its types, named exactly.
	GeneratedScene aSudoku;
	ASSERT_TRUE(ReadScene(aSudoku, "sudoku")) << aSudoku.mError;
	for (const char* aType : {"digits", "dial", "digits_small"})
		EXPECT_NE(aSudoku.mTables.FindObjType(aType), 255) << aType;
}

// No type name switches on a scene effect or portal, and what the games must not hit is a
// decoration (flag 0x2) while what they hit is not.
TEST_F(MiniGameDataTest, DecorationsCarryTheirFlagAndNoNameTakesASpecialRule)
{
	const char* const PREFIXES[] = {"ANIM", "EFFECT_", "PALM", "LIGHTING", "PTERODACTIL", "BUTTERFLY", "portal_"};
	for (const char* aName : SCENES)
	{
		GeneratedScene aScene;
		ASSERT_TRUE(ReadScene(aScene, aName)) << aName << ": " << aScene.mError;
		for (int t = 0; t < aScene.mTables.ObjectsTypesCount; ++t)
		{
			std::string aType = aScene.mTables.GetTypeName(t);
			for (const char* aPrefix : PREFIXES)
				EXPECT_NE(strncasecmp(aType.c_str(), aPrefix, strlen(aPrefix)), 0) << aName << ": " << aType;
			EXPECT_NE(strcasecmp(aType.c_str(), "GOLD_FISH"), 0) << aName;
			EXPECT_NE(strcasecmp(aType.c_str(), "Skeleton_3"), 0) << aName;
		}
	}
	const struct
	{
		const char* mScene;
		std::vector<std::string> mDecorations;
		std::vector<std::string> mPieces;
	} FLAGS[] = {
		{"safe", {"DIGITS", "ROLL", "Wheel_1", "Wheel_2"}, Joined({Numbered("Dial_", 1, 5, "_up"), Numbered("Dial_", 1, 5, "_down")})},
		{"zodiac", {"twirl"}, Numbered("", 1, 12)},
		{"simon", {"twirl", "overlay"}, {}},
		{"picklock", {"Field", "lock", "picklock"}, Numbered("BAR", 1, 5)},
		{"domino", Numbered("", 0, 9), Joined({Numbered("Tile_", 1, 9), Numbered("Tile_", 1, 9, "_shadow")})},
		{"floor", {"Exit_left"}, {}},
		{"Hanoi_Towers", {}, Joined({Numbered("Disk_", 1, 5, "_put"), Numbered("Column_", 1, 3)})},
	};
	for (const auto& aCase : FLAGS)
	{
		GeneratedScene aScene;
		ASSERT_TRUE(ReadScene(aScene, aCase.mScene)) << aScene.mError;
		for (const std::string& aName : aCase.mDecorations)
			EXPECT_EQ(aScene.Object(static_cast<size_t>(aScene.FindByName(aName))).flags & 0x2u, 0x2u) << aCase.mScene << ": " << aName;
		for (const std::string& aName : aCase.mPieces)
			EXPECT_EQ(aScene.Object(static_cast<size_t>(aScene.FindByName(aName))).flags & 0x2u, 0u) << aCase.mScene << ": " << aName;
	}
}

// Alpha as the games' hit tests read it from the decoded atlas: exactly 255 where a click must
// hit (above 128 for pipes, above 200 for arrows) and exactly 0 where it must not.
TEST_F(MiniGameDataTest, HitShapesAreExactWhereTheGamesTestAlpha)
{
	const struct
	{
		const char* mScene;
		const char* mType;
		int mDX, mDY;
		int mAlpha;
	} SPOTS[] = {
		{"plumber", "VERT", 0, 0, 255},          {"plumber", "VERT", -40, -40, 0},     {"plumber", "VERT", 0, 44, 255},
		{"plumber", "HORZ", -45, 0, 255},        {"plumber", "HORZ", 0, -30, 0},       {"plumber", "CORNER_1", -44, 0, 255},
		{"plumber", "CORNER_1", 0, -44, 0},      {"plumber", "CORNER_3", 0, -44, 255}, {"plumber", "CORNER_3", 44, 44, 0},
		{"plumber", "BEGIN", 0, 0, 255},         {"plumber", "END_FULL", 0, -22, 255}, {"plumber", "BEGIN", -44, -22, 0},
		{"miner", "EARTH_1", -35, -35, 255},     {"miner", "EARTH_1", 35, 35, 255},    {"miner", "EARTH_1", 0, 0, 255},
		{"sokoban", "ARROW_LEFT", 0, 0, 255},    {"sokoban", "ARROW_LEFT", 11, -11, 255}, {"sokoban", "ARROW_LEFT", -11, -11, 0},
		{"sokoban", "ARROW_BOTTOM", 0, 0, 255},  {"sokoban", "STONE", 0, 0, 255},      {"sokoban", "STONE", -27, -27, 0},
		{"mahjong", "tile_empty", -23, -28, 255}, {"mahjong", "tile_empty", 22, 27, 255},
		{"prism", "MIRROR_1", 0, 0, 255},        {"prism", "MIRROR_1", -15, -15, 0},   {"prism", "MIRROR_2", -15, -15, 255},
		{"prism", "MIRROR_4", 15, -15, 255},     {"prism", "MIRROR_4", -15, -15, 0},
		{"simon", "3", 0, 0, 255},               {"simon", "3p", -47, -47, 0},         {"zodiac", "12", 0, 0, 255},
		{"Hanoi_Towers", "Disk_5_put", 0, 0, 255}, {"domino", "Tile_4", 49, 49, 255},  {"floor", "Key_block", 106, 53, 255},
		{"picklock", "BAR3", 0, -79, 255},       {"safe", "Dial_2_up", 0, 0, 255},
	};
	for (const auto& aSpot : SPOTS)
		EXPECT_EQ(AlphaOf(aSpot.mScene, aSpot.mType, aSpot.mDX, aSpot.mDY), aSpot.mAlpha)
		    << aSpot.mScene << " " << aSpot.mType << " at " << aSpot.mDX << "," << aSpot.mDY;
}

// Sizes and places the games' geometry depends on.
TEST_F(MiniGameDataTest, SpritesHaveTheSizesAndPlacesTheGamesRelyOn)
{
	const struct
	{
		const char* mScene;
		const char* mType;
		int mWidth, mHeight;
	} SIZES[] = {
		{"sudoku", "digits", 360, 40},  {"sudoku", "dial", 78, 26},     {"sudoku", "digits_small", 238, 27},
		{"plumber", "BEGIN", 90, 45},   {"plumber", "END_FULL", 90, 45}, {"plumber", "CORNER_2", 90, 90},
		{"miner", "EARTH_3", 71, 71},   {"sokoban", "TILE_REF", 64, 64}, {"prism", "RAYH", 32, 8},
		{"prism", "RAYV_1", 8, 32},     {"prism", "MIRROR_5", 32, 32},  {"morse", "paper", 520, 44},
		{"artefact", "Ball", 58, 58},   {"mahjong", "tile_empty", 46, 56}, {"domino", "Tile_7_shadow", 100, 100},
		{"floor", "Block_3v", 107, 321}, {"floor", "Key_block", 214, 107}, {"picklock", "BAR1", 30, 160},
	};
	for (const auto& aSize : SIZES)
	{
		GeneratedScene aScene;
		ASSERT_TRUE(ReadScene(aScene, aSize.mScene)) << aScene.mError;
		int anIndex = aScene.FindByName(aSize.mType);
		ASSERT_GE(anIndex, 0) << aSize.mType;
		EXPECT_EQ(aScene.Width(static_cast<size_t>(anIndex)), aSize.mWidth) << aSize.mScene << " " << aSize.mType;
		EXPECT_EQ(aScene.Height(static_cast<size_t>(anIndex)), aSize.mHeight) << aSize.mScene << " " << aSize.mType;
	}

	GeneratedScene aHanoi;
	ASSERT_TRUE(ReadScene(aHanoi, "Hanoi_Towers")) << aHanoi.mError;
	for (size_t k = 0; k < 3; ++k)
	{
		EXPECT_EQ(aHanoi.TypeOf(k), "Column_" + std::to_string(k + 1));
		EXPECT_EQ(aHanoi.Object(k).x, 250.0f * (k + 1));
		EXPECT_GE(aHanoi.Height(k), 140);
	}

	GeneratedScene aDomino;
	ASSERT_TRUE(ReadScene(aDomino, "domino")) << aDomino.mError;
	for (int s = 0; s < 9; ++s)
	{
		const ScnObject& aPlace = aDomino.Object(static_cast<size_t>(aDomino.FindByName("Tile_" + std::to_string(s + 1) + "_shadow")));
		EXPECT_EQ(aPlace.x, 228 + 212 * (s % 3));
		EXPECT_EQ(aPlace.y, 178 + 212 * (s / 3));
		for (int t = 0; t < 9; ++t)
		{
			const ScnObject& aTile = aDomino.Object(static_cast<size_t>(aDomino.FindByName("Tile_" + std::to_string(t + 1))));
			EXPECT_GE(std::hypot(aTile.x - aPlace.x, aTile.y - aPlace.y), 100.0) << "tile " << t + 1 << ", place " << s + 1;
			EXPECT_TRUE(aTile.x >= 120 && aTile.x <= 762 && aTile.y >= 68 && aTile.y <= 710) << "tile " << t + 1;
		}
	}

	// The pins come after the lock and the pick, in the lock's window, resting on y 500.
	GeneratedScene aPicklock;
	ASSERT_TRUE(ReadScene(aPicklock, "picklock")) << aPicklock.mError;
	int aBehind = std::max(aPicklock.FindByName("lock"), aPicklock.FindByName("picklock"));
	for (int k = 1; k <= 5; ++k)
	{
		int aPin = aPicklock.FindByName("BAR" + std::to_string(k));
		EXPECT_GT(aPin, aBehind);
		const ScnObject& aBar = aPicklock.Object(static_cast<size_t>(aPin));
		EXPECT_EQ(aBar.y + aPicklock.Height(static_cast<size_t>(aPin)) / 2, 500.0f);
		EXPECT_TRUE(aBar.x - 15 >= 208 && aBar.x + 15 <= 640);
	}

	// The safe rewrites DIGITS's rows as absolute atlas rows 40 (n - 1) to 40 n.
	GeneratedScene aSafe;
	ASSERT_TRUE(ReadScene(aSafe, "safe")) << aSafe.mError;
	int aDigits = aSafe.SectorOf(static_cast<size_t>(aSafe.FindByName("DIGITS")));
	EXPECT_EQ(aSafe.mTables.GetTop(aDigits), 0);
	EXPECT_EQ(aSafe.mTables.GetTileHeight(aDigits), 360);
}

TEST_F(MiniGameDataTest, SudokuFilesAreNineSolvedGridsListedColumnByColumn)
{
	std::set<std::string> aGrids;
	for (int n = 0; n < 9; ++n)
	{
		std::string aBytes = ReadTextFile(SampleDataFolder() + "/" + SudokuPuzzlePath(n));
		ASSERT_EQ(aBytes.size(), 81u) << n;
		EXPECT_TRUE(SudokuRules::IsPuzzleFile(aBytes)) << n;
		SudokuGrid_t aGrid = SudokuPuzzleGrid(n);
		for (int c = 0; c < 9; ++c)
			for (int r = 0; r < 9; ++r)
				ASSERT_EQ(aBytes[static_cast<size_t>(9 * c + r)], aGrid[c][r]) << "file " << n << ", column " << c << ", row " << r;
		aGrids.insert(aBytes);
	}
	EXPECT_EQ(aGrids.size(), 9u);
	// File 0's first column from the top and first row from the left: a row-major reader would
	// swap them and still find a valid grid.
	std::string aFirst = ReadTextFile(SampleDataFolder() + "/" + SudokuPuzzlePath(0));
	EXPECT_EQ(aFirst.substr(0, 9), std::string("\x08\x05\x01\x09\x04\x03\x02\x06\x07", 9));
	std::string aFirstRow;
	for (int c = 0; c < 9; ++c)
		aFirstRow += aFirst[static_cast<size_t>(9 * c)];
	EXPECT_EQ(aFirstRow, std::string("\x08\x03\x06\x01\x02\x04\x09\x05\x07", 9));
}

TEST_F(MiniGameDataTest, MahjongLayoutIsAnEvenBoardWithNothingOnTheTopLayers)
{
	std::string aLayout = ReadTextFile(SampleDataFolder() + "/" + MAHJONG_LAYOUT_PATH);
	ASSERT_EQ(aLayout.size(), 504u);
	EXPECT_EQ(std::count_if(aLayout.begin(), aLayout.end(), [](char c) { return c != 0; }), 164);
	EXPECT_EQ(aLayout.find_first_not_of('\0', 4 * 84), std::string::npos) << "a tile on layer 4 or 5";
	MahjongRules aGame;
	aGame.Restart(&aLayout);
	EXPECT_EQ(aGame.Count(), 164);
	int aKinds[13] = {};
	for (int aPlace = 0; aPlace < 504; ++aPlace)
		++aKinds[aGame.getAt(aPlace)];
	for (int k = 1; k <= 12; ++k)
		EXPECT_EQ(aKinds[k] % 2, 0) << "kind " << k;
}

// The level is read from the generated JPEG atlas as the game reads it, at the sectors the scene's
// tables give, and won by the game's own search.
TEST_F(MiniGameDataTest, SokobanLevelReadFromTheAtlasIsTheIntendedOneAndCanBeWon)
{
	GeneratedScene aScene;
	ASSERT_TRUE(ReadScene(aScene, "sokoban")) << aScene.mError;
	SceneSector_t aMaps[3];
	const char* const MAPS[] = {"MAP_COL", "MAP_STONE", "MAP_PLACE"};
	for (int k = 0; k < 3; ++k)
	{
		int aSector = aScene.SectorOf(static_cast<size_t>(aScene.FindByName(MAPS[k])));
		aMaps[k] = {aScene.mTables.GetLeft(aSector), aScene.mTables.GetTop(aSector),
		            aScene.mTables.GetLeft(aSector) + aScene.mTables.GetTileWidth(aSector),
		            aScene.mTables.GetTop(aSector) + aScene.mTables.GetTileHeight(aSector)};
	}
	SokobanMap_t aLevel;
	ASSERT_TRUE(ReadSokobanAtlas(SampleDataFolder() + "/Data/sokoban/sokoban", aMaps, aLevel)) << LastError();
	EXPECT_TRUE(SameSokobanCells(aLevel, SokobanLevel()));
	int aStones = 0, aPlaces = 0;
	for (int r = 0; r < aLevel.mH; ++r)
		for (int c = 0; c < aLevel.mW; ++c)
		{
			const SokobanCell& aCell = aLevel.mCells[static_cast<size_t>(r * aLevel.mW + c)];
			aStones += aCell.bStone;
			aPlaces += aCell.bLocation;
			if (r == 0 || c == 0 || r == aLevel.mH - 1 || c == aLevel.mW - 1)
			{
				EXPECT_TRUE(aCell.bWall) << c << "," << r;
			}
			if (r + 1 < aLevel.mH && c + 1 < aLevel.mW)
			{
				EXPECT_FALSE(aCell.bLocation && aLevel.mCells[static_cast<size_t>(r * aLevel.mW + c + 1)].bLocation &&
				             aLevel.mCells[static_cast<size_t>((r + 1) * aLevel.mW + c)].bLocation &&
				             aLevel.mCells[static_cast<size_t>((r + 1) * aLevel.mW + c + 1)].bLocation);
			}
		}
	EXPECT_EQ(aStones, aPlaces);
	EXPECT_GT(aStones, 0);
	std::vector<SokobanPush_t> aPushes;
	EXPECT_TRUE(SolveSokobanMap(aLevel, aPushes));
	EXPECT_FALSE(JudgeSokobanLevel(aLevel).bComplete) << "the level starts won";
}

// Each stage as the scene's object file holds it, played with the written solution's mouse ways
// through the game's rules: two exits load the next stages, the third wins.
TEST_F(MiniGameDataTest, FloorStagesAreWonByTheirWrittenSolutions)
{
	std::array<FloorLayout, FloorRules::kMaxRounds> aStages;
	for (int k = 1; k <= FloorRules::kMaxRounds; ++k)
	{
		GeneratedScene aScene;
		ASSERT_TRUE(ReadScene(aScene, "floor", k)) << aScene.mError;
		int aKeys = 0;
		for (size_t i = 0; i < aScene.Count(); ++i)
		{
			const ScnObject& o = aScene.Object(i);
			FloorObject_t anObject{aScene.TypeOf(i), static_cast<int>(o.x), static_cast<int>(o.y), aScene.Width(i),
			                       aScene.Height(i), (o.flags & 0x2) != 0, (o.flags & 0x1) != 0};
			if (anObject.bKey)
			{
				++aKeys;
				EXPECT_TRUE(FloorRules::IsHorizontal(anObject)) << "stage " << k;
				EXPECT_EQ(aScene.mTables.GetFramesMax(o.type), 1) << "stage " << k;
			}
			aStages[static_cast<size_t>(k - 1)].push_back(anObject);
		}
		EXPECT_EQ(aKeys, 1) << "stage " << k;
		const ScnObject& anExit = aScene.Object(static_cast<size_t>(aScene.FindByName("Exit_left")));
		EXPECT_EQ(anExit.flags & 0x2u, 0x2u);
		EXPECT_EQ(anExit.y, 68 + 107 * 2 + 53);
		EXPECT_GT(anExit.x, 762 - 107);
	}
	EXPECT_EQ(ReadTextFile(SampleDataFolder() + "/Data/floor/floor.dat"),
	          ReadTextFile(SampleDataFolder() + "/Data/floor/floor_1.dat"));

	FloorRules aGame(aStages);
	for (int k = 1; k <= FloorRules::kMaxRounds; ++k)
	{
		std::vector<FloorMove_t> aMoves;
		ASSERT_TRUE(ParseFloorSolution(ReadTextFile(SampleDataFolder() + "/" + FloorSolutionPath(k)), aMoves)) << LastError();
		ASSERT_FALSE(aMoves.empty());
		ASSERT_EQ(aGame.Round(), k);
		for (size_t m = 0; m < aMoves.size(); ++m)
		{
			const FloorMove_t& aMove = aMoves[m];
			SCOPED_TRACE("stage " + std::to_string(k) + ", slide " + std::to_string(m));
			aGame.Take(aMove.mSlide.mObject, aMove.mFromX, aMove.mFromY);
			ASSERT_TRUE(aGame.IsHolding());
			FloorEvent anEvent = aGame.MouseMove(aMove.mToX, aMove.mToY);
			if (m + 1 == aMoves.size())
			{
				EXPECT_EQ(anEvent, k < FloorRules::kMaxRounds ? FloorEvent::kNextStage : FloorEvent::kWon);
				break;
			}
			EXPECT_EQ(aGame.Release(), FloorEvent::kDropped);
			const FloorObject_t& aBlock = aGame.Objects()[static_cast<size_t>(aMove.mSlide.mObject)];
			EXPECT_EQ(aBlock.mX, aMove.mToX);
			EXPECT_EQ(aBlock.mY, aMove.mToY);
			EXPECT_EQ(aBlock.mX - aBlock.mWidth / 2, 120 + 107 * aMove.mSlide.mColumn);
			EXPECT_EQ(aBlock.mY - aBlock.mHeight / 2, 68 + 107 * aMove.mSlide.mRow);
		}
	}
}

TEST_F(MiniGameDataTest, ZodiacCodePictureHoldsFiveSymbolsInItsAlpha)
{
	std::unique_ptr<ImageLib::Image> aCode(ImageLib::GetImage(SampleDataFolder() + "/Data/pics/zcode"));
	ASSERT_NE(aCode, nullptr);
	ASSERT_EQ(aCode->mWidth, 300);
	ASSERT_EQ(aCode->mHeight, 60);
	EXPECT_TRUE(PathExists(SampleDataFolder() + "/Data/pics/_zcode.jpg"));
	for (int k = 0; k < 5; ++k)
	{
		EXPECT_GT(aCode->mBits[30 * 300 + 60 * k + 30] >> 24, 200u) << "symbol " << k;
		EXPECT_LT(aCode->mBits[2 * 300 + 60 * k + 2] >> 24, 16u) << "symbol " << k;
	}
}

TEST_F(MiniGameDataTest, GamesTextsAreInTheStringTable)
{
	for (const char* anId :
	     {"hanoi_towers", "skip_puzzle", "reset_puzzle", "solve_later", "TIP32_TEXT", "TIP32_TEXT_NOTIMER", "TIP32_HEADER",
	      "TIP33_TEXT", "TIP33_HEADER", "morse_tip", "foundclue", "CLUE", "plumber", "miner", "sokoban",
	      "PLUMBER_FAILED_TEXT", "PLUMBER_FAILED_HEADER", "MINER_FAILED_TEXT", "MINER_FAILED_HEADER", "SOKOBAN_FAILED_TEXT",
	      "SOKOBAN_FAILED_HEADER", "safe", "simon", "zodiac", "picklock", "diaries_at_raylot_room", "zodiac_code_at_library",
	      "SIMON_FAILED_TEXT", "SIMON_FAILED_HEADER", "TIP_PUZZLE_ZODIAC", "TIP", "prism", "PRISM_OK_TEXT",
	      "PRISM_OK_HEADER", "word", "word_1", "artefact", "ARTEFACT_OK_TEXT", "ARTEFACT_OK_HEADER", "domino", "floor"})
		EXPECT_FALSE(gStrings[anId].empty()) << anId;
	EXPECT_EQ(gStrings["activate_hanoi_towers_1"], "Hanoi_Tower");
	EXPECT_EQ(gStrings["activate_hanoi_towers_5"], "Hanoi_Disk_4");
	EXPECT_EQ(gStrings["activate_zodiac_1"], "Writing");
	// ROLL is found by its display name, which a text under "Roll" would change.
	EXPECT_EQ(gStrings.count("Roll"), 0u);

	auto isCapitals = [](const std::string& theWord) {
		return std::all_of(theWord.begin(), theWord.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
	};
	for (int i = 1; i <= 10; ++i)
	{
		const std::string& aWord = gStrings["word_word_" + std::to_string(i)];
		EXPECT_TRUE(isCapitals(aWord) && aWord.size() >= 2 && aWord.size() <= 10) << i << ": " << aWord;
	}
	for (int i = 1; i <= 3; ++i)
	{
		const std::string& aWord = gStrings["artefact_word_" + std::to_string(i)];
		EXPECT_TRUE(isCapitals(aWord) && aWord.size() >= 2 && aWord.size() <= 9) << i << ": " << aWord;
	}
	const std::string& aMorse = gStrings["morse_text"];
	EXPECT_EQ(aMorse.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
	EXPECT_NE(aMorse.find(' '), std::string::npos);
	EXPECT_NE(aMorse.find_first_of(".,!?"), std::string::npos);
	EXPECT_NE(gStrings["sudoku"].find("4-9-3-5-1"), std::string::npos);
	EXPECT_EQ(FormatFloorRound(gStrings["floor_round"], 2, 3), "Stage 2 of 3");
}

// The diary pages of the puzzles, through the diary's scanner: the game alone on the left page,
// its buttons and its solved text on the right.
TEST_F(MiniGameDataTest, DiaryPuzzlePagesPlaceTheirGameAndItsButtons)
{
	const struct
	{
		const char* mPage;
		const char* mName;
		int mId;
		std::vector<std::string> mButtons;
	} PAGES[] = {
		{"PUZZLE_SUDOKU", "sudoku", LISTENER_SUDOKU, {"restart", "skip"}},
		{"PUZZLE_1_5", "checkers", LISTENER_CHECKERS, {"restart", "skip"}},
		{"PUZZLE_3_5", "mahjong", LISTENER_MAHJONG, {"restart", "shuffle", "skip"}},
		{"PUZZLE_3_9", "morse", LISTENER_MORSE, {"skip"}},
	};
	auto aLookup = [](const FenwixString& theId) { return gStrings[theId]; };
	for (const auto& aPage : PAGES)
	{
		SCOPED_TRACE(aPage.mPage);
		if (std::string(aPage.mPage) != "PUZZLE_SUDOKU")
		{
			EXPECT_EQ(gStrings[aPage.mPage], aPage.mName);
		}
		std::vector<int> aPuzzles;
		DiaryMarkup aLeft(gStrings[std::string(aPage.mPage) + "_LEFT"], aLookup, [](const FenwixString&) { return false; });
		for (DiaryToken_t aToken; aLeft.Next(&aToken);)
			if (aToken.mType == DiaryTokenType::Puzzle)
				aPuzzles.push_back(aToken.mPuzzleID);
		EXPECT_EQ(aPuzzles, std::vector<int>{aPage.mId});

		for (bool isSolved : {false, true})
		{
			std::vector<std::string> aButtons;
			std::string aText;
			DiaryMarkup aRight(gStrings[std::string(aPage.mPage) + "_RIGHT"], aLookup,
			                   [&](const FenwixString& theName) { return isSolved && theName == aPage.mName; });
			for (DiaryToken_t aToken; aRight.Next(&aToken);)
			{
				if (aToken.mType == DiaryTokenType::Button && aToken.bOpensButton)
				{
					aButtons.push_back(aToken.mAction);
					EXPECT_EQ(aToken.mText, aPage.mName);
				}
				if (aToken.mType == DiaryTokenType::Text && aToken.bInButton)
					aText += "[" + aToken.mText + "]";
			}
			EXPECT_EQ(aButtons, aPage.mButtons);
			// Solved, the buttons' texts are hidden and the solved text shows.
			EXPECT_EQ(aText.empty(), isSolved) << aText;
		}
	}
}

// A text an earlier screen wrote stays; the mini-games add only what is missing.
TEST(MiniGameTextsTest, SharedTextsKeepWhatAnotherScreenWroteFirst)
{
	TempFolder aFolder;
	DataSet aDataSet(aFolder.Path());
	ASSERT_TRUE(aDataSet.Strings().AddString("skip_puzzle", "Pass"));
	ASSERT_TRUE(AddSharedTexts(aDataSet, {{"skip_puzzle", "Skip"}, {"reset_puzzle", "Reset"}}));
	EXPECT_EQ(*aDataSet.Strings().FindString("skip_puzzle"), "Pass");
	EXPECT_EQ(*aDataSet.Strings().FindString("reset_puzzle"), "Reset");
	EXPECT_TRUE(AddTexts(aDataSet, {{"floor", "Floor"}}));
	EXPECT_FALSE(AddTexts(aDataSet, {{"floor", "Again"}}));
	EXPECT_EQ(LastError(), "string table id used twice: floor");
}

} // namespace
