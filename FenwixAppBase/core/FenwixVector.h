#ifndef FENWIX_CORE_FENWIXVECTOR_H
#define FENWIX_CORE_FENWIXVECTOR_H

#include <cmath>

namespace Fenwix
{

class FenwixVector2
{
public:
	float x;
	float y;

public:
	FenwixVector2() : x(0), y(0) {}
	FenwixVector2(float theX, float theY) : x(theX), y(theY) {}

	FenwixVector2 operator/(float t) const { return FenwixVector2(x / t, y / t); }
	float Magnitude() const { return std::sqrt(x * x + y * y); }

	// A zero vector has no direction and comes back as it is.
	FenwixVector2 Normalize() const
	{
		const float aMagnitude = Magnitude();
		return aMagnitude == 0 ? *this : *this / aMagnitude;
	}
};

class FenwixVector3
{
public:
	float x;
	float y;
	float z;

public:
	FenwixVector3(float theX, float theY, float theZ) : x(theX), y(theY), z(theZ) {}
};

} // namespace Fenwix

#endif
