#ifndef GAME_MENUS_CHEATCODE_H
#define GAME_MENUS_CHEATCODE_H

// The cheat code, a fixed word compiled into the game: typed on the main menu it sets the cheat
// flag (gCheatMode), which the profile keeps under the word in capitals.

namespace Fenwix
{

// The message box that confirms the cheat; its texts are fixed, not taken from the string table.
extern const char* const CHEAT_MESSAGE;
extern const char* const CHEAT_CAPTION;

// Watches the characters that reach the main menu for the cheat code.
class CheatMatcher
{
public:
	// Takes one character; true when it completes the code. A wrong character empties what was
	// typed, and does not count as the start of a new attempt. Nothing is taken while the cheat is
	// on.
	bool Type(char theChar);

private:
	char mTyped[8] = {};
	int mTypedCount = 0;
};

} // namespace Fenwix

#endif
