#ifndef GAME_MENUS_MENULINE_H
#define GAME_MENUS_MENULINE_H

// The line of menu items along the bottom of the main menu (Play, Profiles, Options, Quit): laid
// out from the measured widths of their texts, centred as a whole on the screen with 40 pixels
// between items, standing on one baseline. The same layout serves drawing and hit testing.

namespace Fenwix
{

class MenuLine
{
public:
	static const int ITEM_COUNT = 4;
	static const int BASELINE = 740;
	static const int GAP = 40;
	static const int CENTRE_X = 512;

	int mX[ITEM_COUNT]; // left edge of each item
	int mWidth[ITEM_COUNT];
	int mHeight; // the font's height: items reach that far above the baseline

public:
	MenuLine(const int theWidths[ITEM_COUNT], int theFontHeight);

	// The item whose box holds (x, y) strictly inside, -1 for none: its edges, the baseline and the
	// line at the font's height above it hit nothing.
	int HitTest(int x, int y) const;
};

} // namespace Fenwix

#endif
