/*
 * Picks the folder with the game's data and makes it the working directory. EnterDataFolder drives
 * the rest: GetExecutableDir gives the base for the default candidates, FindDataFolder settles on
 * one, and chdir enters it. Failures come back as false with a message in theError.
 */
#include "platform/DataFolder.h"
#include "platform/SaveFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Fenwix
{

namespace
{

FenwixString DirOf(const FenwixString& thePath)
{
	const size_t aSlash = thePath.rfind('/');
	if (aSlash == FenwixString::npos)
		return ".";
	// The root keeps its slash: "/game" gives "/", while "/opt/game" gives "/opt".
	return aSlash == 0 ? "/" : thePath.substr(0, aSlash);
}

} // namespace

FenwixString GetExecutableDir(const char* theArgv0)
{
	std::vector<char> aPath(4096);
	const ssize_t aLength = readlink("/proc/self/exe", aPath.data(), aPath.size() - 1);
	// readlink writes no terminating zero, so the string is built from the returned length.
	if (aLength > 0)
		return DirOf(FenwixString(aPath.data(), static_cast<size_t>(aLength)));
	return DirOf(theArgv0 ? theArgv0 : "");
}

bool FindDataFolder(int argc, char** argv, const FenwixString& theExeDir, FenwixString* theFolder,
					FenwixString* theError)
{
	// A given argument is binding: when it is no folder, the defaults are not tried.
	if (argc > 1)
	{
		if (IsFolder(argv[1]))
		{
			*theFolder = argv[1];
			return true;
		}
		*theError = StrFormat("data folder '%s' does not exist", argv[1]);
		return false;
	}
	const FenwixString aCandidates[] = {theExeDir + "/data", theExeDir + "/../data"};
	for (const FenwixString& aCandidate : aCandidates)
	{
		if (IsFolder(aCandidate))
		{
			*theFolder = aCandidate;
			return true;
		}
	}
	*theError = StrFormat("no data folder: neither '%s' nor '%s' exists; give the data folder as the first argument",
						  aCandidates[0].c_str(), aCandidates[1].c_str());
	return false;
}

bool EnterDataFolder(int argc, char** argv, FenwixString* theError)
{
	FenwixString aFolder;
	if (!FindDataFolder(argc, argv, GetExecutableDir(argc > 0 ? argv[0] : nullptr), &aFolder, theError))
		return false;
	if (chdir(aFolder.c_str()) != 0)
	{
		*theError = StrFormat("cannot enter data folder '%s': %s", aFolder.c_str(), strerror(errno));
		return false;
	}
	return true;
}

} // namespace Fenwix
