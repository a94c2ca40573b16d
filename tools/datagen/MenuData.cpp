#include "MenuData.h"
#include "Palette.h"

#include "GlyphRasterizer.h"
#include "Label.h"
#include "SceneBuilder.h"
#include "SceneWriter.h"
#include "ShellData.h"
#include "Shapes.h"
#include "SpriteArt.h"

#include "menus/MainMenu.h"
#include "menus/MenuDialog.h"
#include "menus/MenuLine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int DECORATION = 0x2;
const int SHADOW_ALPHA = 96;
const int CASES = 6;
// Case files stand in two columns on the cork boards at the sides, three high; their shadows lie 6
// pixels lower right.
const int CASE_COLUMNS[2] = {130, 894};
const int CASE_ROWS[3] = {250, 380, 510};
const int CASE_WIDTH = 112;
const int CASE_HEIGHT = 88;
const int SHADOW_SHIFT = 6;
const int SCREEN_WIDTH = 1024;
// The menu items' objects and texts, in the menu line's order.
const char* const MENU_ITEMS[MenuLine::ITEM_COUNT][2] = {
	{"Play", "PLAY"}, {"Profiles", "PROFILES"}, {"Options", "OPTIONS"}, {"Quit", "QUIT"}};
// A lit item's glow reaches this far beyond its word, and is centred this far above the baseline,
// about the middle of the word's capitals.
const int GLOW_MARGIN_X = 20;
const int GLOW_HEIGHT = 44;
const int GLOW_ABOVE_BASELINE = 9;
const Rgb GLOW{176, 112, 52};
const int GLOW_ALPHA = 150;

// A folder: its tab on the left third of the top block row.
bool FolderBlocks(int theColumn, int theRow, int theColumns, int)
{
	return theRow > 0 || theColumn < theColumns / 3;
}

Raster CaseShadow()
{
	Raster aShadow(CASE_WIDTH, CASE_HEIGHT, Rgb{0, 0, 0}, 0);
	Raster aShape = BlockSprite(CASE_WIDTH, CASE_HEIGHT, INK, FolderBlocks, "");
	for (int y = 0; y < CASE_HEIGHT; ++y)
		for (int x = 0; x < CASE_WIDTH; ++x)
			aShadow.FillAlpha(x, y, 1, 1, aShape.AlphaAt(x, y) != 0 ? SHADOW_ALPHA : 0);
	return aShadow;
}

Raster Panel(int theWidth, int theHeight, Rgb theFill, Rgb theBorder)
{
	Raster aPanel(theWidth, theHeight, theFill, 0);
	DrawSteppedPanel(aPanel, 1, theFill, theBorder);
	return aPanel;
}

Raster Logo()
{
	Raster aLogo = Panel(208, 64, DARK_WOOD, BRASS);
	DrawLabel(aLogo, "QUILLORY", Box{12, 10, 184, 44}, BRASS, 30);
	return aLogo;
}

// The dialog's panel with a sunken field where the name is written, about its middle.
Raster NewGamePanel()
{
	Raster aPanel = Panel(400, 240, DARK_WOOD, BRASS);
	aPanel.FillColor(60, 96, 280, 34, Rgb{36, 26, 20});
	OutlineRect(aPanel, 60, 96, 280, 34, 1, Rgb{150, 120, 70});
	return aPanel;
}

// Candles whose wicks stand under the flames the game draws (each flame's left edge and bottom),
// three on each stand.
void DrawCandles(Raster& theBackground)
{
	const int FLAMES[2][3][2] = {{{304, 111}, {336, 98}, {365, 115}}, {{681, 114}, {711, 100}, {742, 110}}};
	const int STAND_Y = 128;
	for (const auto& aStand : FLAMES)
	{
		for (const auto& aFlame : aStand)
			theBackground.FillColor(aFlame[0] + 1, aFlame[1], 8, STAND_Y - aFlame[1], Rgb{236, 228, 204});
		int aLeft = aStand[0][0] - 6;
		int aRight = aStand[2][0] + 16;
		theBackground.FillColor(aLeft, STAND_Y, aRight - aLeft, 6, BRASS);
		theBackground.FillColor((aLeft + aRight) / 2 - 3, STAND_Y + 6, 6, 30, BRASS);
		theBackground.FillColor((aLeft + aRight) / 2 - 14, STAND_Y + 36, 28, 6, BRASS);
	}
}

// A study: panelled wall, floor, a note for the welcome lines, cork boards for the case files,
// the fireplace with its mantel, and a dark band behind the menu line.
void DrawStudy(Raster& theBackground)
{
	const Rgb aPlank{58, 44, 34};
	const Rgb aSeam{38, 28, 22};
	theBackground.FillColor(0, 0, SCREEN_WIDTH, 600, aPlank);
	for (int x = 0; x < SCREEN_WIDTH; x += 64)
		theBackground.FillColor(x, 0, 2, 600, aSeam);
	theBackground.FillColor(0, 594, SCREEN_WIDTH, 8, Rgb{96, 70, 46});
	theBackground.FillColor(0, 602, SCREEN_WIDTH, 166, Rgb{46, 34, 26});
	for (int y = 626; y < 768; y += 24)
		theBackground.FillColor(0, y, SCREEN_WIDTH, 1, aSeam);
	DrawCandles(theBackground);
	// The note the welcome lines are written on.
	theBackground.FillColor(372, 188, 304, 80, Rgb{226, 210, 172});
	OutlineRect(theBackground, 372, 188, 304, 80, 2, Rgb{150, 120, 80});
	for (int aColumn : CASE_COLUMNS)
	{
		theBackground.FillColor(aColumn - 92, 176, 184, 408, Rgb{146, 108, 70});
		OutlineRect(theBackground, aColumn - 92, 176, 184, 408, 8, Rgb{84, 58, 38});
	}
	theBackground.FillColor(432, 440, 200, 180, Rgb{112, 104, 96});
	OutlineRect(theBackground, 432, 440, 200, 180, 4, Rgb{80, 74, 68});
	theBackground.FillColor(468, 456, 128, 156, Rgb{22, 14, 10});
	theBackground.FillColor(404, 424, 256, 16, Rgb{110, 78, 50});
	theBackground.FillColor(0, 704, SCREEN_WIDTH, 48, Rgb{28, 20, 16});
}

// A warm light about a word, strongest behind its middle and never opaque, so that the red word of
// the lit item reads over it.
Raster ItemGlow(int theWidth, int theHeight)
{
	Raster aGlow(theWidth, theHeight, GLOW, 0);
	for (int y = 0; y < theHeight; ++y)
		for (int x = 0; x < theWidth; ++x)
		{
			double dx = (x + 0.5) / theWidth * 2.0 - 1.0;
			double dy = (y + 0.5) / theHeight * 2.0 - 1.0;
			double aStrength = std::max(0.0, 1.0 - dx * dx - dy * dy);
			aGlow.PaintAlpha(x, y, static_cast<int>(std::lround(GLOW_ALPHA * std::sqrt(aStrength))));
		}
	return aGlow;
}

bool BuildMainMenu(SceneSpec& theScene, const MenuLine& theLine)
{
	SceneBuilder aScene("MainMenu");
	for (int k = 1; k <= CASES; ++k)
		aScene.AddPicture("case_" + std::to_string(k),
		                  BlockSprite(CASE_WIDTH, CASE_HEIGHT, Rgb{214, 184, 122}, FolderBlocks, "Case " + std::to_string(k)));
	aScene.AddPicture("case_1_shadow", CaseShadow());
	for (int k = 2; k <= CASES; ++k)
		aScene.AddAlias("case_" + std::to_string(k) + "_shadow", "case_1_shadow");
	for (int i = 0; i < MenuLine::ITEM_COUNT; ++i)
		aScene.AddPicture(MENU_ITEMS[i][0], ItemGlow(theLine.mWidth[i] + 2 * GLOW_MARGIN_X, GLOW_HEIGHT), false);
	Raster aGlow(136, 160, Rgb{255, 150, 60}, 0);
	DrawGlow(aGlow, 80, Rgb{255, 190, 90}, Rgb{200, 80, 30}, 0);
	aScene.AddPicture("EFFECT_FIREPLACE", aGlow, false);
	for (int k = 1; k <= CASES; ++k)
	{
		int x = CASE_COLUMNS[(k - 1) / 3];
		int y = CASE_ROWS[(k - 1) % 3];
		aScene.Place("case_" + std::to_string(k) + "_shadow", x + SHADOW_SHIFT, y + SHADOW_SHIFT);
		aScene.Place("case_" + std::to_string(k), x, y);
	}
	aScene.Place("EFFECT_FIREPLACE", 531, 532, DECORATION);
	// Decorations, never hit: the game finds the item under the mouse by its word.
	for (int i = 0; i < MenuLine::ITEM_COUNT; ++i)
		aScene.Place(MENU_ITEMS[i][0], theLine.mX[i] + theLine.mWidth[i] / 2, MenuLine::BASELINE - GLOW_ABOVE_BASELINE,
		             DECORATION);
	aScene.Spec().mDrawBackground = DrawStudy;
	return aScene.Build(theScene);
}

bool BuildLogo(SceneSpec& theScene)
{
	SceneBuilder aScene("Logo");
	aScene.AddPicture("LOGO", Logo());
	aScene.Place("LOGO", 531 - MainMenu::LOGO_OFFSET_X, 400, DECORATION);
	aScene.Spec().mBackground = false;
	return aScene.Build(theScene);
}

bool BuildNewGame(SceneSpec& theScene)
{
	SceneBuilder aScene("NewGame");
	aScene.AddPicture("NEW_GAME_BG", NewGamePanel());
	aScene.AddPicture("OK_Unpressed", Panel(112, 40, Rgb{120, 86, 52}, BRASS));
	aScene.AddPicture("OK_Pressed", Panel(112, 40, Rgb{84, 58, 36}, Rgb{160, 128, 70}));
	aScene.AddPicture("Ok_HIGLIGHT", Panel(112, 40, Rgb{156, 114, 70}, BRASS));
	// In the middle of the screen once shifted.
	const int x = 512 - MenuDialog::OFFSET_OVER_MENU;
	aScene.Place("NEW_GAME_BG", x, 384);
	for (const char* aButton : {"OK_Unpressed", "OK_Pressed", "Ok_HIGLIGHT"})
		aScene.Place(aButton, x, 460);
	aScene.Spec().mBackground = false;
	return aScene.Build(theScene);
}

// The diary's one type has two frames, which the builder does not make: the scene is written
// sector by sector.
SceneSpec DiaryScene()
{
	SceneSpec aScene;
	aScene.mName = "Diary";
	aScene.mAtlasWidth = 896;
	aScene.mAtlasHeight = 664;
	aScene.mSectors = {{0, 0, 96, 48}, {0, 48, 896, 664}};
	aScene.mFrames = {0, 1};
	aScene.mTypes = {{"Diary", 0}};
	Raster aBook = Panel(896, 616, Rgb{96, 52, 34}, Rgb{60, 30, 20});
	aBook.FillColor(24, 18, 416, 580, PARCHMENT);
	aBook.FillColor(456, 18, 416, 580, PARCHMENT);
	aBook.FillColor(440, 18, 16, 580, Rgb{70, 38, 24});
	// The tab is dark, so that the current section's title, written in red, and the others' white
	// titles both stand out on it.
	aScene.mPictures.push_back(SectorPicture_t{0, Panel(96, 48, Rgb{20, 22, 32}, BRASS)});
	aScene.mPictures.push_back(SectorPicture_t{1, aBook});
	aScene.mBackground = false;
	return aScene;
}

const std::pair<const char*, const char*> MENU_STRINGS[] = {
	// The main menu's items and lines.
	{"PLAY", "Play"},
	{"PROFILES", "Profiles"},
	{"OPTIONS", "Options"},
	{"QUIT", "Quit"},
	{"VERSION", "Version 1.0 (sample data)"},
	{"WELCOME", "Welcome to the agency,"},
	{"NOTYOU", "Not you? Choose Profiles below."},
	// Its questions and messages.
	{"TIPQUIT_TEXT", "Do you really want to close the case files for today?"},
	{"STARTOVER_TEXT", "You have solved the whole case. Start again from the first chapter?"},
	{"STARTOVER_TEXT_1", "You have solved the whole case. Play this chapter again?"},
	{"STARTOVER_HEADER", "Start over"},
	{"TIP37_TEXT", "Another chapter is in progress. Leave it and open this one from its start?"},
	{"TIP37A_TEXT", "This chapter is in progress. Start it again from its beginning?"},
	{"TIP37_HEADER", "Case files"},
	{"TOOMANYGAMES", "There are %d profiles already, and %d is the most. Delete one before you make another."},
	{"TOOMANYGAMES_HEADER", "Too many profiles"},
	{"SAVEFAILED_TEXT", "Your progress could not be saved. Make room on the disk, or let the folder "
	                    "QuillorySavedGames in your home folder be written, and choose OK to try again. "
	                    "Cancel goes on without saving: what you did since the last save will be lost."},
	{"SAVEFAILED_HEADER", "Not saved"},
	{"PROFILEDAMAGED_TEXT", "A saved profile could not be read. It was kept beside the others as a .damaged "
	                        "file and left out of the list."},
	{"PROFILEDAMAGED_HEADER", "Damaged profile"},
	{"PROFILEUNREADABLE_TEXT", "A saved profile cannot be read. It is left as it is, out of the list, and no new "
	                           "profile can be made while it is there, as its name is not known. Let the file be "
	                           "read again and start the game anew:"},
	{"PROFILEUNREADABLE_HEADER", "Profile not readable"},
	{"DATADAMAGED_TEXT", "A profile is kept as it is, but it cannot be played until this file of the game's data "
	                     "is whole again:"},
	{"DATADAMAGED_HEADER", "Damaged game data"},
	// The new-profile dialog.
	{"NEWGAME", "Enter your name"},
	{"OK", "OK"},
	{"DETECTIVE", "Detective"},
	{"GAMEEXIST", "A profile of this name exists already. Play it?"},
	{"GAMEEXIST_HEADER", "Profile exists"},
	// The diary's clue heading and credits pages.
	{"CLUE", "Clue"},
	{"CREDITS_LEFT", "[h1]Credits[br][h0]Quillory: Wendrake[br][h-]A hidden-object detective adventure"},
	{"CREDITS_RIGHT", "[h0]Sample data[br][h-]Pictures, sounds and texts made by the data generator"},
};

// The menu line as the game lays it out from its font's widths of the items' texts.
MenuLine MenuLayout()
{
	GlyphRasterizer aFont(MenuItemFont().mFaceFile, MenuItemFont().mPixelSize);
	int aWidths[MenuLine::ITEM_COUNT] = {};
	for (int i = 0; i < MenuLine::ITEM_COUNT; ++i)
		for (const auto& aText : MENU_STRINGS)
			if (std::string(aText.first) == MENU_ITEMS[i][1])
				aWidths[i] = aFont.TextWidth(aText.second);
	return MenuLine(aWidths, aFont.LineHeight());
}
} // namespace

bool AddMenuData(DataSet& theDataSet)
{
	SceneSpec aMenu, aLogo, aDialog;
	if (!BuildMainMenu(aMenu, MenuLayout()) || !BuildLogo(aLogo) || !BuildNewGame(aDialog))
		return false;
	// The game draws the logo and the dialog to the right of their own coordinates; the object
	// manifest gives the places a player sees.
	const std::pair<SceneSpec, int> SCENES[] = {{aMenu, 0},
	                                            {aLogo, MainMenu::LOGO_OFFSET_X},
	                                            {aDialog, MenuDialog::OFFSET_OVER_MENU},
	                                            {DiaryScene(), 0}};
	for (const std::pair<SceneSpec, int>& aScene : SCENES)
	{
		if (!AddScene(theDataSet, aScene.first))
			return false;
		theDataSet.Objects().ShiftScene(aScene.first.mName, aScene.second);
	}
	for (const std::pair<const char*, const char*>& aString : MENU_STRINGS)
	{
		if (!theDataSet.Strings().AddString(aString.first, aString.second))
			return false;
	}
	return true;
}

} // namespace DataGen
} // namespace Fenwix
