#ifndef GAME_PLAY_MISCLICKCOUNTER_H
#define GAME_PLAY_MISCLICKCOUNTER_H

// Random clicking on a scene: every click that finds nothing counts one, the count falls by one
// per second, and a count above 2.5 (three clicks within about half a second) is punished. The
// investigation screen keeps the count (its saved "fClickTimeout") and applies the penalty to the
// Player.

namespace Fenwix
{

class MisclickCounter
{
public:
	MisclickCounter() : fClickTimeout(0.0f) {}

	// A click on the scene while the game runs and the scene has clues left.
	void CountClick(bool bPaused, int theCluesLeft);
	// A found item, or a penalty, forgives the clicks before it.
	void Clear() { fClickTimeout = 0.0f; }
	// One running step of theSeconds. Returns true when the player clicked too fast and the game is
	// not paused: the count is cleared and the caller applies the penalty.
	bool Decay(float theSeconds, bool bPaused);

	float Value() const { return fClickTimeout; }
	// A saved count; never below 0.
	void SetValue(float theValue);

private:
	float fClickTimeout;
};

// Seconds a penalty takes from the countdown, and the least it leaves.
const float MISCLICK_PENALTY_SECONDS = 30.0f;
const float MISCLICK_PENALTY_FLOOR = 1.0f;

// The penalty: timed mode loses 30 seconds of theTime, leaving at least 1; relaxed mode empties
// the hint meter. Returns the string id of the message that tells the player.
const char* ApplyMisclickPenalty(bool bRelaxedMode, float& theTime, float& theHint);

} // namespace Fenwix

#endif
