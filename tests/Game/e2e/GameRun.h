#ifndef TESTS_GAME_E2E_GAMERUN_H
#define TESTS_GAME_E2E_GAMERUN_H

// Runs the game's executable as a player would start it: its own process, a data folder, a HOME of
// its own; collects its exit status and what it wrote to stderr.

#include <string>
#include <sys/types.h>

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

// The game started in the background, so that the test can watch it while it runs.
class RunningGame
{
public:
	RunningGame(const std::string& theDataFolder, const std::string& theHome);
	~RunningGame();
	RunningGame(const RunningGame&) = delete;
	RunningGame& operator=(const RunningGame&) = delete;

	// Asks the game to close, as closing its window would, and waits for it: the exit status, or -1
	// when it had to be killed.
	int Quit(int theTimeoutSeconds);

private:
	pid_t mChild;
};

} // namespace GameE2E

#endif
