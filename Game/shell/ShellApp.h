#ifndef GAME_SHELL_SHELLAPP_H
#define GAME_SHELL_SHELLAPP_H

// The part of the application that the game's screens and games talk to: texts, pictures, sounds
// and music, the page effect, the volumes, the screen mode and the settings, with what the message
// box, the tooltip and the modal dialogs need of the window. The application object (`GameApp`,
// in the top layer) implements it, as the framework's application implements `DisplayApp` and
// `ResourceApp`; nothing below the top layer sees the application object itself.
//
// It also holds the game's one message box and one tooltip (ShellApp.cpp): whoever shows one asks
// here, and whoever routes input or waits asks here whether one is open.

#include "core/Common.h"
#include "display/DDImage.h"

#include <string>

namespace Fenwix
{

class BigMessage;
class CEventListener;
class Dialog;
class MusicInterface;
class SoundManager;
class Tooltip;
class Widget;
class WidgetManager;

class ShellApp
{
public:
	ShellApp() = default;
	ShellApp(const ShellApp&) = delete;
	ShellApp& operator=(const ShellApp&) = delete;
	virtual ~ShellApp();

	// --- Texts and pictures ---
	// The string table's text of theId; empty when it has none.
	virtual FenwixString GetString(const std::string& theId) = 0;
	// The picture with its alpha companion, owned by the caller; none when it cannot be loaded.
	virtual DDImage* GetImage(const FenwixString& theFileName, bool commitBits = true) = 0;

	// --- Sounds and music ---
	virtual void PlaySample(int theSoundNum) = 0;
	// Null until the application has made them.
	virtual SoundManager* Sounds() = 0;
	virtual MusicInterface* Music() = 0;
	// Volumes from 0 to 1.
	virtual double GetMusicVolume() = 0;
	virtual void SetMusicVolume(double theVolume) = 0;
	virtual double GetSfxVolume() = 0;
	virtual void SetSfxVolume(double theVolume) = 0;

	// --- The page effect: the short fade from black over the whole game ---
	virtual void PageEffect(CEventListener* theListener) = 0;
	virtual bool IsPageEffect() = 0;

	// --- The screen and its mode ---
	virtual int ScreenWidth() = 0;
	virtual int ScreenHeight() = 0;
	virtual bool Is3DAccelerated() = 0;
	virtual bool Is3DAccelerationSupported() = 0;
	virtual bool IsWindowed() = 0;
	// The player may not leave full screen.
	virtual bool IsFullscreenForced() = 0;
	virtual void SwitchScreenMode(bool wantWindowed, bool is3d, bool force) = 0;

	// --- Settings ---
	virtual bool RegistryReadString(const std::string& theKey, std::string* theString) = 0;
	virtual bool RegistryWriteString(const std::string& theValueName, const std::string& theString) = 0;
	// Writes the settings to their file now, as the end of the game does.
	virtual void SaveSettings() = 0;

	// --- The window's widgets, the modal loop and the end ---
	virtual WidgetManager* Widgets() = 0;
	// Deletes theWidget once the current update is over.
	virtual void SafeDeleteWidget(Widget* theWidget) = 0;
	virtual void SetCursor(int theCursorNum) = 0;
	// Registers a modal dialog and gives it the focus; it then runs its own wait.
	virtual void AddModalDialog(Dialog* theDialog) = 0;
	// One update step of the application; false once it is shutting down.
	virtual bool UpdateAppStep(bool* updated) = 0;
	virtual void Shutdown() = 0;
	// The game is ending: no further question can be asked.
	virtual bool IsShuttingDown() = 0;

	// --- The message box (ShellApp.cpp) ---
	// Shows theMessage under theCaption with OK, and Cancel with bShowCancel, and returns only once
	// the player has answered: true for OK. A call while a box is open shows nothing and returns
	// false with *wasShown false; a box ended by shutdown returns false with *wasShown true.
	// wasShown may be null. An empty message is an invisible pause that answers OK by itself.
	bool ShowMessage(const FenwixString& theMessage, const FenwixString& theCaption, bool bShowCancel,
					 bool* wasShown = nullptr);
	// A question the player must answer: the string table's texts of theTextId and theCaptionId
	// with OK and Cancel, answered as ShowMessage answers. It never shows as an empty box, which
	// would answer itself: a text the table lacks, or has empty, is the built-in one
	// (QuestionTexts.h).
	bool Ask(const std::string& theTextId, const std::string& theCaptionId, bool* wasShown = nullptr);
	bool IsMessageBox() const { return mMessageBox != nullptr; }
	// The open box, or null.
	BigMessage* MessageBox() const { return mMessageBox; }

	// --- The tooltip (ShellApp.cpp) ---
	// Opens a bubble with theTooltip under theCaption pointing at (x, y), unless one is open.
	void ShowTooltip(const FenwixString& theTooltip, const FenwixString& theCaption, int x, int y);
	bool IsTooltip() const { return mTooltip != nullptr; }
	// The open bubble, or null; it leaves by itself once it has faded out.
	Tooltip* OpenTooltip() const { return mTooltip; }
	// The bubble theTooltip is being deleted.
	void TooltipGone(Tooltip* theTooltip);
	// A bubble still open belongs to no screen: it goes with the application, which calls this
	// before its widget manager goes.
	void DeleteTooltip();

private:
	FenwixString QuestionText(const std::string& theId);

	BigMessage* mMessageBox = nullptr;
	Tooltip* mTooltip = nullptr;
};

} // namespace Fenwix

#endif
