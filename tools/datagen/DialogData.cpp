#include "DialogData.h"

#include "SceneWriter.h"
#include "menus/MenuDialog.h"
#include "menus/Options.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{

// An object of a dialog with a sector of its own: its type, the sector's size (multiples of 8)
// and its centre.
struct DialogObject_t
{
	std::string mType;
	int mWidth;
	int mHeight;
	int mX;
	int mY;
};

const int ATLAS_WIDTH = 576;
const int BUTTON_WIDTH = 96;
const int BUTTON_HEIGHT = 40;
const int ARROW_SIZE = 40;
const int BOX_SIZE = 32;
const int CHECK_SIZE = 24;
const int KNOB_WIDTH = 24;
const int KNOB_HEIGHT = 32;
// The options' knobs where the default volume 0.85 puts them.
const int KNOB_DEFAULT_X = Options::KnobX(0.85, Options::TRACK_LEFT, Options::TRACK_RIGHT);

// One type and one opaque sector per object, the sectors packed in rows across the atlas; objects
// in list (drawing) order.
SceneSpec DialogScene(const std::string& theName, const std::vector<DialogObject_t>& theObjects)
{
	SceneSpec aScene;
	aScene.mName = theName;
	aScene.mAtlasWidth = ATLAS_WIDTH;
	aScene.mBackground = false;
	int x = 0;
	int y = 0;
	int aRowHeight = 0;
	for (const DialogObject_t& anObject : theObjects)
	{
		if (x + anObject.mWidth > ATLAS_WIDTH)
		{
			x = 0;
			y += aRowHeight;
			aRowHeight = 0;
		}
		int aType = static_cast<int>(aScene.mTypes.size());
		aScene.mSectors.push_back(SceneSector_t{x, y, x + anObject.mWidth, y + anObject.mHeight});
		aScene.mAlpha.push_back(AlphaRect_t{x, y, anObject.mWidth, anObject.mHeight, 255});
		aScene.mFrames.push_back(aType);
		aScene.mTypes.push_back(SceneType_t{anObject.mType, aType});
		aScene.mObjects.push_back(SceneObject_t{anObject.mX, anObject.mY, aType});
		x += anObject.mWidth;
		aRowHeight = std::max(aRowHeight, anObject.mHeight);
	}
	aScene.mAtlasHeight = y + aRowHeight;
	return aScene;
}

// A button's three objects at one place: "<theName><theSeparator>Unpressed", "<theName>_Pressed"
// and "<theName><theSeparator>MouseOn", each followed by theSuffix.
void AddButton(std::vector<DialogObject_t>& theObjects, const std::string& theName, const std::string& theSeparator,
			   const std::string& theSuffix, int theWidth, int theHeight, int x, int y)
{
	for (const std::string& aState : {theSeparator + "Unpressed", std::string("_Pressed"), theSeparator + "MouseOn"})
		theObjects.push_back(DialogObject_t{theName + aState + theSuffix, theWidth, theHeight, x, y});
}

// What the game-mode and options dialogs share: the background, the two buttons, and each mark
// after its box.
std::vector<DialogObject_t> SettingsObjects(int theBackgroundHeight, int theBackgroundY, int theFirstMarkY,
											int theSecondMarkY, int theButtonY)
{
	std::vector<DialogObject_t> anObjects = {{"OPTIONS_BG", 560, theBackgroundHeight, 512, theBackgroundY}};
	AddButton(anObjects, "OK", "_", " copy", BUTTON_WIDTH, BUTTON_HEIGHT, 430, theButtonY);
	AddButton(anObjects, "CREDITS", "_", "", BUTTON_WIDTH, BUTTON_HEIGHT, 594, theButtonY);
	const int MARK_X = 330;
	anObjects.push_back(DialogObject_t{"BOX_1", BOX_SIZE, BOX_SIZE, MARK_X, theFirstMarkY});
	anObjects.push_back(DialogObject_t{"CHECK_1", CHECK_SIZE, CHECK_SIZE, MARK_X, theFirstMarkY});
	anObjects.push_back(DialogObject_t{"BOX_3", BOX_SIZE, BOX_SIZE, MARK_X, theSecondMarkY});
	anObjects.push_back(DialogObject_t{"CHECK_3", CHECK_SIZE, CHECK_SIZE, MARK_X, theSecondMarkY});
	return anObjects;
}

const std::pair<const char*, const char*> DIALOG_STRINGS[] = {
	// The profile dialog.
	{"NEW", "New"},
	{"DELETE", "Delete"},
	{"ACCEPT", "Accept"},
	{"TIP36_TEXT", "Delete this profile and all its progress for good?"},
	{"TIP36_HEADER", "Delete profile"},
	// The game-mode dialog.
	{"GAMEMODE", "Game mode"},
	{"TIMEDMODE", "Timed: race the clock"},
	{"RELAXEDMODE", "Relaxed: take your time"},
	{"CONTINUE", "Continue"},
	{"MAINMENU", "Main menu"},
	// The options dialog.
	{"MUSIC", "Music"},
	{"SOUND", "Sound"},
	{"3DMODE", "3D acceleration"},
	{"FULLSCREEN", "Full screen"},
	{"CREDITS", "Credits"},
};

} // namespace

SceneSpec ProfileSceneSpec()
{
	std::vector<DialogObject_t> anObjects = {{"PROFILE_BG", 448, 480, 390, 384}};
	const int BUTTON_Y = 470;
	const std::pair<const char*, int> aButtons[] = {{"NEW", 225}, {"DELETE", 335}, {"ACCEPT", 445}, {"CANCEL", 555}};
	for (const std::pair<const char*, int>& aButton : aButtons)
		AddButton(anObjects, aButton.first, "_", "", BUTTON_WIDTH, BUTTON_HEIGHT, aButton.second, BUTTON_Y);
	AddButton(anObjects, "Arrow_UP", "__", "", ARROW_SIZE, ARROW_SIZE, 560, 270);
	AddButton(anObjects, "Arrow_DOWN", "__", "", ARROW_SIZE, ARROW_SIZE, 560, 370);
	return DialogScene("Profile", anObjects);
}

SceneSpec GameModeSceneSpec()
{
	return DialogScene("GameMode", SettingsObjects(400, 384, 320, 380, 520));
}

SceneSpec OptionsSceneSpec()
{
	std::vector<DialogObject_t> anObjects = SettingsObjects(472, 400, 460, 510, 580);
	anObjects.push_back(DialogObject_t{"CHECKER_1", KNOB_WIDTH, KNOB_HEIGHT, KNOB_DEFAULT_X, 300});
	anObjects.push_back(DialogObject_t{"CHECKER_2", KNOB_WIDTH, KNOB_HEIGHT, KNOB_DEFAULT_X, 390});
	return DialogScene("Options", anObjects);
}

bool AddDialogData(DataSet& theDataSet)
{
	// The object manifest gives the places a player sees: the options as the menu shows them.
	const std::pair<SceneSpec, int> SCENES[] = {{ProfileSceneSpec(), MenuDialog::OFFSET_OVER_MENU},
												{GameModeSceneSpec(), MenuDialog::OFFSET_IN_PLAY},
												{OptionsSceneSpec(), MenuDialog::OFFSET_OVER_MENU}};
	for (const std::pair<SceneSpec, int>& aScene : SCENES)
	{
		if (!AddScene(theDataSet, aScene.first))
			return false;
		theDataSet.Objects().ShiftScene(aScene.first.mName, aScene.second);
	}
	for (const std::pair<const char*, const char*>& aString : DIALOG_STRINGS)
	{
		if (!theDataSet.Strings().AddString(aString.first, aString.second))
			return false;
	}
	return true;
}

} // namespace DataGen
} // namespace Fenwix
