/*
 * Checks that a transform yields the right matrix in both of its forms: a simple one keeping
 * scale, rotation and two offsets in separate fields, and a complex one, flagged by mComplex, that
 * works on the matrix itself. The tests chain operations, see from the fields which form resulted,
 * and compare GetMatrix with worked points or with a FenwixTransform2D given the same calls.
 */
#include "graphics/Transform.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

// Makes the protected form switch visible to the tests.
class TransformProbe : public Transform
{
public:
	bool IsCacheStale() const { return mNeedCalcMatrix; }
};

FenwixVector2 Map(const Transform& theTransform, float theX, float theY)
{
	return theTransform.GetMatrix() * FenwixVector2(theX, theY);
}

} // namespace

TEST(TransformTest, TranslationBeforeScaleGoesComplex)
{
	Transform aTransform;
	aTransform.Translate(3, 4);
	aTransform.Scale(2, 2);
	EXPECT_TRUE(aTransform.mComplex);
	// Each call acts on the result of those before it, so (1, 1) moves to (4, 5) and then doubles
	// to (8, 10).
	const FenwixVector2 aPoint = Map(aTransform, 1, 1);
	EXPECT_EQ(aPoint.x, 8.0f);
	EXPECT_EQ(aPoint.y, 10.0f);

	Transform aSimple;
	aSimple.Scale(2, 2);
	aSimple.Translate(3, 4);
	EXPECT_FALSE(aSimple.mComplex);
	EXPECT_TRUE(aSimple.mHaveScale);
	EXPECT_EQ(aSimple.mTransX2, 3.0f);
	EXPECT_EQ(aSimple.mTransY2, 4.0f);
	const FenwixVector2 aSimplePoint = Map(aSimple, 1, 1);
	EXPECT_EQ(aSimplePoint.x, 5.0f);
	EXPECT_EQ(aSimplePoint.y, 6.0f);
}

TEST(TransformTest, OnlyAMirrorByMinusOneStaysSimple)
{
	// Among these cases a negative x factor stays simple when the accumulated x scale is exactly
	// -1: 2 times -0.5 is, -1 times -1 is not. A y factor of -1 goes complex. A factor that forces
	// the switch is not folded into mScaleX, so -2 leaves it at 1.
	const struct
	{
		float mFirstX, mFirstY, mSecondX, mSecondY;
		bool mComplex;
		float mScaleX;
	} kCases[] = {
		{-1, 1, 1, 1, false, -1},
		{-2, 1, 1, 1, true, 1},
		{1, -1, 1, 1, true, 1},
		{-1, 1, -1, 1, true, -1},
		{-1, 1, 3, 2, false, -3},
		{2, 1, -0.5f, 1, false, -1},
	};
	for (const auto& aCase : kCases)
	{
		Transform aTransform;
		aTransform.Scale(aCase.mFirstX, aCase.mFirstY);
		aTransform.Scale(aCase.mSecondX, aCase.mSecondY);
		EXPECT_EQ(aTransform.mComplex, aCase.mComplex) << aCase.mFirstX << " " << aCase.mSecondX;
		EXPECT_EQ(aTransform.mScaleX, aCase.mScaleX) << aCase.mFirstX << " " << aCase.mSecondX;
	}
}

TEST(TransformTest, RotationsAddUpAndAScaleAfterThemGoesComplex)
{
	Transform aTransform;
	aTransform.RotateRad(0.5f);
	aTransform.RotateRad(0.25f);
	EXPECT_FALSE(aTransform.mComplex);
	EXPECT_TRUE(aTransform.mHaveRot);
	EXPECT_EQ(aTransform.mRot, 0.75f);
	aTransform.Scale(2, 2);
	EXPECT_TRUE(aTransform.mComplex);

	Transform aScaled;
	aScaled.Scale(2, 2);
	aScaled.RotateDeg(90);
	EXPECT_TRUE(aScaled.mComplex);
	// Scaling gives (2, 0), and a positive quarter turn carries the positive x axis to negative y.
	const FenwixVector2 aPoint = Map(aScaled, 1, 0);
	EXPECT_NEAR(aPoint.x, 0.0f, 1e-5f);
	EXPECT_NEAR(aPoint.y, -2.0f, 1e-5f);
}

TEST(TransformTest, SimpleFormMatchesTheFullMatrix)
{
	Transform aTransform;
	aTransform.Translate(5, 0);
	aTransform.RotateDeg(90);
	aTransform.Translate(1, 2);
	EXPECT_FALSE(aTransform.mComplex);
	// The offset before the rotation and the one after it are kept apart, since their sum would
	// lose the order.
	EXPECT_EQ(aTransform.mTransX1, 5.0f);
	EXPECT_EQ(aTransform.mTransX2, 1.0f);

	FenwixTransform2D aReference;
	aReference.Translate(5, 0);
	aReference.RotateDeg(90);
	aReference.Translate(1, 2);
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
			EXPECT_NEAR(aTransform.GetMatrix().m[i][j], aReference.m[i][j], 1e-6f);
}

TEST(TransformTest, MatrixIsRebuiltOnlyWhenAskedForAfterAChange)
{
	TransformProbe aTransform;
	EXPECT_TRUE(aTransform.IsCacheStale());
	aTransform.Scale(-1, 1);
	EXPECT_EQ(aTransform.GetMatrix().m00, -1.0f);
	EXPECT_FALSE(aTransform.IsCacheStale());
	aTransform.Translate(7, 0);
	EXPECT_TRUE(aTransform.IsCacheStale());
	EXPECT_EQ(aTransform.GetMatrix().m02, 7.0f);

	aTransform.Reset();
	EXPECT_FALSE(aTransform.mHaveScale);
	// The cached matrix held -1 and 7 before the reset, so leftovers would show against the
	// identity.
	const FenwixTransform2D& aMatrix = aTransform.GetMatrix();
	FenwixMatrix3 anIdentity;
	anIdentity.LoadIdentity();
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
			EXPECT_EQ(aMatrix.m[i][j], anIdentity.m[i][j]);
}

TEST(TransformTest, ComplexFormTakesOperationsStraightIntoTheMatrix)
{
	Transform aTransform;
	aTransform.RotateRad(0.5f);
	aTransform.Scale(2, 2);
	aTransform.Translate(3, 0);
	aTransform.RotateRad(0.25f);
	// The scale after a rotation has already forced the complex form, so later operations leave
	// these fields untouched.
	EXPECT_EQ(aTransform.mRot, 0.5f);
	EXPECT_EQ(aTransform.mTransX2, 0.0f);

	FenwixTransform2D aReference;
	aReference.RotateRad(0.5f);
	aReference.Scale(2, 2);
	aReference.Translate(3, 0);
	aReference.RotateRad(0.25f);
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
			EXPECT_NEAR(aTransform.GetMatrix().m[i][j], aReference.m[i][j], 1e-5f);
}
