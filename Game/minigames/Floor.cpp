/*
 * Runs a sliding-block puzzle over several stages and also solves its layouts. Floor reads every
 * stage's scene objects into plain layouts at construction, and FloorRules then works on a copy of
 * the current one: a click takes a block, mouse moves slide it along its one axis, and a key block
 * pushed past its open edge ends the stage or the game. Each rules call returns an event, which
 * Floor turns into sounds, a stage change or the win, copying the positions back onto the scene.
 * Rules and scene share an object's index as its identity. Apart from this, SolveFloorStage
 * searches a layout on whole cells for the shortest way out.
 */
#include "minigames/Floor.h"

#include "common/Corvane.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "core/Common.h"
#include "graphics/Graphics.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameHost.h"
#include "platform/CaseCompare.h"
#include "shell/ShellApp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <unordered_map>
#include <utility>

namespace Fenwix
{

namespace
{

int FloorDivide(int theNumerator, int theDenominator)
{
	// C++ division cuts towards zero, so one is taken off when there is a remainder and the signs
	// differ: -7 / 2 gives -3 and becomes -4, while -8 / 2 stays -4.
	int aQuotient = theNumerator / theDenominator;
	return aQuotient - (theNumerator % theDenominator != 0 && (theNumerator < 0) != (theDenominator < 0));
}

// The whole number nearest to n / d (d above 0), an exact half going down: ceil(n / d - 1/2).
int RoundHalfDown(int theNumerator, int theDenominator)
{
	// With d = 10, n = 5 gives -floor(0 / 20) = 0 and n = 6 gives -floor(-2 / 20) = 1. Halves go
	// down below zero too: n = -5 gives -floor(20 / 20) = -1.
	return -FloorDivide(theDenominator - 2 * theNumerator, 2 * theDenominator);
}

bool IsExit(const FloorObject_t& theObject)
{
	return stricmp(theObject.mName.c_str(), "Exit_left") == 0;
}

// Whether the open ranges (theMin1, theMax1) and (theMin2, theMax2) share any part.
bool Overlaps(int theMin1, int theMax1, int theMin2, int theMax2)
{
	// The comparisons are strict, so ranges that only touch, such as (0, 10) and (10, 20), do not
	// overlap. Blocks lying side by side depend on this.
	return theMin1 < theMax2 && theMin2 < theMax1;
}

} // namespace

FloorRules::FloorRules(const std::array<FloorLayout, kMaxRounds>& theStages) : mStages(theStages)
{
	LoadStage();
}

void FloorRules::LoadStage()
{
	// Rounds count from 1 and mStages from 0. The layout is copied, so the stage as read stays
	// intact for the next restart.
	mObjects = mStages[mRound - 1];
	// The held index belongs to the layout just replaced, so it must not outlive it.
	mHeld = -1;
	SnapTiles();
}

void FloorRules::Restart()
{
	// mRound is left alone, so the player goes back to the start of the current stage and not to
	// the first one.
	LoadStage();
}

void FloorRules::SnapTiles()
{
	// Rounds each block's top left corner, not its centre, to the nearest cell and then rebuilds
	// the centre from it, because a block an even number of cells long has its centre on a cell
	// border. With cells of 100, a corner 140 past the board's left edge goes to column 1 and one
	// at 160 to column 2. Effects keep the place the scene gives them.
	for (FloorObject_t& aBlock : mObjects)
	{
		if (aBlock.bEffect)
			continue;
		int aHalfWidth = aBlock.mWidth / 2;
		int aHalfHeight = aBlock.mHeight / 2;
		int aColumn = RoundHalfDown(aBlock.mX - aHalfWidth - kLeft, kCell);
		int aRow = RoundHalfDown(aBlock.mY - aHalfHeight - kTop, kCell);
		aBlock.mX = aColumn * kCell + kLeft + aHalfWidth;
		aBlock.mY = aRow * kCell + kTop + aHalfHeight;
	}
}

void FloorRules::Take(int theObject, int theX, int theY)
{
	// A negative or too large index and an effect are ignored, so the result of a hit test can be
	// passed in unchecked. A block already in hand stays in hand.
	if (IsHolding() || theObject < 0 || theObject >= static_cast<int>(mObjects.size()) || mObjects[theObject].bEffect)
		return;
	mHeld = theObject;
	mPrevX = theX;
	mPrevY = theY;
	// The distance from the mouse to the block's centre is kept for the whole slide, so the block
	// does not jump to centre itself on the mouse.
	mOffX = mObjects[theObject].mX - theX;
	mOffY = mObjects[theObject].mY - theY;
	// FindRange reads mHeld, so it has to come after the assignment above. One call per take is
	// enough, since no other block moves while this one is held.
	FindRange();
}

// Every other block that shares the held block's row (or column), beyond a few pixels of picture
// overlap, limits the slide on its side.
void FloorRules::FindRange()
{
	const FloorObject_t& aHeld = mObjects[mHeld];
	bool isHorizontal = IsHorizontal(aHeld);
	// The bounds are where the block's edges may go, not its centre; HoldInRange allows for the
	// half length. They start at the board's edges and are only ever narrowed, so a mBoundMax
	// still equal to kRight or kBottom later means that nothing stands in the way.
	mBoundMin = isHorizontal ? kLeft : kTop;
	mBoundMax = isHorizontal ? kRight : kBottom;
	int aHeldCentre = isHorizontal ? aHeld.mX : aHeld.mY;
	int aHeldAcross = isHorizontal ? aHeld.mY : aHeld.mX;
	int aHeldHalf = (isHorizontal ? aHeld.mHeight : aHeld.mWidth) / 2;
	for (size_t i = 0; i < mObjects.size(); ++i)
	{
		const FloorObject_t& anOther = mObjects[i];
		if (static_cast<int>(i) == mHeld || anOther.bEffect)
			continue;
		int anAcross = isHorizontal ? anOther.mY : anOther.mX;
		int anAcrossHalf = (isHorizontal ? anOther.mHeight : anOther.mWidth) / 2;
		// Only the other block's extent is trimmed by kShrink, on both sides. A block that reaches
		// into the held block's lane by kShrink pixels or less therefore does not limit it.
		if (!Overlaps(anAcross - anAcrossHalf + kShrink, anAcross + anAcrossHalf - kShrink, aHeldAcross - aHeldHalf,
		              aHeldAcross + aHeldHalf))
			continue;
		int aCentre = isHorizontal ? anOther.mX : anOther.mY;
		int aHalf = (isHorizontal ? anOther.mWidth : anOther.mHeight) / 2;
		// The nearest block on each side wins. A held block centred at 300 with another centred at
		// 500 and 200 wide gets a mBoundMax of 400, unless a closer one has already lowered it.
		if (aCentre > aHeldCentre && aCentre - aHalf < mBoundMax)
			mBoundMax = aCentre - aHalf;
		else if (aCentre < aHeldCentre && aCentre + aHalf > mBoundMin)
			mBoundMin = aCentre + aHalf;
	}
}

FloorEvent FloorRules::Release()
{
	if (!IsHolding())
		return FloorEvent::kNothing;
	// The block stays at the pixel it has reached, which may be between two cells; only LoadStage
	// snaps blocks to the grid.
	mHeld = -1;
	return FloorEvent::kDropped;
}

FloorEvent FloorRules::MouseMove(int theX, int theY)
{
	if (!IsHolding())
		return FloorEvent::kNothing;
	FloorObject_t& aBlock = mObjects[mHeld];
	FloorEvent anEvent = FloorEvent::kNothing;
	int aHalfWidth = aBlock.mWidth / 2;
	int aHalfHeight = aBlock.mHeight / 2;
	// The block follows the mouse only while the mouse is within the block's thickness across its
	// axis. Outside that strip it stands still but remains in hand.
	if (IsHorizontal(aBlock) && theY > aBlock.mY - aHalfHeight && theY < aBlock.mY + aHalfHeight)
		anEvent = SlideAcross(aBlock, theX);
	else if (!IsHorizontal(aBlock) && theX > aBlock.mX - aHalfWidth && theX < aBlock.mX + aHalfWidth)
		anEvent = SlideDown(aBlock, theY);
	// After kNextStage the layout has been replaced and nothing is held, so aBlock must not be
	// used again and the drop test below must not run.
	if (anEvent != FloorEvent::kNothing)
		return anEvent;
	mPrevX = theX;
	mPrevY = theY;
	if (theX < kLeft || theX > kRight || theY < kTop || theY > kDropBottom)
		return Release();
	return FloorEvent::kNothing;
}

bool FloorRules::HoldInRange(int& theCentre, int theWanted, int theHalf) const
{
	// With bounds 100 to 700 and a half length of 100, a wanted centre of 650 becomes 600 and
	// returns true, while 600 just touches the bound and returns false. A wanted 150 becomes 200
	// and also returns false: only the upper bound reports a stop.
	int aCentre = std::max(theWanted, mBoundMin + theHalf);
	bool isStopped = aCentre + theHalf > mBoundMax;
	theCentre = isStopped ? mBoundMax - theHalf : aCentre;
	return isStopped;
}

FloorEvent FloorRules::SlideAcross(FloorObject_t& theBlock, int theX)
{
	// The key block leaves only when it is pushed beyond the right edge, not when it merely
	// touches it, and only if FindRange found no block on that side.
	bool isStopped = HoldInRange(theBlock.mX, theX + mOffX, theBlock.mWidth / 2);
	if (!isStopped || !theBlock.bKey || mBoundMax != kRight)
		return FloorEvent::kNothing;
	// Nothing stands between the key block and the edge: it leaves.
	if (++mRound > mMaxRounds)
		return FloorEvent::kWon;
	// Loading the stage also lets go of the block. theBlock refers into the old layout and must
	// not be touched after this call.
	LoadStage();
	return FloorEvent::kNextStage;
}

FloorEvent FloorRules::SlideDown(FloorObject_t& theBlock, int theY)
{
	bool isStopped = HoldInRange(theBlock.mY, theY + mOffY, theBlock.mHeight / 2);
	// A key block that moves vertically wins the whole game at the bottom edge whatever the round
	// is; mRound does not advance here.
	return isStopped && theBlock.bKey && mBoundMax == kBottom ? FloorEvent::kWon : FloorEvent::kNothing;
}

bool FloorRules::ObjectTint(int theObject, int& theRed, int& theGreen, int& theBlue) const
{
	if (theObject < 0 || theObject >= static_cast<int>(mObjects.size()))
		return false;
	const FloorObject_t& anObject = mObjects[theObject];
	bool isExit = IsExit(anObject);
	// False means that the object is drawn with its own tint and clip. Of the effects, only the
	// exit gets a tint from the rules.
	if (anObject.bEffect && !isExit)
		return false;
	int aValue = 200;
	// The held block and the exit pulse between 145 and 255 around the resting 200. Key block and
	// exit have green and blue halved below, so a resting key block is 200, 100, 100.
	if (theObject == mHeld || isExit)
		aValue = static_cast<int>(std::sin(3.0f * mClock.Seconds()) * 55.0f) + 200;
	theRed = aValue;
	theGreen = theBlue = anObject.bKey || isExit ? aValue / 2 : aValue;
	return true;
}

std::string FloorRules::InfoText(const std::string& theFloor, const std::string& theRound) const
{
	return theFloor + "\n\n" + FormatFloorRound(theRound, mRound, mMaxRounds);
}

void FloorRules::Save(CSerialization& theStore) const
{
	theStore.WriteI("mRound", mRound);
	theStore.WriteI("mMaxRounds", mMaxRounds);
	// Only positions are stored, under the object's index and with effects included. Sizes, names
	// and flags come from the stage's layout on loading, so the order of the objects in a stage
	// must stay the same for saved games to fit. The block in hand is saved where it is, without
	// the hold.
	for (size_t i = 0; i < mObjects.size(); ++i)
	{
		theStore.WriteI(CSerialization::IP("floor_x", static_cast<int>(i)), mObjects[i].mX);
		theStore.WriteI(CSerialization::IP("floor_y", static_cast<int>(i)), mObjects[i].mY);
	}
}

bool FloorRules::Load(const CSerialization& theStore)
{
	SavedStateReader aReader(theStore);
	// Everything is read into a copy, so a refused state changes nothing here but mLoadError.
	FloorRules aScratch(*this);
	int aRound = aReader.Int("mRound", 1, kMaxRounds);
	// Lower and upper limit are the same, so a state saved with another number of rounds is
	// refused.
	aScratch.mMaxRounds = aReader.Int("mMaxRounds", kMaxRounds, kMaxRounds);
	aScratch.mObjects = mStages[aRound - 1];
	aScratch.mRound = aRound;
	aScratch.mHeld = -1;
	for (size_t i = 0; i < aScratch.mObjects.size() && aReader.Ok(); ++i)
	{
		// Positions are not snapped after loading, because a block may have been put down between
		// cells. The limits keep the sums in CheckBlocks far from overflow.
		aScratch.mObjects[i].mX = aReader.Int(CSerialization::IP("floor_x", static_cast<int>(i)), -32768, 32767);
		aScratch.mObjects[i].mY = aReader.Int(CSerialization::IP("floor_y", static_cast<int>(i)), -32768, 32767);
	}
	if (aReader.Ok())
		aScratch.CheckBlocks(aReader);
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	aScratch.mLoadError.clear();
	*this = aScratch;
	return true;
}

void FloorRules::CheckBlocks(SavedStateReader& theReader) const
{
	for (size_t i = 0; i < mObjects.size(); ++i)
	{
		const FloorObject_t& aBlock = mObjects[i];
		int aHalfWidth = aBlock.mWidth / 2;
		int aHalfHeight = aBlock.mHeight / 2;
		if (aBlock.bEffect)
			continue;
		if (aBlock.mX - aHalfWidth < kLeft || aBlock.mX + aHalfWidth > kRight || aBlock.mY - aHalfHeight < kTop ||
		    aBlock.mY + aHalfHeight > kBottom)
			return theReader.Fail("block " + std::to_string(i) + " lies off the board");
		// Each pair is compared once. Both blocks are trimmed by kShrink here, so a picture
		// overlap of up to twice kShrink is accepted, which covers the overlap FindRange lets a
		// sliding block have.
		for (size_t j = 0; j < i; ++j)
		{
			const FloorObject_t& anOther = mObjects[j];
			int anOtherHalfWidth = anOther.mWidth / 2;
			int anOtherHalfHeight = anOther.mHeight / 2;
			if (!anOther.bEffect &&
			    Overlaps(aBlock.mX - aHalfWidth + kShrink, aBlock.mX + aHalfWidth - kShrink,
			             anOther.mX - anOtherHalfWidth + kShrink, anOther.mX + anOtherHalfWidth - kShrink) &&
			    Overlaps(aBlock.mY - aHalfHeight + kShrink, aBlock.mY + aHalfHeight - kShrink,
			             anOther.mY - anOtherHalfHeight + kShrink, anOther.mY + anOtherHalfHeight - kShrink))
				return theReader.Fail("blocks " + std::to_string(j) + " and " + std::to_string(i) + " overlap");
		}
	}
}

std::string FormatFloorRound(const std::string& theText, int theRound, int theMaxRounds)
{
	std::string aResult;
	int aNumbers = 0;
	for (size_t i = 0; i < theText.size(); ++i)
	{
		// A '%' at the very end sees '\0' as its next character and is copied as it is. With
		// rounds 2 and 3, "%d/%d 100%%" becomes "2/3 100%"; a third "%d" would stay in the text.
		char aNext = i + 1 < theText.size() ? theText[i + 1] : '\0';
		if (theText[i] == '%' && aNext == '%')
		{
			aResult += '%';
			++i;
		}
		else if (theText[i] == '%' && aNext == 'd' && aNumbers < 2)
		{
			aResult += std::to_string(aNumbers++ == 0 ? theRound : theMaxRounds);
			++i;
		}
		else
			aResult += theText[i];
	}
	return aResult;
}

namespace
{

// A block of a layout in cells: it occupies mWidth by mHeight cells from (mColumn, mRow) and moves
// along one axis, its position along that axis held in the search state.
struct GridBlock
{
	// Index in the layout, effects counted, which is what the solution's slides name. It differs
	// from the index in mBlocks as soon as an effect precedes the block.
	int mObject;
	int mColumn, mRow;
	int mWidth, mHeight;
	bool bHorizontal;
};

// Characters are in the order of mBlocks. A std::string can be compared and hashed as it is, which
// lets a state be the key of mCameFrom; a position of 0 is an ordinary character in it.
typedef std::string SearchState; // one position (column or row) per block
typedef std::array<bool, FloorRules::kCells * FloorRules::kCells> CellSet;

// Breadth first over block positions, so the first solved state is reached by the fewest slides;
// each state remembers the state and the slide it came from.
class SlideSearch
{
public:
	std::vector<GridBlock> mBlocks;
	// Index in mBlocks, not in the layout. Solve and IsSolved need it to be set, and ToGrid
	// succeeds only when it is.
	int mKey = -1;

	bool Solve(const SearchState& theStart, std::vector<FloorSlide_t>& theSolution)
	{
		// Entering the start marks it as seen. Its slide of object -1 is a placeholder that never
		// reaches the solution, since the walk back stops at the start.
		mCameFrom[theStart] = {theStart, FloorSlide_t{-1, 0, 0}};
		mQueue.assign(1, theStart);
		while (!mQueue.empty())
		{
			SearchState aState = mQueue.front();
			mQueue.pop_front();
			if (IsSolved(aState))
			{
				GridBlock aKey = At(aState, mKey);
				// The last slide takes the key block to position kCells, just off the board. The
				// earlier slides are found from last to first, so each is inserted at the front.
				theSolution.push_back({aKey.mObject, aKey.bHorizontal ? FloorRules::kCells : aKey.mColumn,
				                       aKey.bHorizontal ? aKey.mRow : FloorRules::kCells});
				for (; aState != theStart; aState = mCameFrom[aState].first)
					theSolution.insert(theSolution.begin(), mCameFrom[aState].second);
				return true;
			}
			for (size_t b = 0; b < mBlocks.size(); ++b)
			{
				Expand(aState, static_cast<int>(b), -1);
				Expand(aState, static_cast<int>(b), 1);
			}
		}
		return false;
	}

	// Queues every new state reached by sliding the block one or more cells in the direction.
	void Expand(const SearchState& theState, int theBlock, int theDirection)
	{
		// The moving block is left out, or it would collide with its own old cells. The others
		// stand still, so one set serves the whole slide.
		CellSet aCells = Occupied(theState, theBlock);
		SearchState aNext = theState;
		for (;;)
		{
			aNext[theBlock] = static_cast<char>(aNext[theBlock] + theDirection);
			GridBlock aMoved = At(aNext, theBlock);
			// The first cell that does not fit ends the slide, since a block cannot jump over
			// another.
			if (!Fits(aMoved, aCells))
				return;
			// A state seen before is not queued again, but the slide goes on: cells further along
			// may still be new.
			if (mCameFrom.count(aNext) != 0)
				continue;
			mCameFrom[aNext] = {theState, FloorSlide_t{aMoved.mObject, aMoved.mColumn, aMoved.mRow}};
			mQueue.push_back(aNext);
		}
	}

	// The cells taken by the blocks other than theSkipped at the state.
	CellSet Occupied(const SearchState& theState, int theSkipped) const
	{
		CellSet aCells = {};
		for (size_t b = 0; b < mBlocks.size(); ++b)
		{
			if (static_cast<int>(b) == theSkipped)
				continue;
			Take(At(theState, static_cast<int>(b)), aCells);
		}
		return aCells;
	}

	// Marks the cells of a block that lies on the board.
	static void Take(const GridBlock& theBlock, CellSet& theCells)
	{
		for (int aRow = theBlock.mRow; aRow < theBlock.mRow + theBlock.mHeight; ++aRow)
			for (int aColumn = theBlock.mColumn; aColumn < theBlock.mColumn + theBlock.mWidth; ++aColumn)
				theCells[aRow * FloorRules::kCells + aColumn] = true;
	}

	GridBlock At(const SearchState& theState, int theBlock) const
	{
		GridBlock aBlock = mBlocks[theBlock];
		(aBlock.bHorizontal ? aBlock.mColumn : aBlock.mRow) = theState[theBlock];
		return aBlock;
	}

	// Whether the block lies on the board clear of the cells taken.
	static bool Fits(const GridBlock& theBlock, const CellSet& theCells)
	{
		// The board limits come first, because the cell index below is valid only for a block that
		// lies on the board.
		if (theBlock.mColumn < 0 || theBlock.mRow < 0 || theBlock.mColumn + theBlock.mWidth > FloorRules::kCells ||
		    theBlock.mRow + theBlock.mHeight > FloorRules::kCells)
			return false;
		for (int aRow = theBlock.mRow; aRow < theBlock.mRow + theBlock.mHeight; ++aRow)
			for (int aColumn = theBlock.mColumn; aColumn < theBlock.mColumn + theBlock.mWidth; ++aColumn)
				if (theCells[aRow * FloorRules::kCells + aColumn])
					return false;
		return true;
	}

	// The key block can slide out: nothing between it and its edge.
	bool IsSolved(const SearchState& theState) const
	{
		GridBlock aKey = At(theState, mKey);
		CellSet aCells = Occupied(theState, mKey);
		// A reference into aKey, so the loop below moves the block that Fits tests. A key block
		// already at its edge leaves the loop nothing to test and counts as solved.
		int& aPosition = aKey.bHorizontal ? aKey.mColumn : aKey.mRow;
		int aLength = aKey.bHorizontal ? aKey.mWidth : aKey.mHeight;
		for (aPosition += 1; aPosition + aLength <= FloorRules::kCells; ++aPosition)
			if (!Fits(aKey, aCells))
				return false;
		return true;
	}

private:
	std::unordered_map<SearchState, std::pair<SearchState, FloorSlide_t>> mCameFrom;
	std::deque<SearchState> mQueue;
};

bool ToGrid(const FloorLayout& theLayout, SlideSearch& theSearch, SearchState& theStart, std::string& theWhy)
{
	CellSet aTaken = {};
	for (size_t i = 0; i < theLayout.size(); ++i)
	{
		const FloorObject_t& anObject = theLayout[i];
		if (anObject.bEffect)
			continue;
		std::string aBlockName = "block " + std::to_string(i);
		int aLeft = anObject.mX - anObject.mWidth / 2 - FloorRules::kLeft;
		int aTop = anObject.mY - anObject.mHeight / 2 - FloorRules::kTop;
		// The layout has to lie on the grid already, as SnapTiles leaves it. A corner a whole
		// number of cells off the board passes this test and is refused by Fits.
		if (anObject.mWidth <= 0 || anObject.mHeight <= 0 || anObject.mWidth % FloorRules::kCell != 0 ||
		    anObject.mHeight % FloorRules::kCell != 0 || aLeft % FloorRules::kCell != 0 || aTop % FloorRules::kCell != 0)
		{
			theWhy = aBlockName + " is not made of whole cells";
			return false;
		}
		GridBlock aBlock = {static_cast<int>(i), aLeft / FloorRules::kCell, aTop / FloorRules::kCell,
		                    anObject.mWidth / FloorRules::kCell, anObject.mHeight / FloorRules::kCell,
		                    FloorRules::IsHorizontal(anObject)};
		if (!theSearch.Fits(aBlock, aTaken))
		{
			theWhy = aBlockName + " is off the board or overlaps another";
			return false;
		}
		// Take does not check the board's limits, so it may only follow a successful Fits.
		theSearch.Take(aBlock, aTaken);
		if (anObject.bKey && theSearch.mKey >= 0)
		{
			theWhy = "more than one key block";
			return false;
		}
		// The size before push_back is the index the key block is about to get.
		if (anObject.bKey)
			theSearch.mKey = static_cast<int>(theSearch.mBlocks.size());
		theSearch.mBlocks.push_back(aBlock);
		theStart += static_cast<char>(aBlock.bHorizontal ? aBlock.mColumn : aBlock.mRow);
	}
	if (theSearch.mKey >= 0)
		return true;
	theWhy = "no key block";
	return false;
}

} // namespace

bool SolveFloorStage(const FloorLayout& theLayout, std::vector<FloorSlide_t>& theSolution, std::string* theWhy)
{
	theSolution.clear();
	SlideSearch aSearch;
	SearchState aStart;
	std::string aWhy;
	if (!ToGrid(theLayout, aSearch, aStart, aWhy))
	{
		if (theWhy != nullptr)
			*theWhy = aWhy;
		// theSolution is empty on either failure, since Solve adds to it only once it has found a
		// way out. theWhy may be null and is written only on failure.
		return false;
	}
	if (aSearch.Solve(aStart, theSolution))
		return true;
	if (theWhy != nullptr)
		*theWhy = "the key block cannot be freed";
	return false;
}

namespace
{

// The board less a few pixels of its frame: blocks are drawn only inside it.
const int kFloorClipX = 123;
const int kFloorClipY = 73;
const int kFloorClipSize = 635;

} // namespace

// ReadStages runs while mRules is still being built, so it may use the scene base but not mRules.
// It leaves the last stage's objects in the scene, which is why ShowStage has to fetch the current
// stage again.
Floor::Floor(ShellApp* theApp, MiniGameHost* theHost)
	: SceneGame(LISTENER_FLOOR, "floor", theApp, theHost, "floor", false), mRules(ReadStages())
{
	ShowStage();
}

std::array<FloorLayout, FloorRules::kMaxRounds> Floor::ReadStages()
{
	std::array<FloorLayout, FloorRules::kMaxRounds> aStages;
	for (int aStage = 1; aStage <= FloorRules::kMaxRounds; ++aStage)
	{
		std::string aMissing;
		if (!FetchDatFile(aStage))
			aMissing = StrFormat("object file \"%s_%d.dat\"", name.c_str(), aStage);
		int aKeys = 0;
		for (const std::unique_ptr<ScnObject>& anObject : objects)
		{
			bool isEffect = (anObject->flags & ScnObject::FLAG_EFFECT) != 0;
			// The animated flag marks the key block, but only on an object that is not an effect.
			// Each stage needs exactly one.
			bool isKey = !isEffect && (anObject->flags & ScnObject::FLAG_ANIMATED) != 0;
			aKeys += isKey;
			// Objects are added in scene order without skipping any, which keeps the layout index
			// equal to the scene index that ShowRules relies on.
			aStages[aStage - 1].push_back({GetTypeName(anObject->type), static_cast<int>(anObject->x),
			                               static_cast<int>(anObject->y), GetTileWidth(anObject->frameID),
			                               GetTileHeight(anObject->frameID), isEffect, isKey});
		}
		// A missing object file is reported as such and not as a missing key block. The loop goes
		// on after an error, so every bad stage is named, and bBroken then turns off mouse input
		// and tinting.
		if (aMissing.empty() && aKeys != 1)
			aMissing = StrFormat("single key block in stage %d", aStage);
		if (aMissing.empty())
			continue;
		std::fprintf(stderr, "Scene \"%s\" has no %s for its mini-game\n", name.c_str(), aMissing.c_str());
		bBroken = true;
	}
	return aStages;
}

void Floor::ShowStage()
{
	if (FetchDatFile(mRules.Round()))
		ShowRules();
}

void Floor::ShowRules()
{
	const FloorLayout& aBlocks = mRules.Objects();
	for (size_t i = 0; i < objects.size() && i < aBlocks.size(); ++i)
	{
		objects[i]->x = static_cast<float>(aBlocks[i].mX);
		objects[i]->y = static_cast<float>(aBlocks[i].mY);
	}
}

void Floor::Step(float theFrac)
{
	mRules.Update(theFrac);
}

void Floor::Draw(Graphics* g)
{
	ScnFile::Draw(g, 0);
}

void Floor::MouseDown(int x, int y, int theClickCount)
{
	if (bBroken)
		return;
	// Clicks alternate between taking and putting down. A click while holding drops the block
	// wherever the mouse is.
	if (mRules.IsHolding())
		OnEvent(mRules.Release());
	else
		mRules.Take(GetObjectAt(x, y, -1, false), x, y);
}

void Floor::MouseMove(int x, int y)
{
	if (bBroken || !mRules.IsHolding())
		return;
	FloorEvent anEvent = mRules.MouseMove(x, y);
	ShowRules();
	OnEvent(anEvent);
}

void Floor::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

void Floor::OnEvent(FloorEvent theEvent)
{
	switch (theEvent)
	{
	case FloorEvent::kNothing:
		break;
	case FloorEvent::kDropped:
		mApp->PlaySample(SOUND_SLIDE);
		break;
	case FloorEvent::kNextStage:
		mApp->PlaySample(SOUND_FOUND);
		// The rules have already moved to the next stage; this fetches its scene objects and lays
		// the rules' snapped positions over them.
		ShowStage();
		break;
	case FloorEvent::kWon:
		Win();
		break;
	}
}

void Floor::Restart()
{
	mRules.Restart();
	ShowStage();
}

std::string Floor::GetInfo()
{
	return mRules.InfoText(mApp->GetString("floor"), mApp->GetString("floor_round"));
}

void Floor::ObjectDrawing(Graphics* g, ScnObject* obj)
{
	int aRed = 0;
	int aGreen = 0;
	int aBlue = 0;
	if (bBroken || obj == nullptr || !mRules.ObjectTint(obj->mID, aRed, aGreen, aBlue))
		return;
	// Blocks are cut off at the inside of the frame. The clip is set only for objects the rules
	// tint, and ObjectDrawn repeats the same test to put back the full 1024 by 768. ObjectTint's
	// answer does not depend on the clock, so the two calls agree.
	g->SetClipRect(kFloorClipX, kFloorClipY, kFloorClipSize, kFloorClipSize);
	obj->mR = aRed;
	obj->mG = aGreen;
	obj->mB = aBlue;
}

void Floor::ObjectDrawn(Graphics* g, ScnObject* obj)
{
	int aRed = 0;
	int aGreen = 0;
	int aBlue = 0;
	if (!bBroken && obj != nullptr && mRules.ObjectTint(obj->mID, aRed, aGreen, aBlue))
		g->SetClipRect(0, 0, 1024, 768);
}

bool Floor::save(CSerialization* theStore)
{
	mRules.Save(*theStore);
	return true;
}

bool Floor::load(CSerialization* theStore)
{
	// The saved round may not be the one on screen, so the stage's objects are fetched again. A
	// refused state is reported and play goes on with the board as it was; the result is true
	// either way.
	if (mRules.Load(*theStore))
		ShowStage();
	else
		ReportRefusedState(mIDName, mRules.LoadError());
	return true;
}

} // namespace Fenwix
