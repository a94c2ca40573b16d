/*
 * Draws the disk-and-column puzzle as block sprites and hands the scene and its texts to the data
 * set. AddHanoiTowers makes the pictures first, places objects under those names next, then sets
 * the sound count and the background and builds. One set of size constants feeds the sprites, the
 * placing and the board, so that the starting stack, the columns and their base line up. The
 * joined calls at its end stop at the first failure, so a failed scene adds no texts.
 */
#include "MiniGamesFrame.h"

#include "MiniGameData.h"
#include "SpriteArt.h"

#include <string>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int COLUMN_X[] = {250, 500, 750};
const int COLUMN_Y = 430;
const int COLUMN_WIDTH = 24;
const int COLUMN_HEIGHT = 208;
const int DISKS = 5;
// Widths fall by 32, four blocks of 8 pixels, so 16 pixels of a disk show on either side of the
// one above it. The widest still leaves 50 pixels between neighbouring stacks.
const int DISK_WIDTH[DISKS] = {200, 168, 136, 104, 72};
const int DISK_HEIGHT = 24;

// The game stacks disks from 15 pixels above the column picture's bottom, 25 pixels a level.
int LevelY(int theLevel)
{
	// Level 0 is 430 + 104 - 15 = 519 and level 4 is 419; disks 24 high at a pitch of 25 stay a
	// pixel apart.
	return COLUMN_Y + COLUMN_HEIGHT / 2 - 15 - 25 * theLevel;
}

// A disk with its corner blocks cut.
bool DiskBlocks(int theColumn, int theRow, int theColumns, int theRows)
{
	// A disk is three blocks high, so theRows / 2 keeps just row 1 in the two end columns.
	bool isEnd = theColumn == 0 || theColumn == theColumns - 1;
	return !isEnd || theRow == theRows / 2;
}

bool ColumnBlocks(int, int theRow, int, int)
{
	return theRow > 0;
}

void DrawTowersBoard(Raster& theBackground)
{
	// The base starts where the columns end, at y 534, and reaches past the widest disk on the
	// outer columns (x 150 to 850).
	const int aBottom = COLUMN_Y + COLUMN_HEIGHT / 2;
	theBackground.FillColor(110, aBottom, 800, 24, Rgb{120, 84, 52});
	OutlineRect(theBackground, 110, aBottom, 800, 24, 2, Rgb{70, 48, 30});
}
} // namespace

bool AddMiniGameFrameTexts(DataSet& theDataSet)
{
	return AddSharedTexts(theDataSet,
	                      {{"skip_puzzle", "Skip"},
	                       {"reset_puzzle", "Reset"},
	                       {"solve_later", "Solve later"},
	                       {"TIP32_TEXT", "Skip this puzzle? It costs ten minutes of your time."},
	                       {"TIP32_TEXT_NOTIMER", "Skip this puzzle?"},
	                       {"TIP32_HEADER", "Skip puzzle"},
	                       {"TIP33_TEXT", "Start this puzzle again from the beginning?"},
	                       {"TIP33_HEADER", "Reset puzzle"},
	                       {"foundclue", "A clue"},
	                       {"CLUE", "Clue"},
	                       {"TIP", "Tip"}});
}

bool AddHanoiTowers(DataSet& theDataSet)
{
	SceneBuilder aScene("Hanoi_Towers");
	aScene.AddPicture("Column_1", BlockSprite(COLUMN_WIDTH, COLUMN_HEIGHT, Rgb{150, 110, 70}, ColumnBlocks, ""));
	aScene.AddAlias("Column_2", "Column_1");
	aScene.AddAlias("Column_3", "Column_1");
	for (int d = 1; d <= DISKS; ++d)
	{
		const std::string aName = "Disk_" + std::to_string(d);
		Rgb aColor = PaletteColor(d);
		// At rest in the plain colour, in hand lightened; size and shape agree, so swapping the
		// two does not shift the disk.
		aScene.AddPicture(aName + "_put",
		                  BlockSprite(DISK_WIDTH[d - 1], DISK_HEIGHT, aColor, DiskBlocks, ""));
		aScene.AddPicture(aName, BlockSprite(DISK_WIDTH[d - 1], DISK_HEIGHT, Mix(aColor, Rgb{255, 255, 255}, 0.4),
		                                     DiskBlocks, ""));
	}
	for (int k = 0; k < 3; ++k)
		aScene.Place("Column_" + std::to_string(k + 1), COLUMN_X[k], COLUMN_Y);
	// The disks in hand under those at rest, so that a click finds the latter even before the game
	// hides the former.
	for (int d = 1; d <= DISKS; ++d)
		aScene.Place("Disk_" + std::to_string(d), COLUMN_X[0], LevelY(d - 1));
	for (int d = 1; d <= DISKS; ++d)
		aScene.Place("Disk_" + std::to_string(d) + "_put", COLUMN_X[0], LevelY(d - 1));
	aScene.Spec().mSounds = 1;
	aScene.Spec().mDrawBackground = DrawTowersBoard;
	return AddBuiltScene(theDataSet, aScene) &&
	       AddTexts(theDataSet, {{"hanoi_towers", "Move the five disks to the right-hand column. A disk may only "
	                                              "rest on a larger one."}}) &&
	       AddSharedTexts(theDataSet, {{"activate_hanoi_towers_1", "Hanoi_Tower"},
	                                   {"activate_hanoi_towers_2", "Hanoi_Disk_1"},
	                                   {"activate_hanoi_towers_3", "Hanoi_Disk_2"},
	                                   {"activate_hanoi_towers_4", "Hanoi_Disk_3"},
	                                   {"activate_hanoi_towers_5", "Hanoi_Disk_4"}});
}

} // namespace DataGen
} // namespace Fenwix
