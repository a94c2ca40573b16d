/*
 * Implements 3 by 3 matrix products and the 2D transforms built on them. Translate, RotateRad and
 * Scale each start from an identity, set the few elements they need and multiply the result onto
 * the left of the current transform. Order therefore matters: Translate(10, 0) followed by
 * Scale(2, 2) sends (1, 1) to (22, 2).
 */
#include "core/FenwixMatrix.h"

namespace Fenwix
{

void FenwixMatrix3::ZeroMatrix()
{
	for (auto& aRow : m)
		for (float& anElement : aRow)
			anElement = 0;
}

void FenwixMatrix3::LoadIdentity()
{
	ZeroMatrix();
	m00 = m11 = m22 = 1;
}

FenwixMatrix3 FenwixMatrix3::operator*(const FenwixMatrix3& theMat) const
{
	// A separate result keeps both operands intact while it is filled, which lets operator*=
	// assign the product back to its own left operand.
	FenwixMatrix3 aResult;
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
			aResult.m[i][j] = m[i][0] * theMat.m[0][j] + m[i][1] * theMat.m[1][j] + m[i][2] * theMat.m[2][j];
	return aResult;
}

// Treats the point as (x, y, 1), which is how m02 and m12 get added.
FenwixVector2 FenwixMatrix3::operator*(const FenwixVector2& theVec) const
{
	return FenwixVector2(m00 * theVec.x + m01 * theVec.y + m02, m10 * theVec.x + m11 * theVec.y + m12);
}

FenwixVector3 FenwixMatrix3::operator*(const FenwixVector3& theVec) const
{
	return FenwixVector3(m00 * theVec.x + m01 * theVec.y + m02 * theVec.z,
						 m10 * theVec.x + m11 * theVec.y + m12 * theVec.z,
						 m20 * theVec.x + m21 * theVec.y + m22 * theVec.z);
}

FenwixMatrix3& FenwixMatrix3::operator*=(const FenwixMatrix3& theMat)
{
	*this = *this * theMat;
	return *this;
}

FenwixTransform2D::FenwixTransform2D()
{
	LoadIdentity();
}

// With false the nine floats stay unset, so the caller must fill them before use.
FenwixTransform2D::FenwixTransform2D(bool loadIdentity)
{
	if (loadIdentity)
		LoadIdentity();
}

FenwixTransform2D::FenwixTransform2D(const FenwixMatrix3& theMatrix) : FenwixMatrix3(theMatrix)
{
}

FenwixTransform2D& FenwixTransform2D::operator=(const FenwixMatrix3& theMat)
{
	FenwixMatrix3::operator=(theMat);
	return *this;
}

void FenwixTransform2D::Translate(float tx, float ty)
{
	FenwixTransform2D aTranslation;
	aTranslation.m02 = tx;
	aTranslation.m12 = ty;
	*this = aTranslation * *this;
}

void FenwixTransform2D::RotateRad(float rot)
{
	const float aCos = std::cos(rot);
	const float aSin = std::sin(rot);
	FenwixTransform2D aRotation;
	aRotation.m00 = aCos;
	aRotation.m01 = aSin;
	aRotation.m10 = -aSin;
	aRotation.m11 = aCos;
	*this = aRotation * *this;
}

void FenwixTransform2D::RotateDeg(float rot)
{
	RotateRad(DegreesToRadians(rot));
}

void FenwixTransform2D::Scale(float sx, float sy)
{
	FenwixTransform2D aScale;
	aScale.m00 = sx;
	aScale.m11 = sy;
	*this = aScale * *this;
}

float DegreesToRadians(float theDegrees)
{
	const float kPi = 3.14159274f;
	const float aProduct = theDegrees * kPi;
	// The product is rounded to float before this division; one combined factor could change the
	// last bit.
	return aProduct / 180.0f;
}

} // namespace Fenwix
