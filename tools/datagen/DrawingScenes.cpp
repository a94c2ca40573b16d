#include "DrawingScenes.h"

#include "SceneWriter.h"
#include "Synth.h"
#include "WavWriter.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

namespace
{

const int DECORATION = 0x2;

const int OPAQUE = 255;
// Fog and rays let the scene show through; puffs of smoke and steam a little less.
const int MIST = 128;
const int RAYS = 110;
const int PUFF = 170;

// A type with one frame on its own sector, placed where the scene wants it, its sector filled
// with one opacity (0: the sector's shape is its opacity).
struct Piece
{
	const char* mType;
	SceneSector_t mSector;
	int mX;
	int mY;
	int mOpacity;
	int mFlags = 0;
	int mScale = 100;
	int mRotation = 0;
};

// The scene's tables and objects from its pieces: piece i is type i, frame i and sector i, and
// object i; with theLabelled each type's shape shows its name.
void AddPieces(SceneSpec& theScene, const std::vector<Piece>& thePieces, bool theLabelled)
{
	for (const Piece& aPiece : thePieces)
	{
		const int anIndex = static_cast<int>(theScene.mTypes.size());
		const SceneSector_t& s = aPiece.mSector;
		theScene.mSectors.push_back(s);
		theScene.mFrames.push_back(anIndex);
		theScene.mTypes.push_back({aPiece.mType, anIndex, theLabelled ? aPiece.mType : ""});
		theScene.mObjects.push_back({aPiece.mX, aPiece.mY, anIndex, aPiece.mFlags, 0, aPiece.mScale, aPiece.mRotation});
		if (aPiece.mOpacity > 0)
			theScene.mAlpha.push_back({s.mLeft, s.mTop, s.mRight - s.mLeft, s.mBottom - s.mTop, aPiece.mOpacity});
	}
}

// Sectors lie on the 8-pixel grid, so that each one's shape and alpha do.
SceneSector_t At(int theLeft, int theTop, int theWidth, int theHeight)
{
	return {theLeft, theTop, theLeft + theWidth, theTop + theHeight};
}

} // namespace

SceneSpec EffectsSceneSpec()
{
	SceneSpec aScene;
	aScene.mName = "Effects";
	aScene.mAtlasWidth = 512;
	aScene.mAtlasHeight = 424;
	aScene.mLightingLayer = true;
	AddPieces(aScene, {
		{"EFFECT_GODRAYS", At(0, 0, 96, 160), 120, 220, RAYS},
		{"STATIC_STEAM", At(96, 0, 160, 120), 880, 560, MIST},
		{"EFFECT_FIREPLACE", At(256, 0, 128, 80), 160, 620, OPAQUE},
		{"PALM_1", At(384, 0, 64, 96), 960, 160, OPAQUE, DECORATION},
		{"EFFECT_FLAME", At(448, 0, 40, 80), 120, 600, OPAQUE},
		{"EFFECT_WATER", At(0, 160, 200, 104), 520, 560, OPAQUE},
		{"Basement", At(200, 160, 160, 48), 700, 710, OPAQUE},
		{"PTERODACTIL", At(360, 160, 80, 40), 300, 110, OPAQUE},
		{"EFFECT_BALLOON", At(440, 160, 40, 56), 900, 90, OPAQUE},
		{"EFFECT_FOG", At(0, 264, 256, 64), 512, 300, MIST},
		{"EFFECT_FOG_WATER", At(256, 264, 256, 48), 520, 630, MIST},
		{"EFFECT_FLARE", At(0, 328, 64, 64), 420, 420, OPAQUE},
		{"EFFECT_LILY", At(64, 328, 48, 32), 470, 580, OPAQUE},
		{"EFFECT_FISH", At(112, 328, 48, 24), 560, 540, OPAQUE},
		{"GOLD_FISH", At(160, 328, 40, 24), 600, 600, OPAQUE},
		{"GOLD_FISH_MIRROR", At(200, 328, 40, 24), 600, 600, OPAQUE},
		{"BUTTERFLY_1_1", At(240, 328, 32, 24), 300, 420, OPAQUE},
		{"BUTTERFLY_1_2", At(272, 328, 32, 24), 300, 420, OPAQUE},
		{"EFFECT_SMOKE", At(304, 328, 24, 24), 230, 520, PUFF},
		{"EFFECT_STEAM", At(328, 328, 24, 24), 900, 590, PUFF},
		{"LIGHTING", At(352, 328, 32, 32), 700, 600, OPAQUE},
		{"Moonstone", At(384, 328, 24, 24), 620, 470, OPAQUE},
		{"EFFECT_FLY", At(408, 328, 8, 8), 700, 330, OPAQUE},
		{"Lamp", At(416, 328, 48, 64), 820, 380, OPAQUE},
		{"Lamp_Lighting", At(464, 328, 48, 64), 820, 380, OPAQUE},
		{"Rug", At(0, 392, 96, 32), 330, 700, OPAQUE},
		{"Rug_Fireplace", At(96, 392, 96, 32), 330, 700, OPAQUE},
	}, false);
	// A second flame, out of step with the first.
	const int FLAME_TYPE = 4;
	aScene.mObjects.push_back({200, 600, FLAME_TYPE});
	return aScene;
}

SceneSpec GallerySceneSpec()
{
	SceneSpec aScene;
	aScene.mName = "Gallery";
	aScene.mAtlasWidth = 256;
	aScene.mAtlasHeight = 128;
	// Two rows of objects, each on a sector of its own so that every picture differs.
	AddPieces(aScene, {
		{"Plain", At(0, 0, 64, 48), 120, 180, 0},
		{"Glass", At(64, 0, 64, 48), 320, 180, 0},
		{"Tinted", At(128, 0, 64, 48), 520, 180, 0},
		{"Dark", At(192, 0, 64, 48), 720, 180, 0},
		{"Shadowed", At(0, 48, 64, 48), 900, 180, 0},
		{"Turned", At(64, 48, 64, 48), 120, 580, 0, 0, 100, 30},
		{"Stretched", At(128, 48, 64, 48), 320, 580, 0, 0, 160},
		{"Cropped", At(192, 48, 64, 48), 520, 580, 0},
		{"Hinted", At(0, 96, 64, 32), 720, 580, 0},
		{"Lifted", At(64, 96, 64, 32), 900, 580, 0},
		{"Pivot", At(128, 96, 64, 32), 512, 700, 0, 0, 100, 20},
	}, true);
	return aScene;
}

bool AddDrawingScenes(DataSet& theDataSet)
{
	// A falling hiss of noise.
	const EffectRecipe HISS{1.5, 3000.0, 1800.0, Wave::Saw, 1.0, 1.2};
	return AddScene(theDataSet, EffectsSceneSpec()) && AddScene(theDataSet, GallerySceneSpec()) &&
		   WriteWav(theDataSet.Root() + "/sounds/steam.wav", SynthesizeEffect(HISS), SOUND_RATE);
}

} // namespace DataGen
} // namespace Fenwix
