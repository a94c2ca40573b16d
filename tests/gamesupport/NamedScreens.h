#ifndef TESTS_SUPPORT_NAMEDSCREENS_H
#define TESTS_SUPPORT_NAMEDSCREENS_H

// What the running game shows, by name: the names RunUntilScreen waits for and a failed wait
// reports. Each screen the game gains adds its name and test here, in the order a player meets them.

#include <string>
#include <vector>

namespace Fenwix
{

class GameApp;

namespace Test
{

struct NamedScreen
{
	const char* mName;
	bool (*mIsShowing)(GameApp& theApp);
};

const std::vector<NamedScreen>& NamedScreens();
// Null for a name that is not listed.
const NamedScreen* FindScreen(const std::string& theName);
// The names of the screens showing now, separated by ", "; "nothing" when none is.
std::string ScreensShowing(GameApp& theApp);

} // namespace Test
} // namespace Fenwix

#endif
