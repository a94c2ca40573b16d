/*
 * Animates a fireplace's flickering glow and draws flames from a horizontal strip of frames.
 * UpdateFireplace eases the scene's glow toward a random target renewed on a timer, and
 * DrawFireplace copies that glow into the object's alpha, so a draw shows the glow of the latest
 * update. Both kinds of flame take their step from the scene's clock, wrapped to the strip's
 * length, and share DrawFlame.
 */
#include "scenes/ScnEffectsFire.h"

#include "core/Color.h"
#include "graphics/Graphics.h"
#include "common/Corvane.h"
#include "scenes/SceneMath.h"
#include "scenes/ScnFile.h"

#include <algorithm>
#include <cstdlib>

namespace Fenwix
{

namespace
{

const int FLAME_FRAMES = 33;
const int FLAME_FRAME_WIDTH = 60;
const int FLAME_FRAME_HEIGHT = 120;
const float FIXED_FLAME_SPEED = 15;
const TRect<int> FIXED_FLAME_PLACE(0, 375, 45, 116);
const float GLOW_TIMEOUT = 0.1f;
const float GLOW_EASE = 0.1f;

// Where animation step k (0 to 32) starts in the strip.
int FrameLeft(int k)
{
	// The strip plays from right to left: step 0 starts at 1920, step 32 at 0.
	return (FLAME_FRAMES - 1 - k) * FLAME_FRAME_WIDTH;
}

// The flicker opacity is drawn whether or not it shows.
void DrawFlame(Graphics* g, const TRect<int>& theSource, const TRect<int>& theDestination)
{
	g->SetDrawMode(1);
	g->SetColor(Color(255, 255, 255, 100 + rand() % 30));
	if (IMAGE_FLAME != nullptr && theSource.mX + theSource.mWidth <= IMAGE_FLAME->GetWidth() &&
		theSource.mHeight <= IMAGE_FLAME->GetHeight())
		g->DrawImage(IMAGE_FLAME, theDestination, theSource);
	g->SetDrawMode(0);
}

} // namespace

void ScnFile::UpdateFireplace(float theFrac)
{
	if (!bEffectFireplace)
		return;
	fBgAnimTimeout -= theFrac / 100;
	// Closes a tenth of the gap per unit of theFrac: from 100 toward 200, a theFrac of 1 gives
	// 110.
	mBgAnimIntensity += (mTargetBgAnimIntensity - mBgAnimIntensity) * GLOW_EASE * theFrac;
	if (fBgAnimTimeout > 0)
		return;
	fBgAnimTimeout = GLOW_TIMEOUT;
	// The lowest glow an owner sets is held below 255, so that the random range is never empty.
	const int aLowest = std::clamp(TruncToInt(mMinBgAnimIntensity), 0, 254);
	// A lowest glow of 200 gives targets from 200 to 254; at 254 the modulus is 1 and the target
	// is constant.
	mTargetBgAnimIntensity = static_cast<float>(aLowest + rand() % (255 - aLowest));
}

namespace SceneEffects
{

void DrawFireplace(ScnFile& theScene, Graphics* g, ScnObject& theObject)
{
	theObject.mAlpha = theScene.mBgAnimIntensity;
	theObject.bProjected = false;
	if (theScene.bEffectFireplaceDoFire)
		DrawFixedFlame(theScene, g);
	theScene.bEffectFireplaceDrawn = true;
}

void DrawFixedFlame(ScnFile& theScene, Graphics* g)
{
	// At 15 steps per unit of fTime, the 33 steps repeat every 2.2.
	const int k = SceneMath::Wrap(FIXED_FLAME_SPEED * theScene.fTime, FLAME_FRAMES);
	const int aHalf = FLAME_FRAME_WIDTH / 2;
	// Only the right half of the frame is used, stretched into a fixed place at the left edge; the
	// scene's offsets are not applied.
	DrawFlame(g, TRect<int>(FrameLeft(k) + aHalf, 0, aHalf, FLAME_FRAME_HEIGHT), FIXED_FLAME_PLACE);
}

void DrawObjectFlame(ScnFile& theScene, Graphics* g, ScnObject& theObject)
{
	// Adding mID shifts the phase, so that flames whose IDs do not differ by a multiple of 33 show
	// different steps.
	const int k = SceneMath::Wrap(theScene.fTime * theScene.fFireSpeed + theObject.mID, FLAME_FRAMES);
	const int W = theScene.GetTileWidth(theObject.frameID);
	const int H = theScene.GetTileHeight(theObject.frameID);
	const TRect<int> aPlace(TruncToInt(theObject.x - W / 2 + theScene.mOffsetX),
							TruncToInt(theObject.y - H / 2 + theScene.mOffsetY), W, H);
	DrawFlame(g, TRect<int>(FrameLeft(k), 0, FLAME_FRAME_WIDTH, FLAME_FRAME_HEIGHT), aPlace);
	theObject.bOffscreen = true;
}

} // namespace SceneEffects
} // namespace Fenwix
