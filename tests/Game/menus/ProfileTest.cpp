#include "menus/Profile.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

// Rows are hit by position in the region 323 <= x <= 621, 238 < y < 398, never by what is drawn.
TEST(ProfileRowsTest, ARowIsHitByPositionWithinTheRowRegion)
{
	const int H = 32;
	struct Case
	{
		int x;
		int y;
		int mScrollY;
		int mCount;
		int mRow;
	} aCases[] = {
		{323, 239, 0, 7, 0},         // the region's left edge and first pixel row
		{621, 238 + H, 0, 7, 1},     // its right edge, the second row's first pixel
		{500, 238 + 4 * H + 1, 0, 7, 4},
		{500, 397, 0, 7, 4},         // the last pixel row
		{500, 238 + H + 1, 2, 7, 3}, // rows count from the scroll
		{500, 238 + 4 * H + 1, 2, 7, 6},
		{322, 250, 0, 7, -1}, // left of the region (where the names are still drawn)
		{622, 250, 0, 7, -1},
		{500, 238, 0, 7, -1},
		{500, 398, 0, 7, -1},
		{500, 238 + 3 * H + 1, 0, 3, -1}, // below the last profile
		{500, 250, 0, 0, -1},
	};
	for (const Case& aCase : aCases)
		EXPECT_EQ(Profile::RowAt(aCase.x, aCase.y, H, aCase.mScrollY, aCase.mCount), aCase.mRow)
			<< aCase.x << "," << aCase.y << " scroll " << aCase.mScrollY << " of " << aCase.mCount;
	EXPECT_EQ(Profile::RowAt(500, 250, 0, 0, 7), -1) << "a font without height";
}

TEST(ProfileRowsTest, TheScrollStaysBetweenTheFirstRowAndTheFifthFromTheEnd)
{
	struct Case
	{
		int mScrollY;
		int mCount;
		int mClamped;
	} aCases[] = {
		{3, 7, 2}, {2, 7, 2}, {-1, 7, 0}, {1, 5, 0}, {1, 3, 0}, {4, 0, 0}, {50, 100, 50},
	};
	for (const Case& aCase : aCases)
		EXPECT_EQ(Profile::ClampScroll(aCase.mScrollY, aCase.mCount), aCase.mClamped)
			<< aCase.mScrollY << " of " << aCase.mCount;
}

// After a deletion the list is shorter by one: the selection moves up only when it fell off the
// end, and the scroll comes back within range.
TEST(ProfileRowsTest, SelectionAndScrollAfterADeletion)
{
	struct Case
	{
		int mCountAfter;
		int mActive;
		int mScrollY;
		int mActiveAfter;
		int mScrollAfter;
	} aCases[] = {
		{6, 6, 2, 5, 1},	// the last of seven deleted: the new last row
		{6, 3, 2, 3, 1},	// one in the middle: the row below moves into the selection
		{4, 4, 0, 3, 0},	// five left four, nothing scrolls
		{0, 0, 0, -1, 0},	// the only profile: no selection
		{6, -1, 2, -1, 1},	// nothing selected stays so
		{6, 2, 1, 2, 1},	// a file that could not be removed leaves the list as it was
	};
	for (const Case& aCase : aCases)
	{
		int anActive = aCase.mActive;
		int aScroll = aCase.mScrollY;
		Profile::KeepSelection(aCase.mCountAfter, &anActive, &aScroll);
		EXPECT_EQ(anActive, aCase.mActiveAfter) << aCase.mActive << " of " << aCase.mCountAfter;
		EXPECT_EQ(aScroll, aCase.mScrollAfter) << aCase.mScrollY << " of " << aCase.mCountAfter;
	}
}

} // namespace
