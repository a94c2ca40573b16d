#ifndef FENWIX_CORE_RECT_H
#define FENWIX_CORE_RECT_H

#include <algorithm>

namespace Fenwix
{

// A rectangle covering [mX, mX + mWidth) by [mY, mY + mHeight); sizes may be negative.
template <class T> class TRect
{
public:
	T mX;
	T mY;
	T mWidth;
	T mHeight;

public:
	TRect() : mX(0), mY(0), mWidth(0), mHeight(0) {}
	TRect(T theX, T theY, T theWidth, T theHeight) : mX(theX), mY(theY), mWidth(theWidth), mHeight(theHeight) {}

	bool Intersects(const TRect& theRect) const
	{
		return mX < theRect.mX + theRect.mWidth && mY < theRect.mY + theRect.mHeight &&
			   theRect.mX < mX + mWidth && theRect.mY < mY + mHeight;
	}

	// Rectangles touching along an edge give an empty rectangle on that edge; apart, all zeros.
	TRect Intersection(const TRect& theRect) const
	{
		T x1 = std::max(mX, theRect.mX);
		T x2 = std::min(mX + mWidth, theRect.mX + theRect.mWidth);
		T y1 = std::max(mY, theRect.mY);
		T y2 = std::min(mY + mHeight, theRect.mY + theRect.mHeight);
		if (x2 - x1 < 0 || y2 - y1 < 0)
			return TRect(0, 0, 0, 0);
		return TRect(x1, y1, x2 - x1, y2 - y1);
	}

	bool Contains(T theX, T theY) const
	{
		return theX >= mX && theX < mX + mWidth && theY >= mY && theY < mY + mHeight;
	}

	bool operator==(const TRect& theRect) const
	{
		return mX == theRect.mX && mY == theRect.mY && mWidth == theRect.mWidth && mHeight == theRect.mHeight;
	}
};

typedef TRect<int> Rect;
typedef TRect<double> FRect;

} // namespace Fenwix

#endif
