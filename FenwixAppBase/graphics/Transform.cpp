/*
 * Collects translations and either a rotation or a scale in plain fields, and builds the matrix
 * from them only when it is needed. Translations before the first rotation or scale are summed
 * apart from later ones. An operation the fields cannot hold makes the transform complex, and
 * until Reset every further one goes straight to the matrix.
 */
#include "graphics/Transform.h"

namespace Fenwix
{

Transform::Transform() : mMatrix(false)
{
	Reset();
}

void Transform::Reset()
{
	mNeedCalcMatrix = true;
	mComplex = false;
	mHaveRot = false;
	mHaveScale = false;
	mTransX1 = mTransY1 = 0;
	mTransX2 = mTransY2 = 0;
	mScaleX = mScaleY = 1;
	mRot = 0;
}

void Transform::Translate(float tx, float ty)
{
	if (mComplex)
	{
		mMatrix.Translate(tx, ty);
		return;
	}
	mNeedCalcMatrix = true;
	if (mHaveRot || mHaveScale)
	{
		mTransX2 += tx;
		mTransY2 += ty;
	}
	else
	{
		mTransX1 += tx;
		mTransY1 += ty;
	}
}

void Transform::RotateRad(float rot)
{
	if (!mComplex && !mHaveScale)
	{
		mHaveRot = true;
		mRot += rot;
		mNeedCalcMatrix = true;
		return;
	}
	MakeComplex();
	mMatrix.RotateRad(rot);
}

void Transform::RotateDeg(float rot)
{
	RotateRad(DegreesToRadians(rot));
}

void Transform::Scale(float sx, float sy)
{
	// The simple form only mirrors by exactly -1, and only scales after no translation.
	const bool isSimple = !mComplex && !mHaveRot && mTransX1 == 0 && mTransY1 == 0 &&
						  !(sx < 0 && mScaleX * sx != -1) && !(sy < 0);
	// On a fresh transform Scale(-1, 1) stays simple, while Scale(-2, 1) and Scale(1, -1) go to
	// the matrix.
	if (!isSimple)
	{
		MakeComplex();
		mMatrix.Scale(sx, sy);
		return;
	}
	mHaveScale = true;
	mScaleX *= sx;
	mScaleY *= sy;
	mNeedCalcMatrix = true;
}

const FenwixTransform2D& Transform::GetMatrix() const
{
	CalcMatrix();
	return mMatrix;
}

void Transform::MakeComplex()
{
	if (mComplex)
		return;
	mComplex = true;
	// Leaves mNeedCalcMatrix false, so GetMatrix no longer rebuilds from the fields and later
	// matrix operations are kept.
	CalcMatrix();
}

void Transform::CalcMatrix() const
{
	if (!mNeedCalcMatrix)
		return;
	mNeedCalcMatrix = false;
	mMatrix.LoadIdentity();
	mMatrix.m02 = mTransX1;
	mMatrix.m12 = mTransY1;
	mMatrix.m22 = 1;
	// The simple form never holds both: Scale refuses it after a rotation, and RotateRad after a
	// scale.
	if (mHaveScale)
	{
		mMatrix.m00 = mScaleX;
		mMatrix.m11 = mScaleY;
	}
	else if (mHaveRot)
		mMatrix.RotateRad(mRot);
	if (mTransX2 != 0 || mTransY2 != 0)
		mMatrix.Translate(mTransX2, mTransY2);
}

} // namespace Fenwix
