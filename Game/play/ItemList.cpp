/*
 * Groups a scene's items into lines by display name, then derives text and look from a line's
 * count and object. BuildItemList runs first; FirstLineLeft returns a pointer into the caller's
 * vector, valid only while that vector is unchanged.
 */
#include "play/ItemList.h"

#include "platform/CaseCompare.h"
#include "scenes/ScnObject.h"

namespace Fenwix
{

ItemDisplay_s::ItemDisplay_s(int theID, const std::string& theName, const std::string& theNameOriginal, int theCount,
                             int theObjID)
	: mName(theName), mNameOriginal(theNameOriginal), mCount(theCount), mObjID(theObjID), mID(theID)
{
}

std::vector<ItemDisplay_s> BuildItemList(const std::vector<int>& theItems,
                                         const std::vector<std::unique_ptr<ScnObject>>& theObjects,
                                         const ScnObject* theCarried)
{
	std::vector<ItemDisplay_s> aLines;
	for (size_t i = 0; i < theItems.size(); i++)
	{
		int anIndex = theItems[i];
		if (anIndex < 0 || anIndex >= static_cast<int>(theObjects.size()))
			continue;
		const ScnObject& anObject = *theObjects[static_cast<size_t>(anIndex)];
		// Looked up afresh for each item, because emplace_back may move the lines.
		ItemDisplay_s* aLine = nullptr;
		for (ItemDisplay_s& aCandidate : aLines)
		{
			// Names that differ only in case share a line, spelled as its first item has it.
			if (stricmp(aCandidate.mName.c_str(), anObject.mObjectName.c_str()) == 0)
			{
				aLine = &aCandidate;
				break;
			}
		}
		if (aLine == nullptr)
		{
			// Starts at 0, so a name whose objects are all found still keeps its line.
			aLines.emplace_back(static_cast<int>(i), anObject.mObjectName, anObject.mOriginalObjectName, 0, anIndex);
			aLine = &aLines.back();
		}
		bool bLeft = !anObject.bOffscreen || (anObject.flags & ScnObject::FLAG_FADE_OUT) != 0 || &anObject == theCarried;
		if (bLeft)
			aLine->mCount++;
		// When no item passes this test, the line keeps its first item's object.
		if (!anObject.bPickedup || anObject.mAlpha > 0.0f)
			aLine->mObjID = anIndex;
	}
	return aLines;
}

FenwixString ItemLineText(const ItemDisplay_s& theLine,
                          const std::function<FenwixString(const std::string&)>& theLookup)
{
	// The form "%s (%d)", built by hand: names come from the scene files.
	auto aForm = [&](const std::string& theName) {
		return theLine.mCount < 2 ? theName : theName + " (" + std::to_string(theLine.mCount) + ")";
	};
	// The count is part of the key: three objects named "Key" look up "#Key (3)".
	FenwixString anOverride = theLookup("#" + aForm(theLine.mNameOriginal));
	return anOverride.empty() ? aForm(theLine.mName) : anOverride;
}

ItemLineLook_s ItemLineLook(const ItemDisplay_s& theLine, const ScnObject& theObject)
{
	if (theLine.mCount == 0)
		return {Color(128, 128, 128, 255), 1.0f};
	if (theLine.mCount == 1 && theObject.bPickedup)
	{
		// At mAlpha 255 this is white and unstruck; at 100 the grey is 178 and the strike 155/255,
		// about 0.61; at 0 it meets the look of an empty line.
		int anAlpha = static_cast<int>(theObject.mAlpha);
		int aGrey = anAlpha / 2 + 128;
		return {Color(aGrey, aGrey, aGrey, 255), static_cast<float>(255 - anAlpha) / 255.0f};
	}
	return {Color(255, 255, 255, 255), 0.0f};
}

const ItemDisplay_s* FirstLineLeft(const std::vector<ItemDisplay_s>& theLines)
{
	for (const ItemDisplay_s& aLine : theLines)
	{
		if (aLine.mCount > 0)
			return &aLine;
	}
	return nullptr;
}

} // namespace Fenwix
