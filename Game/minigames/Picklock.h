#ifndef GAME_MINIGAMES_PICKLOCK_H
#define GAME_MINIGAMES_PICKLOCK_H

// The lock-picking game's rules: five pins with hidden heights 0 to 3, set in order by pressing the
// current pin and dragging upward (20 pixels a step). A right height keeps the pin up and makes the
// next pin current; a wrong one resets every pin, and the pins not set right fall back. With all
// five right the pins spring up, the pick disappears and the lock slides away to the left: won.
//
// The rules move the scene's objects: they hold the position of every object of the scene (all of
// them are saved), and the screen copies the positions of the pins, the pick and the lock back to
// its objects before drawing, hides the pick by `IsPickHidden`, passes the object under a press
// (`ScnFile::GetObjectAt`), and plays the scene's first sound per landing and its second when all
// pins are set.

#include "minigames/SceneGame.h"

#include <string>
#include <vector>

namespace Fenwix
{

class CSerialization;
class ShellApp;
class Graphics;
class MiniGameHost;

struct PicklockObject_t
{
	float mX = 0.0f; // centre
	float mY = 0.0f;
};

// What the game needs of its scene.
struct PicklockScene_t
{
	std::vector<PicklockObject_t> mObjects; // every object of the scene, in the scene's order
	int mBar[5] = {-1, -1, -1, -1, -1};     // "BAR1" to "BAR5"
	int mBarHalfHeight[5] = {0, 0, 0, 0, 0}; // half of each pin's atlas frame height
	int mPick = -1;                          // "picklock"
	int mLock = -1;                          // "lock"
	int mPickHalfWidth = 0;                  // half the pick's atlas frame, both ways
	int mPickHalfHeight = 0;
};

class PicklockRules
{
public:
	static constexpr int kPins = 5;
	static constexpr int kBoundMin = 200;
	static constexpr int kBoundMax = 500;
	static constexpr int kPickRestX = 157;
	static constexpr int kPickRestY = 505;
	// The lock's window: every object but "Field" is clipped to it.
	static constexpr int kClipX = 208;
	static constexpr int kClipY = 147;
	static constexpr int kClipWidth = 432;
	static constexpr int kClipHeight = 465;

	enum Release
	{
		RELEASE_NOTHING, // no pin held
		RELEASE_SET,     // the pin's height is right: the next pin is current
		RELEASE_RESET,   // wrong: every pin is reset and the first is current again
		RELEASE_ALL_SET  // the fifth pin set: the scene's second sound
	};
	struct Step_t
	{
		int mLandings = 0; // pins that landed in this step: the scene's first sound each
		bool bWon = false; // the lock has slid away: the win road
	};

	// Draws the five hidden heights and puts the pick at its resting place.
	explicit PicklockRules(const PicklockScene_t& theScene);

	// Every role of the scene names one of its objects; without them nothing moves.
	bool IsComplete() const { return mIsComplete; }
	static bool IsClipped(const std::string& theOriginalName) { return theOriginalName != "Field"; }

	// A press, any button, on the object at index theObject (-1: none): the current pin is taken.
	bool MouseDown(int theX, int theY, int theObject);
	// The held pin's level follows the mouse in steps of 20 pixels upward.
	void MouseMove(int theX, int theY);
	Release MouseUp();
	// One step of theStep hundredths of a second; the opening waits while a message box is open.
	Step_t Update(float theStep, bool theIsMessageBox);

	// Keys "picklock_x_i", "picklock_y_i" per scene object, "picklock_code__i",
	// "picklock_selected_code__i" per pin, and "picklock_current".
	void Save(CSerialization& theStore) const;
	// Adopts a saved game only when every key is present, positions lie within -32768 to 32767,
	// heights 0 to 3, player heights -1 to 3, the current pin 0 to 5, the pins before it set right
	// and the others unset; else false, nothing changed, the reason in `LoadError`. No pin is held.
	bool Load(const CSerialization& theStore);
	const std::string& LoadError() const { return mLoadError; }

	const std::vector<PicklockObject_t>& Objects() const { return mScene.mObjects; }
	int Current() const { return mCurrent; }
	int Code(int thePin) const { return mCode[thePin]; }
	int Selected(int thePin) const { return mSelectedCode[thePin]; }
	// The held pin (0 to 4) or -1, and its level, 0.5 (highest) to 4.5 (resting).
	int HeldPin() const { return mHeld; }
	float Level() const { return fLevel; }
	bool IsPickHidden() const { return bPickHidden; }

private:
	bool AllSet() const;
	PicklockObject_t& Pin(int thePin) { return mScene.mObjects[mScene.mBar[thePin]]; }
	PicklockObject_t& Pick() { return mScene.mObjects[mScene.mPick]; }
	PicklockObject_t& Lock() { return mScene.mObjects[mScene.mLock]; }
	void Fall(float theStep, Step_t& theResult);
	void Open(float theStep, Step_t& theResult);
	void Ease(float theStep);

	PicklockScene_t mScene;
	bool mIsComplete = false;
	int mHeld = -1;
	float fLevel = 4.5f;
	int mPrevX = 0;
	int mPrevY = 0;
	float fDY = 0.0f;
	int mCode[kPins];
	int mSelectedCode[kPins];
	int mCurrent = 0;
	bool bPickHidden = false;
	std::string mLoadError;
};

// The scene game (listener id 22): the rules above on the scene "picklock", whose pins, pick and
// lock the scene draws where the rules put them, every object but "Field" clipped to the lock's
// window. Opened in the crypt; its win fades the open chest in.
class Picklock : public SceneGame
{
public:
	Picklock(ShellApp* theApp, MiniGameHost* theHost);

	// Falling pins, the opening and the easing; the win road once the lock has slid away.
	void Step(float theFrac) override;
	// The current pin white, the others grey, then the scene.
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	void MouseDrag(int x, int y) override;
	// Every button acts alike: a press takes the current pin, a release sets it.
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	// Every object's place and the pins' heights; load keeps the fresh lock when the saved state
	// fails a check (one line on stderr); both return true.
	bool save(CSerialization* theStore) override;
	bool load(CSerialization* theStore) override;
	// Clip every object but "Field" to the lock's window; no scene effects.
	void ObjectDrawing(Graphics* g, ScnObject* obj) override;
	void ObjectDrawn(Graphics* g, ScnObject* obj) override;

	// Set by ReadScene, before the rules are made from what it found.
	ScnObject* mBar[PicklockRules::kPins];
	ScnObject* mPicklock;
	ScnObject* mLock;
	PicklockRules mRules;

private:
	// The scene's objects and their sizes as the rules take them; sets bBroken for a missing one.
	PicklockScene_t ReadScene();
	// Puts the scene's objects where the rules hold them.
	void PlaceObjects();
};

} // namespace Fenwix

#endif
