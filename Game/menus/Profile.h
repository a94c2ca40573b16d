#ifndef GAME_MENUS_PROFILE_H
#define GAME_MENUS_PROFILE_H

// The profile dialog over the main menu: the menu's profile list as a scrolling column of names,
// five rows high. The player selects a row and chooses Accept to switch to it, New for a new
// profile, Delete to remove the selected profile's file, or Cancel. The menu reads mResult and
// mActiveProfile, acts on them and deletes the dialog.
//
// Rows are hit by position alone (RowAt), never by the drawn names; the hit region is a little
// left of where the names are clipped. A deletion happens at once, on disk and in the menu's
// list, before any result: Cancel keeps it. The dialog takes no keys.

#include "menus/MenuDialog.h"

namespace Fenwix
{

class MainMenu;

class Profile : public MenuDialog
{
public:
	static const int RESULT_NEW = 1;
	static const int RESULT_ACCEPT = 3;
	static const int RESULT_CANCEL = 4;
	// Rows shown at once; the list scrolls by the rows beyond them.
	static const int VISIBLE_ROWS = 5;
	// The row region of the hit test, in screen pixels: left and right inclusive, top and bottom
	// exclusive. Row k lies from ROWS_TOP + k * h on, h being the row height.
	static const int ROWS_LEFT = 323;
	static const int ROWS_RIGHT = 621;
	static const int ROWS_TOP = 238;
	static const int ROWS_BOTTOM = 398;

	// The selected row: an index into the menu's profile list, -1 for none.
	int mActiveProfile = -1;
	MainMenu* mMenu;
	// The first row shown.
	int mScrollY = 0;

public:
	// Selects the menu's current profile, if it is listed (the row the menu finds it by).
	Profile(ShellApp* theApp, MainMenu* theMenu);

	// The scene, the title, the rows (the selected one in another colour) and the button labels.
	void Draw(Graphics* g) override;
	// Presses the button under the mouse, else selects the row under it.
	void MouseDown(int x, int y, int theClickCount) override;
	// Acts on the pressed button, then resets every button.
	void MouseUp(int x, int y, int theClickCount) override;

	// The list row at (x, y) for rows theRowHeight high scrolled by theScrollY, among theCount
	// profiles; -1 outside the row region, below the last profile or for a height of 0 or less.
	static int RowAt(int x, int y, int theRowHeight, int theScrollY, int theCount);
	// theScrollY kept within 0 .. theCount - VISIBLE_ROWS (0 when all rows fit).
	static int ClampScroll(int theScrollY, int theCount);
	// After the list changed to theCount profiles: the selection moves to the last row when it is
	// past the end (none when the list is empty) and the scroll comes back within its range.
	static void KeepSelection(int theCount, int* theActive, int* theScrollY);

private:
	int ProfileCount() const;
	// Asks "TIP36"; on yes removes the selected row's profile, when its file still holds that
	// name, and rebuilds the list.
	void DeleteSelected();
	void DrawRows(Graphics* g, int h, int theAlpha);
};

} // namespace Fenwix

#endif
