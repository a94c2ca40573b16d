#include "SceneLayout.h"

#include "Output.h"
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
const int LATTICE_X = 44;
const int LATTICE_Y = 42;
const int GAP = 12;
const int MARGIN = 4;

struct Rect_t
{
	int mLeft;
	int mTop;
	int mRight;
	int mBottom;

	bool Overlaps(const Rect_t& theOther, int theGap) const
	{
		return mLeft < theOther.mRight + theGap && theOther.mLeft < mRight + theGap && mTop < theOther.mBottom + theGap &&
		       theOther.mTop < mBottom + theGap;
	}
};

Rect_t Around(int theX, int theY, int theWidth, int theHeight)
{
	return Rect_t{theX - theWidth / 2, theY - theHeight / 2, theX - theWidth / 2 + theWidth,
	              theY - theHeight / 2 + theHeight};
}

int ToBlocks(int theLength)
{
	return (std::max(theLength, ALPHA_BLOCK) + ALPHA_BLOCK - 1) / ALPHA_BLOCK * ALPHA_BLOCK;
}

// A spot: the objects standing on it and the room they need.
struct Spot_t
{
	size_t mFirst;
	int mWidth;
	int mHeight;
	int mX = 0;
	int mY = 0;
};
} // namespace

SceneLayout::SceneLayout(const std::string& theName, int theRight, int theBottom)
	: mName(theName), mRight(theRight), mBottom(theBottom)
{
}

void SceneLayout::Add(const std::string& theType, int theWidth, int theHeight, int theFlags)
{
	mObjects.push_back(LaidObject_t{theType, theWidth, theHeight, theFlags, Place::Free, 0, 0, ""});
}

void SceneLayout::AddAt(const std::string& theType, int theWidth, int theHeight, int theX, int theY, int theFlags)
{
	mObjects.push_back(LaidObject_t{theType, theWidth, theHeight, theFlags, Place::At, theX, theY, ""});
}

void SceneLayout::AddOnSpotOf(const std::string& theType, int theWidth, int theHeight, const std::string& theOther,
                              int theFlags)
{
	mObjects.push_back(LaidObject_t{theType, theWidth, theHeight, theFlags, Place::OnSpotOf, 0, 0, theOther});
}

bool SceneLayout::Build(SceneSpec& theScene) const
{
	std::string aWhere = "scene " + mName + ": ";
	// The spot of every object, and the room of every spot.
	std::vector<Spot_t> aSpots;
	std::vector<size_t> aSpotOf(mObjects.size());
	std::map<std::string, size_t> aTypeIndex;
	for (size_t i = 0; i < mObjects.size(); ++i)
	{
		const LaidObject_t& o = mObjects[i];
		if (!aTypeIndex.emplace(o.mType, i).second)
			return Fail(aWhere + "type " + o.mType + " added twice");
		if (o.mPlace != Place::OnSpotOf)
		{
			aSpotOf[i] = aSpots.size();
			aSpots.push_back(Spot_t{i, o.mWidth, o.mHeight, o.mX, o.mY});
			continue;
		}
		auto anOther = aTypeIndex.find(o.mSpotOf);
		if (anOther == aTypeIndex.end() || anOther->second == i)
			return Fail(aWhere + o.mType + " shares the spot of " + o.mSpotOf + ", which comes nowhere before it");
		aSpotOf[i] = aSpotOf[anOther->second];
		Spot_t& aSpot = aSpots[aSpotOf[i]];
		aSpot.mWidth = std::max(aSpot.mWidth, o.mWidth);
		aSpot.mHeight = std::max(aSpot.mHeight, o.mHeight);
	}

	// Given places first, then the free ones from the largest down.
	std::vector<size_t> anOrder;
	for (size_t s = 0; s < aSpots.size(); ++s)
		anOrder.push_back(s);
	auto isGiven = [&](size_t s) { return mObjects[aSpots[s].mFirst].mPlace == Place::At; };
	std::stable_sort(anOrder.begin(), anOrder.end(), [&](size_t a, size_t b) {
		if (isGiven(a) != isGiven(b))
			return isGiven(a);
		return !isGiven(a) && aSpots[a].mWidth * aSpots[a].mHeight > aSpots[b].mWidth * aSpots[b].mHeight;
	});
	std::vector<Rect_t> aTaken;
	for (size_t s : anOrder)
	{
		Spot_t& aSpot = aSpots[s];
		if (!isGiven(s))
		{
			bool isPlaced = false;
			for (int y = MARGIN + aSpot.mHeight / 2; !isPlaced && y + aSpot.mHeight / 2 <= mBottom - MARGIN; y += LATTICE_Y)
				for (int x = MARGIN + aSpot.mWidth / 2; !isPlaced && x + aSpot.mWidth / 2 <= mRight - MARGIN; x += LATTICE_X)
				{
					Rect_t aRect = Around(x, y, aSpot.mWidth, aSpot.mHeight);
					isPlaced = std::none_of(aTaken.begin(), aTaken.end(),
					                        [&](const Rect_t& aPlaced) { return aPlaced.Overlaps(aRect, GAP); });
					if (isPlaced)
					{
						aSpot.mX = x;
						aSpot.mY = y;
					}
				}
			if (!isPlaced)
				return Fail(aWhere + "no room left for " + mObjects[aSpot.mFirst].mType);
		}
		aTaken.push_back(Around(aSpot.mX, aSpot.mY, aSpot.mWidth, aSpot.mHeight));
	}

	theScene.mName = mName;
	theScene.mSectors.clear();
	theScene.mFrames.clear();
	theScene.mTypes.clear();
	theScene.mObjects.clear();
	int aCursorX = 0, aRowTop = 0, aRowHeight = 0;
	for (size_t i = 0; i < mObjects.size(); ++i)
	{
		const LaidObject_t& o = mObjects[i];
		int aWidth = ToBlocks(o.mWidth), aHeight = ToBlocks(o.mHeight);
		if (aWidth > LAYOUT_ATLAS_WIDTH)
			return Fail(aWhere + o.mType + " is wider than the atlas");
		if (aCursorX + aWidth > LAYOUT_ATLAS_WIDTH)
		{
			aCursorX = 0;
			aRowTop += aRowHeight;
			aRowHeight = 0;
		}
		theScene.mSectors.push_back({aCursorX, aRowTop, aCursorX + aWidth, aRowTop + aHeight});
		aCursorX += aWidth;
		aRowHeight = std::max(aRowHeight, aHeight);
		int anIndex = static_cast<int>(i);
		theScene.mFrames.push_back(anIndex);
		theScene.mTypes.push_back({o.mType, anIndex});
		const Spot_t& aSpot = aSpots[aSpotOf[i]];
		theScene.mObjects.push_back({aSpot.mX, aSpot.mY, anIndex, o.mFlags});
	}
	theScene.mAtlasWidth = LAYOUT_ATLAS_WIDTH;
	theScene.mAtlasHeight = std::max(aRowTop + aRowHeight, ALPHA_BLOCK);
	return true;
}

} // namespace DataGen
} // namespace Fenwix
