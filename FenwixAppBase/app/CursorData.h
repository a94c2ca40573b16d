#ifndef FENWIX_APP_CURSORDATA_H
#define FENWIX_APP_CURSORDATA_H

namespace Fenwix
{

// The built-in 32 by 32 monochrome cursors: 128 bytes of AND mask, then 128 bytes of XOR mask,
// four bytes a row, the most significant bit leftmost.
enum
{
	CURSOR_DATA_SIZE = 256
};

extern const unsigned char* const gFingerCursorData;
extern const unsigned char* const gDraggingCursorData;

// Converts an AND/XOR cursor, in place, into SDL's data bitmap (first half) and mask (second half).
void ConvertCursorToSDL(unsigned char* data);

} // namespace Fenwix

#endif
