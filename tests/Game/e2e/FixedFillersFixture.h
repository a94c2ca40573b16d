#ifndef TESTS_GAME_E2E_FIXEDFILLERSFIXTURE_H
#define TESTS_GAME_E2E_FIXEDFILLERSFIXTURE_H

// The story played through the real main menu on a data set of its own: fillers fixed (every first
// fill takes every filler, so no item is left to chance), message texts as generated, every box
// answered by the test's script.

#include "support/MenuPlayFixture.h"
#include <string>

namespace Fenwix
{
namespace Test
{

class FixedFillersFixture : public MenuPlayFixture
{
protected:
	GameOptions_t Options() override;
	void TearDown() override;

	// Play from the menu for a fresh profile: the opening cut-scene clicked through, the game mode
	// chosen (relaxed or timed) with its Continue, the objectives answered; returns at the study.
	void PlayTheOpening(bool isRelaxed);
	// The clock's in-game menu and its Main menu: back on the main menu.
	void BackToMenu();
	// Runs until episode theEpisode of the story shows, no box open and its page turned.
	void WaitForEpisode(int theEpisode, int theMaxSteps = 1000);
};

} // namespace Test
} // namespace Fenwix

#endif
