#ifndef GAME_COMMON_CHEATMODE_H
#define GAME_COMMON_CHEATMODE_H

namespace Fenwix
{

// The cheat flag: set by typing the cheat code on the main menu and saved with the profile; while
// it is set, Enter skips scenes and puzzles and scene item lists are filled from every eligible
// object. Main thread only.
extern int gCheatMode;

} // namespace Fenwix

#endif
