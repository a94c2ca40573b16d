/*
 * Makes short sine tones as sound files. The WAV is built whole in memory, header first, then
 * written in one go; the Ogg version encodes such a WAV, kept beside the target until oggenc has
 * finished.
 */
#include "support/TestAudioFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Fenwix
{
namespace Test
{

namespace
{

// Lowest byte first, whatever the machine's own order: 0x1F40 in two bytes gives 40 1F.
void PutLE(std::vector<unsigned char>& theBytes, uint32_t theValue, int theSize)
{
	for (int i = 0; i < theSize; i++)
		theBytes.push_back((unsigned char)(theValue >> (8 * i)));
}

void PutTag(std::vector<unsigned char>& theBytes, const char* theTag)
{
	theBytes.insert(theBytes.end(), theTag, theTag + 4);
}

} // namespace

bool WriteToneWav(const FenwixString& thePath, int theMilliseconds, int theFrequency, int theSampleRate)
{
	// Multiplied in 64 bits: 44100 * 60000 for one minute would already overflow an int.
	uint32_t aSamples = (uint32_t)((int64_t)theSampleRate * theMilliseconds / 1000);
	uint32_t aDataSize = aSamples * 2;
	std::vector<unsigned char> aBytes;
	PutTag(aBytes, "RIFF");
	// The RIFF size leaves out its own tag and size field: 44 header bytes less 8.
	PutLE(aBytes, 36 + aDataSize, 4);
	PutTag(aBytes, "WAVE");
	PutTag(aBytes, "fmt ");
	PutLE(aBytes, 16, 4);
	PutLE(aBytes, 1, 2);
	PutLE(aBytes, 1, 2);
	PutLE(aBytes, (uint32_t)theSampleRate, 4);
	PutLE(aBytes, (uint32_t)theSampleRate * 2, 4);
	PutLE(aBytes, 2, 2);
	PutLE(aBytes, 16, 2);
	PutTag(aBytes, "data");
	PutLE(aBytes, aDataSize, 4);
	for (uint32_t i = 0; i < aSamples; i++)
	{
		double aPhase = 2.0 * M_PI * theFrequency * i / theSampleRate;
		// The mask keeps the two's complement low half: -8000 becomes 0xE0C0.
		PutLE(aBytes, (uint32_t)(int32_t)(8000.0 * std::sin(aPhase)) & 0xFFFF, 2);
	}
	FILE* aFile = fopen(thePath.c_str(), "wb");
	if (aFile == nullptr)
		return false;
	bool isWritten = fwrite(aBytes.data(), 1, aBytes.size(), aFile) == aBytes.size();
	// fclose comes first so that the file is closed even after a short write.
	return fclose(aFile) == 0 && isWritten;
}

bool WriteToneOgg(const FenwixString& thePath, int theMilliseconds, int theFrequency)
{
	FenwixString aWav = thePath + ".source.wav";
	if (!WriteToneWav(aWav, theMilliseconds, theFrequency, 44100))
		return false;
	FenwixString aCommand = "oggenc -Q -o '" + thePath + "' '" + aWav + "' >/dev/null 2>&1";
	bool isEncoded = system(aCommand.c_str()) == 0;
	remove(aWav.c_str());
	return isEncoded;
}

} // namespace Test
} // namespace Fenwix
