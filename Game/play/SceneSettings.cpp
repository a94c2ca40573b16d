/*
 * Copies one row of settings into a loaded scene, in the row's order, so a later setting overrides
 * an earlier one for the same field. ApplySceneSettings sends a setting without an object name to
 * the scene itself and the others to the object they name. Numbers, switches and flags all travel
 * as one float, and links to other objects as text.
 */
#include "play/SceneSettings.h"

#include "play/StoryScript.h"
#include "scenes/ScnFile.h"

namespace Fenwix
{

namespace
{

void ApplyToScene(ScnFile& s, SceneSettingField theField, float theValue)
{
	// Switches share the float value: 0 is off and anything else is on.
	bool bOn = theValue != 0.0f;
	switch (theField)
	{
	case SETTING_ALL_ITEMS_FOUND_DELAY: s.fAllItemsFoundDelay = theValue; break;
	case SETTING_FIREPLACE_FIRE: s.bEffectFireplaceDoFire = bOn; break;
	case SETTING_RAIN_SPEED: s.fRainSpeed = theValue; break;
	case SETTING_ANIMATE: s.bAnimate = bOn; break;
	case SETTING_ONE_WAY_ANIM: s.bOneWayAnim = bOn; break;
	// The value is not read; the setting's presence alone hides the objects.
	case SETTING_HIDE_ANIM_OBJECTS:
		for (ScnObject* anObject : s.objects_anim)
			anObject->bOffscreen = true;
		break;
	case SETTING_ANIMATE_SPEED: s.fAnimateSpeed = theValue; break;
	case SETTING_WAVE_SPEED: s.fWaveSpeed = theValue; break;
	case SETTING_FIRE_SPEED: s.fFireSpeed = theValue; break;
	case SETTING_WAVE_AMPLITUDE: s.waveAmplitude = theValue; break;
	case SETTING_WAVE_HEIGHT: s.waveHeight = theValue; break;
	case SETTING_MIN_BG_ANIM_INTENSITY: s.mMinBgAnimIntensity = theValue; break;
	case SETTING_RANDOM_LIGHTING: s.bRandomLighting = bOn; break;
	default: break;
	}
}

void ApplyToObject(ScnFile& theScene, ScnObject& o, const SceneSetting_s& theSetting)
{
	float v = theSetting.mValue;
	bool bOn = v != 0.0f;
	switch (theSetting.mField)
	{
	// The cast drops any fraction, so 2.9 becomes 2.
	case SETTING_OBJECT_TYPE: o.mObjType = static_cast<int>(v); break;
	case SETTING_CROP_RIGHT: o.cropRight = static_cast<int>(v); break;
	case SETTING_CROP_TOP: o.cropTop = static_cast<int>(v); break;
	case SETTING_CROP_BOTTOM: o.cropBottom = static_cast<int>(v); break;
	case SETTING_CROP_LEFT: o.cropLeft = static_cast<int>(v); break;
	case SETTING_ZOOM_ON_PICKUP: o.bZoomOnPickup = bOn; break;
	// Adds bits to those already set and cannot clear one: 32 sets 0x20 and leaves the rest.
	case SETTING_FLAGS_OR: o.flags |= static_cast<uint32_t>(v); break;
	case SETTING_MAX_ALPHA: o.mMaxAlpha = static_cast<int>(v); break;
	case SETTING_ALPHA: o.mAlpha = v; break;
	case SETTING_SMOOTH_MOVE: o.bSmoothMove = bOn; break;
	case SETTING_GROUP: o.mGroupID = static_cast<int>(v); break;
	case SETTING_SHADOW_OBJECT: o.bShadowObject = bOn; break;
	case SETTING_HIDDEN: o.bOffscreen = bOn; break;
	case SETTING_ORIGINAL_NAME: o.mOriginalObjectName = theSetting.mText; break;
	// A name the scene lacks gives null, which also replaces an earlier link.
	case SETTING_BOX: o.mBox = theScene.FindObjByName(theSetting.mText.c_str()); break;
	case SETTING_DRAG_TARGET: o.mDragTarget = theScene.FindObjByName(theSetting.mText.c_str()); break;
	case SETTING_DRAG_TARGET_FROM_MASK:
		// The mask marks where the object goes: it becomes the visible target. Given twice, the
		// target stays.
		if (o.mMask != nullptr)
		{
			o.mDragTarget = o.mMask;
			o.mDragTarget->bOffscreen = false;
			o.mMask = nullptr;
		}
		break;
	default: break;
	}
}

} // namespace

void ApplySceneSettings(ScnFile& theScene, const SceneSettings_s& theRow)
{
	for (const SceneSetting_s& aSetting : theRow.mSettings)
	{
		// An empty name decides the group of fields: an object field given without an object falls
		// to the default case and changes nothing.
		if (aSetting.mObject.empty())
			ApplyToScene(theScene, aSetting.mField, aSetting.mValue);
		else if (ScnObject* anObject = theScene.FindObjByName(aSetting.mObject.c_str()))
			ApplyToObject(theScene, *anObject, aSetting);
	}
}

} // namespace Fenwix
