#include "play/ScreenSelect.h"

#include "common/Corvane.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "journal/DiaryPages.h"
#include "play/GameTable.h"
#include "play/Player.h"
#include "play/PlayHost.h"
#include "shell/ShellApp.h"

#include <algorithm>
#include <cstdio>

namespace Fenwix
{

namespace
{

// Skipping a game costs this much of the countdown, and is offered only while that much is left.
const float SKIP_SECONDS = 600.0f;

const Color WHITE(255, 255, 255, 255);
const Color HIGHLIGHT_RED(255, 0, 0, 255);

// The object theName of theFile fades in from nothing.
void FadeIn(ScnFile& theFile, const char* theName)
{
	if (ScnObject* anObject = theFile.FindObjByName(theName))
	{
		anObject->mAlpha = 0;
		anObject->flags |= ScnObject::FLAG_FADE_IN;
	}
}

} // namespace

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
	ShuffleSceneMusic();
}

void ScreenSelect::ShuffleSceneMusic()
{
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry != nullptr && !Host()->IsMenuShown())
		Host()->ShuffleMusic(false, true, anEntry->mFile != nullptr && anEntry->mFile->bRain);
}

// The game may call this from inside its own update or input handler: it is only moved to the
// player's erase list, deleted at the player's next step, and the screen's entries are read
// afresh after every message box.
void ScreenSelect::PuzzleQuit(int theLevel, bool isSolved)
{
	CEventListener* aGame = ActiveGame();
	if (aGame == nullptr)
		return;
	ShuffleSceneMusic();
	aGame->SolvePuzzle();
	int aGameID = aGame->mID;
	mApp->PlaySample(SOUND_FOUND);
	// An empty box: the game is drawn at opacity 0 until it has closed.
	mApp->ShowMessage("", "", false);
	mPlayer->ErasePuzzle(aGameID);
	for (ScnFileInfo_s& anEntry : mScreens)
	{
		if (anEntry.mSubEventListener == aGame)
		{
			anEntry.mPuzzleLevel = 0;
			anEntry.mSubEventListener = nullptr;
		}
	}
	ApplyWinEffect(aGameID);
	MouseMove(0, 0);
	if (PlayHost* aHost = Host())
		aHost->ReachedCheckpoint();
}

DiaryPages* ScreenSelect::Journal()
{
	return mPlayer->Journal();
}

void ScreenSelect::ErasePuzzle(int theID)
{
	mPlayer->ErasePuzzle(theID);
}

bool ScreenSelect::IsPlayPaused()
{
	return mPlayer->IsPlayPaused();
}

std::vector<EpisodeScene_t> ScreenSelect::EpisodeScenes()
{
	std::vector<EpisodeScene_t> aScenes;
	for (const ScnFileInfo_s& anEntry : mScreens)
	{
		EpisodeScene_t aScene;
		aScene.mClues = anEntry.mClues;
		aScene.mPuzzleLevel = anEntry.mPuzzleLevel;
		aScene.mGame = anEntry.mSubEventListener;
		aScenes.push_back(aScene);
	}
	return aScenes;
}

void ScreenSelect::InsertClue(const std::string& theClue)
{
	mPlayer->InsertClue(theClue);
}

void ScreenSelect::PanelTip(const std::string& theTip, const char* thePanelObject, float theDelay)
{
	if (ScnObject* anObject = PanelObject(thePanelObject))
		mPlayer->Tip(theTip, static_cast<int>(anObject->x + mMenu->mOffsetX), static_cast<int>(anObject->y), theDelay);
}

void ScreenSelect::ApplyWinEffect(int theGameID)
{
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry == nullptr || anEntry->mFile == nullptr)
		return;
	ScnFile* aFile = anEntry->mFile;
	switch (theGameID)
	{
	case LISTENER_PICKLOCK:
		FadeIn(*aFile, "Chest_Open");
		break;
	case LISTENER_SOKOBAN:
		aFile->bAnimate = true;
		aFile->fAnimateDelay = 2.0f;
		aFile->fAnimateSpeed = 3.0f;
		break;
	case LISTENER_ZODIAC:
		OpenTheWall();
		break;
	case LISTENER_PLUMBER:
		FadeIn(*aFile, "Tunel");
		aFile->fQuakeTime = 5.0f;
		for (int i = 1; i <= 10; i++)
		{
			char aName[32];
			snprintf(aName, sizeof(aName), "Valve_%d_placed", i);
			if (ScnObject* aValve = aFile->FindObjByName(aName))
				aValve->flags |= ScnObject::FLAG_FADE_OUT;
		}
		mApp->PlaySample(SOUND_EARTHQUAKE);
		break;
	default:
		break;
	}
}

// The zodiac opens the way on: the second scene and its game go, and the scene left quakes while
// the wall slides down, finishing only once that is over.
void ScreenSelect::OpenTheWall()
{
	EraseScreen(1);
	mPlayer->ErasePuzzle(LISTENER_SIMON);
	ScnFileInfo_s* anEntry = ActiveEntry();
	if (anEntry == nullptr || anEntry->mFile == nullptr)
		return;
	ScnFile& aFile = *anEntry->mFile;
	if (ScnObject* aWall = aFile.FindObjByName("WALL"))
	{
		aWall->flags |= ScnObject::FLAG_SLIDE_DOWN;
		aWall->fSlideRange = 0.8f;
	}
	aFile.fQuakeTime = 5.0f;
	aFile.HideItems("Skull");
	aFile.fAllItemsFoundDelay = 8.0f;
	mApp->PlaySample(SOUND_EARTHQUAKE);
	bAllCluesFound = true;
}

bool ScreenSelect::CanSkipGame() const
{
	return mPlayer->mTime >= SKIP_SECONDS;
}

bool ScreenSelect::CanSolveLater()
{
	ScnFileInfo_s* anEntry = ActiveEntry();
	return anEntry != nullptr && anEntry->mClues > 0;
}

// Each command stands above the one before it, from the hint button's place up; a command acts on
// a release only when the last drawing found the mouse over it.
void ScreenSelect::DrawGameCommands(Graphics* g)
{
	bSkipHighlight = false;
	bResetHighlight = false;
	bSolveLaterHighlight = false;
	CEventListener* aGame = ActiveGame();
	ScnObject* aHint = PanelObject("Hint_highlight");
	if (aGame == nullptr || bDestinationSelect || !aGame->HaveMenu() || aHint == nullptr)
		return;
	g->SetFont(FONT_CORVANESMALL);
	int aSpacing = static_cast<int>(0.9f * g->GetFont()->GetHeight());
	int y = static_cast<int>(aHint->oy - aSpacing + 10);
	if (CanSkipGame())
		y -= DrawGameCommand(g, "skip_puzzle", y, aSpacing, &bSkipHighlight) + aSpacing / 3;
	if (aGame->CanRestart())
		y -= DrawGameCommand(g, "reset_puzzle", y, aSpacing, &bResetHighlight) + aSpacing / 3;
	if (CanSolveLater())
		DrawGameCommand(g, "solve_later", y, aSpacing, &bSolveLaterHighlight);
	g->SetColor(WHITE);
}

int ScreenSelect::DrawGameCommand(Graphics* g, const char* theText, int y, int theSpacing, bool* theHighlight)
{
	const FenwixString aText = mApp->GetString(theText);
	int aHeight = g->GetWordWrappedHeight(128, aText, theSpacing, nullptr);
	TRect<int> aRect(878, y, 128, aHeight);
	*theHighlight = aRect.Contains(mMouseX, mMouseY);
	g->SetColor(*theHighlight ? HIGHLIGHT_RED : WHITE);
	g->WriteWordWrapped(aRect, aText, theSpacing, 0, nullptr, -1, nullptr);
	return aHeight;
}

void ScreenSelect::RunGameCommands()
{
	bool aSkip = bSkipHighlight;
	bool aSolveLater = bSolveLaterHighlight;
	bool aReset = bResetHighlight;
	bSkipHighlight = bSolveLaterHighlight = bResetHighlight = false;
	if (aSkip && ActiveGame() != nullptr && CanSkipGame())
		SkipGame();
	if (aSolveLater && ActiveGame() != nullptr && CanSolveLater())
		SolveLater();
	if (aReset && ActiveGame() != nullptr && ActiveGame()->CanRestart())
		ResetGame();
}

void ScreenSelect::SkipGame()
{
	const char* aText = mPlayer->bRelaxedMode ? "TIP32_TEXT_NOTIMER" : "TIP32_TEXT";
	if (!mApp->Ask(aText, "TIP32_HEADER"))
		return;
	if (!mPlayer->bRelaxedMode)
		mPlayer->mTime = std::max(0.0f, mPlayer->mTime - SKIP_SECONDS);
	PuzzleQuit(0, true);
}

// The game leaves the scene but stays in progress: the next opening of its id resumes it.
void ScreenSelect::SolveLater()
{
	CEventListener* aGame = ActiveGame();
	mApp->ShowMessage("", "", false);
	for (ScnFileInfo_s& anEntry : mScreens)
	{
		if (anEntry.mSubEventListener == aGame)
			anEntry.mSubEventListener = nullptr;
	}
	ShuffleSceneMusic();
}

void ScreenSelect::ResetGame()
{
	if (!mApp->Ask("TIP33_TEXT", "TIP33_HEADER"))
		return;
	// The box ran steps: a game that ended meanwhile is not restarted.
	if (CEventListener* aGame = ActiveGame())
		aGame->Restart();
}

} // namespace Fenwix
