/*
 * Works from its arguments alone, keeping no state. DecideEpisodeEnd ranks the flags: the first
 * test that matches decides, so the order of the tests is the rule.
 */
#include "play/EpisodeRules.h"

#include <cstdio>

namespace Fenwix
{

bool EpisodeTurnsPage(int theChapter, int theEpisode)
{
	return !(theChapter == 0 && theEpisode == 2) && theEpisode != -1;
}

std::string EpisodeKey(int theChapter, int theEpisode, const char* theSuffix)
{
	char aKey[64];
	snprintf(aKey, sizeof(aKey), "CHAPTER_%d_%d_", theChapter, theEpisode);
	return aKey + std::string(theSuffix);
}

std::string EpisodePuzzleKey(int theChapter, int theEpisode)
{
	char aKey[64];
	snprintf(aKey, sizeof(aKey), "PUZZLE_%d_%d", theChapter, theEpisode);
	return aKey;
}

EpisodeEnd DecideEpisodeEnd(const EpisodeEndState_s& s)
{
	if (s.bMessageBox)
		return EPISODE_END_REFUSED;
	if (s.bSnakesLeft)
		return EPISODE_END_NOT_YET;
	// Without a diary puzzle an unsolved game still holds the episode: both ways on from here then
	// end in EPISODE_END_WAIT.
	if (!s.bDiaryPuzzle && !s.bPuzzlesInProgress)
		return EPISODE_END_NEXT;
	if (s.bPuzzleFound)
		return s.bPuzzlesInProgress ? EPISODE_END_WAIT : EPISODE_END_PUZZLE_DONE;
	if (s.bDiaryOpen || !s.bDiaryPuzzle)
		return EPISODE_END_WAIT;
	return EPISODE_END_OPEN_PUZZLE;
}

} // namespace Fenwix
