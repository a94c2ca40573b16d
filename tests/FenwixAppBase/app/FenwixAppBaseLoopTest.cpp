/*
 * Runs the application's update loop on a scripted clock with scripted input, so that updates,
 * draw attempts and slept milliseconds can be compared as exact numbers. The fixtures make an app,
 * give it a size, attach the driver and only then call Init. Small app and widget subclasses
 * record what the loop calls, and the tests read those records after a set number of updates.
 * Scheduler tests that measure timing first settle the loop, because lag or a draw left from
 * start-up would shift their counts.
 */
#include "app/FenwixAppBase.h"

#include "support/AppTestDriver.h"
#include "widgets/Dialog.h"
#include "widgets/DialogButton.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Fenwix
{
namespace
{

using Test::AppTestDriver;

// Records the update count at every draw attempt.
class SchedulerApp : public FenwixAppBase
{
public:
	std::vector<int> mDrawAttempts;
	int mUpdateFCount = 0;

	bool DrawDirtyStuff() override
	{
		// Noted before the base class decides anything, so an attempt counts even when it draws
		// nothing.
		mDrawAttempts.push_back(mUpdateCount);
		return FenwixAppBase::DrawDirtyStuff();
	}

	void DoUpdateFramesF(float theFrac) override
	{
		FenwixAppBase::DoUpdateFramesF(theFrac);
		// Calls made while the flag is off leave the count alone.
		if (mVSyncUpdates)
			mUpdateFCount++;
	}

	// Update steps run between consecutive draw attempts from the given attempt on.
	std::vector<int> UpdatesBetweenDraws(size_t theFirstAttempt) const
	{
		// Attempts at updates 0, 9, 18 and 20 give 9, 9 and 2. The result is empty when the given
		// attempt is the last one.
		std::vector<int> aCounts;
		for (size_t i = theFirstAttempt + 1; i < mDrawAttempts.size(); i++)
			aCounts.push_back(mDrawAttempts[i] - mDrawAttempts[i - 1]);
		return aCounts;
	}
};

class SchedulerTest : public ::testing::Test
{
protected:
	std::unique_ptr<SchedulerApp> mApp;
	std::unique_ptr<AppTestDriver> mDriver;

	void SetUp() override
	{
		AppTestDriver::PrepareEnvironment();
		mApp.reset(new SchedulerApp());
		mApp->mWidth = 800;
		mApp->mHeight = 600;
		mDriver.reset(new AppTestDriver(mApp.get()));
		mApp->Init();
	}

	void TearDown() override
	{
		// The driver was given a plain pointer to the app, so it goes first.
		mDriver.reset();
		mApp.reset();
	}

	// Runs whole turns of the cycle (events, then one processing step) until the loop sleeps.
	void RunUntilIdle()
	{
		// A change in the slept total is the sign of idleness. The bound of 1000 turns ends the
		// run if the loop never sleeps. The time just slept is still waiting to become an update
		// when this returns.
		uint32_t aSlept = mDriver->Clock().mSleptMilliseconds;
		for (int i = 0; i < 1000 && mDriver->Clock().mSleptMilliseconds == aSlept; i++)
			mApp->UpdateAppStep(nullptr);
	}

	void FinishLoading()
	{
		mApp->StartLoadingThread();
		mApp->WaitForLoadingThread();
		// The loaded flag is checked only after the thread has ended and one more update has run.
		mDriver->RunUpdates(1);
		ASSERT_TRUE(mApp->mLoaded);
	}

	// Runs until a sleep has been turned into one update step and a draw attempt followed it: no
	// lag and no draw are left, so the next processing step sleeps a whole step period.
	void SettleAfterUpdate()
	{
		RunUntilIdle();
		mDriver->RunUpdates(1);
		// Counted after the update, so that an earlier draw attempt cannot end the wait below.
		size_t anAttempts = mApp->mDrawAttempts.size();
		while (mApp->mDrawAttempts.size() == anAttempts)
			mApp->UpdateAppStep(nullptr);
		ASSERT_EQ(mApp->mUpdateFTimeAcc, 0.0);
	}
};

TEST_F(SchedulerTest, FirstCycleDrawsBeforeAnyUpdate)
{
	// Two steps make one turn: the first takes the events, the second does the processing, here
	// the draw at update count 0.
	mApp->UpdateAppStep(nullptr);
	mApp->UpdateAppStep(nullptr);
	ASSERT_EQ(mApp->mDrawAttempts.size(), 1u);
	EXPECT_EQ(mApp->mDrawAttempts[0], 0);
	EXPECT_EQ(mApp->mUpdateFTimeAcc, 0.0);
}

TEST_F(SchedulerTest, SteadyClockGivesOneUpdatePerStepPeriod)
{
	FinishLoading();
	SettleAfterUpdate();
	int aStart = mApp->mUpdateCount;
	uint32_t aSleptBefore = mDriver->Clock().mSleptMilliseconds;
	mDriver->RunUpdates(50);
	EXPECT_EQ(mApp->mUpdateCount - aStart, 50);
	// Fifty updates of 10 ms each are paid for entirely by sleeping.
	EXPECT_EQ(mDriver->Clock().mSleptMilliseconds - aSleptBefore, 500u);
}

TEST_F(SchedulerTest, StallIsCappedAt200MsAndDrawsEveryNineUpdatesAfterLoading)
{
	FinishLoading();
	SettleAfterUpdate();
	int aStart = mApp->mUpdateCount;
	// The attempt made while settling is the base for the first gap; it must stand at the starting
	// update count or that gap would come out too large.
	size_t aLastAttempt = mApp->mDrawAttempts.size() - 1;
	ASSERT_EQ(mApp->mDrawAttempts[aLastAttempt], aStart);
	mDriver->Clock().Advance(5000);
	RunUntilIdle();
	// Of the 5000 ms only 200 are kept, which is 20 steps of 10 ms; the other 480 steps are
	// dropped. Draws fall after 9, 18 and 20 of them.
	EXPECT_EQ(mApp->mUpdateCount - aStart, 20);
	EXPECT_EQ(mApp->UpdatesBetweenDraws(aLastAttempt), (std::vector<int>{9, 9, 2}));
}

TEST_F(SchedulerTest, BeforeLoadingCompletesUpdatesCatchUpWithoutDraws)
{
	// FinishLoading is left out on purpose: while the app is not loaded, the draw after every nine
	// updates does not apply, and all 20 steps run before the single draw.
	SettleAfterUpdate();
	int aStart = mApp->mUpdateCount;
	size_t anAttempts = mApp->mDrawAttempts.size();
	mDriver->Clock().Advance(5000);
	RunUntilIdle();
	EXPECT_EQ(mApp->mUpdateCount - aStart, 20);
	ASSERT_EQ(mApp->mDrawAttempts.size(), anAttempts + 1);
	EXPECT_EQ(mApp->mDrawAttempts.back(), aStart + 20);
}

TEST_F(SchedulerTest, NineMsOfLagSleepsOneMsAndTenRunsAnUpdate)
{
	FinishLoading();
	SettleAfterUpdate();
	int aStart = mApp->mUpdateCount;
	mDriver->Clock().Advance(9);
	uint32_t aSlept = mDriver->Clock().mSleptMilliseconds;
	RunUntilIdle();
	// One millisecond is missing from a step period of ten, so the loop sleeps just that and runs
	// no update yet.
	EXPECT_EQ(mDriver->Clock().mSleptMilliseconds - aSlept, 1u);
	EXPECT_EQ(mApp->mUpdateCount, aStart);
	// The slept millisecond completes the ten, and one update uses up all of it.
	mDriver->RunUpdates(1);
	mApp->UpdateAppStep(nullptr);
	mApp->UpdateAppStep(nullptr);
	EXPECT_EQ(mApp->mUpdateFTimeAcc, 0.0);
}

TEST_F(SchedulerTest, FractionalUpdateFollowsEveryStepOnlyWithVSyncUpdates)
{
	mDriver->RunUpdates(10);
	SettleAfterUpdate();
	EXPECT_EQ(mApp->mUpdateFCount, 0);
	mApp->mVSyncUpdates = true;
	int aStart = mApp->mUpdateCount;
	mDriver->RunUpdates(10);
	RunUntilIdle();
	// Compared with the real number of updates, since running until idle may add some to the ten
	// asked for.
	EXPECT_EQ(mApp->mUpdateFCount, mApp->mUpdateCount - aStart);
	EXPECT_EQ(mApp->mPendingUpdatesAcc, 0.0);
}

TEST_F(SchedulerTest, LoadingFailureShutsDownAtTheNextPass)
{
	mApp->mLoadingFailed = true;
	// This step only takes events. The failure is seen by the processing step after it, and from
	// then on a step returns false.
	mApp->UpdateAppStep(nullptr);
	EXPECT_FALSE(mApp->mShutdown);
	mApp->UpdateAppStep(nullptr);
	EXPECT_TRUE(mApp->mShutdown);
	EXPECT_FALSE(mApp->UpdateAppStep(nullptr));
}

// Remembers every key, character and button that reaches it.
class RecordingWidget : public Widget
{
public:
	// One list for all kinds of call, so that comparing it also checks their order.
	std::vector<std::string> mCalls;

	void KeyDown(SDLKey theKey) override { mCalls.push_back("down " + std::to_string(theKey)); }
	void KeyUp(SDLKey theKey) override { mCalls.push_back("up " + std::to_string(theKey)); }
	void KeyChar(char theChar) override { mCalls.push_back(std::string("char ") + theChar); }
	void MouseDown(int x, int y, int theClickCount) override
	{
		mCalls.push_back("mdown " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(theClickCount));
	}
	void MouseUp(int x, int y, int theClickCount) override
	{
		mCalls.push_back("mup " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(theClickCount));
	}
	void MouseMove(int x, int y) override { mCalls.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
};

class EventTest : public SchedulerTest
{
protected:
	RecordingWidget mWidget;

	void SetUp() override
	{
		SchedulerTest::SetUp();
		// The widget covers the whole 800 by 600 area, so any click lands on it, and it needs the
		// focus to receive keys.
		mWidget.Resize(0, 0, 800, 600);
		mApp->mWidgetManager->AddWidget(&mWidget);
		mApp->mWidgetManager->SetFocus(&mWidget);
	}

	void TearDown() override
	{
		// The widget is a member of the fixture, not owned by the manager, so it is taken out
		// before the app is destroyed.
		mApp->mWidgetManager->RemoveWidget(&mWidget);
		SchedulerTest::TearDown();
	}
};

TEST_F(EventTest, KeyCharactersOnlyForLettersUpperCasedWithShift)
{
	mDriver->KeyDown(0, SDLK_q);
	// Holding shift changes the case of the next letter but makes no call of its own, as the
	// expected list shows.
	mDriver->SetKeyHeld(0, SDLK_LSHIFT, true);
	mDriver->KeyDown(0, SDLK_q);
	mDriver->SetKeyHeld(0, SDLK_LSHIFT, false);
	mDriver->SetKeyHeld(0, SDLK_RSHIFT, true);
	mDriver->KeyDown(0, SDLK_z);
	mDriver->KeyDown(0, SDLK_1);
	mDriver->SetKeyHeld(0, SDLK_RSHIFT, false);
	mDriver->KeyDown(0, SDLK_RETURN);
	mDriver->KeyUp(0, SDLK_q);
	mDriver->RunUpdates(3);
	// Mouse moves are no part of this test and are dropped before the comparison.
	mWidget.mCalls.erase(std::remove_if(mWidget.mCalls.begin(), mWidget.mCalls.end(),
										[](const std::string& theCall) { return theCall.compare(0, 4, "move") == 0; }),
						 mWidget.mCalls.end());
	// The numbers are SDL key codes: q is 113, z 122, 1 is 49 and Return 13. The digit and Return
	// give no character, even with shift held for the digit, and a release gives only "up".
	EXPECT_EQ(mWidget.mCalls, (std::vector<std::string>{"down 113", "char q", "down 113", "char Q", "down 122",
														 "char Z", "down 49", "down 13", "up 113"}));
}

TEST_F(EventTest, MouseButtonsGiveClickCountsAndWheelNothing)
{
	mDriver->MouseDown(0, 10, 20, SDL_BUTTON_LEFT);
	mDriver->MouseUp(0, 11, 21, SDL_BUTTON_LEFT);
	mDriver->MouseDown(0, 30, 40, SDL_BUTTON_RIGHT);
	mDriver->MouseUp(0, 30, 40, SDL_BUTTON_RIGHT);
	mDriver->MouseDown(0, 50, 60, SDL_BUTTON_MIDDLE);
	mDriver->MouseUp(0, 50, 60, SDL_BUTTON_MIDDLE);
	// SDL 1.2 reports the wheel as button presses, so these must be filtered out by the app.
	mDriver->MouseDown(0, 70, 80, SDL_BUTTON_WHEELUP);
	mDriver->MouseUp(0, 70, 80, SDL_BUTTON_WHEELUP);
	mDriver->RunUpdates(3);
	std::vector<std::string> aButtons;
	for (const std::string& aCall : mWidget.mCalls)
	{
		if (aCall.compare(0, 4, "move") != 0)
			aButtons.push_back(aCall);
	}
	// The click count also tells the button: 1 for left, -1 for right, 3 for middle.
	EXPECT_EQ(aButtons, (std::vector<std::string>{"mdown 10,20 1", "mup 11,21 1", "mdown 30,40 -1", "mup 30,40 -1",
												  "mdown 50,60 3", "mup 50,60 3"}));
}

TEST_F(EventTest, MouseMotionIsRemappedToTheGameArea)
{
	// The 800 by 600 game is shown in 400 by 300, so a pointer at (100, 50) is (200, 100) in the
	// game.
	mApp->mWidgetManager->Resize(Rect(0, 0, 800, 600), Rect(0, 0, 400, 300));
	mDriver->MouseMove(0, 100, 50);
	mDriver->RunUpdates(3);
	EXPECT_TRUE(mApp->mMouseIn);
	ASSERT_FALSE(mWidget.mCalls.empty());
	EXPECT_EQ(mWidget.mCalls.front(), "move 200,100");
}

TEST_F(EventTest, QuitEndsTheMainLoop)
{
	mDriver->Quit(7);
	mDriver->RunMainLoop(1000);
	EXPECT_TRUE(mApp->mShutdown);
	// The loop stops at the update the quit was scripted for, far short of the limit of 1000.
	EXPECT_EQ(mApp->mUpdateCount, 7);
	EXPECT_FALSE(mApp->mRunning);
}

// Counts its deletions.
class CountedWidget : public Widget
{
public:
	explicit CountedWidget(int* theDeletions) : mDeletions(theDeletions) {}
	~CountedWidget() override { (*mDeletions)++; }

	int* mDeletions;
};

TEST_F(SchedulerTest, QueuedWidgetIsDeletedOnlyAtItsDepthOrAnOuterOne)
{
	struct Case
	{
		int mQueuedAt;
		int mPassAt;
		bool mDeleted;
	};
	// A widget queued at depth 2 survives a pass at depth 3, which may be running inside code that
	// still uses it, and goes at depth 2 or 1.
	const Case kCases[] = {{2, 3, false}, {2, 2, true}, {2, 1, true}, {0, 0, true}, {1, 2, false}};
	for (const Case& aCase : kCases)
	{
		int aDeletions = 0;
		mApp->mUpdateAppDepth = aCase.mQueuedAt;
		mApp->SafeDeleteWidget(new CountedWidget(&aDeletions));
		mApp->mUpdateAppDepth = aCase.mPassAt;
		mApp->ProcessSafeDeleteList();
		EXPECT_EQ(aDeletions, aCase.mDeleted ? 1 : 0) << aCase.mQueuedAt << " at " << aCase.mPassAt;
		// A pass at depth 0 empties the list, so no widget outlives the local counter it points
		// to. The count must be exactly 1: one already deleted is not deleted again.
		mApp->mUpdateAppDepth = 0;
		mApp->ProcessSafeDeleteList();
		EXPECT_EQ(aDeletions, 1);
	}
}

// On its first update it queues one widget for deletion and runs a nested loop of steps, as a
// modal wait does, in which it queues another.
class NestingWidget : public Widget
{
public:
	FenwixAppBase* mApp;
	int mOuterDeletions = 0;
	int mInnerDeletions = 0;
	// -1 stays if the nested loop never finished, which differs from a finished loop with no
	// deletions.
	int mOuterDeletionsInsideNestedLoop = -1;
	int mInnerDeletionsInsideNestedLoop = -1;
	bool mNested = false;
	int mDepthInNestedUpdate = 0;

	explicit NestingWidget(FenwixAppBase* theApp) : mApp(theApp) {}

	void Update() override
	{
		if (mNested)
		{
			// Zero means no nested update has come yet, so the inner widget is queued once only.
			if (mDepthInNestedUpdate == 0)
			{
				mDepthInNestedUpdate = mApp->mUpdateAppDepth;
				mApp->SafeDeleteWidget(new CountedWidget(&mInnerDeletions));
			}
			return;
		}
		// Set before the loop, because its steps call this Update again and each would otherwise
		// start a loop of its own.
		mNested = true;
		mApp->SafeDeleteWidget(new CountedWidget(&mOuterDeletions));
		int aTarget = mApp->mUpdateCount + 5;
		// The loop also ends when a step returns false at shutdown.
		while (mApp->mUpdateCount < aTarget && mApp->UpdateAppStep(nullptr))
		{
		}
		// Copied before returning to the outer step, whose own pass will delete the outer widget.
		mOuterDeletionsInsideNestedLoop = mOuterDeletions;
		mInnerDeletionsInsideNestedLoop = mInnerDeletions;
	}
};

TEST_F(SchedulerTest, NestedLoopsShareTheSchedulerAndKeepOuterDeletionsForTheOuterPass)
{
	NestingWidget aWidget(mApp.get());
	mApp->mWidgetManager->AddWidget(&aWidget);
	mDriver->RunUpdates(1);
	// The outer step counts as depth 1 and the nested one as 2.
	EXPECT_EQ(aWidget.mDepthInNestedUpdate, 2);
	EXPECT_EQ(aWidget.mOuterDeletionsInsideNestedLoop, 0);
	EXPECT_EQ(aWidget.mInnerDeletionsInsideNestedLoop, 1);
	// A whole turn at the outer level gives the pass that may delete the outer widget.
	mApp->UpdateAppStep(nullptr);
	mApp->UpdateAppStep(nullptr);
	EXPECT_EQ(aWidget.mOuterDeletions, 1);
	EXPECT_GE(mApp->mUpdateCount, 6);
	mApp->mWidgetManager->RemoveWidget(&aWidget);
}

// Its loading thread waits until the test lets it finish; it remembers when frames are presented.
class ThrottledApp : public SchedulerApp
{
public:
	// Atomic because the test's thread sets it while the loading thread reads it.
	std::atomic<bool> mFinishLoading{false};
	std::vector<uint32_t> mPresentTicks;

	void LoadingThreadProc() override
	{
		while (!mFinishLoading)
			SDL_Delay(1);
	}

	void Redraw(Rect* theClipRect) override
	{
		mPresentTicks.push_back(GetTickCount());
		SchedulerApp::Redraw(theClipRect);
	}
};

// Wants a new frame after every update.
class AlwaysDirtyWidget : public Widget
{
public:
	void Update() override { MarkDirty(); }
};

TEST(FrameThrottleTest, FramesAreFiftyMsApartWhileLoadingAndFollowEveryUpdateAfter)
{
	AppTestDriver::PrepareEnvironment();
	ThrottledApp anApp;
	anApp.mWidth = 800;
	anApp.mHeight = 600;
	AppTestDriver aDriver(&anApp);
	anApp.Init();
	AlwaysDirtyWidget aWidget;
	anApp.mWidgetManager->AddWidget(&aWidget);
	anApp.StartLoadingThread();
	aDriver.RunUpdates(60);
	// Sixty updates take about 600 ms, room for several frames 50 ms apart. Without this minimum
	// the loop over the gaps could pass with nothing to compare.
	ASSERT_GE(anApp.mPresentTicks.size(), 3u);
	for (size_t i = 1; i < anApp.mPresentTicks.size(); i++)
		EXPECT_EQ(anApp.mPresentTicks[i] - anApp.mPresentTicks[i - 1], 50u) << i;
	// Must come before the wait: the loading thread does not end until the flag is set.
	anApp.mFinishLoading = true;
	anApp.WaitForLoadingThread();
	aDriver.RunUpdates(2);
	size_t aPresented = anApp.mPresentTicks.size();
	aDriver.RunUpdates(5);
	ASSERT_EQ(anApp.mPresentTicks.size(), aPresented + 5);
	// Five frames have four gaps of 10 ms between the first and the last.
	EXPECT_EQ(anApp.mPresentTicks.back() - anApp.mPresentTicks[aPresented], 40u);
	anApp.mWidgetManager->RemoveWidget(&aWidget);
}

// Remembers the button ids that dialogs report through the application.
class DialogApp : public SchedulerApp
{
public:
	std::vector<int> mPressed;
	std::vector<int> mDepressed;

	void ButtonPress(int theId) override { mPressed.push_back(theId); }
	void ButtonDepress(int theId) override { mDepressed.push_back(theId); }
};

class ModalTest : public ::testing::Test
{
protected:
	std::unique_ptr<DialogApp> mApp;
	std::unique_ptr<AppTestDriver> mDriver;

	void SetUp() override
	{
		AppTestDriver::PrepareEnvironment();
		mApp.reset(new DialogApp());
		mApp->mWidth = 1024;
		mApp->mHeight = 768;
		mApp->mIsWindowed = false;
		mDriver.reset(new AppTestDriver(mApp.get()));
		mApp->Init();
	}

	void TearDown() override
	{
		mDriver.reset();
		mApp.reset();
	}
};

TEST_F(ModalTest, ScriptedClickAnswersAModalWait)
{
	Dialog* aDialog = mApp->DoDialog(5, true, "Header", "Line", "", Dialog::BUTTONS_YES_NO);
	ASSERT_NE(aDialog, nullptr);
	// A 512-pixel dialog is centred in 1024: (1024 - 512) / 2 is 256.
	EXPECT_EQ(aDialog->mX, 256);
	EXPECT_EQ(aDialog->mY, 153);
	EXPECT_EQ(aDialog->mWidth, 512);
	int aStart = mApp->mUpdateCount;
	ASSERT_NE(aDialog->mNoButton, nullptr);
	int aNoX = aDialog->mNoButton->mX + 10;
	int aButtonY = aDialog->mNoButton->mY + 5;
	// Scripted before the wait begins, since WaitForResult does not return until something answers
	// the dialog.
	mDriver->Click(aStart + 4, aNoX, aButtonY);
	EXPECT_EQ(aDialog->WaitForResult(true), Dialog::ID_NO);
	EXPECT_GE(mApp->mUpdateCount, aStart + 4);
	EXPECT_EQ(mApp->mPressed, (std::vector<int>{3005}));
	EXPECT_EQ(mApp->mDepressed, (std::vector<int>{3005}));
	EXPECT_EQ(mApp->GetDialogCount(), 0);
	EXPECT_EQ(mApp->mWidgetManager->mBaseModalWidget, nullptr);
}

TEST_F(ModalTest, QuitDuringANestedWaitUnwindsEveryLoop)
{
	Dialog* aDialog = mApp->DoDialog(6, true, "Header", "Line", "", Dialog::BUTTONS_OK_CANCEL);
	mDriver->Quit(mApp->mUpdateCount + 3);
	// A wait broken off by quitting returns INT_MAX instead of a button's id.
	EXPECT_EQ(aDialog->WaitForResult(false), INT_MAX);
	EXPECT_TRUE(mApp->mShutdown);
	EXPECT_FALSE(mApp->UpdateApp());
	// After shutdown the main loop has to return by itself; if it did not, the test would hang
	// here.
	mApp->DoMainLoop();
}

TEST_F(ModalTest, ModalDialogKeepsClicksFromTheWidgetsBelow)
{
	RecordingWidget aBelow;
	aBelow.Resize(0, 0, 1024, 768);
	mApp->mWidgetManager->AddWidget(&aBelow);
	mApp->DoDialog(7, true, "", "Line", "", Dialog::BUTTONS_FOOTER);
	mDriver->Click(mApp->mUpdateCount, 10, 10);
	mDriver->RunUpdates(3);
	// Not even a mouse move may get through.
	EXPECT_TRUE(aBelow.mCalls.empty());
	mApp->KillDialog(7);
	// The same click reaches the widget once the dialog is gone, which proves that the first one
	// was held back by the dialog and did not simply miss.
	mDriver->Click(mApp->mUpdateCount, 10, 10);
	mDriver->RunUpdates(3);
	EXPECT_FALSE(aBelow.mCalls.empty());
	mApp->mWidgetManager->RemoveWidget(&aBelow);
}

// Presenting a frame takes the given time on the scripted clock, as a slow renderer does.
class SlowPresentApp : public SchedulerApp
{
public:
	Test::ScriptedPlatform* mClock = nullptr;
	uint32_t mPresentTime = 0;

	void Redraw(Rect* theClipRect) override
	{
		// The clock moves during the present itself, so the loop finds the lost time as lag
		// afterwards.
		mClock->Advance(mPresentTime);
		SchedulerApp::Redraw(theClipRect);
	}
};

// Game time against the clock when every update asks for a frame and presenting it is slow: up to
// nine update steps (90 ms) follow each frame, so a present of up to about 80 ms is caught up in
// full; beyond that the loop runs nine steps a frame and game time falls behind the clock.
TEST(SlowPresentTest, UpdatesCatchUpWithTheClockUntilNineStepsAFrameAreNotEnough)
{
	struct Case
	{
		uint32_t mPresentTime;
		int mUpdatesPerSecond;
	};
	// 150 ms a frame: nine steps of 10 ms in each 150 ms of clock, 60 a second.
	for (const Case& aCase : {Case{15, 100}, Case{40, 100}, Case{80, 100}, Case{150, 60}})
	{
		AppTestDriver::PrepareEnvironment();
		SlowPresentApp anApp;
		anApp.mWidth = 800;
		anApp.mHeight = 600;
		AppTestDriver aDriver(&anApp);
		// Redraw uses this pointer without a test, so it is set before Init can lead to a frame.
		anApp.mClock = &aDriver.Clock();
		anApp.Init();
		AlwaysDirtyWidget aWidget;
		anApp.mWidgetManager->AddWidget(&aWidget);
		anApp.StartLoadingThread();
		anApp.WaitForLoadingThread();
		aDriver.RunUpdates(50);
		ASSERT_TRUE(anApp.mLoaded);
		anApp.mPresentTime = aCase.mPresentTime;
		// Lets the loop settle into the slow rhythm before measuring starts.
		aDriver.RunUpdates(50);
		uint32_t aStart = aDriver.Clock().mNow;
		int aStartUpdates = anApp.mUpdateCount;
		while (aDriver.Clock().mNow - aStart < 3000)
			anApp.UpdateAppStep(nullptr);
		// The last frame can run past 3000 ms, so the rate is taken over the time that really
		// passed.
		double aSeconds = (aDriver.Clock().mNow - aStart) / 1000.0;
		double aRate = (anApp.mUpdateCount - aStartUpdates) / aSeconds;
		// Up to nine updates cut off at the ends of a three-second window shift the rate by about
		// 3 a second.
		EXPECT_NEAR(aRate, aCase.mUpdatesPerSecond, 3) << aCase.mPresentTime << " ms a frame";
		anApp.mWidgetManager->RemoveWidget(&aWidget);
	}
}

} // namespace
} // namespace Fenwix
