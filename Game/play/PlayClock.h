#ifndef GAME_PLAY_PLAYCLOCK_H
#define GAME_PLAY_PLAYCLOCK_H

// The countdown of timed mode with the clock that shows it, and the hint meter. The values are
// the Player's own fields (mTime, mCurrentTime, fHint, fBlinkHint); these functions move them by
// one update step and say what the Player must do about it.

namespace Fenwix
{

// Seconds for an empty hint meter to fill, and with the cheat.
const float HINT_REFILL_SECONDS = 120.0f;
const float HINT_REFILL_SECONDS_CHEAT = 2.0f;

// One step of theSeconds. A full meter counts its blink down; any other fills. Returns true on the
// step the meter becomes full: it is then exactly 1 and blinks for a second, and the Player plays
// the refill sound and restarts the idle time of the hint tip.
bool RefillHintMeter(float& theHint, float& theBlink, float theSeconds, bool bCheat);

// How far the shown time comes down in a step of theStep hundredths of a second while it is
// theGap seconds above the real one: real time within a second of it, then 25, 50, 75 and 100
// seconds per second from gaps of 1, 10, 20 and 30 seconds on. 0 when it is not above.
float ClockCatchUp(float theGap, float theStep);

// One step of theStep hundredths of a second of timed mode: theTime runs down, not below 0, and
// theShown follows it at the catch-up speed, never below it. Returns true on time-out (the shown
// time has reached 0), with theTime set to 0.
bool RunCountdown(float& theTime, float& theShown, float theStep);

} // namespace Fenwix

#endif
