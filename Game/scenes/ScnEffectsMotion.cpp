#include "scenes/ScnEffectsMotion.h"

#include "scenes/SceneMath.h"
#include "scenes/ScnFile.h"

#include <cmath>
#include <cstdlib>

namespace Fenwix
{

namespace
{

const float QUAKE_CHANGES_PER_SECOND = 30;
const float BALLOON_START_X = 825;
const float BALLOON_RANGE = 220;
const float BALLOON_SPEED = 5;

// Up to theTime pixels either way.
int QuakeOffset(float theTime)
{
	return TruncToInt((SceneMath::RandomFraction() - 0.5) * 10 * theTime / 5);
}

// Without OpenGL the object keeps still, unscaled and unturned: the software path would draw it
// neither scaled nor turned anyway. True when it does.
bool KeepsStillWithoutOpenGL(ScnFile& theScene, ScnObject& theObject)
{
	theObject.bProjected = false;
	if (theScene.IsOpenGL())
		return false;
	theObject.scale = 100;
	theObject.rotation = 0;
	return true;
}

} // namespace

// The offsets change 30 times a second by up to the time left in pixels, so the shake dies down.
void ScnFile::UpdateQuake(float theSeconds)
{
	if (!(fQuakeTime > 0))
		return;
	const int aTick = TruncToInt(QUAKE_CHANGES_PER_SECOND * fQuakeTime);
	fQuakeTime -= theSeconds;
	if (TruncToInt(QUAKE_CHANGES_PER_SECOND * fQuakeTime) != aTick)
	{
		mOffsetX = QuakeOffset(fQuakeTime);
		mOffsetY = QuakeOffset(fQuakeTime);
	}
	if (fQuakeTime <= 0)
		mOffsetX = mOffsetY = 0;
}

namespace SceneEffects
{

void PoseLily(ScnFile& theScene, ScnObject& theObject)
{
	if (KeepsStillWithoutOpenGL(theScene, theObject))
		return;
	const float aTime = theScene.fTime;
	theObject.y = theObject.oy + 3 * std::sin(aTime);
	theObject.rotation = 2 * std::sin(aTime / 2);
	theObject.scale = 102 + std::cos(3 * aTime);
}

void PoseCreature(ScnFile& theScene, ScnObject& theObject)
{
	if (KeepsStillWithoutOpenGL(theScene, theObject))
		return;
	const float aTime = theScene.fTime;
	theObject.x = theObject.ox + 3 * std::sin(aTime);
	theObject.y = theObject.oy + std::cos(aTime);
	theObject.rotation = 0.001f;
	theObject.scale = 102;
}

void PoseBalloon(ScnFile& theScene, ScnObject& theObject)
{
	const float anOld = theObject.x;
	theObject.x = BALLOON_START_X + std::fmod(BALLOON_SPEED * theScene.fTime, BALLOON_RANGE);
	if (theObject.x < anOld)
		theObject.y = static_cast<float>(50 + rand() % 250);
	theObject.bProjected = false;
}

void PosePalm(ScnFile& theScene, ScnObject& theObject)
{
	const float anAngle = 0.2f * theScene.fTime + theObject.mID;
	theObject.x = theObject.ox + 2 * std::sin(anAngle);
	theObject.y = theObject.oy + 2 * std::cos(anAngle);
	theObject.bProjected = false;
}

} // namespace SceneEffects
} // namespace Fenwix
