#include "StoryScenes.h"

#include "JpegWriter.h"
#include "Label.h"
#include "Output.h"
#include "SceneArt.h"
#include "SceneLayout.h"
#include "SceneWriter.h"
#include "Shapes.h"
#include "StoryArt.h"
#include "StoryWalk.h"

#include "core/Common.h"
#include "platform/CaseCompare.h"
#include "play/ItemList.h"
#include "play/StoryScript.h"
#include "scenes/ScnFile.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace Fenwix
{
namespace DataGen
{

namespace
{
const int SCENE_SOUNDS = 3;
// Fillers beyond the fills of a scene's longest stay, and in a scene without fills.
const int SPARE_FILLERS = 3;
const int FILLERS_WITHOUT_FILL = 4;
// The treasury's chain adds the library and fills it with this many (see the pick-up of "Writing").
const int LIBRARY_FILL = 11;
// Objects stay left of the side panel, which the investigation screen draws from x 845.
const int PLAY_AREA_RIGHT = 845;

const int FLAG_DECORATION = 0x2;

// One object of a story scene, or with mCount the objects mName formatted with 1 to mCount.
struct StoryObject_s
{
	std::string mName;
	int mCount;
	int mFlags;
	int mWidth;  // 0 for the default size
	int mHeight;
	std::string mOnSpotOf;
	// With At or Over, the centre; Over leaves the room below to other objects.
	Place mPlace = Place::Free;
	int mX = 0;
	int mY = 0;
	// The object's own picture, drawn at its size; none for the shape.
	PictureMaker mPicture = nullptr;
	// Scenery the game slides down, at most its own height: that room below it is kept free.
	bool bSlides = false;
};

struct StoryScene_s
{
	std::string mName;
	std::vector<StoryObject_s> mObjects;
	bool mLightingLayer;
	bool mRain;
	// Effects drawn over everything else, fillers included (mist, smoke, insects, light).
	std::vector<StoryObject_s> mOverlays = {};
};

StoryObject_s Item(const std::string& theName)
{
	return StoryObject_s{theName, 0, 0, 0, 0, ""};
}

// theName_1 .. theName_theCount, or a pattern with its own "%d".
StoryObject_s Series(const std::string& theName, int theCount)
{
	std::string aPattern = theName.find("%d") == std::string::npos ? theName + "_%d" : theName;
	return StoryObject_s{aPattern, theCount, 0, 0, 0, ""};
}

// A decoration: never an item, never chosen by a fill; an opaque one blocks clicks below it.
StoryObject_s Deco(const std::string& theName, int theWidth = 0, int theHeight = 0)
{
	return StoryObject_s{theName, 0, FLAG_DECORATION, theWidth, theHeight, ""};
}

StoryObject_s Sized(StoryObject_s theObject, int theWidth, int theHeight)
{
	theObject.mWidth = theWidth;
	theObject.mHeight = theHeight;
	return theObject;
}

StoryObject_s OnSpotOf(StoryObject_s theObject, const std::string& theOther)
{
	theObject.mOnSpotOf = theOther;
	return theObject;
}

// Scenery the story slides down by a part of its height (the library's shelf, the treasury's
// basement and wall): nothing stands where it comes to rest, so no item hides behind it.
StoryObject_s Sliding(StoryObject_s theObject)
{
	theObject.bSlides = true;
	return theObject;
}

StoryObject_s Pictured(StoryObject_s theObject, const PictureMaker& thePicture)
{
	theObject.mPicture = thePicture;
	return theObject;
}

// An effect object (a decoration, translucent) at a given centre: laid over the scene, or, with
// theKeepsRoom, where no other object stands.
StoryObject_s Effect(const std::string& theName, int theX, int theY, int theWidth, int theHeight,
                     const PictureMaker& thePicture, bool theKeepsRoom = false)
{
	StoryObject_s anEffect = Pictured(Deco(theName, theWidth, theHeight), thePicture);
	anEffect.mPlace = theKeepsRoom ? Place::At : Place::Over;
	anEffect.mX = theX;
	anEffect.mY = theY;
	return anEffect;
}

// The wide effects cover the whole screen's width; the game moves mist sideways and draws it twice.
const int SCREEN_WIDTH = 1024;
const int FLY_SIZE = 8;
const int PUFF_SIZE = 24;

// Slots (boxes, "_Complete", "_Placed", "_incomplete"), masks ("_Target") and effect objects get
// their flags from the naming rules; slots and masks are written as plain objects. The effects
// stand where a player expects them: water under the bridge and in the sewer, mist over the river,
// the swamp and the graves, flies over the swamp, the sewer and the slum, butterflies, a gold fish
// and a balloon in the garden, light, a lamp's flare and a palm in the museum, smoke and steam at
// the station's engine, steam from the sewer's pipe, palms at the entrance.
std::vector<StoryScene_s> MakeStoryScenes()
{
	const StoryObject_s CASE_MESSAGES[] = {Item("dancing_man"), Deco("message"), Series("Message", 5)};
	std::vector<StoryScene_s> s;
	s.push_back({"Cabinet",
	             {CASE_MESSAGES[0], CASE_MESSAGES[1], CASE_MESSAGES[2], Item("cowboy_boot"), Item("hot_dog"),
	              Item("cigarette"), Item("saddle"), Item("whiskey"), Series("bullet_hole", 3), Item("bullet_shell"),
	              Item("bullet_shell_1")},
	             false, false});
	s.push_back({"Garden",
	             {Effect("GOLD_FISH", POND_X, POND_Y, 40, 24, GoldFishPicture),
	              OnSpotOf(Pictured(Deco("GOLD_FISH_MIRROR", 40, 24), GoldFishMirrorPicture), "GOLD_FISH"),
	              CASE_MESSAGES[0], CASE_MESSAGES[1], CASE_MESSAGES[2], Item("liberty_statue"), Item("rope"),
	              Item("footprint"), Item("bullet_shell")},
	             false, false,
	             {Effect("BUTTERFLY_1_1", 620, 560, 32, 24, ButterflyPicture),
	              OnSpotOf(Pictured(Deco("BUTTERFLY_1_2", 32, 24), ButterflyRaisedPicture), "BUTTERFLY_1_1"),
	              Effect("BUTTERFLY_2_1", 420, 470, 32, 24, ButterflyPicture),
	              OnSpotOf(Pictured(Deco("BUTTERFLY_2_2", 32, 24), ButterflyRaisedPicture), "BUTTERFLY_2_1"),
	              Effect("EFFECT_BALLOON", 825, 120, 40, 56, BalloonPicture, true)}});
	s.push_back({"Garage",
	             {CASE_MESSAGES[0], CASE_MESSAGES[1], CASE_MESSAGES[2], Item("ticket"), Item("flag"), Item("cowboy_hat")},
	             false, false});
	// The hearth at the left edge holds the flame the game draws there; the fireplace is its glow.
	// The settings give "EFFECT_FLAME" no effect type of its own: a candle.
	const StoryObject_s HEARTH_GLOW = Effect("EFFECT_FIREPLACE", HEARTH_WIDTH / 2 + 12, (HEARTH_TOP + HEARTH_BOTTOM) / 2,
	                                         96, 144, GlowPicture, true);
	const StoryObject_s CANDLE = Pictured(Deco("EFFECT_FLAME", 24, 48), CandlePicture);
	s.push_back({"Helen_room", {Item("Air_Vent"), Item("Cord"), HEARTH_GLOW, CANDLE}, false, false});
	s.push_back({"Boy_Room",
	             {Series("pencil", 6), Item("Hanoi_Tower"), Series("Hanoi_Disk", 4), Item("Toy_3"), Item("Toy_4"),
	              Item("Toy_5"), Item("Toy_7"), Item("Toy_8"), Item("Toy_10"), Deco("WINDOW", 96, 96)},
	             false, true});
	s.push_back({"Swamp",
	             {Item("Bicycle_track"), Item("Bicycle"), Series("Cow_footprint", 15)},
	             false, false,
	             {Effect("EFFECT_FOG", SCREEN_WIDTH / 2, 420, SCREEN_WIDTH, 120, FogPicture),
	              Effect("EFFECT_FLY", 560, 560, FLY_SIZE, FLY_SIZE, FlyPicture)}});
	s.push_back({"Fighting_Cock_inn", {Series("Horse", 2), Item("club"), Series("horseshoe", 8)}, false, false});
	s.push_back({"Tavern", {Series("Dominoes", 9), Series("Card", 3)}, false, false});
	s.push_back({"Fighting_Cock_inn_night", {Series("toy", 10)}, true, false});
	s.push_back({"Entrance",
	             {Effect("PALM_1", 56, 680, 96, 160, PalmPicture, true), Effect("PALM_2", 788, 680, 96, 160, PalmPicture, true),
	              Series("map", 15)},
	             false, false});
	s.push_back({"Raylot_room",
	             {Deco("number"), Series("number", 5), Deco("danger_animal"), Series("danger_animal", 10),
	              Item("Air_Vent"), Item("Milk_Dish"), Item("safe")},
	             false, false});
	s.push_back({"Helen_room_night", {Series("Snake", 10), HEARTH_GLOW, CANDLE}, true, false});
	s.push_back({"Train_Station",
	             {Series("toy", 5)},
	             false, false,
	             {Effect("STATIC_STEAM", 470, 500, 320, 152, SteamFramePicture),
	              Effect("EFFECT_STEAM", 600, 520, PUFF_SIZE, PUFF_SIZE, SteamPicture),
	              Effect("EFFECT_SMOKE", 700, 300, PUFF_SIZE, PUFF_SIZE, SmokePicture)}});
	s.push_back({"Slum", {}, false, false, {Effect("EFFECT_FLY", 300, 600, FLY_SIZE, FLY_SIZE, FlyPicture)}});
	s.push_back({"Museum",
	             {Effect("PALM_1", 788, 680, 96, 160, PalmPicture, true), Deco("Broken_Glass", 64, 64), Item("Artefact"),
	              Item("Moon_stone"), Series("Skeleton", 5), Series("Skeleton_%d_complete", 5), Series("Coin", 10)},
	             false, false,
	             {Effect("EFFECT_GODRAYS", 240, 344, 240, 420, RaysPicture),
	              Effect("EFFECT_FLARE", 700, 90, 64, 64, FlarePicture, true)}});
	s.push_back({"Slum_night", {Series("Message", 20)}, true, false});
	s.push_back({"Telegraphe", {}, false, false});
	s.push_back({"Wating_room", {Item("Hiding_place"), Series("Note", 10), Item("Note_10_box")}, false, false});
	// The "ANIM" pictures cross-fade on one spot once the sokoban is won.
	s.push_back({"Cemetery",
	             {Series("Rune", 11), Series("Candle", 10), Sized(Item("ANIM_1"), 96, 96),
	              OnSpotOf(Sized(Item("ANIM_2"), 96, 96), "ANIM_1"), OnSpotOf(Sized(Item("ANIM_3"), 96, 96), "ANIM_1")},
	             false, false,
	             {Effect("EFFECT_FOG", SCREEN_WIDTH / 2, 660, SCREEN_WIDTH, 120, FogPicture)}});
	// The open chest fades in over the chest when the lock is picked.
	s.push_back({"Crypt",
	             {Sized(Item("chest"), 64, 56), Item("sword"), OnSpotOf(Deco("Chest_open", 64, 56), "chest"),
	              Series("Snake", 4)},
	             false, false});
	// The naming rules hide water objects and nothing in the story shows them: the river a player sees
	// is the background's, and the water object lies over it, where the bridge's wave settings would
	// move it once shown.
	s.push_back({"Bridge",
	             {Effect("EFFECT_WATER", 422, (RIVER_TOP + 768) / 2, 840, 768 - RIVER_TOP - 8, WaterPicture, true),
	              Effect("EFFECT_LILY_1", 180, 640, 48, 32, LilyPicture), Effect("EFFECT_LILY_2", 640, 720, 48, 32, LilyPicture),
	              Effect("EFFECT_FISH", 420, 690, 48, 24, FishPicture), Item("Stick"), Item("Stick_incomplete")},
	             false, false,
	             {Effect("EFFECT_FOG", SCREEN_WIDTH / 2, RIVER_TOP - 20, SCREEN_WIDTH, 96, FogPicture)}});
	// The lantern goes to its place; the matchbox then lights it: its box is the fireplace glow on the
	// lantern's place, and the flame shows with it.
	s.push_back({"Sewer",
	             {Effect("EFFECT_WATER", 422, (CHANNEL_TOP + 768) / 2, 840, 768 - CHANNEL_TOP - 8, WaterPicture, true),
	              Item("Lantern"), Item("Lantern_placed"), Item("Matchbox_Lantern"),
	              OnSpotOf(Pictured(Item("Effect_fireplace"), GlowPicture), "Lantern_placed"),
	              OnSpotOf(Sized(Item("Effect_fire2"), 32, 40), "Lantern_placed"), Deco("Tunel", 128, 96),
	              Series("Valve", 10), Series("Valve_%d_placed", 10), Series("Fish", 6)},
	             false, false,
	             {Effect("STATIC_STEAM", 560, 250, 288, 160, SteamFramePicture),
	              Effect("EFFECT_STEAM", 706, 250, PUFF_SIZE, PUFF_SIZE, SteamPicture),
	              Effect("EFFECT_FLY", 200, 540, FLY_SIZE, FLY_SIZE, FlyPicture)}});
	// The moonstone is carried to its target; the writing lies under the target and the visible
	// slot, which both go when the stone is placed. The wall slides down from the treasure.
	s.push_back({"Treasury",
	             {Item("Moonstone"), Sized(Item("Writing"), 40, 40), OnSpotOf(Sized(Item("Moonstone_Target"), 64, 64), "Writing"),
	              OnSpotOf(Sized(Item("Moonstone_incomplete"), 64, 64), "Writing"), Sliding(Deco("BASEMENT", 128, 64)),
	              Deco("Puzzle_1", 56, 56), Deco("Puzzle_2", 56, 56), Deco("TREASURE", 128, 128),
	              OnSpotOf(Sliding(Deco("WALL", 128, 128)), "TREASURE"), Sized(Series("Lighting", 10), 32, 32),
	              Series("Skull", 10)},
	             false, false});
	s.push_back({"Library", {Series("Book", 10), Sliding(Deco("SHELF", 128, 96))}, false, false});
	return s;
}

const std::vector<StoryScene_s>& StoryScenes()
{
	static const std::vector<StoryScene_s> aScenes = MakeStoryScenes();
	return aScenes;
}

const StoryScene_s* FindStoryScene(const std::string& theName)
{
	for (const StoryScene_s& aScene : StoryScenes())
		if (stricmp(aScene.mName.c_str(), theName.c_str()) == 0)
			return &aScene;
	return nullptr;
}

std::string Numbered(const std::string& thePattern, int theNumber)
{
	char aName[64];
	snprintf(aName, sizeof(aName), thePattern.c_str(), theNumber);
	return aName;
}

// Objects one by one, series spelt out.
std::vector<StoryObject_s> SpeltOut(const std::vector<StoryObject_s>& theObjects)
{
	std::vector<StoryObject_s> anObjects;
	for (const StoryObject_s& anObject : theObjects)
	{
		if (anObject.mCount == 0)
		{
			anObjects.push_back(anObject);
			continue;
		}
		for (int i = 1; i <= anObject.mCount; ++i)
		{
			StoryObject_s aMember = anObject;
			aMember.mName = Numbered(anObject.mName, i);
			aMember.mCount = 0;
			anObjects.push_back(aMember);
		}
	}
	return anObjects;
}

// What the fills of the script ask of a scene: the first fill, and the most that one stay of the
// scene in a list fills in all.
struct FillNeed_s
{
	int mFirst = 0;
	int mMostInOneStay = 0;
};

std::map<std::string, FillNeed_s> MeasureFills()
{
	std::map<std::string, FillNeed_s> aNeeds;
	std::map<int, int> aStayTotals;
	WalkStory([&](const StoryWalkStep_s& theStep) {
		if (theStep.mStep->mKind != STORY_FILL || theStep.mScene.empty())
			return;
		FillNeed_s& aNeed = aNeeds[StringToLower(theStep.mScene)];
		if (aNeed.mFirst == 0)
			aNeed.mFirst = theStep.mStep->mValue;
		int& aTotal = aStayTotals[theStep.mStay];
		aTotal += theStep.mStep->mValue;
		aNeed.mMostInOneStay = std::max(aNeed.mMostInOneStay, aTotal);
	});
	aNeeds[StringToLower(STORY_LIBRARY_SCENE)] = FillNeed_s{LIBRARY_FILL, LIBRARY_FILL};
	return aNeeds;
}

const FillNeed_s& FillNeedOf(const std::string& theScene)
{
	static const std::map<std::string, FillNeed_s> aNeeds = MeasureFills();
	static const FillNeed_s NONE;
	auto aNeed = aNeeds.find(StringToLower(theScene));
	return aNeed == aNeeds.end() ? NONE : aNeed->second;
}

const int DEFAULT_SIZES[][2] = {{48, 48}, {56, 40}, {40, 56}, {64, 48}, {48, 64}, {56, 56}, {40, 40}};

void DefaultSize(size_t theIndex, int& theWidth, int& theHeight)
{
	const int* aSize = DEFAULT_SIZES[theIndex % (sizeof(DEFAULT_SIZES) / sizeof(DEFAULT_SIZES[0]))];
	theWidth = aSize[0];
	theHeight = aSize[1];
}

bool SameText(const std::string& a, const std::string& b)
{
	return stricmp(a.c_str(), b.c_str()) == 0;
}

// The fillers of a scene: names from the common list, starting at a place of the scene's own so
// that scenes differ, leaving out any whose display name an object of the scene already has.
bool ChooseFillers(const StoryScene_s& theScene, const std::vector<StoryObject_s>& theObjects, int theCount,
                   std::vector<std::string>& theFillers)
{
	const std::vector<std::string>& aNames = StoryFillerNames();
	size_t aStart = static_cast<size_t>(theScene.mName.size() * 7 + static_cast<size_t>(theScene.mName[0])) % aNames.size();
	for (size_t i = 0; i < aNames.size() && static_cast<int>(theFillers.size()) < theCount; ++i)
	{
		const std::string& aName = aNames[(aStart + i) % aNames.size()];
		bool isTaken = std::any_of(theObjects.begin(), theObjects.end(), [&](const StoryObject_s& anObject) {
			return SameText(ScnFile::DisplayName(anObject.mName), ScnFile::DisplayName(aName));
		});
		if (!isTaken)
			theFillers.push_back(aName);
	}
	if (static_cast<int>(theFillers.size()) < theCount)
		return Fail("scene " + theScene.mName + ": not enough filler names for " + std::to_string(theCount));
	return true;
}

const char* const LINK_SUFFIXES[] = {"_lighting", "_fireplace", "_target", "_box",
                                     "_complete", "_placed", "_incomplete", "_shadow"};

// Objects that the naming rules make slots, masks, lights or effects: never found as items.
bool IsLinkOrEffect(const std::string& theName)
{
	std::string aLower = StringToLower(theName);
	for (const char* aSuffix : LINK_SUFFIXES)
	{
		std::string aTail(aSuffix);
		if (aLower.size() > aTail.size() && aLower.compare(aLower.size() - aTail.size(), aTail.size(), aTail) == 0)
			return true;
	}
	return aLower.compare(0, 4, "anim") == 0 || aLower.compare(0, 7, "effect_") == 0;
}

// The first setting of theField that a scene's settings give theObject; null for none.
const SceneSetting_s* FindSetting(const std::string& theScene, const std::string& theObject, SceneSettingField theField)
{
	for (const SceneSettings_s& aRow : SceneSettingsRows())
	{
		bool isScene = std::any_of(aRow.mScenes.begin(), aRow.mScenes.end(),
		                           [&](const std::string& aName) { return SameText(aName, theScene); });
		for (const SceneSetting_s& aSetting : aRow.mSettings)
			if (isScene && aSetting.mField == theField && SameText(aSetting.mObject, theObject))
				return &aSetting;
	}
	return nullptr;
}

// The display name a scene's settings give an object in place of its own, if any.
std::string OriginalName(const std::string& theScene, const std::string& theObject)
{
	const SceneSetting_s* aSetting = FindSetting(theScene, theObject, SETTING_ORIGINAL_NAME);
	return aSetting != nullptr ? aSetting->mText : ScnFile::DisplayName(theObject);
}

// Objects the scene's settings make shadows: never listed.
bool IsShadowBySettings(const std::string& theScene, const std::string& theObject)
{
	const SceneSetting_s* aSetting = FindSetting(theScene, theObject, SETTING_SHADOW_OBJECT);
	return aSetting != nullptr && aSetting->mValue != 0.0f;
}

// The name the side panel lists an object by, which its shape bears; none for what is never
// listed (decorations, pictures, slots, masks, effects and shadows).
std::string ShapeLabelOf(const std::string& theScene, const StoryObject_s& theObject)
{
	if ((theObject.mFlags & FLAG_DECORATION) != 0 || theObject.mPicture || IsLinkOrEffect(theObject.mName) ||
	    IsShadowBySettings(theScene, theObject.mName))
		return "";
	ItemDisplay_s aLine(0, ScnFile::DisplayName(theObject.mName), OriginalName(theScene, theObject.mName), 1, 0);
	return ItemLineText(aLine, [](const std::string& theId) {
		for (const auto& aText : StoryItemLineTexts())
			if (theId == "#" + aText.first)
				return aText.second;
		return std::string();
	});
}

// A shape wide enough for its label to stay at the readable size.
void MakeRoomForLabel(const std::string& theLabel, int& theWidth, int theHeight)
{
	const int MOST_WIDTH = 256;
	while (!theLabel.empty() && theWidth < MOST_WIDTH &&
	       ShapeLabel(theLabel, Box{0, 0, WholeBlocks(theWidth), WholeBlocks(theHeight)}).mPixelSize < READABLE_LABEL_SIZE)
		theWidth = WholeBlocks(theWidth) + ALPHA_BLOCK;
}

// Adds theObject of theScene, its size made whole (theIndex chooses a default one) and wide enough
// for its label, and its picture.
void AddToLayout(SceneLayout& theLayout, const std::string& theScene, const StoryObject_s& theObject, size_t theIndex)
{
	int aWidth = theObject.mWidth, aHeight = theObject.mHeight;
	if (aWidth == 0)
		DefaultSize(theIndex, aWidth, aHeight);
	std::string aLabel = ShapeLabelOf(theScene, theObject);
	MakeRoomForLabel(aLabel, aWidth, aHeight);
	if (!theObject.mOnSpotOf.empty())
		theLayout.AddOnSpotOf(theObject.mName, aWidth, aHeight, theObject.mOnSpotOf, theObject.mFlags);
	else if (theObject.mPlace == Place::At)
		theLayout.AddAt(theObject.mName, aWidth, aHeight, theObject.mX, theObject.mY, theObject.mFlags);
	else if (theObject.mPlace == Place::Over)
		theLayout.AddOver(theObject.mName, aWidth, aHeight, theObject.mX, theObject.mY, theObject.mFlags);
	else
		theLayout.Add(theObject.mName, aWidth, aHeight, theObject.mFlags);
	// Effect pictures are soft but for the sprites the game hit-tests, which effects never are.
	if (theObject.mPicture)
		theLayout.SetPicture(theObject.mPicture(aWidth, aHeight), false);
	if (theObject.bSlides)
		theLayout.KeepRoomBelow(aHeight);
	theLayout.SetLabel(aLabel);
}

bool LayOut(const StoryScene_s& theScene, const DataSetOptions_t& theOptions, SceneSpec& theSpec)
{
	std::vector<StoryObject_s> anObjects = SpeltOut(theScene.mObjects);
	std::vector<StoryObject_s> anOverlays = SpeltOut(theScene.mOverlays);
	SceneLayout aLayout(theScene.mName, PLAY_AREA_RIGHT, 768);
	for (size_t i = 0; i < anObjects.size(); ++i)
		AddToLayout(aLayout, theScene.mName, anObjects[i], i);
	std::vector<StoryObject_s> anAll = anObjects;
	anAll.insert(anAll.end(), anOverlays.begin(), anOverlays.end());
	std::vector<std::string> aFillers;
	if (!ChooseFillers(theScene, anAll, StoryFillerCount(theScene.mName, theOptions), aFillers))
		return false;
	for (size_t i = 0; i < aFillers.size(); ++i)
		AddToLayout(aLayout, theScene.mName, Item(aFillers[i]), anObjects.size() + i);
	for (const StoryObject_s& anOverlay : anOverlays)
		AddToLayout(aLayout, theScene.mName, anOverlay, 0);
	if (!aLayout.Build(theSpec))
		return false;
	theSpec.mDrawBackground = StoryBackground(theScene.mName);
	theSpec.mLightingLayer = theScene.mLightingLayer;
	theSpec.mRain = theScene.mRain;
	theSpec.mSounds = SCENE_SOUNDS;
	return true;
}

// The silhouette: the atlas's alpha as a grey picture whose name ends in "_", so the loader reads
// it as its own alpha. The atlas's companion "_<n>" is found first, so it never serves the atlas.
bool WriteSilhouette(const std::string& theRoot, const SceneSpec& theSpec)
{
	Raster anAtlas = DrawSceneAtlas(theSpec);
	return WriteGreyJpeg(theRoot + "/Data/" + theSpec.mName + "/" + theSpec.mName + "_.jpg", anAtlas.Width(),
	                     anAtlas.Height(), anAtlas.AlphaBytes(), ALPHA_QUALITY);
}

// False when the scene has no such item.
bool ClueOf(const StoryScene_s& theScene, const std::string& theItem, StoryClue_s& theClue)
{
	std::vector<StoryObject_s> anObjects = SpeltOut(theScene.mObjects);
	auto anItem = std::find_if(anObjects.begin(), anObjects.end(), [&](const StoryObject_s& o) {
		return SameText(o.mName, theItem) || SameText(ScnFile::DisplayName(o.mName), theItem);
	});
	if (anItem == anObjects.end())
		return false;
	std::string anOriginal = OriginalName(theScene.mName, anItem->mName);
	long aNamesakes = std::count_if(anObjects.begin(), anObjects.end(), [&](const StoryObject_s& o) {
		return (o.mFlags & FLAG_DECORATION) == 0 && !IsLinkOrEffect(o.mName) &&
		       SameText(OriginalName(theScene.mName, o.mName), anOriginal);
	});
	std::string aScene = StringToLower(theScene.mName);
	theClue.mScene = theScene.mName;
	theClue.mGroup = aNamesakes > 1;
	theClue.mName = theClue.mGroup ? anOriginal : ScnFile::DisplayName(anItem->mName);
	theClue.mId = theClue.mGroup ? "all_" + StringToLower(anOriginal) + "_at_" + aScene
	                             : StringToLower(anItem->mName) + "_at_" + aScene;
	return true;
}
} // namespace

const std::vector<std::pair<std::string, std::string>>& StoryItemLineTexts()
{
	static const std::vector<std::pair<std::string, std::string>> aTexts = {{"Hanoi tower", "Toy tower"}};
	return aTexts;
}

const std::vector<std::string>& StoryFillerNames()
{
	static const std::vector<std::string> aNames = {
		"Teapot",     "Pocket_watch", "Umbrella",   "Top_hat",   "Magnifier", "Quill",     "Inkwell",     "Spectacles",
		"Violin",     "Tobacco_pipe", "Hourglass",  "Compass",   "Thimble",   "Scissors",  "Padlock",     "Candelabra",
		"Telescope",  "Globe",        "Feather",    "Bottle",    "Goblet",    "Horn",      "Bell",        "Thermometer",
		"Kettle",     "Ladle",        "Jug",        "Vase",      "Fan",       "Glove",     "Brooch",      "Locket",
		"Medal",      "Harmonica",    "Dice",       "Abacus",    "Stamp",     "Envelope",  "Trumpet",     "Mirror",
		"Comb",       "Razor",        "Pearl",      "Crown",     "Anchor",    "Lute",      "Drum",        "Bowl",
		"Spoon",      "Teacup",       "Wallet",     "Monocle",   "Bow_tie",   "Walking_cane"};
	return aNames;
}

int StoryFillerCount(const std::string& theScene, const DataSetOptions_t& theOptions)
{
	const FillNeed_s& aNeed = FillNeedOf(theScene);
	if (theOptions.mFillersEqualFirstFill)
		return aNeed.mFirst;
	return aNeed.mMostInOneStay > 0 ? aNeed.mMostInOneStay + SPARE_FILLERS : FILLERS_WITHOUT_FILL;
}

bool StorySceneSpec(const std::string& theName, const DataSetOptions_t& theOptions, SceneSpec& theScene)
{
	const StoryScene_s* aScene = FindStoryScene(theName);
	if (aScene == nullptr)
		return Fail("no story scene " + theName);
	return LayOut(*aScene, theOptions, theScene);
}

std::vector<std::string> StoryPictureModeScenes()
{
	std::vector<std::string> aScenes;
	WalkStory([&](const StoryWalkStep_s& theStep) {
		if (theStep.mStep->mKind == STORY_ADD_SCENE && theStep.mPictureMode &&
		    std::find(aScenes.begin(), aScenes.end(), theStep.mScene) == aScenes.end())
			aScenes.push_back(theStep.mScene);
	});
	return aScenes;
}

std::vector<StoryClue_s> StoryItemClues()
{
	std::vector<std::pair<std::string, std::string>> anItems;
	WalkStory([&](const StoryWalkStep_s& theStep) {
		if (theStep.mStep->mKind == STORY_ADD_ITEM && !theStep.mScene.empty())
			anItems.emplace_back(theStep.mScene, theStep.mStep->mName);
	});
	// Found in the treasury, the writing adds the skulls there and the library with its books.
	anItems.emplace_back("Treasury", "Writing");
	for (int i = 1; i <= 10; ++i)
		anItems.emplace_back("Treasury", Numbered("Skull_%d", i));
	for (int i = 1; i <= 10; ++i)
		anItems.emplace_back(STORY_LIBRARY_SCENE, Numbered("Book_%d", i));

	std::vector<StoryClue_s> aClues;
	for (const auto& anItem : anItems)
	{
		const StoryScene_s* aScene = FindStoryScene(anItem.first);
		StoryClue_s aClue;
		if (aScene != nullptr && ClueOf(*aScene, anItem.second, aClue) &&
		    std::none_of(aClues.begin(), aClues.end(), [&](const StoryClue_s& c) { return c.mId == aClue.mId; }))
			aClues.push_back(aClue);
	}
	return aClues;
}

bool AddStoryScenes(DataSet& theDataSet)
{
	std::vector<std::string> aSilhouettes = StoryPictureModeScenes();
	for (const std::string& aName : StorySceneNames())
	{
		SceneSpec aSpec;
		if (!StorySceneSpec(aName, theDataSet.Options(), aSpec) || !AddScene(theDataSet, aSpec))
			return false;
		if (std::find(aSilhouettes.begin(), aSilhouettes.end(), aName) != aSilhouettes.end() &&
		    !WriteSilhouette(theDataSet.Root(), aSpec))
			return false;
	}
	return true;
}

} // namespace DataGen
} // namespace Fenwix
