#ifndef GAME_PLATFORM_SAVEFOLDERLOCK_H
#define GAME_PLATFORM_SAVEFOLDERLOCK_H

// One running game per save folder. Two copies on one home folder would each write back the
// profiles they had loaded, the last to quit undoing the other's progress; so the game holds a lock
// on the save folder while it runs. The lock is taken on the folder itself (flock), so taking it
// writes nothing, and the system frees it when the process ends in any way, a crash included.

#include "core/Common.h"

namespace Fenwix
{

class SaveFolderLock
{
public:
	enum Result
	{
		LOCK_TAKEN,
		LOCK_IN_USE,	 // another process holds the folder
		LOCK_UNAVAILABLE // the folder cannot be made or opened: nothing is held
	};

	SaveFolderLock() = default;
	// Frees the lock.
	~SaveFolderLock();
	SaveFolderLock(const SaveFolderLock&) = delete;
	SaveFolderLock& operator=(const SaveFolderLock&) = delete;

	// Makes theFolder when it is missing and locks it without waiting. LOCK_UNAVAILABLE gives the
	// reason in theError. A lock held already is freed first.
	Result Take(const FenwixString& theFolder, FenwixString* theError);
	void Release();
	bool IsHeld() const { return mFd >= 0; }

private:
	int mFd = -1;
};

} // namespace Fenwix

#endif
