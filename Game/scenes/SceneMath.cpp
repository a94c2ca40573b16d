/*
 * Supplies random draws and folds unbounded values into a cycle's index range.
 */
#include "scenes/SceneMath.h"

#include <cmath>
#include <cstdlib>

namespace Fenwix
{
namespace SceneMath
{

int Random255()
{
	return rand() % 255;
}

double RandomFraction()
{
	return Random255() / 255.0;
}

int Wrap(double theValue, int theCount)
{
	if (theCount < 1)
		return 0;
	double aWrapped = std::fmod(std::floor(theValue), theCount);
	// fmod keeps the dividend's sign: -1 with a count of 33 stays -1 and becomes 32 here.
	if (aWrapped < 0)
		aWrapped += theCount;
	// NaN fails both comparisons, so it is never cast.
	return aWrapped >= 0 && aWrapped < theCount ? static_cast<int>(aWrapped) : 0;
}

bool IsOddWhole(double theValue)
{
	return Wrap(std::trunc(theValue), 2) == 1;
}

} // namespace SceneMath
} // namespace Fenwix
