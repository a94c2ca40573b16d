#include "play/ScreenSelect.h"

#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "play/PlayHost.h"
#include "play/Player.h"
#include "play/StoryScript.h"

#include <climits>

namespace Fenwix
{

namespace
{

// Bounds of a saved screen: more scenes than an episode has, and more items than a scene lists.
const int MAX_SCENES = 32;
const int MAX_ITEMS = 4096;
// A scene file counts its objects in 16 bits: no data set has an object index beyond.
const int MAX_OBJECT_INDEX = SHRT_MAX - 1;
const float MAX_CLICK_COUNT = 1000.0f;
// Every flag a scene object can carry: its file's byte and the transitions.
const int MAX_OBJECT_FLAGS = 0x3FF;

const char* const KEY_NAME = "mScreens.mName";
const char* const KEY_CHILD = "mScreens.mChildName";
const char* const KEY_INITIAL_CLUES = "mScreens.mInitialClues";
const char* const KEY_PUZZLE_LEVEL = "mScreens.mPuzzleLevel";
const char* const KEY_GAME = "mScreens.mSubEventListener";
const char* const KEY_CLUE_COUNT = "mScreens.mCluesCount";
const char* const KEY_OFFSCREEN = "mScreens.mObjectOffscreen";
const char* const KEY_FLAGS = "mScreens.mObjectFlags";
const char* const KEY_CLUE = "mScreens.mClues";
const char* const KEY_PICKED_UP = "mScreens.mCluesPickedup";
const char* const KEY_HINT = "mScreens.mCluesHint";

// One saved scene's objects and items, read whole before any is taken.
struct SavedScene_t
{
	std::vector<bool> mOffscreen;
	std::vector<int> mFlags;
	std::vector<int> mItems;
	std::vector<bool> mPickedUp;
	std::vector<bool> mHint;
	int mGame;
};

// The data set may have changed since the save and given the scene more objects or fewer: the
// saved objects are those whose keys run without a gap from 0, and only those the scene still has
// are read; an item whose object is gone is dropped. Every value read must be well-formed and in
// its range, and the two keys of an object come together.
void ReadSavedScene(SavedStateReader& theReader, int i, const ScnFile& theFile, SavedScene_t& theScene)
{
	int anObjects = static_cast<int>(theFile.objects.size());
	int aCount = theReader.Int(CSerialization::IP(KEY_CLUE_COUNT, i), 0, MAX_ITEMS);
	for (int j = 0; j < anObjects && theReader.Ok(); j++)
	{
		bool isSaved = theReader.Has(CSerialization::IP2(KEY_OFFSCREEN, i, j));
		if (!isSaved && theReader.Has(CSerialization::IP2(KEY_FLAGS, i, j)))
			theReader.Fail("object " + std::to_string(j) + " of scene " + theFile.name + " has flags but no visibility");
		if (!isSaved)
			break;
		theScene.mOffscreen.push_back(theReader.Bool(CSerialization::IP2(KEY_OFFSCREEN, i, j)));
		theScene.mFlags.push_back(theReader.Int(CSerialization::IP2(KEY_FLAGS, i, j), 0, MAX_OBJECT_FLAGS));
	}
	for (int k = 0; k < aCount && theReader.Ok(); k++)
	{
		int anItem = theReader.Int(CSerialization::IP2(KEY_CLUE, i, k), 0, MAX_OBJECT_INDEX);
		bool isPickedUp = theReader.Bool(CSerialization::IP2(KEY_PICKED_UP, i, k));
		bool isHint = theReader.Bool(CSerialization::IP2(KEY_HINT, i, k));
		if (anItem >= anObjects)
			continue;
		theScene.mItems.push_back(anItem);
		theScene.mPickedUp.push_back(isPickedUp);
		theScene.mHint.push_back(isHint);
	}
	// Written only while a game runs in the scene.
	theScene.mGame = 0;
	std::string aGameKey = CSerialization::IP(KEY_GAME, i);
	if (theReader.Has(aGameKey))
		theScene.mGame = theReader.Int(aGameKey, LISTENER_CHECKERS, LISTENER_ZODIAC);
}

} // namespace

bool ScreenSelect::save(CSerialization* theStore)
{
	theStore->WriteI("mActiveScreenID", mActiveScreenID);
	theStore->WriteI("mBackScreenID", mBackScreenID);
	theStore->WriteF("fClickTimeout", mMisclicks.Value());
	theStore->WriteB("bQuit2Menu", bQuit2Menu);
	theStore->WriteB("bSkip", bSkip);
	theStore->WriteB("bForceHiddenSymbol", bForceHiddenSymbol);
	theStore->WriteB("bPictureMode", bPictureMode);
	theStore->WriteI("mScreens.size", static_cast<int>(mScreens.size()));
	for (size_t anIndex = 0; anIndex < mScreens.size(); anIndex++)
	{
		const ScnFileInfo_s& anEntry = mScreens[anIndex];
		int i = static_cast<int>(anIndex);
		theStore->Write(CSerialization::IP(KEY_NAME, i), anEntry.mName);
		theStore->Write(CSerialization::IP(KEY_CHILD, i), anEntry.mChildName);
		theStore->WriteI(CSerialization::IP(KEY_INITIAL_CLUES, i), anEntry.mClues);
		theStore->WriteI(CSerialization::IP(KEY_PUZZLE_LEVEL, i), anEntry.mPuzzleLevel);
		if (anEntry.mSubEventListener != nullptr)
		{
			theStore->WriteI(CSerialization::IP(KEY_GAME, i), anEntry.mSubEventListener->mID);
			anEntry.mSubEventListener->save(theStore);
		}
		const ScnFile* aFile = anEntry.mFile;
		if (aFile == nullptr)
			continue;
		theStore->WriteI(CSerialization::IP(KEY_CLUE_COUNT, i), static_cast<int>(aFile->mItems.size()));
		for (size_t j = 0; j < aFile->objects.size(); j++)
		{
			const ScnObject& anObject = *aFile->objects[j];
			theStore->WriteB(CSerialization::IP2(KEY_OFFSCREEN, i, static_cast<int>(j)), anObject.bOffscreen);
			theStore->WriteI(CSerialization::IP2(KEY_FLAGS, i, static_cast<int>(j)), static_cast<int>(anObject.flags));
		}
		for (size_t k = 0; k < aFile->mItems.size(); k++)
		{
			const ScnObject& anItem = *aFile->objects[static_cast<size_t>(aFile->mItems[k])];
			theStore->WriteI(CSerialization::IP2(KEY_CLUE, i, static_cast<int>(k)), aFile->mItems[k]);
			theStore->WriteB(CSerialization::IP2(KEY_PICKED_UP, i, static_cast<int>(k)), anItem.bPickedup);
			theStore->WriteB(CSerialization::IP2(KEY_HINT, i, static_cast<int>(k)), anItem.bHint);
		}
	}
	return true;
}

bool ScreenSelect::load(CSerialization* theStore)
{
	return Load(*theStore, nullptr);
}

// A scene whose own files do not read is the data's fault, not the store's: the load is refused
// all the same, since play on an empty scene would be saved over the profile as less than it was.
bool ScreenSelect::Load(const CSerialization& theStore, std::string* theError, std::string* theUnreadFile)
{
	SavedStateReader aReader(theStore);
	int anActive = aReader.Int("mActiveScreenID", -1, MAX_SCENES - 1);
	int aBack = aReader.Int("mBackScreenID", -1, MAX_SCENES - 1);
	float aClicks = aReader.Float("fClickTimeout", 0.0f, MAX_CLICK_COUNT);
	bool bSavedSkip = aReader.Bool("bSkip");
	bool bSavedQuit = aReader.Bool("bQuit2Menu");
	bool bSavedPictureMode = aReader.Bool("bPictureMode");
	int aCount = aReader.Int("mScreens.size", 0, MAX_SCENES);
	if (anActive >= aCount)
		aReader.Fail("the active scene is not among the saved ones");
	for (int i = 0; i < aCount && aReader.Ok(); i++)
	{
		std::string aName = aReader.Text(CSerialization::IP(KEY_NAME, i));
		std::string aChild = aReader.Text(CSerialization::IP(KEY_CHILD, i));
		int anInitial = aReader.Int(CSerialization::IP(KEY_INITIAL_CLUES, i), 0, MAX_ITEMS);
		int aLevel = aReader.Int(CSerialization::IP(KEY_PUZZLE_LEVEL, i), 0, LISTENER_ZODIAC);
		if (aReader.Ok() && (!IsStoryScene(aName) || (!aChild.empty() && !IsStoryScene(aChild))))
			aReader.Fail("scene " + aName + " is not one of the story's");
		if (!aReader.Ok())
			break;
		int anIndex = AddScreen(aName, anInitial, aChild, aLevel);
		ScnFileInfo_s& anEntry = mScreens[static_cast<size_t>(anIndex)];
		mPlayer->RestoreSceneSettings(&anEntry);
		ScnFile& aFile = *anEntry.mFile;
		if (!aFile.mUnreadFile.empty())
		{
			aReader.Fail("scene " + aName + " does not load: its file " + aFile.mUnreadFile + " does not read");
			if (theUnreadFile != nullptr)
				*theUnreadFile = aFile.mUnreadFile;
			break;
		}
		SavedScene_t aSaved;
		ReadSavedScene(aReader, i, aFile, aSaved);
		if (!aReader.Ok())
			break;
		for (size_t j = 0; j < aSaved.mOffscreen.size(); j++)
		{
			aFile.objects[j]->bOffscreen = aSaved.mOffscreen[j];
			aFile.objects[j]->flags = static_cast<uint32_t>(aSaved.mFlags[j]);
		}
		aFile.mItems = aSaved.mItems;
		anEntry.mClues = 0;
		for (size_t k = 0; k < aSaved.mItems.size(); k++)
		{
			ScnObject& anItem = *aFile.objects[static_cast<size_t>(aSaved.mItems[k])];
			anItem.bPickedup = aSaved.mPickedUp[k];
			anItem.bHint = aSaved.mHint[k];
		}
		for (int anItem : aFile.mItems)
		{
			if (!aFile.objects[static_cast<size_t>(anItem)]->bPickedup)
				anEntry.mClues++;
		}
		if (aSaved.mGame != 0)
			anEntry.mSubEventListener = mPlayer->FindPuzzle(aSaved.mGame);
		// The snake hunt starts again from the first snake.
		if (mPlayer->mActiveChapterID == 2 && mPlayer->mActiveEpisodeID == 8 && aFile.FindObjByName("snake_1"))
		{
			aFile.HideItems("snake");
			ScnObject& aFirst = *aFile.FindObjByName("snake_1");
			aFirst.bOffscreen = false;
			aFirst.bPickedup = false;
			aFile.mItems.clear();
			aFile.AddManualItem("snake_1");
		}
	}
	if (!aReader.Ok())
	{
		if (theError != nullptr)
			*theError = aReader.Error();
		return false;
	}
	mActiveScreenID = anActive;
	mBackScreenID = aBack;
	mMisclicks.SetValue(aClicks);
	bSkip = bSavedSkip;
	bQuit2Menu = bSavedQuit;
	bPictureMode = bSavedPictureMode;
	for (ScnFileInfo_s& anEntry : mScreens)
	{
		int aLeft = anEntry.mClues;
		if (IsEntry(anEntry.mChildID))
			aLeft += mScreens[static_cast<size_t>(anEntry.mChildID)].mClues;
		if (anEntry.mObjectID != -1 && aLeft == 0 && anEntry.mPuzzleLevel == 0)
		{
			objects[static_cast<size_t>(anEntry.mObjectID)]->mAlpha = 0;
			objects[static_cast<size_t>(anEntry.mObjectID)]->bProjected = false;
		}
	}
	InitScreen(mActiveScreenID);
	SetActiveScreen(mActiveScreenID);
	if (ScnObject* aButton = PanelObject("Destination"))
		aButton->bOffscreen = !MultipleScreens();
	return true;
}

} // namespace Fenwix
