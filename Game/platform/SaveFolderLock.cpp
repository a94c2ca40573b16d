/*
 * Holds an exclusive flock through one descriptor, mFd, which is -1 when nothing is held. Take
 * makes, opens and locks the folder; Release closes it.
 */
#include "platform/SaveFolderLock.h"

#include "platform/SaveFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Fenwix
{

SaveFolderLock::~SaveFolderLock()
{
	Release();
}

SaveFolderLock::Result SaveFolderLock::Take(const FenwixString& theFolder, FenwixString* theError)
{
	Release();
	if (!MakeSaveFolder(theFolder))
	{
		*theError = "cannot make the save folder " + theFolder + ": " + strerror(errno);
		return LOCK_UNAVAILABLE;
	}
	// O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
	// lock after the game ends.
	mFd = open(theFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (mFd < 0)
	{
		*theError = "cannot open the save folder " + theFolder + ": " + strerror(errno);
		return LOCK_UNAVAILABLE;
	}
	int aResult;
	while ((aResult = flock(mFd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR)
		continue;
	if (aResult == 0)
		return LOCK_TAKEN;
	// Taken first, since the calls below may change errno.
	bool isInUse = errno == EWOULDBLOCK;
	*theError = "cannot lock the save folder " + theFolder + ": " + strerror(errno);
	Release();
	return isInUse ? LOCK_IN_USE : LOCK_UNAVAILABLE;
}

void SaveFolderLock::Release()
{
	if (mFd < 0)
		return;
	close(mFd);
	mFd = -1;
}

} // namespace Fenwix
