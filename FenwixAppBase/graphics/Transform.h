#ifndef FENWIX_GRAPHICS_TRANSFORM_H
#define FENWIX_GRAPHICS_TRANSFORM_H

#include "core/FenwixMatrix.h"

namespace Fenwix
{

// A transform that stays in a simple form (a translation, then a scale or a rotation, then a
// second translation) while it can, so that images can be drawn with their own blit, stretch,
// mirror or rotate; mixed operations fall back to a full matrix. The drawing context reads the
// simple form's fields directly.
class Transform
{
protected:
	mutable FenwixTransform2D mMatrix;
	mutable bool mNeedCalcMatrix;

public:
	bool mComplex;
	bool mHaveRot;
	bool mHaveScale;
	float mTransX1;
	float mTransY1;
	float mTransX2;
	float mTransY2;
	float mScaleX;
	float mScaleY;
	float mRot;

public:
	Transform();

	void Reset();
	void Translate(float tx, float ty);
	void RotateRad(float rot);
	void RotateDeg(float rot);
	void Scale(float sx, float sy);

	const FenwixTransform2D& GetMatrix() const;

protected:
	void MakeComplex();
	void CalcMatrix() const;
};

} // namespace Fenwix

#endif
