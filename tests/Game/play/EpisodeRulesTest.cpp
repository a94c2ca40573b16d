/*
 * Checks the episode rules as plain functions, with no fixture, window or profile behind them:
 * which episodes turn the page, how text keys are put together, and what a given state leads to at
 * an episode's end. The first and last tests walk a table of inputs and expected answers, and a
 * failure prints the case's numbers or its reason.
 */
#include "play/EpisodeRules.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

TEST(EpisodeRulesTest, EveryEpisodeTurnsThePageButTwo)
{
	// 1/2 stands beside 0/2 to show that the chapter counts too, not the episode alone. The -1
	// rows have no episode and turn nothing.
	const struct
	{
		int mChapter;
		int mEpisode;
		bool bTurns;
	} aCases[] = {{0, 0, true}, {0, 1, true}, {0, 2, false}, {0, 3, true}, {1, 2, true},
	              {1, -1, false}, {3, -1, false}, {-1, -1, false}};
	for (const auto& aCase : aCases)
		EXPECT_EQ(EpisodeTurnsPage(aCase.mChapter, aCase.mEpisode), aCase.bTurns)
		    << aCase.mChapter << "/" << aCase.mEpisode;
}

TEST(EpisodeRulesTest, KeysNameChapterAndEpisode)
{
	EXPECT_EQ(EpisodeKey(0, 1, "OBJECTIVE"), "CHAPTER_0_1_OBJECTIVE");
	EXPECT_EQ(EpisodeKey(4, 10, "OBJECTIVE_HEADER"), "CHAPTER_4_10_OBJECTIVE_HEADER");
	// The number is written with its sign, so -1 follows the underscore as "_-1".
	EXPECT_EQ(EpisodeKey(1, -1, "COMPLETE"), "CHAPTER_1_-1_COMPLETE");
	EXPECT_EQ(EpisodePuzzleKey(2, 3), "PUZZLE_2_3");
}

TEST(EpisodeRulesTest, AnEpisodeEndsOnceItsGamesAndDiaryPuzzleAreDone)
{
	// Fields: message box, snakes left, diary puzzle, unsolved game, puzzle found, diary open.
	const struct
	{
		// Filled by position, so a swapped pair of flags would still compile. With a diary puzzle
		// due, no box or snakes and the diary closed, the rows run: not found opens it, found but
		// unsolved waits, found and solved is done.
		EpisodeEndState_s mState;
		EpisodeEnd mEnd;
		const char* mWhy;
	} aCases[] = {
		{{true, false, false, false, false, false}, EPISODE_END_REFUSED, "a message box is open"},
		{{true, true, true, true, true, true}, EPISODE_END_REFUSED, "the box is asked about first"},
		{{false, true, false, false, false, false}, EPISODE_END_NOT_YET, "snakes are left"},
		{{false, false, false, false, false, false}, EPISODE_END_NEXT, "nothing to finish"},
		{{false, false, false, false, true, false}, EPISODE_END_NEXT, "solved games are no obstacle"},
		{{false, false, false, true, true, false}, EPISODE_END_WAIT, "a scene's game is unsolved"},
		{{false, false, true, false, false, false}, EPISODE_END_OPEN_PUZZLE, "the diary puzzle is still to do"},
		{{false, false, true, false, false, true}, EPISODE_END_WAIT, "the diary is open on it"},
		{{false, false, true, true, true, false}, EPISODE_END_WAIT, "the diary puzzle is being solved"},
		{{false, false, true, false, true, false}, EPISODE_END_PUZZLE_DONE, "the diary puzzle is solved"},
		{{false, false, true, true, true, true}, EPISODE_END_WAIT, "an unsolved game in the open diary"},
	};
	for (const auto& aCase : aCases)
		EXPECT_EQ(DecideEpisodeEnd(aCase.mState), aCase.mEnd) << aCase.mWhy;
}

} // namespace
