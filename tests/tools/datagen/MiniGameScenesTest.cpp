// The mini-games' generated scenes as the game loads them: its scene class on the sample set,
// with the naming rules, links and string table, the hit tests and the alpha the games read.
#include "FloorStages.h"
#include "ObjectManifest.h"
#include "Output.h"
#include "SokobanLevel.h"
#include "gamesupport/GameFixture.h"
#include "support/DataFolders.h"
#include "support/TempFolder.h"

#include "minigames/Floor.h"
#include "minigames/Sokoban.h"
#include "scenes/ScnFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

using namespace Fenwix;
using namespace Fenwix::DataGen;

namespace
{

// Loads the mini-games' scenes as ScnFile objects on the sample set and checks the names, flags,
// clicks, pixels, sizes and positions the games depend on. Load builds a scene from the fixture's
// mApp, with pictures only on request; the tests that click or read pixels ask for them. Named
// turns a name into an object and throws when there is none. Two tests go further and hand what
// the scene holds to the rules of a game: the sokoban level is decoded from pixels and solved by
// search, and the floor stages are played through from their solution files. The last test
// compares pictures by correlation.
const char* const SCENES[] = {"Hanoi_Towers", "Checkers", "sudoku", "mahjong", "morse",    "plumber",
                              "miner",        "sokoban",  "safe",   "simon",   "zodiac",   "picklock",
                              "prism",        "word",     "artefact", "domino", "floor"};

// Both ends are included and the suffix follows the number: "Disk_", 1, 5, "_put" gives
// "Disk_1_put" to "Disk_5_put". An empty prefix gives bare numbers, and a first number above the
// last gives an empty list.
std::vector<std::string> Numbered(const std::string& thePrefix, int theFirst, int theLast,
                                  const std::string& theSuffix = "")
{
	std::vector<std::string> aNames;
	for (int k = theFirst; k <= theLast; ++k)
		aNames.push_back(thePrefix + std::to_string(k) + theSuffix);
	return aNames;
}

// Pearson's correlation of two equally long series; 0 when either is flat.
double Correlation(const std::vector<double>& theFirst, const std::vector<double>& theSecond)
{
	// The means need a pass of their own before the deviations can be summed. For 1, 2, 3 and 2,
	// 4, 6 the means are 2 and 4, the covariance sum is 4 and the spreads are 2 and 8, so the
	// result is 4 / sqrt(16) = 1.
	double aMeanFirst = 0.0, aMeanSecond = 0.0;
	for (size_t i = 0; i < theFirst.size(); ++i)
	{
		// The second series is read at the first one's indices, so it must not be shorter.
		// Dividing each term keeps empty series from dividing by zero, as the loop never runs for
		// them.
		aMeanFirst += theFirst[i] / theFirst.size();
		aMeanSecond += theSecond[i] / theSecond.size();
	}
	double aCovariance = 0.0, aFirstSpread = 0.0, aSecondSpread = 0.0;
	for (size_t i = 0; i < theFirst.size(); ++i)
	{
		aCovariance += (theFirst[i] - aMeanFirst) * (theSecond[i] - aMeanSecond);
		aFirstSpread += (theFirst[i] - aMeanFirst) * (theFirst[i] - aMeanFirst);
		aSecondSpread += (theSecond[i] - aMeanSecond) * (theSecond[i] - aMeanSecond);
	}
	// A flat series has no spread, and the division would be by zero.
	return aFirstSpread > 0.0 && aSecondSpread > 0.0 ? aCovariance / std::sqrt(aFirstSpread * aSecondSpread) : 0.0;
}

// Order and repeats are kept. It lets the tables below mix numbered names with single ones in one
// expression.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> theLists)
{
	std::vector<std::string> aNames;
	for (const std::vector<std::string>& aList : theLists)
		aNames.insert(aNames.end(), aList.begin(), aList.end());
	return aNames;
}

// Adds scene loading and object lookup to the game fixture. The helpers are static except Load,
// which needs the fixture's mApp; the caller owns the scene it returns, and references from Named
// last only as long as that scene.
class MiniGameScenesTest : public Test::GameFixture
{
protected:
	// Pass true for theImages when the test uses the scene's img or its hit test; names, flags,
	// sizes and positions are checked without it.
	std::unique_ptr<ScnFile> Load(const std::string& theScene, bool theImages = false)
	{
		return std::make_unique<ScnFile>(mApp.get(), theScene, false, false, theImages);
	}

	// The object a game finds by the name, which must exist.
	static ScnObject& Named(ScnFile& theScene, const std::string& theName)
	{
		ScnObject* anObject = theScene.FindObjByName(theName.c_str());
		// The function returns a reference and so cannot use a fatal assertion, which needs a void
		// function. The exception ends the test and is reported as its failure.
		if (anObject == nullptr)
			throw std::runtime_error(theScene.name + " has no " + theName);
		return *anObject;
	}

	// The size is that of the frame the object currently shows, since frameID is used as the tile
	// index.
	static int Width(const ScnFile& theScene, const ScnObject& theObject)
	{
		return theScene.GetTileWidth(theObject.frameID);
	}
	static int Height(const ScnFile& theScene, const ScnObject& theObject)
	{
		return theScene.GetTileHeight(theObject.frameID);
	}

	// A layout of the floor game as the scene holds it after reading the stage's object file.
	static FloorLayout FloorLayoutOf(const ScnFile& theScene)
	{
		FloorLayout aLayout;
		// List order is kept, so index i in the layout is index i in the scene; the stage test
		// uses one index for both. Positions are cut to whole pixels, and the effect and animated
		// flags fill the last two fields.
		for (size_t i = 0; i < theScene.objects.size(); ++i)
		{
			const ScnObject& o = *theScene.objects[i];
			aLayout.push_back(FloorObject_t{theScene.GetObjectName(static_cast<int>(i)), static_cast<int>(o.x),
			                                static_cast<int>(o.y), Width(theScene, o), Height(theScene, o),
			                                (o.flags & ScnObject::FLAG_EFFECT) != 0,
			                                (o.flags & ScnObject::FLAG_ANIMATED) != 0});
		}
		return aLayout;
	}
};

// Every name a game looks up finds the object meant (the first in list order by display or type
// name, after the string table), and the object manifest lists it for test scripts.
TEST_F(MiniGameScenesTest, EveryGamesSceneHasTheNamesItsGameLooksUp)
{
	// Names are spelled as looked up, odd underscores included: "SEL_DIAG__LEFT_MIDDLE" has two
	// where "SEL_DIAG_LEFT_TOP" has one. Evening them out would break the exact comparison below.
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
		{"safe", Joined({Numbered("Dial_", 1, 5, "_up"), Numbered("Dial_", 1, 5, "_down"),
		                 {"ROLL", "DIGITS", "Wheel_1", "Wheel_2"}})},
		{"simon", Joined({Numbered("", 1, 8), Numbered("", 1, 8, "p"), {"overlay", "twirl"}})},
		{"zodiac", Joined({Numbered("", 1, 12), {"twirl"}})},
		{"picklock", Joined({Numbered("BAR", 1, 5), {"picklock", "lock", "Field"}})},
		{"prism", Joined({Numbered("MIRROR_", 1, 8), Numbered("CORNER_", 1, 8),
		                  {"STAR", "RAYH", "RAYV", "RAYL", "RAYR", "RAYH_1", "RAYV_1", "RAYL_1", "RAYR_1"}})},
		{"word", {"VBAR", "HBAR", "SEL_HORZ_BOTTOM", "SEL_HORZ_MIDDLE", "SEL_HORZ_TOP", "SEL_VERT_BOTTOM",
		          "SEL_VERT_MIDDLE", "SEL_VERT_TOP", "SEL_DIAG_LEFT_BOTTOM", "SEL_DIAG__LEFT_MIDDLE",
		          "SEL_DIAG_LEFT_TOP", "SEL_DIAG_RIGHT_BOTTOM", "SEL_DIAG__RIGHT_MIDDLE", "SEL_DIAG_RIGHT_TOP"}},
		{"artefact", Joined({Numbered("gear_", 1, 8), {"Ball"}})},
		{"domino", Joined({Numbered("Tile_", 1, 9), Numbered("Tile_", 1, 9, "_shadow"), Numbered("", 0, 9)})},
		{"floor", {"Exit_left"}},
	};
	ObjectManifest aManifest;
	ASSERT_TRUE(aManifest.Load(SampleDataFolder() + "/" + OBJECT_MANIFEST_PATH)) << LastError();
	for (const auto& aLookup : LOOKUPS)
	{
		std::unique_ptr<ScnFile> aScene = Load(aLookup.mScene);
		for (const std::string& aName : aLookup.mNames)
		{
			// Finding something is not enough. The object found must also show exactly this name,
			// which a match through the type name alone need not do.
			int anIndex = aScene->FindObjByNameID(aName.c_str());
			ASSERT_GE(anIndex, 0) << aLookup.mScene << " lacks " << aName;
			EXPECT_EQ(aScene->GetObjectName(anIndex), aName) << aLookup.mScene;
			const ObjectEntry_t* anEntry = aManifest.Find(aLookup.mScene, aName);
			ASSERT_NE(anEntry, nullptr) << aLookup.mScene << ": " << aName;
			// Both sides must give the same index, or a test script would act on another object
			// than the game does.
			EXPECT_EQ(anEntry->mIndex, anIndex) << aLookup.mScene << ": " << aName;
		}
	}
	// The sudoku takes its sprites' sizes from its types, named exactly.
	std::unique_ptr<ScnFile> aSudoku = Load("sudoku");
	// FindObjType reports an unknown type as 255, not as -1.
	for (const char* aType : {"digits", "dial", "digits_small"})
		EXPECT_NE(aSudoku->FindObjType(aType), 255) << aType;
}

// The scene's naming rules give no object an effect, a portal or a place in the animation, what
// the games must not hit is a decoration (flag 0x2) and what they hit is not; the domino places
// are the tiles' shadows.
TEST_F(MiniGameScenesTest, NamingRulesLeaveThePiecesPlainAndDecorationsMarked)
{
	for (const char* aName : SCENES)
	{
		std::unique_ptr<ScnFile> aScene = Load(aName);
		// This holds for every scene in the list, while the flags are checked only for the scenes
		// in the table below.
		EXPECT_TRUE(aScene->objects_anim.empty()) << aName;
		for (size_t i = 0; i < aScene->objects.size(); ++i)
		{
			const ScnObject& anObject = *aScene->objects[i];
			EXPECT_EQ(anObject.mObjType, 0) << aName << ": " << aScene->GetObjectName(static_cast<int>(i));
			EXPECT_TRUE(anObject.mPortal.empty()) << aName << ": " << aScene->GetObjectName(static_cast<int>(i));
		}
	}
	// An empty list means that nothing of that sort is checked for the scene, not that the scene
	// has none.
	const struct
	{
		const char* mScene;
		std::vector<std::string> mDecorations;
		std::vector<std::string> mPieces;
	} FLAGS[] = {
		{"safe", {"DIGITS", "ROLL", "Wheel_1", "Wheel_2"},
		 Joined({Numbered("Dial_", 1, 5, "_up"), Numbered("Dial_", 1, 5, "_down")})},
		{"zodiac", {"twirl"}, Numbered("", 1, 12)},
		{"simon", {"twirl", "overlay"}, {}},
		{"picklock", {"Field", "lock", "picklock"}, Numbered("BAR", 1, 5)},
		{"domino", Joined({Numbered("", 0, 9), Numbered("Tile_", 1, 9, "_shadow")}), Numbered("Tile_", 1, 9)},
		{"floor", {"Exit_left"}, {}},
		{"Hanoi_Towers", {}, Joined({Numbered("Disk_", 1, 5, "_put"), Numbered("Column_", 1, 3)})},
	};
	for (const auto& aCase : FLAGS)
	{
		std::unique_ptr<ScnFile> aScene = Load(aCase.mScene);
		for (const std::string& aName : aCase.mDecorations)
			EXPECT_TRUE(Named(*aScene, aName).flags & ScnObject::FLAG_EFFECT) << aCase.mScene << ": " << aName;
		for (const std::string& aName : aCase.mPieces)
			EXPECT_FALSE(Named(*aScene, aName).flags & ScnObject::FLAG_EFFECT) << aCase.mScene << ": " << aName;
	}
	std::unique_ptr<ScnFile> aDomino = Load("domino");
	for (int t = 1; t <= 9; ++t)
	{
		ScnObject& aPlace = Named(*aDomino, "Tile_" + std::to_string(t) + "_shadow");
		EXPECT_TRUE(aPlace.bShadowObject) << t;
		// The addresses are compared, so tile and shadow must come from the same loaded scene.
		// Tile 4 has to be linked to "Tile_4_shadow" itself and not just to some shadow.
		EXPECT_EQ(Named(*aDomino, "Tile_" + std::to_string(t)).mShadow, &aPlace) << t;
	}
}

// A click at a piece's centre finds it through the scene's hit test; a click on an opaque
// decoration finds nothing beneath it.
TEST_F(MiniGameScenesTest, ClicksFindThePiecesTheGamesTake)
{
	struct Spot_t
	{
		const char* mName;
		int mDX, mDY;
	};
	// Pieces are clicked at their centres. Decorations are clicked at an offset, since the centre
	// is not the point of interest for each: the lock is probed 190 pixels left of and 200 above
	// its own.
	const struct
	{
		const char* mScene;
		std::vector<std::string> mPieces;
		std::vector<Spot_t> mBlocking; // points on decorations, from their centres
	} CLICKS[] = {
	    {"Hanoi_Towers", Joined({Numbered("Disk_", 1, 5, "_put"), Numbered("Column_", 2, 3)}), {}},
	    {"safe",
	     Joined({Numbered("Dial_", 1, 5, "_up"), Numbered("Dial_", 1, 5, "_down")}),
	     {{"ROLL", 0, 0}, {"Wheel_1", 0, 0}}},
	    {"zodiac", Numbered("", 1, 12), {{"twirl", 0, 0}}},
	    {"picklock", Numbered("BAR", 1, 5), {{"lock", -190, -200}}},
	    {"domino", Numbered("Tile_", 1, 9), {}},
	};
	for (const auto& aCase : CLICKS)
	{
		std::unique_ptr<ScnFile> aScene = Load(aCase.mScene, true);
		for (const std::string& aName : aCase.mPieces)
		{
			const ScnObject& aPiece = Named(*aScene, aName);
			// The hit test answers with an index, so it is compared with the index found by name.
			// A piece whose centre is covered by another object, or is itself clear, fails here.
			EXPECT_EQ(aScene->GetObjectAt(static_cast<int>(aPiece.x), static_cast<int>(aPiece.y), -1, false),
			          aScene->FindObjByNameID(aName.c_str()))
			    << aCase.mScene << ": " << aName;
		}
		for (const Spot_t& aSpot : aCase.mBlocking)
		{
			const ScnObject& aDecoration = Named(*aScene, aSpot.mName);
			// The answer -1 means no object at all. A decoration that let the click through would
			// give the index of a piece lying under it.
			EXPECT_EQ(aScene->GetObjectAt(static_cast<int>(aDecoration.x) + aSpot.mDX,
			                              static_cast<int>(aDecoration.y) + aSpot.mDY, -1, false),
			          -1)
			    << aCase.mScene << ": " << aSpot.mName;
		}
	}
	// Every block of the first floor stage.
	std::unique_ptr<ScnFile> aFloor = Load("floor", true);
	// The blocks are not looked up by name but by their own index, so each must be the one found
	// at its centre.
	for (size_t i = 0; i < aFloor->objects.size(); ++i)
	{
		const ScnObject& o = *aFloor->objects[i];
		if (!(o.flags & ScnObject::FLAG_EFFECT))
		{
			EXPECT_EQ(aFloor->GetObjectAt(static_cast<int>(o.x), static_cast<int>(o.y), -1, false),
			          static_cast<int>(i));
		}
	}
}

// Alpha as the games' hit tests read it (the object's picture at a point, from the loaded atlas):
// exactly 255 where a click must hit (above 128 for pipes, above 200 for arrows) and 0 where not.
TEST_F(MiniGameScenesTest, HitShapesAreExactWhereTheGamesTestAlpha)
{
	// Offsets run from the object's centre, right and down. Together the points fix a shape:
	// CORNER_1 is solid at its left edge and clear at its top, while CORNER_3 is solid at its top.
	// The mahjong points are extreme corners, as a sprite 46 wide and 56 high reaches from -23 to
	// 22 and from -28 to 27.
	const struct
	{
		const char* mScene;
		const char* mType;
		int mDX, mDY;
		int mAlpha;
	} SPOTS[] = {
	    {"plumber", "VERT", 0, 0, 255},
	    {"plumber", "VERT", -40, -40, 0},
	    {"plumber", "VERT", 0, 44, 255},
	    {"plumber", "HORZ", -45, 0, 255},
	    {"plumber", "HORZ", 0, -30, 0},
	    {"plumber", "CORNER_1", -44, 0, 255},
	    {"plumber", "CORNER_1", 0, -44, 0},
	    {"plumber", "CORNER_3", 0, -44, 255},
	    {"plumber", "CORNER_3", 44, 44, 0},
	    {"plumber", "BEGIN", 0, 0, 255},
	    {"plumber", "END_FULL", 0, -22, 255},
	    {"plumber", "BEGIN", -44, -22, 0},
	    {"miner", "EARTH_1", -35, -35, 255},
	    {"miner", "EARTH_1", 35, 35, 255},
	    {"miner", "EARTH_1", 0, 0, 255},
	    {"sokoban", "ARROW_LEFT", 0, 0, 255},
	    {"sokoban", "ARROW_LEFT", 11, -11, 255},
	    {"sokoban", "ARROW_LEFT", -11, -11, 0},
	    {"sokoban", "ARROW_BOTTOM", 0, 0, 255},
	    {"sokoban", "STONE", 0, 0, 255},
	    {"sokoban", "STONE", -27, -27, 0},
	    {"mahjong", "tile_empty", -23, -28, 255},
	    {"mahjong", "tile_empty", 22, 27, 255},
	    {"prism", "MIRROR_1", 0, 0, 255},
	    {"prism", "MIRROR_1", -15, -15, 0},
	    {"prism", "MIRROR_2", -15, -15, 255},
	    {"prism", "MIRROR_4", 15, -15, 255},
	    {"prism", "MIRROR_4", -15, -15, 0},
	    {"simon", "3", 0, 0, 255},
	    {"simon", "3p", -47, -47, 0},
	    {"zodiac", "12", 0, 0, 255},
	};
	std::string aLoaded;
	std::unique_ptr<ScnFile> aScene;
	for (const auto& aSpot : SPOTS)
	{
		// Rows of one scene stand together so that its pictures are loaded once. A row placed
		// elsewhere would still work but load the scene again.
		if (aLoaded != aSpot.mScene)
		{
			aScene = Load(aSpot.mScene, true);
			aLoaded = aSpot.mScene;
		}
		// This has to follow the possible reload, because a reference into the former scene would
		// dangle.
		const ScnObject& anObject = Named(*aScene, aSpot.mType);
		// GetAlpha takes scene coordinates, so the object's position is added to the offset.
		EXPECT_EQ(anObject.GetAlpha(static_cast<int>(anObject.x) + aSpot.mDX, static_cast<int>(anObject.y) + aSpot.mDY,
		                            aScene->img.get(), aScene.get(), false),
		          aSpot.mAlpha)
		    << aSpot.mScene << " " << aSpot.mType << " at " << aSpot.mDX << "," << aSpot.mDY;
	}
}

// Sizes and places the games' geometry depends on.
TEST_F(MiniGameScenesTest, SpritesHaveTheSizesAndPlacesTheGamesRelyOn)
{
	// Width and height are those of the frame the object shows on loading. A size changed in the
	// generator has to be matched here and by the game that builds its geometry on it.
	const struct
	{
		const char* mScene;
		const char* mType;
		int mWidth, mHeight;
	} SIZES[] = {
		{"sudoku", "digits", 360, 40},    {"sudoku", "dial", 78, 26},          {"sudoku", "digits_small", 238, 27},
		{"plumber", "BEGIN", 90, 45},     {"plumber", "END_FULL", 90, 45},     {"plumber", "CORNER_2", 90, 90},
		{"miner", "EARTH_3", 71, 71},     {"sokoban", "TILE_REF", 64, 64},     {"prism", "RAYH", 32, 8},
		{"prism", "RAYV_1", 8, 32},       {"prism", "MIRROR_5", 32, 32},       {"morse", "paper", 310, 44},
		{"artefact", "Ball", 58, 58},     {"mahjong", "tile_empty", 46, 56},   {"domino", "Tile_7_shadow", 112, 112},
		{"floor", "Key_block", 214, 107}, {"picklock", "BAR1", 30, 160},       {"Hanoi_Towers", "Disk_1", 200, 24},
	};
	for (const auto& aSize : SIZES)
	{
		std::unique_ptr<ScnFile> aScene = Load(aSize.mScene);
		const ScnObject& anObject = Named(*aScene, aSize.mType);
		EXPECT_EQ(Width(*aScene, anObject), aSize.mWidth) << aSize.mScene << " " << aSize.mType;
		EXPECT_EQ(Height(*aScene, anObject), aSize.mHeight) << aSize.mScene << " " << aSize.mType;
	}

	std::unique_ptr<ScnFile> aHanoi = Load("Hanoi_Towers");
	for (int k = 0; k < 3; ++k)
	{
		// The columns must be the first three objects, as they are taken by index here. Their x
		// values are 250, 500 and 750.
		EXPECT_EQ(aHanoi->GetObjectName(k), "Column_" + std::to_string(k + 1));
		EXPECT_EQ(aHanoi->objects[static_cast<size_t>(k)]->x, 250.0f * (k + 1));
		EXPECT_GE(aHanoi->GetObjectHeight(k), 140);
	}

	std::unique_ptr<ScnFile> aDomino = Load("domino");
	for (int s = 0; s < 9; ++s)
	{
		const ScnObject& aPlace = Named(*aDomino, "Tile_" + std::to_string(s + 1) + "_shadow");
		// Places count along the rows of a 3 by 3 grid: s = 5 is column 2, row 1, so x is 228 +
		// 424 = 652 and y is 178 + 212 = 390.
		EXPECT_EQ(aPlace.x, 228 + 212 * (s % 3));
		EXPECT_EQ(aPlace.y, 178 + 212 * (s / 3));
		for (int t = 1; t <= 9; ++t)
		{
			const ScnObject& aTile = Named(*aDomino, "Tile_" + std::to_string(t));
			// Each tile is measured against all nine places and not only its own, so none starts
			// on or close to a place.
			EXPECT_GE(std::hypot(aTile.x - aPlace.x, aTile.y - aPlace.y), 100.0) << "tile " << t << ", place " << s + 1;
			// Whole inside the board's frame, where the game clips its objects.
			int aHalf = Width(*aDomino, aTile) / 2;
			// Half the width serves for both axes, which takes the tiles to be square. A tile 112
			// wide must have its x between 178 and 703 and its y between 128 and 653.
			EXPECT_TRUE(aTile.x - aHalf >= 122 && aTile.x + aHalf <= 759 && aTile.y - aHalf >= 72 && aTile.y + aHalf <= 709)
				<< "tile " << t;
		}
	}

	// The pins come after the lock and the pick, in the lock's window, resting on y 500.
	std::unique_ptr<ScnFile> aPicklock = Load("picklock");
	// Taking the larger index means that a pin past it comes after both objects, whichever of the
	// two is later in the list.
	int aBehind = std::max(aPicklock->FindObjByNameID("lock"), aPicklock->FindObjByNameID("picklock"));
	for (int k = 1; k <= 5; ++k)
	{
		std::string aName = "BAR" + std::to_string(k);
		EXPECT_GT(aPicklock->FindObjByNameID(aName.c_str()), aBehind);
		const ScnObject& aBar = Named(*aPicklock, aName);
		// This is the pin's lower edge: BAR1 is 160 high, so its centre must lie at y 420.
		EXPECT_EQ(aBar.y + Height(*aPicklock, aBar) / 2, 500.0f);
		// The 15 is half of a pin's width of 30, which leaves x values from 223 to 625.
		EXPECT_TRUE(aBar.x - 15 >= 208 && aBar.x + 15 <= 640);
	}

	// The safe shows digit n of DIGITS at absolute atlas rows 40 (n - 1) to 40 n.
	std::unique_ptr<ScnFile> aSafe = Load("safe");
	const ScnObject& aDigits = Named(*aSafe, "DIGITS");
	// With the frame's top at row 0, rows within the frame and rows of the atlas are the same.
	// Digit 3 then takes rows 80 to 120, and nine digits of 40 rows make the height of 360. Moving
	// the strip in the atlas would shift the digits shown.
	EXPECT_EQ(aSafe->GetTop(aDigits.frameID), 0);
	EXPECT_EQ(Height(*aSafe, aDigits), 360);
}

// The level as the game reads it: the blue byte of each pixel of the three map sectors of the
// loaded atlas, above 128 for a mark; then won by the game's own search.
TEST_F(MiniGameScenesTest, SokobanLevelReadFromTheAtlasIsTheIntendedOneAndCanBeWon)
{
	std::unique_ptr<ScnFile> aScene = Load("sokoban", true);
	SokobanSector_t aMaps[3];
	// The order matters, since the decoder below takes the three maps by position.
	const char* const MAPS[] = {"MAP_COL", "MAP_STONE", "MAP_PLACE"};
	for (int k = 0; k < 3; ++k)
	{
		int aSector = Named(*aScene, MAPS[k]).frameID;
		aMaps[k].mWidth = aScene->GetTileWidth(aSector);
		aMaps[k].mHeight = aScene->GetTileHeight(aSector);
		// Pixels are stored row by row, so (x, y) lands at y * width + x. The last argument, true,
		// asks for the whole pixel instead of its alpha alone.
		for (int y = 0; y < aMaps[k].mHeight; ++y)
			for (int x = 0; x < aMaps[k].mWidth; ++x)
				aMaps[k].mPixels.push_back(static_cast<uint32_t>(
				    ScnFile::GetFrameAlpha(aSector, x, y, aScene->img.get(), aScene.get(), true)));
	}
	SokobanMap_t aLevel;
	std::string anError;
	// A level that cannot be decoded has nothing to examine, so the test stops with the decoder's
	// message.
	ASSERT_TRUE(DecodeSokobanMap(aMaps[0], aMaps[1], aMaps[2], aLevel, anError)) << anError;
	EXPECT_TRUE(SameSokobanCells(aLevel, SokobanLevel()));
	int aStones = 0, aPlaces = 0;
	for (int r = 0; r < aLevel.mH; ++r)
		for (int c = 0; c < aLevel.mW; ++c)
		{
			auto aCell = [&aLevel](int theColumn, int theRow) {
				return aLevel.mCells[static_cast<size_t>(theRow * aLevel.mW + theColumn)];
			};
			aStones += aCell(c, r).bStone;
			aPlaces += aCell(c, r).bLocation;
			// The border must be all wall. This split also keeps the lookups in range: the other
			// branch sees only inner cells, for which c + 1 and r + 1 are still on the map.
			if (r == 0 || c == 0 || r == aLevel.mH - 1 || c == aLevel.mW - 1)
			{
				EXPECT_TRUE(aCell(c, r).bWall) << c << "," << r;
			}
			else
			{
				EXPECT_FALSE(aCell(c, r).bLocation && aCell(c + 1, r).bLocation && aCell(c, r + 1).bLocation &&
				             aCell(c + 1, r + 1).bLocation)
				    << "a 2 by 2 block of places at " << c << "," << r;
			}
		}
	// Equal counts alone would accept a map with no marks at all, so the next check asks for at
	// least one stone.
	EXPECT_EQ(aStones, aPlaces);
	EXPECT_GT(aStones, 0);
	EXPECT_FALSE(JudgeSokobanLevel(aLevel).bComplete) << "the level starts won";
	std::vector<SokobanPush_t> aPushes;
	// Only the existence of a solution matters; the pushes found are not looked at.
	EXPECT_TRUE(SolveSokobanMap(aLevel, aPushes));
	// TILE_REF's frame width is the cell pitch and its centre cell (0, 0).
	const ScnObject& aReference = Named(*aScene, "TILE_REF");
	// The pitch comes from the scene's own frame and not from a constant, as in the game.
	SokobanRules aGame(aLevel, static_cast<int>(aReference.x), static_cast<int>(aReference.y),
	                   Width(*aScene, aReference));
	EXPECT_EQ(aGame.CentreX(0), static_cast<int>(aReference.x));
	// The last cell is in row mH - 1, so its centre lies that many pitches of 64 below the
	// reference: in a map 10 rows high, 576 pixels.
	EXPECT_EQ(aGame.CentreY(aLevel.mW * aLevel.mH - 1), static_cast<int>(aReference.y) + 64 * (aLevel.mH - 1));
}

// Each stage as the scene reads it from its object file, played with the written solution's mouse
// ways through the game's rules: two exits load the next stages, the third wins.
TEST_F(MiniGameScenesTest, FloorStagesAreWonByTheirWrittenSolutions)
{
	std::unique_ptr<ScnFile> aScene = Load("floor");
	// This copy has to be taken before FetchDatFile replaces the objects. It is compared with
	// stage 1 further down, to show that the scene opens on that stage.
	const FloorLayout aDefault = FloorLayoutOf(*aScene);
	std::array<FloorLayout, FloorRules::kMaxRounds> aStages;
	for (int k = 1; k <= FloorRules::kMaxRounds; ++k)
	{
		ASSERT_TRUE(aScene->FetchDatFile(k)) << k;
		// Stages count from 1 and the array from 0, so stage 3 is kept in slot 2.
		FloorLayout& aLayout = aStages[static_cast<size_t>(k - 1)];
		aLayout = FloorLayoutOf(*aScene);
		int aKeys = 0;
		for (size_t i = 0; i < aLayout.size(); ++i)
		{
			// Exactly one key block is expected in each stage. It must lie flat, have a single
			// frame and share its y with the exit, whose centre has to be within the last cell
			// before the right edge or beyond it.
			if (!aLayout[i].bKey)
				continue;
			++aKeys;
			EXPECT_TRUE(FloorRules::IsHorizontal(aLayout[i])) << "stage " << k;
			EXPECT_EQ(aScene->GetFramesMax(aScene->objects[i]->type), 1) << "stage " << k;
			const ScnObject& anExit = Named(*aScene, "Exit_left");
			EXPECT_TRUE(anExit.flags & ScnObject::FLAG_EFFECT);
			EXPECT_EQ(anExit.y, aLayout[i].mY) << "stage " << k;
			EXPECT_GT(anExit.x, FloorRules::kRight - FloorRules::kCell);
		}
		EXPECT_EQ(aKeys, 1) << "stage " << k;
	}
	// The loop below indexes both layouts with one counter, so their sizes must agree first.
	ASSERT_EQ(aDefault.size(), aStages[0].size());
	for (size_t i = 0; i < aDefault.size(); ++i)
		EXPECT_TRUE(aDefault[i].mName == aStages[0][i].mName && aDefault[i].mX == aStages[0][i].mX &&
		            aDefault[i].mY == aStages[0][i].mY);

	// The rules get the layouts in scene order, which is what the object numbers in the solutions
	// refer to.
	FloorRules aGame(aStages);
	for (int k = 1; k <= FloorRules::kMaxRounds; ++k)
	{
		std::vector<FloorMove_t> aMoves;
		ASSERT_TRUE(ParseFloorSolution(ReadTextFile(SampleDataFolder() + "/" + FloorSolutionPath(k)), aMoves))
		    << LastError();
		// With no moves the loop would be skipped and the stage's end never checked.
		ASSERT_FALSE(aMoves.empty());
		// The game moves on by itself: the last slide of one stage must have brought it to the
		// next before its moves are played.
		ASSERT_EQ(aGame.Round(), k);
		for (size_t m = 0; m < aMoves.size(); ++m)
		{
			const FloorMove_t& aMove = aMoves[m];
			SCOPED_TRACE("stage " + std::to_string(k) + ", slide " + std::to_string(m));
			aGame.Take(aMove.mSlide.mObject, aMove.mFromX, aMove.mFromY);
			ASSERT_TRUE(aGame.IsHolding());
			FloorEvent anEvent = aGame.MouseMove(aMove.mToX, aMove.mToY);
			// The last slide ends the stage during the mouse move, before any release. The loop
			// breaks here because the objects may by then be those of the next stage, and the
			// block's final place is no longer there to check.
			if (m + 1 == aMoves.size())
			{
				EXPECT_EQ(anEvent, k < FloorRules::kMaxRounds ? FloorEvent::kNextStage : FloorEvent::kWon);
				break;
			}
			EXPECT_EQ(aGame.Release(), FloorEvent::kDropped);
			const FloorObject_t& aBlock = aGame.Objects()[static_cast<size_t>(aMove.mSlide.mObject)];
			// A dropped block must rest exactly where the written way ends, with no snapping to
			// another place.
			EXPECT_EQ(aBlock.mX, aMove.mToX);
			EXPECT_EQ(aBlock.mY, aMove.mToY);
			// The same place is checked again as a cell: the block's left edge is its column times
			// the cell size from the board's left, and its top edge likewise by row. The two
			// records of a slide thus have to agree.
			EXPECT_EQ(aBlock.mX - aBlock.mWidth / 2, FloorRules::kLeft + FloorRules::kCell * aMove.mSlide.mColumn);
			EXPECT_EQ(aBlock.mY - aBlock.mHeight / 2, FloorRules::kTop + FloorRules::kCell * aMove.mSlide.mRow);
		}
	}
}

// Each mark of the diary's picture puzzles shows faintly what belongs there, as on a torn drawing:
// translucent, and its picture following its own piece's part of the picture (their brightness
// correlates) more closely than any other piece's.
TEST_F(MiniGameScenesTest, ThePicturePuzzlesMarksShowTheirPiecesFaintly)
{
	const int PIECES = 4;
	for (const char* aName : {"puzzle_dancing_men", "raylot_map"})
	{
		std::unique_ptr<ScnFile> aScene = Load(aName, true);
		// Gives one value for each pixel, row by row, as the sum of red, green and blue from 0 to
		// 765. Alpha is left out, so a faint mark can still be compared with an opaque piece. A
		// pixel 0x80102030 gives 16 + 32 + 48 = 96.
		auto aBrightness = [&](const ScnObject& theObject) {
			std::vector<double> aValues;
			for (int y = 0; y < Height(*aScene, theObject); ++y)
				for (int x = 0; x < Width(*aScene, theObject); ++x)
				{
					uint32_t aPixel = static_cast<uint32_t>(
					    ScnFile::GetFrameAlpha(theObject.frameID, x, y, aScene->img.get(), aScene.get(), true));
					aValues.push_back(((aPixel >> 16) & 0xFF) + ((aPixel >> 8) & 0xFF) + (aPixel & 0xFF));
				}
			return aValues;
		};
		for (int k = 1; k <= PIECES; ++k)
		{
			SCOPED_TRACE(std::string(aName) + " mark " + std::to_string(k));
			const ScnObject& aMark = Named(*aScene, "piece_" + std::to_string(k) + "_Shadow");
			// With false as the last argument the same call returns the alpha alone. The centre
			// must be neither clear nor opaque.
			int anAlpha = ScnFile::GetFrameAlpha(aMark.frameID, Width(*aScene, aMark) / 2, Height(*aScene, aMark) / 2,
			                                     aScene->img.get(), aScene.get(), false);
			EXPECT_GT(anAlpha, 0);
			EXPECT_LT(anAlpha, 255);
			std::vector<double> aMarkValues = aBrightness(aMark);
			std::vector<double> aCorrelations;
			for (int j = 1; j <= PIECES; ++j)
			{
				std::vector<double> aPieceValues = aBrightness(Named(*aScene, "piece_" + std::to_string(j)));
				// Correlation walks both series with the first one's length, so a mark and a piece
				// of different sizes must not reach it.
				ASSERT_EQ(aPieceValues.size(), aMarkValues.size());
				aCorrelations.push_back(Correlation(aMarkValues, aPieceValues));
			}
			// The position of the largest value counts from 0, so mark 3 must be matched best by
			// entry 2. Correlation ignores overall brightness and contrast, which is why a faded
			// copy still matches its piece.
			EXPECT_EQ(std::max_element(aCorrelations.begin(), aCorrelations.end()) - aCorrelations.begin(), k - 1)
			    << aCorrelations[0] << " " << aCorrelations[1] << " " << aCorrelations[2] << " " << aCorrelations[3];
		}
	}
}

} // namespace
