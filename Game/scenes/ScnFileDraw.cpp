/*
 * Paints a scene in list order, so a later object covers an earlier one, and runs the effects tied
 * to the objects' types. Draw picks one of two passes. The scene pass wraps the background and
 * each object it visits in the ObjectDrawing and ObjectDrawn hooks; the overlay pass takes the
 * zooming pick-ups that the scene pass skips and adds the rings of hinted objects. Colorizing and
 * draw mode belong to the Graphics and carry over from one step to the next, so a step that turns
 * colorizing on here turns it off again.
 */
#include "scenes/ScnFile.h"

#include "core/Color.h"
#include "graphics/Graphics.h"
#include "common/Corvane.h"
#include "scenes/SceneDrawing.h"
#include "scenes/SceneMath.h"
#include "scenes/ScnEffectsFire.h"
#include "scenes/ScnEffectsInsects.h"
#include "scenes/ScnEffectsLight.h"
#include "scenes/ScnEffectsMotion.h"
#include "scenes/ScnEffectsParticles.h"
#include "scenes/ScnEffectsWater.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Fenwix
{

namespace
{

enum
{
	DRAW_NORMAL = 0,
	DRAW_ADDITIVE = 1
};

const int SPARKLE_OPACITY = 100;
// A ring is at least as wide and high as a sector of this size.
const int RING_MIN_SIZE = 50;
// The radius as a share of the full sector size: a full-grown ring around a sector 100 wide
// reaches 80 pixels to each side of the object's position.
const float RING_SPREAD = 0.8f;
const int SPARKLE_HALF_SIZE = 5;

// Splits the objects between the passes: DrawScene skips these and DrawOverlay draws them. A
// pick-up without zoom stays with the scene pass.
bool IsZoomingPickup(const ScnObject& theObject)
{
	return theObject.bPickedup && theObject.bZoomOnPickup;
}

// Effects that set the object's opacity while it is drawn. Their objects are visited also at
// opacity 0, or one that reached 0 (light rays whose intensity came to rest at a target of 0)
// would never be posed again and would stay invisible for good.
bool SetsOwnOpacity(const ScnObject& theObject)
{
	switch (theObject.mObjType)
	{
	case ScnObject::EFFECT_FLARE:
	case ScnObject::EFFECT_RAYS:
	case ScnObject::EFFECT_FIREPLACE:
	case ScnObject::EFFECT_FISH:
	case ScnObject::EFFECT_GOLD_FISH:
	case ScnObject::EFFECT_MOONSTONE_LIGHT:
		return true;
	default:
		return false;
	}
}

} // namespace

void ScnFile::Draw(Graphics* g, int mMode)
{
	// Comes before the test of g, so a call without a Graphics still loads the pictures.
	LoadImages();
	if (g == nullptr || img == nullptr)
		return;
	g->SetColorizeImages(false);
	if (mMode == 0 || mMode == 2)
		DrawScene(g);
	else if (mMode == 1)
		DrawOverlay(g);
}

void ScnFile::DrawScene(Graphics* g)
{
	// The null object stands for the background. What the hooks paint after it lies under the
	// lighting layer and all objects.
	ObjectDrawing(g, nullptr);
	if (img_bg != nullptr)
		g->DrawImage(img_bg.get(), mOffsetX, mOffsetY);
	ObjectDrawn(g, nullptr);
	if (img_bg_1 != nullptr && mLightingAnimIntensity > 0)
	{
		g->SetColorizeImages(true);
		g->SetDrawMode(DRAW_NORMAL);
		// The intensity serves as opacity and is capped before the conversion: 300 draws as 255.
		g->SetColor(Color(255, 255, 255, TruncToInt(std::min(mLightingAnimIntensity, 255.0f))));
		g->DrawImage(img_bg_1.get(), mOffsetX, mOffsetY);
		g->SetColorizeImages(false);
	}
	bool hasPopping = false;
	for (size_t anIndex = 0; anIndex < objects.size(); anIndex++)
	{
		ScnObject& anObject = *objects[anIndex];
		if (anObject.bOffscreen || IsZoomingPickup(anObject) || !anObject.mPortal.empty())
			continue;
		// Written as a negated comparison so that an opacity that is not a number counts as
		// invisible too.
		if (!(anObject.mAlpha > 0) && !SetsOwnOpacity(anObject))
			continue;
		if (anObject.bAnimated)
		{
			hasPopping = true;
			continue;
		}
		ObjectDrawing(g, &anObject);
		// Tested a second time because the hook may have hidden the object or changed its opacity.
		// ObjectDrawn runs either way, as it is what brings a hidden effect object back.
		if (!anObject.bOffscreen && anObject.mAlpha > 0)
			DrawObject(g, anObject);
		ObjectDrawn(g, &anObject);
	}
	if (!hasPopping)
		return;
	// Popping objects come out on top of everything, whatever else they are.
	for (size_t anIndex = 0; anIndex < objects.size(); anIndex++)
	{
		ScnObject& anObject = *objects[anIndex];
		if (!anObject.bAnimated)
			continue;
		ObjectDrawing(g, &anObject);
		anObject.Draw(g, img.get(), this);
		ObjectDrawn(g, &anObject);
	}
}

// The object, then a pulse over a hinted one or its light overlay following the lighting layer or
// the fireplace's glow.
void ScnFile::DrawObject(Graphics* g, ScnObject& theObject)
{
	theObject.Draw(g, img.get(), this);
	if (theObject.bHint)
	{
		g->SetDrawMode(DRAW_ADDITIVE);
		g->SetColorizeImages(true);
		// The pulse swings between 0 and 64 and repeats each time fTime grows by about 1.26 (2 pi
		// / 5). Afterwards the opacity is set to 255, not to its earlier value.
		theObject.mAlpha = 32 + 32 * std::sin(5 * fTime);
		theObject.bProjected = false;
		theObject.Draw(g, img.get(), this);
		theObject.mAlpha = 255;
		theObject.bProjected = false;
		g->SetDrawMode(DRAW_NORMAL);
		g->SetColorizeImages(false);
		return;
	}
	ScnObject* aLight = theObject.mLighting;
	if (aLight == nullptr)
		return;
	float anIntensity = 0;
	// The lighting layer goes before the fireplace: while its intensity is not 0, the glow has no
	// say. With neither at work the overlay is not drawn.
	if (mLightingAnimIntensity != 0)
		anIntensity = mLightingAnimIntensity;
	else if (bEffectFireplace && bEffectFireplaceDrawn && mBgAnimIntensity != 0)
		anIntensity = mBgAnimIntensity;
	else
		return;
	// The overlay fades along with its object: intensity 200 over an object of opacity 51 gives
	// 40.
	aLight->mAlpha = anIntensity * theObject.mAlpha / 255;
	aLight->bProjected = false;
	aLight->Draw(g, img.get(), this);
}

void ScnFile::DrawOverlay(Graphics* g)
{
	for (size_t anIndex = 0; anIndex < objects.size(); anIndex++)
	{
		ScnObject& anObject = *objects[anIndex];
		// Being out of view rules out a zoom but not a ring. An object that is both hinted and
		// zooming gets the ring only.
		const bool isZooming = IsZoomingPickup(anObject) && !anObject.bOffscreen;
		if (!(isZooming || anObject.bHint) || !anObject.mPortal.empty())
			continue;
		if (!anObject.bHint)
		{
			anObject.Draw(g, img.get(), this);
			continue;
		}
		g->SetDrawMode(DRAW_NORMAL);
		g->SetColorizeImages(true);
		g->SetColor(Color(255, 255, 255, SPARKLE_OPACITY));
		DrawSparkleChain(g, anObject);
		g->SetColorizeImages(false);
		g->SetDrawMode(DRAW_NORMAL);
	}
}

// Drag targets and boxes may link back to an object already ringed; the chain stops there.
void ScnFile::DrawSparkleChain(Graphics* g, ScnObject& theObject)
{
	std::vector<const ScnObject*> aRinged;
	// The box is followed only where there is no drag target. If A leads to B and B back to A,
	// each is ringed once. Every ring runs on the hint time of its own object, not on that of the
	// first.
	for (ScnObject* anObject = &theObject;
		 anObject != nullptr && std::find(aRinged.begin(), aRinged.end(), anObject) == aRinged.end();
		 anObject = anObject->mDragTarget != nullptr ? anObject->mDragTarget : anObject->mBox)
	{
		DrawSparkleRing(g, *anObject);
		aRinged.push_back(anObject);
	}
}

// The ring grows during the hint's first second, then blinks half a second on and half off, and
// turns slowly as the hint time grows.
void ScnFile::DrawSparkleRing(Graphics* g, const ScnObject& theObject)
{
	if (IMAGE_ARROW == nullptr)
		return;
	float W = static_cast<float>(std::max(GetTileWidth(theObject.frameID), RING_MIN_SIZE));
	float H = static_cast<float>(std::max(GetTileHeight(theObject.frameID), RING_MIN_SIZE));
	// One arrow for every 3 pixels of half the diagonal, taken before W and H shrink so that the
	// number holds steady while the ring grows. A sector of 60 by 80 has a half diagonal of 50 and
	// gets 16 arrows; the minimum size of 50 by 50 gets 11, so the division by aCount below never
	// meets 0.
	const int aCount = static_cast<int>(std::sqrt((W / 2) * (W / 2) + (H / 2) * (H / 2)) / 3);
	const float t = theObject.fHintTime;
	if (t < 1)
	{
		W *= t;
		H *= t;
	}
	// The blink follows the scene's clock, not the hint's, so rings past their first second blink
	// together.
	if (!(SceneMath::IsOddWhole(2.0 * fTime) || t < 1))
		return;
	double anAngle = t * 0.25;
	for (int i = 0; i < aCount; i++, anAngle += 2 * SceneMath::PI / aCount)
	{
		const int aX = TruncToInt(std::sin(anAngle) * RING_SPREAD * W + theObject.x - SPARKLE_HALF_SIZE + mOffsetX);
		const int aY = TruncToInt(std::cos(anAngle) * RING_SPREAD * H + theObject.y - SPARKLE_HALF_SIZE + mOffsetY);
		g->DrawImageRotated(IMAGE_ARROW, aX, aY, anAngle + SceneMath::PI);
	}
}

void ScnFile::DrawObjectAlpha(Graphics* g, int id, int x, int y, int sx, int sy)
{
	if (g == nullptr || img_alpha == nullptr || !mTables.HasTables() || !IsObject(id))
		return;
	const float aWidth = static_cast<float>(img_alpha->GetWidth());
	const float aHeight = static_cast<float>(img_alpha->GetHeight());
	// Both sizes divide the texture coordinates below. A sector from 64 to 96 in a picture 256
	// wide spans 0.25 to 0.375.
	if (aWidth <= 0 || aHeight <= 0)
		return;
	const int aSector = objects[static_cast<size_t>(id)]->frameID;
	const float aLeft = static_cast<float>(GetLeft(aSector));
	const float aTop = static_cast<float>(GetTop(aSector));
	TriVertex aTriangles[2][3];
	FillQuad(aTriangles, static_cast<float>(x), static_cast<float>(y), static_cast<float>(sx), static_cast<float>(sy),
			 aLeft / aWidth, aTop / aHeight, (aLeft + GetTileWidth(aSector)) / aWidth,
			 (aTop + GetTileHeight(aSector)) / aHeight, 0xFFFFFFFFu);
	g->DrawTrianglesTex(img_alpha.get(), aTriangles, 2);
}

// Effects called without g only change the object ahead of its normal draw; those given g can
// paint here themselves. A type listed in SetsOwnOpacity needs its case here as well, since this
// call is what sets its opacity again.
void ScnFile::ObjectDrawing(Graphics* g, ScnObject* obj)
{
	if (g == nullptr || obj == nullptr)
		return;
	switch (obj->mObjType)
	{
	case ScnObject::EFFECT_FLARE:
		SceneEffects::PoseFlare(*this, *obj);
		break;
	case ScnObject::EFFECT_RAYS:
		SceneEffects::PoseRays(*this, *obj);
		break;
	case ScnObject::EFFECT_FIREPLACE:
		SceneEffects::DrawFireplace(*this, g, *obj);
		break;
	case ScnObject::EFFECT_FLAME:
		SceneEffects::DrawObjectFlame(*this, g, *obj);
		break;
	case ScnObject::EFFECT_WATER:
	case ScnObject::EFFECT_FOG_WATER:
		SceneEffects::DrawWaves(*this, g, *obj);
		break;
	case ScnObject::EFFECT_FOG:
		SceneEffects::DrawFog(*this, g, *obj);
		break;
	case ScnObject::EFFECT_FISH:
		SceneEffects::SwimFish(*this, *obj);
		break;
	case ScnObject::EFFECT_GOLD_FISH:
		SceneEffects::SwimGoldFish(*this, *obj);
		break;
	case ScnObject::EFFECT_LILY:
		SceneEffects::PoseLily(*this, *obj);
		break;
	case ScnObject::EFFECT_CREATURE:
		SceneEffects::PoseCreature(*this, *obj);
		break;
	case ScnObject::EFFECT_BALLOON:
		SceneEffects::PoseBalloon(*this, *obj);
		break;
	case ScnObject::EFFECT_PALM:
		SceneEffects::PosePalm(*this, *obj);
		break;
	case ScnObject::EFFECT_MOONSTONE_LIGHT:
		SceneEffects::PoseMoonstoneLight(*this, *obj);
		break;
	case ScnObject::EFFECT_FLIES:
	case ScnObject::EFFECT_BUTTERFLY:
		SceneEffects::DrawSwarm(*this, g, *obj);
		break;
	case ScnObject::EFFECT_SMOKE:
		SceneEffects::DrawSmoke(*this, g, *obj);
		break;
	case ScnObject::EFFECT_STEAM:
		SceneEffects::DrawSteam(*this, g, *obj);
		break;
	default:
		break;
	}
}

// DrawScene passes by an object with bOffscreen before it reaches the hooks, so an effect object
// left hidden would not be visited in the next frame. A type whose drawing step hides its object
// therefore belongs in this list.
void ScnFile::ObjectDrawn(Graphics* g, ScnObject* obj)
{
	if (obj == nullptr)
	{
		// This flame hangs on the scene's name, compared with case, and not on an object.
		if (g != nullptr && name == "Tavern")
			SceneEffects::DrawFixedFlame(*this, g);
		return;
	}
	switch (obj->mObjType)
	{
	case ScnObject::EFFECT_FLIES:
	case ScnObject::EFFECT_WATER:
	case ScnObject::EFFECT_BUTTERFLY:
	case ScnObject::EFFECT_FOG_WATER:
	case ScnObject::EFFECT_FLAME:
	case ScnObject::EFFECT_GOLD_FISH:
	case ScnObject::EFFECT_SMOKE:
	case ScnObject::EFFECT_STEAM:
		obj->bOffscreen = false;
		break;
	default:
		break;
	}
}

} // namespace Fenwix
