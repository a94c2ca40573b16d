/*
 * Finds a place for every object of a scene and hands the result to SceneBuilder, which packs the
 * atlas. The Add calls only record requests, and SetPicture, KeepRoomBelow and SetLabel change the
 * latest one, so they must follow the Add they belong to. Build first groups the objects into
 * spots with GatherSpots, then gives each spot a centre with PlaceSpots, and last adds sprites and
 * objects in the order recorded. Placing order and drawing order are thus independent of each
 * other.
 */
#include "SceneLayout.h"

#include "Output.h"
#include "SceneBuilder.h"
#include "Shapes.h"

#include <algorithm>
#include <map>

namespace Fenwix
{
namespace DataGen
{

namespace
{
// Free places are tried on a lattice of half cells, row by row; placed objects keep a gap between
// them so that every object is clicked alone.
const int LATTICE_X = 22;
const int LATTICE_Y = 21;
const int GAP = 12;
const int MARGIN = 4;

struct Rect_t
{
	int mLeft;
	int mTop;
	int mRight;
	int mBottom;

	// Edges exactly theGap apart do not overlap: with a gap of 12, a rectangle ending at 100 is
	// clear of one starting at 112.
	bool Overlaps(const Rect_t& theOther, int theGap) const
	{
		return mLeft < theOther.mRight + theGap && theOther.mLeft < mRight + theGap && mTop < theOther.mBottom + theGap &&
		       theOther.mTop < mBottom + theGap;
	}
};

Rect_t Around(int theX, int theY, int theWidth, int theHeight)
{
	// The far edge is counted from the near one, so an odd size is not lost to the halving: 33
	// wide around 100 runs from 84 to 117.
	return Rect_t{theX - theWidth / 2, theY - theHeight / 2, theX - theWidth / 2 + theWidth,
	              theY - theHeight / 2 + theHeight};
}

// A spot: the objects standing on it and the room they need, with what they keep free below it.
struct Spot_t
{
	// Index of the object that opened the spot; its mPlace decides how the whole spot is placed.
	size_t mFirst;
	int mWidth;
	int mHeight;
	int mX = 0;
	int mY = 0;
	int mRoomBelow = 0;
};

// Takes the centre as arguments so that FindFreePlace can try places without changing the spot.
// Room below moves only the bottom edge, so the objects stay centred where they are drawn.
Rect_t RoomOf(const Spot_t& theSpot, int theX, int theY)
{
	Rect_t aRoom = Around(theX, theY, theSpot.mWidth, theSpot.mHeight);
	aRoom.mBottom += theSpot.mRoomBelow;
	return aRoom;
}

// Gives every object its spot (theSpotOf) and every spot its room; false for a type added twice
// or a spot shared with no earlier object.
bool GatherSpots(const std::string& theWhere, const std::vector<LaidObject_t>& theObjects, std::vector<Spot_t>& theSpots,
                 std::vector<size_t>& theSpotOf)
{
	std::map<std::string, size_t> aTypeIndex;
	theSpotOf.resize(theObjects.size());
	for (size_t i = 0; i < theObjects.size(); ++i)
	{
		const LaidObject_t& o = theObjects[i];
		// The object enters the map before its partner is looked up, which is why an object naming
		// itself has to be refused separately below. Later objects are not in the map yet, so they
		// are not found.
		if (!aTypeIndex.emplace(o.mType, i).second)
			return Fail(theWhere + "type " + o.mType + " added twice");
		if (o.mPlace != Place::OnSpotOf)
		{
			theSpotOf[i] = theSpots.size();
			theSpots.push_back(Spot_t{i, o.mWidth, o.mHeight, o.mX, o.mY, o.mRoomBelow});
			continue;
		}
		auto anOther = aTypeIndex.find(o.mSpotOf);
		if (anOther == aTypeIndex.end() || anOther->second == i)
			return Fail(theWhere + o.mType + " shares the spot of " + o.mSpotOf + ", which comes nowhere before it");
		// The partner may itself share a spot; all of them then end up on the same one.
		theSpotOf[i] = theSpotOf[anOther->second];
		Spot_t& aSpot = theSpots[theSpotOf[i]];
		// Width and height grow separately: 100 by 40 and 60 by 80 need a room of 100 by 80.
		aSpot.mWidth = std::max(aSpot.mWidth, o.mWidth);
		aSpot.mHeight = std::max(aSpot.mHeight, o.mHeight);
		aSpot.mRoomBelow = std::max(aSpot.mRoomBelow, o.mRoomBelow);
	}
	return true;
}

// The first lattice point, row by row, where theSpot's room keeps its gap to everything taken.
bool FindFreePlace(Spot_t& theSpot, const std::vector<Rect_t>& theTaken, int theRight, int theBottom)
{
	// The first centre puts the room's corner on the margin: a spot 60 by 40 starts at (34, 24),
	// then tries (56, 24), and the next row is at 45. The x of 0 does not matter, as only the
	// bottom edge is read.
	for (int y = MARGIN + theSpot.mHeight / 2; RoomOf(theSpot, 0, y).mBottom <= theBottom - MARGIN; y += LATTICE_Y)
		for (int x = MARGIN + theSpot.mWidth / 2; x + theSpot.mWidth / 2 <= theRight - MARGIN; x += LATTICE_X)
		{
			Rect_t aRect = RoomOf(theSpot, x, y);
			if (std::none_of(theTaken.begin(), theTaken.end(),
			                 [&](const Rect_t& aPlaced) { return aPlaced.Overlaps(aRect, GAP); }))
			{
				theSpot.mX = x;
				theSpot.mY = y;
				return true;
			}
		}
	return false;
}

// Given places first, then the free ones from the largest down.
bool PlaceSpots(const std::string& theWhere, const std::vector<LaidObject_t>& theObjects, int theRight, int theBottom,
                std::vector<Spot_t>& theSpots)
{
	std::vector<size_t> anOrder;
	for (size_t s = 0; s < theSpots.size(); ++s)
		anOrder.push_back(s);
	// An object on a shared spot has no say here: the spot counts as given when its first object
	// is.
	auto isGiven = [&](size_t s) {
		Place aPlace = theObjects[theSpots[s].mFirst].mPlace;
		return aPlace == Place::At || aPlace == Place::Over;
	};
	auto anArea = [&](size_t s) { return theSpots[s].mWidth * theSpots[s].mHeight; };
	// Given spots compare as equal among themselves and keep their order, as do free spots of
	// equal area. Large rooms go early because small ones scattered first could break up the space
	// they need.
	std::stable_sort(anOrder.begin(), anOrder.end(), [&](size_t a, size_t b) {
		return isGiven(a) != isGiven(b) ? isGiven(a) : !isGiven(a) && anArea(a) > anArea(b);
	});
	std::vector<Rect_t> aTaken;
	for (size_t s : anOrder)
	{
		Spot_t& aSpot = theSpots[s];
		// A given place is taken as it stands, without a search. All given spots come before the
		// free ones, so the search sees every room it must avoid.
		if (!isGiven(s) && !FindFreePlace(aSpot, aTaken, theRight, theBottom))
			return Fail(theWhere + "no room left for " + theObjects[aSpot.mFirst].mType);
		if (theObjects[aSpot.mFirst].mPlace != Place::Over)
			aTaken.push_back(RoomOf(aSpot, aSpot.mX, aSpot.mY));
	}
	return true;
}
} // namespace

SceneLayout::SceneLayout(const std::string& theName, int theRight, int theBottom)
	: mName(theName), mRight(theRight), mBottom(theBottom)
{
}

void SceneLayout::Add(const std::string& theType, int theWidth, int theHeight, int theFlags)
{
	// The zeros only fill the centre; FindFreePlace writes the real one into the spot, and this
	// record stays as it is.
	mObjects.push_back(LaidObject_t{theType, theWidth, theHeight, theFlags, Place::Free, 0, 0, ""});
}

void SceneLayout::AddAt(const std::string& theType, int theWidth, int theHeight, int theX, int theY, int theFlags)
{
	mObjects.push_back(LaidObject_t{theType, theWidth, theHeight, theFlags, Place::At, theX, theY, ""});
}

void SceneLayout::AddOnSpotOf(const std::string& theType, int theWidth, int theHeight, const std::string& theOther,
                              int theFlags)
{
	// theOther is looked up in Build, so a wrong name shows up there and not in this call.
	mObjects.push_back(LaidObject_t{theType, theWidth, theHeight, theFlags, Place::OnSpotOf, 0, 0, theOther});
}

void SceneLayout::AddOver(const std::string& theType, int theWidth, int theHeight, int theX, int theY, int theFlags)
{
	mObjects.push_back(LaidObject_t{theType, theWidth, theHeight, theFlags, Place::Over, theX, theY, ""});
}

void SceneLayout::SetPicture(const Raster& thePicture, bool theExactAlpha)
{
	if (mObjects.empty())
		return;
	LaidObject_t& anObject = mObjects.back();
	// Holds its own copy of the picture, so the caller's raster may change or go away before
	// Build.
	anObject.mPicture = std::make_shared<const Raster>(thePicture);
	anObject.bExactAlpha = theExactAlpha;
	anObject.mWidth = thePicture.Width();
	anObject.mHeight = thePicture.Height();
}

void SceneLayout::KeepRoomBelow(int thePixels)
{
	// A negative value would shrink the room from below, so it counts as none. A second call
	// replaces the first.
	if (!mObjects.empty())
		mObjects.back().mRoomBelow = std::max(thePixels, 0);
}

void SceneLayout::SetLabel(const std::string& theLabel)
{
	if (!mObjects.empty())
		mObjects.back().mLabel = theLabel;
}

bool SceneLayout::Build(SceneSpec& theScene) const
{
	std::string aWhere = "scene " + mName + ": ";
	std::vector<Spot_t> aSpots;
	std::vector<size_t> aSpotOf;
	if (!GatherSpots(aWhere, mObjects, aSpots, aSpotOf) || !PlaceSpots(aWhere, mObjects, mRight, mBottom, aSpots))
		return false;
	// Sizes in whole blocks keep every sprite's shape on the alpha grid.
	SceneBuilder aBuilder(mName);
	// Runs in the order added, whatever order the spots were placed in. Objects that share a spot
	// get the same centre, and the later one comes later in the drawing order.
	for (size_t i = 0; i < mObjects.size(); ++i)
	{
		const LaidObject_t& o = mObjects[i];
		const Spot_t& aSpot = aSpots[aSpotOf[i]];
		if (o.mPicture)
			aBuilder.AddPicture(o.mType, *o.mPicture, o.bExactAlpha);
		else
			aBuilder.AddShape(o.mType, WholeBlocks(o.mWidth), WholeBlocks(o.mHeight), o.mLabel);
		aBuilder.Place(o.mType, aSpot.mX, aSpot.mY, o.mFlags);
	}
	return aBuilder.Build(theScene);
}

} // namespace DataGen
} // namespace Fenwix
