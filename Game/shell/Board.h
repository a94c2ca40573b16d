#ifndef GAME_SHELL_BOARD_H
#define GAME_SHELL_BOARD_H

#include "shell/EventListener.h"
#include "widgets/ButtonListener.h"
#include "widgets/Widget.h"

namespace Fenwix
{

class GameApp;
class PageCurl;

// The one root widget of the game once loading is done. It hosts the game's screens, draws the page
// effect over them and lets the open tooltip see clicks and keys. Until the main menu is hosted
// here it shows the game's background with nothing to click.
class Board : public Widget, public ButtonListener
{
public:
	GameApp* mApp;
	PageCurl* mPageCurl;
	// 0 running; above 0 paused (the window lost the focus).
	int mPauseLevel = 0;

public:
	explicit Board(GameApp* app);
	~Board() override;

	void Update() override;
	void UpdateF(float theFrac) override;
	void Draw(Graphics* g) override;
	void MouseDown(int x, int y, int theClickCount) override;
	void KeyDown(SDLKey theKey) override;
	void ButtonDepress(int theId) override {}

	void Pause(bool p);
	void PageEffect(CEventListener* mListener);
	bool IsPageEffect();
};

} // namespace Fenwix

#endif
