#include "DialogData.h"
#include "Palette.h"

#include "MiniGameData.h"
#include "SceneWriter.h"
#include "Shapes.h"
#include "SpriteArt.h"
#include "menus/MenuDialog.h"
#include "menus/Options.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{

// An object of a dialog with a sector of its own: its type, its centre and its picture, whose size
// (multiples of 8) is the sector's.
struct DialogObject_t
{
	std::string mType;
	int mX;
	int mY;
	Raster mPicture;
};

const int ATLAS_WIDTH = 576;
const int BUTTON_WIDTH = 96;
// The game-mode and options dialogs' buttons, wide enough for "Main menu".
const int WIDE_BUTTON_WIDTH = 128;
const int BUTTON_HEIGHT = 40;
const int ARROW_SIZE = 40;
const int BOX_SIZE = 32;
const int CHECK_SIZE = 24;
const int KNOB_WIDTH = 24;
const int KNOB_HEIGHT = 32;
// The options' knobs where the default volume 0.85 puts them.
const int KNOB_DEFAULT_X = Options::KnobX(0.85, Options::TRACK_LEFT, Options::TRACK_RIGHT);
const int MUSIC_KNOB_Y = 300;
const int SOUND_KNOB_Y = 390;

const Rgb SUNKEN{36, 26, 20};

// A framed panel with corners cut by a block, or square ones.
Raster Panel(int theWidth, int theHeight, Rgb theFill, Rgb theBorder, int theCornerSteps = 1)
{
	Raster aPanel(theWidth, theHeight, theFill, 0);
	DrawSteppedPanel(aPanel, theCornerSteps, theFill, theBorder);
	return aPanel;
}

// A sunken band inside a dialog's background, given in the background's own pixels.
void Sunken(Raster& theBackground, int x, int y, int theWidth, int theHeight)
{
	theBackground.FillColor(x, y, theWidth, theHeight, SUNKEN);
	OutlineRect(theBackground, x, y, theWidth, theHeight, 1, Rgb{150, 120, 70});
}

// A button's face in each of its looks; the game writes the labels.
enum ButtonLook
{
	LOOK_UNPRESSED,
	LOOK_PRESSED,
	LOOK_MOUSE_ON
};
Raster ButtonFace(int theWidth, int theHeight, ButtonLook theLook)
{
	const Rgb FILLS[] = {Rgb{120, 86, 52}, Rgb{84, 58, 36}, Rgb{156, 114, 70}};
	return Panel(theWidth, theHeight, FILLS[theLook], theLook == LOOK_PRESSED ? Rgb{160, 128, 70} : BRASS);
}

// The profile list's arrows: a button face with a triangle pointing up or down.
Raster ArrowFace(ButtonLook theLook, bool isUp)
{
	Raster aFace = ButtonFace(ARROW_SIZE, ARROW_SIZE, theLook);
	const double aTip = isUp ? 11 : 29;
	const double aBase = isUp ? 27 : 13;
	aFace.FillPolygonColor({{20, aTip}, {30, aBase}, {10, aBase}}, BRASS);
	return aFace;
}

// A check mark: a cross of blocks, clear between them, so that a click there finds the box below.
Raster CheckMark()
{
	return BlockSprite(CHECK_SIZE, CHECK_SIZE, Rgb{70, 150, 80},
					   [](int theColumn, int theRow, int, int) { return theColumn == theRow || theColumn + theRow == 2; },
					   "");
}

// One type and one sector per object, showing its picture, the sectors packed in rows across the
// atlas; objects in list (drawing) order.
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
		int aWidth = anObject.mPicture.Width();
		int aHeight = anObject.mPicture.Height();
		if (x + aWidth > ATLAS_WIDTH)
		{
			x = 0;
			y += aRowHeight;
			aRowHeight = 0;
		}
		int aType = static_cast<int>(aScene.mTypes.size());
		aScene.mSectors.push_back(SceneSector_t{x, y, x + aWidth, y + aHeight});
		aScene.mPictures.push_back(SectorPicture_t{aType, anObject.mPicture});
		aScene.mFrames.push_back(aType);
		aScene.mTypes.push_back(SceneType_t{anObject.mType, aType});
		aScene.mObjects.push_back(SceneObject_t{anObject.mX, anObject.mY, aType});
		x += aWidth;
		aRowHeight = std::max(aRowHeight, aHeight);
	}
	aScene.mAtlasHeight = y + aRowHeight;
	return aScene;
}

// A button's three objects at one place: "<theName><theSeparator>Unpressed", "<theName>_Pressed"
// and "<theName><theSeparator>MouseOn", each followed by theSuffix; theFace draws each look.
void AddButton(std::vector<DialogObject_t>& theObjects, const std::string& theName, const std::string& theSeparator,
			   const std::string& theSuffix, int x, int y, const std::function<Raster(ButtonLook)>& theFace)
{
	const std::pair<std::string, ButtonLook> LOOKS[] = {{theSeparator + "Unpressed", LOOK_UNPRESSED},
														 {"_Pressed", LOOK_PRESSED},
														 {theSeparator + "MouseOn", LOOK_MOUSE_ON}};
	for (const std::pair<std::string, ButtonLook>& aLook : LOOKS)
		theObjects.push_back(DialogObject_t{theName + aLook.first + theSuffix, x, y, theFace(aLook.second)});
}

Raster TextButton(ButtonLook theLook)
{
	return ButtonFace(BUTTON_WIDTH, BUTTON_HEIGHT, theLook);
}

Raster WideTextButton(ButtonLook theLook)
{
	return ButtonFace(WIDE_BUTTON_WIDTH, BUTTON_HEIGHT, theLook);
}

// What the game-mode and options dialogs share: the background (centred about theCentreX, about
// which the game centres the title), the two buttons below, and each mark after its box at the
// left. theBackground is drawn already, of the background's size.
std::vector<DialogObject_t> SettingsObjects(int theCentreX, int theBackgroundY, const Raster& theBackground,
											int theFirstMarkY, int theSecondMarkY, int theButtonY)
{
	std::vector<DialogObject_t> anObjects = {{"OPTIONS_BG", theCentreX, theBackgroundY, theBackground}};
	AddButton(anObjects, "OK", "_", " copy", theCentreX - 82, theButtonY, WideTextButton);
	AddButton(anObjects, "CREDITS", "_", "", theCentreX + 82, theButtonY, WideTextButton);
	const int MARK_X = theCentreX - 182;
	Raster aBox = Panel(BOX_SIZE, BOX_SIZE, PARCHMENT, INK, 0);
	anObjects.push_back(DialogObject_t{"BOX_1", MARK_X, theFirstMarkY, aBox});
	anObjects.push_back(DialogObject_t{"CHECK_1", MARK_X, theFirstMarkY, CheckMark()});
	anObjects.push_back(DialogObject_t{"BOX_3", MARK_X, theSecondMarkY, aBox});
	anObjects.push_back(DialogObject_t{"CHECK_3", MARK_X, theSecondMarkY, CheckMark()});
	return anObjects;
}

const TextList DIALOG_STRINGS = {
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

// The background's top left corner is at (166, 144) in the scene; over the menu the rows' hit
// region (screen x 323-621, y 238-398) lies on the sunken list.
SceneSpec ProfileSceneSpec()
{
	const int LEFT = 390 - 224;
	const int TOP = 384 - 240;
	Raster aBackground = Panel(448, 480, DARK_WOOD, BRASS);
	Sunken(aBackground, 323 - MenuDialog::OFFSET_OVER_MENU - LEFT, 234 - TOP, 330, 168);
	std::vector<DialogObject_t> anObjects = {{"PROFILE_BG", 390, 384, aBackground}};
	const int BUTTON_Y = 470;
	const std::pair<const char*, int> aButtons[] = {{"NEW", 225}, {"DELETE", 335}, {"ACCEPT", 445}, {"CANCEL", 555}};
	for (const std::pair<const char*, int>& aButton : aButtons)
		AddButton(anObjects, aButton.first, "_", "", aButton.second, BUTTON_Y, TextButton);
	AddButton(anObjects, "Arrow_UP", "__", "", 560, 270, [](ButtonLook theLook) { return ArrowFace(theLook, true); });
	AddButton(anObjects, "Arrow_DOWN", "__", "", 560, 370, [](ButtonLook theLook) { return ArrowFace(theLook, false); });
	return DialogScene("Profile", anObjects);
}

SceneSpec GameModeSceneSpec()
{
	return DialogScene("GameMode", SettingsObjects(512, 384, Panel(560, 400, DARK_WOOD, BRASS), 320, 380, 520));
}

// The background is centred over the sliders' track (its centre is about 401), since the game
// centres the sliders' captions about the background.
SceneSpec OptionsSceneSpec()
{
	const int CENTRE_X = 396;
	const int WIDTH = 560;
	const int HEIGHT = 472;
	const int Y = 400;
	Raster aBackground = Panel(WIDTH, HEIGHT, DARK_WOOD, BRASS);
	const int LEFT = CENTRE_X - WIDTH / 2;
	const int TOP = Y - HEIGHT / 2;
	for (int aKnobY : {MUSIC_KNOB_Y, SOUND_KNOB_Y})
		Sunken(aBackground, Options::TRACK_LEFT - LEFT - 4, aKnobY - TOP - 3, Options::TRACK_RIGHT - Options::TRACK_LEFT + 8, 6);
	std::vector<DialogObject_t> anObjects = SettingsObjects(CENTRE_X, Y, aBackground, 460, 510, 580);
	Raster aKnob = Panel(KNOB_WIDTH, KNOB_HEIGHT, BRASS, DARK_WOOD, 0);
	anObjects.push_back(DialogObject_t{"CHECKER_1", KNOB_DEFAULT_X, MUSIC_KNOB_Y, aKnob});
	anObjects.push_back(DialogObject_t{"CHECKER_2", KNOB_DEFAULT_X, SOUND_KNOB_Y, aKnob});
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
	return AddTexts(theDataSet, DIALOG_STRINGS);
}

} // namespace DataGen
} // namespace Fenwix
