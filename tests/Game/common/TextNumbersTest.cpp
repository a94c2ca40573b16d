/*
 * Pins down the text and number conversions at their edges. The readers skip leading blanks, stop
 * at the first character that does not fit, and give zero for null, empty or unreadable text. Out
 * of range, the integer readers stop at their limit while the float reader goes to infinity or
 * zero.
 */
#include "common/TextNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

using namespace Fenwix;

TEST(TextNumbersTest, IntReadsLikeAtoiAndSaturates)
{
	EXPECT_EQ(TextToInt("42"), 42);
	EXPECT_EQ(TextToInt("  -7"), -7);
	EXPECT_EQ(TextToInt("\t\n+3abc"), 3);
	EXPECT_EQ(TextToInt("abc"), 0);
	EXPECT_EQ(TextToInt(""), 0);
	EXPECT_EQ(TextToInt("0x10"), 0);
	EXPECT_EQ(TextToInt("2.9"), 2);
	EXPECT_EQ(TextToInt("- 5"), 0);
	EXPECT_EQ(TextToInt(nullptr), 0);
	EXPECT_EQ(TextToInt("2147483647"), INT_MAX);
	EXPECT_EQ(TextToInt("2147483648"), INT_MAX);
	EXPECT_EQ(TextToInt("-2147483648"), INT_MIN);
	EXPECT_EQ(TextToInt("-2147483649"), INT_MIN);
	// Five hundred digits would overflow a 64-bit accumulator too, so the limit must hold while
	// digits are still being read.
	EXPECT_EQ(TextToInt(std::string(500, '9').c_str()), INT_MAX);
}

TEST(TextNumbersTest, FloatReadsLikeAtofInSinglePrecision)
{
	EXPECT_EQ(TextToFloat("2.5"), 2.5f);
	EXPECT_EQ(TextToFloat("0.1"), 0.1f);
	// Widening to double exposes the rounding to single precision; a result kept in double would
	// not equal this value.
	EXPECT_EQ(static_cast<double>(TextToFloat("0.1")), 0.100000001490116119384765625);
	EXPECT_EQ(TextToFloat("  -1e3x"), -1000.0f);
	EXPECT_EQ(TextToFloat("abc"), 0.0f);
	EXPECT_EQ(TextToFloat(""), 0.0f);
	EXPECT_EQ(TextToFloat(nullptr), 0.0f);
	EXPECT_EQ(TextToFloat("3.4028234663852886e38"), 3.4028234663852886e38f);
	EXPECT_TRUE(std::isinf(TextToFloat("1e39")));
	EXPECT_TRUE(std::isinf(TextToFloat("-1e39")));
	EXPECT_LT(TextToFloat("-1e39"), 0.0f);
	EXPECT_EQ(TextToFloat("1e-50"), 0.0f);
}

TEST(TextNumbersTest, HexReadsLikeA32BitStrtoulAndSaturates)
{
	EXPECT_EQ(HexTextToUInt32("1f"), 31u);
	EXPECT_EQ(HexTextToUInt32("0x1F"), 31u);
	EXPECT_EQ(HexTextToUInt32("0X1f"), 31u);
	EXPECT_EQ(HexTextToUInt32("  ff00zz"), 0xFF00u);
	EXPECT_EQ(HexTextToUInt32("FFFFFFFF"), 0xFFFFFFFFu);
	EXPECT_EQ(HexTextToUInt32("100000000"), 0xFFFFFFFFu);
	EXPECT_EQ(HexTextToUInt32(std::string(400, 'f').c_str()), 0xFFFFFFFFu);
	EXPECT_EQ(HexTextToUInt32(("0x" + std::string(300, '1')).c_str()), 0xFFFFFFFFu);
	// Leading zeros must not count towards overflow: after 32 of them, 2a is still 2 * 16 + 10 =
	// 42.
	EXPECT_EQ(HexTextToUInt32(("00000000000000000000000000000000" + std::string("2a")).c_str()), 42u);
	// A minus sign wraps modulo 2^32, so -1 becomes 0xFFFFFFFF.
	EXPECT_EQ(HexTextToUInt32("-1"), 0xFFFFFFFFu);
	EXPECT_EQ(HexTextToUInt32("-2"), 0xFFFFFFFEu);
	EXPECT_EQ(HexTextToUInt32("+10"), 16u);
	// Overflow wins over the sign: negating the saturated value would give 1 instead.
	EXPECT_EQ(HexTextToUInt32("-100000000"), 0xFFFFFFFFu);
	EXPECT_EQ(HexTextToUInt32("0x"), 0u);
	EXPECT_EQ(HexTextToUInt32("0xg"), 0u);
	EXPECT_EQ(HexTextToUInt32("xyz"), 0u);
	EXPECT_EQ(HexTextToUInt32(""), 0u);
	EXPECT_EQ(HexTextToUInt32(nullptr), 0u);
}

TEST(TextNumbersTest, FixedThreeDecimals)
{
	EXPECT_EQ(FormatFixed3(0.1), "0.100");
	EXPECT_EQ(FormatFixed3(static_cast<double>(0.1f)), "0.100");
	EXPECT_EQ(FormatFixed3(-2.75), "-2.750");
	EXPECT_EQ(FormatFixed3(0.0), "0.000");
	EXPECT_EQ(FormatFixed3(1e20), "100000000000000000000.000");
	std::string aHuge = FormatFixed3(1e300);
	// 1e300 has 301 digits before the point; the point and three decimals make 305.
	EXPECT_EQ(aHuge.size(), 305u);
	EXPECT_EQ(aHuge.substr(aHuge.size() - 4), ".000");
}
