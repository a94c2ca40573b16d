/*
 * Runs the root of the widget tree: it turns input into calls on single widgets and starts the
 * update and draw walks. It tracks the hovered, pressed, focused and base modal widgets by plain
 * pointers, which DisableWidget must drop before a widget leaves. The widget that takes a press
 * holds it until the last button is released. Modal widgets form a stack of records that save the
 * earlier modal widget, its flag modifier and the focus. Overlays deferred while drawing wait in a
 * list and are painted by rising priority.
 */
#include "widgets/WidgetManager.h"

#include "display/DDImage.h"

#include "core/Common.h"
#include "graphics/Graphics.h"
#include "images/MemoryImage.h"
#include "widgets/Widget.h"
#include "widgets/WidgetApp.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>

namespace Fenwix
{

namespace
{

// Atomic because other threads read it when they mark widgets dirty.
std::atomic<std::thread::id> gTreeThread;

// The sign and value of the click count carry the button: -1 is right, 3 is middle, and 1 or 2 is
// left.
int ButtonBit(int theClickCount)
{
	if (theClickCount < 0)
		return WidgetManager::RIGHT_BUTTON;
	return theClickCount == 3 ? WidgetManager::MIDDLE_BUTTON : WidgetManager::LEFT_BUTTON;
}

// Guards the index into mKeyDown against codes outside the array.
bool IsKeyCode(SDLKey theKey)
{
	return (int)theKey >= 0 && (int)theKey < WidgetManager::NUM_KEYS;
}

} // namespace

WidgetManager::WidgetManager(WidgetApp* theApp)
	: mDefaultTab(nullptr),
	  mCurG(nullptr),
	  mApp(theApp),
	  mImage(nullptr),
	  mTransientImage(nullptr),
	  mLastHadTransients(false),
	  mPopupCommandWidget(nullptr),
	  mMinDeferredOverlayPriority(INT_MAX),
	  mHasFocus(true),
	  mFocusWidget(nullptr),
	  mLastDownWidget(nullptr),
	  mOverWidget(nullptr),
	  mBaseModalWidget(nullptr),
	  mMouseIn(false),
	  mLastMouseX(0),
	  mLastMouseY(0),
	  mDownButtons(0),
	  mActualDownButtons(0),
	  mLastInputUpdateCnt(0),
	  mLastDownButtonId(0),
	  mWidgetFlags(WidgetFlag_Update | WidgetFlag_Draw | WidgetFlag_Clip | WidgetFlag_Mouse | WidgetFlag_Focus)
{
	// The thread that constructs the manager becomes the one allowed to change dirty flags
	// directly.
	gTreeThread = std::this_thread::get_id();
	// The root is its own manager, because the inherited UpdateAll stops at a node without one.
	mWidgetManager = this;
	mDefaultBelowModalFlagsMod.mRemoveFlags = WidgetFlag_Mouse | WidgetFlag_Focus;
	std::fill(mKeyDown, mKeyDown + NUM_KEYS, false);
}

WidgetManager::~WidgetManager()
{
	FreeResources();
}

bool WidgetManager::IsTreeThread()
{
	// Read once, so both comparisons see the same value. An empty id means that no manager has
	// been made yet, and then any thread counts as the tree thread.
	std::thread::id anOwner = gTreeThread;
	return anOwner == std::thread::id() || anOwner == std::this_thread::get_id();
}

int WidgetManager::GetWidgetFlags()
{
	return mHasFocus ? mWidgetFlags : GetModFlags(mWidgetFlags, mLostFocusFlagsMod);
}

void WidgetManager::InitModalFlags(ModalFlags* theModalFlags)
{
	// Without a modal widget the walk counts as above it from the start; otherwise it begins below
	// and switches on reaching that widget.
	theModalFlags->mIsOver = mBaseModalWidget == nullptr;
	theModalFlags->mOverFlags = GetWidgetFlags();
	// Derived from the over mask, so a lost application focus affects both. The initial flags are
	// 61, and the default modifier removes 16 and 32, which leaves 13.
	theModalFlags->mUnderFlags = GetModFlags(theModalFlags->mOverFlags, mBelowModalFlagsMod);
}

// --- Hit testing and the widget under the mouse ---

Widget* WidgetManager::GetAnyWidgetAt(int x, int y, int* theWidgetX, int* theWidgetY)
{
	bool found = false;
	return GetWidgetAtHelper(x, y, GetWidgetFlags(), &found, theWidgetX, theWidgetY);
}

// A disabled widget hides what lies beneath it from the mouse.
Widget* WidgetManager::GetWidgetAt(int x, int y, int* theWidgetX, int* theWidgetY)
{
	Widget* aWidget = GetAnyWidgetAt(x, y, theWidgetX, theWidgetY);
	return (aWidget != nullptr && aWidget->mDisabled) ? nullptr : aWidget;
}

void WidgetManager::EnterWidget(Widget* theWidget)
{
	theWidget->mIsOver = true;
	theWidget->MouseEnter();
	if (theWidget->mDoFinger)
		theWidget->ShowFinger(true);
}

void WidgetManager::LeaveWidget(Widget* theWidget)
{
	theWidget->mIsOver = false;
	theWidget->MouseLeave();
	if (theWidget->mDoFinger)
		theWidget->ShowFinger(false);
}

void WidgetManager::LeaveOverWidget()
{
	// The pointer is cleared before MouseLeave runs, so a nested call cannot leave the widget
	// twice.
	Widget* anOver = mOverWidget;
	mOverWidget = nullptr;
	if (anOver != nullptr)
		LeaveWidget(anOver);
}

void WidgetManager::MousePosition(int x, int y)
{
	// RehupMouse passes the old position again, and a widget that is still under the mouse must
	// not get a false MouseMove.
	bool hasMoved = x != mLastMouseX || y != mLastMouseY;
	mLastMouseX = x;
	mLastMouseY = y;
	int aWidgetX = 0;
	int aWidgetY = 0;
	Widget* aWidget = GetWidgetAt(x, y, &aWidgetX, &aWidgetY);
	if (aWidget == mOverWidget)
	{
		if (hasMoved && aWidget != nullptr)
			aWidget->MouseMove(aWidgetX, aWidgetY);
		return;
	}
	// The old widget leaves before the new one is recorded and entered.
	LeaveOverWidget();
	mOverWidget = aWidget;
	if (aWidget != nullptr)
	{
		EnterWidget(aWidget);
		aWidget->MouseMove(aWidgetX, aWidgetY);
	}
}

// Checks the hover again after the tree has changed under a resting mouse. While a widget holds a
// press, no other may be entered; the hover can only be dropped.
void WidgetManager::RehupMouse()
{
	if (mLastDownWidget == nullptr)
	{
		if (mMouseIn)
			MousePosition(mLastMouseX, mLastMouseY);
		return;
	}
	if (GetWidgetAt(mLastMouseX, mLastMouseY, nullptr, nullptr) != mLastDownWidget)
		LeaveOverWidget();
}

// --- Mouse input ---

bool WidgetManager::MouseMove(int x, int y)
{
	RecordInput();
	// With a button held, moves become drags and the hover follows other rules.
	if (mDownButtons != 0)
		return MouseDrag(x, y);
	mMouseIn = true;
	MousePosition(x, y);
	return true;
}

// The widget that took the press keeps every drag event, wherever the mouse goes.
bool WidgetManager::MouseDrag(int x, int y)
{
	RecordInput();
	mMouseIn = true;
	mLastMouseX = x;
	mLastMouseY = y;
	if (mOverWidget != nullptr && mOverWidget != mLastDownWidget)
		LeaveOverWidget();
	Widget* aDown = mLastDownWidget;
	// The press hit no widget, so nobody receives the drag.
	if (aDown == nullptr)
		return true;
	TPoint<int> aPos = aDown->GetAbsPos();
	aDown->MouseDrag(x - aPos.mX, y - aPos.mY);
	// The handler may have ended the press or removed the widget, so the old pointer is only
	// compared and no longer used.
	if (mLastDownWidget != aDown)
		return true;
	if (GetWidgetAt(x, y, nullptr, nullptr) == aDown)
	{
		// The pressed widget is entered again when the mouse returns to it.
		if (mOverWidget == nullptr)
		{
			mOverWidget = aDown;
			EnterWidget(aDown);
		}
	}
	else
		LeaveOverWidget();
	return true;
}

bool WidgetManager::MouseDown(int x, int y, int theClickCount)
{
	RecordInput();
	int aBit = ButtonBit(theClickCount);
	mActualDownButtons |= aBit;
	// Brings the hover up to date first, so a widget under the mouse is entered before it is
	// pressed.
	MousePosition(x, y);
	// Closing the popup before the target is looked up lets the same press reach the widget
	// beneath it.
	if (mPopupCommandWidget != nullptr && !mPopupCommandWidget->Contains(x, y))
		RemovePopupCommandWidget();
	// A second button pressed during a hold goes to the widget that already has the press.
	Widget* aTarget = mLastDownWidget != nullptr ? mLastDownWidget : GetWidgetAt(x, y, nullptr, nullptr);
	mLastDownButtonId = theClickCount < 0 ? -1 : (theClickCount == 3 ? 2 : 1);
	mDownButtons |= aBit;
	mLastDownWidget = aTarget;
	if (aTarget == nullptr)
		return true;
	// The focus moves before the press handler runs, so the handler already works with the new
	// focus.
	if (aTarget->WantsFocus())
		SetFocus(aTarget);
	aTarget->mIsDown = true;
	TPoint<int> aPos = aTarget->GetAbsPos();
	aTarget->MouseDown(x - aPos.mX, y - aPos.mY, theClickCount);
	return true;
}

bool WidgetManager::MouseUp(int x, int y, int theClickCount)
{
	RecordInput();
	int aBit = ButtonBit(theClickCount);
	mActualDownButtons &= ~aBit;
	Widget* aDown = mLastDownWidget;
	// A release counts only if its press is still recorded; after DoMouseUps the real release
	// finds no bit and is ignored.
	bool isHeldBy = aDown != nullptr && (mDownButtons & aBit) != 0;
	mDownButtons &= ~aBit;
	if (isHeldBy)
	{
		// With left and right held, releasing left leaves the right bit, so the widget keeps the
		// press. The pointer is cleared before the handler, which may remove the widget.
		if (mDownButtons == 0)
			mLastDownWidget = nullptr;
		aDown->mIsDown = false;
		TPoint<int> aPos = aDown->GetAbsPos();
		aDown->MouseUp(x - aPos.mX, y - aPos.mY, theClickCount);
	}
	// Other widgets were not entered during the hold, so the hover is worked out anew.
	MousePosition(x, y);
	return true;
}

bool WidgetManager::MouseExit(int x, int y)
{
	RecordInput();
	// Stops RehupMouse from entering widgets at the last known position.
	mMouseIn = false;
	LeaveOverWidget();
	return true;
}

// The wheel goes to the focused widget, not to the one under the mouse.
void WidgetManager::MouseWheel(int theDelta)
{
	RecordInput();
	if (mFocusWidget != nullptr)
		mFocusWidget->MouseWheel(theDelta);
}

void WidgetManager::DoMouseUps(Widget* theWidget, int theDownCode)
{
	// Bit i of the mask selects entry i, so a mask of 5 sends releases with codes 1 and 3.
	const int kClickCodes[3] = {1, -1, 3};
	for (int i = 0; i < 3; i++)
	{
		if ((theDownCode & (1 << i)) == 0)
			continue;
		theWidget->mIsDown = false;
		TPoint<int> aPos = theWidget->GetAbsPos();
		theWidget->MouseUp(mLastMouseX - aPos.mX, mLastMouseY - aPos.mY, kClickCodes[i]);
	}
}

void WidgetManager::DoMouseUps()
{
	// The press is taken out of the members before any handler runs, so a nested call finds
	// nothing left to release. mActualDownButtons is left as it is.
	Widget* aDown = mLastDownWidget;
	int aButtons = mDownButtons;
	mLastDownWidget = nullptr;
	mDownButtons = 0;
	if (aDown != nullptr)
		DoMouseUps(aDown, aButtons);
}

// --- Keys and focus ---

bool WidgetManager::KeyDown(SDLKey theKey)
{
	RecordInput();
	if (IsKeyCode(theKey))
		mKeyDown[theKey] = true;
	if (mFocusWidget != nullptr)
		mFocusWidget->KeyDown(theKey);
	return true;
}

bool WidgetManager::KeyUp(SDLKey theKey)
{
	RecordInput();
	if (IsKeyCode(theKey))
		mKeyDown[theKey] = false;
	// Ctrl+Tab belongs to the default tab, so the focused widget does not see the release of Tab
	// while Ctrl is held.
	bool isCtrlTab = theKey == SDLK_TAB && (mKeyDown[SDLK_LCTRL] || mKeyDown[SDLK_RCTRL]);
	if (mFocusWidget != nullptr && !isCtrlTab)
		mFocusWidget->KeyUp(theKey);
	return true;
}

bool WidgetManager::KeyChar(char theChar)
{
	RecordInput();
	bool isCtrlTab = theChar == '\t' && (mKeyDown[SDLK_LCTRL] || mKeyDown[SDLK_RCTRL]);
	// Ctrl+Tab is dropped when there is no default tab.
	Widget* aTarget = isCtrlTab ? mDefaultTab : mFocusWidget;
	if (aTarget != nullptr)
		aTarget->KeyChar(theChar);
	return true;
}

void WidgetManager::SetFocus(Widget* aWidget)
{
	if (aWidget == mFocusWidget)
		return;
	Widget* anOld = mFocusWidget;
	// No widget has the focus while LostFocus runs.
	mFocusWidget = nullptr;
	if (anOld != nullptr)
		anOld->LostFocus();
	// A widget outside this manager is refused, but the old one has lost the focus by then.
	if (aWidget == nullptr || aWidget->mWidgetManager != this)
		return;
	mFocusWidget = aWidget;
	// While the application is inactive the widget is only remembered; GotFocus of the manager
	// tells it later.
	if (mHasFocus)
		aWidget->GotFocus();
}

void WidgetManager::GotFocus()
{
	if (mHasFocus)
		return;
	mHasFocus = true;
	if (mFocusWidget != nullptr)
		mFocusWidget->GotFocus();
}

void WidgetManager::LostFocus()
{
	if (!mHasFocus)
		return;
	mActualDownButtons = 0;
	for (int aKey = 0; aKey < NUM_KEYS; aKey++)
	{
		// The real releases may never arrive once the application is inactive, so held keys are
		// released here, before the focused widget hears of the loss.
		if (mKeyDown[aKey])
			KeyUp((SDLKey)aKey);
	}
	mHasFocus = false;
	// The pointer is kept, so the same widget gets the focus back in GotFocus.
	if (mFocusWidget != nullptr)
		mFocusWidget->LostFocus();
}

void WidgetManager::DisableWidget(Widget* theWidget)
{
	if (theWidget == mOverWidget)
		LeaveOverWidget();
	// Sends the matching releases, so the widget is not left pressed.
	if (theWidget == mLastDownWidget)
		DoMouseUps();
	if (theWidget == mFocusWidget)
	{
		mFocusWidget = nullptr;
		theWidget->LostFocus();
	}
	// With no base modal widget, InitModalFlags lets the whole tree use the over mask again.
	if (theWidget == mBaseModalWidget)
		mBaseModalWidget = nullptr;
}

// --- Modality ---

void WidgetManager::AddBaseModal(Widget* theWidget, const FlagsMod& theBelowFlagsMod)
{
	// The record is taken before SetBaseModal, which may clear the focus that has to be restored
	// later.
	PreModalInfo anInfo;
	anInfo.mBaseModalWidget = theWidget;
	anInfo.mPrevBaseModalWidget = mBaseModalWidget;
	anInfo.mPrevFocusWidget = mFocusWidget;
	anInfo.mPrevBelowModalFlagsMod = mBelowModalFlagsMod;
	mPreModalInfoList.push_back(anInfo);
	SetBaseModal(theWidget, theBelowFlagsMod);
}

void WidgetManager::AddBaseModal(Widget* theWidget)
{
	AddBaseModal(theWidget, mDefaultBelowModalFlagsMod);
}

// Widgets that fall below the new modal widget lose the mouse, their press and the focus as the
// modifier says.
void WidgetManager::SetBaseModal(Widget* theWidget, const FlagsMod& theBelowFlagsMod)
{
	// Both members are set before the handlers below run, so hit tests made from them already
	// follow the new modality.
	mBaseModalWidget = theWidget;
	mBelowModalFlagsMod = theBelowFlagsMod;
	bool losesMouse = (theBelowFlagsMod.mRemoveFlags & WidgetFlag_Mouse) != 0;
	bool losesFocus = (theBelowFlagsMod.mRemoveFlags & WidgetFlag_Focus) != 0;
	if (losesMouse && mOverWidget != nullptr && IsBelow(mOverWidget, theWidget))
		LeaveOverWidget();
	if (losesMouse && mLastDownWidget != nullptr && IsBelow(mLastDownWidget, theWidget))
		DoMouseUps();
	if (losesFocus && mFocusWidget != nullptr && IsBelow(mFocusWidget, theWidget))
	{
		Widget* aFocus = mFocusWidget;
		mFocusWidget = nullptr;
		aFocus->LostFocus();
	}
}

// Records whose modal widget left the tree meanwhile hold null as their predecessor, so the
// unwinding goes on through them to the state saved before.
void WidgetManager::RemoveBaseModal(Widget* theWidget)
{
	FENWIX_ASSERT(mPreModalInfoList.size() > 0);
	bool isFirst = true;
	while (!mPreModalInfoList.empty())
	{
		PreModalInfo anInfo = mPreModalInfoList.back();
		// Only the topmost modal widget can be removed; for another one nothing changes.
		if (isFirst && anInfo.mBaseModalWidget != theWidget)
			return;
		isFirst = false;
		// Take records A, B with predecessor A, and C with predecessor B. After
		// ForgetModalWidget(B), removing C restores null and goes on to B's record, which makes A
		// modal and ends the loop.
		bool isLastPass = anInfo.mPrevBaseModalWidget != nullptr || mPreModalInfoList.size() == 1;
		SetBaseModal(anInfo.mPrevBaseModalWidget, anInfo.mPrevBelowModalFlagsMod);
		// A widget that has the focus by now keeps it.
		if (mFocusWidget == nullptr)
		{
			mFocusWidget = anInfo.mPrevFocusWidget;
			if (mFocusWidget != nullptr)
				mFocusWidget->GotFocus();
		}
		mPreModalInfoList.pop_back();
		if (isLastPass)
			return;
	}
}

// Clears the saved pointers to a widget, so that unwinding cannot make it modal or focused again.
void WidgetManager::ForgetModalWidget(Widget* theWidget)
{
	for (PreModalInfo& anInfo : mPreModalInfoList)
	{
		if (anInfo.mPrevBaseModalWidget == theWidget)
			anInfo.mPrevBaseModalWidget = nullptr;
		if (anInfo.mPrevFocusWidget == theWidget)
			anInfo.mPrevFocusWidget = nullptr;
	}
}

// --- Geometry ---

void WidgetManager::Resize(const TRect<int>& theMouseDestRect, const TRect<int>& theMouseSourceRect)
{
	// The destination offset counts as a margin on both sides: x 10 and width 780 give 800.
	mWidth = theMouseDestRect.mWidth + 2 * theMouseDestRect.mX;
	mHeight = theMouseDestRect.mHeight + 2 * theMouseDestRect.mY;
	mMouseDestRect = theMouseDestRect;
	mMouseSourceRect = theMouseSourceRect;
}

// An empty source (before the first Resize) leaves the point as it is rather than divide by 0.
void WidgetManager::RemapMouse(int& theX, int& theY)
{
	if (mMouseSourceRect.mWidth == 0 || mMouseSourceRect.mHeight == 0)
		return;
	// Multiplying first keeps the precision, and the wide type holds the product. With a source of
	// x 0 and width 1600 and a destination of x 10 and width 800, 400 becomes 210.
	theX = (int)((long long)(theX - mMouseSourceRect.mX) * mMouseDestRect.mWidth / mMouseSourceRect.mWidth) +
		   mMouseDestRect.mX;
	theY = (int)((long long)(theY - mMouseSourceRect.mY) * mMouseDestRect.mHeight / mMouseSourceRect.mHeight) +
		   mMouseDestRect.mY;
}

// --- Update and drawing ---

bool WidgetManager::UpdateFrame()
{
	ModalFlags aFlags;
	InitModalFlags(&aFlags);
	mUpdateCnt++;
	// Gives the root the current frame number, so UpdateAll skips its own Update, which would
	// raise mUpdateCnt a second time.
	mLastWMUpdateCount = (unsigned long)mUpdateCnt;
	UpdateAll(&aFlags);
	return mDirty;
}

bool WidgetManager::UpdateFrameF(float theFrac)
{
	ModalFlags aFlags;
	InitModalFlags(&aFlags);
	UpdateFAll(&aFlags, theFrac);
	return mDirty;
}

bool WidgetManager::DrawScreen()
{
	ModalFlags aFlags;
	InitModalFlags(&aFlags);
	int aDirtyCount = (int)std::count_if(mWidgets.begin(), mWidgets.end(),
										 [](Widget* theWidget) { return theWidget->mDirty; });
	// Overlays left from earlier drawing are dropped, so the frame starts with an empty list.
	mDeferredOverlayWidgets.clear();
	mMinDeferredOverlayPriority = INT_MAX;
	Graphics aScreenG(mImage);
	mCurG = &aScreenG;
	DDImage* aScreen = dynamic_cast<DDImage*>(mImage);
	// One lock spans the whole frame, widgets and overlays, and is released only if it was
	// obtained here.
	bool isLocked = aScreen != nullptr && aScreen->LockSurface();
	bool drewAny = false;
	if (aDirtyCount > 0)
	{
		Graphics anAreaG(aScreenG);
		// Moves the destination rectangle's corner to the image origin: with x 10, a widget at 10
		// is drawn at 0.
		anAreaG.Translate(-mMouseDestRect.mX, -mMouseDestRect.mY);
		bool is3D = mApp != nullptr && mApp->Is3DAccelerated();
		for (Widget* aWidget : mWidgets)
		{
			// Tested before the dirty check, because a modal widget that needs no redraw must
			// still switch the mask for those above it.
			if (aWidget == mBaseModalWidget)
				aFlags.mIsOver = true;
			// A hidden widget keeps its dirty flag until it is shown.
			if (!aWidget->mDirty || !aWidget->mVisible)
				continue;
			Graphics aWidgetG(anAreaG);
			aWidgetG.SetFastStretch(!is3D);
			aWidgetG.SetLinearBlend(is3D);
			aWidgetG.Translate(aWidget->mX, aWidget->mY);
			aWidget->DrawAll(&aFlags, &aWidgetG);
			drewAny = true;
			aWidget->mDirty = false;
		}
	}
	// Must run before the unlock and before mCurG is cleared, since overlays are drawn through it.
	FlushDeferredOverlayWidgets(INT_MAX);
	if (isLocked)
		aScreen->UnlockSurface();
	mCurG = nullptr;
	return drewAny;
}

// Draws the visible widgets whether dirty or not, and leaves the flags of the top-level ones
// alone.
void WidgetManager::DrawWidgetsTo(Graphics* g)
{
	mCurG = g;
	ModalFlags aFlags;
	InitModalFlags(&aFlags);
	for (Widget* aWidget : mWidgets)
	{
		if (!aWidget->mVisible)
			continue;
		Graphics aWidgetG(*g);
		aWidgetG.SetFastStretch(true);
		aWidgetG.Translate(aWidget->mX, aWidget->mY);
		aWidget->DrawAll(&aFlags, &aWidgetG);
	}
	mCurG = nullptr;
}

void WidgetManager::DeferOverlay(Widget* theWidget, int thePriority)
{
	mDeferredOverlayWidgets.push_back(DeferredOverlay{theWidget, thePriority, false});
	// The lowest waiting priority lets DrawAll decide with one comparison whether a flush is due.
	mMinDeferredOverlayPriority = std::min(mMinDeferredOverlayPriority, thePriority);
}

void WidgetManager::DrawOverlayOf(const DeferredOverlay& theOverlay, int thePriority)
{
	if (mCurG == nullptr)
		return;
	// Works on a copy, so the shift and stretch settings do not reach the next overlay.
	Graphics anOverlayG(*mCurG);
	anOverlayG.Translate(-mMouseDestRect.mX, -mMouseDestRect.mY);
	anOverlayG.Translate(theOverlay.mWidget->mX, theOverlay.mWidget->mY);
	anOverlayG.SetFastStretch(!anOverlayG.Is3D());
	anOverlayG.SetLinearBlend(anOverlayG.Is3D());
	theOverlay.mWidget->DrawOverlay(&anOverlayG, thePriority);
}

// Each pass draws the overlays of the lowest waiting priority; an overlay may defer another one
// while it draws, so entries are reached by index.
void WidgetManager::FlushDeferredOverlayWidgets(int theMaxPriority)
{
	for (;;)
	{
		int aNextMin = INT_MAX;
		bool isWaiting = false;
		for (size_t i = 0; i < mDeferredOverlayWidgets.size(); i++)
		{
			if (mDeferredOverlayWidgets[i].mDone)
				continue;
			if (mDeferredOverlayWidgets[i].mPriority == mMinDeferredOverlayPriority)
			{
				// Marked before drawing, so a flush started from within the overlay does not draw
				// it again.
				mDeferredOverlayWidgets[i].mDone = true;
				// Copied because deferring another overlay may reallocate the vector.
				DeferredOverlay anOverlay = mDeferredOverlayWidgets[i];
				DrawOverlayOf(anOverlay, anOverlay.mPriority);
			}
			else
			{
				aNextMin = std::min(aNextMin, mDeferredOverlayWidgets[i].mPriority);
				isWaiting = true;
			}
		}
		mMinDeferredOverlayPriority = aNextMin;
		if (!isWaiting)
		{
			// Entries are erased only when none is waiting; until then finished ones stay and are
			// skipped by mDone.
			mDeferredOverlayWidgets.clear();
			return;
		}
		// With 1 and 3 waiting and a limit of 3, the first pass draws 1 and the walk stops here
		// with 3 still in the list.
		if (mMinDeferredOverlayPriority >= theMaxPriority)
			return;
	}
}

void WidgetManager::SetPopupCommandWidget(Widget* theWidget)
{
	mPopupCommandWidget = theWidget;
	AddWidget(theWidget);
}

void WidgetManager::RemovePopupCommandWidget()
{
	Widget* aWidget = mPopupCommandWidget;
	// Cleared first, so handlers that run during the removal find no popup.
	mPopupCommandWidget = nullptr;
	if (aWidget != nullptr)
		RemoveWidget(aWidget);
}

} // namespace Fenwix
