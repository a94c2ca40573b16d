/*
 * Makes file writing fail or break off where a test wants it, by standing in for rename and by
 * lowering the process's file size limit. The replaced rename obeys one global fault, set for an
 * object's lifetime or inside a forked child.
 */
#include "support/FileFaults.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

enum class Fault
{
	kNone,
	kFail,
	kKill
};

Fault gFault = Fault::kNone;

} // namespace

// Takes the place of the C library's rename for the whole test program.
extern "C" int rename(const char* theOld, const char* theNew) noexcept
{
	if (gFault == Fault::kKill)
		raise(SIGKILL);
	if (gFault == Fault::kFail)
	{
		errno = EIO;
		return -1;
	}
	// Calling rename here would recurse; renameat with AT_FDCWD resolves paths the same way.
	return renameat(AT_FDCWD, theOld, AT_FDCWD, theNew);
}

namespace Fenwix
{
namespace Test
{

bool WithFileSizeLimit(size_t theBytes, const std::function<bool()>& theWrite)
{
	struct rlimit anOldLimit;
	if (getrlimit(RLIMIT_FSIZE, &anOldLimit) != 0)
		return theWrite();
	void (*anOldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
	struct rlimit aLimit = anOldLimit;
	// Only the soft limit drops, since an unprivileged process could not raise the hard one again.
	aLimit.rlim_cur = theBytes;
	setrlimit(RLIMIT_FSIZE, &aLimit);
	bool aResult = theWrite();
	setrlimit(RLIMIT_FSIZE, &anOldLimit);
	signal(SIGXFSZ, anOldHandler);
	return aResult;
}

bool KilledAtRename(const std::function<void()>& theWrite)
{
	fflush(nullptr);
	pid_t aChild = fork();
	if (aChild == 0)
	{
		gFault = Fault::kKill;
		theWrite();
		// Reached only when theWrite renamed nothing; the parent then sees a normal exit and
		// returns false.
		_exit(0);
	}
	int aStatus = 0;
	if (aChild < 0 || waitpid(aChild, &aStatus, 0) != aChild)
		return false;
	return WIFSIGNALED(aStatus) && WTERMSIG(aStatus) == SIGKILL;
}

FailingRenames::FailingRenames()
{
	gFault = Fault::kFail;
}

FailingRenames::~FailingRenames()
{
	gFault = Fault::kNone;
}

} // namespace Test
} // namespace Fenwix
