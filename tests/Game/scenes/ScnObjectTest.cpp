/*
 * Checks how a scene object takes its state from a 13-byte record, and how it later measures
 * itself against that state or returns to it. The tests that need a loaded object get it from
 * ReadObject, which builds the record in memory. They then change public fields directly, call one
 * method and compare the fields. The pose in the record becomes both the home position and the
 * defaults, so the expected values repeat its numbers.
 */
#include "scenes/ScnObject.h"

#include "SceneBytes.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

ScnObject ReadObject(const SceneBytes::Record& theRecord)
{
	// Dat puts 12 bytes ahead of the first record; cutting them off makes Read start on the record
	// itself.
	std::string aBytes = SceneBytes::Dat({theRecord}).substr(12);
	auto aFile = SceneBytes::Open(aBytes);
	ScnObject anObject;
	anObject.Read(aFile.get());
	// The end-of-file flag is set by a read that runs past the end, so this check must come before
	// the fgetc below, which sets it.
	EXPECT_FALSE(feof(aFile.get()));
	EXPECT_EQ(EOF, fgetc(aFile.get()));	 // the record is exactly 13 bytes
	return anObject;
}

} // namespace

TEST(ScnObjectTest, StartsVisibleOpaqueAndAtItsOwnSize)
{
	ScnObject anObject;
	EXPECT_TRUE(anObject.bZoomOnPickup);
	EXPECT_TRUE(anObject.bSmoothMove);
	EXPECT_FALSE(anObject.bOffscreen);
	EXPECT_EQ(255, anObject.mAlpha);
	EXPECT_EQ(255, anObject.mMaxAlpha);
	EXPECT_EQ(100, anObject.scale);
	EXPECT_EQ(1, anObject.fSlideRange);
	EXPECT_EQ(255, anObject.mR);
	EXPECT_EQ(255, anObject.mG);
	EXPECT_EQ(255, anObject.mB);
	EXPECT_EQ(100, anObject.mDefScale);
	EXPECT_EQ(0, anObject.mDefX);
	EXPECT_EQ(nullptr, anObject.mShadow);
	EXPECT_EQ(0u, anObject.t[1][2].color);
}

TEST(ScnObjectTest, ReadTakesTheRecordAsHomeAndDefaultPose)
{
	// 0xFFFF has to come back as 65535 and not as -1, while the negative position and rotation
	// must keep their sign.
	ScnObject anObject = ReadObject({-12, 300, 0xFFFF, 0x81, 3, 150, -45});
	EXPECT_EQ(-12, anObject.x);
	EXPECT_EQ(-12, anObject.ox);
	EXPECT_EQ(300, anObject.oy);
	EXPECT_EQ(3, anObject.frameID);
	EXPECT_EQ(3, anObject.oframe);
	EXPECT_EQ(150, anObject.scale);
	EXPECT_EQ(-45, anObject.rotation);
	EXPECT_EQ(0xFFFF, anObject.type);
	EXPECT_EQ(0x81u, anObject.flags);
	// 0x81 lacks bit 0x2, the one that brings the crop.
	EXPECT_EQ(0, anObject.cropLeft);
	EXPECT_EQ(150, anObject.mDefScale);
	EXPECT_EQ(-45, anObject.mDefRotation);
	EXPECT_EQ(-12, anObject.mDefX);
	EXPECT_EQ(300, anObject.mDefY);
}

TEST(ScnObjectTest, DecorationsAreCroppedByAPixel)
{
	ScnObject anObject = ReadObject({0, 0, 0, 0x2});
	EXPECT_EQ(1, anObject.cropTop);
	EXPECT_EQ(1, anObject.cropBottom);
	EXPECT_EQ(1, anObject.cropLeft);
	EXPECT_EQ(1, anObject.cropRight);
}

TEST(ScnObjectTest, SetDefaultsRestoresThePoseAndKeepsTheRest)
{
	ScnObject anObject = ReadObject({10, 20, 0, 0x2, 0, 100, 5});
	anObject.x = 500;
	anObject.y = 600;
	anObject.scale = 30;
	anObject.rotation = 90;
	anObject.mAlpha = 7;
	anObject.flags |= ScnObject::FLAG_FADE_OUT | ScnObject::FLAG_FADE_IN | ScnObject::FLAG_GLIDE_HOME;
	anObject.bOffscreen = anObject.bPickedup = anObject.bProjected = anObject.bHint = true;
	anObject.fPickedupTime = 2.5f;

	anObject.SetDefaults();
	EXPECT_EQ(10, anObject.x);
	EXPECT_EQ(20, anObject.y);
	EXPECT_EQ(100, anObject.scale);
	EXPECT_EQ(5, anObject.rotation);
	EXPECT_EQ(255, anObject.mAlpha);
	// The crop is cleared although flag 0x2 stays set, and of the three flags added above just the
	// two fades are removed.
	EXPECT_EQ(0, anObject.cropTop + anObject.cropBottom + anObject.cropLeft + anObject.cropRight);
	EXPECT_EQ(0x2u | ScnObject::FLAG_GLIDE_HOME, anObject.flags);
	EXPECT_FALSE(anObject.bOffscreen);
	EXPECT_FALSE(anObject.bPickedup);
	EXPECT_FALSE(anObject.bProjected);
	EXPECT_TRUE(anObject.bHint);
	EXPECT_EQ(2.5f, anObject.fPickedupTime);
}

TEST(ScnObjectTest, InPlaceMeansUprightAndNearHome)
{
	// Both limits are exclusive: a rotation of 0.9 and a shift of 19.9 still count as in place, 1
	// and 20 do not. A rotation of 360 fails too, because the angle is not reduced to one circle.
	const struct
	{
		float mRotation, mDX, mDY;
		bool mInPlace;
	} kCases[] = {
		{0, 0, 0, true},	  {0.9f, 0, 0, true},	{-0.9f, 0, 0, true}, {1, 0, 0, false},
		{-1, 0, 0, false},	  {0, 19.9f, 0, true},	{0, -19.9f, 0, true}, {0, 20, 0, false},
		{0, 0, -20, false},	  {360, 0, 0, false},
	};
	for (const auto& aCase : kCases)
	{
		ScnObject anObject = ReadObject({100, 100, 0});
		anObject.rotation = aCase.mRotation;
		anObject.x += aCase.mDX;
		anObject.y += aCase.mDY;
		EXPECT_EQ(aCase.mInPlace, anObject.InPlace()) << aCase.mRotation << " " << aCase.mDX << " " << aCase.mDY;
	}
}

TEST(ScnObjectTest, AutoDisappearHidesAndKeepsHiding)
{
	ScnObject anObject = ReadObject({0, 0, 0, 0x1});
	anObject.AutoDisappear();
	EXPECT_EQ(0, anObject.mAlpha);
	// The flag from the record survives; the new one is added to it.
	EXPECT_EQ(0x1u | ScnObject::FLAG_DISAPPEAR, anObject.flags);
}
