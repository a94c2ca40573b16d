#ifndef GAME_SHELL_EVENTLISTENER_H
#define GAME_SHELL_EVENTLISTENER_H

// The common interface of every game screen but the diary. Its owner holds a screen as a
// CEventListener* and forwards update, drawing and input to it. It has a header of its own, apart
// from the board, so that screens and mini-games need not see the board; `Board.h` includes it.

#include <SDL_keysym.h>

#include <string>

namespace Fenwix
{

class CSerialization;
class Graphics;
class ScnFile;

// Listener ids. The same numbers are the scenes' mini-game ids and the values stored under the
// save keys that name a running listener: they are part of the profile format and must never
// change.
enum ListenerId
{
	LISTENER_TITLE_SCREEN = 0,
	LISTENER_OPTIONS = 1, // shared by the options and the game-mode dialogs
	LISTENER_GAME_MODE = 1,
	LISTENER_PROFILE = 2,
	LISTENER_NEW_GAME = 3,
	LISTENER_SCREEN_SELECT = 4,
	LISTENER_PUZZLE = 5, // the id the Puzzle constructor passes
	LISTENER_PLAYER = 6,
	LISTENER_MAIN_MENU = 7,
	LISTENER_INTRO = 8,
	LISTENER_CHECKERS = 9,
	LISTENER_SUDOKU = 10,
	LISTENER_DANCING_MEN = 11, // assigned by the diary after construction, never constructed with
	LISTENER_DECODE = 12,      // assigned by the diary after construction, never constructed with
	LISTENER_RAYLOT_MAP = 13,  // assigned by the diary after construction, never constructed with
	LISTENER_SAFE = 14,
	LISTENER_HANOI_TOWERS = 15,
	LISTENER_MAHJONG = 16,
	LISTENER_FLOOR = 17,
	LISTENER_DOMINO = 18,
	LISTENER_ARTEFACT = 19,
	LISTENER_MORSE = 20,
	LISTENER_SOKOBAN = 21,
	LISTENER_PICKLOCK = 22,
	LISTENER_WORD = 23,
	LISTENER_MINER = 24,
	LISTENER_PRISM = 25,
	LISTENER_SIMON = 26,
	LISTENER_PLUMBER = 27,
	LISTENER_ZODIAC = 28
};

class CEventListener
{
public:
	explicit CEventListener(int theID) : mID(theID) {}
	virtual ~CEventListener() {}

	// Called by a scene on its pick-up listener when a picked object's transition has ended;
	// theIndex is the object's index in that scene.
	virtual void OnPickup(ScnFile* theFile, int theIndex) {}
	// The screen's overall opacity, 0 to 255.
	virtual void SetAlpha(int theAlpha) {}
	// One call per update step; theFrac is the step in hundredths of a second (1.0 per 10 ms step).
	virtual void Update(float theFrac) {}
	virtual void Draw(Graphics* g) {}
	// Input in game-area coordinates (1024 by 768); click counts 1 left, -1 right, 3 middle.
	virtual void MouseMove(int x, int y) {}
	virtual void KeyChar(char theChar) {}
	virtual void KeyDown(SDLKey theKey) {}
	virtual void KeyUp(SDLKey theKey) {}
	virtual void MouseDown(int x, int y, int theClickCount) {}
	virtual void MouseUp(int x, int y, int theClickCount) {}
	virtual void MouseDrag(int x, int y) {}
	// Write and read back the listener's own keys in the saved-game store.
	virtual bool save(CSerialization* theStore) { return true; }
	virtual bool load(CSerialization* theStore) { return true; }
	virtual bool IsPuzzleSolved() { return false; }
	virtual void Restart() {}
	virtual bool CanRestart() { return false; }
	virtual void Shuffle() {}
	virtual void SolvePuzzle() {}
	// A short text for the investigation screen's side panel; empty shows nothing.
	virtual std::string GetInfo() { return std::string(); }
	virtual bool IsDiaryPuzzle() { return true; }
	virtual bool HaveMenu() { return true; }

public:
	int mID;
	std::string mIDName;
};

} // namespace Fenwix

#endif
