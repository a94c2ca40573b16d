#ifndef GAME_MINIGAMES_GAMETIMER_H
#define GAME_MINIGAMES_GAMETIMER_H

// The mini-games' clocks. An update step lasts theStep hundredths of a second, so these clocks
// count in hundredths: whole and half steps add up exactly, and a bound of 0.1 s or 1.5 s is met
// on exactly the 10th or 150th step of 1.0. (Seconds summed as 0.01 a step land a hair to either
// side of such a bound, and the step on which it is met moves with them.) Bounds are taken to
// whole hundredths.

namespace Fenwix
{

// The time run since the last reset.
class Stopwatch
{
public:
	void Reset() { fHundredths = 0.0f; }
	void Advance(float theStep) { fHundredths += theStep; }

	float Seconds() const { return fHundredths / 100.0f; }
	// More than theSeconds have run.
	bool IsPast(float theSeconds) const;
	// theSeconds or more have run.
	bool HasReached(float theSeconds) const;
	// How often something that happens thePerSecond times a second has happened so far; whole on
	// exactly the step on which the time reaches a whole number of its periods.
	float Count(float thePerSecond) const { return fHundredths * thePerSecond / 100.0f; }

private:
	float fHundredths = 0.0f;
};

// A delay that runs down to 0 and rests there.
class Countdown
{
public:
	// Starts the delay afresh at theSeconds.
	void Start(float theSeconds);
	void Stop() { fLeft = 0.0f; }
	bool IsRunning() const { return fLeft > 0.0f; }
	// theStep hundredths less; true on the step on which the delay runs out.
	bool RunDown(float theStep);

	float SecondsLeft() const { return fLeft / 100.0f; }
	// The share of the delay run: 0 at its start, 1 once it has run out (or when none was started).
	float Progress() const;

private:
	float fLength = 0.0f;
	float fLeft = 0.0f;
};

} // namespace Fenwix

#endif
