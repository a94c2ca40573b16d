#ifndef DATAGEN_SCENELAYOUT_H
#define DATAGEN_SCENELAYOUT_H

#include "SceneSpec.h"

#include <memory>
#include <string>
#include <vector>

namespace Fenwix
{
namespace DataGen
{

// Where a laid-out object stands.
enum class Place
{
	Free,    // the first cell of the grid where it fits beside everything placed so far
	At,       // its centre is given
	OnSpotOf, // the centre of an object added before it, over or under that object
	Over      // its centre is given, and free objects may stand under it (a translucent effect)
};

struct LaidObject_t
{
	std::string mType;
	int mWidth;
	int mHeight;
	int mFlags;
	Place mPlace;
	int mX;
	int mY;
	// With OnSpotOf: the type of the object whose spot it shares.
	std::string mSpotOf;
	// The scene's own picture of the object, of the object's size, instead of the shape;
	// SectorPicture_t tells the alpha rules.
	std::shared_ptr<const Raster> mPicture = nullptr;
	bool bExactAlpha = true;
	// Room kept free below the object, into which the game slides it down.
	int mRoomBelow = 0;
	// The text its shape bears; none when empty.
	std::string mLabel = "";
};

// A scene made of named objects, each of its own type with one sector of its size (whole
// 8-pixel blocks). Objects keep the order they were added in (the drawing order); places are
// found for the given ones first, then for the largest free ones, so that every object stands
// clear of the others but those that share a spot on purpose and those laid over the others. A
// spot's room is as large as the largest object on it.
class SceneLayout
{
public:
	// Free objects stay inside (theMargin, theMargin) to (theRight, theBottom) less theMargin.
	SceneLayout(const std::string& theName, int theRight, int theBottom);

	void Add(const std::string& theType, int theWidth, int theHeight, int theFlags = 0);
	void AddAt(const std::string& theType, int theWidth, int theHeight, int theX, int theY, int theFlags = 0);
	void AddOnSpotOf(const std::string& theType, int theWidth, int theHeight, const std::string& theOther,
	                 int theFlags = 0);
	void AddOver(const std::string& theType, int theWidth, int theHeight, int theX, int theY, int theFlags = 0);
	// Gives the object added last the scene's own picture, which sets its size.
	void SetPicture(const Raster& thePicture, bool theExactAlpha);
	// Keeps thePixels below the object added last free of other objects, as part of its room:
	// scenery that the game slides down covers nothing where it comes to rest.
	void KeepRoomBelow(int thePixels);
	// The text the shape of the object added last bears.
	void SetLabel(const std::string& theLabel);

	const std::vector<LaidObject_t>& Objects() const { return mObjects; }

	// The scene with its atlas packed and every object placed; false, with the reason kept, when an
	// object finds no room or shares the spot of none.
	[[nodiscard]] bool Build(SceneSpec& theScene) const;

private:
	std::string mName;
	int mRight;
	int mBottom;
	std::vector<LaidObject_t> mObjects;
};

} // namespace DataGen
} // namespace Fenwix

#endif
