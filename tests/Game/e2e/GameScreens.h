#ifndef TESTS_GAME_E2E_GAMESCREENS_H
#define TESTS_GAME_E2E_GAMESCREENS_H

// A display of the test's own, so that no other program's window covers the game, and full
// screenshots of it.

#include "support/Frame.h"

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace GameE2E
{

// A virtual X display of 1024 by 768 pixels that this process and its children use (DISPLAY is set
// while it lives).
class PrivateDisplay
{
public:
	PrivateDisplay();
	~PrivateDisplay();
	PrivateDisplay(const PrivateDisplay&) = delete;
	PrivateDisplay& operator=(const PrivateDisplay&) = delete;

	bool IsRunning() const { return mServer > 0 && !mName.empty(); }

private:
	pid_t mServer = -1;
	std::string mName;
	std::string mOldDisplay;
};

// The whole screen now; empty when it cannot be read.
Fenwix::Test::Frame GrabScreen();
// GrabScreen saved as build/test-shots/<test>/<theName>.png; returns the frame.
Fenwix::Test::Frame SaveScreen(const std::string& theName);
// A picture file of the data set as the game's loader reads it; empty when it cannot be read.
Fenwix::Test::Frame PictureFile(const std::string& thePath);
// The mean colour of a whole frame, 0xRRGGBB.
uint32_t MeanOf(const Fenwix::Test::Frame& theFrame);
// The sum of the channel differences of two colours.
int ColorDistance(uint32_t theFirst, uint32_t theSecond);
// The screen until theCondition holds of it or theSeconds are up; the last screen seen.
Fenwix::Test::Frame WaitForScreen(const std::function<bool(const Fenwix::Test::Frame&)>& theCondition,
								  int theSeconds);

// The title's fifteen seconds of game time run slower than real time on a loaded machine (about
// twenty seconds idle, over a minute loaded eight times over), its pictures changing with the
// loading and the game's clock: a wait through it goes on while the game's screen changes, and ends
// once the screen has stood still for STILL_SECONDS, as a stalled game's does. A game that runs on
// without showing what is waited for (the menu's fire flickers) fails at TITLE_SECONDS.
const int STILL_SECONDS = 40;
const int TITLE_SECONDS = 90;

// The screen until theCondition holds of it, waited for through the title; the last screen seen.
// When the wait ends without, theWhyNot says why, else it is emptied.
Fenwix::Test::Frame WaitThroughTitle(const std::function<bool(const Fenwix::Test::Frame&)>& theCondition,
									 std::string* theWhyNot);
// The main menu's line as drawn: the runs of white text along the baseline 740, left and right
// edges of each, runs closer than 20 pixels taken as one item (the items stand 40 apart).
std::vector<std::pair<int, int>> MenuItemsDrawn(const Fenwix::Test::Frame& theScreen);

} // namespace GameE2E

#endif
