#ifndef TESTS_GAME_E2E_GAMERUN_H
#define TESTS_GAME_E2E_GAMERUN_H

// Runs the game's executable as a player would start it: its own process, a data folder, a HOME of
// its own; collects its exit status and what it wrote to stderr. Tests wait for states (a window
// shown, the process gone), never for a fixed time; every wait has a bound after which it fails,
// within a minute for a game that has stalled, and says which run and which step it was.

#include <string>
#include <sys/types.h>
#include <vector>

namespace GameE2E
{

// The bounds of the steps that wait for the process: its window's showing (under a second on an
// idle machine, a few under the sanitizers on a loaded one) and its end once it has been asked to
// end or has met an error (as long); a wait for the screen is in GameScreens.h.
const int WINDOW_SECONDS = 30;
const int EXIT_SECONDS = 30;
// What a wait for the game's end gives when the game did not end within its time; the game is then
// killed. A game ended by a signal gives -1.
const int STILL_RUNNING = -2;

struct GameRun
{
	// The exit status, -1 when the process ended by a signal, or STILL_RUNNING.
	int mStatus = -1;
	std::string mStderr;
};

// The executable built beside the tests.
std::string GameExecutable();

// Changes to the game's environment beyond HOME: "NAME=value" sets a variable, "NAME" removes it.
typedef std::vector<std::string> Environment;

GameRun RunGame(const std::string& theDataFolder, const std::string& theHome, int theTimeoutSeconds,
				const Environment& theEnvironment = Environment());

// The game started in the background, so that the test can watch and play it while it runs.
class RunningGame
{
public:
	// theStderrFile, when given, receives what the game writes to stderr (it is replaced).
	RunningGame(const std::string& theDataFolder, const std::string& theHome,
				const Environment& theEnvironment = Environment(), const std::string& theStderrFile = "");
	// A game still running is killed.
	~RunningGame();
	RunningGame(const RunningGame&) = delete;
	RunningGame& operator=(const RunningGame&) = delete;

	pid_t Pid() const { return mChild; }
	// The game's window once it is shown (SDL has then set up its signal and event handling), or
	// 0 when none came within the time or the game ended first.
	unsigned long WaitForWindow(int theTimeoutSeconds);
	// Closes the window as its close button would (the window manager's delete request) and waits
	// for the game to end: as WaitForExit, or -1 when the request could not be sent.
	int CloseWindow(unsigned long theWindow, int theTimeoutSeconds);
	// Waits for the game to end: its exit status, -1 when it ended by a signal, or STILL_RUNNING.
	int WaitForExit(int theTimeoutSeconds);
	// Sends a signal; the game is then not waited for.
	void Signal(int theSignal);
	// Whether the game has ended (it is then waited for).
	bool HasEnded();

private:
	pid_t mChild;
	int mStatus = -1;
	bool mEnded = false;
};

} // namespace GameE2E

#endif
