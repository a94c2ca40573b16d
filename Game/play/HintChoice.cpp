/*
 * Counts the eligible items, reduces theRandom to a position among them, then returns the first
 * eligible slot item or, failing that, the item at that position.
 */
#include "play/HintChoice.h"

#include <cstddef>

namespace Fenwix
{

namespace
{

// With the cheat the hint goes to one of the first ten items left.
const int CHEAT_HINT_CHOICES = 10;

bool Eligible(const HintCandidate_s& theItem)
{
	return !theItem.bPickedup && !theItem.bHint;
}

} // namespace

int ChooseHintItem(const std::vector<HintCandidate_s>& theItems, bool bCheat, bool bPictureMode, int theRandom)
{
	int aCount = 0;
	for (const HintCandidate_s& anItem : theItems)
		if (Eligible(anItem))
			aCount++;
	if (aCount == 0)
		return -1;
	if (bCheat && aCount > CHEAT_HINT_CHOICES)
		aCount = CHEAT_HINT_CHOICES;
	// With 25 eligible items and the cheat aCount is 10, so a theRandom of 37 gives 7, the eighth
	// eligible item.
	int aChoice = bPictureMode ? 0 : theRandom % aCount;
	if (aChoice < 0)
		aChoice += aCount;

	for (size_t i = 0; i < theItems.size(); i++)
		if (Eligible(theItems[i]) && theItems[i].bSlot)
			return static_cast<int>(i);
	for (size_t i = 0; i < theItems.size(); i++)
		if (Eligible(theItems[i]) && aChoice-- == 0)
			return static_cast<int>(i);
	return -1;
}

} // namespace Fenwix
