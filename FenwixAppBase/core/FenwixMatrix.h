#ifndef FENWIX_CORE_FENWIXMATRIX_H
#define FENWIX_CORE_FENWIXMATRIX_H

#include "core/FenwixVector.h"

namespace Fenwix
{

// A 3 by 3 float matrix stored row by row. Points are column vectors multiplied on the right
// (v' = M v), so a 2D translation sits in the third column (m02, m12).
class FenwixMatrix3
{
public:
	union
	{
		float m[3][3];
		struct
		{
			float m00, m01, m02;
			float m10, m11, m12;
			float m20, m21, m22;
		};
	};

public:
	// Leaves the nine floats unset: the callers fill them at once.
	FenwixMatrix3() {}

	void ZeroMatrix();
	void LoadIdentity();

	FenwixMatrix3 operator*(const FenwixMatrix3& theMat) const;
	// The affine part only: the third row is not used and nothing is divided.
	FenwixVector2 operator*(const FenwixVector2& theVec) const;
	FenwixVector3 operator*(const FenwixVector3& theVec) const;
	// The new matrix goes on the right.
	FenwixMatrix3& operator*=(const FenwixMatrix3& theMat);
};

// A 2D affine transform. Every operation multiplies on the left, so it applies after everything
// already in the transform; a positive angle turns (1, 0) toward (0, -1), counter-clockwise on a
// screen whose y grows downward.
class FenwixTransform2D : public FenwixMatrix3
{
public:
	FenwixTransform2D();
	explicit FenwixTransform2D(bool loadIdentity);
	FenwixTransform2D(const FenwixMatrix3& theMatrix);

	FenwixTransform2D& operator=(const FenwixMatrix3& theMat);

	void Translate(float tx, float ty);
	void RotateRad(float rot);
	void RotateDeg(float rot);
	void Scale(float sx, float sy);
};

// Degrees to radians with the float nearest to pi, in single precision.
float DegreesToRadians(float theDegrees);

} // namespace Fenwix

#endif
