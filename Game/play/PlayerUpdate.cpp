/*
 * Runs the game one step at a time and hands drawing and input to whatever is in front. Update
 * first lets the play clock and tips run if nothing blocks them, then handles pausing, the
 * countdown and a finished intro, and at last gives the step either to the open dialogs or to the
 * active listener. Draw and the mouse handlers follow the same dialogs, while keys go straight to
 * the active listener. These paths share mPaused, the shade level mPausedLevel, the tip delay
 * fTipTimeout and mCallDepth, which tells Update whether another call into the Player is still
 * running.
 */
#include "play/Player.h"

#include "common/CheatMode.h"
#include "common/Corvane.h"
#include "graphics/Graphics.h"
#include "journal/DiaryPages.h"
#include "play/PlayClock.h"
#include "play/PlayHost.h"
#include "play/ScreenSelect.h"
#include "play/SnakeHunt.h"
#include "play/TipSchedule.h"
#include "scenes/Intro.h"
#include "shell/ShellApp.h"
#include "shell/Tooltip.h"
#include "sound/MusicInterface.h"

#include <algorithm>
#include <cstdlib>

namespace Fenwix
{

namespace
{

// Counts a call into the Player for as long as it runs.
class CallScope
{
public:
	// Holding a reference ties the count to the scope, so the early returns in Update lower it
	// again too.
	explicit CallScope(int& theDepth) : mDepth(theDepth) { mDepth++; }
	~CallScope() { mDepth--; }
	CallScope(const CallScope&) = delete;
	CallScope& operator=(const CallScope&) = delete;

private:
	int& mDepth;
};

// One unit of theFrac is 0.01 second, so at 2 per unit the shade needs 100 units, one second, to
// reach 200.
const float PAUSE_SHADE_MAX = 200.0f;
const float PAUSE_SHADE_PER_STEP = 2.0f;
const float SNAKE_FADE_PER_STEP = 2.0f;

} // namespace

CEventListener* Player::OpenDialog()
{
	if (mHost == nullptr)
		return nullptr;
	if (CEventListener* anOptions = mHost->OptionsDialog())
		return anOptions;
	return mHost->GameModeDialog();
}

bool Player::IsFreeToRun()
{
	// Reads mHost without a null test, so callers must have a host; Update returns before this
	// when there is none.
	return mPaused == 0 && !mApp->IsTooltip() && !mApp->IsMessageBox() && !mHost->IsDiaryShown() &&
	       mHost->OptionsDialog() == nullptr && !mHost->IsMenuDialogOpen() && mIntro == nullptr;
}

void Player::Update(float theFrac)
{
	// Must come before aScope raises the count. A nested Update finds the count above 0 and leaves
	// erased objects to a later outermost step, since the outer call may still be using them.
	if (mCallDepth == 0)
		DeleteErased();
	CallScope aScope(mCallDepth);
	if (mHost == nullptr)
		return;
	float aSeconds = 0.01f * theFrac;
	if (IsFreeToRun())
	{
		ChooseGameMode();
		// Asked again because ChooseGameMode may just have shown the menu; play time stands still
		// there.
		if (!mHost->IsMenuShown())
			fGlobalTime += aSeconds;
		TimerTick(static_cast<int>(fGlobalTime));
		RunTip(aSeconds);
	}
	if (mHost->IsMenuShown())
		return;
	if (bAllCluesFoundPending && !mApp->IsMessageBox() && OpenDialog() == nullptr)
		AllCluesFound();
	// Pause state 1 calls for the options dialog. An open diary also sets state 1 just below, so
	// it is excluded here and no dialog opens over it.
	if (mPaused == 1 && mHost->OptionsDialog() == nullptr && !mHost->IsDiaryShown())
		Quit2MainMenu();
	if (mHost->IsDiaryShown() && mPaused == 0)
		mPaused = 1;
	// When the time runs out the chapter has been started again, so the rest of this step is
	// dropped.
	if (RunClock(aSeconds, theFrac))
		return;
	// Stopping at exactly 0 matters: RunClock waits while mPausedLevel differs from 0, so after a
	// pause the countdown resumes when the shade has fully gone.
	if (mPaused == 0)
		mPausedLevel = std::max(mPausedLevel - PAUSE_SHADE_PER_STEP * theFrac, 0.0f);
	else
		mPausedLevel = std::min(mPausedLevel + PAUSE_SHADE_PER_STEP * theFrac, PAUSE_SHADE_MAX);
	if (mIntro != nullptr && mIntro->Finished())
		EndCutScene();
	CEventListener* anOptions = mHost->OptionsDialog();
	CEventListener* aGameMode = mHost->GameModeDialog();
	if (anOptions != nullptr || aGameMode != nullptr)
	{
		// The dialogs count in seconds, as they do over the menu.
		if (anOptions != nullptr)
			anOptions->Update(aSeconds);
		if (aGameMode != nullptr)
			aGameMode->Update(aSeconds);
		// The active listener gets no step while a dialog is open, which keeps the scene under it
		// still.
		return;
	}
	if (IsSnakeEpisode(mActiveChapterID, mActiveEpisodeID))
		RunSnakeHunt(aSeconds, theFrac);
	if (mActiveEventListener != nullptr)
		mActiveEventListener->Update(theFrac);
}

ScnFile* Player::SnakeScene()
{
	if (mScreenSelect == nullptr || mScreenSelect->mScreens.empty())
		return nullptr;
	return mScreenSelect->mScreens.front().mFile;
}

bool Player::SnakesToCatch()
{
	ScnFile* aScene = IsSnakeEpisode(mActiveChapterID, mActiveEpisodeID) ? SnakeScene() : nullptr;
	return aScene != nullptr && SnakesLeft(*aScene, 1, SNAKE_COUNT) > 0;
}

// The listed snake fades in; a while after each find, thunder and a flash show the next one.
void Player::RunSnakeHunt(float theSeconds, float theFrac)
{
	ScnFile* aScene = SnakeScene();
	if (aScene == nullptr)
		return;
	if (!aScene->mItems.empty())
	{
		// The front of mItems is an index into objects, so it is checked against the range before
		// use.
		int anItem = aScene->mItems.front();
		if (anItem >= 0 && anItem < static_cast<int>(aScene->objects.size()))
		{
			ScnObject& aSnake = *aScene->objects[static_cast<size_t>(anItem)];
			if (!aSnake.bPickedup && !aSnake.bOffscreen)
			{
				aSnake.mAlpha = std::min(aSnake.mAlpha + SNAKE_FADE_PER_STEP * theFrac, 255.0f);
				aSnake.bProjected = false;
			}
		}
	}
	// A timeout of 0 means that no flash is due; a pause holds the remaining time.
	if (mPaused != 0 || fLightingTimeout <= 0.0f)
		return;
	fLightingTimeout -= theSeconds;
	if (fLightingTimeout > 0.0f)
		return;
	fLightingTimeout = 0.0f;
	// The remainder runs from 0 to 254, giving a strength from 1 to just under 3: 127 gives 254 /
	// 255 + 1, about 2.
	aScene->fLightingEffect = 2.0f * static_cast<float>(rand() % 255) / 255.0f + 1.0f;
	aScene->fLightingAnimTimeout = 0.0f;
	mApp->PlaySample(rand() % 100 < 51 ? SOUND_THUNDER2 : SOUND_THUNDER1);
	aScene->mItems.clear();
	std::vector<bool> aPicked;
	// Numbering starts at 2, so the first element of aPicked stands for snake 2. A snake the scene
	// lacks is entered as picked.
	for (int n = 2; n <= SNAKE_COUNT; n++)
	{
		const ScnObject* aSnake = aScene->FindObjByName(SnakeName(n).c_str());
		aPicked.push_back(aSnake == nullptr || aSnake->bPickedup);
	}
	int aNext = NextSnake(aPicked, rand());
	if (aNext == 0)
		return;
	std::string aName = SnakeName(aNext);
	if (ScnObject* aSnake = aScene->FindObjByName(aName.c_str()))
	{
		// The snake starts clear but on screen: the fade at the top of this function passes over
		// objects that are off screen.
		aSnake->mAlpha = 0;
		aSnake->bOffscreen = false;
		aSnake->bProjected = false;
		aScene->AddManualItem(aName.c_str());
	}
}

// The first time the game runs, the player chooses timed or relaxed play.
void Player::ChooseGameMode()
{
	if (mHost->IsMenuShown() || !bSelectGameMode || mHost->GameModeDialog() != nullptr)
		return;
	// State 2 pauses play without making Update open the options dialog, as state 1 would.
	mPaused = 2;
	int aResult = mHost->ShowGameModeDialog(this);
	// Result 1 clears bSelectGameMode, so the question is not put again. Other results leave it
	// set, and the dialog returns the next time play is free.
	if (aResult == 1)
	{
		bSelectGameMode = false;
		mApp->ShowMessage(mApp->GetString("CHAPTER_0_1_OBJECTIVE_INACTIVE"),
		                              mApp->GetString("newobjective"), false);
	}
	else if (aResult == 2)
	{
		if (mApp->Music() != nullptr)
		{
			mApp->Music()->FadeOutAll(true, 0.004);
			mApp->Music()->FadeIn(0, 0, 0.002, false);
		}
		mApp->PageEffect(mActiveEventListener);
		mHost->ShowMenu();
	}
	mPaused = 0;
}

void Player::RunTip(float theSeconds)
{
	if (fTipTimeout <= 0.0f)
		return;
	fTipTimeout -= theSeconds;
	if (fTipTimeout > 0.0f)
		return;
	// Cleared before the tooltip opens, so that the same tip is not shown again by a later step.
	fTipTimeout = 0.0f;
	mApp->ShowTooltip(mApp->GetString(mTip), mApp->GetString("TIP"), mTipX, mTipY);
}

TipState_s Player::TipStateOf(ScreenSelect* theScreen, int theSeconds)
{
	TipState_s aState = {};
	aState.bMenuShown = mHost->IsMenuShown();
	aState.bDiaryOpen = mHost->IsDiaryShown();
	aState.bRelaxedMode = bRelaxedMode;
	aState.bTipPending = fTipTimeout > 0.0f;
	aState.bHintFull = fHint >= 1.0f;
	aState.mChapter = mActiveChapterID;
	aState.mPlaySeconds = theSeconds;
	aState.bDestinationTipsShown = TipShown("TIP_DESTINATION") && TipShown("TIP_DESTINATION_1");
	ScnFileInfo_s* anActive = theScreen != nullptr ? theScreen->ActiveEntry() : nullptr;
	// Without an active scene the remaining fields keep their zero values and bScreen stays false.
	if (anActive == nullptr)
		return aState;
	aState.bScreen = true;
	aState.fLastFoundObject = theScreen->fLastFoundObject;
	aState.bDestinationSelect = theScreen->bDestinationSelect;
	aState.bCluesLeft = anActive->mClues > 0;
	aState.bSceneGame = ScreenSelect::HasGame(*anActive);
	aState.mSceneCount = static_cast<int>(theScreen->mScreens.size());
	if (ScnObject* aButton = theScreen->PanelObject("Destination"))
	{
		aState.bDestinationVisible = !aButton->bOffscreen;
		// Panel objects have positions within the panel; adding its offset gives the place on the
		// screen.
		aState.mDestinationX = static_cast<int>(aButton->x + theScreen->mMenu->mOffsetX);
		aState.mDestinationY = static_cast<int>(aButton->y);
	}
	return aState;
}

void Player::TimerTick(int theSeconds)
{
	for (const DueTip_s& aTip : DueTips(TipStateOf(mScreenSelect, theSeconds)))
	{
		// The hint's idle time starts again with its tip.
		if (Tip(aTip.mTip, aTip.mX, aTip.mY, aTip.mDelay) && mScreenSelect != nullptr &&
		    std::string(aTip.mTip) == "TIP_HINT")
			mScreenSelect->fLastFoundObject = 0.0f;
		if (aTip.bRepeats)
			EraseTip(aTip.mTip);
	}
}

// Returns true just when the countdown has ended and TimeOut has run. The hint meter refills
// first, so it fills in relaxed play too, where the countdown is skipped.
bool Player::RunClock(float theSeconds, float theFrac)
{
	ScnFileInfo_s* anActive = mScreenSelect != nullptr ? mScreenSelect->ActiveEntry() : nullptr;
	if ((mTime <= 0.0f && mCurrentTime <= 0.0f) || mApp->IsMessageBox() || mApp->IsTooltip() ||
	    mPausedLevel != 0.0f || anActive == nullptr || anActive->mSubEventListener != nullptr)
		return false;
	if (RefillHintMeter(fHint, fBlinkHint, theSeconds, gCheatMode != 0))
	{
		mApp->PlaySample(SOUND_TIMBALS);
		mScreenSelect->fLastFoundObject = 0.0f;
	}
	if (bRelaxedMode || !RunCountdown(mTime, mCurrentTime, theFrac))
		return false;
	TimeOut();
	return true;
}

// The chapter starts again from its first episode, with a new diary.
void Player::TimeOut()
{
	// The diary is renewed before the chapter is selected again, and the story and clues are
	// updated last, when the chapter is back at episode 0.
	mTime = 0.0f;
	mApp->ShowMessage(mApp->GetString("STATUS0_TEXT"), mApp->GetString("STATUS0_HEADER"), false);
	mApp->PageEffect(this);
	mHost->NewDiary();
	ErasePuzzles();
	ChapterSelected(mActiveChapterID, 0);
	mHost->Journal()->UpdateStoryAndClues(mActiveChapterID);
}

void Player::EndCutScene()
{
	mApp->PageEffect(mIntro);
	// The order matters: the page effect still uses the intro, and the active listener must point
	// elsewhere before the intro is deleted. Clearing mIntro then lets IsFreeToRun succeed again.
	mActiveEventListener = mScreenSelect;
	delete mIntro;
	mIntro = nullptr;
	AllCluesFound();
}

void Player::Quit2MainMenu()
{
	if (fTipTimeout > 0.0f)
	{
		EraseTip(mTip);
		fTipTimeout = 0.0f;
	}
	mPaused = 1;
	// A made-up click closes the open tooltip before the options dialog appears.
	if (mApp->IsTooltip())
		mApp->OpenTooltip()->MouseDown(0, 0, 0);
	if (mHost->ShowOptionsDialog() == 2)
	{
		mApp->PageEffect(mActiveEventListener);
		mHost->ShowMenu();
	}
	mPaused = 0;
}

void Player::UndoTip()
{
	// Deals with a tip already on screen; DropStaleTip deals with one still waiting. ScreenSelect
	// calls both when the active scene changes.
	if (!mApp->IsTooltip())
		return;
	EraseTip(mTip);
	mApp->OpenTooltip()->MouseDown(0, 0, 0);
}

void Player::DropStaleTip(ScreenSelect* theScreen)
{
	if (fTipTimeout <= 0.0f || mHost == nullptr ||
	    TipStillDue(TipStateOf(theScreen, static_cast<int>(fGlobalTime)), mTip))
		return;
	EraseTip(mTip);
	fTipTimeout = 0.0f;
}

void Player::Draw(Graphics* g)
{
	CallScope aScope(mCallDepth);
	// Reset for each frame. ScreenSelect draws the shade itself, between scene and panel; the
	// DrawPause call below covers listeners that have not done so.
	bPauseDrawn = false;
	if (mActiveEventListener != nullptr)
		mActiveEventListener->Draw(g);
	DrawPause(g);
	if (mHost == nullptr)
		return;
	if (CEventListener* anOptions = mHost->OptionsDialog())
		anOptions->Draw(g);
	if (CEventListener* aGameMode = mHost->GameModeDialog())
		aGameMode->Draw(g);
}

void Player::DrawPause(Graphics* g)
{
	if (bPauseDrawn)
		return;
	bPauseDrawn = true;
	if (mPausedLevel <= 0.0f)
		return;
	g->SetColor(Color(0, 0, 0, static_cast<int>(mPausedLevel)));
	g->FillRect(0, 0, 1024, 768);
}

// An open in-game dialog takes the mouse before the active screen.
CEventListener* Player::MouseTarget()
{
	CEventListener* aDialog = OpenDialog();
	return aDialog != nullptr ? aDialog : mActiveEventListener;
}

void Player::MouseMove(int x, int y)
{
	// A handler may lead to another Update before it returns; the count keeps that step from
	// deleting erased objects under it.
	CallScope aScope(mCallDepth);
	if (CEventListener* aTarget = MouseTarget())
		aTarget->MouseMove(x, y);
}

void Player::MouseDrag(int x, int y)
{
	CallScope aScope(mCallDepth);
	if (CEventListener* aTarget = MouseTarget())
		aTarget->MouseDrag(x, y);
}

void Player::MouseDown(int x, int y, int theClickCount)
{
	CallScope aScope(mCallDepth);
	if (CEventListener* aTarget = MouseTarget())
		aTarget->MouseDown(x, y, theClickCount);
}

void Player::MouseUp(int x, int y, int theClickCount)
{
	CallScope aScope(mCallDepth);
	if (CEventListener* aTarget = MouseTarget())
		aTarget->MouseUp(x, y, theClickCount);
}

// The dialogs take no keys.
void Player::KeyChar(char theChar)
{
	CallScope aScope(mCallDepth);
	if (mActiveEventListener != nullptr)
		mActiveEventListener->KeyChar(theChar);
}

void Player::KeyDown(SDLKey theKey)
{
	CallScope aScope(mCallDepth);
	if (mActiveEventListener != nullptr)
		mActiveEventListener->KeyDown(theKey);
}

void Player::KeyUp(SDLKey theKey)
{
	CallScope aScope(mCallDepth);
	if (mActiveEventListener != nullptr)
		mActiveEventListener->KeyUp(theKey);
}

} // namespace Fenwix
