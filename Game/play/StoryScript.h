#ifndef GAME_PLAY_STORYSCRIPT_H
#define GAME_PLAY_STORYSCRIPT_H

// The story as data: for every episode of the six chapters, the steps that enter it, in the order
// they run; and the per-scene settings that a scene gets when the story (or a loaded game) sets it
// up. Entering an episode walks its steps and does what each one says; nothing here touches a
// scene, a screen or the diary.
//
// Scene steps name their scene by its index in the investigation screen's list at the moment the
// step runs, or as the scene the episode added last. A step whose scene the list lacks does
// nothing, so a removal or a change of an emptied list is harmless.

#include "scenes/Intro.h"

#include <string>
#include <vector>

namespace Fenwix
{

enum StoryStepKind
{
	// Cut-scenes.
	STORY_NEW_DIARY,      // the menu's diary is replaced by a new, empty one
	STORY_DROP_SCREEN,    // the investigation screen, if there is one, is deleted
	STORY_NEW_CUT_SCENE,  // a new cut-scene: chapter id 0, no full skip
	STORY_FRAME,          // a picture frame: mName, mEffect, mTrack; the picture's name is its caption key
	STORY_CAPTION,        // a text frame of the chapter, day and place title mCaption, effect NONE, mTrack
	STORY_TEXT_FRAME,     // a text frame showing the string mName, effect NONE, mTrack
	STORY_PLAY_CUT_SCENE, // the cut-scene becomes the active screen and the diary's story starts from it
	STORY_TIMER,          // a fresh 45-minute countdown

	// The investigation screen and its scenes.
	STORY_PICTURE_MODE,   // items are found in list order, shown as a picture
	STORY_ERASE_SCENE,    // the scene mScene leaves the list
	STORY_ADD_SCENE,      // the scene mName joins the list: no clue count, no child, no mini-game
	STORY_CLEAR,          // mScene's items to find are emptied
	STORY_HIDE,           // mScene's objects whose names begin with mName are hidden...
	STORY_SHOW,           // ...shown...
	STORY_RESET,          // ...or put back to their defaults
	STORY_ADD_ITEM,       // the object of mScene named (or typed) mName joins its items to find
	STORY_FILL,           // mValue random eligible objects, with their copies, join mScene's items
	STORY_GAME,           // mScene opens the mini-game mValue once its items are found
	STORY_SETTINGS,       // mScene gets its scene settings (FindSceneSettings)
	STORY_ACTIVE,         // the scene mScene becomes the active one
	STORY_SCENE_FINISHED, // the active scene counts as reported finished, so its mini-game opens at once
	STORY_SKIP_REACTIVATION, // the active scene is not made active again after the steps (which would
	                         // undo STORY_SCENE_FINISHED); the objective still shows

	// Chapter flow.
	STORY_CHAPTER_CHANGE, // chapter mValue, before its first episode
	STORY_ALL_CLUES_FOUND, // the episode ends at once, entering the next one
	STORY_END_OF_STORY    // chapter and episode -1 and the main menu shown; the entering ends here
};

// mScene of a scene step: the last scene of the list, which is the one the episode has just added.
const int STORY_ADDED_SCENE = -1;

struct StoryStep_s
{
	StoryStepKind mKind;
	int mScene;        // scene steps, STORY_ACTIVE and STORY_ERASE_SCENE: which scene
	std::string mName; // scene name, name prefix, item, picture or string id
	int mValue;        // fill count, mini-game id or chapter
	EFFECT_T mEffect;  // frames
	int mTrack;        // frames: the song
	int mCaption[3];   // STORY_CAPTION: chapter, day and place numbers, -1 where left out
};

struct StoryEpisode_s
{
	int mChapter;
	int mEpisode;
	std::vector<StoryStep_s> mSteps;
};

const int STORY_CHAPTER_COUNT = 6;

// The number of episodes of a chapter; 0 outside the story.
int StoryEpisodeCount(int theChapter);
// The episode's entry, or null for a chapter or episode outside the story.
const StoryEpisode_s* FindStoryEpisode(int theChapter, int theEpisode);

// The index of the scene a step acts on in a list of theSceneCount scenes, or -1 when the list
// lacks it.
int StorySceneIndex(const StoryStep_s& theStep, int theSceneCount);

// The scene that picking up the treasury's writing adds to the investigation screen.
extern const char* const STORY_LIBRARY_SCENE;
// The scenes a game in the story can hold: every scene the script adds, and the library. Each
// name once, in the order of first appearance.
const std::vector<std::string>& StorySceneNames();
// Whether theName is one of them, without regard to case.
bool IsStoryScene(const std::string& theName);

// The settings a scene gets for its effects and for particular objects.
enum SceneSettingField
{
	// Of the scene.
	SETTING_ALL_ITEMS_FOUND_DELAY, // fAllItemsFoundDelay
	SETTING_FIREPLACE_FIRE,        // bEffectFireplaceDoFire
	SETTING_RAIN_SPEED,            // fRainSpeed
	SETTING_ANIMATE,               // bAnimate
	SETTING_ONE_WAY_ANIM,          // bOneWayAnim
	SETTING_HIDE_ANIM_OBJECTS,     // every object of objects_anim hidden
	SETTING_ANIMATE_SPEED,         // fAnimateSpeed
	SETTING_WAVE_SPEED,            // fWaveSpeed
	SETTING_FIRE_SPEED,            // fFireSpeed
	SETTING_WAVE_AMPLITUDE,        // waveAmplitude
	SETTING_WAVE_HEIGHT,           // waveHeight
	SETTING_MIN_BG_ANIM_INTENSITY, // mMinBgAnimIntensity
	SETTING_RANDOM_LIGHTING,       // bRandomLighting

	// Of the object named mObject, when the scene has it.
	SETTING_OBJECT_TYPE,           // mObjType
	SETTING_CROP_RIGHT,            // cropRight
	SETTING_CROP_TOP,              // cropTop
	SETTING_CROP_BOTTOM,           // cropBottom
	SETTING_CROP_LEFT,             // cropLeft
	SETTING_ZOOM_ON_PICKUP,        // bZoomOnPickup
	SETTING_FLAGS_OR,              // flags |= mValue
	SETTING_MAX_ALPHA,             // mMaxAlpha
	SETTING_ALPHA,                 // mAlpha
	SETTING_SMOOTH_MOVE,           // bSmoothMove
	SETTING_GROUP,                 // mGroupID
	SETTING_SHADOW_OBJECT,         // bShadowObject
	SETTING_HIDDEN,                // bOffscreen
	SETTING_ORIGINAL_NAME,         // mOriginalObjectName = mText
	SETTING_BOX,                   // mBox = the object named mText, or null
	SETTING_DRAG_TARGET,           // mDragTarget = the object named mText, or null
	SETTING_DRAG_TARGET_FROM_MASK  // mDragTarget = the former mMask, which is shown; mMask = null
};

struct SceneSetting_s
{
	SceneSettingField mField;
	std::string mObject; // empty for a setting of the scene
	float mValue;        // the number, or 1 and 0 for true and false
	std::string mText;
};

struct SceneSettings_s
{
	std::vector<std::string> mScenes; // compared without regard to case
	// The row applies only in this chapter and episode; -1 for any.
	int mChapter;
	int mEpisode;
	std::vector<SceneSetting_s> mSettings;
};

// Every row, in the order they are tried.
const std::vector<SceneSettings_s>& SceneSettingsRows();
// The first row for the scene in the given chapter and episode, or null: a scene without a row
// keeps the settings of its file.
const SceneSettings_s* FindSceneSettings(const std::string& theScene, int theChapter, int theEpisode);

} // namespace Fenwix

#endif
