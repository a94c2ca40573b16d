#ifndef DATAGEN_SCENESPEC_H
#define DATAGEN_SCENESPEC_H

#include "Raster.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// A sector of the sprite atlas: right and bottom exclusive.
struct SceneSector_t
{
	int mLeft;
	int mTop;
	int mRight;
	int mBottom;
};

// An object type: its name (at most 32 bytes), the index of its first frame in the frame list,
// and the text its shape bears (none when empty): the name a player knows it by.
struct SceneType_t
{
	std::string mName;
	int mFirstFrame;
	std::string mLabel = "";
};

// A placed object: its centre in scene pixels, its type, its flag byte and its pose.
struct SceneObject_t
{
	int mX;
	int mY;
	int mType;
	int mFlags = 0;
	int mFrame = 0;
	int mScale = 100;
	int mRotation = 0;
};

// A rectangle of the atlas given one alpha value.
struct AlphaRect_t
{
	int mX;
	int mY;
	int mWidth;
	int mHeight;
	int mAlpha;
};

// A sector drawn by the scene's own code instead of the shape: colour and alpha of the
// sector's size, put at the sector's place. With bExactAlpha the alpha must be one value per 8 by 8
// block, as a shape's is, so that the game's hit tests read exact values (the writer carries the
// alpha of a block cut by the sector's right or bottom edge on to the block's end); without it
// (glyphs and soft edges that nothing hit-tests) any alpha goes, and the sector must then start on
// the block grid with nothing else in its last blocks.
struct SectorPicture_t
{
	int mSector;
	Raster mPicture;
	bool bExactAlpha = true;
};

// The ".dat" header fields the game stores without interpreting them.
struct SceneHeader_t
{
	int mVersion = 1;
	int mCrc = 0;
	int32_t mSize = 0;
	int mCompression = 0;
	int mFlags = 0;
};

// Everything the scene writer makes of a scene named mName, in the folder "Data/<mName>/":
//   <n>.scr, <n>.dat and <n>_<k>.dat   the tables and the object lists, field by field;
//   <n>.jpg and _<n>.jpg               the atlas, each sector a distinct shape bearing the label of
//                                      its first type or the scene's own picture of it, and its
//                                      alpha companion, exact but where a picture's alpha is soft;
//   <n>_bg.jpg, <n>_bg_1.jpg           the background (unless mBackground is false) and, when asked,
//                                      the lighting layer, neither with a name on it;
//   thumb.jpg                          the thumbnail, the scene in small;
//   rain.jpg and _rain.jpg             when asked, the rain picture (streaks over transparency);
//   snd/1.wav .. snd/<k>.wav           the numbered sounds;
// the extra sounds (written at their names + ".wav") in the scene's element of
// "properties/extra.xml", and the strings the scene brings (display names' texts) in the table.
struct SceneSpec
{
	std::string mName;
	int mAtlasWidth = 0;
	int mAtlasHeight = 0;
	std::vector<SceneSector_t> mSectors;
	std::vector<int> mFrames;
	std::vector<SceneType_t> mTypes;
	std::vector<SceneObject_t> mObjects;
	// The object lists of variants 1, 2, ... ("<n>_1.dat" is the first).
	std::vector<std::vector<SceneObject_t>> mVariants;
	SceneHeader_t mHeader;
	// Without rectangles each sector's shape is opaque and the rest transparent; with them, the
	// atlas is transparent but for these (later ones over earlier ones). Either way every 8 by 8
	// block of the atlas must have one alpha value, so that the companion decodes exactly.
	std::vector<AlphaRect_t> mAlpha;
	std::vector<SectorPicture_t> mPictures;
	// The scene's own background drawn over the gradient; empty for the plain gradient. Scenes whose background the game never draws, or that would cover the diary
	// page, have none at all.
	std::function<void(Raster&)> mDrawBackground;
	bool mBackground = true;
	bool mLightingLayer = false;
	bool mRain = false;
	int mSounds = 0;
	std::vector<std::string> mExtraSounds;
	std::vector<std::pair<std::string, std::string>> mStrings;
	int mWidth = 1024;
	int mHeight = 768;
};

} // namespace DataGen
} // namespace Fenwix

#endif
