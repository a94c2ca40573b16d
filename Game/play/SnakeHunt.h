#ifndef GAME_PLAY_SNAKEHUNT_H
#define GAME_PLAY_SNAKEHUNT_H

// The snake episode (chapter 2, episode 8): one snake at a time is listed in the episode's first
// scene; after each find a lightning flash shows the next. "Snake_10" always comes last, and the
// episode ends only once all ten are picked up.

#include <string>
#include <vector>

namespace Fenwix
{

class ScnFile;

const int SNAKE_CHAPTER = 2;
const int SNAKE_EPISODE = 8;
const int SNAKE_COUNT = 10;

bool IsSnakeEpisode(int theChapter, int theEpisode);
// "Snake_<n>".
std::string SnakeName(int theNumber);
// The snakes theFirst to theLast that theFile has and that are not picked up yet.
int SnakesLeft(ScnFile& theFile, int theFirst, int theLast);

// The snake the next flash shows, from whether each of "Snake_2" to "Snake_10" is picked up
// (thePickedUp[0] for "Snake_2"): 10 when it is the last left, else one of 2 to 9 chosen by
// theRandom (any non-negative number); 0 when none is left.
int NextSnake(const std::vector<bool>& thePickedUp, int theRandom);

} // namespace Fenwix

#endif
