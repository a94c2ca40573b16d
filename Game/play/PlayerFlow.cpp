/*
 * Carries the game through the story. Entering an episode sets up the investigation screen, runs
 * the script's steps in order and then shows the objective; ending one may first lead through a
 * diary puzzle before the next is entered. The two call each other: the end of an episode enters
 * the following one, and a script step can itself ask for an end. They share the active chapter
 * and episode numbers, which the keys of texts and puzzles and the choice of scene settings are
 * taken from, so these numbers must be set before anything is looked up.
 */
#include "play/Player.h"

#include "journal/DiaryPages.h"
#include "play/EpisodeRules.h"
#include "play/PlayHost.h"
#include "play/SceneSettings.h"
#include "play/ScreenSelect.h"
#include "play/SnakeHunt.h"
#include "play/StoryScript.h"
#include "scenes/Intro.h"
#include "shell/ShellApp.h"

#include <algorithm>

namespace Fenwix
{

void Player::ChapterSelected(int theChapter, int theEpisode)
{
	if (mHost == nullptr)
		return;
	// A refused end belonged to the episode being left; kept, it would end the new one.
	bAllCluesFoundPending = false;
	EraseTip("TIP_HINT");
	fHint = 1.0f;
	fBlinkHint = 0.0f;
	if (EpisodeTurnsPage(theChapter, theEpisode))
		mApp->PageEffect(this);
	// Going back to an earlier chapter locks nothing: selecting 1 after 3 leaves 3.
	mChaptersUnlocked = std::max(mChaptersUnlocked, theChapter);
	fTipTimeout = 0.0f;
	// Episodes of one chapter share the screen, so its scenes carry over. The test has to come
	// before mActiveChapterID is overwritten below.
	if (mScreenSelect == nullptr || theChapter != mActiveChapterID)
	{
		DropScreen();
		mScreenSelect = new ScreenSelect(mApp, this);
		mActiveEventListener = mScreenSelect;
	}
	// Set before the steps run, since the settings and end-of-episode steps read both numbers.
	mActiveChapterID = theChapter;
	mActiveEpisodeID = theEpisode;
	bool bSkipReactivation = false;
	if (const StoryEpisode_s* anEpisode = FindStoryEpisode(theChapter, theEpisode))
	{
		for (const StoryStep_s& aStep : anEpisode->mSteps)
		{
			if (!RunStoryStep(aStep, &bSkipReactivation))
				return;
		}
	}
	// Made active again, every scene's clues are counted afresh.
	if (!bSkipReactivation && mScreenSelect != nullptr)
		mScreenSelect->SetActiveScreen(mScreenSelect->mActiveScreenID);
	ShowObjective(theChapter, theEpisode);
}

// Frame and caption steps use mIntro unchecked, so the script has to make a cut-scene before them.
// Kinds not listed here are scene steps.
bool Player::RunStoryStep(const StoryStep_s& theStep, bool* theSkipReactivation)
{
	switch (theStep.mKind)
	{
	case STORY_NEW_DIARY:
		mHost->NewDiary();
		break;
	case STORY_DROP_SCREEN:
		DropScreen();
		break;
	case STORY_NEW_CUT_SCENE:
		NewCutScene();
		break;
	case STORY_FRAME:
		mIntro->AddFrame(theStep.mName.c_str(), theStep.mEffect, nullptr, theStep.mTrack);
		break;
	case STORY_CAPTION:
	{
		std::string aTitle = mIntro->ChapterDayLoc(theStep.mCaption[0], theStep.mCaption[1], theStep.mCaption[2]);
		mIntro->AddFrame("", NONE, aTitle.c_str(), theStep.mTrack);
		break;
	}
	case STORY_TEXT_FRAME:
		mIntro->AddFrame("", NONE, theStep.mName.c_str(), theStep.mTrack);
		break;
	// The cut-scene becomes the active screen only here, after the steps before it have filled it.
	case STORY_PLAY_CUT_SCENE:
		mActiveEventListener = mIntro;
		mHost->AddStoryPages(mIntro);
		break;
	case STORY_TIMER:
		SetTime(45);
		break;
	case STORY_PICTURE_MODE:
		if (mScreenSelect != nullptr)
			mScreenSelect->bPictureMode = true;
		break;
	case STORY_SCENE_FINISHED:
		if (mScreenSelect != nullptr)
			mScreenSelect->bAllCluesFound = true;
		break;
	case STORY_SKIP_REACTIVATION:
		*theSkipReactivation = true;
		break;
	// With -1 as the episode, the next end of an episode counts up to 0 and enters the new
	// chapter's first. The chapter number then already matches, so ChapterSelected keeps the
	// screen unless a step has dropped it.
	case STORY_CHAPTER_CHANGE:
		mActiveChapterID = theStep.mValue;
		mActiveEpisodeID = -1;
		break;
	// May enter the next episode before it returns, so ChapterSelected can run nested inside its
	// own step loop.
	case STORY_ALL_CLUES_FOUND:
		AllCluesFound();
		break;
	case STORY_END_OF_STORY:
		mActiveChapterID = -1;
		mActiveEpisodeID = -1;
		mHost->ShowMenu();
		// Stops the remaining steps, the reactivation and the objective, none of which apply once
		// the menu is shown.
		return false;
	default:
		RunSceneStep(theStep);
		break;
	}
	return true;
}

// A step naming a scene the list lacks does nothing.
void Player::RunSceneStep(const StoryStep_s& theStep)
{
	if (mScreenSelect == nullptr)
		return;
	ScreenSelect& aScreen = *mScreenSelect;
	// Handled before the lookup, because a scene being added needs no index in the list yet.
	if (theStep.mKind == STORY_ADD_SCENE)
	{
		aScreen.AddScreen(theStep.mName, 0, "", 0);
		return;
	}
	int anIndex = StorySceneIndex(theStep, static_cast<int>(aScreen.mScreens.size()));
	if (anIndex == -1)
		return;
	// Refers into the list, so the step that erases a scene returns without touching the entry
	// again.
	ScnFileInfo_s& anEntry = aScreen.mScreens[static_cast<size_t>(anIndex)];
	switch (theStep.mKind)
	{
	case STORY_ERASE_SCENE:
		aScreen.EraseScreen(anIndex);
		return;
	case STORY_ACTIVE:
		aScreen.SetActiveScreen(anIndex);
		return;
	case STORY_GAME:
		anEntry.mPuzzleLevel = theStep.mValue;
		return;
	case STORY_SETTINGS:
		RestoreSceneSettings(&anEntry);
		return;
	default:
		break;
	}
	// The steps above work on the list entry; those below change the scene's loaded file and need
	// one.
	if (anEntry.mFile == nullptr)
		return;
	ScnFile& aFile = *anEntry.mFile;
	const char* aName = theStep.mName.c_str();
	switch (theStep.mKind)
	{
	case STORY_CLEAR:
		aFile.mItems.clear();
		break;
	case STORY_HIDE:
		aFile.HideItems(aName);
		break;
	case STORY_SHOW:
		aFile.ShowItems(aName);
		break;
	case STORY_RESET:
		aFile.ResetItems(aName);
		break;
	case STORY_ADD_ITEM:
		aFile.AddManualItem(aName);
		break;
	case STORY_FILL:
		aFile.FillItems(theStep.mValue, false);
		break;
	default:
		break;
	}
}

void Player::DropScreen()
{
	// The screen's games go with it, once nothing of them runs any more.
	mPuzzlesToErase.insert(mPuzzlesToErase.end(), mPuzzlesInProgress.begin(), mPuzzlesInProgress.end());
	// The games now belong to mPuzzlesToErase; left here as well, they would be deleted twice.
	mPuzzlesInProgress.clear();
	if (mScreenSelect == nullptr)
		return;
	if (mActiveEventListener == mScreenSelect)
		mActiveEventListener = nullptr;
	mScreenSelect->SilenceScenes();
	mDroppedScreens.emplace_back(mScreenSelect);
	mScreenSelect = nullptr;
}

void Player::NewCutScene()
{
	// The old cut-scene is deleted at once, unlike a dropped screen, so the active pointer must
	// let go of it first.
	if (mActiveEventListener == mIntro)
		mActiveEventListener = nullptr;
	delete mIntro;
	mIntro = new Intro(mApp, 0, false);
}

void Player::ShowObjective(int theChapter, int theEpisode)
{
	// An episode without an objective text gets no clue either.
	FenwixString aText = mApp->GetString(EpisodeKey(theChapter, theEpisode, "OBJECTIVE"));
	if (aText.empty())
		return;
	FenwixString aHeader = mApp->GetString(EpisodeKey(theChapter, theEpisode, "OBJECTIVE_HEADER"));
	if (aHeader.empty())
		aHeader = mApp->GetString("newobjective");
	// The diary looks the clue's text up by its id when it shows the page.
	std::string aClue = EpisodeKey(theChapter, theEpisode, "CLUE");
	if (!mApp->GetString(aClue).empty())
		mHost->Journal()->InsertClue(aClue);
	mApp->ShowMessage(aText, aHeader, false);
}

void Player::AllCluesFound()
{
	if (mHost == nullptr)
		return;
	if (mApp->IsMessageBox())
	{
		bAllCluesFoundPending = true;
		return;
	}
	bAllCluesFoundPending = false;
	// Nothing is marked pending here, so the end has to be asked for again once the snakes are
	// caught.
	if (SnakesToCatch())
		return;
	// Lifts the pause that OpenEpisodePuzzle set on an earlier pass.
	mPaused = 0;
	std::string aPuzzle = mApp->GetString(EpisodePuzzleKey(mActiveChapterID, mActiveEpisodeID));
	EpisodeEndState_s aState = {};
	aState.bDiaryPuzzle = !aPuzzle.empty();
	aState.bPuzzlesInProgress = PuzzlesInProgress();
	// Any game in progress counts as found, whatever its name.
	aState.bPuzzleFound = FindPuzzle(aPuzzle) != nullptr || !mPuzzlesInProgress.empty();
	aState.bDiaryOpen = mHost->IsDiaryShown();
	switch (DecideEpisodeEnd(aState))
	{
	case EPISODE_END_PUZZLE_DONE:
		ErasePuzzles();
		mHost->Journal()->InsertPuzzle("");
		break;
	case EPISODE_END_NEXT:
		break;
	case EPISODE_END_OPEN_PUZZLE:
		OpenEpisodePuzzle();
		return;
	default:
		// The player has a game or the diary to finish first.
		return;
	}
	// Read before the episode number goes up, since the text's key is built from it.
	FenwixString aText = AllCluesFoundText();
	if (!aText.empty())
		mApp->ShowMessage(aText, mApp->GetString("TIP16_HEADER"), false);
	mActiveEpisodeID++;
	ChapterSelected(mActiveChapterID, mActiveEpisodeID);
	// Reported only after the new episode has been entered.
	mHost->ReachedCheckpoint();
}

// The diary opens on the episode's puzzle pages, which make the puzzle as they are drawn; once the
// diary has closed, the investigation screen asks for the end of the episode again.
void Player::OpenEpisodePuzzle()
{
	mHost->Journal()->InsertPuzzle(EpisodePuzzleKey(mActiveChapterID, mActiveEpisodeID));
	mPaused = 1;
	int aJournalX = 0;
	int aJournalY = 0;
	if (mScreenSelect != nullptr)
		mScreenSelect->JournalPoint(&aJournalX, &aJournalY);
	mHost->OpenDiary(aJournalX, aJournalY);
}

std::string Player::AllCluesFoundText()
{
	return mApp->GetString(EpisodeKey(mActiveChapterID, mActiveEpisodeID, "COMPLETE"));
}

void Player::RestoreSceneSettings(ScnFileInfo_s* theScene)
{
	if (theScene == nullptr || theScene->mFile == nullptr)
		return;
	// The row depends on the active chapter and episode as well as the scene's name; without one
	// the scene stays as it is.
	const SceneSettings_s* aRow = FindSceneSettings(theScene->mName, mActiveChapterID, mActiveEpisodeID);
	if (aRow != nullptr)
		ApplySceneSettings(*theScene->mFile, *aRow);
}

} // namespace Fenwix
