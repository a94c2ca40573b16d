/*
 * Draws the scenes of the pipe, mine and stone-pushing games and adds them to the data set. Most
 * sprites come from small yes-or-no functions over a grid of 8-pixel blocks, while the boards are
 * painted from the same rule constants that place the pieces, so pictures and cells agree. The
 * stone game goes further: one level feeds its maps and its background, it is checked before
 * anything is drawn, and after the scene is written the level is read back from the atlas,
 * compared and solved again.
 */
#include "MiniGamesLosable.h"

#include "MiniGameData.h"
#include "Output.h"
#include "SceneFiles.h"
#include "SceneWriter.h"
#include "Shapes.h"
#include "SokobanLevel.h"
#include "SpriteArt.h"

#include "minigames/Miner.h"
#include "minigames/Plumber.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const Rgb PIPE{150, 156, 166};
const Rgb PIPE_WATER{70, 130, 220};

// Pipes: a band of blocks 4 to 6 (pixels 32 to 55) from each opening to the middle.
bool InBand(int theBlock)
{
	return theBlock >= 4 && theBlock <= 6;
}

// Each arm runs from its edge through blocks 4 to 6, so two arms of a piece overlap in the middle
// and join without a gap.
bool PipeHolds(int theKind, int c, int r)
{
	bool isLeft = InBand(r) && c <= 6;
	bool isRight = InBand(r) && c >= 4;
	bool isTop = InBand(c) && r <= 6;
	bool isBottom = InBand(c) && r >= 4;
	switch (theKind)
	{
	// The end pieces are half as high, block rows 0 to 5. This one has its body in rows 1 to 3 and
	// opens at the bottom; PIPE_END mirrors the idea, entered from the top with its body in rows 2
	// to 4.
	case PIPE_BEGIN: return (r >= 1 && r <= 3 && c >= 2 && c <= 9) || (InBand(c) && r >= 3);
	case PIPE_END: return (InBand(c) && r <= 2) || (r >= 2 && r <= 4 && c >= 2 && c <= 9);
	case PIPE_VERT: return isTop || isBottom;
	case PIPE_HORZ: return isLeft || isRight;
	// From corner 1 to corner 4 the openings go clockwise by a quarter turn: left and bottom, left
	// and top, top and right, right and bottom.
	case PIPE_CORNER_1: return isLeft || isBottom;
	case PIPE_CORNER_2: return isLeft || isTop;
	case PIPE_CORNER_3: return isTop || isRight;
	default: return isRight || isBottom;
	}
}

Raster DrawPipe(int theKind, bool isFull)
{
	bool isHalf = theKind == PIPE_BEGIN || theKind == PIPE_END;
	// Empty and full pieces differ in colour alone, so a full one covers its empty twin exactly.
	return BlockSprite(PlumberRules::kDX, isHalf ? PlumberRules::kDY / 2 : PlumberRules::kDY, isFull ? PIPE_WATER : PIPE,
	                   [theKind](int c, int r, int, int) { return PipeHolds(theKind, c, r); }, "");
}

// A valve wheel: a rim and four spokes, turned by theTurn of a quarter turn.
Raster DrawValveWheel(int theFrame)
{
	const double aMiddle = 24.0;
	std::vector<PointF> aSpokes;
	for (int i = 0; i < 16; ++i)
	{
		// Four points make a spoke, at -0.33, -0.11, 0.11 and 0.33 radians about its axis; the
		// outer two lie at radius 8, the inner two at 22, which gives a tapering arm. A frame adds
		// a third of a quarter turn, 30 degrees. After three frames the wheel would stand at 90
		// degrees and look like frame 0 again, so the three pictures repeat without a jump.
		double anAngle = (i / 4 + theFrame / 3.0) * M_PI / 2.0 + ((i % 4) - 1.5) * 0.22;
		double aRadius = (i % 4 == 0 || i % 4 == 3) ? 8.0 : 22.0;
		aSpokes.push_back(PointF{aMiddle + aRadius * std::cos(anAngle), aMiddle + aRadius * std::sin(anAngle)});
	}
	return PolygonSprite(48, 48, aSpokes, Rgb{200, 60, 50}, "");
}

void DrawPipeBoard(Raster& theBackground)
{
	const int aRight = PlumberRules::kX + PlumberRules::kDX * PlumberRules::kW;
	// The first and last rows are half rows, so kH rows take the height of kH - 1 whole ones: 630
	// pixels at 90 a row.
	const int aBottom = PlumberRules::kY + PlumberRules::kDY * (PlumberRules::kH - 1);
	theBackground.FillColor(PlumberRules::kX, PlumberRules::kY, aRight - PlumberRules::kX, aBottom - PlumberRules::kY,
	                        Rgb{64, 70, 62});
	// Row lines: a half row at the top and at the bottom, whole rows between.
	const int aWidth = aRight - PlumberRules::kX;
	theBackground.FillColor(PlumberRules::kX, PlumberRules::kY, aWidth, 1, BOARD_LINE);
	for (int k = 0; k < PlumberRules::kH - 1; ++k)
		theBackground.FillColor(PlumberRules::kX, PlumberRules::kY + PlumberRules::kDY / 2 + k * PlumberRules::kDY,
		                        aWidth, 1, BOARD_LINE);
	// The line at the far edge is pulled in by a pixel to stay on the board, as std::min does
	// below for the last column line, which moves from aRight to aRight - 1.
	theBackground.FillColor(PlumberRules::kX, aBottom - 1, aWidth, 1, BOARD_LINE);
	for (int c = 0; c <= PlumberRules::kW; ++c)
		theBackground.FillColor(std::min(PlumberRules::kX + c * PlumberRules::kDX, aRight - 1), PlumberRules::kY, 1,
		                        aBottom - PlumberRules::kY, BOARD_LINE);
}

void DrawMineField(Raster& theBackground)
{
	// kDX alone is passed as the cell size, so the cells have to be square.
	DrawCellGrid(theBackground, MinerRules::kX, MinerRules::kY, MinerRules::kW, MinerRules::kH, MinerRules::kDX,
	             Rgb{196, 176, 132}, Rgb{150, 130, 96});
}

// Sokoban: cells of 64 pixels, TILE_REF centred on cell (0, 0).
const int SOKOBAN_PITCH = 64;
// Top left corner of cell (0, 0). With half a pitch added its centre is (168 + 32, 120 + 32) =
// (200, 152), where TILE_REF is placed.
const int SOKOBAN_LEFT = 168;
const int SOKOBAN_TOP = 120;

int SokobanCentreX(int theColumn)
{
	return SOKOBAN_LEFT + theColumn * SOKOBAN_PITCH + SOKOBAN_PITCH / 2;
}

int SokobanCentreY(int theRow)
{
	return SOKOBAN_TOP + theRow * SOKOBAN_PITCH + SOKOBAN_PITCH / 2;
}

void DrawSokobanFloor(Raster& theBackground, const SokobanMap_t& theLevel)
{
	for (int r = 0; r < theLevel.mH; ++r)
		for (int c = 0; c < theLevel.mW; ++c)
		{
			// Cells are stored row by row. Just walls and floor are told apart here; stones and
			// places have pictures of their own and are not painted into the background.
			bool isWall = theLevel.mCells[static_cast<size_t>(r * theLevel.mW + c)].bWall;
			int x = SOKOBAN_LEFT + c * SOKOBAN_PITCH;
			int y = SOKOBAN_TOP + r * SOKOBAN_PITCH;
			theBackground.FillColor(x, y, SOKOBAN_PITCH, SOKOBAN_PITCH, isWall ? Rgb{92, 70, 60} : Rgb{170, 160, 140});
			OutlineRect(theBackground, x, y, SOKOBAN_PITCH, SOKOBAN_PITCH, 1,
			            isWall ? Rgb{60, 44, 38} : Rgb{140, 130, 112});
		}
}

bool StoneBlocks(int c, int r, int aColumns, int aRows)
{
	bool isCornerColumn = c == 0 || c == aColumns - 1;
	bool isCornerRow = r == 0 || r == aRows - 1;
	return !(isCornerColumn && isCornerRow);
}

bool RingBlocks(int c, int r, int aColumns, int aRows)
{
	// A frame one block thick with a clear middle: on TILE_REF, 64 pixels wide, the opening is 48
	// pixels, on a 48-pixel place 32.
	return c == 0 || r == 0 || c == aColumns - 1 || r == aRows - 1;
}

// Arrow heads pointing away from the stone, three blocks a side, the middle block opaque.
bool ArrowHolds(int theDirection, int c, int r)
{
	// The directions are left, top, right and bottom, in the order of ARROWS in AddSokoban. For
	// left, column 0 passes in row 1 alone and columns 1 and 2 pass in full, so the tip is at the
	// left.
	switch (theDirection)
	{
	case 0: return std::abs(r - 1) <= c;
	case 1: return std::abs(c - 1) <= r;
	case 2: return std::abs(r - 1) <= 2 - c;
	default: return std::abs(c - 1) <= 2 - r;
	}
}

// Reads the files from disk, so it has to run after AddScene has written them.
bool ProveSokobanAtlas(const std::string& theRoot, const SceneSpec& theScene, const SokobanMap_t& theLevel)
{
	const char* const MAPS[] = {"MAP_COL", "MAP_STONE", "MAP_PLACE"};
	SceneSector_t aSectors[3];
	// The type's index is used unchecked, so the three maps must be types of the scene. The order
	// of MAPS is the order in which the reader gets the sectors.
	for (int k = 0; k < 3; ++k)
		aSectors[k] = theScene.mSectors[static_cast<size_t>(SectorOfType(theScene, MAPS[k]))];
	SokobanMap_t aRead;
	std::vector<SokobanPush_t> aPushes;
	if (!ReadSokobanAtlas(theRoot + "/Data/sokoban/sokoban", aSectors, aRead))
		return false;
	if (!SameSokobanCells(aRead, theLevel))
		return Fail("the sokoban atlas reads back as another level");
	// Solves the level that was read, not the one in memory; the list of pushes is dropped, as the
	// result alone matters.
	return SolveSokobanMap(aRead, aPushes) || Fail("the sokoban level read from the atlas cannot be won");
}
} // namespace

bool AddPlumber(DataSet& theDataSet)
{
	SceneBuilder aScene("plumber");
	for (int aKind = PIPE_BEGIN; aKind < PIPE_KINDS; ++aKind)
	{
		aScene.AddPicture(PlumberRules::kPieceNames[aKind], DrawPipe(aKind, false));
		aScene.AddPicture(PlumberRules::kFullPieceNames[aKind], DrawPipe(aKind, true));
	}
	for (int f = 0; f < 3; ++f)
		aScene.AddPicture("VENTIL_" + std::to_string(f + 1), DrawValveWheel(f), false);
	// The game hides them all and draws them on its cells; here they stand as a sample board would.
	for (int aKind = PIPE_BEGIN; aKind < PIPE_KINDS; ++aKind)
	{
		int aColumn = aKind - PIPE_BEGIN;
		// Half pieces stand in the half rows where they belong, the first or the last; whole
		// pieces go to row 2.
		int aRow = aKind == PIPE_BEGIN ? 0 : aKind == PIPE_END ? PlumberRules::kH - 1 : 2;
		PlumberPoint_t aCentre = PlumberRules::CellCentre(aColumn, aRow);
		aScene.Place(PlumberRules::kPieceNames[aKind], aCentre.mX, aCentre.mY);
		// Row 2 marks a whole piece, whose full twin goes to row 4 of the same column. A half
		// piece's twin keeps its row and moves two columns right. The test works because the last
		// row is not row 2.
		PlumberPoint_t aFull = PlumberRules::CellCentre(aColumn, aRow == 2 ? 4 : aRow);
		aScene.Place(PlumberRules::kFullPieceNames[aKind], aFull.mX + (aRow == 2 ? 0 : PlumberRules::kDX * 2),
		             aFull.mY);
	}
	PlumberPoint_t aValve = PlumberRules::CellCentre(0, 0);
	// The three wheel frames share the centre of the BEGIN piece's cell and come after the pipes
	// in the object list.
	for (int f = 1; f <= 3; ++f)
		aScene.Place("VENTIL_" + std::to_string(f), aValve.mX, aValve.mY);
	aScene.Spec().mSounds = 2;
	aScene.Spec().mDrawBackground = DrawPipeBoard;
	return AddBuiltScene(theDataSet, aScene);
}

bool AddMiner(DataSet& theDataSet)
{
	SceneBuilder aScene("miner");
	// Unopened cells carry no name: a number on one would read as a count of twirls.
	const Rgb EARTHS[] = {{134, 96, 60}, {120, 88, 52}, {146, 104, 66}, {112, 82, 58}};
	for (int k = 0; k < 4; ++k)
		aScene.AddPicture("EARTH_" + std::to_string(k + 1),
		                  BlockSprite(MinerRules::kDX, MinerRules::kDY, EARTHS[k], AllBlocks, ""));
	// Four by five blocks: column 0 is the pole, the top three rows are the cloth.
	aScene.AddPicture("FLAG", BlockSprite(32, 40, Rgb{210, 50, 50},
	                                      [](int c, int r, int, int) { return c == 0 || r <= 2; }, ""));
	aScene.AddPicture("TWIRL", PolygonSprite(56, 56, StarPoints(28.0, 28.0, 27.0, 10.0, 8), Rgb{230, 200, 80}, ""),
	                  false);
	const char* const NAMES[] = {"EARTH_1", "EARTH_2", "EARTH_3", "EARTH_4", "FLAG", "TWIRL"};
	// One sample of each type in the first six cells of the top row, at cell centres.
	for (int i = 0; i < 6; ++i)
		aScene.Place(NAMES[i], MinerRules::kX + i * MinerRules::kDX + MinerRules::kDX / 2,
		             MinerRules::kY + MinerRules::kDY / 2);
	aScene.Spec().mSounds = 2;
	aScene.Spec().mDrawBackground = DrawMineField;
	return AddBuiltScene(theDataSet, aScene);
}

bool AddSokoban(DataSet& theDataSet)
{
	const SokobanMap_t aLevel = SokobanLevel();
	if (!CheckSokobanLevel(aLevel))
		return false;
	SceneBuilder aScene("sokoban");
	// All three maps come from the level that the background is drawn from, so walls in the
	// picture and walls in the map cannot differ.
	aScene.AddPicture("MAP_COL", SokobanMapPicture(aLevel, SokobanLayer::kWalls));
	aScene.AddPicture("MAP_STONE", SokobanMapPicture(aLevel, SokobanLayer::kStones));
	aScene.AddPicture("MAP_PLACE", SokobanMapPicture(aLevel, SokobanLayer::kPlaces));
	aScene.AddPicture("TILE_REF",
	                  BlockSprite(SOKOBAN_PITCH, SOKOBAN_PITCH, Rgb{200, 190, 160}, RingBlocks, ""));
	const struct
	{
		const char* mName;
		Rgb mColor;
	} STONES[] = {{"STONE", {150, 150, 160}},
	              {"STONE_SELECTED", {190, 190, 230}},
	              {"STONE_PLACED", {120, 170, 120}},
	              {"STONE_PLACED_SELECTED", {160, 220, 160}}};
	for (const auto& aStone : STONES)
		aScene.AddPicture(aStone.mName, BlockSprite(56, 56, aStone.mColor, StoneBlocks, ""));
	const char* const ARROWS[] = {"ARROW_LEFT", "ARROW_TOP", "ARROW_RIGHT", "ARROW_BOTTOM"};
	for (int d = 0; d < 4; ++d)
		aScene.AddPicture(ARROWS[d], BlockSprite(24, 24, Rgb{240, 220, 90},
		                                         [d](int c, int r, int, int) { return ArrowHolds(d, c, r); }, ""));
	aScene.AddPicture("PLACE", BlockSprite(48, 48, Rgb{200, 120, 60}, RingBlocks, ""));
	aScene.AddPicture("PLACE_FULL", BlockSprite(48, 48, Rgb{100, 190, 90}, RingBlocks, ""));

	aScene.Place("TILE_REF", SokobanCentreX(0), SokobanCentreY(0));
	const char* const HIDDEN[] = {"MAP_COL", "MAP_STONE", "MAP_PLACE", "STONE", "STONE_SELECTED", "STONE_PLACED",
	                              "STONE_PLACED_SELECTED", "PLACE", "PLACE_FULL"};
	// The count must match HIDDEN. The objects stand in a column at x 760, from y 60 to 540, with
	// the arrows beside them at x 820.
	for (int i = 0; i < 9; ++i)
		aScene.Place(HIDDEN[i], 760, 60 + 60 * i);
	for (int d = 0; d < 4; ++d)
		aScene.Place(ARROWS[d], 820, 60 + 40 * d);
	// The level is captured by copy, so the stored function does not depend on this method's local
	// variable.
	aScene.Spec().mDrawBackground = [aLevel](Raster& theBackground) { DrawSokobanFloor(theBackground, aLevel); };
	SceneSpec aSpec;
	// Built here step by step because the proof needs the finished spec for its sectors. The order
	// matters: build, write, then read back.
	return aScene.Build(aSpec) && AddScene(theDataSet, aSpec) && ProveSokobanAtlas(theDataSet.Root(), aSpec, aLevel);
}

bool AddLosableGameTexts(DataSet& theDataSet)
{
	// Three entries a game: the task under the scene's own name, and a failure text with its
	// header.
	return AddTexts(theDataSet,
	                {{"plumber", "Turn the pipes to join the valve to the outlet, then open the valve."},
	                 {"miner", "Uncover every cell without a twirl. Hold the button on a cell to plant a flag."},
	                 {"sokoban", "Push every stone onto a marked place: click a stone, then an arrow."},
	                 {"PLUMBER_FAILED_TEXT", "The water spilled. Here is a new set of pipes."},
	                 {"PLUMBER_FAILED_HEADER", "Spilled"},
	                 {"MINER_FAILED_TEXT", "You uncovered a twirl. Try a new field."},
	                 {"MINER_FAILED_HEADER", "A twirl"},
	                 {"SOKOBAN_FAILED_TEXT", "A stone is stuck. The stones go back to where they started."},
	                 {"SOKOBAN_FAILED_HEADER", "Stuck"}});
}

} // namespace DataGen
} // namespace Fenwix
