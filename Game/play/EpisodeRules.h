#ifndef GAME_PLAY_EPISODERULES_H
#define GAME_PLAY_EPISODERULES_H

// The rules of entering and ending an episode that need no screen: when the page turns, what ends
// an episode and the string ids an episode's messages and diary puzzle are found under.

#include <string>

namespace Fenwix
{

// Whether entering the episode turns the page: not for the chapter-0 episode that follows the
// first scene without a break, and not for the "before the first episode" of a chapter change.
bool EpisodeTurnsPage(int theChapter, int theEpisode);

// String ids of an episode: "CHAPTER_<c>_<e>_" + theSuffix ("OBJECTIVE", "OBJECTIVE_HEADER",
// "CLUE", "COMPLETE"), and "PUZZLE_<c>_<e>", whose text names the episode's diary puzzle.
std::string EpisodeKey(int theChapter, int theEpisode, const char* theSuffix);
std::string EpisodePuzzleKey(int theChapter, int theEpisode);

// What ends the current episode, as it stands when the investigation screen, a finished cut-scene
// or a chapter change asks for the next one.
struct EpisodeEndState_s
{
	bool bMessageBox;        // a message box is open
	bool bSnakesLeft;        // the snake episode with a snake still to catch
	bool bDiaryPuzzle;       // the episode has a diary puzzle
	bool bPuzzlesInProgress; // some game in progress is unsolved
	// The episode's diary puzzle is among the games in progress, or, failing that, some game is.
	bool bPuzzleFound;
	bool bDiaryOpen;
};

enum EpisodeEnd
{
	EPISODE_END_REFUSED,      // a message box is open: nothing changes; ask again once it has closed
	EPISODE_END_NOT_YET,      // nothing changes: snakes are left
	EPISODE_END_WAIT,         // the game is unpaused, and a game or the diary still has to be finished
	EPISODE_END_NEXT,         // the completion message, then the next episode
	EPISODE_END_PUZZLE_DONE,  // the games in progress go and the diary's puzzle page is emptied; then NEXT
	EPISODE_END_OPEN_PUZZLE   // the diary opens on the episode's puzzle, the game paused
};

EpisodeEnd DecideEpisodeEnd(const EpisodeEndState_s& theState);

} // namespace Fenwix

#endif
