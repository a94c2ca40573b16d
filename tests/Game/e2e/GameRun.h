#ifndef TESTS_GAME_E2E_GAMERUN_H
#define TESTS_GAME_E2E_GAMERUN_H

// Runs the game's executable as a player would start it: its own process, a data folder, a HOME of
// its own; collects its exit status and what it wrote to stderr.

#include <string>

namespace GameE2E
{

struct GameRun
{
	// The exit status, or -1 when the process did not exit by itself in time (it is then killed).
	int mStatus = -1;
	std::string mStderr;
};

// The executable built beside the tests.
std::string GameExecutable();

GameRun RunGame(const std::string& theDataFolder, const std::string& theHome, int theTimeoutSeconds);

} // namespace GameE2E

#endif
