/*
 * Compares the characters typed so far with the start of the code and reports its completion;
 * gCheatMode is only read here.
 */
#include "menus/CheatCode.h"

#include "common/CheatMode.h"

#include <cstring>

namespace Fenwix
{

namespace
{

const char CHEAT_CODE[] = "qazmer";
const int CHEAT_LENGTH = sizeof(CHEAT_CODE) - 1;

} // namespace

const char* const CHEAT_MESSAGE = "Cheat is enabled! Use ENTER key to skip any scene, puzzle or chapter investigation!";
const char* const CHEAT_CAPTION = "QAZMER";

bool CheatMatcher::Type(char theChar)
{
	if (gCheatMode != 0)
		return false;
	mTyped[mTypedCount++] = theChar;
	if (memcmp(mTyped, CHEAT_CODE, static_cast<size_t>(mTypedCount)) != 0)
	{
		mTypedCount = 0;
		return false;
	}
	if (mTypedCount < CHEAT_LENGTH)
		return false;
	// Starting over at six characters also keeps the count within the eight-byte buffer.
	mTypedCount = 0;
	return true;
}

} // namespace Fenwix
