#include "SceneDrawFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::SceneDrawFixture;

namespace
{

// Sectors of 10 by 4, 12 by 8, 12 by 8 and 6 by 0 (flat). Flies at (200, 200), the butterfly
// "BUTTERFLY_1_1" at (400, 300) with its second picture "BUTTERFLY_1_2", and "BUTTERFLY_2_1" at
// (600, 300) without one; flat flies at (800, 100).
class InsectsTest : public SceneDrawFixture
{
protected:
	void SetUp() override
	{
		SceneDrawFixture::SetUp();
		WriteScene("garden",
				   Scr({{0, 0, 10, 4}, {10, 0, 22, 8}, {22, 0, 34, 8}, {34, 0, 40, 0}}, {0, 1, 2, 1, 3},
					   {{"EFFECT_FLY", 0}, {"BUTTERFLY_1_1", 1}, {"BUTTERFLY_1_2", 2}, {"BUTTERFLY_2_1", 3},
						{"EFFECT_FLY_FLAT", 4}}),
				   Dat({{200, 200, 0}, {400, 300, 1}, {400, 300, 2}, {600, 300, 3}, {800, 100, 4}}));
		SetAtlas("garden", SceneTest::Picture{40, 8, [](int, int) { return 0xFF30A030u; }});
		LoadHooked("garden");
		ASSERT_EQ(5u, mScene->objects.size());
	}

	ScnObject& Object(int theIndex) { return *mScene->objects[static_cast<size_t>(theIndex)]; }

	std::vector<const Fly_s*> SwarmOf(int theIndex) const
	{
		std::vector<const Fly_s*> aSwarm;
		for (const Fly_s& aFly : mScene->mFly)
			if (aFly.parent == mScene->objects[static_cast<size_t>(theIndex)].get())
				aSwarm.push_back(&aFly);
		return aSwarm;
	}
};

} // namespace

TEST(Vector2AngleTest, HeadingsInDegreesAndAZeroVectorPointsDown)
{
	struct Case
	{
		float mDX;
		float mDY;
		float mAngle;
	};
	const Case CASES[] = {
		{0, 5, 360}, {3, 0, 270}, {0, -2, 180}, {-7, 0, 450}, {1, 1, 315}, {-1, 1, 405}, {1, -1, 225}, {0, 0, 360},
	};
	for (const Case& aCase : CASES)
		EXPECT_NEAR(aCase.mAngle, ScnFile::Vector2Angle(aCase.mDX, aCase.mDY), 1e-3) << aCase.mDX << "," << aCase.mDY;
}

// On its first drawing a fly object gets 16 flies within 15 sector heights of it, a butterfly one
// within one and a half; the object is drawn at each insect instead of its own place, keeps its
// place, and shows again after the frame. The insects close in on their targets, taking new ones
// around the object.
TEST_F(InsectsTest, SwarmsAreMadeOnTheFirstDrawingAndDrawnAtTheirInsects)
{
	ScnObject& aFlies = Object(0);
	ScnObject& aButterfly = Object(1);
	EXPECT_TRUE(mScene->mFly.empty());
	DrawMode(0);
	ASSERT_EQ(16u, SwarmOf(0).size());
	ASSERT_EQ(1u, SwarmOf(1).size());
	for (const Fly_s* aFly : SwarmOf(0))
	{
		EXPECT_EQ(60, aFly->rad);
		EXPECT_TRUE(aFly->bFly);
		EXPECT_LT(std::fabs(aFly->x - 200), 61);
		EXPECT_LT(aFly->maxtime, 0.5f);
	}
	EXPECT_EQ(12, SwarmOf(1)[0]->rad);
	EXPECT_FALSE(SwarmOf(1)[0]->bFly);
	// Every insect drawn; the flat flies have nothing to show.
	EXPECT_EQ(16u + 1 + 1, CallsOf(mScene->img.get()).size());
	EXPECT_EQ(200, aFlies.x);
	EXPECT_EQ(0, aButterfly.rotation);
	EXPECT_FALSE(aFlies.bOffscreen);

	DrawMode(0);
	EXPECT_EQ(34u, mScene->mFly.size()) << "made once";
	for (int aStep = 0; aStep < 300; aStep++)
	{
		mScene->Update(1.0f);
		for (const Fly_s& aFly : mScene->mFly)
		{
			EXPECT_LE(std::fabs(aFly.tx - aFly.parent->x), aFly.rad);
			EXPECT_LE(std::fabs(aFly.ty - aFly.parent->y), aFly.rad);
			EXPECT_LE(aFly.time, aFly.maxtime + 0.011f);
		}
	}
	const Fly_s& aFly = *SwarmOf(0)[0];
	const float aDistance = std::hypot(aFly.tx - aFly.x, aFly.ty - aFly.y);
	mScene->Update(1.0f);
	if (aFly.time > 0)
	{
		EXPECT_NEAR(aDistance * 0.99f, std::hypot(aFly.tx - aFly.x, aFly.ty - aFly.y), 1e-3);
	}
}

// A butterfly is turned to its heading and flaps between the pictures of its two type names at a
// rate of its own; one without a second picture keeps its first.
TEST_F(InsectsTest, ButterflyFlapsBetweenItsTwoPicturesAndKeepsTheFirstWithoutASecond)
{
	std::set<int> aFirstSectors;
	std::set<int> aSecondSectors;
	for (int i = 0; i < 40; i++)
	{
		mScene->fTime = i * 0.037f;
		DrawMode(0);
		for (const RecordedCall& aCall : CallsOf(mScene->img.get()))
		{
			const int aLeft = static_cast<int>(aCall.mNumbers[2]);
			if (std::fabs(aCall.mNumbers[0] - 400) < 40)
				aFirstSectors.insert(aLeft);
			else if (std::fabs(aCall.mNumbers[0] - 600) < 40)
				aSecondSectors.insert(aLeft);
		}
	}
	EXPECT_EQ(std::set<int>({10, 22}), aFirstSectors);
	EXPECT_EQ(std::set<int>({10}), aSecondSectors);
	EXPECT_EQ(0, Object(1).rotation);
}

// A flat sector still gives its swarm room to fly (a square of 1 either way), and a butterfly whose
// new target is where it already is keeps its heading: no division by zero, no NaN.
TEST_F(InsectsTest, FlatSwarmsAndTargetsOnTheSpotStayFinite)
{
	DrawMode(0);
	ASSERT_EQ(16u, SwarmOf(4).size());
	for (const Fly_s* aFly : SwarmOf(4))
		EXPECT_EQ(1, aFly->rad);
	// A butterfly sitting on its object, due for a new target; the seed makes both draws of
	// rand() % 2 give 1, so that the target is (600 + 1 - 1, 300 + 1 - 1), the spot itself.
	unsigned int aSeed = 1;
	for (;; aSeed++)
	{
		srand(aSeed);
		if (rand() % 2 == 1 && rand() % 2 == 1)
			break;
	}
	mScene->mFly.clear();
	Fly_s aStill;
	aStill.x = aStill.tx = 600;
	aStill.y = aStill.ty = 300;
	aStill.angle = aStill.tangle = 123;
	aStill.rad = 1;
	aStill.bFly = false;
	aStill.maxtime = 0.5f;
	aStill.parent = &Object(3);
	mScene->mFly.push_back(aStill);
	// The butterflies' light rays draw no numbers in this step.
	mScene->fGodraysTimeout = 1000;
	srand(aSeed);
	mScene->Update(1.0f);
	EXPECT_EQ(600, mScene->mFly[0].tx);
	EXPECT_EQ(300, mScene->mFly[0].ty);
	EXPECT_EQ(123, mScene->mFly[0].tangle);
	EXPECT_EQ(123, mScene->mFly[0].angle);
	for (int aStep = 0; aStep < 2000; aStep++)
	{
		mScene->Update(1.0f);
		if (aStep % 100 == 0)
			DrawMode(0);
		for (const Fly_s& aFly : mScene->mFly)
		{
			ASSERT_TRUE(std::isfinite(aFly.angle)) << aStep;
			ASSERT_TRUE(std::isfinite(aFly.tangle)) << aStep;
			ASSERT_TRUE(std::isfinite(aFly.x)) << aStep;
		}
	}
}

// The insects go with the objects they fly around: a scene read again, updated and drawn uses none
// of the old ones.
TEST_F(InsectsTest, ReloadedSceneDropsItsInsectsWithItsObjects)
{
	DrawMode(0);
	ASSERT_FALSE(mScene->mFly.empty());
	ASSERT_TRUE(mScene->FetchDatFile(0));
	EXPECT_TRUE(mScene->mFly.empty());
	for (int aStep = 0; aStep < 50; aStep++)
		mScene->Update(1.0f);
	DrawMode(0);
	EXPECT_EQ(34u, mScene->mFly.size());
	for (const Fly_s& aFly : mScene->mFly)
		EXPECT_TRUE(aFly.parent == &Object(0) || aFly.parent == &Object(1) || aFly.parent == &Object(3) ||
					aFly.parent == &Object(4));
	// A reload from inside an update, as a pick-up listener may do it.
	SceneTest::PickupRecorder aListener;
	aListener.mAction = [](ScnFile* theScene, int) { theScene->FetchDatFile(0); };
	mScene->mOnPickup = &aListener;
	Object(2).bOffscreen = false;
	Object(2).flags |= ScnObject::FLAG_FADE_OUT;
	Object(2).mAlpha = 1;
	mScene->Update(1.0f);
	mScene->mOnPickup = nullptr;
	EXPECT_EQ(1u, aListener.mReports.size());
	mScene->Update(1.0f);
	DrawMode(0);
	EXPECT_EQ(34u, mScene->mFly.size());
}
