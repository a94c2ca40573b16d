#ifndef GAME_APPLICATION_GAMEAPP_H
#define GAME_APPLICATION_GAMEAPP_H

#include "app/FenwixAppBase.h"

#include <atomic>

namespace Fenwix
{

class Board;
class CEventListener;
class TitleScreen;

// The game's application object: fixes the product's settings, loads the string table and the
// start-up resources, shows the title screen while the loading thread loads the main group, then
// puts the board in its place.
class GameApp : public FenwixAppBase
{
public:
	// The one application object; game code reaches the application through it.
	static GameApp* mApp;

	TitleScreen* mTitleScreen = nullptr;
	Board* mBoard = nullptr;
	// Set by the loading thread after each resource; the main thread turns it into a redraw of the
	// title screen, since the widget tree is the main thread's alone.
	std::atomic<bool> mTitleDirty{false};
	// The loaders the resource manager uses unless a test gives it others.

public:
	GameApp();
	~GameApp() override;

	void Init() override;
	bool LoadVariables(const char* theFile);
	void LoadingThreadProc() override;
	void LoadingThreadCompleted() override;
	void UpdateFrames() override;
	void TitleScreenIsFinished();
	// 0 after a normal run; after a failure of the loading thread, prints the resource manager's
	// error on stderr and gives 1. Call once the main loop has ended.
	int ExitStatus();

	void PageEffect(CEventListener* mListener);
	bool IsPageEffect();

	Dialog* NewDialog(int theDialogId, bool isModal, const FenwixString& theDialogHeader,
					  const FenwixString& theDialogLines, const FenwixString& theDialogFooter,
					  int theButtonMode) override;
	using FenwixAppBase::PlaySample;
	void PlaySample(int theSoundNum) override;
	using FenwixAppBase::ButtonPress;
	void ButtonPress(int theId) override {}
	void GotFocus() override;
	void LostFocus() override;
	// However the game ends (the menu's Quit, the window's close button, also while a message box
	// waits), the board's menu saves the current profile and records it as the last one.
	void ShutdownHook() override;

private:
	bool LoadStartupGroup(const char* theGroup);
	void ShowTitleScreen();
	void RegisterMusic();
};

} // namespace Fenwix

#endif
