#ifndef FENWIX_CORE_BUFFER_H
#define FENWIX_CORE_BUFFER_H

#include "core/Common.h"

#include <vector>

namespace Fenwix
{

// A growable byte array with read and write positions counted in bits, so that values of any
// width pack back to back. Bit n is bit n % 8 of byte n / 8; values go least significant bit
// first and multi-byte integers are little-endian. "long" values are 32 bits wide here.
// Reading past the end gives zeros and empty strings.
class Buffer
{
public:
	std::vector<unsigned char> mData;
	int mDataBitSize;
	// Reading does not change the contents, so the reads are const and move this.
	mutable int mReadBitPos;
	int mWriteBitPos;

public:
	Buffer();
	virtual ~Buffer();

	void Clear();
	void SetData(const std::vector<unsigned char>& theBuffer);
	void SetData(const unsigned char* thePtr, int theCount);
	void SeekFront() const;

	const unsigned char* GetDataPtr() const;
	int GetDataLen() const;
	int GetDataLenBits() const;
	bool AtEnd() const;
	bool PastEnd() const;
	unsigned long GetCRC32(unsigned long theSeed) const;

	static int GetBitsRequired(int theNum, bool isSigned);

	void WriteNumBits(int theNum, int theBits);
	int ReadNumBits(int theBits, bool isSigned) const;
	void WriteByte(unsigned char theByte);
	unsigned char ReadByte() const;
	void WriteBytes(const unsigned char* theByte, int theCount);
	void ReadBytes(unsigned char* theData, int theLen) const;
	void WriteShort(short theShort);
	short ReadShort() const;
	void WriteLong(long theLong);
	long ReadLong() const;
	void WriteBoolean(bool theBool);
	bool ReadBoolean() const;
	void WriteString(const FenwixString& theString);
	FenwixString ReadString() const;
	void WriteUTF8String(const FenwixWString& theString);
	// Stops early, with the characters decoded so far, at bad or missing bytes.
	FenwixWString ReadUTF8String() const;
	void WriteLine(const FenwixString& theString);
	FenwixString ReadLine() const;
	void WriteBuffer(const std::vector<unsigned char>& theBuffer);
	// False, with the vector left empty, when the stored count is negative or larger than the
	// bytes left to read.
	bool ReadBuffer(std::vector<unsigned char>* theByteVector) const;

	// The whole contents as UTF-8 text, a leading byte-order mark dropped.
	FenwixWString UTF8ToWideString() const;
	// The written bits as "%08X" followed by 6-bit characters.
	FenwixString ToWebString() const;
	void FromWebString(const FenwixString& theString);

private:
	void GrowTo(int theBitPos);
	int BytesLeftToRead() const;
};

extern uint32_t crc_table[256];
extern bool bCrcTableGenerated;

// CRC-32 with the polynomial 0x04C11DB7, most significant bit first, no reflection, no final xor.
void GenerateCRCTable();
unsigned long UpdateCRC(unsigned long crc_accum, const char* data_blk_ptr, int data_blk_size);
// Decodes one UTF-8 sequence of at most theLen bytes; 0 for an invalid, overlong or cut sequence,
// in which case nothing moves.
int GetUTF8Char(const char** theBuffer, int theLen, wchar_t* theChar);
// The length of the UTF-8 sequence that begins at byte theIndex of theText, its value in *theChar;
// 0 where none begins, as for GetUTF8Char.
size_t UTF8CharAt(const FenwixString& theText, size_t theIndex, uint32_t* theChar);
// Appends theChar, up to U+10FFFF, as UTF-8; a larger value appends nothing.
void AppendUTF8(FenwixString& theBytes, uint32_t theChar);

} // namespace Fenwix

#endif
