/*
 * Works out the places of waves, fog and fish from fTime alone, so they need no update step.
 * Object positions are sector centres, which is why halves of W and H come in wherever an edge is
 * meant. Waves and fog reuse one object for several draws, moving it in between. Fish share a
 * folded to-and-fro offset, which also sets their opacity.
 */
#include "scenes/ScnEffectsWater.h"

#include "graphics/Graphics.h"
#include "scenes/SceneDrawing.h"
#include "scenes/SceneMath.h"
#include "scenes/ScnFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Fenwix
{

namespace
{

const int SCREEN_WIDTH = 1024;
const int WAVE_BANDS = 20;
const int MIN_BAND = 2;
const float DRIFT_SPEED = 10;

// The left of the first of two copies drifting right at 10 pixels per second, so that the second
// starts where the first ends; as a centre, both are W/2 further right.
float DriftLeft(float theTime, int W)
{
	return std::fmod(DRIFT_SPEED * theTime, static_cast<float>(W)) - W;
}

// A to-and-fro swim: the distance from home and whether the object is turned, from a position on
// a cycle of four legs of theLeg pixels.
struct Swim
{
	float mOffset;
	bool isTurned;
};

// Needs p from 0 to 4 * theLeg. The object moves right on the first and last legs, with
// isTurnedOut, and left on the middle two, with its opposite. With legs of 150, p = 400 gives -100
// heading left and p = 500 gives -100 heading right.
Swim FoldSwim(float p, float theLeg, bool isTurnedOut)
{
	if (p > 3 * theLeg)
		return {p - 4 * theLeg, isTurnedOut};
	if (p > 2 * theLeg)
		return {-(p - 2 * theLeg), !isTurnedOut};
	if (p > theLeg)
		return {2 * theLeg - p, !isTurnedOut};
	return {p, isTurnedOut};
}

// Opaque at home, clear 150 pixels away.
int HomeOpacity(float theOffset)
{
	// The offset must stay within 150 either way, or the result turns negative; 75 gives 255 - 127
	// = 128.
	return 255 - std::abs(TruncToInt(theOffset)) * 255 / 150;
}

} // namespace

namespace SceneEffects
{

void DrawWaves(ScnFile& theScene, Graphics* g, ScnObject& theObject)
{
	theObject.bOffscreen = true;
	if (!theScene.bDrawEffects)
		return;
	const bool isFog = theObject.mObjType == ScnObject::EFFECT_FOG_WATER;
	const int W = theScene.GetTileWidth(theObject.frameID);
	const int H = theScene.GetTileHeight(theObject.frameID);
	const float aPhase = 4 * theScene.fTime * theScene.fWaveSpeed / (isFog ? 4 : 1);
	// The minimum also keeps the loop below advancing when H is under 20.
	const int aBand = std::max(H / WAVE_BANDS, MIN_BAND);
	const float aHome = theObject.y;
	const int aTop = TruncToInt(theObject.y - H / 2);
	Image* anAtlas = theScene.img.get();
	SceneClip aClip(g);
	for (int aRow = 0; aRow < H; aRow += aBand)
	{
		const int aShift = TruncToInt(std::sin(aRow * theScene.waveAmplitude + aPhase) * theScene.waveHeight *
									  (0.9f * aRow / H + 0.1f));
		int aSource = std::abs(aRow + aShift);
		// Rows past an edge are mirrored back into the picture: with H = 100, row -3 reads 3 and
		// row 103 reads 96.
		if (aSource >= H)
			aSource = 2 * H - aSource - 1;
		aClip.Within(0, aTop + aRow, SCREEN_WIDTH, aBand);
		// Puts picture row aSource at the top of the band. With aTop 300, aRow 40, aSource 43 and
		// H 100, y is 347, so the picture starts at 297 and its row 43 falls on 340.
		theObject.y = static_cast<float>(aTop + aRow - aSource + H / 2);
		theObject.bProjected = false;
		if (isFog && W > 0)
		{
			theObject.x = DriftLeft(theScene.fTime, W) + W / 2;
			theObject.Draw(g, anAtlas, &theScene);
			theObject.x = DriftLeft(theScene.fTime, W) + W + W / 2;
		}
		theObject.Draw(g, anAtlas, &theScene);
	}
	theObject.y = static_cast<float>(TruncToInt(aHome));
	theObject.bProjected = false;
}

void DrawFog(ScnFile& theScene, Graphics* g, ScnObject& theObject)
{
	theObject.cropLeft = theObject.cropTop = theObject.cropRight = theObject.cropBottom = 0;
	const int W = theScene.GetTileWidth(theObject.frameID);
	if (W <= 0)
		return;
	theObject.x = std::floor(DriftLeft(theScene.fTime, W) + W / 2);
	theObject.bProjected = false;
	theObject.Draw(g, theScene.img.get(), &theScene);
	// Left on the object for the scene's own draw. With W = 400 at 10 s the two centres are -100
	// and 300.
	theObject.x = std::floor(DriftLeft(theScene.fTime, W) + W + W / 2);
	theObject.bProjected = false;
}

void SwimFish(ScnFile& theScene, ScnObject& theObject)
{
	const float aTime = theScene.fTime;
	// mID sets both speed and start: with mID 5 the fish covers 25 pixels a second and starts at p
	// = 500, 100 pixels left of home.
	const float p = std::fmod(aTime * (theObject.mID + 20) + 100.0f * theObject.mID, 600.0f);
	const Swim aSwim = FoldSwim(p, 150, true);
	theObject.rotation = aSwim.isTurned ? 180.0f : 0.0f;
	theObject.x = theObject.ox + aSwim.mOffset;
	theObject.mAlpha = static_cast<float>(HomeOpacity(aSwim.mOffset) / 2);
	theObject.y = theObject.oy + 20 * std::sin(aTime * (0.01f * theObject.mID + 0.2f));
	theObject.bProjected = false;
}

void SwimGoldFish(ScnFile& theScene, ScnObject& theObject)
{
	const float aTime = theScene.fTime;
	const Swim aSwim = FoldSwim(std::fmod(DRIFT_SPEED * aTime, 180.0f), 45, false);
	theObject.rotation = aSwim.isTurned ? 180.0f : 0.0f;
	ScnObject* aSwimmer = &theObject;
	if (ScnObject* aMirror = theScene.FindObjByName("GOLD_FISH_MIRROR"))
	{
		aMirror->bOffscreen = true;
		// The mirror takes over on the two leftward legs, p between 45 and 135; without one the
		// object swims them itself, turned by 180.
		if (aSwim.isTurned)
		{
			theObject.bOffscreen = true;
			aMirror->bOffscreen = false;
			aSwimmer = aMirror;
		}
	}
	aSwimmer->x = aSwimmer->ox + aSwim.mOffset;
	aSwimmer->mAlpha = static_cast<float>(HomeOpacity(aSwim.mOffset));
	aSwimmer->y = aSwimmer->oy + 20 * std::sin(0.2f * aTime);
	aSwimmer->bProjected = false;
}

} // namespace SceneEffects
} // namespace Fenwix
