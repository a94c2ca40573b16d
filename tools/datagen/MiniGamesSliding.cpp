#include "MiniGamesSliding.h"

#include "FloorStages.h"
#include "MiniGameData.h"
#include "Output.h"
#include "SpriteArt.h"

#include "minigames/Domino.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int TILES = 9;
// Every tile shows one face; the digits the game draws at its edges tell the tiles apart. The game
// draws a tile's digits about a point 3 pixels up and left of the tile's centre, and a place's
// about a point 8 pixels up and left of the place's: a tile is its face with a 6-pixel shadow along
// its right and bottom edges, a place the same face with a clear band of 16 pixels there, so that a
// tile looks the same wherever it lies and its digits sit on the middle of its face. The face and
// the place's band fill whole blocks of the alpha grid.
const int FACE_SIZE = 96;
const int TILE_SHADOW = 6;
const int PLACE_BAND = 16;

int PlaceX(int thePlace)
{
	return 228 + 212 * (thePlace % 3);
}

int PlaceY(int thePlace)
{
	return 178 + 212 * (thePlace / 3);
}

// Where the tiles start: on the board, in the lanes between the places, 106 pixels or more from
// every place's centre.
const int TILE_START[TILES][2] = {{440, 284}, {228, 496}, {546, 178}, {652, 284}, {334, 602},
                                  {228, 284}, {652, 496}, {334, 178}, {440, 496}};

// The face at the top left of a picture theBand pixels larger; the band in theBand's colour and
// alpha.
Raster DrawTile(int theBand, Rgb theBandColor, uint8_t theBandAlpha)
{
	const int aSize = FACE_SIZE + theBand;
	Raster aTile(aSize, aSize, theBandColor, theBandAlpha);
	aTile.FillColor(0, 0, FACE_SIZE, FACE_SIZE, Rgb{186, 140, 88});
	aTile.FillAlpha(0, 0, FACE_SIZE, FACE_SIZE, 255);
	OutlineRect(aTile, 0, 0, FACE_SIZE, FACE_SIZE, 3, Rgb{120, 84, 48});
	aTile.FillColor(FACE_SIZE / 2 - 2, FACE_SIZE / 2 - 2, 4, 4, Rgb{120, 84, 48});
	return aTile;
}

void DrawDominoBoard(Raster& theBackground)
{
	theBackground.FillColor(122, 72, 637, 637, Rgb{64, 84, 62});
	OutlineRect(theBackground, 122, 72, 637, 637, 4, Rgb{150, 120, 70});
	// Each place's mark around the face a tile lying there shows.
	const int aFaceLeft = -(FACE_SIZE + PLACE_BAND) / 2;
	for (int s = 0; s < TILES; ++s)
		OutlineRect(theBackground, PlaceX(s) + aFaceLeft - 4, PlaceY(s) + aFaceLeft - 4, FACE_SIZE + 8, FACE_SIZE + 8, 2,
		            BOARD_LINE);
}

Raster DrawDigit(int theDigit)
{
	Raster aDigit(20, 20, Rgb{246, 240, 226}, 255);
	OutlineRect(aDigit, 0, 0, 20, 20, 1, Rgb{120, 110, 96});
	DrawLabel(aDigit, std::to_string(theDigit), Box{2, 1, 16, 18}, SPRITE_INK, 16);
	return aDigit;
}

void DrawFloorBoard(Raster& theBackground)
{
	DrawCellGrid(theBackground, FloorRules::kLeft, FloorRules::kTop, FloorRules::kCells, FloorRules::kCells,
	             FloorRules::kCell, Rgb{150, 140, 120}, Rgb{110, 100, 84});
}

// The stage's objects in its file's order; false when a block is not the size of its picture.
bool StageObjects(SceneBuilder& theScene, const FloorLayout& theLayout, std::vector<SceneObject_t>& theObjects)
{
	theObjects.clear();
	for (const FloorObject_t& anObject : theLayout)
	{
		if (anObject.mWidth != theScene.WidthOf(anObject.mName) ||
		    anObject.mHeight != theScene.HeightOf(anObject.mName))
			return Fail("floor stage: a " + anObject.mName + " of another size");
		theObjects.push_back(theScene.Object(anObject.mName, anObject.mX, anObject.mY,
		                                     (anObject.bEffect ? 0x2 : 0) | (anObject.bKey ? 0x1 : 0)));
	}
	return true;
}
} // namespace

bool AddDomino(DataSet& theDataSet)
{
	SceneBuilder aScene("domino");
	aScene.AddPicture("Tile_1", DrawTile(TILE_SHADOW, Rgb{36, 46, 34}, 255));
	aScene.AddPicture("Tile_1_shadow", DrawTile(PLACE_BAND, Rgb{0, 0, 0}, 0));
	for (int t = 2; t <= TILES; ++t)
	{
		aScene.AddAlias("Tile_" + std::to_string(t), "Tile_1");
		aScene.AddAlias("Tile_" + std::to_string(t) + "_shadow", "Tile_1_shadow");
	}
	for (int d = 0; d <= 9; ++d)
		aScene.AddPicture(std::to_string(d), DrawDigit(d));
	for (int s = 0; s < TILES; ++s)
		aScene.Place("Tile_" + std::to_string(s + 1) + "_shadow", PlaceX(s), PlaceY(s));
	for (int t = 0; t < TILES; ++t)
		aScene.Place("Tile_" + std::to_string(t + 1), TILE_START[t][0], TILE_START[t][1]);
	for (int d = 0; d <= 9; ++d)
		aScene.Place(std::to_string(d), 800, 80 + 40 * d, 0x2);
	aScene.Spec().mSounds = 1;
	aScene.Spec().mDrawBackground = DrawDominoBoard;
	return AddBuiltScene(theDataSet, aScene);
}

bool AddFloor(DataSet& theDataSet)
{
	SceneBuilder aScene("floor");
	aScene.AddPicture("Exit_left",
	                  BlockSprite(
	                      48, 96, Rgb{230, 120, 110},
	                      [](int c, int r, int, int theRows) { return c >= std::abs(2 * r + 1 - theRows) / 4; }, ""));
	for (const FloorBlockType_t& aType : FloorBlockTypes())
		aScene.AddPicture(aType.mName, BlockSprite(aType.mWidth, aType.mHeight,
		                                           std::string(aType.mName) == "Key_block" ? Rgb{240, 200, 190}
		                                                                                  : Rgb{214, 190, 150},
		                                           AllBlocks, ""));
	for (int k = 1; k <= FloorRules::kMaxRounds; ++k)
	{
		FloorLayout aLayout = FloorStageLayout(k);
		std::vector<FloorMove_t> aMoves;
		std::vector<SceneObject_t> anObjects;
		if (!SolveFloorStageMoves(aLayout, aMoves) || !StageObjects(aScene, aLayout, anObjects) ||
		    !WriteTextFile(theDataSet.Root() + "/" + FloorSolutionPath(k), FloorSolutionText(k, aMoves)))
			return false;
		if (k == 1)
			aScene.Spec().mObjects = anObjects;
		aScene.Spec().mVariants.push_back(anObjects);
	}
	aScene.Spec().mDrawBackground = DrawFloorBoard;
	return AddBuiltScene(theDataSet, aScene);
}

bool AddSlidingGameTexts(DataSet& theDataSet)
{
	return AddTexts(theDataSet,
	                {{"domino", "Put the nine tiles on the board so that touching edges show the same digit."},
	                 {"floor", "Slide the blocks aside and push the red block out through the gap on the right."},
	                 {"floor_round", "Stage %d of %d"}});
}

} // namespace DataGen
} // namespace Fenwix
