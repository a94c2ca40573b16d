/*
 * Checks that FormatTextNumbers puts one or two numbers into the "%d" marks from left to right and
 * copies other text as it stands, with "%%" becoming one percent sign.
 */
#include "shell/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace Fenwix;

namespace
{

// Texts come from the data: only "%d" and "%%" mean anything, and nothing reaches printf.
TEST(TextFormatTest, OnlyDigitsAndPercentsAreFilledIn)
{
	struct Case
	{
		std::string mFormat;
		std::string mText;
	};
	// Texts are read from the left: in "%%d" the pair gives "%" and the "d" left over is plain
	// text. In "%5d" no "d" follows the percent sign directly, so it stays.
	const Case aCases[] = {
		{"Find %d objects", "Find 7 objects"},
		{"%d", "7"},
		{"%d left, %d more", "7 left, %d more"},
		{"100%% sure: %d", "100% sure: 7"},
		{"%%d", "%d"},
		{"%s has %d", "%s has 7"},
		{"%n%d%n", "%n7%n"},
		{"%5d %x %", "%5d %x %"},
		{"no numbers", "no numbers"},
		{"", ""},
	};
	for (const Case& aCase : aCases)
		EXPECT_EQ(FormatTextNumbers(aCase.mFormat, 7), aCase.mText) << aCase.mFormat;
}

TEST(TextFormatTest, TwoNumbersFillTheFirstTwoDigitsInOrder)
{
	EXPECT_EQ(FormatTextNumbers("Round %d of %d", 2, 5), "Round 2 of 5");
	EXPECT_EQ(FormatTextNumbers("%d/%d/%d", 2, 5), "2/5/%d");
	EXPECT_EQ(FormatTextNumbers("%s %d", 2, 5), "%s 2");
	EXPECT_EQ(FormatTextNumbers("%d", -3, 5), "-3");
	EXPECT_EQ(FormatTextNumbers("%d", INT_MIN), "-2147483648");
}

} // namespace
