#include "scenes/ScnEffectsParticles.h"

#include "scenes/SceneDrawing.h"
#include "scenes/SceneMath.h"
#include "scenes/ScnFile.h"
#include "shell/ShellApp.h"
#include "sound/SoundManager.h"

namespace Fenwix
{

namespace
{

const float PUFF_SECONDS = 4;
const float PUFF_PERIOD = 0.1f;
const float PUFF_EVERY = 15;
const float PUFF_EVERY_SPREAD = 10;
const int STEAM_INSET = 2;

// The emitter's particles with theObject posed at each, as the scene draws its objects.
void DrawParticles(ScnFile& theScene, Graphics* g, ScnObject& theObject, CParticleSystem& theEmitter)
{
	theEmitter.Draw(&theObject, theScene.GetTileWidth(theObject.frameID), [&](ScnObject* anObject) {
		anObject->bProjected = false;
		anObject->Draw(g, theScene.img.get(), &theScene);
	});
	theObject.bOffscreen = true;
}

} // namespace

void ScnFile::UpdateSmoke(float theSeconds)
{
	if (mPS_smoke != nullptr)
		mPS_smoke->Update(theSeconds);
}

// A puff ends by stopping emission; the next starts 15 to 25 s after the last one began, with the
// hiss, loaded once per scene and tried again at each puff while it will not load.
void ScnFile::UpdateSteam(float theSeconds)
{
	if (mPS_steam == nullptr)
		return;
	if (fSteamTimeout > 0)
	{
		fSteamTimeout -= theSeconds;
		if (fSteamTimeout <= 0)
			mPS_steam->fDefPPS = 0;
	}
	mPS_steam->Update(theSeconds);
	if (!(fNextSteamTimeout > 0))
		return;
	fNextSteamTimeout -= theSeconds;
	if (fNextSteamTimeout > 0)
		return;
	fSteamTimeout = PUFF_SECONDS;
	fNextSteamTimeout = static_cast<float>(PUFF_EVERY + PUFF_EVERY_SPREAD * SceneMath::RandomFraction());
	mPS_steam->fPPS = mPS_steam->fDefPPS = PUFF_PERIOD;
	if (!bUpdateSounds || mApp == nullptr || mApp->Sounds() == nullptr)
		return;
	if (mSteamSnd == -1)
		mSteamSnd = mApp->Sounds()->LoadSound("Sounds\\steam");
	if (mSteamSnd != -1)
		mApp->PlaySample(mSteamSnd);
}

namespace SceneEffects
{

void DrawSmoke(ScnFile& theScene, Graphics* g, ScnObject& theObject)
{
	if (theScene.mPS_smoke != nullptr)
		DrawParticles(theScene, g, theObject, *theScene.mPS_smoke);
	else
		theObject.bOffscreen = true;
}

void DrawSteam(ScnFile& theScene, Graphics* g, ScnObject& theObject)
{
	if (theScene.mPS_steam == nullptr)
	{
		theObject.bOffscreen = true;
		return;
	}
	SceneClip aClip(g);
	if (const ScnObject* aStatic = theScene.FindObjByName("STATIC_STEAM"))
	{
		const int W = theScene.GetTileWidth(aStatic->frameID) - 2 * STEAM_INSET;
		const int H = theScene.GetTileHeight(aStatic->frameID) - 2 * STEAM_INSET;
		aClip.Within(TruncToInt(aStatic->x - W / 2), TruncToInt(aStatic->y - H / 2), W, H);
	}
	DrawParticles(theScene, g, theObject, *theScene.mPS_steam);
}

} // namespace SceneEffects
} // namespace Fenwix
