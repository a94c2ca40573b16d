/*
 * Moves the caller's hint meter and countdown by one step through references, keeping no state.
 * RunCountdown lowers theTime first, then closes the gap at the speed ClockCatchUp gives.
 */
#include "play/PlayClock.h"

#include <algorithm>

namespace Fenwix
{

bool RefillHintMeter(float& theHint, float& theBlink, float theSeconds, bool bCheat)
{
	if (theHint >= 1.0f)
	{
		theBlink = std::max(theBlink - theSeconds, 0.0f);
		return false;
	}
	theBlink = 0.0f;
	theHint += theSeconds / (bCheat ? HINT_REFILL_SECONDS_CHEAT : HINT_REFILL_SECONDS);
	if (theHint < 1.0f)
		return false;
	theHint = 1.0f;
	theBlink = 1.0f;
	return true;
}

float ClockCatchUp(float theGap, float theStep)
{
	if (theGap <= 0.0f)
		return 0.0f;
	if (theGap < 1.0f)
		return theStep * 0.01f;
	if (theGap < 10.0f)
		return theStep * 0.25f;
	if (theGap < 20.0f)
		return theStep * 0.5f;
	if (theGap < 30.0f)
		return theStep * 0.75f;
	return theStep;
}

bool RunCountdown(float& theTime, float& theShown, float theStep)
{
	theTime = std::max(theTime - theStep * 0.01f, 0.0f);
	// With theTime at 60 and theShown at 90 the gap is 30, so a theStep of 2 brings theShown to
	// 88.
	float aGap = theShown - theTime;
	if (aGap > 0.0f)
		theShown = std::max(theShown - ClockCatchUp(aGap, theStep), theTime);
	if (theShown > 0.0f)
		return false;
	theTime = 0.0f;
	return true;
}

} // namespace Fenwix
