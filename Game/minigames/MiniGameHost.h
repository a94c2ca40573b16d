#ifndef GAME_MINIGAMES_MINIGAMEHOST_H
#define GAME_MINIGAMES_MINIGAMEHOST_H

// What a scene mini-game calls on the screen that runs it. The investigation screen is that host
// in the game; the mini-games see only this, so that they build and are tested without the whole
// of chapter play, and tests stand a recording host in for the screen.

#include <string>
#include <vector>

namespace Fenwix
{

class CEventListener;
class DiaryPages;

// What a game may read of one scene of the host's episode.
struct EpisodeScene_t
{
	int mClues = 0;                        // items still to find
	int mPuzzleLevel = 0;                  // a mini-game still to open, 0 for none
	const CEventListener* mGame = nullptr; // the mini-game attached to the scene, or null
};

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

	// --- What the story's linked games read and give ---
	// The player has paused play: a game's own clocks stand still.
	virtual bool IsPlayPaused() = 0;
	// The scenes of the episode, in the order of the host's list.
	virtual std::vector<EpisodeScene_t> EpisodeScenes() = 0;
	// Adds theClue to the journal's clue pages.
	virtual void InsertClue(const std::string& theClue) = 0;
	// The one-time tip theTip, shown theDelay seconds from now at the side panel's object
	// thePanelObject (nothing when that tip is pending or was shown before).
	virtual void PanelTip(const std::string& theTip, const char* thePanelObject, float theDelay) = 0;
};

} // namespace Fenwix

#endif
