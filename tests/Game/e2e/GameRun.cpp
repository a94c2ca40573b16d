/*
 * Starts the game's executable as a child process and follows it to its end. RunGame and
 * RunningGame both fork and let RunChild turn the child into the game; RunGame then blocks until
 * the end, gathering stderr through a pipe, while RunningGame leaves the child in the background
 * and polls it. A child can be reaped only once, so RunningGame keeps the outcome in mEnded and
 * mStatus, and its methods that wait or signal ask HasEnded first.
 */
#include "GameRun.h"

#include "PlayerInput.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace GameE2E
{

std::string GameExecutable()
{
	return std::string(FENWIX_TEST_BINARY_DIR) + "/Game/quillory";
}

namespace
{

// Runs in the forked child and never returns: execl replaces the process, and if that fails, _exit
// ends it with 127 without running the exit handlers copied from the test process.
void RunChild(const std::string& theDataFolder, const std::string& theHome, int theStderr,
			  const Environment& theEnvironment)
{
	if (theStderr >= 0)
		dup2(theStderr, STDERR_FILENO);
	setenv("HOME", theHome.c_str(), 1);
	for (const std::string& aChange : theEnvironment)
	{
		// Only the first '=' splits: "A=b=c" sets A to "b=c", and "A=" sets it to an empty string.
		size_t anEquals = aChange.find('=');
		if (anEquals == std::string::npos)
			unsetenv(aChange.c_str());
		else
			setenv(aChange.substr(0, anEquals).c_str(), aChange.c_str() + anEquals + 1, 1);
	}
	std::string anExecutable = GameExecutable();
	execl(anExecutable.c_str(), anExecutable.c_str(), theDataFolder.c_str(), (char*)nullptr);
	_exit(127);
}

// Reads what is there without blocking; the pipe is non-blocking.
void Drain(int theFd, std::string* theText)
{
	char aBuffer[4096];
	ssize_t aCount;
	while ((aCount = read(theFd, aBuffer, sizeof(aBuffer))) > 0)
		theText->append(aBuffer, (size_t)aCount);
}

typedef std::chrono::steady_clock Clock;

// Polls for the child's end until theDeadline: the waitpid result, 0 when it is still running.
pid_t WaitUntil(pid_t theChild, int* theStatus, Clock::time_point theDeadline, int theDrainFd, std::string* theText)
{
	pid_t aDone;
	while ((aDone = waitpid(theChild, theStatus, WNOHANG)) == 0 && Clock::now() < theDeadline)
	{
		// Emptied on each round, because a child writing to a full pipe would block and never end.
		if (theDrainFd >= 0)
			Drain(theDrainFd, theText);
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	return aDone;
}

} // namespace

GameRun RunGame(const std::string& theDataFolder, const std::string& theHome, int theTimeoutSeconds,
				const Environment& theEnvironment)
{
	GameRun aRun;
	int aPipe[2];
	if (pipe(aPipe) != 0)
		return aRun;
	pid_t aChild = fork();
	if (aChild == 0)
	{
		close(aPipe[0]);
		RunChild(theDataFolder, theHome, aPipe[1], theEnvironment);
	}
	close(aPipe[1]);
	// Otherwise Drain would block while the child is silent, and the deadline would not be
	// checked.
	fcntl(aPipe[0], F_SETFL, O_NONBLOCK);
	int aStatus = 0;
	pid_t aDone = WaitUntil(aChild, &aStatus, Clock::now() + std::chrono::seconds(theTimeoutSeconds), aPipe[0],
							&aRun.mStderr);
	if (aDone == 0)
	{
		kill(aChild, SIGKILL);
		waitpid(aChild, &aStatus, 0);
		aRun.mStatus = STILL_RUNNING;
	}
	else if (WIFEXITED(aStatus))
		aRun.mStatus = WEXITSTATUS(aStatus);
	// The pipe still holds what was written after the last round of the wait.
	Drain(aPipe[0], &aRun.mStderr);
	close(aPipe[0]);
	return aRun;
}

RunningGame::RunningGame(const std::string& theDataFolder, const std::string& theHome,
						 const Environment& theEnvironment, const std::string& theStderrFile)
{
	int aStderr = -1;
	// The copy that dup2 makes as stderr does not inherit O_CLOEXEC, so it alone survives execl.
	if (!theStderrFile.empty())
		aStderr = open(theStderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	mChild = fork();
	if (mChild == 0)
		RunChild(theDataFolder, theHome, aStderr, theEnvironment);
	if (aStderr >= 0)
		close(aStderr);
}

RunningGame::~RunningGame()
{
	if (mChild > 0 && !HasEnded())
	{
		kill(mChild, SIGKILL);
		waitpid(mChild, nullptr, 0);
	}
}

bool RunningGame::HasEnded()
{
	if (mEnded)
		return true;
	int aStatus = 0;
	// waitpid gives 0 while the child runs; a child that was never started counts as ended, with
	// mStatus still -1.
	if (mChild <= 0 || waitpid(mChild, &aStatus, WNOHANG) != mChild)
		return mChild <= 0;
	mEnded = true;
	mStatus = WIFEXITED(aStatus) ? WEXITSTATUS(aStatus) : -1;
	return true;
}

unsigned long RunningGame::WaitForWindow(int theTimeoutSeconds)
{
	Clock::time_point aDeadline = Clock::now() + std::chrono::seconds(theTimeoutSeconds);
	while (Clock::now() < aDeadline && !HasEnded())
	{
		unsigned long aWindow = FindWindowOf(mChild);
		if (aWindow != 0)
			return aWindow;
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
	}
	return 0;
}

int RunningGame::CloseWindow(unsigned long theWindow, int theTimeoutSeconds)
{
	if (!HasEnded() && !SendCloseRequest(theWindow))
		return -1;
	return WaitForExit(theTimeoutSeconds);
}

int RunningGame::WaitForExit(int theTimeoutSeconds)
{
	Clock::time_point aDeadline = Clock::now() + std::chrono::seconds(theTimeoutSeconds);
	while (!HasEnded() && Clock::now() < aDeadline)
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	if (HasEnded())
		return mStatus;
	kill(mChild, SIGKILL);
	waitpid(mChild, nullptr, 0);
	// Recorded so that later calls do not signal a reaped pid, which the system may reuse.
	mEnded = true;
	mStatus = STILL_RUNNING;
	return STILL_RUNNING;
}

void RunningGame::Signal(int theSignal)
{
	if (!HasEnded())
		kill(mChild, theSignal);
}

} // namespace GameE2E
