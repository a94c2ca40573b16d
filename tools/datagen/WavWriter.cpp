/*
 * Builds the whole file in memory, header first and then the samples, and writes it with one call.
 * An empty sample list still gives a complete 44-byte header.
 */
#include "WavWriter.h"

#include "Output.h"

namespace Fenwix
{
namespace DataGen
{

namespace
{
void PutLittle(std::string& theBytes, uint32_t theValue, int theSize)
{
	// Shifting out the lowest byte first gives the same file on any processor: 22050 in two bytes
	// is 0x22, 0x56.
	for (int i = 0; i < theSize; ++i)
		theBytes.push_back(static_cast<char>((theValue >> (8 * i)) & 0xFF));
}
} // namespace

bool WriteWav(const std::string& thePath, const std::vector<int16_t>& theSamples, int theSampleRate)
{
	const uint32_t aChannels = 1;
	const uint32_t aBytesPerSample = 2;
	const uint32_t aDataSize = static_cast<uint32_t>(theSamples.size() * aBytesPerSample);
	std::string aBytes = "RIFF";
	// This size leaves out the first 8 bytes and counts the other 36 header bytes plus the data:
	// 100 samples give 236.
	PutLittle(aBytes, 36 + aDataSize, 4);
	aBytes += "WAVEfmt ";
	PutLittle(aBytes, 16, 4);
	PutLittle(aBytes, 1, 2); // PCM
	PutLittle(aBytes, aChannels, 2);
	PutLittle(aBytes, static_cast<uint32_t>(theSampleRate), 4);
	PutLittle(aBytes, static_cast<uint32_t>(theSampleRate) * aChannels * aBytesPerSample, 4);
	PutLittle(aBytes, aChannels * aBytesPerSample, 2);
	PutLittle(aBytes, 8 * aBytesPerSample, 2);
	aBytes += "data";
	PutLittle(aBytes, aDataSize, 4);
	for (int16_t aSample : theSamples)
		PutLittle(aBytes, static_cast<uint16_t>(aSample), 2);
	return WriteFileBytes(thePath, aBytes.data(), aBytes.size());
}

} // namespace DataGen
} // namespace Fenwix
