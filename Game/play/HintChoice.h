#ifndef GAME_PLAY_HINTCHOICE_H
#define GAME_PLAY_HINTCHOICE_H

// Which item the hint button marks. An item that must be carried to its slot is hinted before any
// other; otherwise a random one of those still to find, chosen among the first ten with the cheat
// and always the first in picture mode, where items are found in list order.

#include <vector>

namespace Fenwix
{

// One entry of a scene's item list, as its object stands.
struct HintCandidate_s
{
	bool bPickedup;
	bool bHint;
	bool bSlot; // the object has a slot to be carried to
};

// The index of the entry to hint, or -1 when every entry is picked up or hinted already.
// theRandom is a non-negative random number such as rand() gives.
int ChooseHintItem(const std::vector<HintCandidate_s>& theItems, bool bCheat, bool bPictureMode, int theRandom);

} // namespace Fenwix

#endif
