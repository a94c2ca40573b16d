/*
 * Writes files with their parent folders created first, and keeps the text of the latest failure
 * per thread. Whole-buffer writes go through OpenForWriting and CloseChecked, which callers can
 * also use directly for streaming.
 */
#include "Output.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace Fenwix
{
namespace DataGen
{

namespace
{
thread_local std::string gLastError;
} // namespace

bool Fail(const std::string& theMessage)
{
	gLastError = theMessage;
	return false;
}

const std::string& LastError()
{
	return gLastError;
}

bool MakeFolders(const std::string& thePath)
{
	// The search starts at 1 so that a leading slash is not taken for a folder: "/a/b" makes "/a",
	// then "/a/b". A folder that exists already is no failure.
	for (size_t aPos = thePath.find('/', 1);; aPos = thePath.find('/', aPos + 1))
	{
		std::string aPrefix = thePath.substr(0, aPos);
		if (!aPrefix.empty() && mkdir(aPrefix.c_str(), 0755) != 0 && errno != EEXIST)
			return Fail("cannot create folder " + aPrefix + ": " + std::strerror(errno));
		if (aPos == std::string::npos)
			return true;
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
	if (!aFolder.empty() && !MakeFolders(aFolder))
		return nullptr;
	FILE* aFile = std::fopen(thePath.c_str(), "wb");
	if (aFile == nullptr)
		(void)Fail("cannot open " + thePath + " for writing: " + std::strerror(errno));
	return aFile;
}

bool CloseChecked(FILE* theFile, const std::string& thePath)
{
	// The error flag is read before fclose, after which the stream may no longer be touched.
	bool aWriteFailed = std::ferror(theFile) != 0;
	if (std::fclose(theFile) != 0 || aWriteFailed)
		return Fail("cannot write " + thePath);
	return true;
}

bool WriteFileBytes(const std::string& thePath, const void* theData, size_t theSize)
{
	FILE* aFile = OpenForWriting(thePath);
	if (aFile == nullptr)
		return false;
	bool aWritten = theSize == 0 || std::fwrite(theData, 1, theSize, aFile) == theSize;
	// Closing comes first, so the file is closed even after a short write.
	return CloseChecked(aFile, thePath) && (aWritten || Fail("cannot write " + thePath));
}

bool WriteTextFile(const std::string& thePath, const std::string& theText)
{
	return WriteFileBytes(thePath, theText.data(), theText.size());
}

} // namespace DataGen
} // namespace Fenwix
