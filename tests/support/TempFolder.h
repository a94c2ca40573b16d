#ifndef FENWIX_TESTS_SUPPORT_TEMPFOLDER_H
#define FENWIX_TESTS_SUPPORT_TEMPFOLDER_H

// A fresh folder per test for the files it writes and reads, and the small file helpers the tests
// share.

#include <string>
#include <vector>

// A fresh folder in the system's temporary folder (its real path, without symbolic links),
// removed with everything in it when the test ends.
class TempFolder
{
public:
	TempFolder();
	~TempFolder();
	TempFolder(const TempFolder&) = delete;
	TempFolder& operator=(const TempFolder&) = delete;

	const std::string& Path() const { return mPath; }
	std::string File(const std::string& theName) const { return mPath + "/" + theName; }
	// Writes theBytes to the named file and returns its path; subfolders of the name are made on
	// the way.
	std::string Write(const std::string& theName, const std::string& theBytes) const;
	// The names in the folder, sorted.
	std::vector<std::string> Names() const;

private:
	std::string mPath;
};

void WriteTextFile(const std::string& thePath, const std::string& theText);
// The file's bytes; empty when it cannot be read.
std::string ReadTextFile(const std::string& thePath);
bool PathExists(const std::string& thePath);
// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& thePath);

#endif
