#ifndef TESTS_FENWIXAPPBASE_RESOURCES_RESOURCETESTFILES_H
#define TESTS_FENWIXAPPBASE_RESOURCES_RESOURCETESTFILES_H

// A fresh folder per test for manifests and data files, removed with its files afterwards.

#include <ftw.h>
#include <sys/stat.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ResourceTest
{

class TempFolder
{
public:
	TempFolder()
	{
		std::string aTemplate = std::string(FENWIX_TEST_BINARY_DIR) + "/resourcetest.XXXXXX";
		std::vector<char> aBuffer(aTemplate.begin(), aTemplate.end());
		aBuffer.push_back('\0');
		if (mkdtemp(aBuffer.data()) != nullptr)
			mPath = aBuffer.data();
	}
	~TempFolder()
	{
		if (!mPath.empty())
			nftw(mPath.c_str(), RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
	}
	TempFolder(const TempFolder&) = delete;
	TempFolder& operator=(const TempFolder&) = delete;

	// theName may hold subfolders; they are made on the way.
	std::string Path(const std::string& theName) const
	{
		for (size_t aSlash = theName.find('/'); aSlash != std::string::npos; aSlash = theName.find('/', aSlash + 1))
			mkdir((mPath + "/" + theName.substr(0, aSlash)).c_str(), 0700);
		return mPath + "/" + theName;
	}

	// Writes theBytes to the named file and returns its path.
	std::string Write(const std::string& theName, const std::string& theBytes) const
	{
		std::string aPath = Path(theName);
		if (FILE* aFile = fopen(aPath.c_str(), "wb"))
		{
			fwrite(theBytes.data(), 1, theBytes.size(), aFile);
			fclose(aFile);
		}
		return aPath;
	}

private:
	static int RemoveEntry(const char* thePath, const struct stat*, int, struct FTW*) { return remove(thePath); }

	std::string mPath;
};

} // namespace ResourceTest

#endif
