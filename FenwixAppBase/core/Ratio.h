#ifndef FENWIX_CORE_RATIO_H
#define FENWIX_CORE_RATIO_H

namespace Fenwix
{

// A fraction kept reduced by the greatest common divisor, used for aspect ratios.
class Ratio
{
public:
	int mNumerator;
	int mDenominator;

public:
	Ratio();
	Ratio(int theNumerator, int theDenominator);

	void Set(int theNumerator, int theDenominator);
};

} // namespace Fenwix

#endif
