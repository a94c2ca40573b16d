#ifndef GAME_APPLICATION_GAMEAPP_H
#define GAME_APPLICATION_GAMEAPP_H

#include "app/FenwixAppBase.h"
#include "shell/ShellApp.h"

#include <atomic>

namespace Fenwix
{

class Board;
class CEventListener;
class TitleScreen;

// The game's application object: fixes the product's settings, registers the games in the game
// table, loads the string table and the start-up resources, shows the title screen while the
// loading thread loads the main group, then puts the board in its place. The game's screens and
// games reach it only through ShellApp, which it implements on the framework's application.
class GameApp : public FenwixAppBase, public ShellApp
{
public:
	TitleScreen* mTitleScreen = nullptr;
	Board* mBoard = nullptr;
	// Set by the loading thread after each resource; the main thread turns it into a redraw of the
	// title screen, since the widget tree is the main thread's alone.
	std::atomic<bool> mTitleDirty{false};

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

	Dialog* NewDialog(int theDialogId, bool isModal, const FenwixString& theDialogHeader,
					  const FenwixString& theDialogLines, const FenwixString& theDialogFooter,
					  int theButtonMode) override;
	using FenwixAppBase::ButtonPress;
	void ButtonPress(int theId) override {}
	void GotFocus() override;
	void LostFocus() override;
	// However the game ends (the menu's Quit, the window's close button, also while a message box
	// waits), the board's menu saves the current profile and records it as the last one.
	void ShutdownHook() override;

	// --- ShellApp, on the framework's application (GameAppShell.cpp) ---
	using FenwixAppBase::GetString;
	FenwixString GetString(const std::string& theId) override;
	DDImage* GetImage(const FenwixString& theFileName, bool commitBits = true) override;
	using FenwixAppBase::PlaySample;
	void PlaySample(int theSoundNum) override;
	SoundManager* Sounds() override;
	MusicInterface* Music() override;
	double GetMusicVolume() override;
	void SetMusicVolume(double theVolume) override;
	double GetSfxVolume() override;
	void SetSfxVolume(double theVolume) override;
	void PageEffect(CEventListener* theListener) override;
	bool IsPageEffect() override;
	int ScreenWidth() override;
	int ScreenHeight() override;
	bool Is3DAccelerated() override;
	bool Is3DAccelerationSupported() override;
	bool IsWindowed() override;
	bool IsFullscreenForced() override;
	using FenwixAppBase::SwitchScreenMode;
	void SwitchScreenMode(bool wantWindowed, bool is3d, bool force) override;
	bool RegistryReadString(const std::string& theKey, std::string* theString) override;
	bool RegistryWriteString(const std::string& theValueName, const std::string& theString) override;
	WidgetManager* Widgets() override;
	void SafeDeleteWidget(Widget* theWidget) override;
	void SetCursor(int theCursorNum) override;
	void AddModalDialog(Dialog* theDialog) override;
	bool UpdateAppStep(bool* updated) override;
	void Shutdown() override;

private:
	bool LoadStartupGroup(const char* theGroup);
	void ShowTitleScreen();
	void RegisterMusic();
};

} // namespace Fenwix

#endif
