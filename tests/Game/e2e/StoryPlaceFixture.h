#ifndef TESTS_GAME_E2E_STORYPLACEFIXTURE_H
#define TESTS_GAME_E2E_STORYPLACEFIXTURE_H

// Profiles for the built game crafted by the game in the test's own process: the menu's player
// brought into a story episode's investigation screen or into a mini-game in its story scene, then
// saved as the menu saves it. The built game, started on such a HOME, resumes there at Play.

#include "support/MenuPlayFixture.h"

#include "play/StoryScript.h"

#include <string>
#include <vector>

namespace GameE2E
{

// Where the story opens a game: the first episode that gives a scene the game.
struct GamePlace_t
{
	int mID;
	int mChapter;
	int mEpisode;
};

std::vector<GamePlace_t> StoryGamePlaces();
// An episode played in the investigation screen, not a cut-scene or a passage to the next one.
bool IsSceneEpisode(const Fenwix::StoryEpisode_s& theEpisode);
// The episode after the last cut-scene that dropped the screen, up to theEpisode.
int FirstEpisodeOfScreen(int theChapter, int theEpisode);
// The settings file of theHome naming theName as the last profile, which the game loads at start.
void WriteLastProfile(const std::string& theHome, const std::string& theName);

class StoryPlaceFixture : public Fenwix::Test::MenuPlayFixture
{
protected:
	// The game in this process runs on SDL's dummy driver, so that the executables have the
	// test's display to themselves.
	Fenwix::Test::GameOptions_t Options() override;

	// The scene episodes that build theEpisode's screen, from the cut-scene that dropped the one
	// before, entered as Play enters them; their objectives are not told.
	void EnterEpisodesOfScreen(int theChapter, int theEpisode);
	// The games of the place before go: their scenes let go of them first.
	void ForgetGames();
	// Brings the player to thePlace's scene with its game running; the scene's index in the
	// screen, or -1 (a failure added) when no scene of the episode has the game.
	int OpenGameAt(const GamePlace_t& thePlace);
};

} // namespace GameE2E

#endif
