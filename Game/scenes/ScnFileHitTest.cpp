/*
 * Finds the object under a point, either by the opacity of the atlas or by plain sector
 * rectangles. GetObjectAt takes the shake offset off the point and walks the list from its end,
 * because what is drawn last lies on top. GetGroupTarget walks the same way but tests the boxes of
 * one group with a margin around them.
 */
#include "scenes/ScnFile.h"

#include "images/MemoryImage.h"

#include <cmath>
#include <cstdint>

namespace Fenwix
{

namespace
{

const int OPAQUE = 255;
const int GROUP_TARGET_MARGIN = 15;

// theA - theB, saturated to the range of int.
int Difference(int theA, int theB)
{
	// Worked out in 64 bits because an int subtraction that overflows is undefined.
	int64_t aDifference = static_cast<int64_t>(theA) - theB;
	if (aDifference > INT32_MAX)
		return INT32_MAX;
	if (aDifference < INT32_MIN)
		return INT32_MIN;
	return static_cast<int>(aDifference);
}

} // namespace

int ScnFile::GetFrameAlpha(int theFrameID, int theX, int theY, Image* theImage, const ScnFile* theScene,
						   bool theColor)
{
	// The cast gives null for a null picture and for one that is not a MemoryImage; both count as
	// fully transparent.
	MemoryImage* anImage = dynamic_cast<MemoryImage*>(theImage);
	if (anImage == nullptr || theScene == nullptr || !theScene->IsSector(theFrameID))
		return 0;
	if (theX < 0 || theY < 0 || theX >= theScene->GetTileWidth(theFrameID) ||
		theY >= theScene->GetTileHeight(theFrameID))
		return 0;
	// A sector may reach beyond the picture, or start before it once an owner has moved it.
	const int aColumn = theScene->GetLeft(theFrameID) + theX;
	const int aRow = theScene->GetTop(theFrameID) + theY;
	if (aColumn < 0 || aRow < 0 || aColumn >= anImage->mWidth || aRow >= anImage->mHeight)
		return 0;
	const uint32_t* aBits = anImage->GetBits();
	if (aBits == nullptr)
		return 0;
	// Rows lie one after another: in a picture 256 wide, row 2 and column 3 are entry 515.
	const uint32_t aPixel = aBits[static_cast<size_t>(aRow) * static_cast<size_t>(anImage->mWidth) +
								 static_cast<size_t>(aColumn)];
	// The top byte is the opacity, so 0x80FF0000 gives 128. As a whole colour, a pixel of opacity
	// 128 or more comes out negative.
	return theColor ? static_cast<int>(aPixel) : static_cast<int>(aPixel >> 24);
}

bool ScnFile::InSectorRect(const ScnObject& theObject, int theX, int theY, int theMargin) const
{
	const int aWidth = GetTileWidth(theObject.frameID);
	const int aHeight = GetTileHeight(theObject.frameID);
	// Half the width is a whole number: at x 100 a sector 31 wide covers 85 to 115, and with a
	// margin of 15 it covers 70 to 130. An empty sector holds no point without a margin.
	const double aLeft = std::trunc(static_cast<double>(theObject.x) - aWidth / 2) - theMargin;
	const double aTop = std::trunc(static_cast<double>(theObject.y) - aHeight / 2) - theMargin;
	return theX >= aLeft && theX < aLeft + aWidth + 2 * theMargin && theY >= aTop &&
		   theY < aTop + aHeight + 2 * theMargin;
}

bool ScnFile::IsHitCandidate(int theIndex, int theExcept, bool theSelectShadows) const
{
	const ScnObject& anObject = *objects[static_cast<size_t>(theIndex)];
	return theIndex != theExcept && !anObject.bHint && !anObject.bPickedup && !anObject.bOffscreen &&
		   (theSelectShadows || !anObject.bShadowObject) && anObject.mObjType != ScnObject::EFFECT_FLAME;
}

// Hinted objects answer first. Below them the top-most object whose shape is opaque under the
// point is hit; decorations are never hit, and a fully opaque pixel of one hides what lies below.
int ScnFile::GetObjectAt(int theX, int theY, int theExcept, bool theSelectShadows)
{
	const int aX = Difference(theX, mOffsetX);
	const int aY = Difference(theY, mOffsetY);
	// This pass heeds neither theExcept nor the other exclusions, and it tests the object's own
	// shape, not its mask.
	for (int anIndex = static_cast<int>(objects.size()) - 1; anIndex >= 0; anIndex--)
	{
		const ScnObject& anObject = *objects[static_cast<size_t>(anIndex)];
		if (anObject.bHint && anObject.GetAlpha(aX, aY, img.get(), this, false) > 0)
			return anIndex;
	}
	for (int anIndex = static_cast<int>(objects.size()) - 1; anIndex >= 0; anIndex--)
	{
		if (!IsHitCandidate(anIndex, theExcept, theSelectShadows))
			continue;
		const ScnObject& anObject = *objects[static_cast<size_t>(anIndex)];
		const bool isDecoration = (anObject.flags & ScnObject::FLAG_EFFECT) != 0;
		if (bSelectByRect)
		{
			if (!isDecoration && InSectorRect(anObject, aX, aY, 0))
				return anIndex;
			// By rectangle, a decoration is neither hit nor hides anything.
			continue;
		}
		const ScnObject& aShape = anObject.mMask != nullptr ? *anObject.mMask : anObject;
		const int anAlpha = aShape.GetAlpha(aX, aY, img.get(), this, false);
		if (anAlpha <= 0)
			continue;
		if (!isDecoration)
			return anIndex;
		// A decoration pixel of opacity 1 to 254 lets the search go on below it.
		if (anAlpha >= OPAQUE)
			return -1;
	}
	return -1;
}

ScnObject* ScnFile::GetGroupTarget(int theX, int theY, int theGroupID)
{
	// Testing before the decrement ends the loop at 0 and copes with an empty list, though the
	// index is unsigned.
	for (size_t anIndex = objects.size(); anIndex-- > 0;)
	{
		const ScnObject& anObject = *objects[anIndex];
		if (anObject.mGroupID == theGroupID && anObject.mBox != nullptr &&
			InSectorRect(*anObject.mBox, theX, theY, GROUP_TARGET_MARGIN))
			return objects[anIndex].get();
	}
	return nullptr;
}

} // namespace Fenwix
