#ifndef GAME_DIARY_DIARY_H
#define GAME_DIARY_DIARY_H

// The diary as the main menu owns it: the scene "Diary" (its first type's frame 0 is the bookmark
// tab, frame 1 the open book) over the diary's contents, and whether it is open. The main menu
// replaces the whole diary when a chapter is chosen or a profile is loaded, so nothing may keep a
// pointer to it: the game reaches it as MainMenu::mDiary every time.
//
// Opening and closing: an opener calls SetTrajectory, clears bClose and sets the menu's bDiary;
// the menu's next update runs Update, which opens the book at once (t = 1). Closing sets bClose;
// the next Update sets t to 0 and the menu then ends the diary (clears mActiveListeners and its
// bDiary).

#include "diary/DiaryPages.h"
#include "scenes/ScnFile.h"

#include <vector>

namespace Fenwix
{

class CEventListener;
class GameApp;
class Graphics;
class MainMenu;

class Diary : public ScnFile, public DiaryPages
{
public:
	// The open path: the book is drawn centred on (x2, y2); the start point is only stored.
	float x1 = 0;
	float y1 = 0;
	float x2 = 0;
	float y2 = 0;
	// 1 while the diary is open, 0 while it is closed or closing.
	float t = 0;
	MainMenu* mMenu;
	// The diary has been asked to close.
	bool bClose = false;
	// The diary puzzles placed on the shown pages at the last draw; owned by the player's games in
	// progress.
	std::vector<CEventListener*> mActiveListeners;
	// Opened from the main menu, on the credits.
	bool bMenu = false;
	// Read by the main menu once the diary has closed: play then goes on. The diary never sets it.
	bool bPlayAfterClose = false;
	// The book is drawn fully opaque.
	bool bAlpha = false;

public:
	Diary(GameApp* theApp, MainMenu* theMenu);

	// Stores the open path and both flags; the book opens at the next Update.
	void SetTrajectory(float theX1, float theY1, float theX2, float theY2, bool isMenu, bool isAlpha);
	// t follows bClose; an open diary completes a pending page turn.
	void Update(float theFrac);

	// The open book's drawing and input belong to the diary's screen; the menu already routes the
	// open diary's share to these, which so far show and do nothing.
	void Draw(Graphics* g) {}
	void MouseMove(int x, int y) {}
	void MouseDown(int x, int y, int theClickCount) {}
	void MouseUp(int x, int y, int theClickCount) {}
	void MouseDrag(int x, int y) {}
	void KeyChar(char theChar) {}
};

} // namespace Fenwix

#endif
