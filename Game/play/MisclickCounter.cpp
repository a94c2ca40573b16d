/*
 * Keeps a click count that CountClick raises and Decay lowers. ApplyMisclickPenalty changes only
 * its reference arguments, so the caller links the two.
 */
#include "play/MisclickCounter.h"

#include <algorithm>

namespace Fenwix
{

namespace
{

const float MISCLICK_LIMIT = 2.5f;

} // namespace

void MisclickCounter::CountClick(bool bPaused, int theCluesLeft)
{
	if (!bPaused && theCluesLeft != 0)
		fClickTimeout += 1.0f;
}

bool MisclickCounter::Decay(float theSeconds, bool bPaused)
{
	fClickTimeout = std::max(fClickTimeout - theSeconds, 0.0f);
	// Three clicks at once make 3.0; half a second later 2.5 is no longer punished. A pause keeps
	// the count.
	if (fClickTimeout <= MISCLICK_LIMIT || bPaused)
		return false;
	fClickTimeout = 0.0f;
	return true;
}

void MisclickCounter::SetValue(float theValue)
{
	// NaN fails the comparison and becomes 0.
	fClickTimeout = theValue > 0.0f ? theValue : 0.0f;
}

const char* ApplyMisclickPenalty(bool bRelaxedMode, float& theTime, float& theHint)
{
	if (bRelaxedMode)
	{
		theHint = 0.0f;
		return "STATUS2_TEXT_NOTIMER";
	}
	theTime = std::max(theTime - MISCLICK_PENALTY_SECONDS, MISCLICK_PENALTY_FLOOR);
	return "STATUS2_TEXT";
}

} // namespace Fenwix
