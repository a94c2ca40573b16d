/*
 * Keeps a scroll value between 0 and the maximum less one page and maps it to the pixel place of a
 * thumb between two arrow buttons. Arrow presses, thumb drags and held track presses go through
 * SetValue, which clamps the value and tells the listener. mUpdateMode is 0 when idle, 1 while
 * Update pages towards the start and 2 towards the end. SetHorizontal must come before
 * ResizeScrollbar, whose button sizes the thumb arithmetic relies on.
 */
#include "widgets/ScrollbarWidget.h"

#include "graphics/Graphics.h"
#include "widgets/ScrollbuttonWidget.h"
#include "widgets/StockWidgetHelpers.h"

#include <algorithm>

namespace Fenwix
{

namespace
{

const Color gTrackColor(232, 232, 232);
const Color gHeldTrackColor(48, 48, 48);

// Update steps a held track or arrow waits before it repeats.
const int kRepeatDelay = 24;
// The first repeat comes on update 25; restarting the count at 20 puts the next ones 5 updates
// apart.
const int kPageRepeatRestart = 20;

} // namespace

ScrollbarWidget::ScrollbarWidget(int theId, ScrollListener* theScrollListener)
	: mInvisIfNoScroll(false),
	  mId(theId),
	  mValue(0),
	  mMaxValue(0),
	  mPageSize(0),
	  mHorizontal(false),
	  mPressedOnThumb(false),
	  mMouseDownThumbPos(0),
	  mMouseDownX(0),
	  mMouseDownY(0),
	  mUpdateMode(0),
	  mUpdateAcc(0),
	  mButtonAcc(0),
	  mLastMouseX(0),
	  mLastMouseY(0),
	  mScrollListener(theScrollListener)
{
	SetDisabled(true);
	// The ids 0 and 1 are what ButtonPress reads as back and forward.
	mUpButton = new ScrollbuttonWidget(0, this, 0);
	mUpButton->SetDisabled(true);
	mDownButton = new ScrollbuttonWidget(1, this, 0);
	mDownButton->SetDisabled(true);
	AddWidget(mUpButton);
	AddWidget(mDownButton);
}

ScrollbarWidget::~ScrollbarWidget()
{
	RemoveAllWidgets(true, false);
}

void ScrollbarWidget::SetInvisIfNoScroll(bool invisIfNoScroll)
{
	mInvisIfNoScroll = invisIfNoScroll;
	if (!invisIfNoScroll)
		return;
	SetVisible(false);
	mDownButton->SetVisible(false);
	mUpButton->SetVisible(false);
}

void ScrollbarWidget::SetHorizontal(bool isHorizontal)
{
	mHorizontal = isHorizontal;
	mUpButton->mHorizontal = isHorizontal;
	mDownButton->mHorizontal = isHorizontal;
}

void ScrollbarWidget::ResizeScrollbar(int theX, int theY, int theWidth, int theHeight)
{
	Resize(theX, theY, theWidth, theHeight);
	if (mHorizontal)
	{
		mUpButton->Resize(0, 0, theHeight, theHeight);
		mDownButton->Resize(theWidth - theHeight, 0, theHeight, theHeight);
	}
	else
	{
		// In a bar 16 wide and 200 high the arrows are 16-pixel squares and leave a track of 168.
		mUpButton->Resize(0, 0, theWidth, theWidth);
		mDownButton->Resize(0, theHeight - theWidth, theWidth, theWidth);
	}
}

void ScrollbarWidget::SetMaxValue(double theNewMaxValue)
{
	mMaxValue = theNewMaxValue;
	ClampValue();
	MarkDirty();
}

void ScrollbarWidget::SetPageSize(double theNewPageSize)
{
	mPageSize = theNewPageSize;
	ClampValue();
	MarkDirty();
}

// The listener is told even when the value stays the same, unlike in SetMaxValue and SetPageSize.
void ScrollbarWidget::SetValue(double theNewValue)
{
	mValue = theNewValue;
	ClampValue();
	TellListener();
	MarkDirty();
}

bool ScrollbarWidget::AtBottom()
{
	// Within one unit of the end counts: maximum 20, page 5 and value 14 give 1, so true.
	return mMaxValue - mPageSize - mValue <= 1.0;
}

void ScrollbarWidget::GoToBottom()
{
	mValue = mMaxValue - mPageSize;
	ClampValue();
	SetValue(mValue);
}

void ScrollbarWidget::TellListener()
{
	if (mScrollListener != nullptr)
		mScrollListener->ScrollPosition(mId, mValue);
}

void ScrollbarWidget::ClampValue()
{
	double anOldValue = mValue;
	// The upper limit goes first: with page 10 and maximum 4 it can give -6, which the next check
	// raises to 0. That check is written so that it also catches NaN.
	if (mValue > mMaxValue - mPageSize)
		mValue = mMaxValue - mPageSize;
	if (!(mValue >= 0))
		mValue = 0;
	bool canScroll = mPageSize < mMaxValue;
	SetDisabled(!canScroll);
	mUpButton->SetDisabled(!canScroll);
	mDownButton->SetDisabled(!canScroll);
	if (mInvisIfNoScroll)
	{
		SetVisible(canScroll);
		mDownButton->SetVisible(canScroll);
		mUpButton->SetVisible(canScroll);
	}
	if (mValue != anOldValue)
		TellListener();
}

int ScrollbarWidget::ButtonWidth()
{
	return mUpButton->mWidth;
}

int ScrollbarWidget::GetTrackSize()
{
	return (mHorizontal ? mWidth : mHeight) - 2 * ButtonWidth();
}

// A bar with nothing in it (maximum 0) has no thumb: its size would divide by the maximum.
int ScrollbarWidget::GetThumbSize()
{
	if (mPageSize > mMaxValue || !(mMaxValue > 0))
		return 0;
	// Track 168, page 5 and maximum 20 give 42 pixels; a very small page still gets 8.
	double aSize = GetTrackSize() * mPageSize / mMaxValue + 0.5;
	return std::max(8, TruncToInt(aSize));
}

int ScrollbarWidget::GetThumbPosition()
{
	if (mPageSize >= mMaxValue)
		return ButtonWidth();
	double aTravel = GetTrackSize() - GetThumbSize();
	// Value 5 of a possible 15 on 126 pixels of travel gives 42, plus a 16-pixel arrow: 58.
	return TruncToInt(mValue * aTravel / (mMaxValue - mPageSize) + 0.5) + ButtonWidth();
}

// A thumb that fills its track (or more) has no travel to map onto values, so it stays put.
void ScrollbarWidget::SetThumbPosition(int thePosition)
{
	double aTravel = (double)GetTrackSize() - GetThumbSize();
	if (aTravel <= 0)
		return;
	// Reverses GetThumbPosition: 58 less the arrow is 42, and 42 * 15 / 126 is 5.
	SetValue(((double)thePosition - ButtonWidth()) * (mMaxValue - mPageSize) / aTravel);
}

int ScrollbarWidget::ThumbCompare(int x, int y)
{
	long long aPoint = mHorizontal ? x : y;
	long long aStart = GetThumbPosition();
	if (aPoint < aStart)
		return -1;
	if (aPoint >= aStart + GetThumbSize())
		return 1;
	return 0;
}

void ScrollbarWidget::ButtonPress(int theId)
{
	mButtonAcc = 0;
	SetValue(theId == 0 ? mValue - 1 : mValue + 1);
}

void ScrollbarWidget::ButtonDownTick(int theId)
{
	if (++mButtonAcc <= kRepeatDelay)
		return;
	SetValue(theId == 0 ? mValue - 1 : mValue + 1);
	// Leaving the count at the limit makes each later tick repeat, after the first repeat on tick
	// 25.
	mButtonAcc = kRepeatDelay;
}

void ScrollbarWidget::MouseDown(int x, int y, int theBtnNum, int theClickCount)
{
	if (!mDisabled)
	{
		int aSide = ThumbCompare(x, y);
		if (aSide == 0)
		{
			mPressedOnThumb = true;
			// MouseDrag measures from this place, so the thumb keeps its offset from the pointer.
			mMouseDownThumbPos = GetThumbPosition();
			mMouseDownX = x;
			mMouseDownY = y;
		}
		else
		{
			SetValue(aSide > 0 ? mValue + mPageSize : mValue - mPageSize);
			mUpdateMode = aSide > 0 ? 2 : 1;
			mUpdateAcc = 0;
		}
	}
	mLastMouseX = x;
	mLastMouseY = y;
}

void ScrollbarWidget::MouseDrag(int x, int y)
{
	if (mPressedOnThumb)
	{
		// The whole distance since the press is used, so rounding does not add up and the thumb
		// lines up again after the pointer has gone past an end.
		long long aMoved = mHorizontal ? (long long)x - mMouseDownX : (long long)y - mMouseDownY;
		long long aPosition = std::clamp<long long>(aMoved + mMouseDownThumbPos, INT_MIN, INT_MAX);
		SetThumbPosition((int)aPosition);
	}
	mLastMouseX = x;
	mLastMouseY = y;
}

void ScrollbarWidget::MouseUp(int x, int y, int theBtnNum, int theClickCount)
{
	mUpdateMode = 0;
	mPressedOnThumb = false;
	MarkDirty();
}

// theSide is the side of the thumb the held point must stay on for paging to go on.
void ScrollbarWidget::UpdatePaging(int theSide, double theStep)
{
	// Once the thumb reaches the held point paging stops, and moving the mouse does not restart it
	// without a new press.
	if (ThumbCompare(mLastMouseX, mLastMouseY) != theSide)
	{
		mUpdateMode = 0;
		MarkDirty();
		return;
	}
	if (++mUpdateAcc <= kRepeatDelay)
		return;
	SetValue(mValue + theStep);
	mUpdateAcc = kPageRepeatRestart;
}

void ScrollbarWidget::Update()
{
	Widget::Update();
	if (mUpdateMode == 1)
		UpdatePaging(-1, -mPageSize);
	else if (mUpdateMode == 2)
		UpdatePaging(1, mPageSize);
}

void ScrollbarWidget::DrawBevel(Graphics* g, int x, int y, int theWidth, int theHeight)
{
	int w = theWidth;
	int h = theHeight;
	g->SetColor(Color(212, 212, 212));
	g->FillRect(x, y, w, h);
	g->SetColor(Color::White);
	g->FillRect(x + 1, y + 1, w - 2, 1);
	g->FillRect(x + 1, y + 1, 1, h - 2);
	g->SetColor(Color::Black);
	g->FillRect(x, y + h - 1, w, 1);
	g->FillRect(x + w - 1, y, 1, h);
	// The grey lines, drawn last, cover the far ends of the white ones.
	g->SetColor(Color(132, 132, 132));
	g->FillRect(x + 1, y + h - 2, w - 2, 1);
	g->FillRect(x + w - 2, y + 1, 1, h - 2);
}

void ScrollbarWidget::DrawThumb(Graphics* g, int theX, int theY, int theWidth, int theHeight)
{
	DrawBevel(g, theX, theY, theWidth, theHeight);
}

void ScrollbarWidget::Draw(Graphics* g)
{
	int aSize = GetThumbSize();
	int aPos = GetThumbPosition();
	g->SetColor(mUpdateMode == 1 ? gHeldTrackColor : gTrackColor);
	if (mHorizontal)
		g->FillRect(0, 0, aPos, mHeight);
	else
		g->FillRect(0, 0, mWidth, aPos);
	// Without a thumb the two track strips meet at aPos and fill the bar.
	if (aSize > 0)
	{
		if (mHorizontal)
			DrawThumb(g, aPos, 0, aSize, mHeight);
		else
			DrawThumb(g, 0, aPos, mWidth, aSize);
	}
	g->SetColor(mUpdateMode == 2 ? gHeldTrackColor : gTrackColor);
	if (mHorizontal)
		g->FillRect(aPos + aSize, 0, mWidth - aPos - aSize, mHeight);
	else
		g->FillRect(0, aPos + aSize, mWidth, mHeight - aPos - aSize);
}

} // namespace Fenwix
