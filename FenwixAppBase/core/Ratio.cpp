#include "core/Ratio.h"

#include <climits>

namespace Fenwix
{

Ratio::Ratio() : mNumerator(1), mDenominator(1)
{
}

Ratio::Ratio(int theNumerator, int theDenominator)
{
	Set(theNumerator, theDenominator);
}

void Ratio::Set(int theNumerator, int theDenominator)
{
	int aGcd = theNumerator;
	int aRest = theDenominator;
	while (aRest != 0)
	{
		// INT_MIN % -1 overflows; its remainder is 0 anyway.
		int aNext = (aRest == -1) ? 0 : aGcd % aRest;
		aGcd = aRest;
		aRest = aNext;
	}
	// Two zeros have no divisor to reduce by: keep them as given.
	// A divisor of -1 would overflow INT_MIN, and changes nothing but the signs.
	if (aGcd == 0 || (aGcd == -1 && (theNumerator == INT_MIN || theDenominator == INT_MIN)))
	{
		mNumerator = theNumerator;
		mDenominator = theDenominator;
		return;
	}
	mNumerator = theNumerator / aGcd;
	mDenominator = theDenominator / aGcd;
}

} // namespace Fenwix
