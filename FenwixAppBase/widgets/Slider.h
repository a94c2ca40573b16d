#ifndef FENWIX_WIDGETS_SLIDER_H
#define FENWIX_WIDGETS_SLIDER_H

#include "widgets/Widget.h"

namespace Fenwix
{

class Image;

// Told a slider's value. Listeners are never deleted through this interface.
class SliderListener
{
public:
	virtual void SliderVal(int theId, double theVal) = 0;

protected:
	~SliderListener() {}
};

// A value from 0 to 1 set by dragging a thumb image along a track image of three cells (start
// cap, middle, end cap), side by side for a horizontal slider and stacked for a vertical one.
class Slider : public Widget
{
public:
	SliderListener* mListener;
	double mVal;
	int mId;
	Image* mTrackImage;
	Image* mThumbImage;
	bool mDragging;
	// Where in the thumb the mouse grabbed it.
	int mRelX;
	int mRelY;
	bool mHorizontal;

public:
	Slider(Image* theTrackImage, Image* theThumbImage, int theId, SliderListener* theListener);

	virtual void SetValue(double theValue);
	virtual bool HasTransparencies() { return true; }

	void Draw(Graphics* g) override;
	void MouseLeave() override;
	void MouseMove(int x, int y) override;
	using Widget::MouseDown;
	using Widget::MouseUp;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y) override;
	void MouseDrag(int x, int y) override;

private:
	// Along the slider's axis: the slider's length, the thumb's length and the thumb's start.
	int Length();
	int ThumbLength();
	int ThumbStart();
	bool IsOnThumb(int x, int y);
	void TellListener();
	void DrawHorizontalTrack(Graphics* g);
	void DrawVerticalTrack(Graphics* g);
};

} // namespace Fenwix

#endif
