#include "core/ReplaceFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Fenwix
{

namespace
{

bool WriteAll(int theFd, const std::string& theImage)
{
	const char* aBytes = theImage.data();
	size_t aLeft = theImage.size();
	while (aLeft > 0)
	{
		ssize_t aWritten = write(theFd, aBytes, aLeft);
		if (aWritten < 0)
		{
			if (errno == EINTR)
				continue;
			return false;
		}
		if (aWritten == 0)
			return false;
		aBytes += aWritten;
		aLeft -= static_cast<size_t>(aWritten);
	}
	return true;
}

// Makes a rename in the folder that holds thePath durable. The renamed file is whole whether or
// not this succeeds, so failures are not reported.
void SyncFolderOf(const std::string& thePath)
{
	size_t aSlash = thePath.find_last_of('/');
	std::string aFolder = aSlash == std::string::npos ? "." : aSlash == 0 ? "/" : thePath.substr(0, aSlash);
	int aFd = open(aFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (aFd < 0)
		return;
	fsync(aFd);
	close(aFd);
}

// Opens a new temporary file beside thePath; -1 on failure.
int CreateTemporaryBeside(const std::string& thePath, std::string& theTempPath)
{
	static std::atomic<unsigned> gTempCounter(0);
	for (int anAttempt = 0; anAttempt < 100; ++anAttempt)
	{
		char aSuffix[64];
		snprintf(aSuffix, sizeof(aSuffix), ".tmp.%ld.%u", static_cast<long>(getpid()), gTempCounter.fetch_add(1));
		theTempPath = thePath + aSuffix;
		int aFd = open(theTempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (aFd >= 0)
			return aFd;
		if (errno != EEXIST && errno != EINTR)
			return -1;
	}
	return -1;
}

// Writes theBytes to the new file theFd in full and makes them durable; closes theFd in any case.
bool WriteAndClose(int theFd, const std::string& theBytes)
{
	bool anOk = WriteAll(theFd, theBytes) && fsync(theFd) == 0;
	return close(theFd) == 0 && anOk;
}

} // namespace

bool ReplaceFileContents(const std::string& thePath, const std::string& theBytes)
{
	std::string aTempPath;
	int aFd = CreateTemporaryBeside(thePath, aTempPath);
	if (aFd < 0)
		return false;
	struct stat anOld;
	if (stat(thePath.c_str(), &anOld) == 0 && S_ISREG(anOld.st_mode))
		fchmod(aFd, anOld.st_mode & 07777);
	if (!WriteAndClose(aFd, theBytes) || rename(aTempPath.c_str(), thePath.c_str()) != 0)
	{
		unlink(aTempPath.c_str());
		return false;
	}
	SyncFolderOf(thePath);
	return true;
}

} // namespace Fenwix
