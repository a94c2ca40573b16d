#include "play/Player.h"

#include "common/Corvane.h"
#include "diary/DiaryPages.h"
#include "platform/CaseCompare.h"
#include "play/PlayHost.h"
#include "play/PuzzleActivation.h"
#include "play/ScreenSelect.h"
#include "play/SnakeHunt.h"
#include "play/StoryScript.h"
#include "scenes/ScnFile.h"
#include "shell/BigMessage.h"
#include "shell/GameApp.h"

#include <cstdlib>

namespace Fenwix
{

namespace
{

// With one scene to play the journal button stands this much left of its place.
const int JOURNAL_SHIFT = 30;
const char* const CHEST_CLUE = "prism_at_crypt";
const char* const WRITING = "Writing";
const float QUAKE_SECONDS = 3.0f;
// The basement slides down half its height.
const float BASEMENT_SLIDE = 0.5f;
// The treasury's skulls and the library's books, and the library's other items.
const int LIBRARY_SERIES = 10;
const int LIBRARY_FILL = 11;

bool IsObjectOf(const ScnFile* theFile, int theIndex)
{
	return theFile != nullptr && theIndex >= 0 && theIndex < static_cast<int>(theFile->objects.size());
}

// Whether every other object of theFile sharing the object's original name (decorations aside) is
// picked up and gone.
bool IsGroupComplete(ScnFile& theFile, int theIndex)
{
	const std::string& aGroup = theFile.objects[static_cast<size_t>(theIndex)]->mOriginalObjectName;
	for (size_t i = 0; i < theFile.objects.size(); i++)
	{
		const ScnObject& anObject = *theFile.objects[i];
		if (static_cast<int>(i) == theIndex || (anObject.flags & ScnObject::FLAG_EFFECT) != 0 ||
		    stricmp(anObject.mOriginalObjectName.c_str(), aGroup.c_str()) != 0)
			continue;
		if (!anObject.bPickedup || !anObject.bOffscreen)
			return false;
	}
	return true;
}

} // namespace

// In order: the snake hunt's next flash, the story's sliding and fading chains, a mini-game whose
// activation objects are all found, the object's clue, and the treasury's writing. Message boxes
// and games opened here run further steps of the game, which may change the scene lists: after
// each, the object is looked up again by its index.
void Player::OnPickup(ScnFile* theFile, int theIndex)
{
	if (mHost == nullptr || mScreenSelect == nullptr || !IsObjectOf(theFile, theIndex))
		return;
	const ScnObject& anObject = *theFile->objects[static_cast<size_t>(theIndex)];
	if (anObject.bPickedup && IsSnakeEpisode(mActiveChapterID, mActiveEpisodeID))
	{
		fLightingTimeout = 2.0f * static_cast<float>(rand() % 255) / 255.0f + 0.1f;
		mScreenSelect->bAllCluesFound = true;
	}
	if (!RunObjectChains(*theFile, theIndex) || !IsObjectOf(theFile, theIndex))
		return;
	ActivateGame(*theFile, theIndex);
	if (mScreenSelect == nullptr || !IsObjectOf(theFile, theIndex))
		return;
	GiveObjectClue(*theFile, theIndex);
	if (mScreenSelect == nullptr || !IsObjectOf(theFile, theIndex))
		return;
	if (stricmp(theFile->objects[static_cast<size_t>(theIndex)]->mOriginalObjectName.c_str(), WRITING) == 0)
		OpenLibrary(*theFile);
}

bool Player::RunObjectChains(ScnFile& theFile, int theIndex)
{
	ScnObject* anObject = theFile.objects[static_cast<size_t>(theIndex)].get();
	if ((anObject->flags & ScnObject::FLAG_SLIDE_DOWN) != 0)
	{
		if (anObject == theFile.FindObjByName("WALL"))
		{
			if (ScnObject* aTreasure = theFile.FindObjByName("TREASURE"))
			{
				aTreasure->bOffscreen = false;
				aTreasure->flags |= ScnObject::FLAG_FADE_IN;
			}
			mApp->PlaySample(SOUND_TREASURE);
		}
		else if (anObject == theFile.FindObjByName("SHELF"))
		{
			mScreenSelect->SpawnPuzzle();
			return mScreenSelect != nullptr;
		}
	}
	if ((anObject->flags & ScnObject::FLAG_FADE_IN) != 0 && anObject == theFile.FindObjByName("Chest_open"))
	{
		FenwixString aText = mApp->GetString(CHEST_CLUE);
		if (aText.empty())
			return true;
		mHost->Journal()->InsertClue(CHEST_CLUE);
		BigMessage::showMessageDialog(aText, mApp->GetString("foundclue"), false);
		return mScreenSelect != nullptr;
	}
	return true;
}

// The active scene's game opens once the objects its activation entries name are found; Simon's
// shelf slides down first and the zodiac's basement opens after a quake.
void Player::ActivateGame(ScnFile& theFile, int theIndex)
{
	ScnFileInfo_s* anEntry = mScreenSelect->ActiveEntry();
	const char* aGame = anEntry != nullptr ? ActivationGameName(anEntry->mPuzzleLevel) : nullptr;
	if (aGame == nullptr || FindPuzzle(aGame) != nullptr)
		return;
	auto aLookup = [this](const std::string& theId) { return mApp->GetString(theId); };
	if (!ActivationComplete(theFile, aGame, aLookup))
		return;
	ScnObject& anObject = *theFile.objects[static_cast<size_t>(theIndex)];
	if (anEntry->mPuzzleLevel == LISTENER_SIMON)
	{
		if (ScnObject* aShelf = theFile.FindObjByName("SHELF"))
			aShelf->flags |= ScnObject::FLAG_SLIDE_DOWN;
		return;
	}
	if (anEntry->mPuzzleLevel == LISTENER_ZODIAC && (anObject.flags & ScnObject::FLAG_FADE_IN) == 0)
	{
		OpenBasement(theFile, anObject);
		return;
	}
	mScreenSelect->SpawnPuzzle();
}

void Player::OpenBasement(ScnFile& theFile, ScnObject& theObject)
{
	ScnObject* aBasement = theFile.FindObjByName("BASEMENT");
	if ((theObject.flags & ScnObject::FLAG_SLIDE_DOWN) == 0)
	{
		theFile.fQuakeTime = QUAKE_SECONDS;
		if (aBasement != nullptr)
		{
			aBasement->flags |= ScnObject::FLAG_SLIDE_DOWN;
			aBasement->fSlideRange = BASEMENT_SLIDE;
		}
		mApp->PlaySample(SOUND_WALL);
		return;
	}
	if (&theObject != aBasement)
		return;
	aBasement->bOffscreen = false;
	aBasement->mAlpha = 255;
	aBasement->bProjected = false;
	for (const char* aName : {"Puzzle_1", "Puzzle_2"})
	{
		if (ScnObject* aPiece = theFile.FindObjByName(aName))
		{
			aPiece->mAlpha = 0;
			aPiece->bProjected = false;
			aPiece->flags |= ScnObject::FLAG_FADE_IN;
		}
	}
	mApp->PlaySample(SOUND_WALL);
}

// A found object whose clue id "<type>_at_<scene>" has a text becomes a clue; otherwise the last
// found of a group gives the group's clue "all_<original name>_at_<scene>". Only a found object
// gives it: objects of the group's name that a story effect fades out afterwards (the valves the
// pipes' win takes away) report too, each with the group complete, and would give it again.
void Player::GiveObjectClue(ScnFile& theFile, int theIndex)
{
	std::string aClue = StringToLower(std::string(theFile.GetObjectName(theIndex)) + "_at_" + theFile.name);
	FenwixString aText = mApp->GetString(aClue);
	if (!aText.empty())
	{
		GiveClue(aClue, aText);
		return;
	}
	const ScnObject& anObject = *theFile.objects[static_cast<size_t>(theIndex)];
	if (!anObject.bPickedup)
		return;
	aClue = StringToLower("all_" + anObject.mOriginalObjectName + "_at_" + theFile.name);
	aText = mApp->GetString(aClue);
	if (!aText.empty() && IsGroupComplete(theFile, theIndex))
		GiveClue(aClue, aText);
}

// The writing found, skulls join the treasury's items and the library opens with Simon behind its
// books.
void Player::OpenLibrary(ScnFile& theFile)
{
	for (int n = 1; n <= LIBRARY_SERIES; n++)
		theFile.AddManualItem(("Skull_" + std::to_string(n)).c_str());
	int aLibrary = mScreenSelect->AddScreen(STORY_LIBRARY_SCENE, 0, "", 0);
	ScnFileInfo_s& anEntry = mScreenSelect->mScreens[static_cast<size_t>(aLibrary)];
	if (anEntry.mFile != nullptr)
	{
		for (int n = 1; n <= LIBRARY_SERIES; n++)
			anEntry.mFile->AddManualItem(("Book_" + std::to_string(n)).c_str());
		anEntry.mFile->FillItems(LIBRARY_FILL, false);
	}
	anEntry.mPuzzleLevel = LISTENER_SIMON;
	RestoreSceneSettings(&anEntry);
	mScreenSelect->SetActiveScreen(mScreenSelect->mActiveScreenID);
}

void Player::GiveClue(const std::string& theClue, const std::string& theText)
{
	mHost->Journal()->InsertClue(theClue);
	BigMessage::showMessageDialog(theText, mApp->GetString("foundclue"), false);
	if (TipShown("TIP_DIARY") || mScreenSelect == nullptr)
		return;
	int aJournalX = 0;
	int aJournalY = 0;
	mScreenSelect->JournalPoint(&aJournalX, &aJournalY);
	Tip("TIP_DIARY", aJournalX, aJournalY, 0.1f);
}

} // namespace Fenwix
