/*
 * Packs values into a byte array at bit granularity and reads them back, and supplies the CRC-32
 * and UTF-8 routines that go with it. Writing and reading advance separate positions, so neither
 * disturbs the other. The wider types are built on WriteByte and ReadByte, which work at any bit
 * offset. The data carries no type marks, so a reader must repeat the writer's sequence of calls
 * with the same widths. The web string pair carries the written bits as printable text, six per
 * character.
 */
#include "core/Buffer.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace Fenwix
{

uint32_t crc_table[256];
bool bCrcTableGenerated = false;

namespace
{

const uint32_t kCrcPolynomial = 0x04C11DB7u;

const char gWebEncodeMap[] = ".-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Inverts gWebEncodeMap, with -1 for characters outside it. The loop ends at 64 to leave out the
// string's terminating zero.
std::array<int, 256> MakeWebDecodeMap()
{
	std::array<int, 256> aMap;
	aMap.fill(-1);
	for (int i = 0; i < 64; ++i)
		aMap[static_cast<unsigned char>(gWebEncodeMap[i])] = i;
	// '+' is accepted as a second spelling of the value 0, next to '.'.
	aMap['+'] = 0;
	return aMap;
}

const std::array<int, 256> gWebDecodeMap = MakeWebDecodeMap();

} // namespace

Buffer::Buffer() : mDataBitSize(0), mReadBitPos(0), mWriteBitPos(0)
{
}

Buffer::~Buffer()
{
}

void Buffer::Clear()
{
	mData.clear();
	mDataBitSize = 0;
	mReadBitPos = 0;
	mWriteBitPos = 0;
}

// Replaces the bytes and the size but moves neither position; call SeekFront to read the new data
// from its start.
void Buffer::SetData(const std::vector<unsigned char>& theBuffer)
{
	mData = theBuffer;
	mDataBitSize = static_cast<int>(mData.size() * 8);
}

void Buffer::SetData(const unsigned char* thePtr, int theCount)
{
	// A negative count is taken as zero and leaves the buffer empty.
	mData.assign(thePtr, thePtr + std::max(theCount, 0));
	mDataBitSize = static_cast<int>(mData.size() * 8);
}

void Buffer::SeekFront() const
{
	mReadBitPos = 0;
}

const unsigned char* Buffer::GetDataPtr() const
{
	return mData.empty() ? nullptr : mData.data();
}

int Buffer::GetDataLen() const
{
	// Rounds up, so a partly filled last byte counts: 9 bits give 2 bytes.
	return (mDataBitSize + 7) / 8;
}

int Buffer::GetDataLenBits() const
{
	return mDataBitSize;
}

bool Buffer::AtEnd() const
{
	return mReadBitPos >= mDataBitSize;
}

bool Buffer::PastEnd() const
{
	// Compares with the bits written, not the bytes held. After 3 written bits ReadByte can still
	// take the whole padded byte, which leaves the position at 8 and makes this true.
	return mReadBitPos > mDataBitSize;
}

unsigned long Buffer::GetCRC32(unsigned long theSeed) const
{
	return UpdateCRC(theSeed, reinterpret_cast<const char*>(mData.data()), static_cast<int>(mData.size()));
}

// Finds the smallest width that WriteNumBits and ReadNumBits need for theNum. A negative number is
// complemented first, since its leading ones carry no information: -5 becomes 4, which takes 3
// bits, and the sign bit makes 4. Zero needs 0 bits unsigned and 1 signed.
int Buffer::GetBitsRequired(int theNum, bool isSigned)
{
	uint32_t aValue = static_cast<uint32_t>(theNum < 0 ? ~theNum : theNum);
	int aBits = 0;
	for (; aValue != 0; aValue >>= 1)
		++aBits;
	return isSigned ? aBits + 1 : aBits;
}

// Bytes are appended at the end, but a buffer filled by SetData keeps its old write position;
// the byte it points at is made to exist so that such a write stays inside the data.
void Buffer::GrowTo(int theBitPos)
{
	// The byte holding bit n is number n / 8, so bit 8 needs 2 bytes.
	const size_t aByteCount = static_cast<size_t>(theBitPos / 8) + 1;
	if (mData.size() < aByteCount)
		mData.resize(aByteCount);
}

void Buffer::WriteNumBits(int theNum, int theBits)
{
	const uint32_t aValue = static_cast<uint32_t>(theNum);
	for (int i = 0; i < theBits; ++i)
	{
		// A new byte starts as zero because bits are only ever OR-ed in; a zero bit just advances
		// the position.
		if (mWriteBitPos % 8 == 0)
			mData.push_back(0);
		// Shifting a 32-bit value by 32 or more is undefined, so widths beyond 32 repeat bit 31,
		// which extends the sign.
		if ((aValue >> std::min(i, 31)) & 1)
		{
			GrowTo(mWriteBitPos);
			mData[mWriteBitPos / 8] |= static_cast<unsigned char>(1 << (mWriteBitPos % 8));
		}
		++mWriteBitPos;
	}
	// The size only grows here, since the write position may lie before the end of data given by
	// SetData.
	mDataBitSize = std::max(mDataBitSize, mWriteBitPos);
}

int Buffer::ReadNumBits(int theBits, bool isSigned) const
{
	uint32_t aValue = 0;
	uint32_t aLastBit = 0;
	for (int i = 0; i < theBits; ++i)
	{
		const size_t anIndex = static_cast<size_t>(mReadBitPos / 8);
		// At the end of the bytes the loop stops without moving further, and the bits not read
		// stay zero.
		if (anIndex >= mData.size())
			break;
		aLastBit = (mData[anIndex] >> (mReadBitPos % 8)) & 1u;
		++mReadBitPos;
		if (i < 32)
			aValue |= aLastBit << i;
	}
	// Bits arrive lowest first, so the last one read is the sign. Three bits holding 101 read as 5
	// and, when signed, get all higher bits set, giving -3. A width of 32 needs no extension, and
	// shifting by it would be undefined.
	if (isSigned && aLastBit && theBits < 32)
		aValue |= ~0u << theBits;
	return static_cast<int32_t>(aValue);
}

void Buffer::WriteByte(unsigned char theByte)
{
	const int aShift = mWriteBitPos % 8;
	if (aShift == 0)
		mData.push_back(theByte);
	else
	{
		// Off a byte boundary the value is split over two bytes. At shift 3, 0xB4 puts its low
		// five bits into the current byte as 0xA0 and its high three into the next as 0x05.
		GrowTo(mWriteBitPos);
		mData[mWriteBitPos / 8] |= static_cast<unsigned char>(theByte << aShift);
		mData.push_back(static_cast<unsigned char>(theByte >> (8 - aShift)));
	}
	mWriteBitPos += 8;
	mDataBitSize = std::max(mDataBitSize, mWriteBitPos);
}

unsigned char Buffer::ReadByte() const
{
	// Rounding up tests the last byte needed, which is the following one when the position is
	// unaligned. With 2 bytes and position 9 only 7 bits remain, so the result is 0 and the
	// position stays put; ReadNumBits can still fetch those bits.
	if (static_cast<size_t>((mReadBitPos + 7) / 8) >= mData.size())
		return 0;
	const size_t anIndex = static_cast<size_t>(mReadBitPos / 8);
	const int aShift = mReadBitPos % 8;
	mReadBitPos += 8;
	if (aShift == 0)
		return mData[anIndex];
	return static_cast<unsigned char>((mData[anIndex] >> aShift) | (mData[anIndex + 1] << (8 - aShift)));
}

void Buffer::WriteBytes(const unsigned char* theByte, int theCount)
{
	for (int i = 0; i < theCount; ++i)
		WriteByte(theByte[i]);
}

void Buffer::ReadBytes(unsigned char* theData, int theLen) const
{
	for (int i = 0; i < theLen; ++i)
		theData[i] = ReadByte();
}

void Buffer::WriteShort(short theShort)
{
	const uint16_t aValue = static_cast<uint16_t>(theShort);
	WriteByte(static_cast<unsigned char>(aValue & 0xFF));
	WriteByte(static_cast<unsigned char>(aValue >> 8));
}

short Buffer::ReadShort() const
{
	// Two statements fix the order of the reads; inside one expression the operands could be
	// evaluated either way round.
	const uint16_t aLow = ReadByte();
	const uint16_t aHigh = ReadByte();
	return static_cast<int16_t>(static_cast<uint16_t>(aLow | (aHigh << 8)));
}

void Buffer::WriteLong(long theLong)
{
	const uint32_t aValue = static_cast<uint32_t>(theLong);
	for (int aShift = 0; aShift < 32; aShift += 8)
		WriteByte(static_cast<unsigned char>((aValue >> aShift) & 0xFF));
}

long Buffer::ReadLong() const
{
	uint32_t aValue = 0;
	for (int aShift = 0; aShift < 32; aShift += 8)
		aValue |= static_cast<uint32_t>(ReadByte()) << aShift;
	// The cast through int32_t restores the sign where long is 64 bits wide: FE FF FF FF reads as
	// -2.
	return static_cast<int32_t>(aValue);
}

void Buffer::WriteBoolean(bool theBool)
{
	WriteByte(theBool ? 1 : 0);
}

bool Buffer::ReadBoolean() const
{
	return ReadByte() != 0;
}

void Buffer::WriteString(const FenwixString& theString)
{
	WriteShort(static_cast<short>(static_cast<uint16_t>(theString.size())));
	WriteBytes(reinterpret_cast<const unsigned char*>(theString.data()), static_cast<int>(theString.size()));
}

FenwixString Buffer::ReadString() const
{
	FenwixString aString;
	// A negative count gives an empty string. If the data ends early, the string keeps its stored
	// length and is filled up with zero characters.
	const int aCount = ReadShort();
	for (int i = 0; i < aCount; ++i)
		aString.push_back(static_cast<char>(ReadByte()));
	return aString;
}

namespace
{

int RoundUpToByte(int theBitPos)
{
	// Bit 9 moves to 16, while 8 stays at 8.
	return (theBitPos + 7) / 8 * 8;
}

} // namespace

// Aligns first because ReadUTF8String decodes straight from the bytes and cannot start inside one.
// The stored count is in characters, not in encoded bytes.
void Buffer::WriteUTF8String(const FenwixWString& theString)
{
	mWriteBitPos = RoundUpToByte(mWriteBitPos);
	WriteShort(static_cast<short>(static_cast<uint16_t>(theString.size())));
	FenwixString aBytes;
	for (wchar_t aChar : theString)
		AppendUTF8(aBytes, static_cast<uint32_t>(aChar));
	WriteBytes(reinterpret_cast<const unsigned char*>(aBytes.data()), static_cast<int>(aBytes.size()));
}

FenwixWString Buffer::ReadUTF8String() const
{
	mReadBitPos = RoundUpToByte(mReadBitPos);
	const int aLen = ReadShort();
	const int aBytesInData = static_cast<int>(mData.size()) - mReadBitPos / 8;
	// Both limits are needed because mData and mDataBitSize are public and can disagree; the
	// decoder must not run past either.
	int anAvailable = std::min((mDataBitSize - mReadBitPos) / 8, aBytesInData);
	const char* aPtr = reinterpret_cast<const char*>(mData.data()) + mReadBitPos / 8;
	FenwixWString aString;
	while (static_cast<int>(aString.size()) < aLen && anAvailable > 0)
	{
		wchar_t aChar;
		const int aUsed = GetUTF8Char(&aPtr, anAvailable, &aChar);
		if (aUsed == 0)
			break;
		anAvailable -= aUsed;
		// GetUTF8Char advances only its pointer, so the read position is moved along by hand to
		// keep later reads in step.
		mReadBitPos += aUsed * 8;
		aString.push_back(aChar);
	}
	return aString;
}

void Buffer::WriteLine(const FenwixString& theString)
{
	WriteBytes(reinterpret_cast<const unsigned char*>(theString.data()), static_cast<int>(theString.size()));
	WriteByte('\r');
	WriteByte('\n');
}

FenwixString Buffer::ReadLine() const
{
	FenwixString aLine;
	// A zero byte ends the line as well as '\n', and since ReadByte gives zero at the end of the
	// data, the loop also stops there. '\r' is dropped wherever it stands.
	for (unsigned char aByte = ReadByte(); aByte != 0 && aByte != '\n'; aByte = ReadByte())
		if (aByte != '\r')
			aLine.push_back(static_cast<char>(aByte));
	return aLine;
}

void Buffer::WriteBuffer(const std::vector<unsigned char>& theBuffer)
{
	WriteLong(static_cast<long>(theBuffer.size()));
	WriteBytes(theBuffer.data(), static_cast<int>(theBuffer.size()));
}

// The whole bytes that ReadByte can still deliver from the read position.
int Buffer::BytesLeftToRead() const
{
	// Computed in 64 bits so that the byte count times 8 cannot overflow an int. With 3 bytes and
	// position 3, 21 bits remain, which is 2 whole bytes.
	const int64_t aBitsLeft = static_cast<int64_t>(mData.size()) * 8 - mReadBitPos;
	return aBitsLeft > 0 ? static_cast<int>(aBitsLeft / 8) : 0;
}

bool Buffer::ReadBuffer(std::vector<unsigned char>* theByteVector) const
{
	theByteVector->clear();
	const long aCount = ReadLong();
	// The count is checked before the resize, so a damaged one cannot ask for a huge allocation.
	// On failure the four count bytes remain consumed.
	if (aCount < 0 || aCount > BytesLeftToRead())
		return false;
	theByteVector->resize(static_cast<size_t>(aCount));
	ReadBytes(theByteVector->data(), static_cast<int>(aCount));
	return true;
}

// Decodes from the first byte whatever the read position, which it leaves alone, and stops at the
// first invalid sequence.
FenwixWString Buffer::UTF8ToWideString() const
{
	const int aLength = std::min(GetDataLen(), static_cast<int>(mData.size()));
	const char* aPtr = reinterpret_cast<const char*>(mData.data());
	FenwixWString aString;
	for (int aLeft = aLength; aLeft > 0;)
	{
		wchar_t aChar;
		const int aUsed = GetUTF8Char(&aPtr, aLeft, &aChar);
		if (aUsed == 0)
			break;
		// aLeft equals aLength only for the first character; a later U+FEFF is kept as text.
		const bool isByteOrderMark = aLeft == aLength && aChar == 0xFEFF;
		if (!isByteOrderMark)
			aString.push_back(aChar);
		aLeft -= aUsed;
	}
	return aString;
}

// The length comes from the write position, so bytes that came only through SetData are not
// counted. One written byte 0x41 gives "00000008--": its low six bits are 1, which is '-', and its
// top two bits are 1 again.
FenwixString Buffer::ToWebString() const
{
	const int aSizeBits = mWriteBitPos;
	FenwixString aString = StrFormat("%08X", static_cast<unsigned>(aSizeBits));
	// ReadNumBits moves the shared read position, so it is saved and put back to leave the
	// caller's reading undisturbed.
	const int aSavedPos = mReadBitPos;
	mReadBitPos = 0;
	for (int i = 0; i < (aSizeBits + 5) / 6; ++i)
		aString.push_back(gWebEncodeMap[ReadNumBits(6, false)]);
	mReadBitPos = aSavedPos;
	return aString;
}

void Buffer::FromWebString(const FenwixString& theString)
{
	Clear();
	if (theString.size() < 8)
		return;
	uint32_t aBitsLeft = 0;
	// Eight hex digits fill the 32-bit count exactly. A character for which HexDigitValue returns
	// a negative value counts as 0.
	for (size_t i = 0; i < 8; ++i)
		aBitsLeft = aBitsLeft * 16 + static_cast<uint32_t>(std::max(HexDigitValue(theString[i]), 0));
	for (size_t i = 8; aBitsLeft > 0 && i < theString.size(); ++i)
	{
		// The last character may carry fewer than six useful bits: a count of 8 takes 6 from the
		// first and 2 from the second. Text that ends early just gives a shorter buffer.
		const uint32_t aBits = std::min(aBitsLeft, 6u);
		WriteNumBits(gWebDecodeMap[static_cast<unsigned char>(theString[i])], static_cast<int>(aBits));
		aBitsLeft -= aBits;
	}
	SeekFront();
}

// --- CRC-32 ---

void GenerateCRCTable()
{
	bCrcTableGenerated = true;
	for (uint32_t i = 0; i < 256; ++i)
	{
		// Each entry is the register after a lone byte i has been shifted out of the top. For i =
		// 1 the set bit reaches the top after seven shifts and the eighth leaves just the
		// polynomial, 0x04C11DB7.
		uint32_t aRegister = i << 24;
		for (int aBit = 0; aBit < 8; ++aBit)
			aRegister = (aRegister & 0x80000000u) ? (aRegister << 1) ^ kCrcPolynomial : aRegister << 1;
		crc_table[i] = aRegister;
	}
}

unsigned long UpdateCRC(unsigned long crc_accum, const char* data_blk_ptr, int data_blk_size)
{
	// Either thread may be first to need the table.
	static std::once_flag sTableOnce;
	std::call_once(sTableOnce, GenerateCRCTable);
	uint32_t aRegister = static_cast<uint32_t>(crc_accum);
	for (int i = 0; i < data_blk_size; ++i)
	{
		// The cast to unsigned char keeps bytes from 0x80 up from being sign-extended where char
		// is signed.
		const uint32_t aByte = static_cast<unsigned char>(data_blk_ptr[i]);
		// The byte leaving the top, combined with the input byte, picks the table entry. The
		// result can be passed in again as crc_accum to continue over the next block.
		aRegister = (aRegister << 8) ^ crc_table[((aRegister >> 24) ^ aByte) & 0xFF];
	}
	return aRegister;
}

// --- UTF-8 ---

namespace
{

// The length of the sequence that theLead begins, and the value bits it holds; 0 when it begins none.
int SequenceLength(unsigned char theLead, uint32_t* theValue)
{
	static const struct
	{
		unsigned char mMask;
		unsigned char mPattern;
		int mLength;
	} kLeads[] = {{0xE0, 0xC0, 2}, {0xF0, 0xE0, 3}, {0xF8, 0xF0, 4}, {0xFC, 0xF8, 5}};
	// 0xC3 masked with 0xE0 gives 0xC0, so it leads two bytes and holds the value bits 0x03.
	// Continuation bytes, 0x80 to 0xBF, match no row.
	for (const auto& aLead : kLeads)
		if ((theLead & aLead.mMask) == aLead.mPattern)
		{
			*theValue = theLead & static_cast<unsigned char>(~aLead.mMask);
			return aLead.mLength;
		}
	return 0;
}

// Finds values that would fit a shorter sequence. After 0xE0, for instance, a second byte below
// 0xA0 means a value below 0x800, which fits in two bytes. The lead byte must already have been
// accepted by SequenceLength.
bool IsOverlong(const unsigned char* theBytes, int theLength)
{
	switch (theLength)
	{
	case 2: return theBytes[0] == 0xC0 || theBytes[0] == 0xC1;
	case 3: return theBytes[0] == 0xE0 && theBytes[1] < 0xA0;
	case 4: return theBytes[0] == 0xF0 && theBytes[1] < 0x90;
	default: return theBytes[0] == 0xF8 && theBytes[1] < 0x88;
	}
}

bool IsNonCharacter(uint32_t theValue)
{
	// Rejects the UTF-16 surrogates and two noncharacters. 0xFEFF passes, which lets
	// UTF8ToWideString recognize a byte-order mark.
	return (theValue >= 0xD800 && theValue <= 0xDFFF) || theValue == 0xFFFE || theValue == 0xFFFF;
}

} // namespace

int GetUTF8Char(const char** theBuffer, int theLen, wchar_t* theChar)
{
	if (theLen <= 0)
		return 0;
	const unsigned char* aBytes = reinterpret_cast<const unsigned char*>(*theBuffer);
	uint32_t aValue = aBytes[0];
	int aLength = 1;
	if (aValue >= 0x80)
	{
		aLength = SequenceLength(aBytes[0], &aValue);
		// The length is checked before the continuation bytes are touched, so a cut sequence is
		// never read past theLen.
		if (aLength == 0 || aLength > theLen)
			return 0;
		for (int i = 1; i < aLength; ++i)
		{
			if ((aBytes[i] & 0xC0) != 0x80)
				return 0;
			// Each continuation byte adds six bits: C3 A9 starts with 0x03 and becomes 0xC0 |
			// 0x29, which is 0xE9.
			aValue = (aValue << 6) | (aBytes[i] & 0x3Fu);
		}
		if (IsOverlong(aBytes, aLength) || IsNonCharacter(aValue))
			return 0;
	}
	*theChar = static_cast<wchar_t>(aValue);
	*theBuffer += aLength;
	return aLength;
}

// The longest sequence the decoder takes is six bytes long.
size_t UTF8CharAt(const FenwixString& theText, size_t theIndex, uint32_t* theChar)
{
	const size_t LONGEST_SEQUENCE = 6;
	if (theIndex >= theText.size())
		return 0;
	const char* aNext = theText.data() + theIndex;
	wchar_t aChar = 0;
	// The remaining length is capped before the cast, so a very long text cannot overflow the int.
	// Where no sequence begins, *theChar becomes 0; an index at or past the end leaves it
	// untouched.
	int aLength = GetUTF8Char(&aNext, static_cast<int>(std::min(theText.size() - theIndex, LONGEST_SEQUENCE)), &aChar);
	*theChar = static_cast<uint32_t>(aChar);
	return static_cast<size_t>(aLength);
}

void AppendUTF8(FenwixString& theBytes, uint32_t theChar)
{
	// The branches choose the shortest form, which is the only one GetUTF8Char accepts. 0xE9 gives
	// C3 A9 and 0x20AC gives E2 82 AC.
	if (theChar < 0x80)
		theBytes += static_cast<char>(theChar);
	else if (theChar < 0x800)
		theBytes += {static_cast<char>(0xC0 | theChar >> 6), static_cast<char>(0x80 | (theChar & 0x3F))};
	else if (theChar <= 0xFFFF)
		theBytes += {static_cast<char>(0xE0 | theChar >> 12), static_cast<char>(0x80 | ((theChar >> 6) & 0x3F)),
					 static_cast<char>(0x80 | (theChar & 0x3F))};
	else if (theChar <= 0x10FFFF)
		theBytes += {static_cast<char>(0xF0 | theChar >> 18), static_cast<char>(0x80 | ((theChar >> 12) & 0x3F)),
					 static_cast<char>(0x80 | ((theChar >> 6) & 0x3F)), static_cast<char>(0x80 | (theChar & 0x3F))};
}

} // namespace Fenwix
