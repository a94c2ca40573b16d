/*
 * Keeps a map of text keys to text values and moves it to and from a file as one string image.
 * Fetch reads the file into memory, has Parse fill a separate map and swaps that in; Store has
 * Serialize build the image and passes it to ReplaceFileContents. The typed writers turn numbers
 * and flags into text and go through Write, and the typed readers go through Read and convert
 * back. Keys are cut at their first zero byte on both sides, so an entry is found whichever
 * overload wrote it.
 */
#include "common/Serialize.h"

#include "common/TextNumbers.h"

#include "core/ReplaceFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Fenwix
{

namespace
{

// Keys and values are texts: a byte string is taken up to its first zero byte, if any.
std::string AsText(const char* theBytes, size_t theLength)
{
	// The search is bounded by the length, so Parse can pass a pointer into the middle of an
	// image, where no zero follows the text.
	const void* aZero = memchr(theBytes, 0, theLength);
	if (aZero != nullptr)
		theLength = static_cast<size_t>(static_cast<const char*>(aZero) - theBytes);
	return std::string(theBytes, theLength);
}

std::string AsText(const std::string& theString)
{
	return AsText(theString.data(), theString.size());
}

void AppendBigEndian32(std::string& theImage, uint32_t theValue)
{
	// Shifting the value makes the bytes the same on any host byte order: 258 is appended as 0, 0,
	// 1, 2.
	theImage.push_back(static_cast<char>((theValue >> 24) & 0xFF));
	theImage.push_back(static_cast<char>((theValue >> 16) & 0xFF));
	theImage.push_back(static_cast<char>((theValue >> 8) & 0xFF));
	theImage.push_back(static_cast<char>(theValue & 0xFF));
}

// Reads a big-endian 32-bit field at theOffset; false when fewer than 4 bytes remain.
bool ReadBigEndian32(const std::string& theImage, size_t& theOffset, uint32_t& theValue)
{
	// The callers keep theOffset at or below the size, so the subtraction cannot wrap. On failure
	// neither theOffset nor theValue has changed.
	if (theImage.size() - theOffset < 4)
		return false;
	// Read as unsigned, since a signed char of 0x80 or more would be sign-extended and spoil the
	// higher bytes.
	const unsigned char* aBytes = reinterpret_cast<const unsigned char*>(theImage.data()) + theOffset;
	theValue = (static_cast<uint32_t>(aBytes[0]) << 24) | (static_cast<uint32_t>(aBytes[1]) << 16) |
	           (static_cast<uint32_t>(aBytes[2]) << 8) | static_cast<uint32_t>(aBytes[3]);
	theOffset += 4;
	return true;
}

// Reads the whole file. False when it cannot be opened or a read fails.
bool ReadWholeFile(const char* thePath, std::string& theImage)
{
	FILE* aFile = fopen(thePath, "rb");
	if (aFile == nullptr)
		return false;
	theImage.clear();
	char aBuffer[65536];
	for (;;)
	{
		size_t aRead = fread(aBuffer, 1, sizeof(aBuffer), aFile);
		theImage.append(aBuffer, aRead);
		// A short read means the end or an error. A file of exactly 65536 bytes takes a second
		// read, which returns 0.
		if (aRead < sizeof(aBuffer))
			break;
	}
	// Tells an error from the end of the file; it has to be asked before fclose ends the stream.
	bool aFailed = ferror(aFile) != 0;
	fclose(aFile);
	return !aFailed;
}

} // namespace

CSerialization::CSerialization(const char* theFile)
{
	// The result is dropped: an unreadable file leaves the new store empty, a damaged one leaves
	// its whole entries. A caller that must tell these apart calls Fetch itself.
	Fetch(theFile);
}

CSerialization::CSerialization(const std::string& theFile)
{
	Fetch(theFile);
}

std::string CSerialization::Serialize() const
{
	// The count field has 32 bits, so a larger store is refused instead of being written with a
	// truncated count. The empty result is unambiguous, because even a store of no entries gives
	// four zero bytes.
	if (GSerializationStorage.size() > UINT32_MAX)
		return std::string();
	std::string anImage;
	AppendBigEndian32(anImage, static_cast<uint32_t>(GSerializationStorage.size()));
	for (const auto& anEntry : GSerializationStorage)
	{
		if (anEntry.first.size() > UINT32_MAX || anEntry.second.size() > UINT32_MAX)
			return std::string();
		// Both lengths come before either text, as Parse expects. The entry "a" with value "10"
		// takes 4 + 4 + 1 + 2 = 11 bytes.
		AppendBigEndian32(anImage, static_cast<uint32_t>(anEntry.first.size()));
		AppendBigEndian32(anImage, static_cast<uint32_t>(anEntry.second.size()));
		anImage += anEntry.first;
		anImage += anEntry.second;
	}
	return anImage;
}

bool CSerialization::Parse(const std::string& theImage, Storage& theEntries)
{
	theEntries.clear();
	if (theImage.empty())
		return true; // an empty file is a store of no entries
	size_t anOffset = 0;
	uint32_t aCount = 0;
	if (!ReadBigEndian32(theImage, anOffset, aCount))
		return false;
	// Nothing is reserved from the count, so a huge count in a damaged file only runs the loop
	// until the image has no more entries to give.
	for (uint32_t anIndex = 0; anIndex < aCount; ++anIndex)
	{
		uint32_t aKeyLength = 0;
		uint32_t aValueLength = 0;
		if (!ReadBigEndian32(theImage, anOffset, aKeyLength) ||
		    !ReadBigEndian32(theImage, anOffset, aValueLength))
			return false;
		size_t aLeft = theImage.size() - anOffset;
		// Compared by subtraction because the sum of two 32-bit lengths could wrap in a 32-bit
		// size_t. With 10 bytes left, a key of 4 and a value of 7 fail, as 7 > 6.
		if (aKeyLength > aLeft || aValueLength > aLeft - aKeyLength)
			return false; // a length past the end of the file: damage
		std::string aKey = AsText(theImage.data() + anOffset, aKeyLength);
		// Advances by the stored length, not by that of the cut text, so a zero byte inside a key
		// does not shift the entries after it.
		anOffset += aKeyLength;
		std::string aValue = AsText(theImage.data() + anOffset, aValueLength);
		anOffset += aValueLength;
		theEntries[aKey] = aValue;
	}
	return true;
}

bool CSerialization::Fetch(const char* thePath)
{
	if (thePath == nullptr)
		return false;
	std::string anImage;
	if (!ReadWholeFile(thePath, anImage))
		return false;
	// Parsed apart from the live store, which is replaced by the swap even when Parse reports
	// damage, so the entries read whole are kept.
	Storage anEntries;
	bool aWhole = Parse(anImage, anEntries);
	GSerializationStorage.swap(anEntries);
	return aWhole;
}

bool CSerialization::Fetch(const std::string& thePath)
{
	return Fetch(thePath.c_str());
}

bool CSerialization::Store(const char* thePath) const
{
	if (thePath == nullptr || *thePath == 0)
		return false;
	std::string anImage = Serialize();
	// An empty image means Serialize refused the store; stopping here keeps the earlier file from
	// being replaced by nothing.
	return !anImage.empty() && ReplaceFileContents(thePath, anImage);
}

bool CSerialization::Store(const std::string& thePath) const
{
	return Store(thePath.c_str());
}

void CSerialization::Write(const char* theKey, const char* theValue)
{
	if (theKey == nullptr || theValue == nullptr)
		return;
	// Both arguments end at their first zero byte already, so they need no AsText.
	GSerializationStorage[theKey] = theValue;
}

void CSerialization::Write(const char* theKey, const std::string& theValue)
{
	if (theKey == nullptr)
		return;
	GSerializationStorage[theKey] = AsText(theValue);
}

void CSerialization::Write(const std::string& theKey, const char* theValue)
{
	if (theValue == nullptr)
		return;
	GSerializationStorage[AsText(theKey)] = theValue;
}

void CSerialization::Write(const std::string& theKey, const std::string& theValue)
{
	GSerializationStorage[AsText(theKey)] = AsText(theValue);
}

void CSerialization::WriteI(const char* theKey, int theValue)
{
	Write(theKey, std::to_string(theValue));
}

void CSerialization::WriteI(const std::string& theKey, int theValue)
{
	Write(theKey, std::to_string(theValue));
}

void CSerialization::WriteF(const char* theKey, float theValue)
{
	// Digits beyond the third decimal are lost in the store: 0.0004 is read back as 0.
	Write(theKey, FormatFixed3(static_cast<double>(theValue)));
}

void CSerialization::WriteF(const std::string& theKey, float theValue)
{
	Write(theKey, FormatFixed3(static_cast<double>(theValue)));
}

void CSerialization::WriteB(const char* theKey, bool theValue)
{
	Write(theKey, theValue ? "1" : "0");
}

void CSerialization::WriteB(const std::string& theKey, bool theValue)
{
	Write(theKey, theValue ? "1" : "0");
}

std::string CSerialization::Read(const char* theKey) const
{
	// Building a std::string from a null pointer is undefined, so null is answered before the
	// conversion.
	if (theKey == nullptr)
		return std::string();
	return Read(std::string(theKey));
}

std::string CSerialization::Read(const std::string& theKey) const
{
	// Uses find because operator[] would add an entry for an absent key, and is not available on a
	// const map.
	Storage::const_iterator anEntry = GSerializationStorage.find(AsText(theKey));
	if (anEntry == GSerializationStorage.end())
		return std::string();
	return anEntry->second;
}

int CSerialization::ReadI(const char* theKey) const
{
	// The temporary string lives until the end of the full expression, so the pointer stays valid
	// during the conversion.
	return TextToInt(Read(theKey).c_str());
}

int CSerialization::ReadI(const std::string& theKey) const
{
	return TextToInt(Read(theKey).c_str());
}

float CSerialization::ReadF(const char* theKey) const
{
	return TextToFloat(Read(theKey).c_str());
}

float CSerialization::ReadF(const std::string& theKey) const
{
	return TextToFloat(Read(theKey).c_str());
}

bool CSerialization::ReadB(const char* theKey) const
{
	return ReadI(theKey) > 0;
}

bool CSerialization::ReadB(const std::string& theKey) const
{
	return ReadI(theKey) > 0;
}

std::string CSerialization::IP(const char* theName, int theId)
{
	// IP("door", 3) gives "door_3", and a null name gives "_3".
	std::string aKey = theName != nullptr ? theName : "";
	aKey += '_';
	aKey += std::to_string(theId);
	return aKey;
}

std::string CSerialization::IP2(const char* theName, int theId, int theId2)
{
	// Extends the key of IP, so both forms share their prefix: IP2("door", 3, 7) gives "door_3_7".
	std::string aKey = IP(theName, theId);
	aKey += '_';
	aKey += std::to_string(theId2);
	return aKey;
}

} // namespace Fenwix
