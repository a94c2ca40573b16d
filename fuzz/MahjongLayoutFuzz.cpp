// The mahjong layout file of any bytes (the game reads the first 504), then the bytes after the
// 504th as a player's clicks and shuffles. Whatever the layout, the board holds tiles in pairs of
// a kind, every move keeps it so, and a board saved at any time loads back the same.

#include "common/Serialize.h"
#include "minigames/Mahjong.h"

#include "FuzzSupport.h"

#include <cstdlib>

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

void CheckBoard(const MahjongRules& theRules)
{
	int aKinds[MahjongRules::kKinds + 1] = {};
	int aTiles = 0;
	for (int aPlace = 0; aPlace < MahjongRules::kPlaces; aPlace++)
	{
		int aKind = theRules.getAt(aPlace);
		Check(aKind >= 0 && aKind <= MahjongRules::kKinds, "a place holds no kind");
		aKinds[aKind]++;
		aTiles += aKind != 0 ? 1 : 0;
	}
	Check(aTiles == theRules.Count(), "the tile count is off");
	for (int aKind = 1; aKind <= MahjongRules::kKinds; aKind++)
		Check(aKinds[aKind] % 2 == 0, "a kind has a tile without its pair");
	Check(theRules.Selected() < 0 || theRules.getAt(theRules.Selected()) != 0, "an empty place is selected");
}

void CheckSavedBoardLoads(const MahjongRules& theRules)
{
	CSerialization aStore;
	theRules.Save(aStore);
	MahjongRules aLoaded;
	Check(aLoaded.Load(aStore), "a saved board is refused");
	for (int aPlace = 0; aPlace < MahjongRules::kPlaces; aPlace++)
		Check(aLoaded.getAt(aPlace) == theRules.getAt(aPlace), "a saved board loads back different");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	srand(static_cast<unsigned>(theSize));
	const std::string aLayout = FuzzSupport::Bytes(theData, theSize);
	MahjongRules aRules;
	aRules.Restart(&aLayout);
	CheckBoard(aRules);
	int aMarked = 0;
	for (size_t aPlace = 0; aPlace < aLayout.size() && aPlace < MahjongRules::kPlaces; aPlace++)
		aMarked += aLayout[aPlace] != 0 ? 1 : 0;
	Check(aRules.Count() == aMarked - aMarked % 2, "the deal lost marked places");

	for (size_t aByte = MahjongRules::kPlaces; aByte + 1 < theSize; aByte += 2)
	{
		int aPlace = (theData[aByte] << 8 | theData[aByte + 1]) % (MahjongRules::kPlaces + 1);
		int aBefore = aRules.Count();
		if (aPlace == MahjongRules::kPlaces)
			aRules.Shuffle();
		else if (aRules.Click(aPlace) == MahjongRules::kRemoved)
			Check(aRules.Count() == aBefore - 2, "a pair removed a count other than two");
		Check(aRules.Count() <= aBefore, "a move added tiles");
		CheckBoard(aRules);
	}
	CheckSavedBoardLoads(aRules);
	aRules.SolvePuzzle();
	Check(aRules.IsPuzzleSolved() && aRules.Count() == 0, "a solved board holds tiles");
	return 0;
}
