#ifndef GAME_SCENES_SCNOBJECT_H
#define GAME_SCENES_SCNOBJECT_H

// One placed object of a scene: a sector of the scene's sprite atlas shown at a position, scale and
// rotation, with the state its owners and the scene's animations give it. The scene owns all its
// objects; the links to other objects of the same scene own nothing.

#include "images/Image.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace Fenwix
{

class Graphics;
class ScnFile;

class ScnObject
{
public:
	// Object flag bits. The byte read from the file is kept whole, so a file may set any of them.
	enum
	{
		FLAG_ANIMATED = 0x1,	  // cycles through its type's frames
		FLAG_EFFECT = 0x2,		  // decoration: never hit, never an item to find
		FLAG_FADE_OUT = 0x20,	  // fade out, then hide and report
		FLAG_GLIDE_HOME = 0x40,	  // glide home to (ox, oy)
		FLAG_FADE_IN = 0x80,	  // fade in, then report
		FLAG_SLIDE_DOWN = 0x100,  // slide down by fSlideRange sector heights, then report
		FLAG_DISAPPEAR = 0x200	  // whenever the opacity is above 0 it falls back to 0
	};

	// Effect types (mObjType): what the scene's drawing hooks do with the object. The naming rules
	// give them by the type name; owners may set them too.
	enum
	{
		EFFECT_NONE = 0,
		EFFECT_FLIES = 1,
		EFFECT_FLARE = 2,
		EFFECT_RAYS = 3,
		EFFECT_WATER = 4,
		EFFECT_FISH = 5,
		EFFECT_LILY = 6,
		EFFECT_FIREPLACE = 7,
		EFFECT_BUTTERFLY = 8,
		EFFECT_FOG = 9,
		EFFECT_FOG_WATER = 10,
		EFFECT_FLAME = 11,
		EFFECT_WINDOW = 12,
		EFFECT_GOLD_FISH = 13,
		EFFECT_SMOKE = 14,
		EFFECT_STEAM = 15,
		EFFECT_BALLOON = 16,
		EFFECT_PALM = 17,
		EFFECT_CREATURE = 18,
		EFFECT_MOONSTONE_LIGHT = 19
	};

	bool bZoomOnPickup = true;
	bool bShadowObject = false;
	bool bDark = false;
	bool bPickedup = false;
	bool bHint = false;
	bool bSmoothMove = true;
	int mObjType = 0;
	int mDefObjType = 0;
	float fPickedupTime = 0;
	float fHintTime = 0;
	bool bOffscreen = false;
	float x = 0;
	float y = 0;
	float ox = 0;
	float oy = 0;
	float mAlpha = 255;
	float fSlideRange = 1;
	int mMaxAlpha = 255;
	int mID = 0;
	int mR = 255;
	int mG = 255;
	int mB = 255;
	int cropTop = 0;
	int cropBottom = 0;
	int cropLeft = 0;
	int cropRight = 0;
	int mShadowLevel = 0;
	int mGroupID = 0;
	int mTargetX = 0;
	int mTargetY = 0;
	float mDefScale;
	float mDefRotation;
	float mDefX;
	float mDefY;
	float scale = 100;
	float rotation = 0;
	// After reading: the frame number within the object's type; once the scene has placed the
	// object: the atlas sector it shows.
	int16_t frameID = 0;
	float oframe = 0;
	bool bAnimated = false;
	bool bPuzzleElement = false;
	uint16_t type = 0;
	uint32_t flags = 0;
	std::string mPortal;
	bool bHighlight = false;
	ScnObject* mShadow = nullptr;
	ScnObject* mLighting = nullptr;
	ScnObject* mBox = nullptr;
	ScnObject* mMask = nullptr;
	ScnObject* mDragTarget = nullptr;
	bool bUnlockedCenter = false;
	int mCX = 0;
	int mCY = 0;
	std::string mObjectName;
	std::string mOriginalObjectName;
	TriVertex t[2][3] = {};
	bool bProjected = false;

	ScnObject();

	// Reads one 13-byte object record; the home position and the default pose follow the file.
	void Read(FILE* theFile);
	// Takes the current pose as the one `SetDefaults` restores.
	void Defaults();
	// Back to the default pose, fully opaque, visible, not picked up and without fades.
	void SetDefaults();
	// Upright and within 20 pixels of home on both axes.
	bool InPlace() const;
	// Invisible now, and fading out by itself whenever an owner raises its opacity.
	void AutoDisappear();
	// The atlas pixel of the object's sector under the scene point (theX, theY), the picture turned
	// back by the object's rotation (its scale is not undone): its opacity, or the whole 0xAARRGGBB
	// value with theColor; 0 outside the sector or the picture, or without them.
	int GetAlpha(int theX, int theY, Image* theImage, const ScnFile* theScene, bool theColor) const;

	// --- Drawing (ScnObjectDraw.cpp) ---
	// Draws the object's sector of the atlas img, as the sector table and the shake offset and
	// opacity of the scene sectoring say: a turnable pivot, or a scale with a rotation under OpenGL,
	// goes through Project and two textured triangles; otherwise the picture is drawn plainly,
	// turned or stretched, over its drop shadow. Without OpenGL an object both scaled and rotated is
	// drawn unscaled and unrotated.
	void Draw(Graphics* g, Image* img, ScnFile* sectoring);
	// Fills the triangles t for the current pose and sets bProjected; nothing while bProjected is
	// set, without a sector table, or for an atlas of no width or height.
	void Project(Image* img, ScnFile* sectoring);

private:
	void DrawPicture(Graphics* g, Image* img, const TRect<int>& theSource, int theX, int theY, int theWidth,
					 int theHeight) const;
};

} // namespace Fenwix

#endif
