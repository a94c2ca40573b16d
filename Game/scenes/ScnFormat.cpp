/*
 * Reads the binary fields of the scene files and builds the paths of those files. The field
 * readers return bare values without an error signal, so a run of them must be followed by
 * CheckRead, as in ReadCount, before the values are used.
 */
#include "scenes/ScnFormat.h"

#include <cstring>

namespace Fenwix
{
namespace ScnFormat
{

unsigned char ReadByte(FILE* theFile)
{
	int aByte = fgetc(theFile);
	return aByte == EOF ? 0 : static_cast<unsigned char>(aByte);
}

short ReadShort(FILE* theFile)
{
	// Two statements fix the reading order, which a single expression would leave open. Bytes 0x34
	// 0x12 give 0x1234, and 0xFF 0xFF gives -1.
	uint16_t aLow = ReadByte(theFile);
	uint16_t aHigh = ReadByte(theFile);
	return static_cast<short>(static_cast<uint16_t>(aLow | (aHigh << 8)));
}

int32_t ReadLong(FILE* theFile)
{
	unsigned char aBytes[4] = {ReadByte(theFile), ReadByte(theFile), ReadByte(theFile), ReadByte(theFile)};
	uint32_t aValue;
	static_assert(sizeof(aValue) == sizeof(aBytes), "a long field is four bytes");
	std::memcpy(&aValue, aBytes, sizeof(aValue));
	return static_cast<int32_t>(aValue);
}

bool ReadCount(FILE* theFile, const char* theWhat, short& theCount, std::string& theError)
{
	theCount = ReadShort(theFile);
	if (!CheckRead(theFile, theWhat, theError))
		return false;
	if (theCount >= 0)
		return true;
	theError = std::string("Negative number of ") + theWhat + ": " + std::to_string(theCount);
	return false;
}

bool CheckRead(FILE* theFile, const char* theWhat, std::string& theError)
{
	// The end mark is set only by a read past the last byte, so records that end exactly there
	// pass.
	if (ferror(theFile))
		theError = std::string("Read error in the ") + theWhat;
	else if (feof(theFile))
		theError = std::string("The file ends in the ") + theWhat;
	else
		return true;
	return false;
}

std::string ScrPath(const std::string& theScene)
{
	return "Data/" + theScene + "/" + theScene + ".scr";
}

std::string DatPath(const std::string& theScene, int theVariant)
{
	std::string aBase = "Data/" + theScene + "/" + theScene;
	if (theVariant == 0)
		return aBase + ".dat";
	return aBase + "_" + std::to_string(theVariant) + ".dat";
}

} // namespace ScnFormat
} // namespace Fenwix
