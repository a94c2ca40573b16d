#include "application/GameRows.h"

#include "diary/Puzzle.h"
#include "minigames/Artefact.h"
#include "minigames/Checkers.h"
#include "minigames/Domino.h"
#include "minigames/Floor.h"
#include "minigames/Hanoi_Towers.h"
#include "minigames/Mahjong.h"
#include "minigames/Miner.h"
#include "minigames/Morse.h"
#include "minigames/Picklock.h"
#include "minigames/Plumber.h"
#include "minigames/Prism.h"
#include "minigames/Safe.h"
#include "minigames/Simon.h"
#include "minigames/Sokoban.h"
#include "minigames/Sudoku.h"
#include "minigames/Word.h"
#include "minigames/Zodiac.h"
#include "play/GameTable.h"
#include "play/Player.h"
#include "play/ScreenSelect.h"
#include "shell/EventListener.h"
#include "shell/ShellApp.h"

namespace Fenwix
{

namespace
{

// The diary's picture and decode puzzles: the scene, then the id and name the diary knows them by.
GameMaker PuzzleMaker(const char* theScene, int theID, const char* theName)
{
	return [=](const GameContext_s& theContext) -> CEventListener* {
		Puzzle* aPuzzle = new Puzzle(theContext.mApp, theScene);
		aPuzzle->mID = theID;
		aPuzzle->mIDName = theName;
		return aPuzzle;
	};
}

// A game played over a scene of the investigation screen, which hosts it.
template <class Game>
CEventListener* MakeSceneGame(const GameContext_s& theContext)
{
	return new Game(theContext.mApp, theContext.mScreen);
}

// A game played on a page of the diary, hosted by the player whose game in progress it is.
template <class Game>
CEventListener* MakeDiaryGame(const GameContext_s& theContext)
{
	return new Game(theContext.mApp, theContext.mPlayer);
}

// The peg solitaire has no listener name of its own: it gets the one the diary finds it by.
CEventListener* MakeCheckers(const GameContext_s& theContext)
{
	CEventListener* aGame = MakeDiaryGame<Checkers>(theContext);
	aGame->mIDName = "checkers";
	return aGame;
}

// The Morse text is the string table's, also for a game a profile restores: its save brings the
// text it was played with, and a refused save leaves the game as the diary would have made it.
CEventListener* MakeMorse(const GameContext_s& theContext)
{
	return new Morse(theContext.mApp, theContext.mPlayer, theContext.mApp->GetString("morse_text"));
}

} // namespace

void RegisterGames()
{
	const std::pair<int, GameMaker> aRows[] = {
		{LISTENER_HANOI_TOWERS, MakeSceneGame<HanoiTowers>},
		{LISTENER_FLOOR, MakeSceneGame<Floor>},
		{LISTENER_DOMINO, MakeSceneGame<Domino>},
		{LISTENER_ARTEFACT, MakeSceneGame<Artefact>},
		{LISTENER_SOKOBAN, MakeSceneGame<Sokoban>},
		{LISTENER_WORD, MakeSceneGame<Word>},
		{LISTENER_MINER, MakeSceneGame<Miner>},
		{LISTENER_PRISM, MakeSceneGame<Prism>},
		{LISTENER_PLUMBER, MakeSceneGame<Plumber>},
		{LISTENER_SAFE, MakeSceneGame<Safe>},
		{LISTENER_SUDOKU, MakeDiaryGame<Sudoku>},
		{LISTENER_PICKLOCK, MakeSceneGame<Picklock>},
		{LISTENER_CHECKERS, MakeCheckers},
		{LISTENER_SIMON, MakeSceneGame<Simon>},
		{LISTENER_ZODIAC, MakeSceneGame<Zodiac>},
		{LISTENER_MAHJONG, MakeDiaryGame<Mahjong>},
		{LISTENER_MORSE, MakeMorse},
		{LISTENER_DANCING_MEN, PuzzleMaker("puzzle_dancing_men", LISTENER_DANCING_MEN, "dancing_men")},
		{LISTENER_DECODE, PuzzleMaker("decode", LISTENER_DECODE, "decode")},
		{LISTENER_RAYLOT_MAP, PuzzleMaker("raylot_map", LISTENER_RAYLOT_MAP, "raylot_map")},
	};
	for (const std::pair<int, GameMaker>& aRow : aRows)
		AddGameMaker(aRow.first, aRow.second);
}

} // namespace Fenwix
