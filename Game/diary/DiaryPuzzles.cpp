#include "diary/Diary.h"

#include "diary/Puzzle.h"
#include "minigames/Morse.h"
#include "play/GameTable.h"
#include "play/Player.h"
#include "shell/EventListener.h"
#include "shell/ShellApp.h"

namespace Fenwix
{

namespace
{

// The rectangle a picture puzzle's pieces may lie in, made from the page frame P.
enum class Clip
{
	None,
	Page,          // P
	PageShort,     // P without its lowest 50 pixels
	PageWide       // P reaching 20 pixels beyond each side
};

enum class Layout
{
	None,
	Picture,
	Decode
};

// How a diary puzzle sits on its page: its left edge from the flow's middle, the clip rectangles
// when made and at every draw, its layout when made, and how far it moves the flow down.
struct DiaryPuzzlePlace_s
{
	int mID;
	int mLeft;
	Clip mMadeClip;
	Clip mDrawnClip;
	Layout mLayout;
	int mAdvance;
};

const DiaryPuzzlePlace_s PLACES[] = {
	{LISTENER_SUDOKU, 182, Clip::None, Clip::None, Layout::None, 365},
	{LISTENER_MAHJONG, 187, Clip::None, Clip::None, Layout::None, 540},
	{LISTENER_CHECKERS, 165, Clip::None, Clip::None, Layout::None, 331},
	{LISTENER_DANCING_MEN, 200, Clip::Page, Clip::PageWide, Layout::Picture, 255},
	{LISTENER_RAYLOT_MAP, 200, Clip::PageShort, Clip::PageWide, Layout::Picture, 300},
	{LISTENER_DECODE, 200, Clip::Page, Clip::Page, Layout::Decode, 255},
	{LISTENER_MORSE, 200, Clip::Page, Clip::Page, Layout::None, 255},
};

const DiaryPuzzlePlace_s* FindPlace(int theID)
{
	for (const DiaryPuzzlePlace_s& aPlace : PLACES)
		if (aPlace.mID == theID)
			return &aPlace;
	return nullptr;
}

TRect<int> ClipOf(Clip theClip, const TRect<int>& P)
{
	switch (theClip)
	{
	case Clip::Page:
		return P;
	case Clip::PageShort:
		return TRect<int>(P.mX, P.mY, P.mWidth, P.mHeight - 50);
	case Clip::PageWide:
		return TRect<int>(P.mX - 20, P.mY, P.mWidth + 40, P.mHeight);
	case Clip::None:
		break;
	}
	return TRect<int>();
}

// Sets what the page gives a game: its scene's offset and, for the picture puzzles and the Morse
// text, their clip.
void PutOnPage(CEventListener* theGame, const DiaryPuzzlePlace_s& thePlace, Clip theClip, const TRect<int>& theFrame,
			   const TRect<int>& theFlow)
{
	if (ScnFile* aScene = dynamic_cast<ScnFile*>(theGame))
	{
		aScene->mOffsetX = theFlow.mX + theFlow.mWidth / 2 - thePlace.mLeft;
		aScene->mOffsetY = theFlow.mY;
	}
	if (theClip == Clip::None)
		return;
	if (Puzzle* aPuzzle = dynamic_cast<Puzzle*>(theGame))
		aPuzzle->mClipRect = ClipOf(theClip, theFrame);
	else if (Morse* aMorse = dynamic_cast<Morse*>(theGame))
		aMorse->mRules.SetClipRect(ClipOf(theClip, theFrame));
}

} // namespace

void Diary::PlacePuzzle(int theID, const TRect<int>& theFrame, TRect<int>* theFlow)
{
	Player* aPlayer = ThePlayer();
	const DiaryPuzzlePlace_s* aPlace = FindPlace(theID);
	if (aPlayer == nullptr || aPlace == nullptr)
		return;
	CEventListener* aGame = aPlayer->FindPuzzle(theID);
	if (aGame == nullptr)
	{
		aGame = MakeGame(theID, GameContext_s{mApp, aPlayer, nullptr});
		if (aGame == nullptr)
			return;
		PutOnPage(aGame, *aPlace, aPlace->mMadeClip, theFrame, *theFlow);
		if (Puzzle* aPuzzle = dynamic_cast<Puzzle*>(aGame))
		{
			if (aPlace->mLayout == Layout::Picture)
				aPuzzle->InitPuzzleElements();
			else if (aPlace->mLayout == Layout::Decode)
				aPuzzle->InitDecodeElements();
		}
		aPlayer->mPuzzlesInProgress.push_back(aGame);
	}
	PutOnPage(aGame, *aPlace, aPlace->mDrawnClip, theFrame, *theFlow);
	mActiveListeners.push_back(aGame);
	theFlow->mY += aPlace->mAdvance;
	theFlow->mHeight -= aPlace->mAdvance;
}

} // namespace Fenwix
