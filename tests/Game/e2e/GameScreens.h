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
// The main menu's line as drawn: the runs of white text along the baseline 740, left and right
// edges of each, runs closer than 20 pixels taken as one item (the items stand 40 apart).
std::vector<std::pair<int, int>> MenuItemsDrawn(const Fenwix::Test::Frame& theScreen);

} // namespace GameE2E

#endif
