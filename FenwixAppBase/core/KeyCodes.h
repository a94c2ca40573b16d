#ifndef FENWIX_CORE_KEYCODES_H
#define FENWIX_CORE_KEYCODES_H

#include "core/Common.h"

#include <SDL_keysym.h>

namespace Fenwix
{

struct KeyNameEntry
{
	char mKeyName[12];
	SDLKey mKeyCode;
};

// The named keys, searched in this order; digits, punctuation and letters are named by their
// own character instead.
extern const KeyNameEntry aKeyCodeArray[33];

// A code of a printable character gives that character; a named key its name; any other "UNKNOWN".
FenwixString GetKeyNameFromCode(SDLKey theKeyCode);
// The inverse, without regard to case; 0 (SDLK_UNKNOWN) for a name that is not known.
SDLKey GetKeyCodeFromName(const FenwixString& theKeyName);

} // namespace Fenwix

#endif
