/*
 * Converts between text and numbers, testing ranges before each narrowing cast so that
 * out-of-range text gives a fixed result. The functions share no state, and the three readers take
 * a null text as 0.
 */
#include "common/TextNumbers.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Fenwix
{

int TextToInt(const char* theText)
{
	if (theText == nullptr)
		return 0;
	// strtol saturates at the range of long; the tests below matter where long is wider than int.
	long aValue = strtol(theText, nullptr, 10);
	if (aValue > INT_MAX)
		return INT_MAX;
	if (aValue < INT_MIN)
		return INT_MIN;
	return static_cast<int>(aValue);
}

float TextToFloat(const char* theText)
{
	if (theText == nullptr)
		return 0.0f;
	double aValue = strtod(theText, nullptr);
	// Doubles from the largest float plus half its last step upward round to infinity.
	const double aFloatOverflow = 0x1.ffffffp127;
	// Tested before the cast, since converting a double beyond the float range is undefined.
	if (aValue >= aFloatOverflow)
		return HUGE_VALF;
	if (aValue <= -aFloatOverflow)
		return -HUGE_VALF;
	return static_cast<float>(aValue);
}

uint32_t HexTextToUInt32(const char* theText)
{
	if (theText == nullptr)
		return 0;
	const unsigned char* aChar = reinterpret_cast<const unsigned char*>(theText);
	while (isspace(*aChar))
		++aChar;
	bool aNegative = false;
	if (*aChar == '+' || *aChar == '-')
	{
		aNegative = *aChar == '-';
		++aChar;
	}
	// The prefix counts only before a hexadecimal digit; "0xg" is read as the single digit 0.
	if (aChar[0] == '0' && (aChar[1] == 'x' || aChar[1] == 'X') && isxdigit(aChar[2]))
		aChar += 2;
	uint64_t aValue = 0;
	bool anOverflow = false;
	for (; isxdigit(*aChar); ++aChar)
	{
		int aDigit = isdigit(*aChar) ? *aChar - '0' : tolower(*aChar) - 'a' + 10;
		aValue = aValue * 16 + static_cast<uint64_t>(aDigit);
		if (aValue > UINT32_MAX)
		{
			anOverflow = true;
			aValue = UINT32_MAX; // keeps the accumulator within 64 bits however many digits follow
		}
	}
	// Overflow wins over the sign: "-100000000" gives 0xFFFFFFFF, while "-2" gives 0xFFFFFFFE.
	if (anOverflow)
		return UINT32_MAX;
	uint32_t aResult = static_cast<uint32_t>(aValue);
	return aNegative ? static_cast<uint32_t>(0u - aResult) : aResult;
}

std::string FormatFixed3(double theValue)
{
	char aSmall[64];
	int aLength = snprintf(aSmall, sizeof(aSmall), "%.03f", theValue);
	if (aLength < 0)
		return std::string();
	// snprintf returns the length it needed, even when it cut the text. 1e100 needs 105
	// characters, so it is formatted again below.
	if (static_cast<size_t>(aLength) < sizeof(aSmall))
		return std::string(aSmall, static_cast<size_t>(aLength));
	// One byte more for the terminating zero, which the resize then drops.
	std::string aText(static_cast<size_t>(aLength) + 1, '\0');
	snprintf(&aText[0], aText.size(), "%.03f", theValue);
	aText.resize(static_cast<size_t>(aLength));
	return aText;
}

} // namespace Fenwix
