/*
 * Carries the application from SDL start-up to process exit. The constructor brings up SDL and the
 * managers, Init reads the settings and then creates the window, display device and audio, and
 * Start blocks in the main loop until it ends. Window changes go through MakeWindow, which keeps
 * the one display device and rebuilds what depends on the window. Loading runs on a second thread
 * that reports through atomic flags, and teardown waits for it before freeing shared objects.
 */
#include "app/FenwixAppBase.h"

#include "core/MTRand.h"
#include "display/DDImage.h"
#include "display/DDInterface.h"
#include "images/MemoryImage.h"
#include "resources/ResourceManager.h"
#include "sound/MusicInterface.h"
#include "sound/SDLMixerSoundManager.h"
#include "widgets/Dialog.h"
#include "widgets/WidgetManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Fenwix
{

FenwixAppBase* gFenwixAppBase = nullptr;

FenwixAppBase::FenwixAppBase()
{
	gFenwixAppBase = this;
	AppPlatform::InstallQuitSignalHandlers();
	// A failure here is only printed; without a video driver, CheckDisplayReachable ends the
	// process later, in Init.
	if (SDL_Init(SDL_INIT_VIDEO) < 0)
		fprintf(stderr, "Video initialization failed: %s\n", SDL_GetError());
	if (SDL_InitSubSystem(SDL_INIT_TIMER) == -1)
		fprintf(stderr, "Timer initialization failed: %s\n", SDL_GetError());
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) == -1)
		fprintf(stderr, "Audio initialization failed: %s\n", SDL_GetError());
	StartFrameClock();
	mWidgetManager = new WidgetManager(this);
	mResourceManager = new ResourceManager(this);
}

FenwixAppBase::~FenwixAppBase()
{
	// During destruction virtual calls stop at this class, so a derived ShutdownHook runs only if
	// Shutdown was called earlier.
	if (!mShutdown)
		Shutdown();
	// The device is null if MakeWindow never ran. The value must enter the store before
	// WriteSettingsFile below, and MakeWindow reads it back on the next start.
	if (mUserChanged3DSetting && mDDInterface != nullptr)
		RegistryWriteBoolean("Is3D", mDDInterface->mIs3D);
	// The loading procedure may still be using the objects freed below, so nothing is deleted
	// until it has returned.
	WaitForLoadingThread();
	for (std::map<int, Dialog*>::value_type& anEntry : mDialogMap)
	{
		// Dialogs leave the widget manager before they are deleted, and the manager itself must
		// outlive this loop.
		mWidgetManager->RemoveWidget(anEntry.second);
		delete anEntry.second;
	}
	mDialogMap.clear();
	mDialogList.clear();
	ProcessSafeDeleteList();
	delete mWidgetManager;
	mWidgetManager = nullptr;
	delete mResourceManager;
	mResourceManager = nullptr;
	ReleaseSharedImages();
	mIs3DAtExit = Is3DAccelerated();
	delete mDDInterface;
	mDDInterface = nullptr;
	// The music interface goes first: each audio object closes only the opening it made.
	delete mMusicInterface;
	mMusicInterface = nullptr;
	delete mSoundManager;
	mSoundManager = nullptr;
	FreeCursors();
	if (mReadFromRegistry)
	{
		WriteToRegistry();
		WriteSettingsFile();
	}
	if (gFenwixAppBase == this)
		gFenwixAppBase = nullptr;
	AppPlatform::KeepGraphicsDriverLoaded();
	SDL_Quit();
	AppPlatform::RestoreQuitSignalHandlers();
}

// The frame schedule starts from the platform's clock, so a new platform restarts it.
void FenwixAppBase::SetPlatform(AppPlatform* thePlatform)
{
	mPlatform = thePlatform != nullptr ? thePlatform : &mSystemPlatform;
	StartFrameClock();
}

void FenwixAppBase::StartFrameClock()
{
	uint32_t aNow = GetTickCount();
	mTimeLoaded = aNow;
	mLastDrawTick = aNow;
	mNextDrawTick = aNow;
	mFPSStartTick = aNow;
}

uint32_t FenwixAppBase::GetTickCount()
{
	return mPlatform->GetTicks();
}

// The calling thread is recorded as the primary one. Settings are read before MakeWindow because
// it looks up "Is3D", and InitPropertiesHook comes earlier still, so what it sets is in place for
// that read.
void FenwixAppBase::Init()
{
	mPrimaryThreadId = SDL_ThreadID();
	if (mShutdown)
		return;
	CheckDisplayReachable();
	InitPropertiesHook();
	surface = nullptr;
	ReadFromRegistry();
	mRandSeed = GetTickCount();
	SRand(mRandSeed);
	srand(GetTickCount());
	MakeCursors();
	PreDisplayHook();
	Rect anArea(0, 0, mWidth, mHeight);
	mWidgetManager->Resize(anArea, anArea);
	// Must precede MakeWindow, as it may clear mIsWindowed, from which SetVideoMode picks its
	// flags.
	if (mIsWindowed)
		CheckDisplayModes(SDL_ListModes(nullptr, SDL_DOUBLEBUF));
	MakeWindow();
	// A sound manager installed before Init is kept.
	if (mSoundManager == nullptr)
		mSoundManager = new SDLMixerSoundManager();
	SetSfxVolume(mSfxVolume);
	mMusicInterface = CreateMusicInterface();
	SetMusicVolume(mMusicVolume);
	SDL_EnableKeyRepeat(500, 30);
	mInitialized = true;
}

// Without a reachable display SDL takes a driver that draws into memory: the game would run on
// unseen (and busy) until someone found it. Tests and tools that want that name the driver.
void FenwixAppBase::CheckDisplayReachable()
{
	// An empty SDL_VIDEODRIVER counts as unset.
	const char* aWanted = getenv("SDL_VIDEODRIVER");
	if (aWanted != nullptr && *aWanted != '\0')
		return;
	char aDriver[64] = "";
	if (SDL_VideoDriverName(aDriver, sizeof(aDriver)) == nullptr)
		FatalStartupError(FenwixString("cannot open a window: ") + SDL_GetError(), 1);
	if (strcmp(aDriver, "offscreen") != 0 && strcmp(aDriver, "dummy") != 0)
		return;
	const char* aDisplay = getenv("DISPLAY");
	FatalStartupError(StrFormat("cannot open a window: no display could be reached (DISPLAY %s%s), and SDL offered "
								"only its \"%s\" driver, which shows nothing",
								aDisplay != nullptr ? "is " : "is not set", aDisplay != nullptr ? aDisplay : "",
								aDriver),
					  1);
}

// A window at least as large as the largest display mode in either direction is shown full
// screen for the whole run.
void FenwixAppBase::CheckDisplayModes(SDL_Rect** theModes)
{
	// SDL_ListModes returns null when no mode fits and -1 when any size will do; only otherwise is
	// there a list to read.
	if (theModes == nullptr)
		FatalStartupError("No modes available!", -1);
	if (theModes == (SDL_Rect**)-1)
		return;
	// With a largest mode of 1024 by 768, an 800 by 768 window goes full screen because its height
	// ties, while 800 by 600 stays a window. mForceFullscreen then makes SwitchScreenMode ignore
	// requests for a window.
	if (mWidth >= theModes[0]->w || mHeight >= theModes[0]->h)
	{
		mIsWindowed = false;
		mForceFullscreen = true;
	}
}

// The display device lives for the whole run, so no image ever holds a deleted one; a new window
// only re-initialises it. What the old window's renderer holds goes while its context is current.
void FenwixAppBase::MakeWindow()
{
	if (mDDInterface != nullptr)
	{
		DeleteNativeImageData();
		mDDInterface->Cleanup();
		mDDInterface->ReleaseRendererData();
	}
	else
	{
		mDDInterface = new DDInterface(this);
		bool aStored3D = false;
		// Without a stored value the device keeps its own default. The flag has to be settled
		// before SetVideoMode, which chooses an OpenGL or a plain surface by it.
		if (RegistryReadBoolean("Is3D", &aStored3D))
		{
			if (mAutoEnable3D)
			{
				mAutoEnable3D = false;
				mTest3D = true;
			}
			if (aStored3D)
				mTest3D = true;
			mDDInterface->mIs3D = aStored3D;
		}
	}
	SetVideoMode();
	InitDDInterface();
	ReInitImages();
	mWidgetManager->mImage = mDDInterface->GetScreenImage();
	mWidgetManager->MarkAllDirty();
}

void FenwixAppBase::SetVideoMode()
{
	Uint32 aFlags = mIsWindowed ? 0 : SDL_FULLSCREEN;
	int aBits = 32;
	if (mDDInterface->mIs3D)
	{
		SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 8);
		SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
		aFlags |= SDL_OPENGL;
	}
	else
	{
		aFlags |= SDL_HWSURFACE | SDL_DOUBLEBUF;
		if (!mIsWindowed)
			aBits = 16;
	}
	bool isSwitched = true;
	{
		AppPlatform::LibraryAllocations aLibraryOwned;
		surface = SDL_SetVideoMode(mWidth, mHeight, aBits, aFlags);
		// Equality means the surface is in the opposite state: a window was wanted (true) and the
		// full-screen flag is set (true), or neither holds.
		if (surface != nullptr && ((surface->flags & SDL_FULLSCREEN) != 0) == mIsWindowed)
			isSwitched = SDL_WM_ToggleFullScreen(surface) != -1;
	}
	if (surface == nullptr)
		FatalStartupError(FenwixString("Could not set the video mode: ") + SDL_GetError(), 1);
	if (!isSwitched)
		FatalStartupError(FenwixString("Could not switch between window and full screen: ") + SDL_GetError(), 1);
}

// Returns 0 on success. On the device's error code it leaves early, so the screen bounds and
// widget sizes stay as they were and PostDDInterfaceInitHook is not called.
int FenwixAppBase::InitDDInterface()
{
	PreDDInterfaceInitHook();
	DeleteNativeImageData();
	int aResult = mDDInterface->Init(nullptr, mIsPhysWindowed);
	if (aResult != 0)
		return aResult;
	int aWidth = mDDInterface->mWidth;
	int aHeight = mDDInterface->mHeight;
	// Centres the device's area in the application's: 800 wide against a device of 640 gives x =
	// 80.
	mScreenBounds = Rect((mWidth - aWidth) / 2, (mHeight - aHeight) / 2, aWidth, aHeight);
	mWidgetManager->Resize(mScreenBounds, mDDInterface->mPresentationRect);
	PostDDInterfaceInitHook();
	return 0;
}

// Needs the device, so MakeWindow must have run. With reinit false it only records the choice,
// which suits SwitchScreenMode because MakeWindow follows there.
void FenwixAppBase::Set3DAcclerated(bool is3D, bool reinit)
{
	if (is3D == mDDInterface->mIs3D)
		return;
	mUserChanged3DSetting = true;
	mDDInterface->mIs3D = is3D;
	if (!reinit)
		return;
	int aResult = InitDDInterface();
	if (is3D && aResult != 0)
	{
		// Falls back to software once: the nested call has is3D false, so a second failure reaches
		// DoExit instead of recursing again.
		Set3DAcclerated(false, reinit);
		return;
	}
	if (aResult != 0)
	{
		fprintf(stderr, "Display initialization failed (%d)\n", aResult);
		DoExit(1);
	}
	ReInitImages();
	mWidgetManager->mImage = mDDInterface->GetScreenImage();
	mWidgetManager->MarkAllDirty();
}

void FenwixAppBase::SwitchScreenMode()
{
	SwitchScreenMode(mIsWindowed, Is3DAccelerated(), true);
}

void FenwixAppBase::SwitchScreenMode(bool wantWindowed)
{
	SwitchScreenMode(wantWindowed, Is3DAccelerated(), false);
}

void FenwixAppBase::SwitchScreenMode(bool wantWindowed, bool is3d, bool force)
{
	if (mForceFullscreen)
		wantWindowed = false;
	Set3DAcclerated(is3d, false);
	mIsWindowed = wantWindowed;
	MakeWindow();
	if (mSoundManager != nullptr)
		mSoundManager->SetCooperativeWindow(mHWnd, mIsWindowed);
	mLastTime = GetTickCount();
}

// The loading thread may add images meanwhile: the walks hold the set's lock.
void FenwixAppBase::DeleteNativeImageData()
{
	// std::mutex is not recursive, so the image methods called in these three walks must not reach
	// code that takes this lock.
	std::lock_guard<std::mutex> aLock(mMemoryImageSetMutex);
	for (MemoryImage* anImage : mMemoryImageSet)
		anImage->DeleteNativeData();
}

void FenwixAppBase::ReInitImages()
{
	std::lock_guard<std::mutex> aLock(mMemoryImageSetMutex);
	for (MemoryImage* anImage : mMemoryImageSet)
		anImage->ReInit();
}

void FenwixAppBase::DeleteExtraImageData()
{
	std::lock_guard<std::mutex> aLock(mMemoryImageSetMutex);
	for (MemoryImage* anImage : mMemoryImageSet)
		anImage->DeleteExtraBuffers();
}

void FenwixAppBase::StartLoadingThread()
{
	if (mLoadingThreadStarted)
		return;
	mYieldMainThread = true;
	mLoadingThreadStarted = true;
	mLoadingThread = SDL_CreateThread(LoadingThreadProcStub, this);
	if (mLoadingThread == nullptr)
	{
		// Marking the load completed keeps WaitForLoadingThread from polling forever, and
		// mLoadingFailed leads the scheduler to shut down.
		fprintf(stderr, "Could not start the loading thread: %s\n", SDL_GetError());
		mLoadingFailed = true;
		mLoadingThreadCompleted = true;
	}
}

int FenwixAppBase::LoadingThreadProcStub(void* theArg)
{
	FenwixAppBase* anApp = static_cast<FenwixAppBase*>(theArg);
	anApp->LoadingThreadProc();
	anApp->mLoadingThreadCompleted = true;
	return 0;
}

// Polls the flag, then joins the thread. Clearing the handle lets both Start and the destructor
// call this without joining twice.
void FenwixAppBase::WaitForLoadingThread()
{
	if (!mLoadingThreadStarted)
		return;
	while (!mLoadingThreadCompleted)
		SDL_Delay(20);
	if (mLoadingThread != nullptr)
	{
		SDL_WaitThread(mLoadingThread, nullptr);
		mLoadingThread = nullptr;
	}
}

double FenwixAppBase::GetLoadingThreadProgress()
{
	if (mLoaded)
		return 1.0;
	// The counters can change on the loading thread, so the total is read once for both the zero
	// test and the division. 50 of 200 tasks gives 0.25, and 210 of 200 is capped at 1.0.
	int aTasks = mNumLoadingThreadTasks;
	if (!mLoadingThreadStarted || aTasks == 0)
		return 0.0;
	double aProgress = (double)mCompletedLoadingThreadTasks / (double)aTasks;
	return aProgress > 1.0 ? 1.0 : aProgress;
}

void FenwixAppBase::Start()
{
	if (mShutdown)
		return;
	if (mAutoStartLoadingThread)
		StartLoadingThread();
	mRunning = true;
	mLastTime = GetTickCount();
	mLastUserInputTick = mLastTime;
	mLastTimerTime = mLastTime;
	DoMainLoop();
	ProcessSafeDeleteList();
	mRunning = false;
	WaitForLoadingThread();
	WriteToRegistry();
	WriteSettingsFile();
}

void FenwixAppBase::WriteSettingsFile()
{
	WriteRegistryToIni(BuildIniName(mRegKey, ".") + ".ini", BuildIniName(mRegKey, "_"));
}

// Off the main thread this only raises mLoadingFailed, leaving the real shutdown to the main
// thread. mShutdown is set before the hook, so a Shutdown call from inside ShutdownHook returns at
// once.
void FenwixAppBase::Shutdown()
{
	if (!IsMainThread())
	{
		mLoadingFailed = true;
		return;
	}
	if (mShutdown)
		return;
	mExitToTop = true;
	mShutdown = true;
	ShutdownHook();
}

void FenwixAppBase::RestoreScreenResolution()
{
	mFullScreenWindow = false;
}

void FenwixAppBase::DoExit(int theCode)
{
	RestoreScreenResolution();
	// The audio thread must stop before exit() tears down what its callback reads.
	AppPlatform::KeepGraphicsDriverLoaded();
	SDL_Quit();
	exit(theCode);
}

void FenwixAppBase::FatalStartupError(const FenwixString& theCause, int theCode)
{
	fprintf(stderr, "%s\n", theCause.c_str());
	DoExit(theCode);
	// DoExit is not declared noreturn, so abort keeps the promise this function makes to its
	// callers.
	abort();
}

void FenwixAppBase::ShowResourceError(bool doExit)
{
	if (!doExit)
		return;
	FenwixString anError = mResourceManager->GetErrorText();
	FatalStartupError("Resource error: " + (anError.empty() ? FenwixString("unknown") : anError), 1);
}

// A manifest that fails to parse ends the process with code 1, so callers need no result to check.
void FenwixAppBase::LoadResourceManifest()
{
	if (!mResourceManager->ParseResourcesFile("properties//resources.xml"))
		ShowResourceError(true);
}

} // namespace Fenwix
