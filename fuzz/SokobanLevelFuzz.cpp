// The stone-pushing level as read from its three map sprites, of any size and pixels, then the rest
// of the input as a player's clicks on stones and arrows. A level the reader takes has its walls,
// stones and places where the sprites mark them; play keeps every stone off the walls and their
// number whole; a game saved at any time loads back the same; the search's wins are wins by the
// game's own rules.

#include "common/Serialize.h"
#include "minigames/Sokoban.h"

#include "FuzzSupport.h"

#include <cstdlib>

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

const int kTileX = 100;
const int kTileY = 100;
const int kPitch = 40;
// The search stops here: enough for small levels, quick for every input.
const size_t kMaxStates = 4000;

class Input
{
public:
	Input(const uint8_t* theData, size_t theSize) : mData(theData), mSize(theSize) {}
	bool AtEnd() const { return mPos >= mSize; }
	int Byte() { return mPos < mSize ? mData[mPos++] : 0; }

	// A sector of the given size whose pixels carry the next bytes as their blue byte; fewer
	// pixels than its size when the input ends first.
	SokobanSector_t Sector(int theWidth, int theHeight)
	{
		SokobanSector_t aSector;
		aSector.mWidth = theWidth;
		aSector.mHeight = theHeight;
		for (int aPixel = 0; aPixel < theWidth * theHeight && !AtEnd(); aPixel++)
			aSector.mPixels.push_back(0xFF000000u | static_cast<uint32_t>(Byte()));
		return aSector;
	}

private:
	const uint8_t* mData;
	size_t mSize;
	size_t mPos = 0;
};

int Stones(const std::vector<SokobanCell>& theCells)
{
	int aStones = 0;
	for (const SokobanCell& aCell : theCells)
	{
		Check(!(aCell.bStone && aCell.bWall), "a stone on a wall");
		aStones += aCell.bStone ? 1 : 0;
	}
	return aStones;
}

bool Marked(const SokobanSector_t& theSector, int theColumn, int theRow)
{
	return theColumn < theSector.mWidth && theRow < theSector.mHeight &&
		   (theSector.mPixels[theColumn + theRow * theSector.mWidth] & 0xFF) > 128;
}

void CheckDecoded(const SokobanMap_t& theMap, const SokobanSector_t (&theSectors)[3])
{
	Check(theMap.mW == theSectors[0].mWidth && theMap.mH == theSectors[0].mHeight &&
			  theMap.mCells.size() == static_cast<size_t>(theMap.mW * theMap.mH),
		  "the map is not the size of the wall sprite");
	Check(theMap.mW >= 1 && theMap.mH >= 1 && theMap.mW <= kSokobanMaxSide && theMap.mH <= kSokobanMaxSide,
		  "a map of a size the game refuses");
	int aPlaces = 0;
	for (int aCell = 0; aCell < static_cast<int>(theMap.mCells.size()); aCell++)
	{
		const SokobanCell& aMapCell = theMap.mCells[aCell];
		int aColumn = aCell % theMap.mW;
		int aRow = aCell / theMap.mW;
		Check(aMapCell.bWall == Marked(theSectors[0], aColumn, aRow) &&
				  aMapCell.bStone == Marked(theSectors[1], aColumn, aRow) &&
				  aMapCell.bLocation == Marked(theSectors[2], aColumn, aRow),
			  "a cell differs from its pixels");
		aPlaces += aMapCell.bLocation ? 1 : 0;
	}
	Check(aPlaces > 0 && Stones(theMap.mCells) >= aPlaces, "a level without places or stones for them");
}

// Stones are whole and hit within the cell round their centre; arrows where they are drawn.
int Alpha(int theSprite, int theDX, int theDY)
{
	int aReach = theSprite == SokobanRules::SPRITE_STONE ? kPitch / 2 : 8;
	return abs(theDX) < aReach && abs(theDY) < aReach ? 255 : 0;
}

void Play(SokobanRules& theRules, Input& theInput, int theStones)
{
	const int aCells = static_cast<int>(theRules.Cells().size());
	while (!theInput.AtEnd())
	{
		int aByte = theInput.Byte();
		int aCell = (aByte << 8 | theInput.Byte()) % aCells;
		int aDir = aByte % 4;
		if (theRules.Selected() >= 0 && aByte % 3 == 0)
			theRules.MouseDown(theRules.ArrowX(theRules.Selected(), aDir), theRules.ArrowY(theRules.Selected(), aDir),
							   Alpha);
		else
			theRules.MouseDown(theRules.CentreX(aCell), theRules.CentreY(aCell), Alpha);
		Check(theRules.Selected() < 0 || theRules.Cells()[theRules.Selected()].bStone, "an empty cell is selected");
		SokobanVerdict_t aVerdict = theRules.Update(25.0f, false);
		Check(!theRules.IsSliding(), "a slide outlasts its time");
		Check(Stones(theRules.Cells()) == theStones, "play changed the number of stones");
		if (aVerdict.bDead)
			theRules.ReloadLevel();
	}
}

void CheckSavedGameLoads(const SokobanMap_t& theMap, const SokobanRules& theRules)
{
	CSerialization aStore;
	theRules.Save(aStore);
	SokobanRules aLoaded(theMap, kTileX, kTileY, kPitch);
	Check(aLoaded.Load(aStore), "a saved game is refused");
	for (size_t aCell = 0; aCell < theRules.Cells().size(); aCell++)
		Check(aLoaded.Cells()[aCell].bStone == theRules.Cells()[aCell].bStone, "a saved game loads back different");
}

void CheckSolution(const SokobanMap_t& theMap)
{
	std::vector<SokobanPush_t> aPushes;
	if (!SolveSokobanMap(theMap, aPushes, kMaxStates))
		return;
	SokobanMap_t aWork = theMap;
	for (size_t aPush = 0; aPush < aPushes.size(); aPush++)
	{
		Check(!JudgeSokobanLevel(aWork).bComplete, "the search goes on past a win");
		const SokobanPush_t& aStep = aPushes[aPush];
		Check(aWork.mCells[aStep.mCell].bStone && aWork.CanPush(aStep.mCell, aStep.mDir), "the search pushes what cannot move");
		aWork.mCells[aStep.mCell].bStone = false;
		aWork.mCells[aWork.Neighbour(aStep.mCell, aStep.mDir)].bStone = true;
		Check(aPush + 1 == aPushes.size() || !JudgeSokobanLevel(aWork).bDead, "the search's way passes a dead level");
	}
	Check(JudgeSokobanLevel(aWork).bComplete, "the search's way does not win");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	Input anInput(theData, theSize);
	// Sides up to 70, past the largest the game takes; the stone and place sprites may be smaller.
	const int aWidth = anInput.Byte() % 71;
	const int aHeight = anInput.Byte() % 71;
	const int aShrink = anInput.Byte();
	SokobanSector_t aSectors[3];
	aSectors[0] = anInput.Sector(aWidth, aHeight);
	aSectors[1] = anInput.Sector(aWidth - (aShrink & 3), aHeight - (aShrink >> 2 & 3));
	aSectors[2] = anInput.Sector(aWidth - (aShrink >> 4 & 3), aHeight - (aShrink >> 6 & 3));

	SokobanMap_t aMap;
	std::string anError;
	if (!DecodeSokobanMap(aSectors[0], aSectors[1], aSectors[2], aMap, anError))
	{
		Check(!anError.empty(), "a refused level without a reason");
		return 0;
	}
	CheckDecoded(aMap, aSectors);
	CheckSolution(aMap);
	SokobanRules aRules(aMap, kTileX, kTileY, kPitch);
	Play(aRules, anInput, Stones(aMap.mCells));
	CheckSavedGameLoads(aMap, aRules);
	return 0;
}
