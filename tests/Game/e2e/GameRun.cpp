#include "GameRun.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace GameE2E
{

std::string GameExecutable()
{
	return std::string(FENWIX_TEST_BINARY_DIR) + "/Game/quillory";
}

namespace
{

void RunChild(const std::string& theDataFolder, const std::string& theHome, int theStderr)
{
	dup2(theStderr, STDERR_FILENO);
	setenv("HOME", theHome.c_str(), 1);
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

} // namespace

GameRun RunGame(const std::string& theDataFolder, const std::string& theHome, int theTimeoutSeconds)
{
	GameRun aRun;
	int aPipe[2];
	if (pipe(aPipe) != 0)
		return aRun;
	pid_t aChild = fork();
	if (aChild == 0)
	{
		close(aPipe[0]);
		RunChild(theDataFolder, theHome, aPipe[1]);
	}
	close(aPipe[1]);
	fcntl(aPipe[0], F_SETFL, O_NONBLOCK);
	time_t aDeadline = time(nullptr) + theTimeoutSeconds;
	int aStatus = 0;
	pid_t aDone = 0;
	while ((aDone = waitpid(aChild, &aStatus, WNOHANG)) == 0 && time(nullptr) < aDeadline)
	{
		Drain(aPipe[0], &aRun.mStderr);
		usleep(20000);
	}
	if (aDone == 0)
	{
		kill(aChild, SIGKILL);
		waitpid(aChild, &aStatus, 0);
	}
	else if (WIFEXITED(aStatus))
		aRun.mStatus = WEXITSTATUS(aStatus);
	Drain(aPipe[0], &aRun.mStderr);
	close(aPipe[0]);
	return aRun;
}

RunningGame::RunningGame(const std::string& theDataFolder, const std::string& theHome)
{
	mChild = fork();
	if (mChild != 0)
		return;
	setenv("HOME", theHome.c_str(), 1);
	std::string anExecutable = GameExecutable();
	execl(anExecutable.c_str(), anExecutable.c_str(), theDataFolder.c_str(), (char*)nullptr);
	_exit(127);
}

RunningGame::~RunningGame()
{
	if (mChild > 0)
		Quit(5);
}

// SDL turns SIGTERM into its quit event, the one that closing the window sends.
int RunningGame::Quit(int theTimeoutSeconds)
{
	if (mChild <= 0)
		return -1;
	kill(mChild, SIGTERM);
	time_t aDeadline = time(nullptr) + theTimeoutSeconds;
	int aStatus = 0;
	pid_t aDone = 0;
	while ((aDone = waitpid(mChild, &aStatus, WNOHANG)) == 0 && time(nullptr) < aDeadline)
		usleep(20000);
	if (aDone == 0)
	{
		kill(mChild, SIGKILL);
		waitpid(mChild, &aStatus, 0);
	}
	mChild = -1;
	return aDone != 0 && WIFEXITED(aStatus) ? WEXITSTATUS(aStatus) : -1;
}

} // namespace GameE2E
