#ifndef GAME_APPLICATION_GAMEROWS_H
#define GAME_APPLICATION_GAMEROWS_H

namespace Fenwix
{

// Puts a row for every mini-game and diary puzzle the program has into the game table
// (play/GameTable.h) where its id has none: a game a test stands in for an id stays. The
// application does this as it is made.
void RegisterGames();

} // namespace Fenwix

#endif
