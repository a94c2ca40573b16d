#include "scenes/ScnFile.h"

#include "scenes/SceneMath.h"
#include "shell/EventListener.h"
#include "shell/ShellApp.h"

#include <cmath>
#include <cstdint>

namespace Fenwix
{

namespace
{

const float FADE_PER_SECOND = 255;
const float SLIDE_PIXELS_PER_SECOND = 128;
const float GLIDE_RATE = 10;  // a tenth of the remaining way per 10 ms
const float POP_SHRINK_PER_SECOND = 1500;
const float FRAMES_PER_SECOND = 10;
const float PICKUP_FADE_START = 1;
const float PICKUP_END = 1.5f;

} // namespace

void ScnFile::Update(float theFrac)
{
	mUpdateDepth++;
	const float aSeconds = theFrac / 100;
	fTime += aSeconds;
	UpdateQuake(aSeconds);
	fRainOffset += 4 * theFrac * fRainSpeed;
	UpdateSmoke(aSeconds);
	UpdateSteam(aSeconds);
	UpdateAnimCycle(aSeconds);
	UpdateFireplace(theFrac);
	UpdateLighting(theFrac);
	UpdateFlare(aSeconds);
	UpdateGodrays(aSeconds);
	UpdateInsects(aSeconds);
	UpdateAmbientSounds(aSeconds);
	// Effects keep moving under a message box; the game's transitions wait for it.
	const bool isMessageBox = mApp != nullptr && mApp->IsMessageBox();
	if (!isMessageBox)
		UpdateTransitions(aSeconds);
	for (size_t anIndex = 0; anIndex < objects.size(); anIndex++)
		UpdateObject(anIndex, aSeconds, isMessageBox);
	if (--mUpdateDepth == 0)
		mRetiredObjects.clear();
}

// The "ANIM" pictures cross-fade one into the next, looping, or build up once with bOneWayAnim.
void ScnFile::UpdateAnimCycle(float theSeconds)
{
	if (objects_anim.empty())
		return;
	if (bAnimate)
		fAnimateDelay -= theSeconds;
	if (!bAnimate || fAnimateDelay > 0)
		return;
	fTimeAnimate += theSeconds;
	const int aCount = static_cast<int>(objects_anim.size());
	// The cycle does not run backwards, nor past any end an owner's speed could give it.
	double aPosition = static_cast<double>(fTimeAnimate) * fAnimateSpeed;
	if (!(aPosition > 0 && aPosition < INT32_MAX))
		aPosition = aPosition >= INT32_MAX ? INT32_MAX - 1 : 0;
	const int anOpacity = static_cast<int>((aPosition - std::floor(aPosition)) * 255);
	for (ScnObject* anObject : objects_anim)
		anObject->bOffscreen = true;
	if (bOneWayAnim)
	{
		int aNext = aCount - 1;
		int aNextOpacity = 255;
		if (aPosition + 1 < aCount)
		{
			aNext = static_cast<int>(aPosition) + 1;
			aNextOpacity = anOpacity;
		}
		else
			bAnimate = false;
		for (int anIndex = 0; anIndex <= aNext; anIndex++)
		{
			objects_anim[static_cast<size_t>(anIndex)]->bOffscreen = false;
			objects_anim[static_cast<size_t>(anIndex)]->mAlpha = anIndex < aNext ? 255 : aNextOpacity;
		}
		return;
	}
	const int aNext = SceneMath::Wrap(aPosition + 1, aCount);
	const int aPrevious = aNext == 0 ? aCount - 1 : aNext - 1;
	// With one picture both are the same, and it fades out over and over.
	objects_anim[static_cast<size_t>(aNext)]->bOffscreen = false;
	objects_anim[static_cast<size_t>(aNext)]->mAlpha = anOpacity;
	objects_anim[static_cast<size_t>(aPrevious)]->bOffscreen = false;
	objects_anim[static_cast<size_t>(aPrevious)]->mAlpha = 255 - anOpacity;
}

// From the last object to the first. A report may change the list; the walk then goes on from
// the same index, within the new list.
void ScnFile::UpdateTransitions(float theSeconds)
{
	for (size_t anIndex = objects.size(); anIndex > 0;)
	{
		anIndex--;
		if (anIndex >= objects.size())
		{
			anIndex = objects.size();
			continue;
		}
		UpdateTransition(anIndex, theSeconds);
	}
}

bool ScnFile::Report(size_t theIndex, const ScnObject* theObject)
{
	if (mOnPickup != nullptr)
		mOnPickup->OnPickup(this, static_cast<int>(theIndex));
	return theIndex < objects.size() && objects[theIndex].get() == theObject;
}

// Each transition checks the object as the one before left it. Slide-down and fade-in report
// before clearing their flag, so that the listener can tell them apart. One that has nothing
// left to do (already slid far enough, already opaque) ends at once.
void ScnFile::UpdateTransition(size_t theIndex, float theSeconds)
{
	ScnObject* anObject = objects[theIndex].get();
	const float aFade = FADE_PER_SECOND * theSeconds;
	if (anObject->flags & ScnObject::FLAG_FADE_OUT)
	{
		anObject->mAlpha -= aFade;
		anObject->bProjected = false;
		if (anObject->mAlpha <= 0)
		{
			anObject->bOffscreen = true;
			anObject->mAlpha = 0;
			anObject->flags &= ~static_cast<uint32_t>(ScnObject::FLAG_FADE_OUT);
			if (!Report(theIndex, anObject))
				return;
		}
	}
	if (anObject->mAlpha > 0 && (anObject->flags & ScnObject::FLAG_DISAPPEAR))
	{
		anObject->mAlpha -= aFade;
		anObject->bProjected = false;
		if (anObject->mAlpha <= 0)
		{
			anObject->bOffscreen = true;
			anObject->mAlpha = 0;
		}
	}
	if (anObject->flags & ScnObject::FLAG_SLIDE_DOWN)
	{
		const float aDistance = GetTileHeight(anObject->frameID) * anObject->fSlideRange;
		if (std::fabs(anObject->y - anObject->oy) < aDistance)
		{
			anObject->y += SLIDE_PIXELS_PER_SECOND * theSeconds;
			anObject->bProjected = false;
		}
		if (!(std::fabs(anObject->y - anObject->oy) < aDistance))
		{
			const bool isInPlace = Report(theIndex, anObject);
			anObject->flags &= ~static_cast<uint32_t>(ScnObject::FLAG_SLIDE_DOWN);
			if (!isInPlace)
				return;
		}
	}
	if (anObject->flags & ScnObject::FLAG_FADE_IN)
	{
		anObject->bOffscreen = false;
		anObject->bProjected = false;
		if (anObject->mAlpha < 255)
			anObject->mAlpha += aFade;
		if (!(anObject->mAlpha < 255))
		{
			anObject->mAlpha = 255;
			const bool isInPlace = Report(theIndex, anObject);
			anObject->flags &= ~static_cast<uint32_t>(ScnObject::FLAG_FADE_IN);
			if (!isInPlace)
				return;
		}
	}
	if (anObject->flags & ScnObject::FLAG_GLIDE_HOME)
	{
		const float aDistance = std::hypot(anObject->x - anObject->ox, anObject->y - anObject->oy);
		bool isHome = std::floor(aDistance) == 0;
		if (!isHome)
		{
			anObject->x += (anObject->ox - anObject->x) * GLIDE_RATE * theSeconds;
			anObject->y += (anObject->oy - anObject->y) * GLIDE_RATE * theSeconds;
			// A step long enough to overshoot ends the glide too.
			isHome = std::hypot(anObject->x - anObject->ox, anObject->y - anObject->oy) > aDistance;
		}
		if (isHome)
		{
			anObject->flags &= ~static_cast<uint32_t>(ScnObject::FLAG_GLIDE_HOME);
			anObject->x = anObject->ox;
			anObject->y = anObject->oy;
		}
		anObject->bProjected = false;
	}
	if (anObject->bAnimated)
	{
		anObject->scale -= POP_SHRINK_PER_SECOND * theSeconds;
		if (anObject->scale < 100)
		{
			anObject->scale = 100;
			anObject->bAnimated = false;
		}
		anObject->bProjected = false;
	}
}

// Frame animation always; the hint clock and the pick-up wait for a message box.
void ScnFile::UpdateObject(size_t theIndex, float theSeconds, bool isMessageBox)
{
	ScnObject* anObject = objects[theIndex].get();
	if (anObject->flags & ScnObject::FLAG_ANIMATED)
	{
		anObject->oframe += FRAMES_PER_SECOND * theSeconds;
		// A type without frames keeps its picture.
		const int aFrames = GetFramesMax(anObject->type);
		if (aFrames > 0)
			anObject->frameID = GetFrame(anObject->type, SceneMath::Wrap(anObject->oframe, aFrames));
		anObject->bProjected = false;
	}
	if (isMessageBox)
		return;
	if (anObject->bHint)
	{
		// The sparkles of the box and of the drag target run in step with the object's.
		anObject->fHintTime += theSeconds;
		if (anObject->mBox != nullptr)
			anObject->mBox->fHintTime += theSeconds;
		if (anObject->mDragTarget != nullptr)
			anObject->mDragTarget->fHintTime += theSeconds;
	}
	if (anObject->bPickedup && !anObject->bOffscreen)
		UpdatePickup(theIndex, theSeconds);
}

// The object swells and shrinks back, fades during its last half second and is reported once,
// when it is hidden.
void ScnFile::UpdatePickup(size_t theIndex, float theSeconds)
{
	ScnObject* anObject = objects[theIndex].get();
	anObject->fPickedupTime += theSeconds;
	const float aTime = anObject->fPickedupTime;
	if (anObject->bHint)
		anObject->scale += 0.5f * std::sin(5 * aTime);
	else if (anObject->bZoomOnPickup)
		anObject->scale += 3 * std::sin(7 * aTime);
	anObject->bProjected = false;
	if (aTime <= PICKUP_FADE_START)
		return;
	const float anAlpha = (0.5f - (aTime - PICKUP_FADE_START)) * 2 * anObject->mMaxAlpha;
	anObject->mAlpha = std::fmin(255.0f, std::fmax(0.0f, anAlpha));
	if (aTime < PICKUP_END)
		return;
	anObject->bOffscreen = true;
	Report(theIndex, anObject);
}

} // namespace Fenwix
