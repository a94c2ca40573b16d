/*
 * Pins down the arithmetic of the small value types: how colours pack and unpack, where rectangles
 * end, how points add and how ratios reduce. The tests share no state and compare results with
 * literal values, so they also fix the conventions other code may rely on, such as channel order
 * and half-open edges.
 */
#include "core/Color.h"
#include "core/Insets.h"
#include "core/Point.h"
#include "core/Ratio.h"
#include "core/Rect.h"

#include <gtest/gtest.h>

using namespace Fenwix;

TEST(ColorTest, PackedValueWithoutAlphaIsOpaque)
{
	// A packed value with a zero top byte gets alpha 255, while a non-zero one such as 0x80 is
	// taken as the alpha. Full transparency therefore needs the separate alpha argument.
	EXPECT_EQ(Color(0x00FF0000), Color(255, 0, 0, 255));
	EXPECT_EQ(Color(static_cast<int>(0x80FF0000u)).mAlpha, 128);
	EXPECT_EQ(Color(0x12FF0000, 0).mAlpha, 0);
	EXPECT_EQ(Color(0x12FF0000, 0).mRed, 255);
}

TEST(ColorTest, PacksToIntAndByteQuad)
{
	Color aColor(10, 20, 30);
	EXPECT_EQ(aColor.ToInt(), 0xFF0A141Eu);
	FenwixRGBA aRGBA = aColor.ToRGBA();
	const unsigned char* aBytes = reinterpret_cast<const unsigned char*>(&aRGBA);
	// In memory the order is blue, green, red, alpha, the reverse of the constructor's first three
	// arguments.
	EXPECT_EQ(aBytes[0], 30);
	EXPECT_EQ(aBytes[1], 20);
	EXPECT_EQ(aBytes[2], 10);
	EXPECT_EQ(aBytes[3], 255);
	EXPECT_EQ(Color(aRGBA), aColor);
}

TEST(ColorTest, IndexOutsideComponentsTouchesNoColour)
{
	Color aColor(1, 2, 3, 4);
	const Color& aConst = aColor;
	EXPECT_EQ(aConst[4], 0);
	EXPECT_EQ(aConst[-1], 0);
	// Writing through a bad index must be harmless: neither 99 nor 77 may land in a component.
	aColor[4] = 99;
	aColor[-1] = 77;
	EXPECT_EQ(aColor, Color(1, 2, 3, 4));
	aColor[2] = 50;
	EXPECT_EQ(aColor.mBlue, 50);
}

TEST(ColorTest, ConstantsAndDefaults)
{
	EXPECT_EQ(Color::Black.ToInt(), 0xFF000000u);
	EXPECT_EQ(Color::White.ToInt(), 0xFFFFFFFFu);
	EXPECT_EQ(Color(), Color::Black);
	const unsigned char aBytes[] = {1, 2, 3};
	const int aInts[] = {4, 5, 6};
	EXPECT_EQ(Color(aBytes), Color(1, 2, 3, 255));
	EXPECT_EQ(Color(aInts), Color(4, 5, 6, 255));
}

TEST(RectTest, ContainmentIsHalfOpen)
{
	Rect aRect(0, 0, 10, 10);
	EXPECT_FALSE(aRect.Contains(10, 5));
	EXPECT_FALSE(aRect.Contains(5, 10));
	EXPECT_TRUE(aRect.Contains(0, 0));
	EXPECT_TRUE(aRect.Contains(9, 9));
}

TEST(RectTest, IntersectionOfTouchingApartAndOverlapping)
{
	Rect aRect(0, 0, 10, 10);
	EXPECT_FALSE(aRect.Intersects(Rect(10, 0, 5, 5)));
	// Touching rectangles keep the shared edge: x is 10, the width is 10 - 10 = 0 and the height
	// stays 5. Rectangles that are apart give all zeros instead.
	EXPECT_EQ(aRect.Intersection(Rect(10, 0, 5, 5)), Rect(10, 0, 0, 5));
	EXPECT_EQ(aRect.Intersection(Rect(20, 20, 5, 5)), Rect(0, 0, 0, 0));
	EXPECT_TRUE(aRect.Intersects(Rect(5, 5, 10, 10)));
	EXPECT_EQ(aRect.Intersection(Rect(5, 5, 10, 10)), Rect(5, 5, 5, 5));
	FRect aFRect = FRect(0, 0, 1.5, 1.5).Intersection(FRect(1, 1, 2, 2));
	EXPECT_DOUBLE_EQ(aFRect.mX, 1.0);
	EXPECT_DOUBLE_EQ(aFRect.mWidth, 0.5);
}

TEST(PointAndInsetsTest, Basics)
{
	EXPECT_EQ(Point(1, 2) + Point(3, 4), Point(4, 6));
	Insets anInsets(1, 2, 3, 4);
	EXPECT_EQ(anInsets.mBottom, 4);
	EXPECT_EQ(Insets().mLeft, 0);
}

TEST(RatioTest, ReducesBySignedDivisor)
{
	struct Case
	{
		int mN, mD, mWantN, mWantD;
	};
	// 640/480 divides by 160 to give 4/3. A negative sign ends up in the numerator, two negatives
	// cancel, and 0/0 stays as it is instead of dividing by zero.
	const Case aCases[] = {
		{640, 480, 4, 3}, {1024, 768, 4, 3}, {0, 5, 0, 1}, {5, 0, 1, 0},
		{-4, 6, -2, 3},	  {4, -6, -2, 3},	 {-4, -6, 2, 3}, {0, 0, 0, 0},
	};
	for (const Case& aCase : aCases)
	{
		Ratio aRatio(aCase.mN, aCase.mD);
		EXPECT_EQ(aRatio.mNumerator, aCase.mWantN) << aCase.mN << "/" << aCase.mD;
		EXPECT_EQ(aRatio.mDenominator, aCase.mWantD) << aCase.mN << "/" << aCase.mD;
	}
	EXPECT_EQ(Ratio().mNumerator, 1);
	EXPECT_EQ(Ratio().mDenominator, 1);
}
