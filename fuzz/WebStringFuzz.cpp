// The bit buffer's printable web form of any text, then every kind of read on what it decoded and
// on the raw bytes, driven by the bits themselves.

#include "core/Buffer.h"

#include "FuzzSupport.h"

using namespace Fenwix;
using FuzzSupport::Check;

namespace
{

// Reads until the data runs out; each step's first three bits pick the next read.
void ReadEverything(const Buffer& theBuffer)
{
	theBuffer.SeekFront();
	theBuffer.UTF8ToWideString();
	theBuffer.GetCRC32(0);
	std::vector<unsigned char> aBytes;
	for (int aStep = 0; aStep < 4096 && !theBuffer.AtEnd(); ++aStep)
	{
		switch (theBuffer.ReadNumBits(3, false))
		{
		case 0: theBuffer.ReadString(); break;
		case 1: theBuffer.ReadUTF8String(); break;
		case 2: theBuffer.ReadBuffer(&aBytes); break;
		case 3: theBuffer.ReadLine(); break;
		case 4: theBuffer.ReadLong(); break;
		case 5: theBuffer.ReadShort(); break;
		case 6: theBuffer.ReadNumBits(theBuffer.ReadNumBits(6, false), true); break;
		default: theBuffer.ReadBoolean(); break;
		}
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize)
{
	Buffer aDecoded;
	aDecoded.FromWebString(FuzzSupport::Bytes(theData, theSize));
	std::string aWebString = aDecoded.ToWebString();
	ReadEverything(aDecoded);

	Buffer aRedecoded;
	aRedecoded.FromWebString(aWebString);
	Check(aRedecoded.ToWebString() == aWebString, "the web form does not read back as written");

	Buffer aRaw;
	aRaw.SetData(theData, static_cast<int>(theSize));
	ReadEverything(aRaw);
	return 0;
}
