#include "platform/SaveFolderLock.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

using namespace Fenwix;

namespace
{

// The lock is taken on the folder itself: two holders exclude each other even within one process
// (each opening is its own holder), and taking it makes the folder and nothing in it.
TEST(SaveFolderLockTest, OneHolderAtATimeAndNothingWritten)
{
	TempFolder aHome;
	std::string aFolder = aHome.File("QuillorySavedGames");
	FenwixString anError;
	SaveFolderLock aFirst;
	ASSERT_EQ(aFirst.Take(aFolder, &anError), SaveFolderLock::LOCK_TAKEN) << anError;
	EXPECT_TRUE(aFirst.IsHeld());
	EXPECT_TRUE(FolderNames(aFolder).empty());

	SaveFolderLock aSecond;
	EXPECT_EQ(aSecond.Take(aFolder, &anError), SaveFolderLock::LOCK_IN_USE);
	EXPECT_FALSE(aSecond.IsHeld());
	aFirst.Release();
	EXPECT_EQ(aSecond.Take(aFolder, &anError), SaveFolderLock::LOCK_TAKEN) << anError;

	chmod(aFolder.c_str(), 0555);
	SaveFolderLock aThird;
	EXPECT_EQ(aThird.Take(aFolder, &anError), SaveFolderLock::LOCK_IN_USE) << "a read-only folder locks too";
	chmod(aFolder.c_str(), 0755);
	EXPECT_TRUE(FolderNames(aHome.Path()) == std::vector<std::string>{"QuillorySavedGames"});
}

// A game that dies holding the folder (kill -9) leaves it free: the system lets go of the lock.
TEST(SaveFolderLockTest, TheSystemFreesTheLockOfAGameThatDies)
{
	TempFolder aHome;
	std::string aFolder = aHome.File("QuillorySavedGames");
	int aPipe[2];
	ASSERT_EQ(pipe(aPipe), 0);
	pid_t aChild = fork();
	ASSERT_GE(aChild, 0);
	if (aChild == 0)
	{
		SaveFolderLock aLock;
		FenwixString anError;
		char aTaken = aLock.Take(aFolder, &anError) == SaveFolderLock::LOCK_TAKEN ? 'y' : 'n';
		if (write(aPipe[1], &aTaken, 1) != 1)
			_exit(1);
		pause();
		_exit(0);
	}
	close(aPipe[1]);
	char aTaken = 0;
	bool isRead = read(aPipe[0], &aTaken, 1) == 1;
	close(aPipe[0]);
	SaveFolderLock aLock;
	FenwixString anError;
	SaveFolderLock::Result aWhileAlive = aLock.Take(aFolder, &anError);
	kill(aChild, SIGKILL);
	int aStatus = 0;
	ASSERT_EQ(waitpid(aChild, &aStatus, 0), aChild);
	ASSERT_TRUE(isRead && aTaken == 'y') << "the child took no lock";
	EXPECT_EQ(aWhileAlive, SaveFolderLock::LOCK_IN_USE);
	EXPECT_EQ(aLock.Take(aFolder, &anError), SaveFolderLock::LOCK_TAKEN) << anError;
}

// Without a folder to lock (a file stands where it belongs) nothing is held, and the reason is
// given; the game then runs on without saving.
TEST(SaveFolderLockTest, NoFolderNoLock)
{
	TempFolder aHome;
	std::string aFolder = aHome.Write("QuillorySavedGames", "a file");
	SaveFolderLock aLock;
	FenwixString anError;
	EXPECT_EQ(aLock.Take(aFolder, &anError), SaveFolderLock::LOCK_UNAVAILABLE);
	EXPECT_NE(anError.find(aFolder), std::string::npos) << anError;
	EXPECT_FALSE(aLock.IsHeld());
}

} // namespace
