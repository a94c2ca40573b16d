/*
 * Turns 32-bit pixels into byte indices in a single pass, by binary search over the colours met so
 * far. A new colour goes into a sorted table for searching and to the end of the caller's palette,
 * and a parallel table links the two orders.
 */
#include "images/Quantize.h"

#include <cstring>

namespace Fenwix
{

namespace
{
// The search table holds the colours found so far in ascending order, and the translation table
// the colour index of each search position.
struct PaletteSearch
{
	uint32_t mSearchTable[256];
	uint8_t mTranslation[256];
	int mCount = 0;

	// Position of theColor, or -1 with theInsertAt set to where it belongs.
	int Find(uint32_t theColor, int& theInsertAt) const
	{
		int aLeft = 0;
		int aRight = mCount - 1;
		while (aLeft <= aRight)
		{
			int aMiddle = (aLeft + aRight) / 2;
			uint32_t aFound = mSearchTable[aMiddle];
			if (theColor == aFound)
				return aMiddle;
			if (theColor < aFound)
				aRight = aMiddle - 1;
			else
				aLeft = aMiddle + 1;
		}
		theInsertAt = aLeft;
		if (aLeft < mCount && mSearchTable[aLeft] < theColor)
			theInsertAt++;
		return -1;
	}

	// Needs mCount below 256, because the shift writes one slot past the last entry. Both arrays
	// shift alike, which keeps each colour beside its index: with 5 then 9 stored, inserting 7 at
	// position 1 gives 5, 7, 9 with translations 0, 2, 1.
	void Insert(int thePosition, uint32_t theColor)
	{
		int aMoved = mCount - thePosition;
		memmove(&mSearchTable[thePosition + 1], &mSearchTable[thePosition], aMoved * sizeof(uint32_t));
		memmove(&mTranslation[thePosition + 1], &mTranslation[thePosition], aMoved);
		mSearchTable[thePosition] = theColor;
		mTranslation[thePosition] = static_cast<uint8_t>(mCount);
		mCount++;
	}
};
}

bool Quantize8Bit(const uint32_t* theSrcBits, int theWidth, int theHeight, uint8_t* theDestColorIndices,
				  uint32_t* theDestColorTable)
{
	if (theWidth <= 0 || theHeight <= 0)
		return true;
	size_t aCount = static_cast<size_t>(theWidth) * static_cast<size_t>(theHeight);

	PaletteSearch aSearch;
	aSearch.Insert(0, theSrcBits[0]);
	theDestColorTable[0] = theSrcBits[0];
	theDestColorIndices[0] = 0;

	for (size_t i = 1; i < aCount; i++)
	{
		uint32_t aColor = theSrcBits[i];
		int anInsertAt = 0;
		int aFound = aSearch.Find(aColor, anInsertAt);
		if (aFound >= 0)
		{
			theDestColorIndices[i] = aSearch.mTranslation[aFound];
			continue;
		}
		// Tested only for a colour not found, so exactly 256 colours still succeed. On failure the
		// table and the indices of earlier pixels are already written.
		if (aSearch.mCount == 256)
			return false;
		int anIndex = aSearch.mCount;
		aSearch.Insert(anInsertAt, aColor);
		theDestColorTable[anIndex] = aColor;
		theDestColorIndices[i] = static_cast<uint8_t>(anIndex);
	}
	return true;
}

} // namespace Fenwix
