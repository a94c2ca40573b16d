#ifndef GAME_APPLICATION_TITLESCREEN_H
#define GAME_APPLICATION_TITLESCREEN_H

#include "shell/EventListener.h"
#include "widgets/ButtonListener.h"
#include "widgets/Widget.h"

namespace Fenwix
{

class GameApp;
class Image;

// The splash sequence shown while the loading thread works: the splash resource, then
// "Data\images\splash1", "splash2", ... every four seconds, cross-fading, until one is missing;
// then "splash_final" for seven seconds, fading to black. Brightness follows the loading progress.
class TitleScreen : public Widget, public ButtonListener, public CEventListener
{
public:
	GameApp* mApp;
	// One unit per four seconds.
	float fT = 0;
	// Opacity of the outgoing picture while cross-fading, 255 down to 0.
	float fAlpha = 0;
	Image* img;
	Image* img_prev = nullptr;
	// Seconds left of the last picture, 7 down to 0.
	float fFinished = 0;
	bool bFinished = false;

public:
	explicit TitleScreen(GameApp* app);
	~TitleScreen() override;

	void Init() {}
	bool IsFinished();
	void LoadingComplete();

	void UpdateF(float theFrac) override;
	void Draw(Graphics* g) override;
	void ButtonDepress(int theId) override {}

private:
	void NextPicture(int theNumber);
	void DeletePicture(Image* theImage);
};

} // namespace Fenwix

#endif
