#ifndef GAME_APPLICATION_BOARD_H
#define GAME_APPLICATION_BOARD_H

#include "shell/EventListener.h"
#include "widgets/ButtonListener.h"
#include "widgets/Widget.h"

namespace Fenwix
{

class GameApp;
class MainMenu;
class PageCurl;

// The one root widget of the game once loading is done. It hosts the main menu, which hosts every
// other screen: update, drawing and input go to the menu; the page effect is drawn over it and the
// open tooltip sees clicks and keys. While paused (the window has lost the focus) the menu's
// updates, the page effect's clock and mouse buttons stop; moves, drags and keys still come.
class Board : public Widget, public ButtonListener
{
public:
	GameApp* mApp;
	// Owned; made by the constructor.
	MainMenu* mMenu;
	PageCurl* mPageCurl;
	// 0 running; above 0 paused (the window lost the focus).
	int mPauseLevel = 0;

public:
	explicit Board(GameApp* app);
	~Board() override;

	void Update() override;
	void UpdateF(float theFrac) override;
	void Draw(Graphics* g) override;
	void MouseMove(int x, int y) override;
	void MouseDrag(int x, int y) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void MouseUp(int x, int y, int theClickCount) override;
	void KeyChar(char theChar) override;
	void KeyDown(SDLKey theKey) override;
	void KeyUp(SDLKey theKey) override;
	void ButtonDepress(int theId) override {}
	// The game is ending: the menu saves the current profile and records it as the last one.
	void Shutdown();

	void Pause(bool p);
	void PageEffect(CEventListener* mListener);
	bool IsPageEffect();
};

} // namespace Fenwix

#endif
