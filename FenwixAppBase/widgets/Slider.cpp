/*
 * Turns presses and drags along one axis into a value from 0 to 1 and paints the track and thumb
 * that show it. A press on the thumb starts a drag and stores the grab point, which MouseDrag
 * needs to work out the new value. A press elsewhere moves the value at once but starts no drag.
 * The listener hears of each change made by dragging and of every release, but not of SetValue.
 */
#include "widgets/Slider.h"

#include "graphics/Graphics.h"
#include "images/Image.h"
#include "widgets/StockWidgetHelpers.h"

#include <algorithm>

namespace Fenwix
{

namespace
{

const int kPointerCursor = 0;
const int kDraggingCursor = 2;

// Written as a negated comparison so that NaN also gives 0.
double ClampUnit(double theValue)
{
	if (!(theValue > 0))
		return 0;
	return std::min(theValue, 1.0);
}

} // namespace

Slider::Slider(Image* theTrackImage, Image* theThumbImage, int theId, SliderListener* theListener)
	: mListener(theListener),
	  mVal(0),
	  mId(theId),
	  mTrackImage(theTrackImage),
	  mThumbImage(theThumbImage),
	  mDragging(false),
	  mRelX(0),
	  mRelY(0),
	  mHorizontal(true)
{
}

void Slider::SetValue(double theValue)
{
	mVal = ClampUnit(theValue);
	MarkDirtyFull();
}

void Slider::TellListener()
{
	if (mListener != nullptr)
		mListener->SliderVal(mId, mVal);
}

int Slider::Length()
{
	return mHorizontal ? mWidth : mHeight;
}

int Slider::ThumbLength()
{
	if (mThumbImage == nullptr)
		return 0;
	return mHorizontal ? mThumbImage->GetWidth() : mThumbImage->GetHeight();
}

// The thumb travels over the length left beside it: a length of 200, a thumb of 20 and a value of
// 0.5 put its start at 90.
int Slider::ThumbStart()
{
	return TruncToInt(mVal * ((double)Length() - ThumbLength()));
}

bool Slider::IsOnThumb(int x, int y)
{
	if (mThumbImage == nullptr)
		return false;
	// Taken as long long so that adding the thumb's length to its start cannot overflow.
	long long aPoint = mHorizontal ? x : y;
	long long aStart = ThumbStart();
	return aPoint >= aStart && aPoint < aStart + ThumbLength();
}

void Slider::MouseMove(int x, int y)
{
	SetWidgetCursor(this, IsOnThumb(x, y) ? kDraggingCursor : kPointerCursor);
}

void Slider::MouseDown(int x, int y, int theClickCount)
{
	if (IsOnThumb(x, y))
	{
		SetWidgetCursor(this, kDraggingCursor);
		mDragging = true;
		// With the thumb at 90, a press at 95 stores 5. MouseDrag subtracts it, so the thumb does
		// not jump to the mouse when the drag begins.
		int aGrab = (int)std::clamp<long long>((long long)(mHorizontal ? x : y) - ThumbStart(), INT_MIN, INT_MAX);
		(mHorizontal ? mRelX : mRelY) = aGrab;
		return;
	}
	// Here the value is the point's share of the full length, so 50 of 200 gives 0.25. The
	// listener learns of it when the button is released.
	if (Length() > 0)
		SetValue((double)(mHorizontal ? x : y) / Length());
}

// A thumb as long as the slider has no travel: the value stays as it is.
void Slider::MouseDrag(int x, int y)
{
	double aTravel = (double)Length() - ThumbLength();
	if (!mDragging || aTravel <= 0)
		return;
	// Continuing with a grab point of 5 and a travel of 180, a mouse at 140 gives 135 / 180 =
	// 0.75.
	double aMoved = mHorizontal ? (double)x - mRelX : (double)y - mRelY;
	double aVal = ClampUnit(aMoved / aTravel);
	// Dragging on past either end leaves the clamped value unchanged, and the listener is not told
	// again.
	if (aVal == mVal)
		return;
	mVal = aVal;
	TellListener();
	MarkDirtyFull();
}

void Slider::MouseUp(int x, int y)
{
	mDragging = false;
	SetWidgetCursor(this, kPointerCursor);
	TellListener();
}

void Slider::MouseLeave()
{
	// During a drag the mouse may leave the widget, and the dragging cursor stays until the
	// release.
	if (!mDragging)
		SetWidgetCursor(this, kPointerCursor);
}

void Slider::Draw(Graphics* g)
{
	if (mTrackImage != nullptr)
	{
		if (mHorizontal)
			DrawHorizontalTrack(g);
		else
			DrawVerticalTrack(g);
	}
	if (mThumbImage == nullptr)
		return;
	int aThumbWidth = mThumbImage->GetWidth();
	int aThumbHeight = mThumbImage->GetHeight();
	if (mHorizontal)
		g->DrawImage(mThumbImage, ThumbStart(), (mHeight - aThumbHeight) / 2);
	else
		g->DrawImage(mThumbImage, (mWidth - aThumbWidth) / 2, ThumbStart());
}

// A track image narrower than three pixels has no cells to draw.
void Slider::DrawHorizontalTrack(Graphics* g)
{
	int aCellWidth = mTrackImage->GetWidth() / 3;
	int aCellHeight = mTrackImage->GetHeight();
	if (aCellWidth <= 0)
		return;
	int y = (mHeight - aCellHeight) / 2;
	g->DrawImage(mTrackImage, 0, y, TRect<int>(0, 0, aCellWidth, aCellHeight));
	// The middle cells are clipped on a copy, so the end cap drawn later through g is not cut.
	Graphics aMiddleG(*g);
	aMiddleG.ClipRect(aCellWidth, y, mWidth - 2 * aCellWidth, aCellHeight);
	// Rounded up so that the cells reach the end cap. With cells of 10 and a width of 95 there are
	// 8, covering 10 to 90, and the clip cuts the last one at 85.
	int aMiddleCells = (mWidth - aCellWidth - 1) / aCellWidth;
	for (int i = 0; i < aMiddleCells; i++)
		aMiddleG.DrawImage(mTrackImage, aCellWidth + i * aCellWidth, y,
						   TRect<int>(aCellWidth, 0, aCellWidth, aCellHeight));
	g->DrawImage(mTrackImage, mWidth - aCellWidth, y, TRect<int>(2 * aCellWidth, 0, aCellWidth, aCellHeight));
}

void Slider::DrawVerticalTrack(Graphics* g)
{
	int aCellWidth = mTrackImage->GetWidth();
	int aCellHeight = mTrackImage->GetHeight() / 3;
	if (aCellHeight <= 0)
		return;
	g->DrawImage(mTrackImage, 0, 0, TRect<int>(0, 0, aCellWidth, aCellHeight));
	Graphics aMiddleG(*g);
	aMiddleG.ClipRect(0, aCellHeight, aCellWidth, mHeight - 2 * aCellHeight);
	// The same rounding up as for the horizontal track, taken along the height.
	int aMiddleCells = (mHeight - aCellHeight - 1) / aCellHeight;
	for (int j = 0; j < aMiddleCells; j++)
		aMiddleG.DrawImage(mTrackImage, 0, aCellHeight + j * aCellHeight,
						   TRect<int>(0, aCellHeight, aCellWidth, aCellHeight));
	g->DrawImage(mTrackImage, 0, mHeight - aCellHeight, TRect<int>(0, 2 * aCellHeight, aCellWidth, aCellHeight));
}

} // namespace Fenwix
