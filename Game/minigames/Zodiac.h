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
#include "minigames/MiniGameHost.h"
#include "minigames/SceneGame.h"

#include <vector>

namespace Fenwix
{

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
	// and none running. A list of one scene, or the zodiac running in scene 1 itself (theHostScene,
	// -1 when not known), passes.
	static bool IsGateOpen(const std::vector<EpisodeScene_t>& theScenes, int theHostScene);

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

// The scene game (listener id 28): the five signs of the code pressed together open the way on,
// once the episode's second scene is finished. No in-game menu: no skip, reset or solve later.
// Nothing is saved: a game in progress comes back with no button pressed.
class Zodiac : public SceneGame
{
public:
	Zodiac(ShellApp* theApp, MiniGameHost* theHost);

	// The check that falls due: a rejection shows the twelve buttons again with the missed sound,
	// the code takes the win road.
	void Step(float theFrac) override;
	void Draw(Graphics* g) override;
	// With an object held, it stays pressed only while the mouse is over it.
	void MouseMove(int x, int y) override;
	void MouseDrag(int x, int y) override { MouseMove(x, y); }
	// Any mouse button: the top-most pickable object under the mouse is held and hidden.
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	bool HaveMenu() override { return false; }
	// The twirl turns with the game's clock.
	void ObjectDrawing(Graphics* g, ScnObject* obj) override;

	ZodiacRules mRules;
	ScnObject* mPickupObject = nullptr;
	ScnObject* mDial[ZodiacRules::kButtons];
	ScnObject* mTwirl;

private:
	bool IsOver(int x, int y) const;
	bool IsGateOpen();
};

} // namespace Fenwix

#endif
