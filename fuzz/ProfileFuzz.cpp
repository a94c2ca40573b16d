// A profile file of any bytes. Reading the file and parsing its image must agree, and whatever was
// read must survive being written and read again: a profile is the player's progress.

#include "common/Serialize.h"

#include "FuzzSupport.h"

using namespace Fenwix;
using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	CSerialization::Storage anEntries;
	bool aWhole = CSerialization::Parse(FuzzSupport::Bytes(theData, theSize), anEntries);

	CSerialization aFetched;
	Check(aFetched.Fetch(FuzzSupport::InputFile("input.profile", theData, theSize)) == aWhole,
	      "Fetch and Parse disagree on damage");
	Check(aFetched.GSerializationStorage == anEntries, "Fetch and Parse read different entries");

	std::string anImage = aFetched.Serialize();
	Check(!anImage.empty(), "entries read from a file cannot be written");
	CSerialization::Storage aReread;
	Check(CSerialization::Parse(anImage, aReread), "a written image reads as damaged");
	Check(aReread == anEntries, "a written image reads back different entries");
	return 0;
}
