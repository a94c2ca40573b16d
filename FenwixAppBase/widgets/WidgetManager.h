#ifndef FENWIX_WIDGETS_WIDGETMANAGER_H
#define FENWIX_WIDGETS_WIDGETMANAGER_H

#include "core/Rect.h"
#include "widgets/WidgetContainer.h"

#include <SDL.h>
#include <list>
#include <vector>

namespace Fenwix
{

class WidgetApp;
class MemoryImage;

// The modal state that AddBaseModal saved and RemoveBaseModal restores.
struct PreModalInfo
{
	Widget* mBaseModalWidget = nullptr;
	Widget* mPrevBaseModalWidget = nullptr;
	Widget* mPrevFocusWidget = nullptr;
	FlagsMod mPrevBelowModalFlagsMod;
};

// An overlay that a widget asked to draw after the widgets of lower priority.
struct DeferredOverlay
{
	Widget* mWidget;
	int mPriority;
	bool mDone;
};

// The root of the widget tree and the only door between the application and the widgets: input
// routing, focus, modality, the update walk and the drawing of dirty top-level widgets.
class WidgetManager : public WidgetContainer
{
public:
	enum
	{
		NUM_KEYS = 323,
		LEFT_BUTTON = 1,
		RIGHT_BUTTON = 2,
		MIDDLE_BUTTON = 4
	};

	Widget* mDefaultTab;
	Graphics* mCurG;
	WidgetApp* mApp;
	MemoryImage* mImage;
	MemoryImage* mTransientImage;
	bool mLastHadTransients;
	Widget* mPopupCommandWidget;
	std::vector<DeferredOverlay> mDeferredOverlayWidgets;
	int mMinDeferredOverlayPriority;
	bool mHasFocus;
	Widget* mFocusWidget;
	Widget* mLastDownWidget;
	Widget* mOverWidget;
	Widget* mBaseModalWidget;
	FlagsMod mLostFocusFlagsMod;
	FlagsMod mBelowModalFlagsMod;
	FlagsMod mDefaultBelowModalFlagsMod;
	std::list<PreModalInfo> mPreModalInfoList;
	TRect<int> mMouseDestRect;
	TRect<int> mMouseSourceRect;
	bool mMouseIn;
	int mLastMouseX;
	int mLastMouseY;
	int mDownButtons;
	int mActualDownButtons;
	int mLastInputUpdateCnt;
	bool mKeyDown[NUM_KEYS];
	int mLastDownButtonId;
	int mWidgetFlags;

public:
	// Also makes the calling thread the one that owns widget trees.
	explicit WidgetManager(WidgetApp* theApp);
	~WidgetManager() override;

	// Whether the calling thread may walk and mark the tree directly.
	static bool IsTreeThread();

	void FreeResources() {}
	void DisableWidget(Widget* theWidget) override;
	void SetFocus(Widget* aWidget) override;

	void AddBaseModal(Widget* theWidget, const FlagsMod& theBelowFlagsMod);
	void AddBaseModal(Widget* theWidget);
	void RemoveBaseModal(Widget* theWidget);
	// Clears the saved modal records' references to a widget that leaves the tree.
	void ForgetModalWidget(Widget* theWidget);

	void Resize(const TRect<int>& theMouseDestRect, const TRect<int>& theMouseSourceRect);
	void RemapMouse(int& theX, int& theY);

	bool MouseMove(int x, int y);
	bool MouseDrag(int x, int y);
	bool MouseDown(int x, int y, int theClickCount);
	bool MouseUp(int x, int y, int theClickCount);
	bool MouseExit(int x, int y);
	void MouseWheel(int theDelta);
	bool KeyDown(SDLKey theKey);
	bool KeyUp(SDLKey theKey);
	bool KeyChar(char theChar);
	void GotFocus();
	void LostFocus();

	bool UpdateFrame();
	bool UpdateFrameF(float theFrac);
	bool DrawScreen();
	void DrawWidgetsTo(Graphics* g);

	int GetWidgetFlags();
	void InitModalFlags(ModalFlags* theModalFlags);
	Widget* GetAnyWidgetAt(int x, int y, int* theWidgetX, int* theWidgetY);
	Widget* GetWidgetAt(int x, int y, int* theWidgetX, int* theWidgetY);
	void MousePosition(int x, int y);
	void RehupMouse();
	void DoMouseUps(Widget* theWidget, int theDownCode);
	void DoMouseUps();

	void DeferOverlay(Widget* theWidget, int thePriority);
	void FlushDeferredOverlayWidgets(int theMaxPriority);
	void SetPopupCommandWidget(Widget* theWidget);
	void RemovePopupCommandWidget();

	bool IsLeftButtonDown() { return (mActualDownButtons & LEFT_BUTTON) != 0; }
	bool IsMiddleButtonDown() { return (mActualDownButtons & MIDDLE_BUTTON) != 0; }
	bool IsRightButtonDown() { return (mActualDownButtons & RIGHT_BUTTON) != 0; }

private:
	void SetBaseModal(Widget* theWidget, const FlagsMod& theBelowFlagsMod);
	void EnterWidget(Widget* theWidget);
	void LeaveWidget(Widget* theWidget);
	void LeaveOverWidget();
	void DrawOverlayOf(const DeferredOverlay& theOverlay, int thePriority);
	void RecordInput() { mLastInputUpdateCnt = mUpdateCnt; }
};

} // namespace Fenwix

#endif
