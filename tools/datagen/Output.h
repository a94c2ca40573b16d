#ifndef DATAGEN_OUTPUT_H
#define DATAGEN_OUTPUT_H

#include <cstddef>
#include <cstdio>
#include <string>

namespace Fenwix
{
namespace DataGen
{

// The generator has no partial success: a data set with one bad file is worse than none, so every
// failure ends the program with a message.
[[noreturn]] void Fail(const std::string& theMessage);

// Creates the folder and every missing parent.
void MakeFolders(const std::string& thePath);

// Creates the folders above the file, then writes it; every write and the close are checked.
void WriteFileBytes(const std::string& thePath, const void* theData, size_t theSize);
void WriteTextFile(const std::string& thePath, const std::string& theText);

// Opens a file for writing after creating its folders; the caller finishes it with CloseChecked.
FILE* OpenForWriting(const std::string& thePath);
void CloseChecked(FILE* theFile, const std::string& thePath);

std::string FolderOf(const std::string& thePath);

} // namespace DataGen
} // namespace Fenwix

#endif
