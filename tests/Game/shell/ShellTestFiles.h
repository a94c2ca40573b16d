/*
 * Gives a test its own folder on disk, with small helpers to write, read and look for files. A
 * test builds a TempFolder, hands the results of Path() to the code it tests and to WriteBytes,
 * ReadBytes or Exists, and leaves the cleaning up to the destructor, which calls RemoveTree.
 * WriteBytes and ReadBytes report no errors, so a file that cannot be opened reads as empty text.
 */
#ifndef TESTS_GAME_SHELL_SHELLTESTFILES_H
#define TESTS_GAME_SHELL_SHELLTESTFILES_H

// A fresh folder per test for the shell services' file tests, removed with its files afterwards.

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ShellTest
{

class TempFolder
{
public:
	TempFolder()
	{
		std::string aTemplate = std::string(FENWIX_TEST_BINARY_DIR) + "/shelltest.XXXXXX";
		// mkdtemp writes the chosen name over the X characters, so it needs a writable buffer with
		// a closing null.
		std::vector<char> aBuffer(aTemplate.begin(), aTemplate.end());
		aBuffer.push_back('\0');
		if (mkdtemp(aBuffer.data()) != nullptr)
			mPath = aBuffer.data();
	}
	~TempFolder() { RemoveTree(mPath); }

	std::string Path(const std::string& theName) const { return mPath + "/" + theName; }
	const std::string& Folder() const { return mPath; }

	// The names in the folder, sorted.
	std::vector<std::string> Names() const
	{
		std::vector<std::string> aNames;
		if (DIR* aDir = opendir(mPath.c_str()))
		{
			while (dirent* anEntry = readdir(aDir))
			{
				std::string aName = anEntry->d_name;
				if (aName != "." && aName != "..")
					aNames.push_back(aName);
			}
			closedir(aDir);
		}
		std::sort(aNames.begin(), aNames.end());
		return aNames;
	}

	static void RemoveTree(const std::string& thePath)
	{
		// When mkdtemp fails mPath stays empty, and the destructor then removes nothing.
		if (thePath.empty())
			return;
		struct stat aStat;
		// lstat looks at a symbolic link itself, so a link is unlinked and the folder it points to
		// is left alone.
		if (lstat(thePath.c_str(), &aStat) != 0)
			return;
		if (S_ISDIR(aStat.st_mode))
		{
			if (DIR* aDir = opendir(thePath.c_str()))
			{
				// The names are gathered and the folder closed before anything is removed, so
				// entries do not vanish while readdir is still walking them.
				std::vector<std::string> aNames;
				while (dirent* anEntry = readdir(aDir))
				{
					std::string aName = anEntry->d_name;
					if (aName != "." && aName != "..")
						aNames.push_back(aName);
				}
				closedir(aDir);
				for (const std::string& aName : aNames)
					RemoveTree(thePath + "/" + aName);
			}
			rmdir(thePath.c_str());
		}
		else
			unlink(thePath.c_str());
	}

private:
	std::string mPath;
};

inline void WriteBytes(const std::string& thePath, const std::string& theBytes)
{
	std::ofstream aFile(thePath, std::ios::binary | std::ios::trunc);
	aFile.write(theBytes.data(), static_cast<std::streamsize>(theBytes.size()));
}

inline std::string ReadBytes(const std::string& thePath)
{
	std::ifstream aFile(thePath, std::ios::binary);
	std::ostringstream aStream;
	aStream << aFile.rdbuf();
	return aStream.str();
}

inline bool Exists(const std::string& thePath)
{
	struct stat aStat;
	return stat(thePath.c_str(), &aStat) == 0;
}

} // namespace ShellTest

#endif
