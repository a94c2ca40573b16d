#ifndef FENWIX_TESTS_SUPPORT_TEMPFOLDER_H
#define FENWIX_TESTS_SUPPORT_TEMPFOLDER_H

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <ftw.h>
#include <stdio.h>
#include <unistd.h>

// A fresh folder under /tmp, removed with everything in it when the test ends.
class TempFolder
{
public:
	TempFolder()
	{
		char aTemplate[] = "/tmp/fenwix-test-XXXXXX";
		mPath = mkdtemp(aTemplate);
	}
	~TempFolder() { nftw(mPath.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }
	TempFolder(const TempFolder&) = delete;
	TempFolder& operator=(const TempFolder&) = delete;

	const std::string& Path() const { return mPath; }
	std::string File(const std::string& theName) const { return mPath + "/" + theName; }

private:
	static int RemoveEntry(const char* thePath, const struct stat*, int, struct FTW*) { return remove(thePath); }

	std::string mPath;
};

inline void WriteTextFile(const std::string& thePath, const std::string& theText)
{
	std::ofstream aFile(thePath, std::ios::binary);
	aFile << theText;
}

inline std::string ReadTextFile(const std::string& thePath)
{
	std::ifstream aFile(thePath, std::ios::binary);
	std::ostringstream aText;
	aText << aFile.rdbuf();
	return aText.str();
}

inline bool PathExists(const std::string& thePath)
{
	return access(thePath.c_str(), F_OK) == 0;
}

#endif
