/*
 * Builds two 32 by 32 cursors from text drawings during static initialisation, and converts
 * cursors of that kind to SDL's layout. The drawings pass through BuildCursor into constant
 * bitmaps, which the two public pointers expose. Those bitmaps must not be written, so a caller
 * needs its own 256-byte copy for ConvertCursorToSDL, which overwrites its argument.
 */
#include "app/CursorData.h"

#include <array>

namespace Fenwix
{

namespace
{

typedef std::array<unsigned char, CURSOR_DATA_SIZE> CursorBitmap;

const int kFirstRow = 4;
const int kRowCount = 22;

// X black, o white, . transparent; rows 4 to 25, the others are transparent.
const char* const kFingerRows[kRowCount] = {
	"...........XX...................", "..........XooX..................", "..........XooX..................",
	"..........XooX..................", "..........XooX..................", "..........XooXXX................",
	"..........XooXooXXX.............", "..........XooXooXooXX...........", "..........XooXooXooXoX..........",
	"......XXX.XooXooXooXooX.........", "......XooXXooooooooXooX.........", "......XoooXoooooooooooX.........",
	"......XXooXoooooooooooX.........", "........XoXoooooooooooX.........", "........XoooooooooooooX.........",
	".........XooooooooooooX.........", ".........XoooooooooooX..........", "..........XooooooooooX..........",
	"..........XooooooooooX..........", "...........XooooooooX...........", "...........XooooooooX...........",
	"...........XXXXXXXXXX...........",
};

const char* const kDraggingRows[kRowCount] = {
	"...............XX...............", "..............XooXXX............", "............XXXooXooX...........",
	"...........XooXooXooXXX.........", "...........XooXooXooXooX........", "...........XooXooXooXooX........",
	"...........XooXooXooXooX........", "...........XooXooXooXooX........", ".......XX..XooXooXooXooX........",
	"......XooX.XooXooXooXooX........", "......XoooXXoooooooooooX........", ".......XoooXoooooooooooX........",
	".......XoooooooooooooooX........", "........XooooooooooooooX........", ".........XoooooooooooooX........",
	".........XooooooooooooX.........", "..........XoooooooooooX.........", "...........XooooooooooX.........",
	"............XooooooooX..........", ".............XoooooooX..........", ".............XoooooooX..........",
	".............XXXXXXXXX..........",
};

// AND 0 XOR 0 is black, AND 0 XOR 1 white, AND 1 XOR 0 transparent.
CursorBitmap BuildCursor(const char* const theRows[kRowCount])
{
	CursorBitmap aBitmap;
	aBitmap.fill(0);
	// Ones in AND and zeros in XOR make a wholly transparent cursor, so rows 0 to 3 and 26 to 31
	// need no more work.
	for (int i = 0; i < 128; i++)
		aBitmap[i] = 0xFF;
	for (int aRow = 0; aRow < kRowCount; aRow++)
	{
		for (int aColumn = 0; aColumn < 32; aColumn++)
		{
			// Each drawing row must hold 32 characters, since a shorter one would be read past its
			// end.
			char aPixel = theRows[aRow][aColumn];
			// The finger's first X, at drawing row 0 and column 11, lands in byte (4 + 0) * 4 + 1
			// = 17 under bit 0x80 >> 3 = 0x10.
			int aByte = (kFirstRow + aRow) * 4 + aColumn / 8;
			unsigned char aBit = (unsigned char)(0x80 >> (aColumn % 8));
			if (aPixel != '.')
				aBitmap[aByte] &= (unsigned char)~aBit;
			if (aPixel == 'o')
				aBitmap[128 + aByte] |= aBit;
		}
	}
	return aBitmap;
}

const CursorBitmap gFingerCursorBitmap = BuildCursor(kFingerRows);
const CursorBitmap gDraggingCursorBitmap = BuildCursor(kDraggingRows);

} // namespace

const unsigned char* const gFingerCursorData = gFingerCursorBitmap.data();
const unsigned char* const gDraggingCursorData = gDraggingCursorBitmap.data();

// Run this once per buffer: a second pass would take the SDL data and mask for AND and XOR and
// spoil the picture.
void ConvertCursorToSDL(unsigned char* data)
{
	unsigned char aData[128];
	unsigned char aMask[128];
	for (int i = 0; i < 128; i++)
	{
		// In the finger's second row, "XooX" at columns 10 to 13 gives AND 0xC3 and XOR 0x18 in
		// byte 21; data becomes 0x24 (the two X) and mask 0x3C (all four pixels).
		unsigned char anAnd = data[i];
		unsigned char anXor = data[128 + i];
		// a0 x0 black (d1 m1), a0 x1 white (d0 m1), a1 x0 transparent (d0 m0), a1 x1 inverted (d1 m0).
		aData[i] = (unsigned char)~(anAnd ^ anXor);
		aMask[i] = (unsigned char)~anAnd;
	}
	for (int i = 0; i < 128; i++)
	{
		data[i] = aData[i];
		data[128 + i] = aMask[i];
	}
}

} // namespace Fenwix
