#include "scenes/ParticleSystem.h"

#include "graphics/Graphics.h"
#include "scenes/ScnObject.h"
#include "support/RecordingImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace Fenwix;

namespace
{

const float STEP = 0.01f;

// The update steps (1-based) in which a particle was made, over theSteps steps.
std::vector<int> EmissionSteps(CParticleSystem& theSystem, int theSteps)
{
	std::vector<int> aSteps;
	for (int i = 1; i <= theSteps; i++)
	{
		size_t aBefore = theSystem.mParticles.size();
		theSystem.Update(STEP);
		if (theSystem.mParticles.size() > aBefore)
			aSteps.push_back(i);
	}
	return aSteps;
}

// How many particles the template-object draw and the picture draw show: the first and second.
std::pair<int, int> DrawnParticles(CParticleSystem& theSystem, ScnObject* theObject, int theSectorWidth)
{
	int anObjectDraws = 0;
	theSystem.Draw(theObject, theSectorWidth, [&](ScnObject*) { anObjectDraws++; });
	RecordingImage aScreen(1024, 768);
	RecordingImage aSprite(8, 8);
	Graphics g(&aScreen);
	theSystem.Draw(&g, &aSprite);
	int aPictureDraws = 0;
	for (const RecordedCall& aCall : aScreen.mCalls)
		aPictureDraws += aCall.mImage == &aSprite ? 1 : 0;
	return std::make_pair(anObjectDraws, aPictureDraws);
}

TEST(ParticleSystemTest, PeriodZeroEmitsNothingUntilAnOwnerSetsAPeriod)
{
	CParticleSystem aSystem(10, 20, 0, -20, 0, 1000, 0, false, 0);
	EXPECT_TRUE(EmissionSteps(aSystem, 1000).empty());
	aSystem.fPPS = aSystem.fDefPPS = 0.1f;
	EXPECT_NEAR(EmissionSteps(aSystem, 100).size(), 10, 1);
	// Stopping: the running period ends with one last particle, then nothing.
	aSystem.fDefPPS = 0;
	EXPECT_EQ(EmissionSteps(aSystem, 1000).size(), 1u);
	EXPECT_EQ(aSystem.fPPS, 0);
}

TEST(ParticleSystemTest, HalfSecondPeriodMakesOneParticleAboutEveryFiftiethStep)
{
	CParticleSystem aSystem(0, 0, 0, -20, 0, 1000, 0.5f, false, 0);
	std::vector<int> aSteps = EmissionSteps(aSystem, 1000);
	ASSERT_GE(aSteps.size(), 19u);
	ASSERT_LE(aSteps.size(), 20u);
	EXPECT_NEAR(aSteps[0], 50, 1);
	for (size_t i = 1; i < aSteps.size(); i++)
		EXPECT_NEAR(aSteps[i] - aSteps[i - 1], 50, 1) << i;
}

// Replays the C library's generator from the same seed to know the draws the emitter made.
TEST(ParticleSystemTest, WithoutBaseVelocityParticlesLeaveEveryWayAt50PixelsPerSecond)
{
	srand(1234);
	std::vector<int> aDraws;
	for (int i = 0; i < 200; i++)
		aDraws.push_back(rand() % 255);
	srand(1234);
	CParticleSystem aSystem(100, 200, 0, 0, 0, 1e9f, STEP / 2, false, 0);
	bool aQuadrants[4] = {};
	for (int i = 0; i < 200; i++)
	{
		aSystem.Update(STEP);
		const Particle_t& p = aSystem.mParticles.front();
		float a = aDraws[i] * 2 * 3.14159265f / 255;
		EXPECT_NEAR(p.dx, 50 * std::sin(a), 1e-3) << i;
		EXPECT_NEAR(p.dy, 50 * std::cos(a), 1e-3) << i;
		EXPECT_NEAR(std::hypot(p.dx, p.dy), 50, 1e-3);
		aQuadrants[(p.dx >= 0 ? 0 : 1) + (p.dy >= 0 ? 0 : 2)] = true;
	}
	for (bool aSeen : aQuadrants)
		EXPECT_TRUE(aSeen);
	EXPECT_EQ(aSystem.mParticles.size(), 200u);
}

// Two draws per particle, the horizontal one first; the horizontal spread uses both components.
TEST(ParticleSystemTest, BaseVelocityIsJitteredByTwoDrawsInOrder)
{
	struct Case
	{
		float mDX;
		float mDY;
	};
	const Case CASES[] = {{-80, 40}, {0, -20}};
	for (const Case& aCase : CASES)
	{
		srand(99);
		std::vector<int> aDraws;
		for (int i = 0; i < 20; i++)
			aDraws.push_back(rand() % 255);
		srand(99);
		CParticleSystem aSystem(0, 0, aCase.mDX, aCase.mDY, 0, 1e9f, STEP / 2, false, 0);
		for (int i = 0; i < 10; i++)
		{
			aSystem.Update(STEP);
			const Particle_t& p = aSystem.mParticles.front();
			int r1 = aDraws[2 * i];
			int r2 = aDraws[2 * i + 1];
			EXPECT_NEAR(p.dx, aCase.mDX + 0.5f * (aCase.mDX + aCase.mDY) * (r1 / 255.0f - 0.5f), 1e-4);
			EXPECT_NEAR(p.dy, aCase.mDY + aCase.mDY * (r2 / 255.0f - 0.5f), 1e-4);
			EXPECT_LE(std::fabs(p.dx - aCase.mDX), std::fabs(0.25f * (aCase.mDX + aCase.mDY)) + 1e-4);
		}
	}
}

TEST(ParticleSystemTest, MovesThenFallsAndKeepsTheNewestFirst)
{
	CParticleSystem aSystem(5, 7, 0, 0, 100, 1e9f, 0, false, 0);
	aSystem.mParticles.push_back({0, 0, 30, 40, 0});
	aSystem.Update(STEP);
	const Particle_t& p = aSystem.mParticles.front();
	// The step is taken with the velocity before gravity is added.
	EXPECT_FLOAT_EQ(p.x, 0.3f);
	EXPECT_FLOAT_EQ(p.y, 0.4f);
	EXPECT_FLOAT_EQ(p.t, 0.25f);
	EXPECT_FLOAT_EQ(p.dy, 41);

	aSystem.fPPS = aSystem.fDefPPS = STEP / 2;
	aSystem.Update(STEP);
	ASSERT_EQ(aSystem.mParticles.size(), 2u);
	EXPECT_FLOAT_EQ(aSystem.mParticles[0].t, 0.25f);
	EXPECT_FLOAT_EQ(aSystem.mParticles[1].x, 0.6f);
}

TEST(ParticleSystemTest, DiesWhenItsSummedSquaredStepsReachTheLimit)
{
	CParticleSystem aSystem(0, 0, 0, 0, 0, 25, 0, false, 0);
	EXPECT_EQ(aSystem.fMaxDist, 625);
	aSystem.mParticles.push_back({0, 0, 80, 40, 0});
	int aSteps = 0;
	while (!aSystem.mParticles.empty() && aSteps < 2000)
	{
		aSystem.Update(STEP);
		aSteps++;
	}
	EXPECT_NEAR(aSteps, 782, 1);
}

// One 1-pixel step reaches a limit of exactly 1: removed in that step, so never drawn.
TEST(ParticleSystemTest, ParticleAtTheLimitIsNeverDrawn)
{
	CParticleSystem aSystem(0, 0, 0, 0, 0, 1, 0, true, 10);
	aSystem.mParticles.push_back({50, 50, 100, 0, 0});
	ScnObject anObject;
	EXPECT_EQ(DrawnParticles(aSystem, &anObject, 20), std::make_pair(1, 1));
	aSystem.Update(STEP);
	EXPECT_TRUE(aSystem.mParticles.empty());
	EXPECT_EQ(DrawnParticles(aSystem, &anObject, 20), std::make_pair(0, 0));
}

TEST(ParticleSystemTest, TemplateDrawPosesTheObjectAtEachParticleNewestFirst)
{
	CParticleSystem aSystem(0, 0, 0, 0, 0, 10, 0, true, 150);
	// Newest first: the last one drawn is the oldest, and the object keeps that pose.
	aSystem.mParticles = {{1, 2, 0, 0, 0}, {3, 4, 0, 0, 50}, {5, 6, 0, 0, 100}};
	ScnObject anObject;
	struct Pose
	{
		float x, y, scale, alpha;
	};
	std::vector<Pose> aPoses;
	aSystem.Draw(&anObject, 30,
				 [&](ScnObject* o) { aPoses.push_back({o->x, o->y, o->scale, o->mAlpha}); });
	ASSERT_EQ(aPoses.size(), 3u);
	// 0.3 at the emitter, growing by 0.7 * 150 / 30 over the whole travel.
	const float SCALES[] = {30, 30 + 70 * 0.5f * 5, 30 + 70 * 5.0f};
	const float ALPHAS[] = {255, 127.5f, 0};
	for (int i = 0; i < 3; i++)
	{
		EXPECT_EQ(aPoses[i].x, 1 + 2 * i);
		EXPECT_EQ(aPoses[i].y, 2 + 2 * i);
		EXPECT_FLOAT_EQ(aPoses[i].scale, SCALES[i]) << i;
		EXPECT_FLOAT_EQ(aPoses[i].alpha, ALPHAS[i]) << i;
	}
	EXPECT_EQ(anObject.x, 5);
	EXPECT_FLOAT_EQ(anObject.scale, SCALES[2]);

	// Without size-out the object is only moved.
	aSystem.bSizeOut = false;
	anObject.scale = 80;
	anObject.mAlpha = 200;
	aSystem.Draw(&anObject, 30, [](ScnObject*) {});
	EXPECT_EQ(anObject.scale, 80);
	EXPECT_EQ(anObject.mAlpha, 200);
}

TEST(ParticleSystemTest, DegenerateLimitsAndSectorsDivideByNothing)
{
	// A zero limit draws nothing in either draw, also for a particle that has not moved.
	CParticleSystem aNoTravel(0, 0, 0, 0, 0, 0, 0, true, 10);
	aNoTravel.mParticles.push_back({50, 50, 0, 0, 0});
	ScnObject anObject;
	EXPECT_EQ(DrawnParticles(aNoTravel, &anObject, 20), std::make_pair(0, 0));
	EXPECT_EQ(anObject.mAlpha, 255);

	// An empty sector leaves the scale alone; the fade still applies.
	CParticleSystem aSystem(0, 0, 0, 0, 0, 10, 0, true, 150);
	aSystem.mParticles.push_back({0, 0, 0, 0, 50});
	anObject.scale = 120;
	EXPECT_EQ(DrawnParticles(aSystem, &anObject, 0), std::make_pair(1, 1));
	EXPECT_EQ(anObject.scale, 120);
	EXPECT_FLOAT_EQ(anObject.mAlpha, 127.5f);
}

TEST(ParticleSystemTest, PictureDrawStretchesFadedSquaresAroundEachParticle)
{
	RecordingImage aScreen(1024, 768);
	RecordingImage aSprite(8, 8);
	Graphics g(&aScreen);
	CParticleSystem aSystem(0, 0, 0, 0, 0, 10, 0, false, 21);
	aSystem.mR = 200;
	aSystem.mG = 200;
	aSystem.mB = 255;
	aSystem.mA = 128;
	aSystem.mParticles = {{100.7f, 50.2f, 0, 0, 0}, {300, 400, 0, 0, 75}};
	aSystem.Draw(&g, &aSprite);
	std::vector<std::string> aTexts;
	for (const RecordedCall& aCall : aScreen.mCalls)
		aTexts.push_back(aCall.mText);
	// 128 * (255 - 255 * 0.75) / 255 = 32.
	EXPECT_EQ(aTexts, (std::vector<std::string>{
						  "StretchBlt - (90,39,21,21) (0,0,8,8) (0,0,1024,768) rgba(200,200,255,128) 0 0",
						  "StretchBlt - (289,389,21,21) (0,0,8,8) (0,0,1024,768) rgba(200,200,255,32) 0 0"}));
	EXPECT_FALSE(g.GetColorizeImages());
}

} // namespace
