#ifndef FUZZ_FUZZSUPPORT_H
#define FUZZ_FUZZSUPPORT_H

// Shared by the fuzz programs: a scratch folder of their own for readers that only take a path,
// and a check that turns a broken promise of a reader into a finding.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace FuzzSupport
{

// A copy of stderr taken before libFuzzer closes it (-close_fd_mask), so that a failed check is
// still reported while the readers' own messages are not.
inline const int gReportFd = dup(2);

// A finding that no sanitizer sees: the reader returned, but broke what it promises.
inline void Check(bool theCondition, const char* theWhat)
{
	if (theCondition)
		return;
	dprintf(gReportFd, "FUZZ CHECK FAILED: %s\n", theWhat);
	abort();
}

inline std::string Bytes(const uint8_t* theData, size_t theSize)
{
	return std::string(reinterpret_cast<const char*>(theData), theSize);
}

inline void RemoveTree(const std::string& thePath)
{
	struct stat aStat;
	if (lstat(thePath.c_str(), &aStat) != 0)
		return;
	if (!S_ISDIR(aStat.st_mode))
	{
		unlink(thePath.c_str());
		return;
	}
	std::vector<std::string> aNames;
	if (DIR* aDir = opendir(thePath.c_str()))
	{
		while (dirent* anEntry = readdir(aDir))
		{
			std::string aName = anEntry->d_name;
			if (aName != "." && aName != "..")
				aNames.push_back(aName);
		}
		closedir(aDir);
	}
	for (const std::string& aName : aNames)
		RemoveTree(thePath + "/" + aName);
	rmdir(thePath.c_str());
}

// One folder per process (libFuzzer's -jobs and -fork run several), in memory when the machine
// has /dev/shm, removed when the process exits normally.
inline const std::string& ScratchFolder()
{
	// Never destroyed, so that the exit handler still finds the name.
	static const std::string* const aFolder = []
	{
		struct stat aStat;
		std::string aTemplate = stat("/dev/shm", &aStat) == 0 ? "/dev/shm" : "/tmp";
		aTemplate += "/fenwix-fuzz.XXXXXX";
		std::vector<char> aBuffer(aTemplate.begin(), aTemplate.end());
		aBuffer.push_back('\0');
		Check(mkdtemp(aBuffer.data()) != nullptr, "cannot create the scratch folder");
		atexit([] { RemoveTree(ScratchFolder()); });
		return new std::string(aBuffer.data());
	}();
	return *aFolder;
}

inline void WriteFile(const std::string& thePath, const std::string& theBytes)
{
	FILE* aFile = fopen(thePath.c_str(), "wb");
	Check(aFile != nullptr, "cannot create a scratch file");
	bool aWritten = fwrite(theBytes.data(), 1, theBytes.size(), aFile) == theBytes.size();
	Check(fclose(aFile) == 0 && aWritten, "cannot write a scratch file");
}

inline std::string ReadFile(const std::string& thePath)
{
	std::string aBytes;
	FILE* aFile = fopen(thePath.c_str(), "rb");
	Check(aFile != nullptr, "cannot open a scratch file");
	char aBuffer[4096];
	size_t aRead;
	while ((aRead = fread(aBuffer, 1, sizeof(aBuffer), aFile)) > 0)
		aBytes.append(aBuffer, aRead);
	fclose(aFile);
	return aBytes;
}

// Runs theWork in theFolder, where the game's relative paths lead, and comes back to the folder
// libFuzzer keeps its own paths relative to.
template <typename Work>
void InFolder(const std::string& theFolder, Work theWork)
{
	char aFolder[4096];
	Check(getcwd(aFolder, sizeof(aFolder)) != nullptr, "cannot read the working folder");
	Check(chdir(theFolder.c_str()) == 0, "cannot enter the game's folder");
	theWork();
	Check(chdir(aFolder) == 0, "cannot return to the working folder");
}

// The input as a file in the scratch folder, for readers that take a path.
inline std::string InputFile(const std::string& theName, const uint8_t* theData, size_t theSize)
{
	std::string aPath = ScratchFolder() + "/" + theName;
	WriteFile(aPath, Bytes(theData, theSize));
	return aPath;
}

} // namespace FuzzSupport

#endif
