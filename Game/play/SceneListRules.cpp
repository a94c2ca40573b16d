/*
 * Answers questions about a list of scenes from plain counts and flags, so no scene has to be
 * loaded. The caller passes its scenes as SceneProgress_s and the active index, and gets back an
 * index, a list or a yes or no. Nothing is remembered between calls; SceneBusy alone changes its
 * input, the delay passed by reference.
 */
#include "play/SceneListRules.h"

#include <cstddef>

namespace Fenwix
{

namespace
{

const int DESTINATION_TOP = 220;
const int DESTINATION_PITCH = 115;
const int DESTINATION_LEFT = 886;  // the hit zone starts right of it
const int DESTINATION_RIGHT = 995; // and ends on it
const int DESTINATION_HIT_TOP = 5; // below the entry's top
const int DESTINATION_HIT_BOTTOM = 105;

bool HasWork(const SceneProgress_s& theScene)
{
	return theScene.mClues > 0 || theScene.bGame;
}

} // namespace

bool MultipleScreens(const std::vector<SceneProgress_s>& theScenes, int theActive)
{
	if (theScenes.size() < 2)
		return false;
	for (size_t i = 0; i < theScenes.size(); i++)
		if (static_cast<int>(i) != theActive && HasWork(theScenes[i]))
			return true;
	return false;
}

std::vector<int> DestinationScenes(const std::vector<SceneProgress_s>& theScenes, int theActive)
{
	std::vector<int> anEntries;
	// A count other than 0 is enough here, while HasWork asks for one above 0.
	for (size_t i = 0; i < theScenes.size(); i++)
		if (static_cast<int>(i) != theActive && (theScenes[i].mClues != 0 || theScenes[i].bGame))
			anEntries.push_back(static_cast<int>(i));
	return anEntries;
}

int DestinationEntryTop(int n)
{
	return DESTINATION_TOP + DESTINATION_PITCH * n;
}

int DestinationEntryAt(int x, int y, int theEntryCount)
{
	if (x <= DESTINATION_LEFT || x > DESTINATION_RIGHT)
		return -1;
	for (int n = 0; n < theEntryCount; n++)
	{
		int aTop = DestinationEntryTop(n);
		// Both bounds are exclusive: entry 1 has its top at 220 + 115 = 335 and answers to y from
		// 341 to 439.
		if (y > aTop + DESTINATION_HIT_TOP && y < aTop + DESTINATION_HIT_BOTTOM)
			return n;
	}
	return -1;
}

bool DestinationSelectAllowed(bool bDestinationTipShown, int theChapter)
{
	return bDestinationTipShown || theChapter != 0;
}

bool DestinationSelectOnEntering(const std::vector<SceneProgress_s>& theScenes, int theActive,
                                 bool bDestinationTipShown, int theChapter)
{
	if (theActive < 0 || theActive >= static_cast<int>(theScenes.size()) || !MultipleScreens(theScenes, theActive))
		return false;
	const SceneProgress_s& aScene = theScenes[theActive];
	return aScene.mClues <= 0 && !aScene.bGame && DestinationSelectAllowed(bDestinationTipShown, theChapter);
}

int ActiveAfterErase(int theActive, int theErased, int theCount)
{
	if (theCount <= 0)
		return -1;
	// With scene 2 active, erasing scene 0 gives 1 and erasing scene 3 leaves 2. Erasing scene 0
	// while it is active gives 0, the scene that moved up.
	if (theActive < theErased)
		return theActive;
	return theActive > 0 ? theActive - 1 : 0;
}

bool ObjectKeepsSceneBusy(uint32_t theFlags)
{
	return (theFlags & BUSY_OBJECT_FLAGS) != 0;
}

bool SceneBusy(float& theAllItemsFoundDelay, float theSeconds, const SceneActivity_s& theActivity)
{
	bool bBusy = false;
	// The step that uses up the delay still counts as busy, so the scene can finish on the
	// following step at the earliest.
	if (theAllItemsFoundDelay > 0.0f)
	{
		theAllItemsFoundDelay -= theSeconds;
		bBusy = true;
	}
	return bBusy || theActivity.fQuakeTime > 0.0f || theActivity.bDiaryPuzzles || theActivity.bObjectsBusy;
}

} // namespace Fenwix
