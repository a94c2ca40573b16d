#ifndef TESTS_SUPPORT_STORYGAMEPLACES_H
#define TESTS_SUPPORT_STORYGAMEPLACES_H

// Where the story opens each scene game, read from the story script.

#include <ostream>
#include <vector>

namespace Fenwix
{
namespace Test
{

// The first episode that gives a scene the game theID.
struct GamePlace_t
{
	int mID;
	int mChapter;
	int mEpisode;
};

// Parameterised tests show the place.
void PrintTo(const GamePlace_t& thePlace, std::ostream* theStream);

// Every game of the story once, at its first place, in the story's order.
std::vector<GamePlace_t> StoryGamePlaces();
// The place of the game theID; mID is -1 when the story opens no such game.
GamePlace_t StoryGamePlace(int theID);

// An episode played in the investigation screen, not a cut-scene or a passage to the next one.
bool IsSceneEpisode(int theChapter, int theEpisode);
// The episode after the last cut-scene that dropped the screen, up to theEpisode: the first of
// the episodes that build theEpisode's screen.
int FirstEpisodeOfScreen(int theChapter, int theEpisode);

} // namespace Test
} // namespace Fenwix

#endif
