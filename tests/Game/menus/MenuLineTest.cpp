/*
 * Checks how a MenuLine places four items from their widths, centred on x = 512, and which item
 * HitTest then finds at a point.
 */
#include "menus/MenuLine.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

TEST(MenuLineTest, ItemsAreCentredWithFortyPixelsBetween)
{
	const int aWidths[] = {100, 150, 120, 80};
	MenuLine aLine(aWidths, 30);
	EXPECT_EQ(aLine.mX[0], 227); // 512 - (450 + 120) / 2
	EXPECT_EQ(aLine.mX[1], 367);
	EXPECT_EQ(aLine.mX[2], 557);
	EXPECT_EQ(aLine.mX[3], 717);

	// Items of no width keep their gaps: 1 + 3 * 40 = 121, and 512 - 60 = 452.
	const int anOdd[] = {1, 0, 0, 0};
	EXPECT_EQ(MenuLine(anOdd, 30).mX[0], 452) << "half of 121 rounds toward zero";
}

TEST(MenuLineTest, HitBoundsAreStrict)
{
	const int aWidths[] = {100, 150, 0, 80};
	MenuLine aLine(aWidths, 30); // x: 287, 427, 617, 657
	const struct
	{
		// A hit needs left < x < left + width and 710 < y < 740, where 710 is 740 less the 30
		// passed in; -1 means no item.
		int x, y, mItem;
	} aCases[] = {
		{288, 739, 0},  {386, 711, 0},  {287, 725, -1}, {387, 725, -1}, // the left and right edges
		{300, 740, -1}, {300, 710, -1}, {300, 741, -1}, {300, 700, -1}, // the baseline and the top
		{400, 725, -1}, {428, 725, 1},  {576, 725, 1},  {617, 725, -1}, // a gap; an empty item
		{660, 725, 3},  {0, 725, -1},   {1023, 725, -1},
	};
	for (const auto& aCase : aCases)
		EXPECT_EQ(aLine.HitTest(aCase.x, aCase.y), aCase.mItem) << aCase.x << ", " << aCase.y;
}

} // namespace
