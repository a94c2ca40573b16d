/*
 * A coordinate pair of one number type that starts at (0, 0), adds by component and compares
 * exactly, with no tolerance for the double version.
 */
#ifndef FENWIX_CORE_POINT_H
#define FENWIX_CORE_POINT_H

namespace Fenwix
{

template <class T> class TPoint
{
public:
	T mX;
	T mY;

public:
	TPoint() : mX(0), mY(0) {}
	TPoint(T theX, T theY) : mX(theX), mY(theY) {}

	TPoint operator+(const TPoint& thePoint) const { return TPoint(mX + thePoint.mX, mY + thePoint.mY); }
	bool operator==(const TPoint& thePoint) const { return mX == thePoint.mX && mY == thePoint.mY; }
};

typedef TPoint<int> Point;
typedef TPoint<double> FPoint;

} // namespace Fenwix

#endif
