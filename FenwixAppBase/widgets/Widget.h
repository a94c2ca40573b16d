/*
 * Declares the interface through which the container walks and the manager drive one widget. The
 * manager keeps mIsOver, mIsDown and the focus in step with its own pointers and calls the mouse,
 * key and focus handlers from there. Coordinates come in two kinds: the mouse handlers get points
 * relative to the widget, while hit tests compare rectangles in the parent's system. Handlers with
 * an empty body here are optional to override.
 */
#ifndef FENWIX_WIDGETS_WIDGET_H
#define FENWIX_WIDGETS_WIDGET_H

#include "core/Color.h"
#include "core/Common.h"
#include "core/Insets.h"
#include "widgets/WidgetContainer.h"

#include <SDL.h>
#include <vector>

namespace Fenwix
{

class Image;

// An element of the widget tree: visible, disabled, focus, over and down states, a colour table,
// and the input handlers that the widget manager calls.
class Widget : public WidgetContainer
{
public:
	// Whether the text operations let the drawing context honour colour markup.
	static bool mWriteColoredString;

	// Drawing and hit tests skip an invisible widget with its subtree, but the update walk still
	// reaches it.
	bool mVisible;
	// When false the mouse passes through the widget itself; its children are still searched.
	bool mMouseVisible;
	// A disabled widget is still found by the hit test, and GetWidgetAt then answers null.
	bool mDisabled;
	bool mHasFocus;
	// Set before MouseDown and cleared before MouseUp, so the handlers see the new state.
	bool mIsDown;
	bool mIsOver;
	// Keeps MarkBelowDirty from treating this widget as an opaque cover.
	bool mHasTransparencies;
	std::vector<Color> mColors;
	Insets mMouseInsets;
	bool mDoFinger;
	bool mWantsFocus;
	Widget* mTabPrev;
	Widget* mTabNext;

public:
	Widget();

	virtual void OrderInManagerChanged() {}
	virtual void SetVisible(bool isVisible);
	virtual void SetColors(int theColors[][3], int theNumColors);
	virtual void SetColors(int theColors[][4], int theNumColors);
	virtual void SetColor(int theIdx, const Color& theColor);
	virtual const Color& GetColor(int theIdx);
	virtual Color GetColor(int theIdx, const Color& theDefaultColor);
	virtual void SetDisabled(bool isDisabled);
	virtual void ShowFinger(bool on);
	virtual void Resize(int theX, int theY, int theWidth, int theHeight);
	virtual void Resize(const TRect<int>& theRect);
	virtual void Move(int theNewX, int theNewY);
	virtual bool WantsFocus();
	virtual void DrawOverlay(Graphics* g) {}
	virtual void DrawOverlay(Graphics* g, int thePriority);
	virtual void GotFocus();
	virtual void LostFocus();
	virtual void KeyChar(char theChar) {}
	virtual void KeyDown(SDLKey theKey);
	virtual void KeyUp(SDLKey theKey) {}
	virtual void MouseEnter() {}
	virtual void MouseLeave() {}
	virtual void MouseMove(int x, int y) {}
	// The manager calls this overload; a negative click count means the right button and 3 the
	// middle one.
	virtual void MouseDown(int x, int y, int theClickCount);
	virtual void MouseDown(int x, int y, int theBtnNum, int theClickCount) {}
	virtual void MouseUp(int x, int y) {}
	virtual void MouseUp(int x, int y, int theLastDownButtonId);
	virtual void MouseUp(int x, int y, int theBtnNum, int theClickCount) {}
	virtual void MouseDrag(int x, int y) {}
	virtual void MouseWheel(int theDelta) {}
	// Takes a point relative to the widget, unlike Contains.
	virtual bool IsPointVisible(int x, int y);
	virtual TRect<int> WriteCenteredLine(Graphics* g, int anOffset, const FenwixString& theLine);
	virtual TRect<int> WriteCenteredLine(Graphics* g, int anOffset, const FenwixString& theLine, Color theColor1,
										 Color theColor2, const TPoint<int>& theShadowOffset);
	virtual int WriteString(Graphics* g, const FenwixString& theString, int theX, int theY, int theWidth,
							int theJustification, bool drawString = true, int theOffset = 0, int theLength = -1);
	virtual int WriteWordWrapped(Graphics* g, const TRect<int>& theRect, const FenwixString& theLine,
								 int theLineSpacing, int theJustification);
	virtual int GetWordWrappedHeight(Graphics* g, int theWidth, const FenwixString& theLine, int aLineSpacing);
	virtual int GetNumDigits(int theNumber);
	virtual void WriteNumberFromStrip(Graphics* g, int theNumber, int theX, int theY, Image* theNumberStrip,
									  int aSpacing);
	virtual bool Contains(int theX, int theY);
	virtual TRect<int> GetInsetRect();

	void Update() override;
	void UpdateF(float theFrac) override {}
	void Draw(Graphics* g) override {}

	int Left() { return mX; }
	int Top() { return mY; }
	int Width() { return mWidth; }
	int Height() { return mHeight; }
	void DeferOverlay(int thePriority = 0);
	void Layout(int theLayoutFlags, Widget* theRelativeWidget, int theLeftPad = 0, int theTopPad = 0,
				int theWidthPad = 0, int theHeightPad = 0);
	void WidgetRemovedHelper();
};

} // namespace Fenwix

#endif
