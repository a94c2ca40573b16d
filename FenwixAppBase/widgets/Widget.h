#ifndef FENWIX_WIDGETS_WIDGET_H
#define FENWIX_WIDGETS_WIDGET_H

#include <SDL.h>

namespace Fenwix
{

class Graphics;
class WidgetManager;

// An element of the widget tree: a rectangle that updates, draws and receives input.
class Widget
{
public:
	WidgetManager* mWidgetManager = nullptr;
	int mX = 0;
	int mY = 0;
	int mWidth = 0;
	int mHeight = 0;
	bool mVisible = true;
	bool mDirty = true;
	bool mWantsFocus = false;
	bool mIsDown = false;
	bool mIsOver = false;
	bool mHasFocus = false;

public:
	Widget() {}
	Widget(const Widget&) = delete;
	Widget& operator=(const Widget&) = delete;
	// A widget still in a manager leaves it first, so that the manager keeps no pointer to it.
	virtual ~Widget();

	virtual void Resize(int theX, int theY, int theWidth, int theHeight);
	virtual bool Contains(int theX, int theY);
	virtual void MarkDirty();

	virtual void Update() {}
	virtual void UpdateF(float theFrac) {}
	virtual void Draw(Graphics* g) {}

	virtual void MouseEnter() {}
	virtual void MouseLeave() {}
	virtual void MouseMove(int x, int y) {}
	virtual void MouseDrag(int x, int y) {}
	virtual void MouseDown(int x, int y, int theClickCount) {}
	virtual void MouseUp(int x, int y, int theClickCount) {}
	virtual void KeyDown(SDLKey theKey) {}
	virtual void KeyUp(SDLKey theKey) {}
	virtual void KeyChar(char theChar) {}
	virtual void GotFocus() {}
	virtual void LostFocus() {}
};

} // namespace Fenwix

#endif
