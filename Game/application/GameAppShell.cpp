/*
 * Answers requests from screens and games, mostly by calling FenwixAppBase or returning a stored
 * field. The forwarding calls name FenwixAppBase explicitly, because the bare name would find the
 * GameApp method again and recurse without end. Page effects go to the board instead, and adding a
 * modal dialog also moves the focus.
 */
#include "application/GameApp.h"

#include "application/Board.h"
#include "widgets/Dialog.h"
#include "widgets/WidgetManager.h"

namespace Fenwix
{

// What the game's screens and games ask of the application (ShellApp), answered by the framework's
// application beneath.

FenwixString GameApp::GetString(const std::string& theId)
{
	return FenwixAppBase::GetString(theId);
}

DDImage* GameApp::GetImage(const FenwixString& theFileName, bool commitBits)
{
	return FenwixAppBase::GetImage(theFileName, commitBits);
}

void GameApp::PlaySample(int theSoundNum)
{
	FenwixAppBase::PlaySample(theSoundNum);
}

SoundManager* GameApp::Sounds()
{
	return mSoundManager;
}

MusicInterface* GameApp::Music()
{
	return mMusicInterface;
}

double GameApp::GetMusicVolume()
{
	return FenwixAppBase::GetMusicVolume();
}

void GameApp::SetMusicVolume(double theVolume)
{
	FenwixAppBase::SetMusicVolume(theVolume);
}

double GameApp::GetSfxVolume()
{
	return FenwixAppBase::GetSfxVolume();
}

void GameApp::SetSfxVolume(double theVolume)
{
	FenwixAppBase::SetSfxVolume(theVolume);
}

void GameApp::PageEffect(CEventListener* theListener)
{
	// Without a board the request is dropped, and theListener gets no call from here.
	if (mBoard != nullptr)
		mBoard->PageEffect(theListener);
}

bool GameApp::IsPageEffect()
{
	// The null test comes first, so with no board the answer is false and nothing is dereferenced.
	return mBoard != nullptr && mBoard->IsPageEffect();
}

int GameApp::ScreenWidth()
{
	return mWidth;
}

int GameApp::ScreenHeight()
{
	return mHeight;
}

bool GameApp::Is3DAccelerated()
{
	return FenwixAppBase::Is3DAccelerated();
}

bool GameApp::Is3DAccelerationSupported()
{
	return FenwixAppBase::Is3DAccelerationSupported();
}

bool GameApp::IsWindowed()
{
	return mIsWindowed;
}

bool GameApp::IsFullscreenForced()
{
	return mForceFullscreen;
}

void GameApp::SwitchScreenMode(bool wantWindowed, bool is3d, bool force)
{
	FenwixAppBase::SwitchScreenMode(wantWindowed, is3d, force);
}

bool GameApp::RegistryReadString(const std::string& theKey, std::string* theString)
{
	return FenwixAppBase::RegistryReadString(theKey, theString);
}

bool GameApp::RegistryWriteString(const std::string& theValueName, const std::string& theString)
{
	return FenwixAppBase::RegistryWriteString(theValueName, theString);
}

WidgetManager* GameApp::Widgets()
{
	return mWidgetManager;
}

void GameApp::SafeDeleteWidget(Widget* theWidget)
{
	FenwixAppBase::SafeDeleteWidget(theWidget);
}

void GameApp::SetCursor(int theCursorNum)
{
	FenwixAppBase::SetCursor(theCursorNum);
}

void GameApp::AddModalDialog(Dialog* theDialog)
{
	AddDialog(theDialog);
	// Focus moves only after AddDialog has been given the dialog, so that keyboard input goes to
	// one already added.
	mWidgetManager->SetFocus(theDialog);
}

bool GameApp::UpdateAppStep(bool* updated)
{
	// The return value and whatever is written through updated both come straight from the
	// framework's step.
	return FenwixAppBase::UpdateAppStep(updated);
}

bool GameApp::IsShuttingDown()
{
	return mShutdown;
}

void GameApp::SaveSettings()
{
	WriteSettingsFile();
}

} // namespace Fenwix
