/*
 * Plays peg solitaire: CheckersRules holds the board, the peg in hand and a stack of earlier
 * boards, while Checkers turns mouse events into calls on it and draws the result. A move spans
 * two calls: PickUp stores the board and empties the hole, then PutDown completes a jump or leaves
 * it to ReturnPeg to restore the peg and drop the stored board. While a peg is in hand, the board
 * is therefore one peg short and the newest undo entry belongs to an unfinished move, which Save,
 * SolvePuzzle and IsPuzzleSolved allow for.
 */
#include "minigames/Checkers.h"

#include "common/Corvane.h"
#include "common/SavedStateReader.h"
#include "common/Serialize.h"
#include "minigames/MiniGameFrame.h"
#include "shell/ShellApp.h"

#include <cstdint>
#include <cstdlib>

namespace Fenwix
{

namespace
{

const int kOriginX = 43;
const int kOriginY = 49;
// A point 19 px straight across from a centre hits (361), one 20 px away misses (400). Holes are
// 40 px apart across, so these circles never overlap sideways, but rows can be 35 to 41 px apart,
// so a point between two rows may hit both holes.
const int kHitDistanceSquared = 399;
const int kCentre = 3;
const int kMaxPegs = 32;
// Every accepted jump removes a peg, so a game holds at most 31 undo boards.
const int kMaxUndo = kMaxPegs - 1;

// Tests one coordinate only; a cell is off the cross when both its column and its row pass. That
// cuts four 2 by 2 blocks, 49 - 16 = 33 holes.
bool IsCorner(int theIndex)
{
	return theIndex <= 1 || theIndex >= 5;
}

// Two places along a row, a column or a diagonal.
bool IsJump(int theDX, int theDY)
{
	int aDX = std::abs(theDX);
	int aDY = std::abs(theDY);
	return (aDX == 2 && (aDY == 0 || aDY == 2)) || (aDX == 0 && aDY == 2);
}

// Gives -1, 0 or 1. Added to the start of a jump, it yields the cell in the middle: from column 5
// to column 3 the difference is -2, so the jumped column is 5 - 1 = 4.
int Sign(int theValue)
{
	return (theValue > 0) - (theValue < 0);
}

std::string UndoName(int theIndex)
{
	return "checkers_undo_" + std::to_string(theIndex);
}

} // namespace

CheckersRules::CheckersRules() : mSelected(-1)
{
	Restart();
}

// Also supplies the hidden flags for LoadBoard, since saved games carry only the pegs.
CheckersRules::StoredField CheckersRules::FreshBoard()
{
	StoredField aBoard;
	for (int anX = 0; anX < kSize; anX++)
		for (int aY = 0; aY < kSize; aY++)
		{
			aBoard.field[anX][aY].bHidden = IsCorner(anX) && IsCorner(aY);
			aBoard.field[anX][aY].bDraught = !aBoard.field[anX][aY].bHidden;
		}
	aBoard.field[kCentre][kCentre].bDraught = false;
	return aBoard;
}

void CheckersRules::Restart()
{
	mBoard = FreshBoard();
	mSelected = -1;
	mUndo.clear();
}

void CheckersRules::HoleCentre(int theX, int theY, int* theCentreX, int* theCentreY)
{
	*theCentreX = kOriginX + 40 * theX;
	*theCentreY = kOriginY + 38 * theY + (theY == 2 ? 3 : 0) + (theY == 6 ? 1 : 0);
}

bool CheckersRules::IsHit(int theX, int theY, int theHoleX, int theHoleY)
{
	int aCentreX = 0;
	int aCentreY = 0;
	HoleCentre(theHoleX, theHoleY, &aCentreX, &aCentreY);
	// Widened to 64 bits because the square of a distance above 46340 px no longer fits an int.
	int64_t aDX = static_cast<int64_t>(theX) - aCentreX;
	int64_t aDY = static_cast<int64_t>(theY) - aCentreY;
	return aDX * aDX + aDY * aDY <= kHitDistanceSquared;
}

bool CheckersRules::FindHole(int theX, int theY, bool theWithPeg, int* theHoleX, int* theHoleY) const
{
	// Where two holes are both within reach, the upper one wins, as rows are scanned from the top.
	// Only holes in the wanted state count, so a full hole does not block an empty one below it.
	for (int aY = 0; aY < kSize; aY++)
		for (int anX = 0; anX < kSize; anX++)
		{
			const CheckersField_t& aField = mBoard.field[anX][aY];
			if (!aField.bHidden && aField.bDraught == theWithPeg && IsHit(theX, theY, anX, aY))
			{
				*theHoleX = anX;
				*theHoleY = aY;
				return true;
			}
		}
	return false;
}

bool CheckersRules::PickUp(int theX, int theY)
{
	int anX = 0;
	int aY = 0;
	if (mSelected >= 0 || IsPuzzleSolved() || !FindHole(theX, theY, true, &anX, &aY))
		return false;
	// The board is stored before the hole is emptied, so the undo entry still shows the peg in its
	// place.
	mUndo.push_back(mBoard);
	// Packs the hole into one number: column 2, row 3 becomes 3 * 7 + 2 = 23, and PutDown gets 23
	// % 7 = 2 and 23 / 7 = 3 back.
	mSelected = aY * kSize + anX;
	mBoard.field[anX][aY].bDraught = false;
	return true;
}

CheckersRules::PutDown_t CheckersRules::PutDown(int theX, int theY)
{
	if (mSelected < 0)
		return kNoPegInHand;
	int aFromX = mSelected % kSize;
	int aFromY = mSelected / kSize;
	int anX = 0;
	int aY = 0;
	// The peg's own hole counts as empty here; dropping it there gives a distance of 0, which is
	// no jump, so the peg goes back.
	if (FindHole(theX, theY, false, &anX, &aY))
	{
		int aDX = anX - aFromX;
		int aDY = aY - aFromY;
		if (IsJump(aDX, aDY))
		{
			CheckersField_t& aJumped = mBoard.field[aFromX + Sign(aDX)][aFromY + Sign(aDY)];
			// A diagonal can cross a cut-out corner: from (0, 2) to (2, 0) the middle is (1, 1),
			// which is hidden and cannot be jumped.
			if (!aJumped.bHidden && aJumped.bDraught)
			{
				aJumped.bDraught = false;
				mBoard.field[anX][aY].bDraught = true;
				mSelected = -1;
				// The entry that PickUp pushed stays on the stack and becomes this move's undo
				// board.
				return kJumped;
			}
		}
	}
	ReturnPeg();
	return kReturned;
}

// Needs a peg in hand: it undoes PickUp, and the entry popped must be the one PickUp pushed.
void CheckersRules::ReturnPeg()
{
	mBoard.field[mSelected % kSize][mSelected / kSize].bDraught = true;
	mSelected = -1;
	mUndo.pop_back();
}

bool CheckersRules::IsPuzzleSolved() const
{
	// The test for an empty hand matters with two pegs left: lifting one leaves a count of 1
	// although the game is not over.
	return mSelected < 0 && DraughtsLeft() == 1;
}

void CheckersRules::SolvePuzzle()
{
	// Done first so that the undo entry of the unfinished move does not remain; entries of
	// completed moves are kept.
	if (mSelected >= 0)
		ReturnPeg();
	for (int anX = 0; anX < kSize; anX++)
		for (int aY = 0; aY < kSize; aY++)
			mBoard.field[anX][aY].bDraught = false;
	mBoard.field[kCentre][kCentre].bDraught = true;
}

bool CheckersRules::IsDraught(int theX, int theY) const
{
	return theX >= 0 && theX < kSize && theY >= 0 && theY < kSize && mBoard.field[theX][theY].bDraught;
}

bool CheckersRules::IsHidden(int theX, int theY) const
{
	return theX < 0 || theX >= kSize || theY < 0 || theY >= kSize || mBoard.field[theX][theY].bHidden;
}

int CheckersRules::CountPegs(const StoredField& theBoard)
{
	int aCount = 0;
	for (int anX = 0; anX < kSize; anX++)
		for (int aY = 0; aY < kSize; aY++)
			aCount += theBoard.field[anX][aY].bDraught ? 1 : 0;
	return aCount;
}

int CheckersRules::DraughtsLeft() const
{
	return CountPegs(mBoard);
}

void CheckersRules::SaveBoard(CSerialization& theStore, const std::string& theName, const StoredField& theBoard)
{
	for (int anX = 0; anX < kSize; anX++)
		for (int aY = 0; aY < kSize; aY++)
			theStore.WriteB(CSerialization::IP2(theName.c_str(), anX, aY), theBoard.field[anX][aY].bDraught);
}

void CheckersRules::Save(CSerialization& theStore) const
{
	// A peg in hand goes back into its hole, and the undo entry of its pick-up with it.
	StoredField aBoard = mBoard;
	size_t anUndoCount = mUndo.size();
	if (mSelected >= 0)
	{
		// Works on the copy, so saving in the middle of a move leaves the peg in the player's
		// hand.
		aBoard.field[mSelected % kSize][mSelected / kSize].bDraught = true;
		anUndoCount--;
	}
	theStore.WriteI("checkers_undo_size", static_cast<int>(anUndoCount));
	for (size_t anIndex = 0; anIndex < anUndoCount; anIndex++)
		SaveBoard(theStore, UndoName(static_cast<int>(anIndex)), mUndo[anIndex]);
	SaveBoard(theStore, "checkers", aBoard);
}

// Reports problems through the reader and returns a board in either case; the caller must look at
// Ok() before using it.
CheckersRules::StoredField CheckersRules::LoadBoard(SavedStateReader& theReader, const std::string& theName)
{
	StoredField aBoard = FreshBoard();
	for (int anX = 0; anX < kSize; anX++)
		for (int aY = 0; aY < kSize; aY++)
		{
			CheckersField_t& aField = aBoard.field[anX][aY];
			aField.bDraught = theReader.Bool(CSerialization::IP2(theName.c_str(), anX, aY));
			if (aField.bDraught && aField.bHidden)
				theReader.Fail("\"" + theName + "\" has a peg outside the board");
		}
	int aPegs = CountPegs(aBoard);
	if (aPegs < 1 || aPegs > kMaxPegs)
		theReader.Fail("\"" + theName + "\" holds " + std::to_string(aPegs) + " pegs");
	return aBoard;
}

bool CheckersRules::Load(const CSerialization& theStore)
{
	// Everything is read into locals first, so a failure halfway leaves the game in progress as it
	// was.
	SavedStateReader aReader(theStore);
	int anUndoCount = aReader.Int("checkers_undo_size", 0, kMaxUndo);
	std::vector<StoredField> anUndo;
	for (int anIndex = 0; anIndex < anUndoCount && aReader.Ok(); anIndex++)
		anUndo.push_back(LoadBoard(aReader, UndoName(anIndex)));
	StoredField aBoard = LoadBoard(aReader, "checkers");
	if (!aReader.Ok())
	{
		mLoadError = aReader.Error();
		return false;
	}
	mBoard = aBoard;
	mUndo.swap(anUndo);
	// Save writes a peg in hand back into its hole, so a loaded game starts with an empty hand.
	mSelected = -1;
	mLoadError.clear();
	return true;
}

Checkers::Checkers(ShellApp* theApp, MiniGameHost* theHost)
	: CEventListener(LISTENER_CHECKERS), ScnFile(theApp, "Checkers", false, false, false), mHost(theHost)
{
	GameObjects anObjects(*this);
	mDraught = anObjects.Find("draught");
}

// Moves the single peg object and draws it at once, so one picture serves for all pegs.
void Checkers::DrawPeg(Graphics* g, int theX, int theY)
{
	mDraught->x = static_cast<float>(theX);
	mDraught->y = static_cast<float>(theY);
	mDraught->Draw(g, img.get(), this);
}

void Checkers::Draw(Graphics* g)
{
	if (mDraught == nullptr)
	{
		ScnFile::Draw(g, 0);
		return;
	}
	// The scene would draw the peg picture once more wherever it was drawn last.
	mDraught->bOffscreen = true;
	ScnFile::Draw(g, 0);
	for (int aY = 0; aY < CheckersRules::kSize; aY++)
		for (int anX = 0; anX < CheckersRules::kSize; anX++)
		{
			if (!mRules.IsDraught(anX, aY))
				continue;
			int aCentreX = 0;
			int aCentreY = 0;
			CheckersRules::HoleCentre(anX, aY, &aCentreX, &aCentreY);
			DrawPeg(g, aCentreX, aCentreY);
		}
	// Drawn last so that the carried peg covers the others. The mouse position is in screen
	// coordinates and has to be brought to the game's origin like the hole centres.
	if (mRules.Selected() >= 0)
		DrawPeg(g, mPX - mOffsetX, mPY - mOffsetY);
}

void Checkers::MouseMove(int x, int y)
{
	mPX = x;
	mPY = y;
}

void Checkers::MouseDrag(int x, int y)
{
	MouseMove(x, y);
}

void Checkers::MouseDown(int x, int y, int theClickCount)
{
	if (mDraught == nullptr || !mRules.PickUp(x - mOffsetX, y - mOffsetY))
		return;
	// Without this the peg would be drawn at an older mouse position until the next move event.
	mPX = x;
	mPY = y;
	mApp->PlaySample(SOUND_BTN);
}

void Checkers::MouseUp(int x, int y, int theClickCount)
{
	// Needs no test for the peg picture: without it MouseDown lifts nothing, and PutDown answers
	// kNoPegInHand.
	if (mRules.PutDown(x - mOffsetX, y - mOffsetY) == CheckersRules::kJumped)
		mApp->PlaySample(SOUND_SWING);
}

bool Checkers::IsPuzzleSolved()
{
	return mDraught == nullptr || mRules.IsPuzzleSolved();
}

void Checkers::SolvePuzzle()
{
	mRules.SolvePuzzle();
}

void Checkers::Restart()
{
	mRules.Restart();
}

bool Checkers::save(CSerialization* theStore)
{
	mRules.Save(*theStore);
	return true;
}

bool Checkers::load(CSerialization* theStore)
{
	if (!mRules.Load(*theStore))
		ReportRefusedState(mIDName, mRules.LoadError());
	return true;
}

} // namespace Fenwix
