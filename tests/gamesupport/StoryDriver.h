#ifndef TESTS_SUPPORT_STORYDRIVER_H
#define TESTS_SUPPORT_STORYDRIVER_H

// Plays the story as a player would, whoever hosts the Player: cut-scenes clicked through and the
// active scene's items clicked at their centres in the object manifest beside the data.

#include "gamesupport/GameFixture.h"

#include <functional>

namespace Fenwix
{

class Player;
class ScreenSelect;

namespace Test
{

class StoryDriver : public GameFixture
{
protected:
	// The player the story is played with.
	virtual Player& ThePlayer() = 0;

	// Clicks through the cut-scene, a click for each of its frames left, each checked to end its
	// frame (WaitFailed, naming the click, when one does not), until it has ended (another may
	// follow it) and the page has turned.
	void SkipCutScene();
	// Clicks every item left in the active scene at its manifest centre, a second apart so that
	// no click counts as random clicking, but the last theLeft of its list; returns how many were
	// clicked.
	int FindEveryItem(int theLeft = 0);
};

// Where a command of a running game is on the side panel: the first height, from the top, at which
// the mouse at x 940 lights it up in the frame theDraw draws; -1 when it is not offered.
int PanelCommandAt(ScreenSelect& theScreen, bool ScreenSelect::*theHighlight, const std::function<void()>& theDraw);

} // namespace Test
} // namespace Fenwix

#endif
