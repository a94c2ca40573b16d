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
//
// Ending (GameAppQuit.cpp): the window's close button ends the game as the menu's Quit does,
// after the profile is saved or the player has chosen to quit without; a quit signal (SIGHUP,
// SIGINT, SIGTERM) cannot ask: the game says on stderr that it ends by the signal, saves what it
// can, and exits with 128 + the signal's number.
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
	// error on stderr and gives 1; after a quit signal, 128 + its number. Call once the main loop
	// has ended.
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
	void SaveSettings() override;
	WidgetManager* Widgets() override;
	void SafeDeleteWidget(Widget* theWidget) override;
	void SetCursor(int theCursorNum) override;
	void AddModalDialog(Dialog* theDialog) override;
	bool UpdateAppStep(bool* updated) override;
	// Every request to end comes here: a quit signal ends the game at once; any other request (the
	// window's close button) once the menu has saved the profile or the player has chosen to go
	// without. While that question cannot be asked (another message box is open) the game goes
	// on, and asks at the first step without a box. The menu's own Quit has saved already.
	void Shutdown() override;
	bool IsShuttingDown() override;

private:
	bool LoadStartupGroup(const char* theGroup);
	// The quit signals are noted with their number, then handed to the framework's handlers;
	// restored at the end.
	static void NoteQuitSignals();
	static void ForgetQuitSignals();
	void ShowTitleScreen();
	void RegisterMusic();

	// The quit signal that ends the game; 0 for none.
	int mQuitSignal = 0;
	// The window was closed while the question of a failed save could not be asked.
	bool mClosePending = false;
};

} // namespace Fenwix

#endif
