/*
 * Lays the items out once, from their widths, and hit-tests those same boxes.
 */
#include "menus/MenuLine.h"

namespace Fenwix
{

MenuLine::MenuLine(const int theWidths[ITEM_COUNT], int theFontHeight) : mHeight(theFontHeight)
{
	int aTotal = GAP * (ITEM_COUNT - 1);
	for (int i = 0; i < ITEM_COUNT; i++)
		aTotal += theWidths[i];
	// Four widths of 100 total 520 with the gaps, so the items start at 252, 392, 532 and 672.
	int anX = CENTRE_X - aTotal / 2;
	for (int i = 0; i < ITEM_COUNT; i++)
	{
		mX[i] = anX;
		mWidth[i] = theWidths[i];
		anX += theWidths[i] + GAP;
	}
}

int MenuLine::HitTest(int x, int y) const
{
	if (!(BASELINE - mHeight < y && y < BASELINE))
		return -1;
	for (int i = 0; i < ITEM_COUNT; i++)
		if (mX[i] < x && x < mX[i] + mWidth[i])
			return i;
	return -1;
}

} // namespace Fenwix
