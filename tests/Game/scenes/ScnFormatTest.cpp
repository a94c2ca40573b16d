/*
 * Checks the readers for scene files and the naming of those files. The bytes come from strings
 * opened as files, so each expected value can be worked out by hand, including what a read past
 * the end gives.
 */
#include "scenes/ScnFormat.h"

#include "SceneBytes.h"

#include <gtest/gtest.h>

using namespace Fenwix;

TEST(ScnFormatTest, ShortsAreLittleEndianAndSigned)
{
	// The length is passed because the bytes contain a zero, which would otherwise end the string
	// early.
	auto aFile = SceneBytes::Open(std::string("\x34\x12\xFF\xFF\x00\x80\x7F", 7));
	EXPECT_EQ(0x1234, ScnFormat::ReadShort(aFile.get()));
	EXPECT_EQ(-1, ScnFormat::ReadShort(aFile.get()));
	EXPECT_EQ(-32768, ScnFormat::ReadShort(aFile.get()));
	// One byte left: it is the low byte, the missing high byte reads as 0.
	EXPECT_EQ(0x7F, ScnFormat::ReadShort(aFile.get()));
	EXPECT_EQ(0, ScnFormat::ReadShort(aFile.get()));
	EXPECT_EQ(0, ScnFormat::ReadByte(aFile.get()));
}

TEST(ScnFormatTest, BytesAreUnsignedAndLongsInMachineOrder)
{
	auto aFile = SceneBytes::Open(std::string("\xF0\x01\x02\x03\x04", 5));
	EXPECT_EQ(0xF0, ScnFormat::ReadByte(aFile.get()));
	// Built by copying the bytes, so the expected value follows the machine's own byte order just
	// as ReadLong does.
	uint32_t anExpected;
	memcpy(&anExpected, "\x01\x02\x03\x04", 4);
	EXPECT_EQ(static_cast<int32_t>(anExpected), ScnFormat::ReadLong(aFile.get()));
}

TEST(ScnFormatTest, CountsMustBePresentAndNotNegative)
{
	const struct
	{
		std::string mBytes;
		bool mRead;
		// What the count holds afterwards, even when the read is refused.
		short mCount;
		const char* mError;
	} kCases[] = {
		{std::string("\x05\x00", 2), true, 5, ""},
		{std::string("\x00\x00", 2), true, 0, ""},
		{std::string("\xFE\xFF", 2), false, -2, "Negative number of frames: -2"},
		{std::string("\x05", 1), false, 5, "The file ends in the frames"},
		{"", false, 0, "The file ends in the frames"},
	};
	for (const auto& aCase : kCases)
	{
		auto aFile = SceneBytes::Open(aCase.mBytes);
		// A value none of the cases expects, so a count left unwritten would be noticed.
		short aCount = 99;
		std::string anError;
		EXPECT_EQ(aCase.mRead, ScnFormat::ReadCount(aFile.get(), "frames", aCount, anError)) << aCase.mError;
		EXPECT_EQ(aCase.mCount, aCount);
		EXPECT_EQ(aCase.mError, anError);
	}
}

TEST(ScnFormatTest, FileNamesFollowTheSceneName)
{
	EXPECT_EQ("Data/floor/floor.scr", ScnFormat::ScrPath("floor"));
	// Number 0 adds no suffix; the other numbers are appended as they are, with their sign.
	EXPECT_EQ("Data/floor/floor.dat", ScnFormat::DatPath("floor", 0));
	EXPECT_EQ("Data/floor/floor_2.dat", ScnFormat::DatPath("floor", 2));
	EXPECT_EQ("Data/Garden/Garden_-1.dat", ScnFormat::DatPath("Garden", -1));
}
