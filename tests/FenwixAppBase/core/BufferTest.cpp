/*
 * Exercises Buffer as a bit stream: values go in at mWriteBitPos, come out at mReadBitPos, and
 * both count bits within the byte vector mData. Many tests write a few values, compare the exact
 * bytes and then read them back in the order written, because the data holds no type marks and a
 * read of the wrong width shifts all that follows. Others load raw bytes with SetData or text with
 * FromWebString to pin down what bad counts, broken UTF-8 and short input give. UpdateCRC and
 * GetUTF8Char are also called directly.
 */
#include "core/Buffer.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Fenwix;

namespace
{

// Takes ints so that literals such as 0xAB can stand in braces without a narrowing error; values
// are cut to their low byte.
std::vector<unsigned char> Bytes(std::initializer_list<int> theValues)
{
	std::vector<unsigned char> aBytes;
	for (int aValue : theValues)
		aBytes.push_back(static_cast<unsigned char>(aValue));
	return aBytes;
}

} // namespace

TEST(BufferCrcTest, PublishedCheckValues)
{
	const char* kCheck = "123456789";
	// The register comes back as it stands, without a final inversion: the bzip2 form of this CRC
	// would give the complement, 0xFC891918.
	EXPECT_EQ(UpdateCRC(0xFFFFFFFFul, kCheck, 9), 0x0376E6E7ul);
	EXPECT_EQ(UpdateCRC(0, kCheck, 9), 0x89A1897Ful);
	EXPECT_TRUE(bCrcTableGenerated);
	// Entry 1 equals the polynomial itself, the mark of a table that takes the most significant
	// bit first.
	EXPECT_EQ(crc_table[1], 0x04C11DB7u);

	Buffer aBuffer;
	aBuffer.WriteBytes(reinterpret_cast<const unsigned char*>(kCheck), 9);
	EXPECT_EQ(aBuffer.GetCRC32(0xFFFFFFFFul), 0x0376E6E7ul);
	// The register is 32 bits even where long is wider.
	EXPECT_EQ(UpdateCRC(0xFFFFFFFFFFFFFFFFul, kCheck, 9), 0x0376E6E7ul);
	// Fed in two parts, the register carries over.
	EXPECT_EQ(UpdateCRC(UpdateCRC(0xFFFFFFFFul, kCheck, 4), kCheck + 4, 5), 0x0376E6E7ul);
}

TEST(BufferBitsTest, ValuesPackBackToBackLeastSignificantBitFirst)
{
	Buffer aBuffer;
	aBuffer.WriteNumBits(5, 3);
	aBuffer.WriteNumBits(1, 1);
	// 5 fills bits 0 to 2 (101) and the 1 goes into bit 3, giving 1101, or 0x0D.
	EXPECT_EQ(aBuffer.mData, Bytes({0x0D}));
	EXPECT_EQ(aBuffer.GetDataLenBits(), 4);
	EXPECT_EQ(aBuffer.GetDataLen(), 1);
	// A signed read takes the field's top bit as the sign: 101 is 5 - 8 = -3.
	EXPECT_EQ(aBuffer.ReadNumBits(3, true), -3);
	EXPECT_EQ(aBuffer.ReadNumBits(1, false), 1);
	EXPECT_TRUE(aBuffer.AtEnd());
	EXPECT_FALSE(aBuffer.PastEnd());
	// The read limit is the byte vector, not the bit size.
	EXPECT_EQ(aBuffer.ReadNumBits(4, false), 0);
	// That read consumed the four padding bits, so the position is 8 although 4 bits were written.
	// The next read finds no byte left, gives 0 and does not move.
	EXPECT_TRUE(aBuffer.PastEnd());
	EXPECT_EQ(aBuffer.ReadNumBits(8, false), 0);
	EXPECT_EQ(aBuffer.mReadBitPos, 8);
}

TEST(BufferBitsTest, WideValuesAndSignExtension)
{
	Buffer aBuffer;
	aBuffer.WriteNumBits(-1, 40);
	aBuffer.WriteNumBits(0x12345678, 32);
	aBuffer.WriteNumBits(-5, 4);
	// The result keeps 32 bits, so even an unsigned read of 40 ones gives -1.
	EXPECT_EQ(aBuffer.ReadNumBits(40, false), -1);
	EXPECT_EQ(aBuffer.ReadNumBits(32, false), 0x12345678);
	// -5 in 4 bits is 1011; sign extension turns it back into 11 - 16 = -5.
	EXPECT_EQ(aBuffer.ReadNumBits(4, true), -5);
	aBuffer.SeekFront();
	EXPECT_EQ(aBuffer.ReadNumBits(3, false), 7);
}

TEST(BufferBitsTest, UnalignedBytes)
{
	Buffer aBuffer;
	aBuffer.WriteNumBits(1, 4);
	aBuffer.WriteByte(0xAB);
	// The low half of 0xAB fills the upper four bits of the first byte (0xB1), the high half
	// starts the second (0x0A).
	EXPECT_EQ(aBuffer.mData, Bytes({0xB1, 0x0A}));
	EXPECT_EQ(aBuffer.mWriteBitPos, 12);
	EXPECT_EQ(aBuffer.ReadNumBits(4, false), 1);
	EXPECT_EQ(aBuffer.ReadByte(), 0xAB);
	// An unaligned byte needs two bytes of data: the read stays put.
	EXPECT_EQ(aBuffer.ReadByte(), 0);
	EXPECT_EQ(aBuffer.mReadBitPos, 12);
}

TEST(BufferBitsTest, BitsRequired)
{
	// A negative number is measured by its complement: -2 becomes 1 and needs 1 bit. The signed
	// width adds one sign bit, so 255 needs 8 bits unsigned and 9 signed.
	const struct
	{
		int mNum;
		int mUnsigned;
		int mSigned;
	} kCases[] = {{0, 0, 1}, {1, 1, 2}, {255, 8, 9}, {-1, 0, 1}, {-2, 1, 2}, {1 << 30, 31, 32}, {0x7FFFFFFF, 31, 32}};
	for (const auto& aCase : kCases)
	{
		EXPECT_EQ(Buffer::GetBitsRequired(aCase.mNum, false), aCase.mUnsigned) << aCase.mNum;
		EXPECT_EQ(Buffer::GetBitsRequired(aCase.mNum, true), aCase.mSigned) << aCase.mNum;
	}
}

TEST(BufferIntegerTest, LittleEndianLayouts)
{
	Buffer aBuffer;
	aBuffer.WriteLong(0x01020304);
	aBuffer.WriteShort(-2);
	aBuffer.WriteBoolean(true);
	aBuffer.WriteBoolean(false);
	aBuffer.WriteLong(-7);
	// A long takes four bytes whatever the compiler's long is, so the total is 4 + 2 + 1 + 1 + 4 =
	// 12. The short -2 is 0xFFFE, low byte first.
	EXPECT_EQ(aBuffer.mData, Bytes({0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 1, 0, 0xF9, 0xFF, 0xFF, 0xFF}));
	EXPECT_EQ(aBuffer.ReadLong(), 0x01020304);
	EXPECT_EQ(aBuffer.ReadShort(), -2);
	EXPECT_TRUE(aBuffer.ReadBoolean());
	EXPECT_FALSE(aBuffer.ReadBoolean());
	EXPECT_EQ(aBuffer.ReadLong(), -7);
	// At the end of the data a read gives 0, which the caller can't tell from a stored 0 without
	// asking AtEnd or PastEnd.
	EXPECT_EQ(aBuffer.ReadLong(), 0);
}

TEST(BufferStringTest, LengthPrefixedStringsAndLines)
{
	Buffer aBuffer;
	aBuffer.WriteString("hi");
	aBuffer.WriteLine("one\rtwo");
	aBuffer.WriteLine("");
	// The explicit length keeps the zero byte in the string; the stored count carries it through
	// the buffer.
	aBuffer.WriteString(FenwixString("a\0b", 3));
	EXPECT_EQ(FenwixString(aBuffer.mData.begin(), aBuffer.mData.begin() + 4), FenwixString("\x02\x00hi", 4));
	EXPECT_EQ(aBuffer.ReadString(), "hi");
	// The carriage return does not survive the round trip, so a line is not a way to keep
	// arbitrary text.
	EXPECT_EQ(aBuffer.ReadLine(), "onetwo");
	EXPECT_EQ(aBuffer.ReadLine(), "");
	EXPECT_EQ(aBuffer.ReadString(), FenwixString("a\0b", 3));
	EXPECT_EQ(aBuffer.ReadString(), "");
}

TEST(BufferStringTest, NegativeCountReadsNothing)
{
	Buffer aBuffer;
	// The count is a signed 16-bit value: 40000 reads back as 40000 - 65536 = -25536. The reader
	// takes those 16 bits and none of the text.
	aBuffer.WriteString(FenwixString(40000, 'x'));
	EXPECT_EQ(aBuffer.ReadString(), "");
	EXPECT_EQ(aBuffer.mReadBitPos, 16);
}

TEST(BufferUTF8Test, WritesCountThenBytesOnAByteBoundary)
{
	Buffer aBuffer;
	aBuffer.WriteNumBits(1, 1);
	aBuffer.WriteUTF8String(L"A\u00E9\u20AC");
	// The single bit is padded to a whole byte. The count is 3 characters, not the 6 bytes they
	// take, so 1 + 2 + 6 = 9 bytes result.
	EXPECT_EQ(aBuffer.mData, Bytes({0x01, 3, 0, 0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}));
	// The reader also skips to the next byte boundary, from bit 1 to bit 8, before it takes the
	// count.
	aBuffer.ReadNumBits(1, false);
	EXPECT_EQ(aBuffer.ReadUTF8String(), L"A\u00E9\u20AC");
	EXPECT_EQ(aBuffer.mReadBitPos, 9 * 8);
	EXPECT_TRUE(aBuffer.AtEnd());
}

TEST(BufferUTF8Test, FourByteCharactersAndSkippedOnes)
{
	Buffer aBuffer;
	FenwixWString aText;
	aText.push_back(static_cast<wchar_t>(0x1F600));
	// One past the last Unicode code point, so no bytes are written for it.
	aText.push_back(static_cast<wchar_t>(0x110000));
	aText.push_back(L'z');
	aBuffer.WriteUTF8String(aText);
	EXPECT_EQ(aBuffer.mData, Bytes({3, 0, 0xF0, 0x9F, 0x98, 0x80, 'z'}));
	// The skipped character still counts, so the reader runs out of bytes after two.
	FenwixWString anExpected;
	anExpected.push_back(static_cast<wchar_t>(0x1F600));
	anExpected.push_back(L'z');
	EXPECT_EQ(aBuffer.ReadUTF8String(), anExpected);
}

TEST(BufferUTF8Test, WholeContentsAsText)
{
	Buffer aBuffer;
	// A byte order mark at the very start is dropped; the last case below shows that a later one
	// is kept as U+FEFF.
	aBuffer.SetData(Bytes({0xEF, 0xBB, 0xBF, 0x41}));
	EXPECT_EQ(aBuffer.UTF8ToWideString(), L"A");
	// 0xC0 0x80 is an overlong zero. Decoding stops at the first invalid sequence, so the valid
	// 'B' behind it is lost too.
	aBuffer.SetData(Bytes({0xC0, 0x80, 0x42}));
	EXPECT_EQ(aBuffer.UTF8ToWideString(), L"");
	aBuffer.SetData(Bytes({0x41, 0xC3, 0xA9, 0xFF, 0x42}));
	EXPECT_EQ(aBuffer.UTF8ToWideString(), L"A\u00E9");
	aBuffer.SetData(Bytes({0x41, 0xEF, 0xBB, 0xBF}));
	EXPECT_EQ(aBuffer.UTF8ToWideString(), L"A\uFEFF");
	EXPECT_EQ(aBuffer.mReadBitPos, 0);
}

TEST(BufferUTF8Test, GetUTF8CharRejectsInvalidSequences)
{
	// Refused are a stray continuation byte, six-byte forms, overlong forms, surrogates, U+FFFE,
	// U+FFFF and sequences broken or cut short. The five-byte 0x200000 is accepted, so a caller
	// can receive values above U+10FFFF.
	const struct
	{
		std::vector<unsigned char> mBytes;
		int mUsed;
		uint32_t mChar;
	} kCases[] = {
		{Bytes({0x41}), 1, 0x41},
		{Bytes({0xC3, 0xA9}), 2, 0xE9},
		{Bytes({0xE2, 0x82, 0xAC}), 3, 0x20AC},
		{Bytes({0xF4, 0x8F, 0xBF, 0xBF}), 4, 0x10FFFF},
		{Bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), 5, 0x200000},
		{Bytes({0x80}), 0, 0},
		{Bytes({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}), 0, 0},
		{Bytes({0xFF}), 0, 0},
		{Bytes({0xC1, 0xBF}), 0, 0},
		{Bytes({0xE0, 0x9F, 0xBF}), 0, 0},
		{Bytes({0xF0, 0x8F, 0xBF, 0xBF}), 0, 0},
		{Bytes({0xF8, 0x87, 0xBF, 0xBF, 0xBF}), 0, 0},
		{Bytes({0xED, 0xA0, 0x80}), 0, 0},
		{Bytes({0xEF, 0xBF, 0xBE}), 0, 0},
		{Bytes({0xEF, 0xBF, 0xBF}), 0, 0},
		{Bytes({0xC3, 0x41}), 0, 0},
		{Bytes({0xE2, 0x82}), 0, 0},
	};
	for (const auto& aCase : kCases)
	{
		const char* aStart = reinterpret_cast<const char*>(aCase.mBytes.data());
		const char* aPtr = aStart;
		// The '?' must still be there after a failure, which shows that the output is left alone.
		wchar_t aChar = L'?';
		EXPECT_EQ(GetUTF8Char(&aPtr, static_cast<int>(aCase.mBytes.size()), &aChar), aCase.mUsed)
			<< int(aCase.mBytes[0]);
		// On failure the pointer stays put, so a decoding loop has to stop on 0 or it would never
		// end.
		EXPECT_EQ(aPtr, aStart + aCase.mUsed);
		EXPECT_EQ(static_cast<uint32_t>(aChar), aCase.mUsed ? aCase.mChar : static_cast<uint32_t>(L'?'));
	}
	const char* anEmpty = "";
	wchar_t aChar;
	EXPECT_EQ(GetUTF8Char(&anEmpty, 0, &aChar), 0);
}

TEST(BufferVectorTest, RoundTripAndBadCounts)
{
	Buffer aBuffer;
	aBuffer.WriteBuffer(Bytes({9, 8, 7}));
	aBuffer.WriteBuffer({});
	// Starts non-empty to show that ReadBuffer replaces the contents instead of appending.
	std::vector<unsigned char> aRead = Bytes({1});
	EXPECT_TRUE(aBuffer.ReadBuffer(&aRead));
	EXPECT_EQ(aRead, Bytes({9, 8, 7}));
	EXPECT_TRUE(aBuffer.ReadBuffer(&aRead));
	EXPECT_TRUE(aRead.empty());

	// The four-byte count is held against the bytes that remain: 3 with two left fails, as do -1,
	// the largest int and a count that is itself cut short.
	const struct
	{
		std::vector<unsigned char> mBytes;
		bool mAccepted;
	} kCounts[] = {
		{Bytes({2, 0, 0, 0, 5, 6}), true},
		{Bytes({3, 0, 0, 0, 5, 6}), false},
		{Bytes({0xFF, 0xFF, 0xFF, 0xFF, 5}), false},
		{Bytes({0xFF, 0xFF, 0xFF, 0x7F}), false},
		{Bytes({1, 0}), false},
	};
	for (const auto& aCase : kCounts)
	{
		Buffer aData;
		aData.SetData(aCase.mBytes);
		aRead = Bytes({1});
		EXPECT_EQ(aData.ReadBuffer(&aRead), aCase.mAccepted);
		// A refused count empties the vector, so no old contents remain to be taken for data.
		EXPECT_EQ(aRead.size(), aCase.mAccepted ? 2u : 0u);
	}
}

TEST(BufferDataTest, SetDataClearAndPointers)
{
	Buffer aBuffer;
	EXPECT_EQ(aBuffer.GetDataPtr(), nullptr);
	EXPECT_EQ(aBuffer.GetDataLen(), 0);
	const unsigned char kBytes[] = {1, 2, 3};
	// SetData replaces the bytes but not the read position; Clear below resets it.
	aBuffer.mReadBitPos = 3;
	aBuffer.SetData(kBytes, 3);
	EXPECT_EQ(aBuffer.GetDataLenBits(), 24);
	EXPECT_EQ(aBuffer.mReadBitPos, 3);
	ASSERT_NE(aBuffer.GetDataPtr(), nullptr);
	EXPECT_EQ(memcmp(aBuffer.GetDataPtr(), kBytes, 3), 0);
	aBuffer.Clear();
	EXPECT_EQ(aBuffer.GetDataPtr(), nullptr);
	EXPECT_EQ(aBuffer.mReadBitPos + aBuffer.mWriteBitPos + aBuffer.mDataBitSize, 0);
}

TEST(BufferDataTest, WritingAfterShorterSetDataStaysInside)
{
	Buffer aBuffer;
	aBuffer.WriteBytes(Bytes({1, 2, 3, 4, 5, 6, 7, 8}).data(), 8);
	aBuffer.SetData(Bytes({1}));
	aBuffer.WriteNumBits(-1, 12);
	aBuffer.WriteByte(0xAB);
	// Where writing resumes after SetData is left open. What must hold is that the vector has room
	// for each bit up to mWriteBitPos.
	EXPECT_GE(aBuffer.mData.size() * 8, static_cast<size_t>(aBuffer.mWriteBitPos));
}

TEST(BufferWebStringTest, PrintableForm)
{
	Buffer aBuffer;
	EXPECT_EQ(aBuffer.ToWebString(), "00000000");
	aBuffer.WriteByte(0xFF);
	// Eight hex digits give the bit count, then characters carry six bits each, lowest first: six
	// ones are 'z', and the remaining two ones are 3, written '1'.
	EXPECT_EQ(aBuffer.ToWebString(), "00000008z1");
	aBuffer.WriteNumBits(0, 5);
	aBuffer.ReadNumBits(3, false);
	// 13 bits (0xD) need three characters. The text starts at bit 0 whatever the read position,
	// which is left at 3.
	EXPECT_EQ(aBuffer.ToWebString(), "0000000Dz1.");
	EXPECT_EQ(aBuffer.mReadBitPos, 3);
}

TEST(BufferWebStringTest, ParsesHeaderAndCharacters)
{
	Buffer aBuffer;
	aBuffer.FromWebString("00000008z1");
	EXPECT_EQ(aBuffer.mData, Bytes({0xFF}));
	EXPECT_EQ(aBuffer.GetDataLenBits(), 8);
	aBuffer.FromWebString("0000000az1.");
	// Lowercase hex is accepted. Two characters already cover 10 bits, so the final '.' adds
	// nothing.
	EXPECT_EQ(aBuffer.GetDataLenBits(), 10);
	EXPECT_EQ(aBuffer.mData, Bytes({0xFF, 0x00}));
	// '+' decodes as '.', a character outside the alphabet as all ones.
	aBuffer.FromWebString("0000000C+#");
	// Six zeros, then six ones: bits 6 and 7 give 0xC0, bits 8 to 11 give 0x0F.
	EXPECT_EQ(aBuffer.mData, Bytes({0xC0, 0x0F}));
	// The text ends before the announced bits.
	aBuffer.FromWebString("FFFFFFFFz");
	EXPECT_EQ(aBuffer.GetDataLenBits(), 6);
	// Seven digits are no complete header, so the earlier contents go and nothing replaces them.
	aBuffer.FromWebString("0000008");
	EXPECT_TRUE(aBuffer.mData.empty());
	EXPECT_EQ(aBuffer.mReadBitPos, 0);
}

TEST(BufferWebStringTest, RoundTripKeepsEveryWrittenBit)
{
	Buffer aBuffer;
	aBuffer.WriteNumBits(5, 3);
	aBuffer.WriteString("web");
	aBuffer.WriteLong(-123456);
	aBuffer.WriteNumBits(1, 1);
	Buffer aCopy;
	// 3 + 40 + 32 + 1 = 76 bits travel, so the last byte is partly used and the header must carry
	// the exact bit count.
	aCopy.FromWebString(aBuffer.ToWebString());
	EXPECT_EQ(aCopy.mData, aBuffer.mData);
	EXPECT_EQ(aCopy.GetDataLenBits(), aBuffer.GetDataLenBits());
	EXPECT_EQ(aCopy.ReadNumBits(3, false), 5);
	EXPECT_EQ(aCopy.ReadString(), "web");
	EXPECT_EQ(aCopy.ReadLong(), -123456);
	EXPECT_EQ(aCopy.ReadNumBits(1, false), 1);
	// These characters need no escaping in a URL.
	for (char aChar : aBuffer.ToWebString())
		EXPECT_TRUE(isalnum(static_cast<unsigned char>(aChar)) || aChar == '.' || aChar == '-');
}
