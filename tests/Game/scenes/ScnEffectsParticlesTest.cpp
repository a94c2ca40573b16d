#include "SceneDrawFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Fenwix;
using SceneBytes::Dat;
using SceneBytes::Scr;
using SceneTest::SceneDrawFixture;

namespace
{

const char* const HISS = "Sounds\\steam";

// Sectors of 20 by 20 and 60 by 40: steam at (300, 400), smoke at (500, 400) and the steam's frame
// "STATIC_STEAM" at (280, 380).
class ParticlesTest : public SceneDrawFixture
{
protected:
	void LoadKitchen(bool withFrame)
	{
		std::vector<SceneBytes::Record> aRecords = {{300, 400, 0}, {500, 400, 1}};
		if (withFrame)
			aRecords.push_back({280, 380, 2});
		WriteScene("kitchen",
				   Scr({{0, 0, 20, 20}, {20, 0, 80, 40}}, {0, 0, 1},
					   {{"EFFECT_STEAM", 0}, {"EFFECT_SMOKE", 1}, {"STATIC_STEAM", 2}}),
				   Dat(aRecords));
		SetAtlas("kitchen", SceneTest::Picture{80, 40, [](int, int) { return 0xFFE0E0E0u; }});
		mScene = std::make_unique<SceneTest::HookedScene>(mApp.get(), "kitchen", false, true, true);
		mNames[mScene->img.get()] = "atlas";
		ASSERT_NE(nullptr, mScene->mPS_steam);
		ASSERT_NE(nullptr, mScene->mPS_smoke);
	}

	int HissLoads() const { return static_cast<int>(std::count(mSounds->mLoads.begin(), mSounds->mLoads.end(), HISS)); }
	int HissPlays() const
	{
		std::vector<std::string> aPlayed = mSounds->Played();
		return static_cast<int>(std::count(aPlayed.begin(), aPlayed.end(), HISS));
	}
};

} // namespace

// Entering the scene brings a puff within 0.1 s; then one every 15 to 25 s, four seconds of ten
// particles a second each, each with the hiss, which is loaded once for the scene.
TEST_F(ParticlesTest, SteamPuffsEveryFifteenToTwentyFiveSecondsWithOneHissLoad)
{
	mSounds->mFiles = {HISS};
	LoadKitchen(true);
	CParticleSystem& aSteam = *mScene->mPS_steam;
	EXPECT_EQ(0, aSteam.fPPS);
	mScene->EnterScene();
	std::vector<float> aStarts;
	size_t aMostParticles = 0;
	for (int aStep = 0; aStep < 9000; aStep++)
	{
		const float aPeriod = aSteam.fDefPPS;
		mScene->Update(1.0f);
		if (aPeriod == 0 && aSteam.fDefPPS > 0)
		{
			aStarts.push_back(mScene->fTime);
			EXPECT_FLOAT_EQ(0.1f, aSteam.fDefPPS);
		}
		aMostParticles = std::max(aMostParticles, aSteam.mParticles.size());
		if (!aStarts.empty() && mScene->fTime - aStarts.back() > 4.02f)
		{
			EXPECT_EQ(0, aSteam.fDefPPS) << mScene->fTime;
		}
	}
	ASSERT_GE(aStarts.size(), 4u);
	EXPECT_NEAR(0.1, aStarts[0], 0.011);
	for (size_t i = 1; i < aStarts.size(); i++)
	{
		EXPECT_GE(aStarts[i] - aStarts[i - 1], 15 - 0.02f);
		EXPECT_LE(aStarts[i] - aStarts[i - 1], 25 + 0.02f);
	}
	EXPECT_NEAR(40, static_cast<double>(aMostParticles), 6);
	EXPECT_EQ(1, HissLoads());
	EXPECT_EQ(static_cast<int>(aStarts.size()), HissPlays());
}

// A hiss that will not load is asked for again at every puff and never played; without sounds it
// is not asked for.
TEST_F(ParticlesTest, HissThatWillNotLoadIsTriedAgainAtEveryPuff)
{
	LoadKitchen(true);
	mScene->EnterScene();
	mScene->fNextSteamTimeout = 0.01f;
	for (int aPuff = 1; aPuff <= 3; aPuff++)
	{
		mScene->Update(1.0f);
		EXPECT_EQ(aPuff, HissLoads());
		mScene->fNextSteamTimeout = 0.01f;
	}
	EXPECT_EQ(0, HissPlays());
	mScene->bUpdateSounds = false;
	mScene->Update(1.0f);
	EXPECT_EQ(3, HissLoads());
}

// The steam object is drawn at every particle, growing and fading as it travels, inside the frame
// of "STATIC_STEAM" less 2 pixels; without the frame it is not clipped. It is not drawn in its own
// place, and the clip is given back.
TEST_F(ParticlesTest, SteamIsDrawnAtItsParticlesInsideItsFrame)
{
	for (bool withFrame : {true, false})
	{
		LoadKitchen(withFrame);
		mScene->objects[1]->bOffscreen = true;
		if (withFrame)
			mScene->objects[2]->bOffscreen = true;
		CParticleSystem& aSteam = *mScene->mPS_steam;
		aSteam.mParticles = {{300, 400, 0, 0, 0}, {280, 410, 0, 0, 625 * 0.5f}};
		DrawMode(0);
		std::vector<RecordedCall> aDraws = CallsOf(mScene->img.get());
		ASSERT_EQ(2u, aDraws.size()) << withFrame;
		const std::string aClip = withFrame ? "(252,362,56,36)" : "(0,0,1024,768)";
		// At the emitter: 0.3 of the picture, opaque; half-way: 0.3 + 0.7 * 0.5 * 150 / 20 of it,
		// half faded (127 * 255 / 256).
		EXPECT_EQ("StretchBlt - (297,397,6,6) (0,0,20,20) " + aClip + " rgba(255,255,255,255) 0 0", aDraws[0].mText);
		EXPECT_EQ("StretchBlt - (251,381,58,58) (0,0,20,20) " + aClip + " rgba(255,255,255,126) 0 0",
				  aDraws[1].mText);
		EXPECT_FALSE(mScene->objects[0]->bOffscreen);
		mScene.reset();
	}
}

// Smoke rises from its emitter, one particle every half second, and is drawn at its particles
// without growing; the smoke object is not drawn in its own place.
TEST_F(ParticlesTest, SmokeRisesAndIsDrawnAtItsParticles)
{
	LoadKitchen(false);
	mScene->objects[0]->bOffscreen = true;
	CParticleSystem& aSmoke = *mScene->mPS_smoke;
	for (int aStep = 0; aStep < 175; aStep++)
		mScene->Update(1.0f);
	ASSERT_EQ(3u, aSmoke.mParticles.size());
	for (const Particle_t& aParticle : aSmoke.mParticles)
		EXPECT_LT(aParticle.y, 400);
	DrawMode(0);
	std::vector<RecordedCall> aDraws = CallsOf(mScene->img.get());
	ASSERT_EQ(3u, aDraws.size());
	for (size_t i = 0; i < 3; i++)
	{
		EXPECT_EQ(0, aDraws[i].mText.compare(0, 3, "Blt")) << aDraws[i].mText;
		EXPECT_EQ(static_cast<int>(aSmoke.mParticles[i].y - 10), aDraws[i].mNumbers[1]);
	}
}
