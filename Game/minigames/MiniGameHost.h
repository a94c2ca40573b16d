#ifndef GAME_MINIGAMES_MINIGAMEHOST_H
#define GAME_MINIGAMES_MINIGAMEHOST_H

// What a scene mini-game calls on the screen that runs it. The investigation screen is that host
// in the game; the mini-games see only this, so that they build and are tested without the whole
// of chapter play, and tests stand a recording host in for the screen.

namespace Fenwix
{

class MiniGameHost
{
public:
	virtual ~MiniGameHost() {}

	// The win road of the calling game: the host has it solved, ends and detaches it. The game
	// object is deleted only at the player's next step, so the caller may go on using its members
	// after this returns; it is no longer attached then. The arguments change nothing (games pass
	// 0 and true).
	virtual void PuzzleQuit(int theLevel, bool isSolved) = 0;
};

} // namespace Fenwix

#endif
