/*
 * Plays mouse and keyboard input into a widget manager and compares the exact order of the calls
 * that reach the probe widgets. Where input is scripted, events are queued on the driver at the
 * current update count and nothing happens until Run plays them, so an expectation has to follow a
 * Run. Other tests call the manager directly and can look at the result at once. The probes write
 * to one shared log, which is why the order between different widgets can be checked, and clearing
 * it separates the set-up from the step under test.
 */
#include "WidgetFixtures.h"

#include <algorithm>

namespace Fenwix
{
namespace
{

using Test::AppWidgetTest;
using Test::ProbeWidget;

class ManagerTest : public AppWidgetTest
{
};

// Codes outside the table are passed on but not recorded; the last code in it is recorded.
TEST_F(ManagerTest, KeysAreUpUntilPressedAndCodesOutsideTheTableAreNotRecorded)
{
	// The key table needs no application, so the manager is built on a null one.
	WidgetManager aManager(nullptr);
	const auto KeysDown = [&aManager] {
		return std::count(aManager.mKeyDown, aManager.mKeyDown + WidgetManager::NUM_KEYS, true);
	};
	EXPECT_EQ(KeysDown(), 0);
	// NUM_KEYS is the first code past the table and -1 lies before it. Both calls still return
	// true, and the count shows that neither left a mark.
	EXPECT_TRUE(aManager.KeyDown((SDLKey)WidgetManager::NUM_KEYS));
	EXPECT_TRUE(aManager.KeyDown((SDLKey)-1));
	EXPECT_EQ(KeysDown(), 0);
	const SDLKey aLast = (SDLKey)(WidgetManager::NUM_KEYS - 1);
	aManager.KeyDown(aLast);
	EXPECT_TRUE(aManager.mKeyDown[aLast]);
	EXPECT_EQ(KeysDown(), 1);
	// A release outside the table must not clear an entry inside it, so the last key has to stay
	// down here.
	EXPECT_TRUE(aManager.KeyUp((SDLKey)-1));
	EXPECT_TRUE(aManager.mKeyDown[aLast]);
	aManager.KeyUp(aLast);
	EXPECT_EQ(KeysDown(), 0);
}

TEST_F(ManagerTest, APressGivesFocusBeforeItsDownAndEmptySpaceKeepsTheFocus)
{
	ProbeWidget* aField = Add("f", 100, 100, 50, 50);
	aField->mWantsFocus = true;
	ProbeWidget* aPlain = Add("p", 300, 100, 50, 50);
	// The three clicks are queued for the same update and play in this order. The log holds
	// positions relative to the widget: 110,120 on a widget at 100,100 becomes 10,20.
	mDriver->Click(Now(), 110, 120);
	mDriver->Click(Now(), 600, 600);
	mDriver->Click(Now(), 310, 120);
	Run();
	EXPECT_EQ(Events(), (std::vector<std::string>{"f enter", "f focus", "f down 10,20 b0 c1", "f up 10,20 b0 c1",
												   "f leave", "p enter", "p down 10,20 b0 c1", "p up 10,20 b0 c1"}));
	// The second widget does not ask for focus, so pressing it leaves the focus where the first
	// click put it, and the log has no unfocus entry.
	EXPECT_EQ(mManager->mFocusWidget, aField);
	EXPECT_FALSE(aPlain->mHasFocus);
}

TEST_F(ManagerTest, ReleaseOffTheWidgetStillReachesItThenTheNewWidgetIsEntered)
{
	Add("a", 0, 0, 100, 100);
	Add("b", 200, 0, 100, 100);
	mDriver->MouseMove(Now(), 10, 10);
	mDriver->MouseDown(Now(), 10, 10);
	// With the button held, the move arrives as a drag at the first widget, still in its own
	// coordinates, although 250 lies inside the second one. The second is entered after the
	// release has been delivered.
	mDriver->MouseMove(Now(), 250, 10);
	mDriver->MouseUp(Now(), 250, 10);
	Run();
	EXPECT_EQ(Events(), (std::vector<std::string>{"a enter", "a down 10,10 b0 c1", "a drag 250,10", "a leave",
												   "a up 250,10 b0 c1", "b enter"}));
}

TEST_F(ManagerTest, APressOnEmptySpaceHoldsTheMouseUntilItsRelease)
{
	Add("a", 200, 0, 100, 100);
	mDriver->MouseDown(Now(), 10, 10);
	mDriver->MouseMove(Now(), 250, 10);
	mDriver->MouseMove(Now(), 260, 10);
	Run();
	// Events leaves out plain moves but keeps enters and drags, so an empty list shows that the
	// widget under the mouse heard of neither while the button was held.
	EXPECT_TRUE(Events().empty());
	mDriver->MouseUp(Now(), 260, 10);
	Run();
	EXPECT_EQ(Events(), (std::vector<std::string>{"a enter"}));
}

// The press itself re-evaluates the widget under the mouse, so the other widget is entered then.
TEST_F(ManagerTest, ASecondButtonGoesToTheWidgetHoldingTheFirst)
{
	ProbeWidget* aFirst = Add("a", 0, 0, 100, 100);
	Add("b", 200, 0, 100, 100);
	mDriver->MouseDown(Now(), 10, 10);
	mDriver->MouseMove(Now(), 250, 10);
	mDriver->MouseDown(Now(), 250, 10, SDL_BUTTON_RIGHT);
	mDriver->MouseUp(Now(), 250, 10);
	Run();
	// The left button is up by now but the right one is still down, so the first widget keeps the
	// mouse. The last release clears the pointer.
	EXPECT_EQ(mManager->mLastDownWidget, aFirst);
	mDriver->MouseUp(Now(), 250, 10, SDL_BUTTON_RIGHT);
	Run();
	EXPECT_EQ(mManager->mLastDownWidget, nullptr);
	EXPECT_EQ(Events(), (std::vector<std::string>{"a enter", "a down 10,10 b0 c1", "a drag 250,10", "a leave",
												   "b enter", "a down 250,10 b1 c1", "a up 250,10 b0 c1",
												   "a up 250,10 b1 c1"}));
}

TEST_F(ManagerTest, AModalWidgetTakesTheMousePressAndFocusFromTheWidgetsBelow)
{
	ProbeWidget* aBelow = Add("a", 0, 0, 500, 500);
	aBelow->mWantsFocus = true;
	mDriver->MouseMove(Now(), 10, 10);
	mDriver->MouseDown(Now(), 10, 10);
	Run();
	mLog.clear();
	ProbeWidget* aModal = Add("m", 600, 0, 100, 100);
	// The left button is still down on the widget below. Going modal sends it a leave, a release
	// at the last mouse position and a loss of focus, so it is not left waiting for a release.
	mManager->AddBaseModal(aModal);
	EXPECT_EQ(Events(), (std::vector<std::string>{"a leave", "a up 10,10 b0 c1", "a unfocus"}));
	mLog.clear();
	// The real release comes after the forced one and must not be reported twice. The click at
	// 20,20 hits the blocked widget and is dropped, while 610,10 is 10,10 inside the modal at
	// 600,0.
	mDriver->MouseUp(Now(), 10, 10);
	mDriver->Click(Now(), 20, 20);
	mDriver->Click(Now(), 610, 10);
	Run();
	EXPECT_EQ(Events(), (std::vector<std::string>{"m enter", "m down 10,10 b0 c1", "m up 10,10 b0 c1"}));
	mManager->RemoveBaseModal(aModal);
	EXPECT_EQ(mManager->mFocusWidget, aBelow);
	EXPECT_EQ(mManager->mBaseModalWidget, nullptr);
}

TEST_F(ManagerTest, RemovingAModalWhosePredecessorLeftRestoresTheStateBeforeBoth)
{
	ProbeWidget* aBase = Add("z", 0, 0, 100, 100);
	mManager->SetFocus(aBase);
	ProbeWidget* aFirst = Add("a", 0, 0, 10, 10);
	FlagsMod aNoUpdates;
	// These flags are taken from the widgets below the first modal. The second modal is added
	// without them, so the final check for 0 proves that the state from before the first one came
	// back.
	aNoUpdates.mRemoveFlags = WidgetFlag_Update | WidgetFlag_Mouse | WidgetFlag_Focus;
	mManager->AddBaseModal(aFirst, aNoUpdates);
	ProbeWidget* aSecond = Add("b", 0, 0, 10, 10);
	mManager->AddBaseModal(aSecond);
	// The first modal leaves while the second is on top. Both saved records have to stay until the
	// second closes, because the state from before the first modal is in the older one.
	mManager->RemoveWidget(aFirst);
	mManager->RemoveBaseModal(aFirst);
	EXPECT_EQ(mManager->mBaseModalWidget, aSecond);
	EXPECT_EQ(mManager->mPreModalInfoList.size(), 2u);
	// Closing the second modal finds that its predecessor has gone and unwinds both records in one
	// call.
	mManager->RemoveBaseModal(aSecond);
	EXPECT_TRUE(mManager->mPreModalInfoList.empty());
	EXPECT_EQ(mManager->mBaseModalWidget, nullptr);
	EXPECT_EQ(mManager->mBelowModalFlagsMod.mRemoveFlags, 0);
	EXPECT_EQ(mManager->mFocusWidget, aBase);
}

TEST_F(ManagerTest, RemovingThePressedWidgetForcesItsRelease)
{
	ProbeWidget* aWidget = Add("a", 0, 0, 100, 100);
	mDriver->MouseDown(Now(), 10, 10, SDL_BUTTON_RIGHT);
	mDriver->MouseDown(Now(), 10, 10, SDL_BUTTON_MIDDLE);
	mDriver->MouseMove(Now(), 20, 30);
	Run();
	mLog.clear();
	mManager->RemoveWidget(aWidget);
	// One release is sent for each held button, right before middle, at the last mouse position.
	EXPECT_EQ(Events(), (std::vector<std::string>{"a leave", "a up 20,30 b1 c1", "a up 20,30 b2 c1"}));
	// The manager drops the press it was tracking, but the buttons have not been let go, so the
	// two queries go on reporting them.
	EXPECT_EQ(mManager->mDownButtons, 0);
	EXPECT_TRUE(mManager->IsRightButtonDown());
	EXPECT_TRUE(mManager->IsMiddleButtonDown());
}

TEST_F(ManagerTest, ADisabledWidgetOnTopHidesTheOneBelow)
{
	Add("a", 0, 0, 100, 100);
	ProbeWidget* aCover = Add("c", 0, 0, 100, 100);
	aCover->SetDisabled(true);
	mDriver->Click(Now(), 10, 10);
	Run();
	EXPECT_TRUE(Events().empty());
	// Unlike a click, this lookup does find a disabled widget. Its last two arguments may be null.
	EXPECT_EQ(mManager->GetAnyWidgetAt(10, 10, nullptr, nullptr), aCover);
}

TEST_F(ManagerTest, MouseIsRemappedFromSourceToDestination)
{
	struct Case
	{
		TRect<int> mDest;
		TRect<int> mSource;
		int mX, mY, mOutX, mOutY;
	};
	// Scaling truncates toward zero. In the second case (101 - 100) * 1024 / 2048 gives 0 and (53
	// - 50) * 768 / 1536 gives 1. In the third, -7 * 100 / 300 gives -2, and adding the left edge
	// 10 makes 8, where rounding down would make 7.
	const Case kCases[] = {
		{TRect<int>(0, 0, 1024, 768), TRect<int>(0, 0, 800, 600), 400, 300, 512, 384},
		{TRect<int>(0, 0, 1024, 768), TRect<int>(100, 50, 2048, 1536), 101, 53, 0, 1},
		{TRect<int>(10, 20, 100, 100), TRect<int>(0, 0, 300, 300), -7, 299, 8, 119},
	};
	for (const Case& aCase : kCases)
	{
		mManager->Resize(aCase.mDest, aCase.mSource);
		int x = aCase.mX;
		int y = aCase.mY;
		mManager->RemapMouse(x, y);
		EXPECT_EQ(x, aCase.mOutX);
		EXPECT_EQ(y, aCase.mOutY);
	}
	// The size left by the last case counts the destination's offset on both sides: 100 + 2 * 10
	// wide and 100 + 2 * 20 high.
	EXPECT_EQ(mManager->mWidth, 120);
	EXPECT_EQ(mManager->mHeight, 140);
}

TEST_F(ManagerTest, TabMovesTheFocusAlongTheTabLinks)
{
	ProbeWidget* aFirst = Add("a", 0, 0, 10, 10);
	ProbeWidget* aSecond = Add("b", 0, 20, 10, 10);
	ProbeWidget* aDefault = Add("d", 0, 40, 10, 10);
	aFirst->mTabNext = aSecond;
	aSecond->mTabPrev = aFirst;
	mManager->mDefaultTab = aDefault;
	mManager->SetFocus(aFirst);
	mDriver->KeyDown(Now(), SDLK_TAB);
	Run();
	EXPECT_EQ(mManager->mFocusWidget, aSecond);
	// Shift has to go down before Tab and come up after it, as its state when Tab arrives selects
	// the backward link.
	mDriver->KeyDown(Now(), SDLK_LSHIFT);
	mDriver->KeyDown(Now(), SDLK_TAB);
	mDriver->KeyUp(Now(), SDLK_LSHIFT);
	Run();
	EXPECT_EQ(mManager->mFocusWidget, aFirst);
	mLog.clear();
	// While Control is held, a tab character goes to the default tab widget and the focus stays
	// put. The release of Tab is not passed to the focused widget either, so the log has no keyup
	// entry.
	mManager->KeyDown(SDLK_LCTRL);
	mManager->KeyChar('\t');
	mManager->KeyUp(SDLK_TAB);
	mManager->KeyChar('x');
	EXPECT_EQ(Events(), (std::vector<std::string>{"d char \t", "a char x"}));
}

TEST_F(ManagerTest, LosingTheWindowFocusReleasesHeldKeys)
{
	ProbeWidget* aWidget = Add("a", 0, 0, 10, 10);
	mManager->SetFocus(aWidget);
	mManager->KeyDown(SDLK_a);
	mLog.clear();
	// The held key is released before the widget hears that it lost focus. Dropping the focus
	// afterwards reports a second loss, and the last two calls together report a single gain.
	mManager->LostFocus();
	mManager->SetFocus(nullptr);
	mManager->SetFocus(aWidget);
	mManager->GotFocus();
	EXPECT_EQ(Events(), (std::vector<std::string>{"a keyup 97", "a unfocus", "a unfocus", "a focus"}));
	EXPECT_FALSE(mManager->mKeyDown[SDLK_a]);
}

TEST_F(ManagerTest, OnlyDirtyTopLevelWidgetsAreDrawnEachFrame)
{
	ProbeWidget* aFirst = Add("a", 0, 0, 100, 100);
	Add("b", 500, 500, 100, 100);
	// New widgets start out needing a draw, so a few frames are run first to use that up.
	Run(3);
	mLog.clear();
	aFirst->MarkDirty();
	Run(1);
	std::vector<std::string> aDraws;
	for (const std::string& anEntry : mLog)
	{
		if (anEntry.find("draw") != std::string::npos)
			aDraws.push_back(anEntry);
	}
	EXPECT_EQ(aDraws, (std::vector<std::string>{"a draw"}));
}

// Asks for an overlay of its priority while it draws, and logs the overlay.
class OverlayWidget : public ProbeWidget
{
public:
	int mOverlayPriority = 0;
	using ProbeWidget::ProbeWidget;

	// Replaces the probe's own Draw, so these widgets log their overlay but no draw entry.
	void Draw(Graphics* g) override { DeferOverlay(mOverlayPriority); }
	void DrawOverlay(Graphics* g, int thePriority) override { Note("overlay " + std::to_string(thePriority)); }
};

TEST_F(ManagerTest, OverlaysAreDrawnByPriorityBeforeWidgetsOfHigherPriority)
{
	// Widget 1 has overlay priority 0, which is below the plain widget's priority 1, so it is
	// drawn before that widget. Overlays 2 and 5 wait until after it, in ascending order rather
	// than in the order they were asked for.
	int aPriorities[] = {5, 0, 2};
	for (int i = 0; i < 3; i++)
	{
		OverlayWidget* aWidget = new OverlayWidget(std::to_string(i), &mLog, 0, 0, 10, 10);
		aWidget->mOverlayPriority = aPriorities[i];
		mOwned.emplace_back(aWidget);
		mManager->AddWidget(aWidget);
	}
	ProbeWidget* aTop = Add("t", 0, 0, 10, 10);
	aTop->mPriority = 1;
	mLog.clear();
	mManager->DrawScreen();
	EXPECT_EQ(mLog, (std::vector<std::string>{"1 overlay 0", "t draw", "2 overlay 2", "0 overlay 5"}));
	EXPECT_TRUE(mManager->mDeferredOverlayWidgets.empty());
}

TEST_F(ManagerTest, APressOutsideThePopupRemovesIt)
{
	ProbeWidget* aPopup = new ProbeWidget("p", &mLog, 100, 100, 50, 50);
	mOwned.emplace_back(aPopup);
	// This call also adds the popup to the manager. Removing it later does not delete it, since
	// the test owns it.
	mManager->SetPopupCommandWidget(aPopup);
	mDriver->Click(Now(), 110, 110);
	Run();
	EXPECT_TRUE(mManager->HasWidget(aPopup));
	mDriver->Click(Now(), 10, 10);
	Run();
	EXPECT_FALSE(mManager->HasWidget(aPopup));
	EXPECT_EQ(mManager->mPopupCommandWidget, nullptr);
}

} // namespace
} // namespace Fenwix
