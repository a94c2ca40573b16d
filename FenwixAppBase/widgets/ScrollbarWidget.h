#ifndef FENWIX_WIDGETS_SCROLLBARWIDGET_H
#define FENWIX_WIDGETS_SCROLLBARWIDGET_H

#include "widgets/ButtonListener.h"
#include "widgets/ScrollListener.h"
#include "widgets/Widget.h"

namespace Fenwix
{

class ScrollbuttonWidget;

// A track with a proportional thumb and two arrow buttons; reports its value, the first visible
// unit, to its listener.
class ScrollbarWidget : public Widget, public ButtonListener
{
public:
	ScrollbuttonWidget* mUpButton;
	ScrollbuttonWidget* mDownButton;
	bool mInvisIfNoScroll;
	int mId;
	double mValue;
	double mMaxValue;
	double mPageSize;
	bool mHorizontal;
	bool mPressedOnThumb;
	int mMouseDownThumbPos;
	int mMouseDownX;
	int mMouseDownY;
	// 0 idle, 1 paging back while the track before the thumb is held, 2 paging forward.
	int mUpdateMode;
	int mUpdateAcc;
	int mButtonAcc;
	int mLastMouseX;
	int mLastMouseY;
	ScrollListener* mScrollListener;

public:
	ScrollbarWidget(int theId, ScrollListener* theScrollListener);
	~ScrollbarWidget() override;

	// The raised grey bevel of the thumb and of the arrow buttons.
	static void DrawBevel(Graphics* g, int x, int y, int theWidth, int theHeight);

	virtual void SetInvisIfNoScroll(bool invisIfNoScroll);
	virtual void SetMaxValue(double theNewMaxValue);
	virtual void SetPageSize(double theNewPageSize);
	virtual void SetValue(double theNewValue);
	virtual void SetHorizontal(bool isHorizontal);
	virtual void ResizeScrollbar(int theX, int theY, int theWidth, int theHeight);
	virtual bool AtBottom();
	virtual void GoToBottom();
	virtual void DrawThumb(Graphics* g, int theX, int theY, int theWidth, int theHeight);
	virtual int GetTrackSize();
	virtual int GetThumbSize();
	virtual int GetThumbPosition();
	virtual void ClampValue();
	virtual void SetThumbPosition(int thePosition);
	using ButtonListener::ButtonPress;
	void ButtonPress(int theId) override;
	void ButtonDepress(int theId) override {}
	void ButtonDownTick(int theId) override;
	virtual int ThumbCompare(int x, int y);

	void Update() override;
	void Draw(Graphics* g) override;
	using Widget::MouseDown;
	using Widget::MouseUp;
	void MouseDown(int x, int y, int theBtnNum, int theClickCount) override;
	void MouseUp(int x, int y, int theBtnNum, int theClickCount) override;
	void MouseDrag(int x, int y) override;

private:
	int ButtonWidth();
	void TellListener();
	void UpdatePaging(int theSide, double theStep);
};

} // namespace Fenwix

#endif
