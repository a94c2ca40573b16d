/*
 * Runs the main loop as a state machine on mUpdateAppState: 0 takes the waiting events, 1 runs an
 * update frame if one is due, 2 runs the extra and fractional updates, and 3 sends the next step
 * back to 0. If no update is due in state 1, the step draws or sleeps instead. Time owed to
 * updates gathers in mUpdateFTimeAcc. Steps can nest, and mUpdateAppDepth counts the levels so
 * that queued widgets are deleted at the right one.
 */
#include "app/FenwixAppBase.h"

#include "core/MTRand.h"
#include "display/DDInterface.h"
#include "sound/MusicInterface.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Fenwix
{

void FenwixAppBase::DoMainLoop()
{
	while (!mShutdown)
	{
		mExitToTop = false;
		UpdateApp();
	}
}

// Steps until one of them has advanced mUpdateCount (true) or mExitToTop is set (false); steps
// that only poll, draw or sleep don't end the call.
bool FenwixAppBase::UpdateApp()
{
	for (;;)
	{
		bool updated = false;
		if (!UpdateAppStep(&updated))
			return false;
		if (updated)
			return true;
	}
}

bool FenwixAppBase::UpdateAppStep(bool* updated)
{
	if (updated != nullptr)
		*updated = false;
	if (mExitToTop)
		return false;
	if (mUpdateAppState == 3)
		mUpdateAppState = 0;
	mUpdateAppDepth++;
	ApplyPendingCursor();
	if (mUpdateAppState == 0)
	{
		SDL_Event anEvent;
		while (mPlatform->PollEvent(&anEvent))
			HandleEvent(anEvent);
		if (AppPlatform::TakeQuitSignal())
			Shutdown();
		mUpdateAppState = 1;
	}
	else
	{
		int anUpdateCount = mUpdateCount;
		Process(true);
		if (updated != nullptr)
			*updated = anUpdateCount != mUpdateCount;
	}
	mUpdateAppDepth--;
	return true;
}

namespace
{

// Left gives 1, right -1 and middle 3. Other buttons, such as the wheel's, give 0, which
// HandleMouseButton drops.
int ClickCountOf(Uint8 theButton)
{
	switch (theButton)
	{
	case SDL_BUTTON_LEFT:
		return 1;
	case SDL_BUTTON_RIGHT:
		return -1;
	case SDL_BUTTON_MIDDLE:
		return 3;
	default:
		return 0;
	}
}

} // namespace

void FenwixAppBase::HandleEvent(const SDL_Event& theEvent)
{
	switch (theEvent.type)
	{
	case SDL_KEYDOWN:
		HandleKeyDown(theEvent.key.keysym.sym);
		break;
	case SDL_KEYUP:
		mWidgetManager->KeyUp(theEvent.key.keysym.sym);
		break;
	case SDL_MOUSEMOTION:
		HandleMouseMotion(theEvent.motion.x, theEvent.motion.y);
		break;
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
		HandleMouseButton(theEvent.button);
		break;
	case SDL_QUIT:
		Shutdown();
		break;
	default:
		break;
	}
}

void FenwixAppBase::HandleKeyDown(SDLKey theKey)
{
	mWidgetManager->KeyDown(theKey);
	// Only letter keys also send a character. Their SDL names are the lowercase letters, so "a"
	// with either Shift held goes out as "A".
	if (theKey < SDLK_a || theKey > SDLK_z)
		return;
	char aChar = SDL_GetKeyName(theKey)[0];
	Uint8* aKeys = SDL_GetKeyState(nullptr);
	if (aKeys[SDLK_LSHIFT] || aKeys[SDLK_RSHIFT])
		aChar = (char)toupper((unsigned char)aChar);
	mWidgetManager->KeyChar(aChar);
}

void FenwixAppBase::HandleMouseMotion(Uint16 theX, Uint16 theY)
{
	mDDInterface->mCursorX = theX;
	mDDInterface->mCursorY = theY;
	mWidgetManager->RemapMouse(mDDInterface->mCursorX, mDDInterface->mCursorY);
	mWidgetManager->MouseMove(mDDInterface->mCursorX, mDDInterface->mCursorY);
	// Until the first motion sets mMouseIn, EnforceCursor shows the plain arrow whatever cursor
	// was chosen.
	if (!mMouseIn)
	{
		mMouseIn = true;
		EnforceCursor();
	}
}

// Button coordinates are window coordinates: the window and the game area coincide.
void FenwixAppBase::HandleMouseButton(const SDL_MouseButtonEvent& theEvent)
{
	int aClickCount = ClickCountOf(theEvent.button);
	if (aClickCount == 0)
		return;
	if (theEvent.type == SDL_MOUSEBUTTONDOWN)
		mWidgetManager->MouseDown(theEvent.x, theEvent.y, aClickCount);
	else
		mWidgetManager->MouseUp(theEvent.x, theEvent.y, aClickCount);
}

// True when the display rather than the clock sets the pace of updates. After an empty draw there
// was no redraw to wait on, so the clock takes over.
bool FenwixAppBase::IsVSyncPaced()
{
	return mVSyncUpdates && !mPlayingDemoBuffer && !mLastDrawWasEmpty && !mVSyncBroken &&
		   (!mIsPhysWindowed || (mWaitForVSync && !mSoftVSyncWait));
}

bool FenwixAppBase::Process(bool allowSleep)
{
	if (mLoadingFailed)
		Shutdown();
	// While paused, or with a multiplier of 0, only the queued deletions are handled.
	if (!mPaused && mUpdateMultiplier > 0 && !ProcessScheduled(allowSleep))
		return false;
	ProcessSafeDeleteList();
	return true;
}

// The scheduled part of a processing step; false when it would have slept and may not.
bool FenwixAppBase::ProcessScheduled(bool allowSleep)
{
	bool isPaced = IsVSyncPaced();
	// The period is the time one round of updates is worth, and aFrac the update frames in it. At
	// 60 Hz with mFrameTime 10 and multiplier 1, that is 16.67 ms and 1.67 frames.
	double aPeriod = mVSyncUpdates ? 1000.0 / mSyncRefreshRate / mUpdateMultiplier : mFrameTime / mUpdateMultiplier;
	float aFrac = mVSyncUpdates ? (float)(1000.0 / ((double)mFrameTime * mSyncRefreshRate)) : 1.0f;
	uint32_t aNow = GetTickCount();
	// When paced, the accumulator is fed by DrawDirtyStuff after the redraw instead.
	if (!isPaced)
		UpdateFTimeAcc();
	bool didUpdate = false;
	if (mUpdateAppState == 1)
		didUpdate = ProcessFirstPhase(isPaced, aPeriod, aNow);
	else if (mUpdateAppState == 2)
		didUpdate = ProcessSecondPhase(isPaced, aPeriod, aFrac);
	return didUpdate || DrawOrSleep(aPeriod, allowSleep);
}

bool FenwixAppBase::ProcessFirstPhase(bool isPaced, double thePeriod, uint32_t theNow)
{
	mNonDrawCount++;
	// Keeps slow updates from starving the screen: with multiplier 1, counts 1 to 9 may update and
	// the tenth goes to DrawOrSleep, which resets the count. There is no such limit before loading
	// is done.
	bool mayUpdate = mNonDrawCount < (int)std::ceil(10.0 * mUpdateMultiplier) || !mLoaded;
	if (!mayUpdate)
		return false;
	// When paced, a finished draw is enough to start the next update; with a draw still pending,
	// 12 ms must have gathered for a period of 16.67.
	bool isDue = isPaced ? (!mHasPendingDraw || mUpdateFTimeAcc >= (double)(int)(thePeriod * 0.75))
						 : mUpdateFTimeAcc >= thePeriod;
	if (!isDue)
		return false;
	if (!mPlayingDemoBuffer && mUpdateMultiplier == 1.0)
		TestVSyncBroken(theNow);
	if (DoUpdateFrames())
		mUpdateAppState = 2;
	mHasPendingDraw = true;
	return true;
}

bool FenwixAppBase::ProcessSecondPhase(bool isPaced, double thePeriod, float theFrac)
{
	// Set before the updates run, so a nested step started by one of them begins with the events
	// instead of repeating this phase.
	mUpdateAppState = 3;
	// The first phase already ran one frame, hence the 1.0 taken off. With theFrac 1.67 the
	// remainder is 0.67, then 1.33, which runs one extra frame and carries 0.33 over.
	mPendingUpdatesAcc += theFrac;
	mPendingUpdatesAcc -= 1.0;
	ProcessSafeDeleteList();
	while (mPendingUpdatesAcc >= 1.0)
	{
		mNonDrawCount++;
		bool hasRealUpdate = DoUpdateFrames();
		FENWIX_ASSERT(hasRealUpdate);
		ProcessSafeDeleteList();
		mPendingUpdatesAcc -= 1.0;
	}
	DoUpdateFramesF(theFrac);
	ProcessSafeDeleteList();
	// A paced update can start with less than a whole period gathered, so the result is held at 0.
	if (isPaced)
		mUpdateFTimeAcc = std::max(mUpdateFTimeAcc - thePeriod - (double)0.2f, 0.0);
	else
		mUpdateFTimeAcc -= thePeriod;
	if (mRelaxUpdateBacklogCount > 0)
		mUpdateFTimeAcc = 0.0;
	return true;
}

// Returns false when it would have slept and sleeping is not allowed.
bool FenwixAppBase::DrawOrSleep(double thePeriod, bool allowSleep)
{
	mUpdateAppState = 3;
	mNonDrawCount = 0;
	if (mHasPendingDraw)
	{
		DrawDirtyStuff();
		return true;
	}
	// Cut to whole milliseconds: 2.6 left sleeps 2, and less than 1 doesn't sleep.
	int aSleepTime = (int)(thePeriod - mUpdateFTimeAcc);
	if (aSleepTime <= 0)
		return true;
	if (!allowSleep)
		return false;
	mSleepCount++;
	mPlatform->Sleep((uint32_t)aSleepTime);
	return true;
}

void FenwixAppBase::TestVSyncBroken(uint32_t theNow)
{
	mVSyncBrokenTestUpdates++;
	// Waits for about a second's worth of updates, 100 for mFrameTime 10. Three such runs in a row
	// within 800 ms each show that the display isn't holding the loop back, and IsVSyncPaced turns
	// false.
	if (mVSyncBrokenTestUpdates < (uint32_t)((mFrameTime + 999) / mFrameTime))
		return;
	if (theNow - mVSyncBrokenTestStartTick <= 800)
	{
		mVSyncBrokenCount++;
		if (mVSyncBrokenCount > 2)
			mVSyncBroken = true;
	}
	else
		mVSyncBrokenCount = 0;
	mVSyncBrokenTestStartTick = theNow;
	mVSyncBrokenTestUpdates = 0;
}

void FenwixAppBase::UpdateFTimeAcc()
{
	uint32_t aNow = GetTickCount();
	// The first call only records the time. Later ones cap the total at 200 ms, so a long stall
	// isn't followed by a flood of updates.
	if (mLastTimeCheck != 0)
	{
		int aDelta = (int)(aNow - mLastTimeCheck);
		mUpdateFTimeAcc = std::min(mUpdateFTimeAcc + aDelta, 200.0);
		if (mRelaxUpdateBacklogCount > 0)
			mRelaxUpdateBacklogCount = (int)std::min<int64_t>(
				std::max<int64_t>((int64_t)mRelaxUpdateBacklogCount - aDelta, 0), INT32_MAX);
	}
	mLastTimeCheck = aNow;
}

bool FenwixAppBase::DoUpdateFrames()
{
	if (mLoadingThreadCompleted && !mLoaded)
	{
		// Set before the hook is called, so an update nested inside the hook can't call it again.
		mLoaded = true;
		mYieldMainThread = false;
		LoadingThreadCompleted();
	}
	UpdateFrames();
	return true;
}

void FenwixAppBase::UpdateFrames()
{
	mUpdateCount++;
	if (!mMinimized)
		mWidgetManager->UpdateFrame();
	mMusicInterface->Update();
	CleanSharedImages();
}

void FenwixAppBase::DoUpdateFramesF(float theFrac)
{
	if (mVSyncUpdates && !mMinimized)
		mWidgetManager->UpdateFrameF(theFrac);
}

bool FenwixAppBase::DrawDirtyStuff()
{
	uint32_t aStart = GetTickCount();
	// While this is set, Redraw returns at once, so nothing called from DrawScreen can show a
	// half-drawn screen.
	mIsDrawing = true;
	bool drew = mWidgetManager->DrawScreen();
	mIsDrawing = false;
	bool isWanted = drew || mCustomCursorsEnabled || aStart - mLastDrawTick >= 1000 || mCustomCursorDirty;
	// The signed difference keeps this comparison right when the tick counter wraps around.
	if (!isWanted || (int32_t)(aStart - mNextDrawTick) < 0)
	{
		mHasPendingDraw = false;
		mLastDrawWasEmpty = true;
		return false;
	}
	mLastDrawWasEmpty = false;
	WaitForSoftVSync();
	mLastDrawTick = GetTickCount();
	Redraw(nullptr);
	mDrawCount++;
	UpdateFTimeAcc();
	uint32_t anEnd = GetTickCount();
	ScheduleNextDraw(aStart, anEnd);
	mHasPendingDraw = false;
	mCustomCursorDirty = false;
	return true;
}

void FenwixAppBase::WaitForSoftVSync()
{
	if (!mWaitForVSync || !mIsPhysWindowed || !mSoftVSyncWait)
		return;
	uint32_t aSince = GetTickCount() - mLastDrawTick;
	if (aSince < mDDInterface->mMillisecondsPerFrame)
		mPlatform->Sleep(mDDInterface->mMillisecondsPerFrame - aSince);
}

// While the loading thread runs, frames are spaced out to leave it the processor.
void FenwixAppBase::ScheduleNextDraw(uint32_t theStart, uint32_t theEnd)
{
	if (mLoadingThreadStarted && !mLoadingThreadCompleted)
	{
		// A draw from 1000 to 1005 with mNextDrawTick at 990 gives 990 + 15 + 35 = 1040, so the
		// next one waits until then.
		mNextDrawTick += std::max(theEnd - theStart, (uint32_t)15) + 35;
		if ((int32_t)(theEnd - mNextDrawTick) >= 0)
			mNextDrawTick = theEnd;
	}
	else
		mNextDrawTick = theEnd;
}

void FenwixAppBase::Redraw(Rect* theClipRect)
{
	if (mIsDrawing || mShutdown)
		return;
	mDDInterface->Redraw(theClipRect);
}

void FenwixAppBase::ClearUpdateBacklog(bool relaxForASecond)
{
	mLastTimeCheck = GetTickCount();
	mUpdateFTimeAcc = 0.0;
	// For this many milliseconds ProcessSecondPhase keeps emptying the accumulator; UpdateFTimeAcc
	// counts them down.
	if (relaxForASecond)
		mRelaxUpdateBacklogCount = 1000;
}

void FenwixAppBase::SafeDeleteWidget(Widget* theWidget)
{
	mSafeDeleteList.push_back(WidgetSafeDeleteInfo{mUpdateAppDepth, theWidget});
}

// A widget queued inside a nested loop is deleted by that loop's level or an outer one, never by
// a deeper loop while the outer code may still use it.
void FenwixAppBase::ProcessSafeDeleteList()
{
	MTAutoDisallowRand aNoRandWhileDeleting;
	std::list<WidgetSafeDeleteInfo>::iterator anItr = mSafeDeleteList.begin();
	while (anItr != mSafeDeleteList.end())
	{
		if (anItr->mUpdateAppDepth < mUpdateAppDepth)
		{
			++anItr;
			continue;
		}
		Widget* aWidget = anItr->mWidget;
		// Unlinked before the delete, so a destructor that queues another widget finds a
		// consistent list, and anItr stays valid.
		anItr = mSafeDeleteList.erase(anItr);
		delete aWidget;
	}
}

} // namespace Fenwix
