/*
 * Decides from text entries whether the objects a scene's game waits for are found:
 * ActivationGameName supplies the game's part of the key, and ActivationComplete compares how many
 * objects are asked for with how many are found.
 */
#include "play/PuzzleActivation.h"

#include "platform/CaseCompare.h"
#include "scenes/ScnFile.h"
#include "shell/EventListener.h"

namespace Fenwix
{

namespace
{

const int ACTIVATION_ENTRIES = 15;

bool IsFound(const ScnObject* theObject)
{
	// Both flags are needed, since an object can be off screen merely because it is hidden.
	return theObject != nullptr && theObject->bOffscreen && theObject->bPickedup;
}

} // namespace

const char* ActivationGameName(int theID)
{
	switch (theID)
	{
	case LISTENER_SAFE: return "safe";
	case LISTENER_HANOI_TOWERS: return "hanoi_towers";
	case LISTENER_FLOOR: return "floor";
	case LISTENER_DOMINO: return "domino";
	case LISTENER_ARTEFACT: return "artefact";
	case LISTENER_SOKOBAN: return "sokoban";
	case LISTENER_PICKLOCK: return "picklock";
	case LISTENER_WORD: return "word";
	case LISTENER_MINER: return "miner";
	case LISTENER_PRISM: return "prism";
	case LISTENER_SIMON: return "simon";
	case LISTENER_PLUMBER: return "plumber";
	case LISTENER_ZODIAC: return "zodiac";
	default: return nullptr;
	}
}

bool ActivationComplete(ScnFile& theFile, const std::string& theGame,
                        const std::function<FenwixString(const std::string&)>& theLookup)
{
	int aTotal = 0;
	int aFound = 0;
	for (int n = 1; n <= ACTIVATION_ENTRIES; n++)
	{
		FenwixString anObject = theLookup("activate_" + theGame + "_" + std::to_string(n));
		// Gaps are allowed: entry 3 still counts when entry 2 is empty.
		if (anObject.empty())
			continue;
		aTotal++;
		if (IsFound(theFile.FindObjByName(anObject.c_str())))
			aFound++;
	}
	// Read when no numbered entry exists, so numbered entries win over "all"; letter case does not
	// matter.
	if (aTotal == 0 && stricmp(theLookup("activate_" + theGame).c_str(), "all") == 0)
	{
		for (int anItem : theFile.mItems)
		{
			if (anItem < 0 || anItem >= static_cast<int>(theFile.objects.size()))
				continue;
			aTotal++;
			if (IsFound(theFile.objects[static_cast<size_t>(anItem)].get()))
				aFound++;
		}
	}
	// The test for 0 keeps "all" from succeeding on a scene with no items.
	return aTotal > 0 && aFound == aTotal;
}

} // namespace Fenwix
