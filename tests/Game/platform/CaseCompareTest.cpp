/*
 * Checks that both comparisons ignore ASCII case when ordering, and that strnicmp looks no further
 * than its count, zero giving equality.
 */
#include "platform/CaseCompare.h"

#include <gtest/gtest.h>

using namespace Fenwix;

namespace
{

TEST(CaseCompareTest, ComparesIgnoringAsciiCase)
{
	EXPECT_EQ(stricmp("Cabinet", "CABINET"), 0);
	EXPECT_LT(stricmp("apple", "Banana"), 0);
	EXPECT_GT(stricmp("Zebra", "apple"), 0);
	EXPECT_EQ(strnicmp("EFFECT_FOG_WATER", "effect_fog", 10), 0);
	EXPECT_NE(strnicmp("EFFECT_FOG_WATER", "effect_fog", 11), 0);
	EXPECT_EQ(strnicmp("abc", "xyz", 0), 0);
}

} // namespace
