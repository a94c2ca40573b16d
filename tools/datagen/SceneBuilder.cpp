/*
 * Collects sprites by type name and turns them into a scene whose atlas is packed in rows. The Add
 * calls append to mSprites, whose index serves as both type number and frame number, so Object can
 * number an object's type before Build knows where its sector lies. A sprite must therefore be
 * added before an object or an alias names it. A mistake does not stop the calls: the first one is
 * kept in mError, and Build then fails before it touches theScene.
 */
#include "SceneBuilder.h"

#include "Output.h"
#include "Shapes.h"

#include <algorithm>

namespace Fenwix
{
namespace DataGen
{

namespace
{
// Rows of sprites are at most this wide, unless one sprite alone is wider.
const int ATLAS_ROW_WIDTH = 1024;
} // namespace

SceneBuilder::SceneBuilder(const std::string& theName)
{
	mSpec.mName = theName;
}

void SceneBuilder::NoteError(const std::string& theError)
{
	if (mError.empty())
		mError = "scene " + mSpec.mName + ": " + theError;
}

int SceneBuilder::IndexOf(const std::string& theType) const
{
	for (size_t i = 0; i < mSprites.size(); ++i)
		if (mSprites[i].mType == theType)
			return static_cast<int>(i);
	return -1;
}

void SceneBuilder::Add(const Sprite_t& theSprite)
{
	if (IndexOf(theSprite.mType) >= 0)
		NoteError("sprite " + theSprite.mType + " added twice");
	else if (theSprite.mWidth <= 0 || theSprite.mHeight <= 0)
		NoteError("sprite " + theSprite.mType + " has no size");
	// Appended even after an error, because AddPicture has already recorded this index for its
	// picture.
	mSprites.push_back(theSprite);
}

void SceneBuilder::AddShape(const std::string& theType, int theWidth, int theHeight, const std::string& theLabel)
{
	Add(Sprite_t{theType, theWidth, theHeight, -1, -1, theLabel});
}

void SceneBuilder::AddPicture(const std::string& theType, const Raster& thePicture, bool theExactAlpha)
{
	mPictures.push_back(SectorPicture_t{static_cast<int>(mSprites.size()), thePicture, theExactAlpha});
	Add(Sprite_t{theType, thePicture.Width(), thePicture.Height(), static_cast<int>(mPictures.size()) - 1, -1, ""});
}

void SceneBuilder::AddAlias(const std::string& theType, const std::string& theShown)
{
	int aShown = IndexOf(theShown);
	if (aShown < 0)
	{
		NoteError("alias " + theType + " of no sprite " + theShown);
		return;
	}
	// An alias of an alias takes over the sprite that one shows, so mShownBy leads straight to a
	// sprite with a sector of its own and Build needs a single lookup.
	const Sprite_t& s = mSprites[static_cast<size_t>(aShown)];
	Add(Sprite_t{theType, s.mWidth, s.mHeight, -1, s.mShownBy >= 0 ? s.mShownBy : aShown, ""});
}

SceneObject_t SceneBuilder::Object(const std::string& theType, int theX, int theY, int theFlags)
{
	int aType = IndexOf(theType);
	if (aType < 0)
		NoteError("no sprite named " + theType);
	SceneObject_t anObject{theX, theY, aType};
	anObject.mFlags = theFlags;
	return anObject;
}

void SceneBuilder::Place(const std::string& theType, int theX, int theY, int theFlags)
{
	mSpec.mObjects.push_back(Object(theType, theX, theY, theFlags));
}

int SceneBuilder::WidthOf(const std::string& theType) const
{
	int anIndex = IndexOf(theType);
	return anIndex < 0 ? 0 : mSprites[static_cast<size_t>(anIndex)].mWidth;
}

int SceneBuilder::HeightOf(const std::string& theType) const
{
	int anIndex = IndexOf(theType);
	return anIndex < 0 ? 0 : mSprites[static_cast<size_t>(anIndex)].mHeight;
}

bool SceneBuilder::Build(SceneSpec& theScene) const
{
	if (!mError.empty())
		return Fail(mError);
	// The four lists cleared here are rebuilt from the sprites, so anything put into them through
	// Spec() is dropped.
	theScene = mSpec;
	theScene.mSectors.clear();
	theScene.mFrames.clear();
	theScene.mTypes.clear();
	theScene.mPictures.clear();
	std::vector<size_t> anOrder;
	for (size_t i = 0; i < mSprites.size(); ++i)
		if (mSprites[i].mShownBy < 0)
			anOrder.push_back(i);
	// Heights are compared in whole blocks: 33 and 40 count as equal and keep the order added.
	std::stable_sort(anOrder.begin(), anOrder.end(), [this](size_t a, size_t b) {
		return WholeBlocks(mSprites[a].mHeight) > WholeBlocks(mSprites[b].mHeight);
	});
	std::vector<int> aSectorOf(mSprites.size(), -1);
	int x = 0, aRowTop = 0, aRowHeight = 0, aWidth = 0;
	for (size_t i : anOrder)
	{
		const Sprite_t& s = mSprites[i];
		// The test of x lets a sprite wider than a row stand alone in one. After a sprite 600
		// wide, one of 430 takes 432, and 1032 is over 1024, so it opens a new row.
		if (x > 0 && x + WholeBlocks(s.mWidth) > ATLAS_ROW_WIDTH)
		{
			aRowTop += aRowHeight;
			x = 0;
			aRowHeight = 0;
		}
		aSectorOf[i] = static_cast<int>(theScene.mSectors.size());
		theScene.mSectors.push_back(SceneSector_t{x, aRowTop, x + s.mWidth, aRowTop + s.mHeight});
		x += WholeBlocks(s.mWidth);
		aWidth = std::max(aWidth, x);
		aRowHeight = std::max(aRowHeight, WholeBlocks(s.mHeight));
	}
	theScene.mAtlasWidth = aWidth;
	theScene.mAtlasHeight = aRowTop + aRowHeight;
	for (size_t i = 0; i < mSprites.size(); ++i)
	{
		const Sprite_t& s = mSprites[i];
		// Frames follow the order added, sectors the packing order. With A 16 high, B 40 high and
		// C an alias of A, B gets sector 0 and A sector 1, so the frames are 1, 0, 1.
		theScene.mFrames.push_back(aSectorOf[static_cast<size_t>(s.mShownBy >= 0 ? s.mShownBy : static_cast<int>(i))]);
		theScene.mTypes.push_back(SceneType_t{s.mType, static_cast<int>(i), s.mLabel});
		if (s.mPicture >= 0)
		{
			// Works on a copy, since mSector changes here from a sprite's index to a sector's and
			// the builder must stay fit for another Build.
			SectorPicture_t aPicture = mPictures[static_cast<size_t>(s.mPicture)];
			aPicture.mSector = aSectorOf[i];
			theScene.mPictures.push_back(aPicture);
		}
	}
	return true;
}

} // namespace DataGen
} // namespace Fenwix
