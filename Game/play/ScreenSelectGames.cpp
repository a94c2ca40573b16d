#include "play/ScreenSelect.h"

#include "play/GameTable.h"
#include "play/PlayHost.h"
#include "play/Player.h"

namespace Fenwix
{

void ScreenSelect::SpawnPuzzle()
{
	if (ActiveEntry() == nullptr)
		return;
	if (ScnObject* aCarried = mPickupObject)
	{
		aCarried->x = aCarried->ox;
		aCarried->y = aCarried->oy;
		aCarried->mObjType = aCarried->mDefObjType;
		aCarried->bOffscreen = false;
		aCarried->mShadowLevel = 0;
		mPickupObject = nullptr;
	}
	ScnFileInfo_s* anEntry = ActiveEntry();
	int aGameID = anEntry->mPuzzleLevel;
	// A game left for later is found again with the state it had.
	CEventListener* aGame = mPlayer->FindPuzzle(aGameID);
	if (aGame != anEntry->mSubEventListener)
		anEntry->mSubGlobalAlpha = 0.0f;
	anEntry->mSubEventListener = aGame;
	if (aGame == nullptr && IsSceneGame(aGameID))
	{
		aGame = MakeGame(aGameID, GameContext_s{mApp, mPlayer, this});
		if (aGame != nullptr)
		{
			mPlayer->mPuzzlesInProgress.push_back(aGame);
			if ((anEntry = ActiveEntry()) != nullptr)
				anEntry->mSubEventListener = aGame;
		}
	}
	MouseMovePanel(0, 0);
	anEntry = ActiveEntry();
	if (anEntry != nullptr && !Host()->IsMenuShown())
		Host()->ShuffleMusic(false, true, anEntry->mFile != nullptr && anEntry->mFile->bRain);
}

} // namespace Fenwix
