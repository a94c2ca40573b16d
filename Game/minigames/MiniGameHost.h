#ifndef GAME_MINIGAMES_MINIGAMEHOST_H
#define GAME_MINIGAMES_MINIGAMEHOST_H

// What a scene mini-game calls on the screen that runs it. The investigation screen is that host
// in the game; the mini-games see only this, so that they build and are tested without the whole
// of chapter play, and tests stand a recording host in for the screen.

namespace Fenwix
{

class DiaryPages;

class MiniGameHost
{
public:
	virtual ~MiniGameHost() {}

	// The win road of the calling game: the host has it solved, ends and detaches it. The game
	// object is deleted only at the player's next step, so the caller may go on using its members
	// after this returns; it is no longer attached then. The arguments change nothing (games pass
	// 0 and true).
	virtual void PuzzleQuit(int theLevel, bool isSolved) = 0;

	// The story's hooks of a game tied to the diary (the safe and its sudoku).
	// The diary's contents, where clues and the puzzle page go; null without a diary.
	virtual DiaryPages* Journal() = 0;
	// Pauses play and opens the diary over the screen.
	virtual void ShowDiary() = 0;
	// Ends the game in progress of theID, deleted at the player's next step; nothing without one.
	virtual void ErasePuzzle(int theID) = 0;
};

} // namespace Fenwix

#endif
