#ifndef TESTS_GAME_SHELL_POINTERREPORT_H
#define TESTS_GAME_SHELL_POINTERREPORT_H

namespace ShellTest
{

// Sends the game's window a pointer motion to (x, y), as the X server reports one when the
// display's pointer passes over it; false when there is no X window or display.
bool ReportPointerAt(int x, int y);

} // namespace ShellTest

#endif
