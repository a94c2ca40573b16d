#ifndef DATAGEN_OUTPUT_H
#define DATAGEN_OUTPUT_H

#include <cstddef>
#include <cstdio>
#include <string>

namespace Fenwix
{
namespace DataGen
{

// Every operation of the generator that can fail returns false and keeps the reason, as SDL keeps
// its error text: a data set with one bad file is worse than none, so callers stop at the first
// failure and report LastError. Nothing in the library ends the process.
[[nodiscard]] bool Fail(const std::string& theMessage);
// The reason of the last failure on this thread.
const std::string& LastError();

// Creates the folder and every missing parent.
[[nodiscard]] bool MakeFolders(const std::string& thePath);

// Creates the folders above the file, then writes it; every write and the close are checked.
[[nodiscard]] bool WriteFileBytes(const std::string& thePath, const void* theData, size_t theSize);
[[nodiscard]] bool WriteTextFile(const std::string& thePath, const std::string& theText);

// Opens a file for writing after creating its folders (null on failure); the caller finishes it
// with CloseChecked, also after a failure, so that the stream is never left open.
FILE* OpenForWriting(const std::string& thePath);
[[nodiscard]] bool CloseChecked(FILE* theFile, const std::string& thePath);

std::string FolderOf(const std::string& thePath);

} // namespace DataGen
} // namespace Fenwix

#endif
