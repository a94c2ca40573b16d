/*
 * Fills numbers into a text in a single pass over its characters; both public forms hand their
 * numbers to FormatNumbers as an array.
 */
#include "shell/TextFormat.h"

#include <string>

namespace Fenwix
{

namespace
{

// With 3 and 7, "%d of %d%%" becomes "3 of 7%".
FenwixString FormatNumbers(const FenwixString& theFormat, const int* theNumbers, int theCount)
{
	FenwixString aText;
	int aNext = 0;
	for (size_t i = 0; i < theFormat.size(); ++i)
	{
		char aChar = theFormat[i];
		// The zero stands in after the last character, so a "%" at the very end is copied as it
		// is.
		char aFollower = i + 1 < theFormat.size() ? theFormat[i + 1] : '\0';
		if (aChar == '%' && aFollower == '%')
		{
			aText += '%';
			// Steps over the second character of the pair, which would otherwise be read again.
			++i;
		}
		else if (aChar == '%' && aFollower == 'd' && aNext < theCount)
		{
			aText += std::to_string(theNumbers[aNext++]);
			++i;
		}
		else
			aText += aChar;
	}
	return aText;
}

} // namespace

FenwixString FormatTextNumbers(const FenwixString& theFormat, int theFirst)
{
	return FormatNumbers(theFormat, &theFirst, 1);
}

FenwixString FormatTextNumbers(const FenwixString& theFormat, int theFirst, int theSecond)
{
	const int aNumbers[] = {theFirst, theSecond};
	return FormatNumbers(theFormat, aNumbers, 2);
}

} // namespace Fenwix
