#include "Output.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace Fenwix
{
namespace DataGen
{

void Fail(const std::string& theMessage)
{
	std::fprintf(stderr, "datagen: %s\n", theMessage.c_str());
	std::exit(1);
}

void MakeFolders(const std::string& thePath)
{
	for (size_t aPos = thePath.find('/', 1); ; aPos = thePath.find('/', aPos + 1))
	{
		std::string aPrefix = thePath.substr(0, aPos);
		if (!aPrefix.empty() && mkdir(aPrefix.c_str(), 0755) != 0 && errno != EEXIST)
			Fail("cannot create folder " + aPrefix + ": " + std::strerror(errno));
		if (aPos == std::string::npos)
			return;
	}
}

std::string FolderOf(const std::string& thePath)
{
	size_t aSlash = thePath.rfind('/');
	return aSlash == std::string::npos ? std::string() : thePath.substr(0, aSlash);
}

FILE* OpenForWriting(const std::string& thePath)
{
	std::string aFolder = FolderOf(thePath);
	if (!aFolder.empty())
		MakeFolders(aFolder);
	FILE* aFile = std::fopen(thePath.c_str(), "wb");
	if (aFile == nullptr)
		Fail("cannot open " + thePath + " for writing: " + std::strerror(errno));
	return aFile;
}

void CloseChecked(FILE* theFile, const std::string& thePath)
{
	bool aWriteFailed = std::ferror(theFile) != 0;
	if (std::fclose(theFile) != 0 || aWriteFailed)
		Fail("cannot write " + thePath);
}

void WriteFileBytes(const std::string& thePath, const void* theData, size_t theSize)
{
	FILE* aFile = OpenForWriting(thePath);
	if (theSize > 0 && std::fwrite(theData, 1, theSize, aFile) != theSize)
	{
		std::fclose(aFile);
		Fail("cannot write " + thePath);
	}
	CloseChecked(aFile, thePath);
}

void WriteTextFile(const std::string& thePath, const std::string& theText)
{
	WriteFileBytes(thePath, theText.data(), theText.size());
}

} // namespace DataGen
} // namespace Fenwix
