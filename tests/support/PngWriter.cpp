#include "support/PngWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>

namespace Fenwix
{
namespace Test
{
namespace
{

uint32_t Crc32(const uint8_t* theData, size_t theLength, uint32_t theCrc)
{
	uint32_t c = ~theCrc;
	for (size_t i = 0; i < theLength; i++)
	{
		c ^= theData[i];
		for (int k = 0; k < 8; k++)
			c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
	}
	return ~c;
}

void PutBigEndian(std::vector<uint8_t>& theOut, uint32_t theValue)
{
	for (int aShift = 24; aShift >= 0; aShift -= 8)
		theOut.push_back(static_cast<uint8_t>(theValue >> aShift));
}

void PutChunk(std::vector<uint8_t>& theOut, const char* theType, const std::vector<uint8_t>& theData)
{
	PutBigEndian(theOut, static_cast<uint32_t>(theData.size()));
	size_t aStart = theOut.size();
	theOut.insert(theOut.end(), theType, theType + 4);
	theOut.insert(theOut.end(), theData.begin(), theData.end());
	PutBigEndian(theOut, Crc32(&theOut[aStart], theOut.size() - aStart, 0));
}

// A zlib stream of stored deflate blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& theRaw)
{
	std::vector<uint8_t> aOut = {0x78, 0x01};
	size_t aPos = 0;
	do
	{
		size_t aLength = std::min<size_t>(65535, theRaw.size() - aPos);
		bool isLast = aPos + aLength == theRaw.size();
		aOut.push_back(isLast ? 1 : 0);
		aOut.push_back(static_cast<uint8_t>(aLength));
		aOut.push_back(static_cast<uint8_t>(aLength >> 8));
		aOut.push_back(static_cast<uint8_t>(~aLength));
		aOut.push_back(static_cast<uint8_t>(~aLength >> 8));
		aOut.insert(aOut.end(), theRaw.begin() + static_cast<std::ptrdiff_t>(aPos),
					theRaw.begin() + static_cast<std::ptrdiff_t>(aPos + aLength));
		aPos += aLength;
	} while (aPos < theRaw.size());
	uint32_t a = 1, b = 0;
	for (uint8_t aByte : theRaw)
	{
		a = (a + aByte) % 65521;
		b = (b + a) % 65521;
	}
	PutBigEndian(aOut, (b << 16) | a);
	return aOut;
}

} // namespace

bool WritePng(const std::string& thePath, const std::vector<uint32_t>& thePixels, int theWidth, int theHeight)
{
	std::vector<uint8_t> aRaw;
	for (int y = 0; y < theHeight; y++)
	{
		aRaw.push_back(0);
		for (int x = 0; x < theWidth; x++)
		{
			uint32_t p = thePixels[static_cast<size_t>(y) * theWidth + x];
			aRaw.push_back(static_cast<uint8_t>(p >> 16));
			aRaw.push_back(static_cast<uint8_t>(p >> 8));
			aRaw.push_back(static_cast<uint8_t>(p));
		}
	}
	std::vector<uint8_t> aHeader;
	PutBigEndian(aHeader, static_cast<uint32_t>(theWidth));
	PutBigEndian(aHeader, static_cast<uint32_t>(theHeight));
	aHeader.insert(aHeader.end(), {8, 2, 0, 0, 0});
	std::vector<uint8_t> aFile = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
	PutChunk(aFile, "IHDR", aHeader);
	PutChunk(aFile, "IDAT", StoredZlib(aRaw));
	PutChunk(aFile, "IEND", {});
	std::unique_ptr<FILE, int (*)(FILE*)> aStream(fopen(thePath.c_str(), "wb"), fclose);
	return aStream != nullptr && fwrite(aFile.data(), 1, aFile.size(), aStream.get()) == aFile.size();
}

} // namespace Test
} // namespace Fenwix
