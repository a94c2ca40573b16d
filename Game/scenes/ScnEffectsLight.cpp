/*
 * Moves light intensities held in ScnFile towards random targets, then turns them into the scale
 * and opacity of objects. The update methods run the timers and choose a new target when one runs
 * out. The pose functions only read the flare and ray results, while the moonstone light keeps no
 * state and follows fTime and the places of other objects.
 */
#include "scenes/ScnEffectsLight.h"

#include "common/Corvane.h"
#include "scenes/SceneMath.h"
#include "scenes/ScnFile.h"
#include "shell/ShellApp.h"

#include <cmath>
#include <cstdlib>

namespace Fenwix
{

namespace
{

const float LIGHTING_EASE = 0.1f;
const float FLARE_TIMEOUT = 0.3f;
const float RAYS_SPEED = 50;
// How far an object has left its home, vertically.
float Moved(const ScnObject* theObject)
{
	return theObject != nullptr ? std::fabs(theObject->y - theObject->oy) : 0;
}

} // namespace

// Random lightning comes every 5 to 12 s with a thunder clap and flickers hard for 0.5 to 1.5 s;
// between flashes the layer eases back to a faint glimmer.
void ScnFile::UpdateLighting(float theFrac)
{
	// Without the layer's picture the timers stand still too, and no thunder sounds.
	if (img_bg_1 == nullptr)
		return;
	const float aSeconds = theFrac / 100;
	if (bRandomLighting)
	{
		fRandomLightingEffect -= aSeconds;
		if (fRandomLightingEffect <= 0)
		{
			// Zero makes the code below choose a full-range target in this same call, instead of
			// waiting out the calm phase's timer of up to 0.7 s.
			fLightingAnimTimeout = 0;
			fLightingEffect = static_cast<float>(SceneMath::RandomFraction() + 0.5);
			fRandomLightingEffect = static_cast<float>(5 + 7 * SceneMath::RandomFraction());
			if (bUpdateSounds && mApp != nullptr)
				mApp->PlaySample(rand() % 100 > 50 ? SOUND_THUNDER1 : SOUND_THUNDER2);
		}
	}
	fLightingEffect -= aSeconds;
	// The easing uses theFrac, not seconds: at theFrac 1 a gap of 100 shrinks by 10. During a
	// flash the layer jumps straight to its target.
	if (fLightingEffect <= 0)
		mLightingAnimIntensity += (mTargetLightingAnimIntensity - mLightingAnimIntensity) * LIGHTING_EASE * theFrac;
	else
		mLightingAnimIntensity = mTargetLightingAnimIntensity;
	fLightingAnimTimeout -= aSeconds;
	if (fLightingAnimTimeout > 0)
		return;
	if (fLightingEffect <= 0)
	{
		fLightingAnimTimeout = static_cast<float>(0.2 + 0.5 * SceneMath::RandomFraction());
		mTargetLightingAnimIntensity = static_cast<float>(rand() % 20);
	}
	else
	{
		fLightingAnimTimeout = static_cast<float>(0.05 + 0.1 * SceneMath::RandomFraction());
		mTargetLightingAnimIntensity = static_cast<float>(rand() % 255);
	}
}

void ScnFile::UpdateFlare(float theSeconds)
{
	if (!bEffectFlare)
		return;
	fFlareTimeout -= theSeconds;
	// In one 0.3 s period this closes about a quarter of the gap, so the flare trails its targets
	// of 75 to 124.
	mFlareIntensity += (mTargetFlareIntensity - mFlareIntensity) * theSeconds;
	if (fFlareTimeout > 0)
		return;
	fFlareTimeout = FLARE_TIMEOUT;
	mTargetFlareIntensity = static_cast<float>(75 + rand() % 50);
}

void ScnFile::UpdateGodrays(float theSeconds)
{
	if (!bEffectGodrays)
		return;
	const float aStep = RAYS_SPEED * theSeconds;
	// The step is constant and stops at the target. A new target can come after 1 s, when the rays
	// have moved about 50, so they may turn back before reaching the old one.
	if (mGodraysIntensity < mTargetGodraysIntensity)
		mGodraysIntensity = std::fmin(mGodraysIntensity + aStep, mTargetGodraysIntensity);
	else
		mGodraysIntensity = std::fmax(mGodraysIntensity - aStep, mTargetGodraysIntensity);
	fGodraysTimeout -= theSeconds;
	if (fGodraysTimeout > 0)
		return;
	fGodraysTimeout = static_cast<float>(1 + rand() % 3);
	mTargetGodraysIntensity = static_cast<float>(rand() % 255);
}

namespace SceneEffects
{

void PoseFlare(ScnFile& theScene, ScnObject& theObject)
{
	theObject.scale = theScene.mFlareIntensity;
	theObject.mAlpha = 200 + 0.25f * theScene.mFlareIntensity;
	theObject.bProjected = false;
}

void PoseRays(ScnFile& theScene, ScnObject& theObject)
{
	theObject.mAlpha = theScene.mGodraysIntensity;
	theObject.bProjected = false;
}

void PoseMoonstoneLight(ScnFile& theScene, ScnObject& theObject)
{
	const ScnObject* aStone = theScene.FindObjByName("Moonstone");
	const ScnObject* aBasement = theScene.FindObjByName("Basement");
	if (aStone == nullptr || aBasement == nullptr)
		return;
	const float aTime = theScene.fTime;
	if (aStone->mBox == nullptr)
	{
		theObject.mAlpha = 128;
		theObject.x = aBasement->x;
		theObject.y = aBasement->y - 110;
		// With nothing moved, d is 50 and the scale swings from 50 to 100; 80 pixels of movement
		// make d 60 and the swing 60 to 120.
		const float d = (Moved(theScene.FindObjByName("Wall")) + Moved(aBasement)) * 0.125f + 50;
		theObject.scale = d + std::fabs(d * std::sin(2 * aTime + theObject.mID));
	}
	else
	{
		theObject.mAlpha = 255;
		theObject.x = aStone->x;
		theObject.y = aStone->y;
		theObject.scale = 20 + std::fabs(20 * std::sin(0.5f * theObject.mID + 2 * aTime));
	}
	theObject.bProjected = false;
}

} // namespace SceneEffects
} // namespace Fenwix
