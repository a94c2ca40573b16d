#ifndef TESTS_GAME_E2E_STORYPLACEFIXTURE_H
#define TESTS_GAME_E2E_STORYPLACEFIXTURE_H

// Profiles for the built game crafted by the game in the test's own process: the menu's player
// brought into a story episode's investigation screen or into a mini-game in its story scene
// (MenuPlayFixture's EnterScreenOf and OpenStoryGame), then saved as the menu saves it. The built
// game, started on such a HOME, resumes there at Play.

#include "gamesupport/MenuPlayFixture.h"

#include <string>

namespace GameE2E
{

// The settings file of theHome naming theName as the last profile, which the game loads at start.
void WriteLastProfile(const std::string& theHome, const std::string& theName);

class StoryPlaceFixture : public Fenwix::Test::MenuPlayFixture
{
protected:
	// The game in this process runs on SDL's dummy driver, so that the executables have the
	// test's display to themselves.
	Fenwix::Test::GameOptions_t Options() override;
};

} // namespace GameE2E

#endif
