/*
 * Gives a test a folder of its own and the plain file helpers that work on it. The constructor
 * creates the folder and stores its resolved path, on which the other members build; the
 * destructor deletes the tree. The free functions take any path and need no TempFolder.
 */
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

TempFolder::TempFolder()
{
	std::string aTemplate = (std::filesystem::temp_directory_path() / "fenwix-test-XXXXXX").string();
	// mkdtemp replaces the X's in place, so aTemplate holds the real name afterwards.
	if (mkdtemp(aTemplate.data()) == nullptr)
		throw std::runtime_error("cannot make a temporary folder");
	mPath = std::filesystem::canonical(aTemplate).string();
}

TempFolder::~TempFolder()
{
	std::error_code anError;
	// The error_code overload reports failure without throwing, which a destructor must not do.
	std::filesystem::remove_all(mPath, anError);
}

std::string TempFolder::Write(const std::string& theName, const std::string& theBytes) const
{
	std::string aPath = File(theName);
	std::error_code anError;
	std::filesystem::create_directories(std::filesystem::path(aPath).parent_path(), anError);
	WriteTextFile(aPath, theBytes);
	return aPath;
}

std::vector<std::string> TempFolder::Names() const
{
	return FolderNames(mPath);
}

void WriteTextFile(const std::string& thePath, const std::string& theText)
{
	std::ofstream aFile(thePath, std::ios::binary | std::ios::trunc);
	aFile.write(theText.data(), static_cast<std::streamsize>(theText.size()));
}

std::string ReadTextFile(const std::string& thePath)
{
	std::ifstream aFile(thePath, std::ios::binary);
	std::ostringstream aText;
	aText << aFile.rdbuf();
	return aText.str();
}

bool PathExists(const std::string& thePath)
{
	// access follows symbolic links, so a link to nothing counts as absent.
	return access(thePath.c_str(), F_OK) == 0;
}

std::vector<std::string> FolderNames(const std::string& thePath)
{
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
	// readdir promises no order; sorting makes comparisons repeatable.
	std::sort(aNames.begin(), aNames.end());
	return aNames;
}
