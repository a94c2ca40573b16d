#ifndef TESTS_GAME_SCENES_LISTENERHOST_H
#define TESTS_GAME_SCENES_LISTENERHOST_H

// A full-screen widget that runs a screen inside the game's main loop as its owner would: its
// update with every step, its drawing in every frame, clicks and typed keys.

#include "shell/EventListener.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <functional>

namespace SceneTest
{

class ListenerHost : public Fenwix::Widget
{
public:
	std::function<void(float)> mUpdate;
	std::function<void(Fenwix::Graphics*)> mDraw;
	std::function<void(int, int, int)> mMouseUp;
	std::function<void(char)> mKeyChar;

	ListenerHost() { Resize(0, 0, 1024, 768); }
	// A screen listener's update, drawing and input.
	explicit ListenerHost(Fenwix::CEventListener* theListener) : ListenerHost()
	{
		mUpdate = [theListener](float theFrac) { theListener->Update(theFrac); };
		mDraw = [theListener](Fenwix::Graphics* g) { theListener->Draw(g); };
		mMouseUp = [theListener](int x, int y, int theCount) { theListener->MouseUp(x, y, theCount); };
		mKeyChar = [theListener](char theChar) { theListener->KeyChar(theChar); };
	}

	// On top of the widget tree, with the focus.
	void Show(Fenwix::WidgetManager& theManager)
	{
		theManager.AddWidget(this);
		theManager.BringToFront(this);
		theManager.SetFocus(this);
	}

	void Update() override { MarkDirty(); }
	void UpdateF(float theFrac) override
	{
		if (mUpdate)
			mUpdate(theFrac);
	}
	void Draw(Fenwix::Graphics* g) override
	{
		if (mDraw)
			mDraw(g);
	}
	void MouseUp(int x, int y, int theClickCount) override
	{
		if (mMouseUp)
			mMouseUp(x, y, theClickCount);
	}
	void KeyChar(char theChar) override
	{
		if (mKeyChar)
			mKeyChar(theChar);
	}
};

} // namespace SceneTest

#endif
