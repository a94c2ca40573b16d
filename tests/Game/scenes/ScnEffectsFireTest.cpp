#include "SceneDrawFixture.h"

#include "common/Corvane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::SceneDrawFixture;
using SceneTest::StandInImage;

namespace
{

class FireTest : public SceneDrawFixture
{
protected:
	// theScene with a 30 by 40 sector: a fireplace at (100, 300) and flames at (200, 300) and
	// (300, 300).
	void LoadFireScene(const std::string& theScene)
	{
		WriteScene(theScene,
				   Scr({{0, 0, 30, 40}}, {0, 0}, {{"EFFECT_FIREPLACE", 0}, {"EFFECT_FLAME", 1}}),
				   Dat({{100, 300, 0}, {200, 300, 1}, {300, 300, 1}}));
		SetAtlas(theScene, SceneTest::Picture{32, 40, [](int, int) { return 0xFF804020u; }});
		LoadHooked(theScene);
	}

	// The flames laid in the last drawing: "source -> destination".
	std::vector<std::string> Flames() const
	{
		std::vector<std::string> aFlames;
		for (const RecordedCall& aCall : CallsOf(IMAGE_FLAME))
		{
			const std::vector<double>& n = aCall.mNumbers;
			char aText[160];
			std::snprintf(aText, sizeof(aText), "(%g,%g,%g,%g) -> (%g,%g,%g,%g)", n[4], n[5], n[6], n[7], n[0], n[1],
						  n[2], n[3]);
			aFlames.push_back(aText);
		}
		return aFlames;
	}
};

} // namespace

// Each flame object shows the strip frame of its own step, (fTime * fFireSpeed + its index) modulo
// 33, from the right end of the strip; neighbouring flames are out of step. The flame stands in the
// object's sector and the object itself is not drawn, in this frame only. The flicker opacity is
// drawn but does not show: colourising is off.
TEST_F(FireTest, ObjectFlamesPlayTheStripOutOfStepInTheirSectors)
{
	StandInImage aStrip(IMAGE_FLAME, 33 * 60, 120);
	LoadFireScene("Hearth");
	mScene->fTime = 1;
	srand(3);
	std::vector<std::string> aCalls = DrawMode(0);
	// Steps 15 + 1 and 15 + 2: frames (32 - 16) * 60 and (32 - 17) * 60.
	EXPECT_EQ(std::vector<std::string>({"(960,0,60,120) -> (185,280,30,40)", "(900,0,60,120) -> (285,280,30,40)"}),
			  Flames());
	for (const RecordedCall& aCall : CallsOf(IMAGE_FLAME))
		EXPECT_NE(std::string::npos, aCall.mText.find("rgba(255,255,255,255) 0")) << aCall.mText;
	for (const std::string& aCall : aCalls)
		EXPECT_EQ(std::string::npos, aCall.find("atlas 185 280")) << "the flame object itself";
	EXPECT_FALSE(mScene->objects[1]->bOffscreen);
	const int aNext = rand();
	srand(3);
	rand();
	rand();
	EXPECT_EQ(rand(), aNext) << "one opacity drawn per flame";

	mScene->fTime = 2.2f;
	mScene->fFireSpeed = 10;
	DrawMode(0);
	// 22 + 1 and 22 + 2.
	EXPECT_EQ(std::vector<std::string>({"(540,0,60,120) -> (185,280,30,40)", "(480,0,60,120) -> (285,280,30,40)"}),
			  Flames());
}

// The fixed flame, the right half of the strip's frame (int)(15 fTime) modulo 33, burns at the left
// edge of the tavern and of a fireplace that is lit; the fireplace glows with the glow's intensity.
TEST_F(FireTest, FixedFlameBurnsInTheTavernAndInALitFireplace)
{
	StandInImage aStrip(IMAGE_FLAME, 33 * 60, 120);
	const std::string FIXED = "(1290,0,30,120) -> (0,375,45,116)";  // step 11 at 0.75 s
	struct Case
	{
		const char* mScene;
		bool mDoFire;
		std::vector<std::string> mFlames;
	};
	const Case CASES[] = {
		{"Tavern", false, {FIXED}},
		{"Hearth", true, {FIXED}},
		{"Hearth", false, {}},
		{"tavern", false, {}},	// the name counts exactly
	};
	for (const Case& aCase : CASES)
	{
		mScene.reset();
		LoadFireScene(aCase.mScene);
		mScene->bEffectFireplaceDoFire = aCase.mDoFire;
		mScene->mBgAnimIntensity = 170;
		mScene->fTime = 0.75f;
		mScene->objects[1]->bOffscreen = mScene->objects[2]->bOffscreen = true;
		EXPECT_FALSE(mScene->bEffectFireplaceDrawn);
		std::vector<std::string> aCalls = DrawMode(0);
		EXPECT_EQ(aCase.mFlames, Flames()) << aCase.mScene << " " << aCase.mDoFire;
		EXPECT_TRUE(mScene->bEffectFireplaceDrawn);
		EXPECT_EQ(170, mScene->objects[0]->mAlpha);
		EXPECT_NE(std::find(aCalls.begin(), aCalls.end(), "Blt atlas 85 280 (0,0,30,40) rgba(255,255,255,169) 0"),
				  aCalls.end());
	}
}

// The glow eases a tenth of the way to its target every step and takes a new target every 0.1 s
// from the lowest glow up to 254; a lowest glow of 255 or more, or below 0, is held to 0-254 and
// never leaves the random range empty.
TEST_F(FireTest, FireplaceGlowEasesToTargetsAboveItsLowest)
{
	LoadFireScene("Hearth");
	const float LOWEST[] = {-40, 0, 200, 254, 255, 1000};
	for (float aLowest : LOWEST)
	{
		mScene->mMinBgAnimIntensity = aLowest;
		mScene->fBgAnimTimeout = 0;
		for (int aStep = 0; aStep < 100; aStep++)
		{
			const float aBefore = mScene->mBgAnimIntensity;
			const float aTarget = mScene->mTargetBgAnimIntensity;
			mScene->Update(1.0f);
			EXPECT_FLOAT_EQ(aBefore + (aTarget - aBefore) * 0.1f, mScene->mBgAnimIntensity);
			EXPECT_GE(mScene->mTargetBgAnimIntensity, std::clamp(aLowest, 0.0f, 254.0f)) << aLowest;
			EXPECT_LE(mScene->mTargetBgAnimIntensity, 254) << aLowest;
		}
	}
}
