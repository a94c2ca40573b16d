#ifndef GAME_MINIGAMES_ZODIAC_H
#define GAME_MINIGAMES_ZODIAC_H

// The zodiac lock's rules: twelve buttons that stay pressed once clicked; one second after a
// release over the held button the pressed set is checked. A button outside the code ("1", "5",
// "6", "9", "11"), or an unfinished second scene of the episode, releases all twelve; the five code
// buttons pressed together win. Nothing is saved.
//
// The screen finds the object under a press (`ScnFile::GetObjectAt`) and passes it as a button
// index or `kOtherObject`, plays `SOUND_BUTTON`, hides the held object while `Drag` says so, shows
// the twelve buttons by `IsPressed` after a rejection (playing `SOUND_MISSED`), and asks
// `IsGateOpen` for the gate from its scene list.

#include "minigames/GameTimer.h"

#include <vector>

namespace Fenwix
{

// What the investigation screen knows of one scene of its episode.
struct ZodiacSceneInfo_t
{
	int mClues = 0;            // items still to find
	int mPuzzleLevel = 0;      // a mini-game still to open
	bool bGameRunning = false; // a mini-game attached
};

class ZodiacRules
{
public:
	static constexpr int kButtons = 12;
	// A pickable object of the scene that is none of the twelve buttons; pressing it hides it too.
	static constexpr int kOtherObject = kButtons;

	enum Check
	{
		CHECK_NONE,     // no check fell due, or the set stays as it is
		CHECK_REJECTED, // all twelve released: `SOUND_MISSED`
		CHECK_WON       // the win road
	};

	// True for the buttons of the code (indices 0, 4, 5, 8, 10).
	static bool IsCodeButton(int theButton);
	// The gate: entry 1 of the episode's scene list must have no clues left, no mini-game to open
	// and none running. A list of one scene, or the zodiac running in scene 1 itself, passes.
	static bool IsGateOpen(const std::vector<ZodiacSceneInfo_t>& theScenes, int theHostScene);

	// A press on theObject (a button, `kOtherObject`, or -1 for nothing): it is held and hidden.
	void Press(int theObject);
	// The mouse moved while holding: the held object stays hidden only while the mouse is over it.
	// Returns whether it is hidden now.
	bool Drag(bool theIsOverHeld);
	// Over the held object it stays pressed and a check falls due in one second, unless one is
	// pending; elsewhere it keeps what the last move gave it. Returns whether it is hidden now.
	bool Release(bool theIsOverHeld);
	// One step of theStep hundredths of a second; a pending check waits while a message box is open.
	Check Update(float theStep, bool theIsMessageBox, bool theIsGateOpen);

	bool IsPressed(int theButton) const { return bPressed[theButton]; }
	// The held object (a button or `kOtherObject`), or -1.
	int Held() const { return mHeld; }
	bool IsCheckPending() const { return mCheckDelay.IsRunning(); }
	float Time() const { return mClock.Seconds(); }

private:
	bool bPressed[kButtons] = {};
	int mHeld = -1;
	bool bHeldHidden = false;
	Countdown mCheckDelay;
	Stopwatch mClock;
};

} // namespace Fenwix

#endif
