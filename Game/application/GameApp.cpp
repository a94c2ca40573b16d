#include "application/GameApp.h"

#include "application/Board.h"
#include "application/GameRows.h"
#include "application/TitleScreen.h"
#include "common/Corvane.h"
#include "common/StringTable.h"
#include "resources/ResourceManager.h"
#include "sound/MusicInterface.h"
#include "widgets/WidgetManager.h"

#include <cstdio>

namespace Fenwix
{

namespace
{

const int CURSOR_ARROW = 0;
const int CURSOR_HIDDEN = 11;

const char* const MUSIC_TRACKS[] = {"music/menu.ogg",	"music/track1.ogg", "music/track2.ogg",
									"music/track3.ogg", "music/track4.ogg", "music/rain.ogg",
									"music/intro.ogg",	"music/outro.ogg"};

} // namespace

GameApp::GameApp()
{
	mProdName = "Quillory: Wendrake";
	mTitle = "Quillory: Wendrake";
	mProductVersion = "1.0";
	mRegKey = "Hobwick\\Quillory";
	mWidth = 1024;
	mHeight = 768;
	mFullscreenBits = 32;
	mIsWindowed = false;
	mDebugKeysEnabled = false;
	mVSyncUpdates = true;
	mAutoEnable3D = true;
	RegisterGames();
	NoteQuitSignals();
}

GameApp::~GameApp()
{
	// A hint bubble still open belongs to no screen and goes with the application; one that has
	// left the widget manager is already queued for deletion.
	DeleteTooltip();
	if (mBoard != nullptr)
	{
		mWidgetManager->RemoveWidget(mBoard);
		delete mBoard;
		mBoard = nullptr;
	}
	if (mTitleScreen != nullptr)
	{
		mWidgetManager->RemoveWidget(mTitleScreen);
		delete mTitleScreen;
		mTitleScreen = nullptr;
	}
	// The loading thread may still use the manager until it has been waited for.
	WaitForLoadingThread();
	mResourceManager->DeleteResources("");
	ForgetQuitSignals();
}

void GameApp::Init()
{
	SetCursor(CURSOR_HIDDEN);
	FenwixAppBase::Init();
	LoadVariables("Data/Lang/Eng/lang.xml");
	LoadResourceManifest();
	if (!LoadStartupGroup("Init") || !LoadStartupGroup("TitleScreen"))
	{
		mLoadingFailed = true;
		ShowResourceError(true);
	}
	ShowTitleScreen();
	RegisterMusic();
	mNumLoadingThreadTasks = mResourceManager->GetNumResources("Game") + mResourceManager->GetNumResources("CORVANE");
}

bool GameApp::LoadStartupGroup(const char* theGroup)
{
	return mResourceManager->LoadResources(theGroup) && ExtractResourcesByName(mResourceManager, theGroup);
}

void GameApp::ShowTitleScreen()
{
	mTitleScreen = new TitleScreen(this);
	mTitleScreen->Resize(0, 0, mWidth, mHeight);
	mTitleScreen->Init();
	mWidgetManager->AddWidget(mTitleScreen);
}

void GameApp::RegisterMusic()
{
	for (int i = 0; i < (int)(sizeof(MUSIC_TRACKS) / sizeof(MUSIC_TRACKS[0])); i++)
		mMusicInterface->LoadMusic(i, MUSIC_TRACKS[i]);
}

// Without its string table the game shows empty texts; it goes on, and says once why.
bool GameApp::LoadVariables(const char* theFile)
{
	FenwixString anError;
	if (LoadStringTable(*this, theFile, &anError))
		return true;
	fprintf(stderr, "The string table is not loaded: %s\n", anError.c_str());
	return false;
}

// Runs on the loading thread. The framework publishes its completion flag after this returns, so
// the main thread sees the extracted variables once it sees the flag.
void GameApp::LoadingThreadProc()
{
	mResourceManager->StartLoadResources("CORVANE");
	while (mResourceManager->LoadNextResource())
	{
		mCompletedLoadingThreadTasks++;
		if (mShutdown)
			return;
		mTitleDirty = true;
	}
	if (!mResourceManager->HadError() && ExtractCORVANEResources(mResourceManager))
		SetCursor(CURSOR_ARROW);
	else
	{
		ShowResourceError(false);
		mLoadingFailed = true;
	}
}

void GameApp::UpdateFrames()
{
	if (mClosePending && !IsMessageBox())
	{
		mClosePending = false;
		Shutdown();
	}
	if (mTitleDirty.exchange(false) && mTitleScreen != nullptr)
		mTitleScreen->MarkDirty();
	FenwixAppBase::UpdateFrames();
}

// A nested main loop: the splash sequence plays on until it has ended, then the board replaces it.
void GameApp::LoadingThreadCompleted()
{
	FenwixAppBase::LoadingThreadCompleted();
	if (mLoadingFailed || mTitleScreen == nullptr)
		return;
	for (;;)
	{
		if (mTitleScreen->IsFinished())
		{
			mTitleScreen->LoadingComplete();
			return;
		}
		if (mShutdown)
			return;
		mTitleScreen->MarkDirty();
		if (!UpdateAppStep(nullptr))
			return;
	}
}

void GameApp::TitleScreenIsFinished()
{
	mTitleScreen = nullptr;
	mBoard = new Board(this);
	mBoard->Resize(0, 0, mWidth, mHeight);
	mWidgetManager->AddWidget(mBoard);
	mWidgetManager->SetFocus(mBoard);
}

Dialog* GameApp::NewDialog(int theDialogId, bool isModal, const FenwixString& theDialogHeader,
						   const FenwixString& theDialogLines, const FenwixString& theDialogFooter, int theButtonMode)
{
	return nullptr;
}

void GameApp::ShutdownHook()
{
	if (mBoard != nullptr)
		mBoard->Shutdown();
}

void GameApp::GotFocus()
{
	FenwixAppBase::GotFocus();
	if (mBoard != nullptr)
		mBoard->Pause(false);
}

void GameApp::LostFocus()
{
	FenwixAppBase::LostFocus();
	if (mBoard != nullptr)
		mBoard->Pause(true);
}

} // namespace Fenwix
