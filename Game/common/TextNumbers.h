#ifndef GAME_COMMON_TEXTNUMBERS_H
#define GAME_COMMON_TEXTNUMBERS_H

// The number readings and writings that the saved-game store and the string table share, with
// defined results where the C library's are undefined.

#include <cstdint>
#include <string>

namespace Fenwix
{

// As `atoi`: leading blanks, an optional sign, decimal digits; anything else gives 0. A number
// beyond the int range saturates at INT_MIN or INT_MAX.
int TextToInt(const char* theText);

// As `atof`, held in single precision: a number beyond the float range gives plus or minus
// infinity; nothing readable gives 0.
float TextToFloat(const char* theText);

// As a 32-bit `strtoul` with base 16: leading blanks, an optional sign, an optional "0x" or "0X",
// hexadecimal digits up to the first other character, of any number; nothing readable gives 0. A
// number beyond 32 bits saturates at 0xFFFFFFFF; a minus sign negates the number modulo 2^32.
uint32_t HexTextToUInt32(const char* theText);

// The number formatted with "%.03f".
std::string FormatFixed3(double theValue);

} // namespace Fenwix

#endif
