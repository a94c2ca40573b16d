/*
 * Tests and runs down times in hundredths of a second, rounding bounds given in seconds first, so
 * 0.1 s becomes exactly 10.
 */
#include "minigames/GameTimer.h"

#include <cmath>

namespace Fenwix
{

namespace
{

float WholeHundredths(float theSeconds)
{
	return std::round(theSeconds * 100.0f);
}

} // namespace

bool Stopwatch::IsPast(float theSeconds) const
{
	return fHundredths > WholeHundredths(theSeconds);
}

bool Stopwatch::HasReached(float theSeconds) const
{
	return fHundredths >= WholeHundredths(theSeconds);
}

void Countdown::Start(float theSeconds)
{
	fLength = WholeHundredths(theSeconds);
	fLeft = fLength;
}

bool Countdown::RunDown(float theStep)
{
	if (!IsRunning())
		return false;
	fLeft -= theStep;
	if (fLeft > 0.0f)
		return false;
	// Clearing the overshoot stops the countdown, so later calls return false until Start.
	fLeft = 0.0f;
	return true;
}

float Countdown::Progress() const
{
	return fLength > 0.0f ? 1.0f - fLeft / fLength : 1.0f;
}

} // namespace Fenwix
