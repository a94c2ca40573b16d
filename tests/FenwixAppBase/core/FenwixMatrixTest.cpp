/*
 * Checks the 3x3 matrix, the 2D transform and the vectors by small products that can be followed
 * by hand. Vectors are columns to the right of the matrix, so the rightmost factor acts first. The
 * transform's own methods put their step on the left, after what is there, whereas operator*= puts
 * it on the right; mixing the two up changes the result.
 */
#include "core/FenwixMatrix.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

const float kQuarterTurn = 1.57079637f;

FenwixMatrix3 Numbered()
{
	FenwixMatrix3 aMatrix;
	// Counts 1 to 9 along the rows, so a swapped row and column shows up as a wrong value.
	for (int i = 0; i < 9; ++i)
		aMatrix.m[i / 3][i % 3] = static_cast<float>(i + 1);
	return aMatrix;
}

void ExpectMatrixEq(const FenwixMatrix3& theActual, const FenwixMatrix3& theExpected)
{
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
			EXPECT_FLOAT_EQ(theActual.m[i][j], theExpected.m[i][j]) << i << "," << j;
}

} // namespace

TEST(FenwixMatrixTest, NamedFieldsAreRowsFirst)
{
	const FenwixMatrix3 aMatrix = Numbered();
	EXPECT_EQ(aMatrix.m01, 2.0f);
	EXPECT_EQ(aMatrix.m02, 3.0f);
	EXPECT_EQ(aMatrix.m10, 4.0f);
	EXPECT_EQ(aMatrix.m12, 6.0f);
	EXPECT_EQ(aMatrix.m22, 9.0f);
}

TEST(FenwixMatrixTest, ProductsWithMatricesAndColumnVectors)
{
	const FenwixMatrix3 aMatrix = Numbered();
	FenwixMatrix3 anOther;
	anOther.ZeroMatrix();
	anOther.m01 = 1;
	anOther.m10 = 1;
	anOther.m22 = 2;
	// Swapping the first two columns and doubling the third.
	const FenwixMatrix3 aProduct = aMatrix * anOther;
	EXPECT_EQ(aProduct.m00, 2.0f);
	EXPECT_EQ(aProduct.m01, 1.0f);
	EXPECT_EQ(aProduct.m02, 6.0f);
	EXPECT_EQ(aProduct.m21, 7.0f);

	FenwixMatrix3 anInPlace = aMatrix;
	anInPlace *= anOther;
	ExpectMatrixEq(anInPlace, aProduct);

	// The first row gives 1*1 + 2*0 + 3*2 = 7.
	const FenwixVector3 aFull = aMatrix * FenwixVector3(1, 0, 2);
	EXPECT_EQ(aFull.x, 7.0f);
	EXPECT_EQ(aFull.y, 16.0f);
	EXPECT_EQ(aFull.z, 25.0f);
	// A two-part vector counts as having a third part of 1, which is how the third column acts as
	// a translation.
	const FenwixVector2 aPoint = aMatrix * FenwixVector2(1, 2);
	EXPECT_EQ(aPoint.x, 1.0f + 4.0f + 3.0f);
	EXPECT_EQ(aPoint.y, 4.0f + 10.0f + 6.0f);

	FenwixMatrix3 anIdentity;
	anIdentity.LoadIdentity();
	ExpectMatrixEq(aMatrix * anIdentity, aMatrix);
}

TEST(FenwixTransform2DTest, OperationsApplyAfterWhatIsThere)
{
	FenwixTransform2D aTransform;
	aTransform.Translate(5, 0);
	aTransform.RotateRad(kQuarterTurn);
	// (1, 0) moves to (6, 0) and then turns to (0, -6). Turning first would give (5, -1).
	const FenwixVector2 aPoint = aTransform * FenwixVector2(1, 0);
	EXPECT_NEAR(aPoint.x, 0.0f, 1e-5f);
	EXPECT_NEAR(aPoint.y, -6.0f, 1e-5f);

	FenwixTransform2D aScaled;
	aScaled.Scale(2, 3);
	aScaled.Translate(1, 1);
	// Scaling gives (2, 3), then the shift gives (3, 4). The shift itself is not scaled, so m02
	// stays 1.
	const FenwixVector2 aScaledPoint = aScaled * FenwixVector2(1, 1);
	EXPECT_EQ(aScaledPoint.x, 3.0f);
	EXPECT_EQ(aScaledPoint.y, 4.0f);
	EXPECT_EQ(aScaled.m02, 1.0f);
	EXPECT_EQ(aScaled.m12, 1.0f);
}

TEST(FenwixTransform2DTest, PositiveAngleTurnsXTowardNegativeY)
{
	FenwixTransform2D aTransform;
	aTransform.RotateDeg(90);
	const FenwixVector2 aPoint = aTransform * FenwixVector2(1, 0);
	EXPECT_NEAR(aPoint.x, 0.0f, 1e-6f);
	EXPECT_NEAR(aPoint.y, -1.0f, 1e-6f);
	const FenwixVector2 aYAxis = aTransform * FenwixVector2(0, 1);
	EXPECT_NEAR(aYAxis.x, 1.0f, 1e-6f);
	EXPECT_NEAR(aYAxis.y, 0.0f, 1e-6f);

	FenwixTransform2D aDegrees;
	aDegrees.RotateDeg(180);
	FenwixTransform2D aRadians;
	aRadians.RotateRad(3.14159274f);
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 3; ++j)
			EXPECT_EQ(aDegrees.m[i][j], aRadians.m[i][j]);
}

TEST(FenwixTransform2DTest, InPlaceProductPutsTheNewMatrixOnTheRight)
{
	FenwixTransform2D aTranslation;
	aTranslation.Translate(10, 0);
	FenwixTransform2D aScale;
	aScale.Scale(2, 2);

	FenwixMatrix3 aRight = aScale;
	aRight *= aTranslation;
	ExpectMatrixEq(aRight, aScale * aTranslation);
	// Here the shift acts first and is scaled with the rest: 10 * 2 = 20. Translate on the same
	// scale gives 10.
	EXPECT_EQ(aRight.m02, 20.0f);

	FenwixTransform2D aLeft = aScale;
	aLeft.Translate(10, 0);
	EXPECT_EQ(aLeft.m02, 10.0f);

	// Built with false and then overwritten in full, so its starting contents don't matter.
	FenwixTransform2D aCopy(false);
	aCopy = aRight;
	ExpectMatrixEq(aCopy, aRight);
	ExpectMatrixEq(FenwixTransform2D(aRight), aRight);
}

TEST(FenwixVectorTest, MagnitudeAndNormalize)
{
	EXPECT_EQ(FenwixVector2(3, 4).Magnitude(), 5.0f);
	const FenwixVector2 aUnit = FenwixVector2(3, 4).Normalize();
	EXPECT_FLOAT_EQ(aUnit.x, 0.6f);
	EXPECT_FLOAT_EQ(aUnit.y, 0.8f);
	// A zero vector has no direction and stays zero instead of being divided by its length.
	const FenwixVector2 aZero = FenwixVector2(0, 0).Normalize();
	EXPECT_EQ(aZero.x, 0.0f);
	EXPECT_EQ(aZero.y, 0.0f);
	const FenwixVector2 aHalf = FenwixVector2(3, -4) / 2;
	EXPECT_EQ(aHalf.x, 1.5f);
	EXPECT_EQ(aHalf.y, -2.0f);
}
