#include "SceneDrawFixture.h"

#include "common/Corvane.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::SceneDrawFixture;

namespace
{

class LightTest : public SceneDrawFixture
{
protected:
	int mOldThunder1 = -1;
	int mOldThunder2 = -1;

	void TearDown() override
	{
		SOUND_THUNDER1 = mOldThunder1;
		SOUND_THUNDER2 = mOldThunder2;
		SceneDrawFixture::TearDown();
	}

	// The two thunder claps as sounds the recording sound manager plays.
	void LoadThunder()
	{
		mOldThunder1 = SOUND_THUNDER1;
		mOldThunder2 = SOUND_THUNDER2;
		mSounds->mFiles = {"thunder1", "thunder2"};
		SOUND_THUNDER1 = mSounds->LoadSound("thunder1");
		SOUND_THUNDER2 = mSounds->LoadSound("thunder2");
	}

	// One object per name at (20 i, 20) on 10 by 20 sectors, with or without a lighting layer; the
	// scene plays its sounds.
	void LoadLit(const std::vector<std::string>& theNames, bool withLayer, const std::vector<int>& theFlags = {})
	{
		LoadOnePerType(theNames, theFlags).reset();
		SetAtlas("named", SceneTest::Picture{16, 32, [](int, int) { return 0xFFC0C0C0u; }});
		if (withLayer)
			mApp->mPictures["Data\\named\\named_bg_1"] = SceneTest::Picture{8, 8, [](int, int) { return 0xFFFFFFFFu; }};
		mScene = std::make_unique<SceneTest::HookedScene>(mApp.get(), "named", false, true, true);
		mNames[mScene->img.get()] = "atlas";
	}

	ScnObject& Object(int theIndex) { return *mScene->objects[static_cast<size_t>(theIndex)]; }
};

} // namespace

// Random lightning: every flash, 5 to 12 s apart, comes with one thunder clap and flickers at up to
// 254 while it lasts (0.5 to 1.5 s); then the layer eases back to a glimmer below 20.
TEST_F(LightTest, EveryFlashThundersFlickersAndEasesBackToAGlimmer)
{
	LoadThunder();
	LoadLit({"Cup"}, true);
	srand(21);
	mScene->bRandomLighting = true;
	mScene->EnterScene();
	int aFlashes = 0;
	float aLastStart = -1;
	float aFlashEnd = 0;
	float aBrightest = 0;
	for (int aStep = 0; aStep < 6000; aStep++)
	{
		const float aBefore = mScene->fLightingEffect;
		const float aTarget = mScene->mTargetLightingAnimIntensity;
		mScene->Update(1.0f);
		const float aTime = mScene->fTime;
		if (mScene->fLightingEffect > aBefore)
		{
			aFlashes++;
			EXPECT_GE(mScene->fLightingEffect + 0.01f, 0.5f);
			EXPECT_LE(mScene->fLightingEffect, 1.5f);
			if (aLastStart >= 0)
			{
				EXPECT_GE(aTime - aLastStart, 5 - 0.02f);
				EXPECT_LE(aTime - aLastStart, 12 + 0.02f);
			}
			aLastStart = aTime;
			aFlashEnd = aTime + mScene->fLightingEffect;
			EXPECT_EQ(static_cast<size_t>(aFlashes), mSounds->Played().size()) << "a clap with every flash";
		}
		if (mScene->fLightingEffect > 0)
		{
			// During a flash the layer jumps to the target, which then flickers anew.
			EXPECT_EQ(aTarget, mScene->mLightingAnimIntensity);
			aBrightest = std::max(aBrightest, mScene->mLightingAnimIntensity);
		}
		else if (aFlashes > 0 && aTime > aFlashEnd + 1.5f)
		{
			EXPECT_LT(mScene->mLightingAnimIntensity, 20) << aTime;
		}
	}
	EXPECT_GE(aFlashes, 60 / 12);
	EXPECT_LE(aFlashes, 60 / 5 + 1);
	EXPECT_EQ(static_cast<size_t>(aFlashes), mSounds->Played().size());
	EXPECT_GT(aBrightest, 100);
	EXPECT_LE(aBrightest, 254);
}

// Without a lighting layer there is no lightning, and without sounds no thunder.
TEST_F(LightTest, NoLightningWithoutALayerAndNoThunderWithoutSounds)
{
	LoadThunder();
	LoadLit({"Cup"}, false);
	mScene->bRandomLighting = true;
	mScene->EnterScene();
	for (int aStep = 0; aStep < 1500; aStep++)
		mScene->Update(1.0f);
	EXPECT_EQ(0, mScene->mLightingAnimIntensity);
	EXPECT_TRUE(mSounds->Played().empty());

	LoadLit({"Cup"}, true);
	mScene->bRandomLighting = true;
	mScene->bUpdateSounds = false;
	mScene->EnterScene();
	for (int aStep = 0; aStep < 1500; aStep++)
		mScene->Update(1.0f);
	EXPECT_GT(mScene->fRandomLightingEffect, 0);
	EXPECT_TRUE(mSounds->Played().empty());
}

// The flare eases towards a new target of 75 to 124 every 0.3 s and draws at that scale, brighter as
// it grows; the rays move at 50 a second to a target chosen every 1 to 3 s and show as bright.
TEST_F(LightTest, FlareAndRaysFollowTheirTargets)
{
	LoadLit({"EFFECT_FLARE", "EFFECT_GODRAYS"}, false);
	ASSERT_TRUE(mScene->bEffectFlare);
	ASSERT_TRUE(mScene->bEffectGodrays);
	for (int aStep = 0; aStep < 500; aStep++)
	{
		const float aFlare = mScene->mFlareIntensity;
		const float aFlareTarget = mScene->mTargetFlareIntensity;
		const float aRays = mScene->mGodraysIntensity;
		const float aRaysTarget = mScene->mTargetGodraysIntensity;
		mScene->Update(1.0f);
		EXPECT_FLOAT_EQ(aFlare + (aFlareTarget - aFlare) * 0.01f, mScene->mFlareIntensity);
		EXPECT_GE(mScene->mTargetFlareIntensity, 75);
		EXPECT_LE(mScene->mTargetFlareIntensity, 124);
		EXPECT_NEAR(std::fabs(aRaysTarget - aRays) < 0.5f ? aRaysTarget : aRays + (aRaysTarget > aRays ? 0.5f : -0.5f),
					mScene->mGodraysIntensity, 1e-3);
	}
	DrawMode(0);
	EXPECT_EQ(mScene->mFlareIntensity, Object(0).scale);
	EXPECT_FLOAT_EQ(200 + 0.25f * mScene->mFlareIntensity, Object(0).mAlpha);
	EXPECT_EQ(mScene->mGodraysIntensity, Object(1).mAlpha);
}

// Rays whose intensity came to rest at 0 are posed again, and show, once the intensity rises.
TEST_F(LightTest, RaysAtRestAtZeroComeBack)
{
	LoadLit({"EFFECT_GODRAYS"}, false);
	mScene->mGodraysIntensity = mScene->mTargetGodraysIntensity = 0;
	mScene->fGodraysTimeout = 1;
	DrawMode(0);
	EXPECT_EQ(0, Object(0).mAlpha);
	EXPECT_TRUE(CallsOf(mScene->img.get()).empty());
	mScene->mTargetGodraysIntensity = 200;
	mScene->Update(1.0f);
	DrawMode(0);
	EXPECT_EQ(0.5f, Object(0).mAlpha);
	EXPECT_EQ(1u, CallsOf(mScene->img.get()).size());
}

// The moon-stone light: without a box on the moon stone it stands 110 above the basement and grows
// as the basement and the wall leave home; a scene without a wall counts it as unmoved. With a box
// it pulses on the stone. Without the stone or the basement it is left alone.
TEST_F(LightTest, MoonstoneLightFollowsTheBasementOrTheStone)
{
	LoadLit({"LIGHTING", "Moonstone", "Basement", "Wall", "Moonstone_Box"}, false);
	ScnObject& aLight = Object(0);
	ScnObject& aBasement = Object(2);
	ScnObject& aWall = Object(3);
	ScnObject& aStone = Object(1);
	mScene->fTime = 0.4f;
	const float aSine = std::fabs(std::sin(2 * 0.4f + 0));
	aStone.mBox = nullptr;
	aBasement.y += 40;
	aWall.y -= 24;
	DrawMode(0);
	float d = (24 + 40) * 0.125f + 50;
	EXPECT_EQ(40, aLight.x);
	EXPECT_EQ(60 - 110, aLight.y);
	EXPECT_FLOAT_EQ(d + d * aSine, aLight.scale);
	EXPECT_EQ(128, aLight.mAlpha);

	// No wall: only the basement's move counts.
	mScene->objects.erase(mScene->objects.begin() + 3);
	DrawMode(0);
	d = 40 * 0.125f + 50;
	EXPECT_FLOAT_EQ(d + d * aSine, aLight.scale);

	aStone.mBox = &Object(3);
	DrawMode(0);
	EXPECT_EQ(aStone.x, aLight.x);
	EXPECT_EQ(aStone.y, aLight.y);
	EXPECT_FLOAT_EQ(20 + std::fabs(20 * std::sin(0.5f * 0 + 2 * 0.4f)), aLight.scale);
	EXPECT_EQ(255, aLight.mAlpha);

	aLight.scale = 77;
	mScene->objects.erase(mScene->objects.begin() + 1);
	DrawMode(0);
	EXPECT_EQ(77, aLight.scale);
}
