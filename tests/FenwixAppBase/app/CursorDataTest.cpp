/*
 * Checks how a 256-byte cursor of two one-bit planes, 128 bytes of AND and then 128 of XOR, is
 * turned into data and mask planes, and spot-checks the built-in hands while they are still in
 * AND/XOR form.
 */
#include "app/CursorData.h"

#include <gtest/gtest.h>

namespace Fenwix
{
namespace
{

TEST(CursorDataTest, ConversionMapsTheFourPixelClasses)
{
	struct Case
	{
		unsigned char mAnd;
		unsigned char mXor;
		unsigned char mData;
		unsigned char mMask;
	};
	// Black, white, transparent and inverted, each in a byte of its own.
	const Case kCases[] = {{0x00, 0x00, 0xFF, 0xFF}, {0x00, 0xFF, 0x00, 0xFF}, {0xFF, 0x00, 0x00, 0x00},
						   {0xFF, 0xFF, 0xFF, 0x00}, {0xF0, 0x3C, 0x33, 0x0F}};
	for (const Case& aCase : kCases)
	{
		unsigned char aCursor[CURSOR_DATA_SIZE] = {};
		aCursor[5] = aCase.mAnd;
		aCursor[128 + 5] = aCase.mXor;
		// Both planes are overwritten in place. Data is the complement of AND xor XOR, and mask
		// the complement of AND: F0 with 3C gives 33 and 0F.
		ConvertCursorToSDL(aCursor);
		EXPECT_EQ(aCursor[5], aCase.mData) << int(aCase.mAnd) << "/" << int(aCase.mXor);
		EXPECT_EQ(aCursor[128 + 5], aCase.mMask) << int(aCase.mAnd) << "/" << int(aCase.mXor);
	}
}

// The pixel class of (x, y): 'X' black, 'o' white, '.' transparent.
char PixelOf(const unsigned char* theCursor, int x, int y)
{
	// A row is 4 bytes with its leftmost pixel in the high bit: (20, 25) is byte 102, bit 0x08.
	int aByte = y * 4 + x / 8;
	unsigned char aBit = (unsigned char)(0x80 >> (x % 8));
	bool isAnd = (theCursor[aByte] & aBit) != 0;
	bool isXor = (theCursor[128 + aByte] & aBit) != 0;
	// AND is tested first, so an inverted pixel also counts as '.'.
	return isAnd ? '.' : (isXor ? 'o' : 'X');
}

TEST(CursorDataTest, BuiltInHandsHaveTheirOutlinesAndTransparentBorders)
{
	EXPECT_EQ(PixelOf(gFingerCursorData, 11, 4), 'X');
	EXPECT_EQ(PixelOf(gFingerCursorData, 12, 4), 'X');
	EXPECT_EQ(PixelOf(gFingerCursorData, 11, 5), 'o');
	EXPECT_EQ(PixelOf(gFingerCursorData, 20, 25), 'X');
	EXPECT_EQ(PixelOf(gDraggingCursorData, 15, 4), 'X');
	EXPECT_EQ(PixelOf(gDraggingCursorData, 15, 5), 'o');
	EXPECT_EQ(PixelOf(gDraggingCursorData, 21, 25), 'X');
	for (int y : {0, 3, 26, 31})
	{
		for (int x = 0; x < 32; x++)
		{
			EXPECT_EQ(PixelOf(gFingerCursorData, x, y), '.');
			EXPECT_EQ(PixelOf(gDraggingCursorData, x, y), '.');
		}
	}
}

} // namespace
} // namespace Fenwix
