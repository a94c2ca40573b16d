#ifndef GAME_APPLICATION_GAMEROWS_H
#define GAME_APPLICATION_GAMEROWS_H

namespace Fenwix
{

// Puts a row for every mini-game and diary puzzle the program has into the game table
// (play/GameTable.h), replacing any row of the same id. The application does this as it is made,
// so a test that stands a game of its own in for an id does so after that.
void RegisterGames();

} // namespace Fenwix

#endif
