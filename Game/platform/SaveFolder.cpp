/*
 * Wraps POSIX file calls for finding the save folder under HOME and for testing, creating, moving
 * and listing paths. Tests built on stat follow symbolic links and judge the target; IsPathFree
 * and IsPlainFile use lstat and judge the name itself. Failure is reported through the return
 * value, and the out parameters are then left as they were.
 */
#include "platform/SaveFolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Fenwix
{

bool GetHomeFolder(FenwixString* theHome)
{
	const char* aHome = getenv("HOME");
	if (aHome == nullptr || *aHome == '\0')
		return false;
	*theHome = aHome;
	return true;
}

bool GetSaveFolder(FenwixString* theFolder)
{
	FenwixString aHome;
	if (!GetHomeFolder(&aHome))
		return false;
	*theFolder = aHome + "/QuillorySavedGames";
	return true;
}

bool IsFolder(const FenwixString& thePath)
{
	struct stat aStat;
	return stat(thePath.c_str(), &aStat) == 0 && S_ISDIR(aStat.st_mode);
}

bool MakeSaveFolder(const FenwixString& thePath)
{
	struct stat aStat;
	if (stat(thePath.c_str(), &aStat) == 0)
		return S_ISDIR(aStat.st_mode);
	// Another process may create the folder between stat and mkdir, so EEXIST still succeeds when
	// a folder is there.
	return mkdir(thePath.c_str(), 0755) == 0 || (errno == EEXIST && IsFolder(thePath));
}

bool IsPathFree(const FenwixString& thePath)
{
	struct stat aStat;
	// A dangling link still occupies the name, and an error other than ENOENT counts as not free.
	return lstat(thePath.c_str(), &aStat) != 0 && errno == ENOENT;
}

bool NamesNothing(const FenwixString& thePath)
{
	struct stat aStat;
	return stat(thePath.c_str(), &aStat) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool IsReadableFile(const FenwixString& thePath)
{
	return UnreadableReason(thePath).empty();
}

FenwixString UnreadableReason(const FenwixString& thePath)
{
	struct stat aStat;
	if (stat(thePath.c_str(), &aStat) != 0)
		return strerror(errno);
	if (!S_ISREG(aStat.st_mode))
		return "not a regular file";
	if (access(thePath.c_str(), R_OK) != 0)
		return strerror(errno);
	return "";
}

bool IsPlainFile(const FenwixString& thePath)
{
	struct stat aStat;
	return lstat(thePath.c_str(), &aStat) == 0 && S_ISREG(aStat.st_mode);
}

// A hard link claims the new name only if it is free; the old name then goes. Where the file system
// has no hard links, a rename after the check is the best that remains.
bool MoveToFreePath(const FenwixString& theFrom, const FenwixString& theTo)
{
	if (link(theFrom.c_str(), theTo.c_str()) == 0)
		return unlink(theFrom.c_str()) == 0;
	// Only a failed link with theTo still free reaches the rename, since rename would silently
	// replace an existing file.
	if (errno == EEXIST || !IsPathFree(theTo))
		return false;
	return rename(theFrom.c_str(), theTo.c_str()) == 0;
}

bool ListFolder(const FenwixString& theFolder, std::vector<FenwixString>* theNames)
{
	DIR* aFolder = opendir(theFolder.c_str());
	if (aFolder == nullptr)
		return false;
	theNames->clear();
	while (const dirent* anEntry = readdir(aFolder))
	{
		FenwixString aName = anEntry->d_name;
		if (aName != "." && aName != "..")
			theNames->push_back(aName);
	}
	closedir(aFolder);
	return true;
}

} // namespace Fenwix
