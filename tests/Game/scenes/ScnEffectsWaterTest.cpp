#include "SceneDrawFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::SceneDrawFixture;

namespace
{

// Sectors: 40 by 100, 24 by 30, 0 by 20 (an empty one) and 20 by 10. Water 100 high at (100, 200),
// water 30 high at (300, 200), fog over water of no width at (500, 200), fog at (700, 200), fog of
// no width at (800, 200), then a fish, a gold fish and its mirror at (400, 600), all 20 by 10.
class WaterTest : public SceneDrawFixture
{
protected:
	void SetUp() override
	{
		SceneDrawFixture::SetUp();
		WriteScene("pond",
				   Scr({{0, 0, 40, 100}, {40, 0, 64, 30}, {40, 30, 40, 50}, {40, 50, 60, 60}}, {0, 1, 2, 3, 2, 3, 3, 3},
					   {{"EFFECT_WATER_1", 0}, {"EFFECT_WATER_2", 1}, {"EFFECT_FOG_WATER", 2}, {"EFFECT_FOG_1", 3},
						{"EFFECT_FOG_2", 4}, {"EFFECT_FISH", 5}, {"GOLD_FISH", 6}, {"GOLD_FISH_MIRROR", 7}}),
				   Dat({{100, 200, 0}, {300, 200, 1}, {500, 200, 2}, {700, 200, 3}, {800, 200, 4}, {400, 600, 5},
						{400, 600, 6}, {400, 600, 7}}));
		SetAtlas("pond", SceneTest::Picture{64, 128, [](int, int) { return 0xFF2060A0u; }});
		LoadHooked("pond");
		ASSERT_EQ(8u, mScene->objects.size());
	}

	ScnObject& Object(int theIndex) { return *mScene->objects[static_cast<size_t>(theIndex)]; }

	// Shows only the given objects.
	void ShowOnly(const std::vector<int>& theIndexes)
	{
		for (auto& anObject : mScene->objects)
			anObject->bOffscreen = true;
		for (int anIndex : theIndexes)
			Object(anIndex).bOffscreen = false;
	}

	// The atlas draws of the last drawing whose source starts at column theLeft.
	std::vector<RecordedCall> DrawsOf(int theLeft) const
	{
		std::vector<RecordedCall> aDraws;
		for (const RecordedCall& aCall : CallsOf(mScene->img.get()))
			if (aCall.mNumbers[2] == theLeft)
				aDraws.push_back(aCall);
		return aDraws;
	}

	std::vector<std::string> AtlasDraws() const
	{
		std::vector<std::string> aDraws;
		for (const std::string& aCall : Named(mLastCalls))
			if (aCall.compare(0, 9, "Blt atlas") == 0)
				aDraws.push_back(aCall);
		return aDraws;
	}
};

} // namespace

// Water is drawn band by band: 100 rows in 20 bands of 5, 30 rows in 15 bands of 2, each band on its
// own screen rows, taking a picture row shifted by the wave. It is hidden from the normal draw
// either way, and keeps its place; without effects it is not drawn at all.
TEST_F(WaterTest, WaterIsDrawnInBandsATwentiethHighAndAtLeastTwoRows)
{
	struct Case
	{
		int mObject;
		int mLeft;
		int mTop;	 // the object's top row on screen
		int mBands;
		int mBand;
	};
	const Case CASES[] = {{0, 0, 150, 20, 5}, {1, 40, 185, 15, 2}};
	mScene->fTime = 0.7f;
	for (const Case& aCase : CASES)
	{
		ShowOnly({aCase.mObject});
		DrawMode(0);
		std::vector<RecordedCall> aBands = DrawsOf(aCase.mLeft);
		ASSERT_EQ(static_cast<size_t>(aCase.mBands), aBands.size()) << aCase.mObject;
		for (int i = 0; i < aCase.mBands; i++)
		{
			// Clipped to its band: the screen rows top + i * band on, at most a band high.
			const std::vector<double>& n = aBands[static_cast<size_t>(i)].mNumbers;
			EXPECT_EQ(aCase.mTop + i * aCase.mBand, n[1]) << aCase.mObject << " band " << i;
			EXPECT_LE(n[5], aCase.mBand) << aCase.mObject << " band " << i;
		}
		EXPECT_FALSE(Object(aCase.mObject).bOffscreen) << "shown again after the frame";
		EXPECT_EQ(200, Object(aCase.mObject).y);
	}
	// The bottom rows move by up to the wave's height, the top ones by a tenth of it.
	mScene->waveHeight = 0;
	ShowOnly({0});
	DrawMode(0);
	for (const RecordedCall& aBand : DrawsOf(0))
		EXPECT_EQ(aBand.mNumbers[1] - 150, aBand.mNumbers[3]) << "without waves each band shows its own rows";

	mScene->bDrawEffects = false;
	ShowOnly({0, 1, 2});
	DrawMode(0);
	EXPECT_TRUE(CallsOf(mScene->img.get()).empty());
	EXPECT_FALSE(Object(0).bOffscreen);
}

// Fog drifts right at 10 pixels a second in two copies a sector width apart, uncropped; the
// scene draws the second. Fog and fog over water of no width do not drift.
TEST_F(WaterTest, FogDriftsRightInTwoCopiesAndFlatFogStays)
{
	ShowOnly({3, 4});
	Object(3).cropLeft = Object(3).cropTop = 3;
	mScene->fTime = 2.5f;
	DrawMode(0);
	// fmod(25, 20) = 5: the copies' centres at 5 - 20 + 10 (cut at the screen's edge) and 5 + 10.
	EXPECT_EQ(std::vector<std::string>({"Blt atlas 0 195 (55,50,5,10) rgba(255,255,255,255) 0",
										"Blt atlas 5 195 (40,50,20,10) rgba(255,255,255,255) 0"}),
			  AtlasDraws());
	EXPECT_EQ(15, Object(3).x);
	EXPECT_EQ(0, Object(3).cropLeft);
	EXPECT_EQ(800, Object(4).x);

	ShowOnly({2});
	DrawMode(0);
	EXPECT_TRUE(AtlasDraws().empty());
	EXPECT_EQ(500, Object(2).x);
	EXPECT_EQ(200, Object(2).y);
}

// A fish swims 150 pixels either way of home and back, turned while it swims right, at half opacity
// at home and clear at the ends; its cycle starts at 100 times its index.
TEST_F(WaterTest, FishSwimsToAndFroFadingAwayFromHome)
{
	ShowOnly({5});
	ScnObject& aFish = Object(5);
	struct Case
	{
		float mTime;
		float mOffset;
		float mRotation;
		float mAlpha;
	};
	// The place on the cycle is 25 t + 500 modulo 600.
	const Case CASES[] = {
		{0, -100, 180, 42}, {4, 0, 180, 127}, {7, 75, 180, 64}, {9.9f, 147.5f, 180, 3}, {14, 50, 0, 85}, {19, -75, 0, 64},
	};
	for (const Case& aCase : CASES)
	{
		mScene->fTime = aCase.mTime;
		DrawMode(0);
		EXPECT_EQ(400 + aCase.mOffset, aFish.x) << aCase.mTime;
		EXPECT_EQ(aCase.mRotation, aFish.rotation) << aCase.mTime;
		EXPECT_EQ(aCase.mAlpha, aFish.mAlpha) << aCase.mTime;
		EXPECT_FLOAT_EQ(600 + 20 * std::sin(aCase.mTime * 0.25f), aFish.y) << aCase.mTime;
	}
}

// The gold fish swims 45 pixels either way; on the way right its mirror picture swims instead, and
// the fish is not drawn.
TEST_F(WaterTest, GoldFishSwimsBackAsItsMirror)
{
	ShowOnly({6});
	ScnObject& aFish = Object(6);
	ScnObject& aMirror = Object(7);
	struct Case
	{
		float mTime;
		bool isMirrored;
		float mOffset;
		int mAlpha;
	};
	// The place on the cycle is 10 t modulo 180.
	const Case CASES[] = {{2, false, 20, 221}, {6, true, 30, 204}, {11, true, -20, 221}, {16, false, -20, 221}};
	for (const Case& aCase : CASES)
	{
		mScene->fTime = aCase.mTime;
		std::vector<std::string> aCalls = DrawMode(0);
		ScnObject& aSwimmer = aCase.isMirrored ? aMirror : aFish;
		EXPECT_EQ(aCase.isMirrored ? 180 : 0, aFish.rotation) << aCase.mTime;
		EXPECT_EQ(400 + aCase.mOffset, aSwimmer.x) << aCase.mTime;
		EXPECT_EQ(aCase.mAlpha, aSwimmer.mAlpha) << aCase.mTime;
		EXPECT_FLOAT_EQ(600 + 20 * std::sin(0.2f * aCase.mTime), aSwimmer.y) << aCase.mTime;
		EXPECT_EQ(aCase.isMirrored, !aMirror.bOffscreen) << aCase.mTime;
		// One picture of the pair drawn, and only in the swimmer's place.
		std::vector<std::string> aDraws = AtlasDraws();
		ASSERT_EQ(1u, aDraws.size()) << aCase.mTime;
		EXPECT_EQ(0u, aDraws[0].find("Blt atlas " + std::to_string(static_cast<int>(aSwimmer.x) - 10) + " "))
			<< aDraws[0];
	}
}
