#ifndef GAME_SCENES_SCNFORMAT_H
#define GAME_SCENES_SCNFORMAT_H

// The two files that describe a scene named n, in the folder "Data/n/":
//   n.scr      the sprite atlas cut into sectors, the frame list and the named object types;
//   n.dat      the placed objects (n_k.dat for variant k of the list).
// Every 16-bit field is little-endian and signed, bytes are unsigned. The readers give 0 for bytes
// past the end of the file; the table and object readers check `feof` after each record, so a file
// that ends early is reported instead of being taken as zeros.

#include <cstdint>
#include <cstdio>
#include <string>

namespace Fenwix
{
namespace ScnFormat
{

constexpr int kTypeNameBytes = 32;
constexpr int kObjectRecordBytes = 13;

unsigned char ReadByte(FILE* theFile);
short ReadShort(FILE* theFile);
// Four bytes taken as one 32-bit value in the machine's own byte order.
int32_t ReadLong(FILE* theFile);

// Reads a count field: false, with the reason in theError, when the file ends or cannot be read
// before it or it is negative. theWhat names the counted records ("sectors").
bool ReadCount(FILE* theFile, const char* theWhat, short& theCount, std::string& theError);
// After a run of records: false, with the reason in theError, when the file ended or could not be
// read within them.
bool CheckRead(FILE* theFile, const char* theWhat, std::string& theError);

// "Data/n/n.scr".
std::string ScrPath(const std::string& theScene);
// "Data/n/n.dat" for variant 0, else "Data/n/n_k.dat".
std::string DatPath(const std::string& theScene, int theVariant);

} // namespace ScnFormat
} // namespace Fenwix

#endif
