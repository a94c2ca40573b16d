/*
 * Builds the story script and the scene settings as two in-memory tables, then answers lookups on
 * them. Small writer classes append steps or settings through chained calls, so the order of calls
 * in a chain is the order of the stored entries. Both tables are built once, on first use, and
 * stay unchanged afterwards, which lets the lookups return pointers and references into them.
 * Episodes are found by their position in a chapter, settings rows by the first row that matches.
 * Scene names tie the two tables together and are compared without regard to case.
 */
#include "play/StoryScript.h"

#include "platform/CaseCompare.h"
#include "shell/EventListener.h"
#include "shell/MusicChoice.h"
#include "shell/ShellApp.h"

#include <cstdio>
#include <initializer_list>

namespace Fenwix
{

// No script step adds this scene, so StorySceneNames has to append it by hand.
const char* const STORY_LIBRARY_SCENE = "Library";

namespace
{

// thePattern is a literal of this file: a name and "_%d".
std::string Numbered(const char* thePattern, int theNumber)
{
	// snprintf cuts a longer name short instead of writing past the buffer. The longest pattern
	// here, "danger_animal_%d", needs 17 bytes with a two-digit number and its terminator.
	char aName[64];
	snprintf(aName, sizeof(aName), thePattern, theNumber);
	return aName;
}

// Gives every field a value, so a step never carries leftovers in the fields its kind does not
// use. Picture, Caption and Text start from this and overwrite just what they need.
StoryStep_s Step(StoryStepKind theKind, int theScene = STORY_ADDED_SCENE, const std::string& theName = "",
                 int theValue = 0)
{
	StoryStep_s aStep;
	aStep.mKind = theKind;
	aStep.mScene = theScene;
	aStep.mName = theName;
	aStep.mValue = theValue;
	aStep.mEffect = NONE;
	aStep.mTrack = SONG_INTRO;
	aStep.mCaption[0] = aStep.mCaption[1] = aStep.mCaption[2] = -1;
	return aStep;
}

// The frames of a cut-scene, as written in its table: picture/effect, a caption, a text.
StoryStep_s Picture(const char* thePicture, EFFECT_T theEffect, int theTrack = SONG_INTRO)
{
	StoryStep_s aStep = Step(STORY_FRAME, STORY_ADDED_SCENE, thePicture);
	aStep.mEffect = theEffect;
	aStep.mTrack = theTrack;
	return aStep;
}

// A -1 leaves that part of the title out, as in Caption(-1, 3, 2), which names a new day and place
// within the same chapter. Chapter numbers here count from 1 while chapter ids count from 0:
// chapter id 1 opens with Caption(2, 2, 0).
StoryStep_s Caption(int theChapter, int theDay, int thePlace)
{
	StoryStep_s aStep = Step(STORY_CAPTION);
	aStep.mCaption[0] = theChapter;
	aStep.mCaption[1] = theDay;
	aStep.mCaption[2] = thePlace;
	return aStep;
}

// The effect stays NONE from Step; the string id travels in mName, where a picture frame keeps its
// picture.
StoryStep_s Text(const char* theString, int theTrack)
{
	StoryStep_s aStep = Step(STORY_TEXT_FRAME, STORY_ADDED_SCENE, theString);
	aStep.mTrack = theTrack;
	return aStep;
}

// Writes one episode's steps in the words of the script. Scene steps act on the scene named by the
// last AddScene or Scene call.
class EpisodeWriter
{
public:
	// Episodes must be written in the order 0, 1, 2 and so on without a gap, because
	// FindStoryEpisode uses the episode number as the index in theChapter.
	EpisodeWriter(std::vector<StoryEpisode_s>& theChapter, int theChapterID, int theEpisodeID)
		: mSteps(nullptr), mScene(STORY_ADDED_SCENE)
	{
		theChapter.push_back(StoryEpisode_s{theChapterID, theEpisodeID, {}});
		// This points into the vector's last element, so the next episode added may move it. Each
		// writer is therefore a temporary whose chain ends before the next one is made.
		mSteps = &theChapter.back().mSteps;
	}

	EpisodeWriter& NewDiary() { return Add(Step(STORY_NEW_DIARY)); }
	// The investigation screen goes; the cut-scene's frames; the cut-scene plays.
	EpisodeWriter& CutScene(std::initializer_list<StoryStep_s> theFrames)
	{
		// With the screen gone its scene list is gone too, so the first scene added after a
		// cut-scene has index 0 again.
		Add(Step(STORY_DROP_SCREEN));
		return CutSceneKeepingScreen(theFrames);
	}
	// For a cut-scene after which a later episode still addresses the present scenes by index.
	EpisodeWriter& CutSceneKeepingScreen(std::initializer_list<StoryStep_s> theFrames)
	{
		// The frames go between the new cut-scene and its playing, and they run in the order
		// listed.
		Add(Step(STORY_NEW_CUT_SCENE));
		for (const StoryStep_s& aFrame : theFrames)
			Add(aFrame);
		return Add(Step(STORY_PLAY_CUT_SCENE));
	}
	EpisodeWriter& Timer() { return Add(Step(STORY_TIMER)); }

	EpisodeWriter& PictureMode() { return Add(Step(STORY_PICTURE_MODE)); }
	// Takes its own index and leaves mScene alone. Removal moves the later scenes down by one, so
	// repeating Erase(0) takes away the first scene each time.
	EpisodeWriter& Erase(int theScene) { return Add(Step(STORY_ERASE_SCENE, theScene)); }
	EpisodeWriter& AddScene(const char* theName)
	{
		// Later steps follow the new scene as "the last one", whatever index it gets in the list.
		mScene = STORY_ADDED_SCENE;
		return Add(Step(STORY_ADD_SCENE, STORY_ADDED_SCENE, theName));
	}
	// Writes no step; it just redirects the scene steps that follow in the chain.
	EpisodeWriter& Scene(int theScene)
	{
		mScene = theScene;
		return *this;
	}
	EpisodeWriter& Clear() { return Add(Step(STORY_CLEAR, mScene)); }
	// Names are prefixes, so "Note_10" also covers "Note_10_box". To hide one and keep the other,
	// hide the shorter name first and show the longer one afterwards.
	EpisodeWriter& Hide(std::initializer_list<const char*> thePrefixes) { return Each(STORY_HIDE, thePrefixes); }
	EpisodeWriter& Show(std::initializer_list<const char*> thePrefixes) { return Each(STORY_SHOW, thePrefixes); }
	EpisodeWriter& Reset(std::initializer_list<const char*> thePrefixes) { return Each(STORY_RESET, thePrefixes); }
	EpisodeWriter& Items(std::initializer_list<const char*> theNames) { return Each(STORY_ADD_ITEM, theNames); }
	// The items thePattern_1 to thePattern_theLast, in that order.
	EpisodeWriter& Series(const char* thePattern, int theLast)
	{
		// Both ends count: Series("Message_%d", 5) writes five steps, "Message_1" to "Message_5".
		for (int i = 1; i <= theLast; i++)
			Add(Step(STORY_ADD_ITEM, mScene, Numbered(thePattern, i)));
		return *this;
	}
	// Objects that must not be picked at random are hidden before this call and shown again after
	// it.
	EpisodeWriter& Fill(int theCount) { return Add(Step(STORY_FILL, mScene, "", theCount)); }
	EpisodeWriter& Game(int theGame) { return Add(Step(STORY_GAME, mScene, "", theGame)); }
	EpisodeWriter& Settings() { return Add(Step(STORY_SETTINGS, mScene)); }
	// Names the scene by argument and does not change mScene, so a Game call after it still goes
	// to the scene being written.
	EpisodeWriter& Active(int theScene) { return Add(Step(STORY_ACTIVE, theScene)); }
	EpisodeWriter& SceneFinished() { return Add(Step(STORY_SCENE_FINISHED)); }
	EpisodeWriter& SkipReactivation() { return Add(Step(STORY_SKIP_REACTIVATION)); }

	EpisodeWriter& ChapterChange(int theChapter)
	{
		return Add(Step(STORY_CHAPTER_CHANGE, STORY_ADDED_SCENE, "", theChapter));
	}
	EpisodeWriter& AllCluesFound() { return Add(Step(STORY_ALL_CLUES_FOUND)); }
	EpisodeWriter& EndOfStory() { return Add(Step(STORY_END_OF_STORY)); }

private:
	EpisodeWriter& Add(const StoryStep_s& theStep)
	{
		mSteps->push_back(theStep);
		return *this;
	}
	EpisodeWriter& Each(StoryStepKind theKind, std::initializer_list<const char*> theNames)
	{
		// One step for each name, all with the scene that is current now; a later Scene or
		// AddScene call does not alter them.
		for (const char* aName : theNames)
			Add(Step(theKind, mScene, aName));
		return *this;
	}

	// Not owned: the steps belong to the episode in the caller's vector.
	std::vector<StoryStep_s>* mSteps;
	// An index in the screen's list, or STORY_ADDED_SCENE, which is also the start value.
	int mScene;
};

// The Cabinet's, the Garden's and the Garage's story objects: kept out of the random fills of the
// first chapter, and the only items of the return in the third.
const std::initializer_list<const char*> CABINET_OBJECTS = {"cowboy_boot", "hot_dog", "cigarette", "saddle",
                                                            "whiskey"};
// At namespace scope the array behind the list lives as long as the program, so the list can be
// passed by value to Hide, Items and Show at any time.
const std::initializer_list<const char*> GARDEN_OBJECTS = {"liberty_statue", "rope", "footprint"};
const std::initializer_list<const char*> GARAGE_OBJECTS = {"ticket", "flag", "cowboy_hat"};

void WriteChapter0(std::vector<StoryEpisode_s>& c)
{
	// Becomes ten steps: new diary, drop screen, new cut-scene, five frames, play, timer.
	EpisodeWriter(c, 0, 0).NewDiary()
		.CutScene({Picture("01", BOTTOMTOP), Picture("011", LEFTRIGHT), Picture("02", TOPBOTTOM),
		           Picture("03", TOPBOTTOM), Caption(1, 1, 1)})
		.Timer();
	// The story objects are shown again after the fill, while "dancing_man" and "message" stay
	// hidden for the episode.
	EpisodeWriter(c, 0, 1).AddScene("Cabinet")
		.Hide({"dancing_man", "message"}).Hide(CABINET_OBJECTS)
		.Items({"bullet_hole_1", "bullet_hole_2", "bullet_hole_3", "bullet_shell", "bullet_shell_1"})
		.Fill(10)
		.Show(CABINET_OBJECTS)
		.Active(0);
	// The Cabinet remains in the list at index 0, so the Garden takes index 1. Without an Active
	// step, entering this episode does not switch scenes.
	EpisodeWriter(c, 0, 2).AddScene("Garden")
		.Hide({"dancing_man", "message"}).Hide(GARDEN_OBJECTS)
		.Items({"bullet_shell"})
		.Fill(11)
		.Show(GARDEN_OBJECTS);
	// Returns to the Cabinet (0) and the Garden (1) by index. Each is cleared first, since its
	// items from the earlier episode would otherwise remain beside the new ones. The Garage then
	// joins as index 2, which is what Active(2) selects.
	EpisodeWriter(c, 0, 3).Scene(0).Clear()
		.Hide({"dancing_man", "message"}).Hide(CABINET_OBJECTS)
		.Series("Message_%d", 5)
		.Fill(11)
		.Reset({"bullet_hole_1", "bullet_hole_2", "bullet_hole_3"})
		.Show(CABINET_OBJECTS).Show({"message"})
		.Scene(1).Clear()
		.Hide({"dancing_man", "message"}).Hide(GARDEN_OBJECTS)
		.Series("Message_%d", 5)
		.Fill(11)
		.Show({"message"}).Show(GARDEN_OBJECTS)
		.AddScene("Garage").Clear()
		.Hide(GARAGE_OBJECTS).Hide({"dancing_man"})
		.Series("Message_%d", 5)
		.Fill(11)
		.Show({"message"}).Show(GARAGE_OBJECTS)
		.Active(2);
	EpisodeWriter(c, 0, 4).CutScene({Picture("04", BOTTOMTOP)});
	// The change of chapter comes first, so that ending this episode leads into the first episode
	// of chapter 1.
	EpisodeWriter(c, 0, 5).ChapterChange(1).AllCluesFound();
}

void WriteChapter1(std::vector<StoryEpisode_s>& c)
{
	EpisodeWriter(c, 1, 0).CutScene({Caption(2, 2, 0)});
	// Settings for "Helen_room" must come before the second AddScene; after it, the step would go
	// to "Boy_Room". The prefix "Toy" hides the whole group during the fill, so the six listed
	// toys are not joined by random ones. Active(0) starts the player in "Helen_room".
	EpisodeWriter(c, 1, 1).AddScene("Helen_room")
		.Hide({"Air_Vent", "Cord"})
		.Fill(12)
		.Show({"Air_Vent", "Cord"})
		.Settings()
		.AddScene("Boy_Room")
		.Series("pencil_%d", 6)
		.Items({"Hanoi_Tower"})
		.Series("Hanoi_Disk_%d", 4)
		.Items({"Toy_3", "Toy_4", "Toy_5", "Toy_7", "Toy_8", "Toy_10"})
		.Hide({"Toy"})
		.Fill(7)
		.Show({"Toy"})
		.Game(LISTENER_HANOI_TOWERS)
		.Settings()
		.Active(0)
		.Timer();
	EpisodeWriter(c, 1, 2).CutScene({Caption(-1, 3, 2)});
	// Seventeen named items, the bicycle, its track and fifteen footprints, come before the nine
	// random ones.
	EpisodeWriter(c, 1, 3).AddScene("Swamp")
		.Items({"Bicycle_track", "Bicycle"})
		.Series("Cow_footprint_%d", 15)
		.Fill(9)
		.Game(LISTENER_MINER)
		.Settings()
		.Active(0);
	EpisodeWriter(c, 1, 4).CutScene({Picture("05", BOTTOMTOP), Caption(-1, 3, 3)});
	EpisodeWriter(c, 1, 5).AddScene("Fighting_Cock_inn")
		.Items({"Horse_1", "Horse_2", "club"})
		.Series("horseshoe_%d", 8)
		.Fill(9)
		.Settings()
		.Active(0);
	// The inn from the previous episode is still scene 0 and gets a fresh list of twelve random
	// objects. The Tavern becomes scene 1 and the active one.
	EpisodeWriter(c, 1, 6).Scene(0).Clear().Fill(12)
		.AddScene("Tavern")
		.Settings()
		.Series("Dominoes_%d", 9)
		.Series("Card_%d", 3)
		.Fill(10)
		.Game(LISTENER_DOMINO)
		.Active(1);
	EpisodeWriter(c, 1, 7).CutScene({Caption(-1, 3, 8)});
	EpisodeWriter(c, 1, 8).Erase(0)
		.AddScene("Fighting_Cock_inn_night")
		.Series("toy_%d", 10)
		.Settings()
		.Active(0);
	EpisodeWriter(c, 1, 9).CutScene({Picture("06", BOTTOMTOP), Picture("07", TOPBOTTOM), Picture("08", BOTTOMTOP)})
		.ChapterChange(2);
}

void WriteChapter2(std::vector<StoryEpisode_s>& c)
{
	EpisodeWriter(c, 2, 0).CutScene({Caption(3, 4, 4)}).Timer();
	EpisodeWriter(c, 2, 1).AddScene("Entrance").Series("map_%d", 15).Fill(11).Active(0);
	// "number" is hidden here and not shown again at the end, so it stays out of sight until the
	// next episode shows it.
	EpisodeWriter(c, 2, 2).Scene(0).Clear().Fill(12)
		.AddScene("Raylot_room")
		.Hide({"number", "danger_animal", "Air_Vent", "Milk_Dish"})
		.Items({"safe", "milk_dish"})
		.Fill(10)
		.Show({"danger_animal", "Milk_Dish", "Air_Vent"})
		.Active(1);
	// Erasing scene 0 removes "Entrance" and moves "Raylot_room" from index 1 to 0, so Scene(0)
	// now means the room. The numbers are shown and listed while "danger_animal" is kept from the
	// fill.
	EpisodeWriter(c, 2, 3).Erase(0)
		.Scene(0).Clear()
		.Show({"number"})
		.Hide({"danger_animal"})
		.Series("number_%d", 5)
		.Hide({"Air_Vent", "Milk_Dish"})
		.Fill(11)
		.Show({"Air_Vent", "Milk_Dish", "danger_animal"})
		.Game(LISTENER_SAFE);
	// The same room with the roles swapped: the numbers go, and the ten danger animals become the
	// items. The vent and the dish are again hidden just for the fill.
	EpisodeWriter(c, 2, 4).Scene(0).Clear()
		.Hide({"number"})
		.Show({"danger_animal"})
		.Series("danger_animal_%d", 10)
		.Hide({"Air_Vent", "Milk_Dish"})
		.Fill(11)
		.Show({"Air_Vent", "Milk_Dish"});
	EpisodeWriter(c, 2, 5).CutScene({Caption(-1, 4, 2)});
	// The Swamp is added anew after the cut-scene dropped the old screen. The tracks that were
	// items in chapter 1 are hidden and stay so.
	EpisodeWriter(c, 2, 6).AddScene("Swamp")
		.Hide({"Bicycle_track", "Bicycle", "Cow_footprint"})
		.Fill(12)
		.Settings()
		.Active(0);
	EpisodeWriter(c, 2, 7).CutScene({Caption(-1, 4, 1)});
	// The snakes: the prefix "snake" hides all ten, "snake_1" shows the first and the tenth, and the
	// tenth is hidden again. The others appear one by one as each is found.
	EpisodeWriter(c, 2, 8).PictureMode()
		.Erase(0).Erase(0).Erase(0)
		.AddScene("Helen_room_night")
		.Hide({"snake"})
		.Show({"snake_1"})
		.Hide({"snake_10"})
		.Items({"snake_1"})
		.Settings()
		.Active(0);
	EpisodeWriter(c, 2, 9).CutScene({Picture("10", BOTTOMTOP)});
	// Only the listed story objects are to be found: no fill.
	EpisodeWriter(c, 2, 10).PictureMode()
		.AddScene("Cabinet")
		.Hide({"dancing_man", "message", "bullet_shell", "bullet_shell_1"})
		.Items(CABINET_OBJECTS)
		.AddScene("Garden")
		.Hide({"dancing_man", "message", "bullet_shell"})
		.Items(GARDEN_OBJECTS)
		.AddScene("Garage")
		.Hide({"dancing_man", "message"})
		.Items(GARAGE_OBJECTS)
		.Active(0);
	EpisodeWriter(c, 2, 11).CutScene({Picture("11", RIGHTLEFT)}).ChapterChange(3);
}

void WriteChapter3(std::vector<StoryEpisode_s>& c)
{
	EpisodeWriter(c, 3, 0).CutScene({Caption(4, 5, 5)}).Timer();
	// Two scenes in one episode: the station is index 0 and active, the slum index 1. Each Fill
	// goes to the AddScene before it.
	EpisodeWriter(c, 3, 1).AddScene("Train_Station").Series("toy_%d", 5).Fill(11)
		.AddScene("Slum").Fill(12)
		.Active(0);
	EpisodeWriter(c, 3, 2).CutScene({Caption(-1, 5, 6)});
	// No Show follows the Hide, so the broken glass and the artefact stay hidden; the Museum's
	// visit in chapter 4 brings the artefact back.
	EpisodeWriter(c, 3, 3).AddScene("Museum")
		.Hide({"Broken_Glass", "Artefact"})
		.Items({"Moon_stone"})
		.Series("Skeleton_%d", 5)
		.Series("Coin_%d", 10)
		.Fill(8)
		.Active(0);
	EpisodeWriter(c, 3, 4).CutScene({Caption(-1, 5, 16)});
	EpisodeWriter(c, 3, 5).AddScene("Slum").Fill(12).Active(0);
	EpisodeWriter(c, 3, 6).CutScene({Caption(-1, 5, 8), Picture("12", TOPBOTTOM), Picture("121", TOPBOTTOM)});
	// No fill: the twenty messages are the whole list.
	EpisodeWriter(c, 3, 7).AddScene("Slum_night").Series("Message_%d", 20).Settings().Active(0);
	EpisodeWriter(c, 3, 8).CutScene({Caption(-1, 6, 7)});
	EpisodeWriter(c, 3, 9).AddScene("Telegraphe").Fill(12).Active(0).Game(LISTENER_WORD);
	EpisodeWriter(c, 3, 10).ChapterChange(4).AllCluesFound();
}

void WriteChapter4(std::vector<StoryEpisode_s>& c)
{
	EpisodeWriter(c, 4, 0).CutScene({Caption(5, 6, 9)}).Timer();
	// Hiding "Note_10" also hides "Note_10_box" through the shared prefix, so the box has to be
	// shown afterwards. The scene's spelling must match its settings row apart from case.
	EpisodeWriter(c, 4, 1).AddScene("Wating_room")
		.Settings()
		.Items({"Hiding_place"})
		.Series("Note_%d", 9)
		.Fill(10)
		.Game(LISTENER_FLOOR)
		.Hide({"Note_10"})
		.Show({"Note_10_box"})
		.Active(0);
	// The waiting room stays through the cut-scene, so that the next episode can open its game.
	EpisodeWriter(c, 4, 2).CutSceneKeepingScreen({Picture("13", TOPBOTTOM)});
	// The prism game replaces the floor game set in episode 1 before the scene is marked finished,
	// so it is the one that opens.
	EpisodeWriter(c, 4, 3).Scene(0).Game(LISTENER_PRISM).SceneFinished().SkipReactivation();
	EpisodeWriter(c, 4, 4).CutScene({Caption(-1, 6, 10)});
	EpisodeWriter(c, 4, 5).AddScene("Cemetery")
		.Series("Rune_%d", 11)
		.Series("Candle_%d", 10)
		.Fill(9)
		.Game(LISTENER_SOKOBAN)
		.Settings()
		.Active(0);
	// The Cemetery stays as scene 0 with a new list, and the Crypt becomes scene 1 and active.
	// Hiding "chest_open" leaves the listed "chest" visible, as the prefix is longer than that
	// name.
	EpisodeWriter(c, 4, 6).Scene(0).Clear().Fill(11)
		.AddScene("Crypt")
		.Items({"chest", "sword"})
		.Hide({"chest_open"})
		.Series("Snake_%d", 4)
		.Fill(10)
		.Game(LISTENER_PICKLOCK)
		.Settings()
		.Active(1);
	EpisodeWriter(c, 4, 7).CutScene({Caption(-1, 7, 6)});
	// In each skeleton pair the Hide comes first because "Skeleton_1" is also a prefix of
	// "Skeleton_1_complete"; the reverse order would hide both. The artefact is listed while still
	// hidden, which keeps it out of the fill, and is shown at the end.
	EpisodeWriter(c, 4, 8).AddScene("Museum")
		.Hide({"Broken_Glass", "Artefact", "Moon_stone", "Coin"})
		.Hide({"Skeleton_1"}).Show({"Skeleton_1_complete"})
		.Hide({"Skeleton_2"}).Show({"Skeleton_2_complete"})
		.Hide({"Skeleton_3"}).Show({"Skeleton_3_complete"})
		.Hide({"Skeleton_4"}).Show({"Skeleton_4_complete"})
		.Hide({"Skeleton_5"}).Show({"Skeleton_5_complete"})
		.Items({"Artefact"})
		.Fill(11)
		.Show({"Artefact"})
		.Game(LISTENER_ARTEFACT)
		.Active(0);
	EpisodeWriter(c, 4, 9).ChapterChange(5).AllCluesFound();
}

void WriteChapter5(std::vector<StoryEpisode_s>& c)
{
	EpisodeWriter(c, 5, 0).CutScene({Caption(6, 7, 11)}).Timer();
	EpisodeWriter(c, 5, 1).AddScene("Bridge").Items({"Stick"}).Fill(11).Settings().Active(0);
	EpisodeWriter(c, 5, 2).CutScene({Caption(-1, 7, 15)});
	EpisodeWriter(c, 5, 3).AddScene("Sewer")
		.Items({"Lantern", "Matchbox_Lantern"})
		.Hide({"Tunel", "Effect_fireplace", "Effect_fire2"})
		.Series("Valve_%d", 10)
		.Series("Fish_%d", 6)
		.Fill(7)
		.Game(LISTENER_PLUMBER)
		.Settings()
		.Active(0);
	EpisodeWriter(c, 5, 4).CutScene({Picture("18", BOTTOMTOP), Caption(-1, 7, 13)});
	// With no fill, the moonstone is the single item to find.
	EpisodeWriter(c, 5, 5).AddScene("Treasury")
		.Items({"Moonstone"})
		.Hide({"puzzle_1", "puzzle_2"})
		.Game(LISTENER_ZODIAC)
		.Settings()
		.Active(0);
	// The epilogue: its last pictures and its closing text play the ending song.
	EpisodeWriter(c, 5, 6).CutScene({Picture("170", TOPBOTTOM), Picture("19", BOTTOMTOP), Picture("20", TOPBOTTOM),
	                                 Picture("21", BOTTOMTOP), Picture("22", TOPBOTTOM), Picture("25", BOTTOMTOP),
	                                 Picture("26", BOTTOMTOP), Picture("17", LEFTRIGHT, SONG_OUTRO),
	                                 Picture("27", RIGHTLEFT, SONG_OUTRO), Picture("28", LEFTRIGHT, SONG_OUTRO),
	                                 Text("location_14", SONG_OUTRO)});
	EpisodeWriter(c, 5, 7).EndOfStory();
}

// Writes one row of scene settings.
class SettingsWriter
{
public:
	// A row applies in every episode unless a chapter and episode are given. Rows are tried in the
	// order they are written, so a narrow row for a scene would have to precede a general one.
	SettingsWriter(std::vector<SceneSettings_s>& theRows, std::initializer_list<const char*> theScenes,
	               int theChapter = -1, int theEpisode = -1)
	{
		theRows.push_back(SceneSettings_s{{theScenes.begin(), theScenes.end()}, theChapter, theEpisode, {}});
		// Points into theRows and may dangle once another row is added, so a writer must be
		// finished before the next is constructed.
		mSettings = &theRows.back().mSettings;
	}

	// Passes no object name, which marks the setting as the scene's own.
	SettingsWriter& Scene(SceneSettingField theField, float theValue) { return Object("", theField, theValue); }
	// The bridge and the sewer share their slow animation, water and fire; only their waves differ.
	SettingsWriter& WaterAndFire(float theWaveAmplitude, float theWaveHeight)
	{
		return Scene(SETTING_ANIMATE_SPEED, 0.5f)
			.Scene(SETTING_WAVE_SPEED, 1)
			.Scene(SETTING_FIRE_SPEED, 12)
			.Scene(SETTING_WAVE_AMPLITUDE, theWaveAmplitude)
			.Scene(SETTING_WAVE_HEIGHT, theWaveHeight);
	}
	SettingsWriter& Object(const std::string& theObject, SceneSettingField theField, float theValue,
	                       const char* theText = "")
	{
		mSettings->push_back(SceneSetting_s{theField, theObject, theValue, theText});
		return *this;
	}
	// The target is stored by name in mText, and the number stays 0 because these fields do not
	// use it.
	SettingsWriter& Link(const char* theObject, SceneSettingField theField, const char* theTarget)
	{
		return Object(theObject, theField, 0, theTarget);
	}
	// The objects thePattern_1 to thePattern_theLast that the scene has.
	SettingsWriter& Series(const char* thePattern, int theLast, SceneSettingField theField, float theValue)
	{
		// Writes one setting for each number from 1 to theLast, so ten valves in a group cost ten
		// entries.
		for (int i = 1; i <= theLast; i++)
			Object(Numbered(thePattern, i), theField, theValue);
		return *this;
	}

private:
	std::vector<SceneSetting_s>* mSettings;
};

std::vector<SceneSettings_s> WriteSceneSettings()
{
	std::vector<SceneSettings_s> r;
	// The opening scene's end is told at once, not after the usual pause.
	SettingsWriter(r, {"Cabinet"}, 0, 1).Scene(SETTING_ALL_ITEMS_FOUND_DELAY, 0);
	// One row serves both the day and the night version of the room.
	SettingsWriter(r, {"Helen_room_night", "Helen_room"})
		.Scene(SETTING_FIREPLACE_FIRE, 1)
		.Object("EFFECT_FLAME", SETTING_OBJECT_TYPE, 0);
	// The script adds this scene as "Boy_Room"; the row is still found because case is ignored.
	SettingsWriter(r, {"Boy_room"})
		.Object("WINDOW", SETTING_OBJECT_TYPE, 12)
		.Object("WINDOW", SETTING_CROP_RIGHT, 0)
		.Object("WINDOW", SETTING_CROP_TOP, 0)
		.Object("WINDOW", SETTING_CROP_BOTTOM, 0)
		.Object("WINDOW", SETTING_CROP_LEFT, 0)
		.Scene(SETTING_RAIN_SPEED, 0.5f);
	SettingsWriter(r, {"Wating_Room"})
		.Object("Hiding_Place", SETTING_ZOOM_ON_PICKUP, 0)
		.Object("Note_10", SETTING_FLAGS_OR, 2)
		.Object("Note_10_box", SETTING_FLAGS_OR, 2);
	SettingsWriter(r, {"Crypt"})
		.Object("Chest", SETTING_ZOOM_ON_PICKUP, 0)
		.Object("Chest", SETTING_MAX_ALPHA, 1)
		.Object("Chest", SETTING_ALPHA, 1);
	SettingsWriter(r, {"Cemetery"})
		.Scene(SETTING_ANIMATE, 0)
		.Scene(SETTING_ONE_WAY_ANIM, 1)
		.Scene(SETTING_HIDE_ANIM_OBJECTS, 1);
	SettingsWriter(r, {"Bridge"}).WaterAndFire(0.2f, 5);
	// Nineteen settings in all: five from WaterAndFire, four written singly and ten for the
	// valves, which share group 1.
	SettingsWriter(r, {"Sewer"})
		.WaterAndFire(0.3f, 3)
		.Scene(SETTING_MIN_BG_ANIM_INTENSITY, 200)
		.Link("Matchbox_Lantern", SETTING_BOX, "Effect_fireplace")
		.Object("Matchbox_Lantern", SETTING_SMOOTH_MOVE, 0)
		.Link("Matchbox_Lantern", SETTING_DRAG_TARGET, "Lantern_placed")
		.Series("Valve_%d", 10, SETTING_GROUP, 1);
	// Kept in a named writer because the loop below adds to the same row. It must not be used
	// after the next SettingsWriter, whose new row may move this one.
	SettingsWriter aTreasury(r, {"Treasury"});
	aTreasury.Object("Moonstone", SETTING_DRAG_TARGET_FROM_MASK, 0)
		.Object("Moonstone", SETTING_ALPHA, 128)
		.Series("Lighting_%d", 10, SETTING_SHADOW_OBJECT, 1);
	// Every skull gets the same original name and the same group, two settings each.
	for (int i = 1; i <= 10; i++)
		aTreasury.Object(Numbered("Skull_%d", i), SETTING_ORIGINAL_NAME, 0, "TreasurySkull")
			.Object(Numbered("Skull_%d", i), SETTING_GROUP, 1);
	aTreasury.Object("TREASURE", SETTING_ALPHA, 0).Object("TREASURE", SETTING_HIDDEN, 1);
	SettingsWriter(r, {"Fighting_Cock_inn_night", "Slum_night"}).Scene(SETTING_RANDOM_LIGHTING, 1);
	SettingsWriter(r, {"Library"}).Series("Book_%d", 10, SETTING_ZOOM_ON_PICKUP, 0);
	return r;
}

typedef std::vector<std::vector<StoryEpisode_s>> StoryChapters_t;

// The lambda runs on the first call, and later calls return the same object. Nothing changes it
// afterwards, so pointers into it stay valid until the program ends.
const StoryChapters_t& Chapters()
{
	static const StoryChapters_t aChapters = [] {
		// All chapters exist before any is written, so filling one does not move another. A higher
		// STORY_CHAPTER_COUNT needs a matching Write call, or the extra chapter stays empty.
		StoryChapters_t aScript(STORY_CHAPTER_COUNT);
		WriteChapter0(aScript[0]);
		WriteChapter1(aScript[1]);
		WriteChapter2(aScript[2]);
		WriteChapter3(aScript[3]);
		WriteChapter4(aScript[4]);
		WriteChapter5(aScript[5]);
		return aScript;
	}();
	return aChapters;
}

bool SameName(const std::string& a, const std::string& b)
{
	return stricmp(a.c_str(), b.c_str()) == 0;
}

// A linear search that ends at the first match; an empty list gives false.
bool ListHolds(const std::vector<std::string>& theNames, const std::string& theName)
{
	for (const std::string& aName : theNames)
		if (SameName(aName, theName))
			return true;
	return false;
}

} // namespace

// Out-of-range chapters, such as the -1 set at the end of the story, give 0 before the table is
// indexed.
int StoryEpisodeCount(int theChapter)
{
	if (theChapter < 0 || theChapter >= STORY_CHAPTER_COUNT)
		return 0;
	return static_cast<int>(Chapters()[theChapter].size());
}

const StoryEpisode_s* FindStoryEpisode(int theChapter, int theEpisode)
{
	// This one test also covers a bad chapter: its count is 0, so no episode number passes.
	// Chapter 0 has six episodes, so episode 5 is found and episode 6 gives null.
	if (theEpisode < 0 || theEpisode >= StoryEpisodeCount(theChapter))
		return nullptr;
	return &Chapters()[theChapter][theEpisode];
}

int StorySceneIndex(const StoryStep_s& theStep, int theSceneCount)
{
	// With three scenes the added one is index 2. With an empty list it comes out as -1, which the
	// next line also reports as absent; a fixed index 1 in a list of one scene gives -1 too.
	int anIndex = theStep.mScene == STORY_ADDED_SCENE ? theSceneCount - 1 : theStep.mScene;
	return anIndex >= 0 && anIndex < theSceneCount ? anIndex : -1;
}

const std::vector<std::string>& StorySceneNames()
{
	// Scenes that return in later chapters, such as "Cabinet" or "Swamp", are skipped the second
	// time, and the spelling of the first appearance is kept.
	static const std::vector<std::string> aNames = [] {
		std::vector<std::string> aList;
		for (const std::vector<StoryEpisode_s>& aChapter : Chapters())
			for (const StoryEpisode_s& anEpisode : aChapter)
				for (const StoryStep_s& aStep : anEpisode.mSteps)
					if (aStep.mKind == STORY_ADD_SCENE && !ListHolds(aList, aStep.mName))
						aList.push_back(aStep.mName);
		// Appended without a duplicate check, which holds as long as no AddScene call names the
		// library.
		aList.push_back(STORY_LIBRARY_SCENE);
		return aList;
	}();
	return aNames;
}

bool IsStoryScene(const std::string& theName)
{
	return ListHolds(StorySceneNames(), theName);
}

const std::vector<SceneSettings_s>& SceneSettingsRows()
{
	// Built on the first call and never changed, so the row pointers from FindSceneSettings remain
	// valid.
	static const std::vector<SceneSettings_s> aRows = WriteSceneSettings();
	return aRows;
}

const SceneSettings_s* FindSceneSettings(const std::string& theScene, int theChapter, int theEpisode)
{
	for (const SceneSettings_s& aRow : SceneSettingsRows())
	{
		// A chapter of -1 is enough to match anywhere, and the row's episode is then ignored. The
		// "Cabinet" row is set for chapter 0, episode 1, so the same scene in chapter 2, episode
		// 10 finds no row and gets null.
		bool bInEpisode = aRow.mChapter == -1 || (aRow.mChapter == theChapter && aRow.mEpisode == theEpisode);
		if (bInEpisode && ListHolds(aRow.mScenes, theScene))
			return &aRow;
	}
	return nullptr;
}

} // namespace Fenwix
