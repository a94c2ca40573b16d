/*
 * Runs a stone-pushing puzzle without a walking player: a stone is clicked, then an arrow beside
 * it, and the stone slides one cell. Three pictures of the scene are decoded into a SokobanMap_t,
 * which SokobanRules keeps untouched as the start level beside the grid in play. MouseDown lifts a
 * stone out of the grid and starts the slide; Update sets it down when the slide ends and judges
 * the level, and Sokoban turns that verdict into a failure with a reload or a win. The solver
 * searches the same map with the same push rule and the same verdicts.
 */
#include "minigames/Sokoban.h"

#include "common/Corvane.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "shell/ShellApp.h"

#include <algorithm>
#include <cstdio>

#include <deque>
#include <unordered_map>

namespace Fenwix
{

namespace
{

// A pushed stone slides to its next cell in this many seconds.
const float kSlideTime = 0.2f;

// Left, up, right, down. The opposite of a direction is two entries on, which CanPush relies on,
// and the arrow sprites are numbered in the same order.
const int kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

bool IsMarked(const SokobanSector_t& theSector, int theColumn, int theRow)
{
	// A cell outside the picture counts as unmarked, so a stone or place map may be smaller than
	// the wall map.
	if (theColumn >= theSector.mWidth || theRow >= theSector.mHeight)
		return false;
	return (theSector.mPixels[theColumn + theRow * theSector.mWidth] & 0xFF) > 128;
}

bool CheckSector(const SokobanSector_t& theSector, const char* theName, std::string& theError)
{
	// The signs are tested before the product, since a negative side cast to size_t would become a
	// huge number.
	if (theSector.mWidth >= 0 && theSector.mHeight >= 0 &&
	    theSector.mPixels.size() == static_cast<size_t>(theSector.mWidth) * theSector.mHeight)
		return true;
	theError = std::string("the ") + theName + " map's pixels do not match its size";
	return false;
}

} // namespace

// Column and row are stepped separately so that a move cannot wrap into the next row. On a map 5
// wide, cell 4 has no right neighbour and gives -1, although cell 5 exists.
int SokobanMap_t::Neighbour(int theCell, int theDir) const
{
	int aColumn = theCell % mW + kSteps[theDir][0];
	int aRow = theCell / mW + kSteps[theDir][1];
	if (aColumn < 0 || aColumn >= mW || aRow < 0 || aRow >= mH)
		return -1;
	return aColumn + aRow * mW;
}

bool SokobanMap_t::IsFree(int theCell) const
{
	// Neighbour's -1 is accepted and is not free, so the map's edge acts as a wall. The sign test
	// must stay first, as it guards the index.
	return theCell >= 0 && !mCells[theCell].bWall && !mCells[theCell].bStone;
}

// A push needs the cell ahead free and also the one behind, where a pusher would stand. Whether
// anyone could walk there is not asked. A stone against the left wall can therefore move neither
// left nor right.
bool SokobanMap_t::CanPush(int theCell, int theDir) const
{
	return IsFree(Neighbour(theCell, theDir)) && IsFree(Neighbour(theCell, (theDir + 2) % 4));
}

bool SokobanMap_t::CanMove(int theCell) const
{
	for (int aDir = 0; aDir < 4; ++aDir)
		if (CanPush(theCell, aDir))
			return true;
	return false;
}

bool DecodeSokobanMap(const SokobanSector_t& theWalls, const SokobanSector_t& theStones,
                      const SokobanSector_t& thePlaces, SokobanMap_t& theMap, std::string& theError)
{
	if (!CheckSector(theWalls, "wall", theError) || !CheckSector(theStones, "stone", theError) ||
	    !CheckSector(thePlaces, "place", theError))
		return false;
	// Only the wall map's size is limited here, because it alone sets the size of the level.
	if (theWalls.mWidth < 1 || theWalls.mHeight < 1 || theWalls.mWidth > kSokobanMaxSide ||
	    theWalls.mHeight > kSokobanMaxSide)
	{
		theError = "the wall map is " + std::to_string(theWalls.mWidth) + " by " +
		           std::to_string(theWalls.mHeight) + " pixels";
		return false;
	}
	SokobanMap_t aMap;
	aMap.mW = theWalls.mWidth;
	aMap.mH = theWalls.mHeight;
	int aStones = 0;
	int aPlaces = 0;
	for (int aRow = 0; aRow < aMap.mH; ++aRow)
		for (int aColumn = 0; aColumn < aMap.mW; ++aColumn)
		{
			SokobanCell aCell;
			aCell.bWall = IsMarked(theWalls, aColumn, aRow);
			aCell.bStone = IsMarked(theStones, aColumn, aRow);
			aCell.bLocation = IsMarked(thePlaces, aColumn, aRow);
			if (aCell.bStone && aCell.bWall)
			{
				theError = "a stone lies on the wall at column " + std::to_string(aColumn) + ", row " +
				           std::to_string(aRow);
				return false;
			}
			aStones += aCell.bStone ? 1 : 0;
			aPlaces += aCell.bLocation ? 1 : 0;
			aMap.mCells.push_back(aCell);
		}
	// More stones than places are allowed, fewer are not, since some place would then stay empty
	// for good.
	if (aPlaces == 0 || aStones < aPlaces)
	{
		theError = "the level has " + std::to_string(aStones) + " stones for " + std::to_string(aPlaces) + " places";
		return false;
	}
	// The caller's map is written only here, so a failed decode leaves it as it was.
	theMap = aMap;
	return true;
}

// The group of stones touching theCell through sides, walked until one of them can move.
bool CanFreeSokobanStone(SokobanMap_t& theMap, int theCell)
{
	std::vector<int> aStack(1, theCell);
	// Cells are marked when they are put on the stack, so none is stacked twice and the walk ends.
	// The caller has to clear the marks beforehand, or stones marked by an earlier walk would be
	// passed over.
	theMap.mCells[theCell].bChecked = true;
	while (!aStack.empty())
	{
		int aCell = aStack.back();
		aStack.pop_back();
		// One movable stone is enough for the whole group, as moving it may make room for the
		// others. True therefore does not promise that theCell itself can be brought to a place.
		if (theMap.CanMove(aCell))
			return true;
		for (int aDir = 0; aDir < 4; ++aDir)
		{
			int aNext = theMap.Neighbour(aCell, aDir);
			if (aNext < 0)
				continue;
			SokobanCell& aNextCell = theMap.mCells[aNext];
			if (aNextCell.bStone && !aNextCell.bWall && !aNextCell.bChecked)
			{
				aNextCell.bChecked = true;
				aStack.push_back(aNext);
			}
		}
	}
	return false;
}

// Sets two independent flags. The level is complete when no place lacks a stone; it is dead when a
// stone off its place belongs to a group in which nothing can move, or when four stones form a
// square. Both can hold at once, as when a square of four stones fills four places. The map is not
// const because the group walk writes its marks there.
SokobanVerdict_t JudgeSokobanLevel(SokobanMap_t& theMap)
{
	SokobanVerdict_t aVerdict;
	aVerdict.bComplete = true;
	for (size_t anIndex = 0; anIndex < theMap.mCells.size(); ++anIndex)
	{
		const SokobanCell& aCell = theMap.mCells[anIndex];
		if (aCell.bLocation && !aCell.bStone)
			aVerdict.bComplete = false;
		// Stones on places and stones that can move at once need no group walk.
		if (!aCell.bStone || aCell.bLocation || theMap.CanMove(static_cast<int>(anIndex)))
			continue;
		for (SokobanCell& aClear : theMap.mCells)
			aClear.bChecked = false;
		if (!CanFreeSokobanStone(theMap, static_cast<int>(anIndex)))
			aVerdict.bDead = true;
	}
	// A 2 by 2 block of stones can never be broken up, on places or not.
	for (int aRow = 0; aRow + 1 < theMap.mH; ++aRow)
		for (int aColumn = 0; aColumn + 1 < theMap.mW; ++aColumn)
		{
			int aCell = aColumn + aRow * theMap.mW;
			if (theMap.mCells[aCell].bStone && theMap.mCells[aCell + 1].bStone &&
			    theMap.mCells[aCell + theMap.mW].bStone && theMap.mCells[aCell + theMap.mW + 1].bStone)
				aVerdict.bDead = true;
		}
	return aVerdict;
}

namespace
{

// Writes one character per cell, '1' for a stone. Walls and places do not change during a search,
// so the stones alone tell two states apart. PlaceStones reads the key back into a map of the same
// size.
std::string StoneKey(const SokobanMap_t& theMap)
{
	std::string aKey(theMap.mCells.size(), '0');
	for (size_t anIndex = 0; anIndex < aKey.size(); ++anIndex)
		if (theMap.mCells[anIndex].bStone)
			aKey[anIndex] = '1';
	return aKey;
}

void PlaceStones(SokobanMap_t& theMap, const std::string& theKey)
{
	for (size_t anIndex = 0; anIndex < theKey.size(); ++anIndex)
		theMap.mCells[anIndex].bStone = theKey[anIndex] == '1';
}

// How a state was first reached: the key of the state before it and the push made there.
struct SokobanStep_t
{
	std::string mFrom;
	SokobanPush_t mPush;
};

void TracePushes(const std::unordered_map<std::string, SokobanStep_t>& theSteps, std::string theKey,
                 const std::string& theStart, std::vector<SokobanPush_t>& thePushes)
{
	thePushes.clear();
	// Walks back from the final state and puts each push in front, so the list ends up in playing
	// order. The start state has no push of its own, and the loop stops before looking at it.
	while (theKey != theStart)
	{
		const SokobanStep_t& aStep = theSteps.at(theKey);
		thePushes.insert(thePushes.begin(), aStep.mPush);
		theKey = aStep.mFrom;
	}
}

} // namespace

// Searches breadth first, one push at a time, so the first complete state found takes the fewest
// pushes that avoid a dead level on the way. False means either that no solution was found or that
// theMaxStates was exceeded, and thePushes is then left alone.
bool SolveSokobanMap(const SokobanMap_t& theMap, std::vector<SokobanPush_t>& thePushes, size_t theMaxStates)
{
	SokobanMap_t aWork = theMap;
	const std::string aStart = StoneKey(aWork);
	if (JudgeSokobanLevel(aWork).bComplete)
	{
		thePushes.clear();
		return true;
	}
	std::unordered_map<std::string, SokobanStep_t> aSeen;
	aSeen[aStart] = SokobanStep_t();
	std::deque<std::string> aQueue(1, aStart);
	while (!aQueue.empty())
	{
		// Copied, because pop_front destroys the queue's own string while the loops below still
		// need it.
		const std::string aState = aQueue.front();
		aQueue.pop_front();
		for (int aCell = 0; aCell < static_cast<int>(aState.size()); ++aCell)
			for (int aDir = 0; aDir < 4 && aState[aCell] == '1'; ++aDir)
			{
				// The stones are laid out again for each direction, since the push tried before
				// has moved one in aWork.
				PlaceStones(aWork, aState);
				if (!aWork.CanPush(aCell, aDir))
					continue;
				aWork.mCells[aCell].bStone = false;
				aWork.mCells[aWork.Neighbour(aCell, aDir)].bStone = true;
				std::string aNext = StoneKey(aWork);
				if (aSeen.count(aNext) != 0)
					continue;
				// Recorded before the verdict, so dead states are remembered too and not judged
				// again. They also count towards theMaxStates.
				aSeen[aNext] = SokobanStep_t{aState, SokobanPush_t{aCell, aDir}};
				// A complete level wins even when it is dead as well: the game reloads, then wins.
				SokobanVerdict_t aVerdict = JudgeSokobanLevel(aWork);
				if (aVerdict.bComplete)
				{
					TracePushes(aSeen, aNext, aStart, thePushes);
					return true;
				}
				if (aVerdict.bDead)
					continue;
				if (aSeen.size() > theMaxStates)
					return false;
				aQueue.push_back(aNext);
			}
	}
	return false;
}

// Takes half a tile off the reference point on both axes: with a reference x of 100 and tiles 40
// wide, mX is 80. The one width serves as the tile's height as well.
SokobanRules::SokobanRules(const SokobanMap_t& theMap, int theTileRefX, int theTileRefY, int theTileRefWidth)
    : mMap(theMap), mDX(theTileRefWidth), mDY(theTileRefWidth), mX(theTileRefX - theTileRefWidth / 2),
      mY(theTileRefY - theTileRefWidth / 2)
{
	ReloadLevel();
}

void SokobanRules::ReloadLevel()
{
	mGrid = mMap;
	mSelected = -1;
}

void SokobanRules::Restart()
{
	// A slide still running would later set its stone down in the reloaded grid, leaving one stone
	// too many.
	mSlide.Stop();
	ReloadLevel();
}

// The free directions are worked out once here and stay valid while the stone is selected, because
// each change to the grid either drops the selection or selects anew.
void SokobanRules::SelectCell(int theCell)
{
	mSelected = theCell;
	for (int aDir = 0; aDir < 4; ++aDir)
		bAvailableDir[aDir] = mGrid.CanPush(theCell, aDir);
}

bool SokobanRules::CheckCellPreciese(int theCell)
{
	for (SokobanCell& aCell : mGrid.mCells)
		aCell.bChecked = false;
	mSelected = theCell;
	return CanFreeSokobanStone(mGrid, theCell);
}

int SokobanRules::ArrowX(int theCell, int theDir) const
{
	return CentreX(theCell) + kSteps[theDir][0] * kArrowDistance;
}

int SokobanRules::ArrowY(int theCell, int theDir) const
{
	return CentreY(theCell) + kSteps[theDir][1] * kArrowDistance;
}

bool SokobanRules::MouseDown(int theX, int theY, const SpriteAlpha& theAlpha)
{
	// A second slide before the first ends would leave the first stone in neither cell.
	if (IsSliding())
		return false;
	// Arrows are tried before stones, so a click where an arrow lies over a neighbouring stone
	// pushes instead of selecting.
	for (int aDir = 0; aDir < 4 && mSelected >= 0; ++aDir)
	{
		if (!bAvailableDir[aDir] ||
		    theAlpha(SPRITE_ARROW_LEFT + aDir, theX - ArrowX(mSelected, aDir), theY - ArrowY(mSelected, aDir)) <= 200)
			continue;
		int aTarget = mGrid.Neighbour(mSelected, aDir);
		// During the slide the stone is in no cell of the grid; mTargetStoneCellID remembers where
		// Update has to put it. The selection goes too, which hides the arrows.
		mGrid.mCells[mSelected].bStone = false;
		fStoneX = static_cast<float>(CentreX(mSelected));
		fStoneY = static_cast<float>(CentreY(mSelected));
		fTargetStoneX = static_cast<float>(CentreX(aTarget));
		fTargetStoneY = static_cast<float>(CentreY(aTarget));
		mTargetStoneCellID = aTarget;
		mSelected = -1;
		mSlide.Start(kSlideTime);
		return true;
	}
	// A click that hits neither an arrow nor a stone clears the selection. Where stone pictures
	// overlap, the lowest cell number wins.
	mSelected = -1;
	for (int aCell = 0; aCell < static_cast<int>(mGrid.mCells.size()); ++aCell)
		if (mGrid.mCells[aCell].bStone && theAlpha(SPRITE_STONE, theX - CentreX(aCell), theY - CentreY(aCell)) > 0)
		{
			SelectCell(aCell);
			break;
		}
	return false;
}

SokobanVerdict_t SokobanRules::Update(float theStep, bool theIsMessageBox)
{
	if (theIsMessageBox || !mSlide.RunDown(theStep))
		return SokobanVerdict_t();
	// The stone has to be back in the grid before the level is judged and the pushes from its new
	// cell are worked out. It stays selected, so it can be pushed on without another click.
	mGrid.mCells[mTargetStoneCellID].bStone = true;
	SokobanVerdict_t aVerdict = JudgeSokobanLevel(mGrid);
	SelectCell(mTargetStoneCellID);
	// A dead level is read afresh by the caller after the message, which drops the selection too.
	if (aVerdict.bComplete && !aVerdict.bDead)
		mSelected = -1;
	return aVerdict;
}

void SokobanRules::Save(CSerialization& theStore) const
{
	theStore.Write("mIDName", kIDName);
	theStore.WriteI("mID", kID);
	// A sliding stone is saved in the cell it is heading for. Left out, it would make the stone
	// count differ from the map's, and Load would refuse the state.
	for (int aCell = 0; aCell < static_cast<int>(mGrid.mCells.size()); ++aCell)
		theStore.WriteB(CSerialization::IP("mCells_", aCell),
		                mGrid.mCells[aCell].bStone || (IsSliding() && aCell == mTargetStoneCellID));
}

bool SokobanRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	aReader.Int("mID", kID, kID);
	if (aReader.Text("mIDName") != kIDName)
		aReader.Fail("key \"mIDName\" is not \"sokoban\"");
	SokobanMap_t aLoaded = mMap;
	int aMapStones = 0;
	int aStones = 0;
	for (int aCell = 0; aCell < static_cast<int>(aLoaded.mCells.size()); ++aCell)
	{
		SokobanCell& aLoadedCell = aLoaded.mCells[aCell];
		// The map's own stone is counted before the saved value overwrites it. Walls and places
		// come from mMap and are not read from the store.
		aMapStones += aLoadedCell.bStone ? 1 : 0;
		std::string aKey = CSerialization::IP("mCells_", aCell);
		aLoadedCell.bStone = aReader.Bool(aKey);
		aStones += aLoadedCell.bStone ? 1 : 0;
		if (aLoadedCell.bStone && aLoadedCell.bWall)
			aReader.Fail("key \"" + aKey + "\" puts a stone on a wall");
	}
	if (aStones != aMapStones)
		aReader.Fail("the saved level has " + std::to_string(aStones) + " stones, the map " +
		             std::to_string(aMapStones));
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	// Reached only when each check has passed, so a refused state leaves the grid, slide and
	// selection in play.
	mGrid = aLoaded;
	mSlide.Stop();
	mSelected = -1;
	mLoadError.clear();
	return true;
}

} // namespace Fenwix

namespace Fenwix
{

namespace
{

struct Tint_t
{
	int mR;
	int mG;
	int mB;
};

const Tint_t kUntinted = {255, 255, 255};
const Tint_t kStoneHover = {200, 200, 255};
const Tint_t kArrowHover = {128, 128, 255};

// The hover tests: a stone anywhere its picture shows, an arrow only where it is nearly opaque.
const int kStoneHit = 0;
const int kArrowHit = 200;

// One sprite object serves many cells: it is moved and tinted for each drawing. The tint is put
// back to 255 afterwards so that it does not carry over to the next use, while the position stays
// where it was last drawn.
void DrawSprite(Graphics* g, ScnFile& theScene, ScnObject* theSprite, float theX, float theY, const Tint_t& theTint)
{
	theSprite->x = theX;
	theSprite->y = theY;
	theSprite->mR = theTint.mR;
	theSprite->mG = theTint.mG;
	theSprite->mB = theTint.mB;
	theSprite->Draw(g, theScene.img.get(), &theScene);
	theSprite->mR = 255;
	theSprite->mG = 255;
	theSprite->mB = 255;
}

} // namespace

Sokoban::Sokoban(ShellApp* theApp, MiniGameHost* theHost)
	: RulesSceneGame<SokobanRules>(SokobanRules::kID, SokobanRules::kIDName, theApp, theHost, "sokoban", true,
								   SokobanMap_t(), 0, 0, 0)
{
	GameObjects anObjects(*this);
	ScnObject* const aMaps[3] = {anObjects.Find("MAP_COL"), anObjects.Find("MAP_STONE"), anObjects.Find("MAP_PLACE")};
	ScnObject* aTileRef = anObjects.Find("TILE_REF");
	mStone = anObjects.Find("STONE");
	mStone_selected = anObjects.Find("STONE_SELECTED");
	mStone_placed_selected = anObjects.Find("STONE_PLACED_SELECTED");
	mStone_placed = anObjects.Find("STONE_PLACED");
	// In the order of kSteps, so that an index into mArrow is also a push direction.
	const char* const anArrows[4] = {"ARROW_LEFT", "ARROW_TOP", "ARROW_RIGHT", "ARROW_BOTTOM"};
	for (int aDir = 0; aDir < 4; aDir++)
		mArrow[aDir] = anObjects.Find(anArrows[aDir]);
	mPlace = anObjects.Find("PLACE");
	mPlace_placed = anObjects.Find("PLACE_FULL");
	bBroken = anObjects.IsBroken();
	if (bBroken)
		return;
	for (ScnObject* anObject : {aMaps[0], aMaps[1], aMaps[2], aTileRef, mStone, mStone_selected, mStone_placed_selected,
								mStone_placed, mArrow[0], mArrow[1], mArrow[2], mArrow[3], mPlace, mPlace_placed})
		anObject->bOffscreen = true;
	SokobanMap_t aLevel;
	std::string anError;
	if (!ReadLevel(aMaps, aLevel, anError))
	{
		std::fprintf(stderr, "Scene \"%s\" holds no level its mini-game can play: %s\n", name.c_str(), anError.c_str());
		bBroken = true;
		return;
	}
	// The base class started with an empty map, because the level can be read only once the
	// scene's objects are there. These rules replace that placeholder.
	mRules = SokobanRules(aLevel, static_cast<int>(aTileRef->x), static_cast<int>(aTileRef->y),
						  GetTileWidth(aTileRef->frameID));
}

bool Sokoban::ReadLevel(ScnObject* const (&theMaps)[3], SokobanMap_t& theLevel, std::string& theError)
{
	const int aWidth = GetTileWidth(theMaps[0]->frameID);
	const int aHeight = GetTileHeight(theMaps[0]->frameID);
	// Checked before the pixels are read one by one, so an oversized picture is refused without
	// that work.
	if (aWidth < 1 || aHeight < 1 || aWidth > kSokobanMaxSide || aHeight > kSokobanMaxSide)
	{
		theError = "the wall map is " + std::to_string(aWidth) + " by " + std::to_string(aHeight) + " pixels";
		return false;
	}
	// The stone and place maps are read only where the wall map has cells.
	return DecodeSokobanMap(ReadSector(*theMaps[0], aWidth, aHeight), ReadSector(*theMaps[1], aWidth, aHeight),
							ReadSector(*theMaps[2], aWidth, aHeight), theLevel, theError);
}

SokobanSector_t Sokoban::ReadSector(const ScnObject& theMap, int theWidth, int theHeight)
{
	SokobanSector_t aSector;
	// A picture larger than the wall map is cropped, a smaller one gives a smaller sector whose
	// missing cells count as unmarked.
	aSector.mWidth = std::min(theWidth, GetTileWidth(theMap.frameID));
	aSector.mHeight = std::min(theHeight, GetTileHeight(theMap.frameID));
	for (int aRow = 0; aRow < aSector.mHeight; aRow++)
		for (int aColumn = 0; aColumn < aSector.mWidth; aColumn++)
			aSector.mPixels.push_back(
				static_cast<uint32_t>(GetFrameAlpha(theMap.frameID, aColumn, aRow, img.get(), this, true)));
	return aSector;
}

void Sokoban::Step(float theFrac)
{
	// Update gives a verdict only on the step in which a slide ends, so a message or a win is not
	// raised again on the steps after it.
	SokobanVerdict_t aVerdict = mRules.Update(theFrac, mApp->IsMessageBox());
	if (aVerdict.bDead)
	{
		Fail(SokobanRules::kFailedText, SokobanRules::kFailedHeader);
		mRules.ReloadLevel();
	}
	if (aVerdict.bComplete)
		Win();
}

void Sokoban::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
	if (bBroken)
		return;
	for (int aCell = 0; aCell < static_cast<int>(mRules.Cells().size()); aCell++)
		DrawCell(g, aCell);
	// Arrows come after all the cells so that no stone covers them, and the sliding stone last, as
	// the grid does not hold it and DrawCell cannot show it.
	DrawArrows(g);
	if (mRules.IsSliding())
		DrawSprite(g, *this, mStone, mRules.SlideX(), mRules.SlideY(), kUntinted);
}

void Sokoban::DrawCell(Graphics* g, int theCell)
{
	const SokobanCell& aCell = mRules.Cells()[theCell];
	const int aX = mRules.CentreX(theCell);
	const int aY = mRules.CentreY(theCell);
	if (aCell.bLocation)
		DrawSprite(g, *this, aCell.bStone ? mPlace_placed : mPlace, aX, aY, kUntinted);
	if (!aCell.bStone)
		return;
	// The selected stone has its own picture, drawn shifted, and takes no hover tint.
	if (theCell == mRules.Selected())
	{
		DrawSprite(g, *this, aCell.bLocation ? mStone_placed_selected : mStone_selected,
				   aX + SokobanRules::kSelectedShiftX, aY + SokobanRules::kSelectedShiftY, kUntinted);
		return;
	}
	ScnObject* aStone = aCell.bLocation ? mStone_placed : mStone;
	DrawSprite(g, *this, aStone, aX, aY, IsUnderMouse(aStone, aX, aY, kStoneHit) ? kStoneHover : kUntinted);
}

void Sokoban::DrawArrows(Graphics* g)
{
	const int aSelected = mRules.Selected();
	if (aSelected < 0)
		return;
	for (int aDir = 0; aDir < 4; aDir++)
	{
		if (!mRules.IsAvailable(aDir))
			continue;
		const int aX = mRules.ArrowX(aSelected, aDir);
		const int aY = mRules.ArrowY(aSelected, aDir);
		// The tint uses the same alpha limit of 200 as the click in SokobanRules::MouseDown, so an
		// arrow lights up just where a click would push.
		DrawSprite(g, *this, mArrow[aDir], aX, aY, IsUnderMouse(mArrow[aDir], aX, aY, kArrowHit) ? kArrowHover : kUntinted);
	}
}

bool Sokoban::IsUnderMouse(ScnObject* theSprite, int theX, int theY, int theAbove)
{
	return AlphaFromCentre(*this, theSprite, mMouseX - theX, mMouseY - theY) > theAbove;
}

int Sokoban::SpriteAlpha(int theSprite, int theDX, int theDY)
{
	// Arrow sprites are numbered in a row from SPRITE_ARROW_LEFT, so the difference is the
	// direction.
	ScnObject* aSprite = theSprite == SokobanRules::SPRITE_STONE ? mStone : mArrow[theSprite - SokobanRules::SPRITE_ARROW_LEFT];
	return AlphaFromCentre(*this, aSprite, theDX, theDY);
}

void Sokoban::MouseMove(int x, int y)
{
	// Only remembered here; the hover tints are worked out from it at the next Draw.
	mMouseX = x;
	mMouseY = y;
}

void Sokoban::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	// True means that a push has started, so merely selecting a stone makes no sound.
	if (mRules.MouseDown(x, y, [this](int theSprite, int theDX, int theDY) { return SpriteAlpha(theSprite, theDX, theDY); }))
		mApp->PlaySample(SOUND_SLIDE);
}

void Sokoban::Restart()
{
	mRules.Restart();
}

} // namespace Fenwix
