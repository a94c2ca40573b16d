#ifndef DATAGEN_SCENEBUILDER_H
#define DATAGEN_SCENEBUILDER_H

#include "Raster.h"
#include "SceneSpec.h"

#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// A scene put together sprite by sprite, as the mini-game scenes are: every type has one frame,
// showing a sector of its own or, for an alias, the sector of an earlier type. Build packs the
// sectors in rows, the tallest first (in the order added among equals), each starting on the
// 8-pixel block grid with its size rounded up to whole blocks: the tallest sprite lies at the
// atlas's top-left corner and no block holds two sprites. Objects are made by type name. A wrong name is kept and
// reported by Build.
class SceneBuilder
{
public:
	explicit SceneBuilder(const std::string& theName);

	// A sprite drawn as the writer's shape, bearing theLabel (none when empty).
	void AddShape(const std::string& theType, int theWidth, int theHeight, const std::string& theLabel = "");
	// A sprite drawn by the scene's code, as large as the picture; SectorPicture_t tells the alpha
	// rules.
	void AddPicture(const std::string& theType, const Raster& thePicture, bool theExactAlpha = true);
	// A type showing the sector of the earlier type theShown.
	void AddAlias(const std::string& theType, const std::string& theShown);

	// An object of theType centred at (theX, theY).
	SceneObject_t Object(const std::string& theType, int theX, int theY, int theFlags = 0);
	// Appends that object to the default object list.
	void Place(const std::string& theType, int theX, int theY, int theFlags = 0);

	int WidthOf(const std::string& theType) const;
	int HeightOf(const std::string& theType) const;

	// Everything but the atlas's tables: objects, variants, sounds, the background and so on.
	SceneSpec& Spec() { return mSpec; }

	// The scene with its sectors, frames, types and pictures; false, with the reason kept, after a
	// wrong name.
	[[nodiscard]] bool Build(SceneSpec& theScene) const;

private:
	struct Sprite_t
	{
		std::string mType;
		int mWidth;
		int mHeight;
		int mPicture;   // index into mPictures, -1 for a shape
		int mShownBy;   // for an alias, the sprite whose sector it shows; else -1
		std::string mLabel;
	};

	int IndexOf(const std::string& theType) const;
	void Add(const Sprite_t& theSprite);
	void NoteError(const std::string& theError);

	SceneSpec mSpec;
	std::vector<Sprite_t> mSprites;
	std::vector<SectorPicture_t> mPictures; // mSector holds the sprite's index until Build
	std::string mError;
};

} // namespace DataGen
} // namespace Fenwix

#endif
