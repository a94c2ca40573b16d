#ifndef TESTS_GAME_E2E_PLAYERINPUT_H
#define TESTS_GAME_E2E_PLAYERINPUT_H

// A player's hands on the test's private display: xdotool moves the real pointer and presses real
// keys (through the XTEST extension), so the game receives the events a player would give it; the
// window is closed with the request its close button sends.

#include <string>
#include <sys/types.h>
#include <vector>

namespace GameE2E
{

// Runs a program with its arguments and waits for it: its exit status, -1 when it could not run.
// theOutput, when not null, receives what it printed.
int RunProgram(const std::vector<std::string>& theArguments, std::string* theOutput = nullptr);

// The visible window of the process, 0 when it has none.
unsigned long FindWindowOf(pid_t theProcess);
// Whether the pointer stands at (x, y) of the window's area; false when the window has gone.
bool IsPointerAt(unsigned long theWindow, int x, int y);
// Moves the pointer to (x, y) of the window's area.
bool MovePointer(unsigned long theWindow, int x, int y);
// Moves the pointer to (x, y) of the screen, where no window need be; not where it stands already.
bool MoveScreenPointer(int x, int y);
// Moves the pointer to (x, y) of the window's area and clicks the left button there.
bool ClickAt(unsigned long theWindow, int x, int y);
// Presses the left button at (x, y) of the window's area, moves to (theToX, theToY) and releases it.
bool DragFromTo(unsigned long theWindow, int x, int y, int theToX, int theToY);
// Presses and releases keys by their X names, e.g. "Return", "Escape", "shift+a".
bool PressKey(const std::string& theKey);
// Types the text as key presses, one every 40 ms.
bool TypeText(const std::string& theText);
// Asks the window to close as its close button would (WM_DELETE_WINDOW).
bool SendCloseRequest(unsigned long theWindow);

} // namespace GameE2E

#endif
