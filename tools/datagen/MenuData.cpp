#include "MenuData.h"

#include "SceneWriter.h"

#include "menus/MainMenu.h"
#include "menus/MenuDialog.h"

#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int DECORATION = 0x2;
const int SHADOW_ALPHA = 96;
const int CASES = 6;
// Case boards stand in two columns at the sides, three high; their shadows lie 6 pixels lower
// right.
const int CASE_COLUMNS[2] = {130, 894};
const int CASE_ROWS[3] = {250, 380, 510};
const int SHADOW_SHIFT = 6;

// Each sector opaque but the shadows'.
std::vector<AlphaRect_t> SectorAlpha(const SceneSpec& theScene, int theShadowSector)
{
	std::vector<AlphaRect_t> anAlpha;
	for (size_t i = 0; i < theScene.mSectors.size(); ++i)
	{
		const SceneSector_t& s = theScene.mSectors[i];
		anAlpha.push_back(AlphaRect_t{s.mLeft, s.mTop, s.mRight - s.mLeft, s.mBottom - s.mTop,
		                              static_cast<int>(i) == theShadowSector ? SHADOW_ALPHA : 255});
	}
	return anAlpha;
}

// One frame per type, each showing the sector given for it, in order.
void AddTypes(SceneSpec& theScene, const std::vector<std::pair<std::string, int>>& theTypes)
{
	for (const std::pair<std::string, int>& aType : theTypes)
	{
		theScene.mTypes.push_back(SceneType_t{aType.first, static_cast<int>(theScene.mFrames.size())});
		theScene.mFrames.push_back(aType.second);
	}
}

int TypeIndex(const SceneSpec& theScene, const std::string& theName)
{
	for (size_t i = 0; i < theScene.mTypes.size(); ++i)
	{
		if (theScene.mTypes[i].mName == theName)
			return static_cast<int>(i);
	}
	return -1;
}

void Place(SceneSpec& theScene, const std::string& theType, int x, int y, int theFlags = 0)
{
	theScene.mObjects.push_back(SceneObject_t{x, y, TypeIndex(theScene, theType), theFlags});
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
	{"TOOMANYGAMES", "There are ten profiles already. Delete one before you make another."},
	{"TOOMANYGAMES_HEADER", "Too many profiles"},
	{"SAVEFAILED_TEXT", "Your progress could not be saved. Check that the folder QuillorySavedGames in your "
	                    "home folder can be written."},
	{"SAVEFAILED_HEADER", "Not saved"},
	{"PROFILEDAMAGED_TEXT", "A saved profile could not be read. It was kept beside the others as a .damaged "
	                        "file and left out of the list."},
	{"PROFILEDAMAGED_HEADER", "Damaged profile"},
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
} // namespace

SceneSpec MainMenuSceneSpec()
{
	SceneSpec aScene;
	aScene.mName = "MainMenu";
	aScene.mAtlasWidth = 448;
	aScene.mAtlasHeight = 336;
	aScene.mSectors = {
		{0, 0, 112, 88},     {112, 0, 224, 88},   {224, 0, 336, 88},    {336, 0, 448, 88},
		{0, 88, 112, 176},   {112, 88, 224, 176}, {224, 88, 336, 176},  // the cases, their shadow
		{336, 88, 432, 120}, {336, 120, 432, 152}, {0, 176, 96, 208},   {96, 176, 192, 208}, // plaques
		{192, 176, 328, 336}, {328, 176, 424, 240}, // fireplace, candelabra
	};
	const int SHADOW_SECTOR = 6;
	std::vector<std::pair<std::string, int>> aTypes;
	for (int k = 1; k <= CASES; ++k)
		aTypes.emplace_back("case_" + std::to_string(k), k - 1);
	for (int k = 1; k <= CASES; ++k)
		aTypes.emplace_back("case_" + std::to_string(k) + "_shadow", SHADOW_SECTOR);
	aTypes.insert(aTypes.end(), {{"Play", 7}, {"Profiles", 8}, {"Options", 9}, {"Quit", 10},
	                             {"EFFECT_FIREPLACE", 11}, {"Candelabra", 12}});
	AddTypes(aScene, aTypes);
	aScene.mAlpha = SectorAlpha(aScene, SHADOW_SECTOR);
	for (int k = 1; k <= CASES; ++k)
	{
		int x = CASE_COLUMNS[(k - 1) / 3];
		int y = CASE_ROWS[(k - 1) % 3];
		Place(aScene, "case_" + std::to_string(k) + "_shadow", x + SHADOW_SHIFT, y + SHADOW_SHIFT);
		Place(aScene, "case_" + std::to_string(k), x, y);
	}
	Place(aScene, "Candelabra", 335, 140, DECORATION);
	Place(aScene, "Candelabra", 711, 140, DECORATION);
	Place(aScene, "EFFECT_FIREPLACE", 531, 532, DECORATION);
	Place(aScene, "Play", 300, 640);
	Place(aScene, "Profiles", 410, 640);
	Place(aScene, "Options", 652, 640);
	Place(aScene, "Quit", 762, 640);
	return aScene;
}

SceneSpec LogoSceneSpec()
{
	SceneSpec aScene;
	aScene.mName = "Logo";
	aScene.mAtlasWidth = 208;
	aScene.mAtlasHeight = 64;
	aScene.mSectors = {{0, 0, 208, 64}};
	AddTypes(aScene, {{"LOGO", 0}});
	Place(aScene, "LOGO", 531 - MainMenu::LOGO_OFFSET_X, 420, DECORATION);
	aScene.mBackground = false;
	return aScene;
}

SceneSpec NewGameSceneSpec()
{
	SceneSpec aScene;
	aScene.mName = "NewGame";
	aScene.mAtlasWidth = 400;
	aScene.mAtlasHeight = 280;
	aScene.mSectors = {{0, 0, 400, 240}, {0, 240, 112, 280}, {112, 240, 224, 280}, {224, 240, 336, 280}};
	AddTypes(aScene, {{"NEW_GAME_BG", 0}, {"OK_Unpressed", 1}, {"OK_Pressed", 2}, {"Ok_HIGLIGHT", 3}});
	aScene.mAlpha = SectorAlpha(aScene, -1);
	// In the middle of the screen once shifted.
	const int x = 512 - MenuDialog::OFFSET_OVER_MENU;
	Place(aScene, "NEW_GAME_BG", x, 384);
	for (const char* aButton : {"OK_Unpressed", "OK_Pressed", "Ok_HIGLIGHT"})
		Place(aScene, aButton, x, 460);
	aScene.mBackground = false;
	return aScene;
}

SceneSpec DiarySceneSpec()
{
	SceneSpec aScene;
	aScene.mName = "Diary";
	aScene.mAtlasWidth = 896;
	aScene.mAtlasHeight = 664;
	aScene.mSectors = {{0, 0, 96, 48}, {0, 48, 896, 664}};
	aScene.mFrames = {0, 1};
	aScene.mTypes = {{"Diary", 0}};
	aScene.mBackground = false;
	return aScene;
}

bool AddMenuData(DataSet& theDataSet)
{
	// The game draws the logo and the dialog to the right of their own coordinates; the object
	// manifest gives the places a player sees.
	const std::pair<SceneSpec, int> SCENES[] = {{MainMenuSceneSpec(), 0},
	                                            {LogoSceneSpec(), MainMenu::LOGO_OFFSET_X},
	                                            {NewGameSceneSpec(), MenuDialog::OFFSET_OVER_MENU},
	                                            {DiarySceneSpec(), 0}};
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
