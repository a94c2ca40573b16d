/*
 * Translates between SDL key codes and key names in both directions. Codes that stand for a
 * character are handled by arithmetic, and the rest by a linear search of one shared table. Both
 * lookups fall back to the unknown key.
 */
#include "core/KeyCodes.h"

#include <cstring>

namespace Fenwix
{

// The unknown key must stay first, because GetKeyNameFromCode returns entry 0 when nothing
// matches.
const KeyNameEntry aKeyCodeArray[33] = {
	{"UNKNOWN", SDLK_UNKNOWN},
	{"TAB", SDLK_TAB},
	{"SPACE", SDLK_SPACE},
	{"INSERT", SDLK_INSERT},
	{"DELETE", SDLK_DELETE},
	{"RETURN", SDLK_RETURN},
	{"PAUSE", SDLK_PAUSE},
	{"LEFT", SDLK_LEFT},
	{"UP", SDLK_UP},
	{"RIGHT", SDLK_RIGHT},
	{"DOWN", SDLK_DOWN},
	{"ESCAPE", SDLK_ESCAPE},
	{"LSHIFT", SDLK_LSHIFT},
	{"RSHIFT", SDLK_RSHIFT},
	{"LCONTROL", SDLK_LCTRL},
	{"RCONTROL", SDLK_RCTRL},
	{"LALT", SDLK_LALT},
	{"RALT", SDLK_RALT},
	{"F1", SDLK_F1},
	{"F2", SDLK_F2},
	{"F3", SDLK_F3},
	{"F4", SDLK_F4},
	{"F5", SDLK_F5},
	{"F6", SDLK_F6},
	{"F7", SDLK_F7},
	{"F8", SDLK_F8},
	{"F9", SDLK_F9},
	{"F10", SDLK_F10},
	{"F11", SDLK_F11},
	{"F12", SDLK_F12},
	{"F13", SDLK_F13},
	{"F14", SDLK_F14},
	{"F15", SDLK_F15},
};

namespace
{

// SDL numbers these keys by their ASCII character.
bool IsCharacterCode(unsigned theCode)
{
	// Leaves out 65 to 90, the capital letters, since SDL numbers letter keys by their small
	// letters. Space (32) is also outside and gets its name from the table.
	return (theCode >= 33 && theCode <= 64) || (theCode >= 91 && theCode <= 127);
}

const size_t kLongestName = 10;

} // namespace

FenwixString GetKeyNameFromCode(SDLKey theKeyCode)
{
	const unsigned aCode = static_cast<unsigned>(theKeyCode);
	if (IsCharacterCode(aCode))
		return FenwixString(1, static_cast<char>(aCode));
	for (const KeyNameEntry& anEntry : aKeyCodeArray)
		if (anEntry.mKeyCode == theKeyCode)
			return anEntry.mKeyName;
	return aKeyCodeArray[0].mKeyName;
}

SDLKey GetKeyCodeFromName(const FenwixString& theKeyName)
{
	if (theKeyName.size() > kLongestName)
		return SDLK_UNKNOWN;
	if (theKeyName.size() == 1)
	{
		// Lowering comes first so that "A" gives 97, the code of the letter key, and not 65.
		const unsigned aCode = static_cast<unsigned char>(Lower(theKeyName)[0]);
		if (IsCharacterCode(aCode))
			return static_cast<SDLKey>(aCode);
	}
	// The table names are in capitals. An empty name, or a single space, matches no entry and ends
	// as SDLK_UNKNOWN.
	const FenwixString anUpperName = Upper(theKeyName);
	for (const KeyNameEntry& anEntry : aKeyCodeArray)
		if (anUpperName == anEntry.mKeyName)
			return anEntry.mKeyCode;
	return SDLK_UNKNOWN;
}

} // namespace Fenwix
