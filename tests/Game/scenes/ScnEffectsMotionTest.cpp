#include "SceneDrawFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

using namespace Fenwix;
using SceneTest::SceneDrawFixture;

namespace
{

class MotionTest : public SceneDrawFixture
{
protected:
	// One object per type name at (20 i, 20) in a scene of 10 by 20 sectors, drawn on a recording
	// screen.
	void LoadObjects(const std::vector<std::string>& theNames, const std::vector<int>& theFlags = {})
	{
		LoadOnePerType(theNames, theFlags).reset();
		SetAtlas("named", SceneTest::Picture{16, 32, [](int, int) { return 0xFF406080u; }});
		LoadHooked("named");
	}

	ScnObject& Object(int theIndex) { return *mScene->objects[static_cast<size_t>(theIndex)]; }
};

} // namespace

// Two seconds of shake: the offsets change 30 times a second (two random draws each time), by no
// more than the time left in pixels, and are 0 once it has run out.
TEST_F(MotionTest, QuakeShakesByTheTimeLeftThirtyTimesASecondAndEndsStill)
{
	LoadObjects({"Cup"});
	srand(11);
	mScene->fQuakeTime = 2;
	int aLargest = 0;
	bool hasMoved = false;
	for (int aStep = 0; aStep < 250; aStep++)
	{
		mScene->Update(1.0f);
		const float aLeft = std::fmax(mScene->fQuakeTime, 0.0f);
		EXPECT_LE(std::abs(mScene->mOffsetX), aLeft + 1e-4) << aStep;
		EXPECT_LE(std::abs(mScene->mOffsetY), aLeft + 1e-4) << aStep;
		aLargest = std::max({aLargest, std::abs(mScene->mOffsetX), std::abs(mScene->mOffsetY)});
		hasMoved = hasMoved || mScene->mOffsetX != 0 || mScene->mOffsetY != 0;
	}
	EXPECT_TRUE(hasMoved);
	EXPECT_LE(aLargest, 2);
	EXPECT_EQ(0, mScene->mOffsetX);
	EXPECT_EQ(0, mScene->mOffsetY);
	const int aNext = rand();
	srand(11);
	for (int i = 0; i < 2 * 60; i++)
		rand();
	EXPECT_EQ(rand(), aNext) << "60 changes of two draws each";
}

// The posed objects: lilies and the hovering creature move only with OpenGL (and then go through
// the triangles), balloons drift and wrap, palms sway.
TEST_F(MotionTest, ObjectsBobSwayAndDriftWithTheClock)
{
	// Palms sway only as decorations.
	LoadObjects({"EFFECT_LILY", "PTERODACTIL", "EFFECT_BALLOON", "PALM_1"}, {0, 0, 0, ScnObject::FLAG_EFFECT});
	struct Case
	{
		int mObject;
		bool mIs3D;
		float mTime;
		float mX;
		float mY;
		float mScale;
		float mRotation;
	};
	const float t = 1.3f;
	const Case CASES[] = {
		{0, false, t, 0, 20, 100, 0},
		{1, false, t, 20, 20, 100, 0},
		{0, true, t, 0, 20 + 3 * std::sin(t), 102 + std::cos(3 * t), 2 * std::sin(t / 2)},
		{1, true, t, 20 + 3 * std::sin(t), 20 + std::cos(t), 102, 0.001f},
		{3, false, t, 60 + 2 * std::sin(0.2f * t + 3), 20 + 2 * std::cos(0.2f * t + 3), 100, 0},
		// The balloon's clock only goes forward here, so it does not wrap.
		{2, false, t, 825 + 5 * t, 20, 100, 0},
		{2, true, 10, 875, 20, 100, 0},
		{2, false, 43.9f, 825 + std::fmod(5 * 43.9f, 220.0f), 20, 100, 0},
	};
	for (const Case& aCase : CASES)
	{
		mApp->mIs3D = aCase.mIs3D;
		mScene->fTime = aCase.mTime;
		ScnObject& anObject = Object(aCase.mObject);
		anObject.bProjected = true;
		DrawMode(0);
		const std::string aWhat = std::to_string(aCase.mObject) + (aCase.mIs3D ? " 3D " : " ") + std::to_string(aCase.mTime);
		EXPECT_FLOAT_EQ(aCase.mX, anObject.x) << aWhat;
		EXPECT_FLOAT_EQ(aCase.mY, anObject.y) << aWhat;
		EXPECT_FLOAT_EQ(aCase.mScale, anObject.scale) << aWhat;
		EXPECT_FLOAT_EQ(aCase.mRotation, anObject.rotation) << aWhat;
		// With OpenGL the lily and the creature, both scaled and turned.
		EXPECT_EQ(aCase.mIs3D ? 2u : 0u, [&] {
			size_t aCount = 0;
			for (const RecordedCall& aCall : mLastCalls)
				aCount += aCall.mText.compare(0, 15, "BltTrianglesTex") == 0 ? 1 : 0;
			return aCount;
		}()) << aWhat;
	}
}

// A balloon that wraps from 1045 back to 825 takes a new height of 50 + rand() % 250.
TEST_F(MotionTest, BalloonStartsAgainAtANewHeightWhenItWraps)
{
	LoadObjects({"EFFECT_BALLOON"});
	ScnObject& aBalloon = Object(0);
	mScene->fTime = 43.9f;
	DrawMode(0);
	EXPECT_FLOAT_EQ(20, aBalloon.y);
	srand(5);
	mScene->fTime = 44.1f;
	DrawMode(0);
	EXPECT_NEAR(825.5, aBalloon.x, 1e-3);
	srand(5);
	EXPECT_EQ(50 + rand() % 250, aBalloon.y);
	EXPECT_GE(aBalloon.y, 50);
	EXPECT_LE(aBalloon.y, 299);
}
