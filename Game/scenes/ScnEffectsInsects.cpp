#include "scenes/ScnEffectsInsects.h"

#include "scenes/SceneMath.h"
#include "scenes/ScnFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Fenwix
{

namespace
{

const int FLIES_PER_SWARM = 16;
const float BUTTERFLY_TURN_RATE = 5;
const float CLOSE_ENOUGH = 2;

// A point within theRad of theCentre on one axis.
float AroundCentre(float theCentre, int theRad)
{
	return theCentre + static_cast<float>(rand() % (2 * theRad) - theRad);
}

// A butterfly keeps its heading while its target is where it is.
void HeadForTarget(Fly_s& theFly)
{
	if (theFly.tx != theFly.x || theFly.ty != theFly.y)
		theFly.tangle = ScnFile::Vector2Angle(theFly.tx - theFly.x, theFly.ty - theFly.y);
}

bool HasSwarm(const ScnFile& theScene, const ScnObject& theObject)
{
	for (const Fly_s& aFly : theScene.mFly)
	{
		if (aFly.parent == &theObject)
			return true;
	}
	return false;
}

// Sixteen flies within 15 sector heights of the object, or one butterfly within one and a half.
void MakeSwarm(ScnFile& theScene, ScnObject& theObject)
{
	const bool isFly = theObject.mObjType == ScnObject::EFFECT_FLIES;
	const int H = theScene.GetTileHeight(theObject.frameID);
	// A flat sector still leaves the insects a square to fly in.
	const int aRad = std::max(isFly ? 15 * H : 3 * H / 2, 1);
	for (int i = 0; i < (isFly ? FLIES_PER_SWARM : 1); i++)
	{
		Fly_s aFly;
		aFly.rad = aRad;
		aFly.x = AroundCentre(theObject.x, aRad);
		aFly.y = AroundCentre(theObject.y, aRad);
		aFly.tx = AroundCentre(theObject.x, aRad);
		aFly.ty = AroundCentre(theObject.y, aRad);
		aFly.time = 0;
		aFly.bFly = isFly;
		aFly.maxtime = static_cast<float>(0.5 * SceneMath::RandomFraction());
		aFly.angle = static_cast<float>(rand() % 360);
		aFly.tangle = aFly.angle;
		HeadForTarget(aFly);
		aFly.parent = &theObject;
		theScene.mFly.push_back(aFly);
	}
}

// The picture of the wing position: the type name ending in 1 or 2.
void FlapWings(ScnFile& theScene, ScnObject& theObject, int theIndex)
{
	std::string aName = theScene.GetTypeName(theObject.type);
	if (aName.empty())
		return;
	const int k = SceneMath::Wrap((theScene.fTime + theIndex) * (theIndex + 5), 2);
	aName.back() = static_cast<char>('1' + k);
	const ScnObject* aWing = theScene.FindObjByName(aName.c_str());
	if (aWing == nullptr)
		return;
	const short aFrame = theScene.GetFrame(aWing->type, 0);
	if (aFrame >= 0)
		theObject.frameID = aFrame;
}

} // namespace

float ScnFile::Vector2Angle(float dx, float dy)
{
	const double d = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
	if (!(d > 0))
		return 360;
	const double ux = dx / d;
	const double uy = dy / d;
	double e;
	if (std::fabs(uy) > std::fabs(ux))
	{
		e = std::atan(ux / uy);
		if (uy < 0)
			e += SceneMath::PI;
	}
	else
	{
		e = -SceneMath::PI / 2 - std::atan(uy / ux);
		if (ux > 0)
			e += SceneMath::PI;
	}
	return static_cast<float>((2 * SceneMath::PI - e) * 180 / SceneMath::PI);
}

// Each insect closes a fraction of the way to its target every step and picks a new one after up
// to a second, or once it is there.
void ScnFile::UpdateInsects(float theSeconds)
{
	for (Fly_s& aFly : mFly)
	{
		aFly.x += (aFly.tx - aFly.x) * theSeconds;
		aFly.y += (aFly.ty - aFly.y) * theSeconds;
		if (!aFly.bFly)
			aFly.angle += (aFly.tangle - aFly.angle) * BUTTERFLY_TURN_RATE * theSeconds;
		aFly.time += theSeconds;
		const float aDX = aFly.tx - aFly.x;
		const float aDY = aFly.ty - aFly.y;
		if (!(aFly.time > aFly.maxtime || aDX * aDX + aDY * aDY < CLOSE_ENOUGH))
			continue;
		aFly.tx = AroundCentre(aFly.parent->x, aFly.rad);
		aFly.ty = AroundCentre(aFly.parent->y, aFly.rad);
		if (!aFly.bFly)
		{
			HeadForTarget(aFly);
			if (std::fabs(aFly.tangle - aFly.angle) > 90)
				aFly.angle = aFly.tangle;
		}
		aFly.time = 0;
		aFly.maxtime = static_cast<float>(0.5 + 0.5 * SceneMath::RandomFraction());
	}
}

namespace SceneEffects
{

void DrawSwarm(ScnFile& theScene, Graphics* g, ScnObject& theObject)
{
	if (!HasSwarm(theScene, theObject))
		MakeSwarm(theScene, theObject);
	const float aHomeX = static_cast<float>(TruncToInt(theObject.x));
	const float aHomeY = static_cast<float>(TruncToInt(theObject.y));
	for (size_t j = 0; j < theScene.mFly.size(); j++)
	{
		const Fly_s& aFly = theScene.mFly[j];
		if (aFly.parent != &theObject)
			continue;
		theObject.x = aFly.x;
		theObject.y = aFly.y;
		if (!aFly.bFly)
		{
			theObject.rotation = 180 - aFly.angle;
			FlapWings(theScene, theObject, static_cast<int>(j));
		}
		theObject.bProjected = false;
		theObject.Draw(g, theScene.img.get(), &theScene);
	}
	theObject.x = aHomeX;
	theObject.y = aHomeY;
	theObject.rotation = 0;
	theObject.bProjected = false;
	theObject.bOffscreen = true;
}

} // namespace SceneEffects
} // namespace Fenwix
