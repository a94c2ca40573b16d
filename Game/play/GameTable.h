#ifndef GAME_PLAY_GAMETABLE_H
#define GAME_PLAY_GAMETABLE_H

// The one table from a listener id to the maker of its mini-game or diary puzzle. Everything that
// makes a game from an id goes through it: a scene whose items are found, a loaded profile's games
// in progress, the diary's puzzle pages. It lists only the games the program has, which the
// application registers (application/GameRows.cpp); an id without a row makes nothing, which is
// what the callers do for an unknown id too.

#include <functional>

namespace Fenwix
{

class CEventListener;
class Player;
class ScreenSelect;
class ShellApp;

// What a maker builds a game with: scene games run in the investigation screen, diary games
// belong to the player, who hosts them. The screen may be null (a profile loaded outside a scene episode).
struct GameContext_s
{
	ShellApp* mApp;
	Player* mPlayer;
	ScreenSelect* mScreen;
};

// Builds a game with its listener id and name set, for the caller to own; null when it cannot.
typedef std::function<CEventListener*(const GameContext_s& theContext)> GameMaker;

// The game of theID, or null without a row.
CEventListener* MakeGame(int theID, const GameContext_s& theContext);

// Whether theID is one of the games a scene opens when its items are found (the diary's games and
// every other id are not, whatever the table holds).
bool IsSceneGame(int theID);

// Replaces the row of theID (an empty maker removes it) and returns the row it replaced, so that
// tests can stand a game of their own in for any id and put the table back afterwards.
GameMaker SetGameMaker(int theID, GameMaker theMaker);

// Adds the row of theID unless it has one, which stays (a test's stand-in put in before the
// application registered the program's games).
void AddGameMaker(int theID, GameMaker theMaker);

} // namespace Fenwix

#endif
