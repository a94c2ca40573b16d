#ifndef FENWIX_WIDGETS_WIDGETMANAGER_H
#define FENWIX_WIDGETS_WIDGETMANAGER_H

#include "core/Rect.h"

#include <SDL.h>
#include <list>

namespace Fenwix
{

class FenwixAppBase;
class MemoryImage;
class Widget;

// The root of the widget tree: routes input to the widgets, updates them and draws the dirty ones.
class WidgetManager
{
public:
	// The base of modality saved by AddBaseModal.
	struct PreModalInfo
	{
		Widget* mBaseModalWidget;
		Widget* mPrevBaseModalWidget;
	};

	enum
	{
		NUM_KEYS = 323,
		LEFT_BUTTON = 1,
		RIGHT_BUTTON = 2,
		MIDDLE_BUTTON = 4
	};

	FenwixAppBase* mApp;
	MemoryImage* mImage;
	std::list<Widget*> mWidgets;
	Widget* mFocusWidget;
	Widget* mOverWidget;
	Widget* mLastDownWidget;
	Widget* mBaseModalWidget;
	Widget* mDefaultTab;
	std::list<PreModalInfo> mPreModalInfoList;
	int mDownButtons;
	bool mKeyDown[NUM_KEYS];
	int mWidth;
	int mHeight;
	Rect mMouseDestRect;
	Rect mMouseSourceRect;
	int mLastMouseX;
	int mLastMouseY;

public:
	explicit WidgetManager(FenwixAppBase* theApp);
	WidgetManager(const WidgetManager&) = delete;
	WidgetManager& operator=(const WidgetManager&) = delete;
	virtual ~WidgetManager();

	virtual void AddWidget(Widget* theWidget);
	virtual void RemoveWidget(Widget* theWidget);
	virtual void MarkAllDirty();

	void AddBaseModal(Widget* theWidget);
	void RemoveBaseModal(Widget* theWidget);

	void Resize(const Rect& theMouseDestRect, const Rect& theMouseSourceRect);
	void RemapMouse(int& theX, int& theY);

	bool MouseMove(int x, int y);
	bool MouseDown(int x, int y, int theClickCount);
	bool MouseUp(int x, int y, int theClickCount);
	bool KeyDown(SDLKey theKey);
	bool KeyUp(SDLKey theKey);
	bool KeyChar(char theChar);

	bool UpdateFrame();
	void UpdateFrameF(float theFrac);
	bool DrawScreen();

	void SetFocus(Widget* theWidget);
	// The topmost visible widget under the point that input may reach (none below a modal base).
	Widget* GetWidgetAt(int x, int y);
	bool IsKeyDown(SDLKey theKey) const;

private:
	static int ButtonFlag(int theClickCount);
	bool IsBelowModal(Widget* theWidget) const;
	void UpdateOverWidget(int x, int y);
};

} // namespace Fenwix

#endif
