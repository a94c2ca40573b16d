#ifndef FENWIX_APP_FENWIXAPPBASE_H
#define FENWIX_APP_FENWIXAPPBASE_H

#include "core/AppPlatform.h"
#include "core/Common.h"
#include "core/Ratio.h"
#include "core/Rect.h"
#include "widgets/ButtonListener.h"
#include "widgets/WidgetApp.h"

#include <SDL.h>
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Fenwix
{

class Buffer;
class Dialog;
class Image;
class MemoryImage;
class MusicInterface;
class ResourceManager;
class Widget;
class WidgetManager;

// A widget waiting for deletion, with the nesting depth of the step that queued it.
struct WidgetSafeDeleteInfo
{
	int mUpdateAppDepth;
	Widget* mWidget;
};

// The one application object. Its operations are grouped by service; each group has its own
// source file, named in the group's heading below. The parts that the framework's lower folders
// talk to are its bases, each in the folder that uses it: ImageApp (the memory-image registry and
// the pixel utilities), DisplayApp (the window, the display device and the display images the
// application makes), ResourceApp (the sound manager) and WidgetApp (cursor, modal loop, dialogs).
class FenwixAppBase : public WidgetApp, public ButtonListener
{
public:
	// --- Construction, start-up, main loop and shutdown (FenwixAppBase.cpp) ---
	FenwixAppBase();
	FenwixAppBase(const FenwixAppBase&) = delete;
	FenwixAppBase& operator=(const FenwixAppBase&) = delete;
	virtual ~FenwixAppBase();

	virtual void Init();
	virtual void Shutdown();
	virtual void Start();
	virtual void LoadingThreadProc() {}
	virtual void MakeWindow();
	virtual double GetLoadingThreadProgress();
	virtual void SwitchScreenMode();
	virtual void SwitchScreenMode(bool wantWindowed);
	virtual void SwitchScreenMode(bool wantWindowed, bool is3d, bool force);
	virtual void Done3dTesting() {}
	virtual FenwixString NotifyCrashHook() { return FenwixString(); }
	virtual void PreDDInterfaceInitHook() {}
	virtual void DeleteNativeImageData();
	virtual void PostDDInterfaceInitHook() {}
	virtual void PreDisplayHook() {}
	virtual bool ChangeDirHook(const char* theIntendedPath) { return false; }
	virtual void InitPropertiesHook() {}
	virtual void InitHook() {}
	virtual void DeleteExtraImageData();
	virtual void ReInitImages();
	virtual void PreTerminate() {}
	virtual void ShutdownHook() {}

	int InitDDInterface();
	// Ends the start with "cannot open a window: ..." when SDL could reach no display and fell back
	// to a driver that shows nothing, unless SDL_VIDEODRIVER asked for a driver by name.
	void CheckDisplayReachable();
	// The modes as SDL_ListModes gives them, largest first.
	void CheckDisplayModes(SDL_Rect** theModes);
	void SetVideoMode();
	void Set3DAcclerated(bool is3D, bool reinit = true);
	bool Is3DAccelerationSupported() { return true; }
	bool Is3DAccelerationRecommended() { return true; }
	void StartLoadingThread();
	static int LoadingThreadProcStub(void* theArg);
	void WaitForLoadingThread();
	void DoExit(int theCode);
	void RestoreScreenResolution();
	void ShowResourceError(bool doExit = false);
	void LoadResourceManifest();
	// Writes the settings store to its file under HOME, named after mRegKey.
	void WriteSettingsFile();
	// Ends the process after one line on stderr naming the cause of a fatal start-up failure.
	[[noreturn]] void FatalStartupError(const FenwixString& theCause, int theCode);

	// The clock, sleep and event source of the main loop; not owned. Null restores SDL's own.
	void SetPlatform(AppPlatform* thePlatform);
	uint32_t GetTickCount();
	void StartFrameClock();

	// --- Main loop and update scheduler (FenwixAppBaseLoop.cpp) ---
	virtual void SafeDeleteWidget(Widget* theWidget);
	bool UpdateAppStep(bool* updated) override;
	virtual bool DoUpdateFrames();
	virtual void DoUpdateFramesF(float theFrac);
	virtual void LoadingThreadCompleted() {}
	virtual void UpdateFrames();
	virtual bool DrawDirtyStuff();
	virtual bool Process(bool allowSleep = true);
	virtual void DoMainLoop();
	virtual bool UpdateApp();
	virtual void Redraw(Rect* theClipRect);

	void UpdateFTimeAcc();
	void ClearUpdateBacklog(bool relaxForASecond = false);
	void ProcessSafeDeleteList();
	void HandleEvent(const SDL_Event& theEvent);
	void HandleKeyDown(SDLKey theKey);
	void HandleMouseMotion(Uint16 theX, Uint16 theY);
	void HandleMouseButton(const SDL_MouseButtonEvent& theEvent);
	bool IsVSyncPaced();
	bool ProcessScheduled(bool allowSleep);
	bool ProcessFirstPhase(bool isPaced, double thePeriod, uint32_t theNow);
	bool ProcessSecondPhase(bool isPaced, double thePeriod, float theFrac);
	bool DrawOrSleep(double thePeriod, bool allowSleep);
	void TestVSyncBroken(uint32_t theNow);
	void WaitForSoftVSync();
	void ScheduleNextDraw(uint32_t theStart, uint32_t theEnd);

	// --- Dialogs, cursors, sound control and files (FenwixAppBaseServices.cpp) ---
	void ButtonPress(int theId) override {}
	void ButtonPress(int theId, int theClickCount) override { ButtonPress(theId); }
	void ButtonDepress(int theId) override {}
	void ButtonDownTick(int theId) override {}
	void ButtonMouseEnter(int theId) override {}
	void ButtonMouseLeave(int theId) override {}
	void ButtonMouseMove(int theId, int theX, int theY) override {}

	virtual void PlaySample(int theSoundNum);
	virtual void PlaySample(int theSoundNum, int thePan);
	virtual double GetMasterVolume();
	virtual double GetMusicVolume();
	virtual double GetSfxVolume();
	virtual bool IsMuted();
	virtual void SetMasterVolume(double theMasterVolume);
	virtual void SetMusicVolume(double theVolume);
	virtual void SetSfxVolume(double theVolume);
	virtual void Mute(bool autoMute = false);
	virtual void Unmute(bool autoMute = false);
	virtual MusicInterface* CreateMusicInterface();

	virtual Dialog* NewDialog(int theDialogId, bool isModal, const FenwixString& theDialogHeader,
							  const FenwixString& theDialogLines, const FenwixString& theDialogFooter,
							  int theButtonMode);
	virtual Dialog* DoDialog(int theDialogId, bool isModal, const FenwixString& theDialogHeader,
							 const FenwixString& theDialogLines, const FenwixString& theDialogFooter,
							 int theButtonMode);
	virtual Dialog* GetDialog(int theDialogId);
	virtual void AddDialog(int theDialogId, Dialog* theDialog);
	virtual void AddDialog(Dialog* theDialog);
	virtual bool KillDialog(Dialog* theDialog);
	virtual bool KillDialog(int theDialogId, bool removeWidget, bool deleteWidget);
	bool KillDialog(int theDialogId) override;
	virtual int GetDialogCount();
	void DialogButtonPress(int theDialogId, int theButtonId) override;
	void DialogButtonDepress(int theDialogId, int theButtonId) override;
	virtual void ModalOpen() {}
	virtual void ModalClose() {}
	virtual void GotFocus() {}
	virtual void LostFocus() {}
	virtual void SetAlphaDisabled(bool isDisabled);
	virtual void EnforceCursor();

	void SetCursor(int theCursorNum) override;
	int GetCursor();
	void EnableCustomCursors(bool enabled);
	void SetCursorImage(int theCursorNum, Image* theImage);
	void MakeCursors();
	void FreeCursors();
	// Applies a cursor chosen on the loading thread; main thread only.
	void ApplyPendingCursor();
	void ShowSystemCursor(int theCursorNum);

	bool FileExists(const FenwixString& theFileName);
	bool ReadBufferFromFile(const FenwixString& theFileName, Buffer* theBuffer, bool dontWriteToDemo = false);
	bool WriteBufferToFile(const FenwixString& theFileName, const Buffer* theBuffer);
	bool WriteBytesToFile(const FenwixString& theFileName, const void* theData, unsigned long theDataLen);

	// --- Settings store (FenwixAppBaseRegistry.cpp) ---
	// Value types of RegistryRead and RegistryWrite: 0 string, 1 four-byte int, 2 raw data.
	// A read fails for a missing name, an empty value and an unknown type. Every value is text in
	// the file, which is XML in UTF-8: what is not valid UTF-8 there (raw data included) comes
	// back from the next start with U+FFFD in its place (XMLEncodeAttribute).
	bool RegistryRead(const std::string& theValueName, unsigned long* theType, unsigned char* theValue,
	                  unsigned long* theLength);
	bool RegistryReadKey(const std::string& theValueName, unsigned long* theType,
	                     unsigned char* theValue, unsigned long* theLength, int theKey);
	bool RegistryWrite(const std::string& theValueName, unsigned long theType,
	                   const unsigned char* theValue, unsigned long theLength);
	bool RegistryReadString(const std::string& theKey, std::string* theString);
	bool RegistryReadInteger(const std::string& theKey, int* theValue);
	bool RegistryReadBoolean(const std::string& theKey, bool* theValue);
	bool RegistryReadData(const std::string& theKey, unsigned char* theValue, unsigned long* theLength);
	bool RegistryWriteString(const std::string& theValueName, const std::string& theString);
	bool RegistryWriteInteger(const std::string& theValueName, int theValue);
	bool RegistryWriteBoolean(const std::string& theValueName, bool theValue);
	bool RegistryWriteData(const std::string& theValueName, const unsigned char* theValue,
	                       unsigned long theLength);
	bool RegistryEraseKey(const std::string& _theKeyName);
	bool RegistryEraseValue(const std::string& _theValueName);
	bool RegistryGetSubKeys(const std::string& theKeyName, std::vector<std::string>* theSubKeys);
	// The file is HOME + "/." + IniDir + "/" + IniFile; nothing is read while HOME is unset.
	bool ReadRegistryFromIni(const std::string& IniFile, const std::string& IniDir);
	// Replaces the file through a temporary file; false, with a message on stderr, when it fails.
	bool WriteRegistryToIni(const std::string& IniFile, const std::string& IniDir);
	virtual void ReadFromRegistry();
	virtual void WriteToRegistry();

private:
	// False while the store is off (empty mRegKey); loads the settings file on the first call.
	bool LoadRegistryOnce();
	bool WriteRegistryFile(const std::string& thePath);
	bool KeepDamagedRegistryFile(const std::string& thePath);
	// One line on stderr; the same text only once a run, since the settings are written twice at
	// exit and each write would fail alike.
	void ReportSettingsError(const std::string& theText);

public:
	// --- Property maps (FenwixAppBaseProperties.cpp) ---
	// Each wide character of the stored text comes back as one byte, its low eight bits.
	FenwixString GetString(const std::string& theId);
	FenwixString GetString(const std::string& theId, const FenwixString& theDefault);
	bool GetBoolean(const std::string& theId);
	bool GetBoolean(const std::string& theId, bool theDefault);
	int GetInteger(const std::string& theId);
	int GetInteger(const std::string& theId, int theDefault);
	double GetDouble(const std::string& theId);
	double GetDouble(const std::string& theId, double theDefault);
	std::vector<std::string> GetStringVector(const std::string& theId);
	void SetString(const std::string& theId, const FenwixWString& theValue);
	void SetBoolean(const std::string& theId, bool theValue);
	void SetInteger(const std::string& theId, int theValue);
	void SetDouble(const std::string& theId, double theValue);
	bool LoadProperties(const std::string& theFileName, bool required, bool checkSig);
	bool LoadProperties();
	// Decides whether a data file's bytes carry a valid signature; the framework signs nothing.
	virtual bool CheckSignature(const Buffer& theBuffer, const std::string& theFileName);

public:
	// --- Construction, start-up, main loop and shutdown: state ---
	uint32_t mRandSeed = 0;
	FenwixString mCompanyName;
	FenwixString mFullCompanyName;
	FenwixString mProdName = "Product";
	FenwixString mChangeDirTo;
	int mPreferredX = -1;
	int mPreferredY = -1;
	double mDemoMusicVolume = 0.0;
	double mDemoSfxVolume = 0.0;
	bool mNoSoundNeeded = false;
	bool mWantFMod = false;
	bool mCmdLineParsed = false;
	bool mSkipSignatureChecks = false;
	bool mStandardWordWrap = true;
	bool mOnlyAllowOneCopyToRun = true;
	bool mBetaValidate = false;
	bool mSEHOccured = false;
	// Written by the main thread, read by the loading procedure to stop early.
	std::atomic<bool> mShutdown{false};
	bool mExitToTop = false;
	bool mIsWindowed = true;
	bool mIsPhysWindowed = true;
	bool mFullScreenWindow = false;
	bool mForceFullscreen = false;
	bool mForceWindowed = false;
	bool mInitialized = false;
	bool mProcessInTimer = false;
	bool mIsScreenSaver = false;
	bool mAllowMonitorPowersave = true;
	bool mNoDefer = false;
	bool mFullScreenPageFlip = true;
	bool mTabletPC = false;
	bool mIsOpeningURL = false;
	bool mShutdownOnURLOpen = false;
	FenwixString mOpeningURL;
	FenwixString mRegisterLink;
	FenwixString mProductVersion;
	bool mRunning = false;
	bool mActive = true;
	bool mMinimized = false;
	bool mIsDisabled = false;
	bool mHasFocus = true;
	int mDrawTime = 0;
	int mFPSFlipCount = 0;
	int mFPSDirtyCount = 0;
	int mFPSTime = 0;
	int mFPSCount = 0;
	bool mShowFPS = false;
	int mShowFPSMode = 0;
	int mScreenBltTime = 0;
	bool mAutoStartLoadingThread = true;
	std::atomic<bool> mLoadingThreadStarted{false};
	// Set on the loading thread when its procedure has returned.
	std::atomic<bool> mLoadingThreadCompleted{false};
	bool mLoaded = false;
	bool mYieldMainThread = false;
	// Set on either thread; the main thread's next scheduler pass turns it into a shutdown.
	std::atomic<bool> mLoadingFailed{false};
	bool mIsWideWindow = false;
	std::atomic<int> mNumLoadingThreadTasks{0};
	std::atomic<int> mCompletedLoadingThreadTasks{0};
	bool mRecordingDemoBuffer = false;
	bool mPlayingDemoBuffer = false;
	bool mManualShutdown = false;
	FenwixString mDemoPrefix = "fenwixapp";
	FenwixString mDemoFileName = "fenwixapp.dmo";
	int mDemoLength = 0;
	int mLastDemoMouseX = 0;
	int mLastDemoMouseY = 0;
	int mLastDemoUpdateCnt = 0;
	bool mDemoNeedsCommand = true;
	bool mDemoIsShortCmd = false;
	int mDemoCmdNum = 0;
	int mDemoCmdOrder = -1;
	int mDemoCmdBitPos = 0;
	bool mDemoLoadingComplete = false;
	int mCurHandleNum = 0;
	std::list<std::pair<FenwixString, int>> mDemoMarkerList;
	bool mDebugKeysEnabled = false;
	bool mEnableMaximizeButton = false;
	bool mCtrlDown = false;
	bool mAltDown = false;
	bool mUserChanged3DSetting = false;
	bool mTest3D = false;
	bool mWidescreenAware = false;
	bool mEnableWindowAspect = false;
	uint32_t mLastTime = 0;
	uint32_t mLastUserInputTick = 0;
	uint32_t mLastTimerTime = 0;
	WidgetManager* mWidgetManager = nullptr;
	uint32_t mTimeLoaded = 0;
	FenwixString mTitle = "FenwixApp";
	uint32_t mFPSStartTick = 0;
	void* mHWnd = nullptr;
	void* mInvisHWnd = nullptr;
	uint32_t mNotifyGameMessage = 0;
	Ratio mWindowAspect;
	ResourceManager* mResourceManager = nullptr;
	// The loading thread, joined before SDL shuts down.
	SDL_Thread* mLoadingThread = nullptr;
	AppPlatform mSystemPlatform;
	AppPlatform* mPlatform = &mSystemPlatform;

	// --- Main loop and update scheduler: state ---
	int mRelaxUpdateBacklogCount = 0;
	int mNonDrawCount = 0;
	int mFrameTime = 10;
	bool mIsDrawing = false;
	bool mLastDrawWasEmpty = false;
	bool mHasPendingDraw = true;
	double mPendingUpdatesAcc = 0.0;
	double mUpdateFTimeAcc = 0.0;
	int mSleepCount = 0;
	int mDrawCount = 0;
	int mUpdateCount = 0;
	int mUpdateAppState = 0;
	int mUpdateAppDepth = 0;
	double mUpdateMultiplier = 1.0;
	bool mPaused = false;
	int mFastForwardToUpdateNum = 0;
	bool mFastForwardToMarker = false;
	bool mFastForwardStep = false;
	int mStepMode = 0;
	bool mMouseIn = false;
	int mSyncRefreshRate = 100;
	bool mVSyncUpdates = false;
	bool mVSyncBroken = false;
	int mVSyncBrokenCount = 0;
	bool mWaitForVSync = false;
	bool mSoftVSyncWait = true;
	uint32_t mLastTimeCheck = 0;
	uint32_t mLastDrawTick = 0;
	uint32_t mNextDrawTick = 0;
	std::list<WidgetSafeDeleteInfo> mSafeDeleteList;
	uint32_t mVSyncBrokenTestStartTick = 0;
	uint32_t mVSyncBrokenTestUpdates = 0;

	// --- Dialogs, cursors, sound control and files: state ---
	double mMusicVolume = 0.85;
	double mSfxVolume = 0.85;
	bool mAlphaDisabled = false;
	double mUnmutedMusicVolume = 0.0;
	double mUnmutedSfxVolume = 0.0;
	int mMuteCount = 0;
	int mAutoMuteCount = 0;
	bool mDemoMute = false;
	bool mMuteOnLostFocus = true;
	// May be chosen on the loading thread; applied on the main thread.
	std::atomic<int> mCursorNum{0};
	std::atomic<bool> mCursorPending{false};
	bool mSysCursor = true;
	bool mCustomCursorsEnabled = false;
	bool mCustomCursorDirty = false;
	Image* mCursorImages[13] = {};
	SDL_Cursor* mHandCursor = nullptr;
	SDL_Cursor* mDraggingCursor = nullptr;
	SDL_Cursor* mArrowCursor = nullptr;
	MusicInterface* mMusicInterface = nullptr;
	std::map<int, Dialog*> mDialogMap;
	std::list<Dialog*> mDialogList;

	// --- Settings store: state ---
	std::map<std::string, std::string> mRegistry;
	std::string mRegKey;
	bool mReadFromRegistry = false;
	// The settings file failed to parse; the next write keeps it as a ".bak" copy first.
	bool mRegistryFileDamaged = false;
	std::set<std::string> mReportedSettingsErrors;
	bool mLastShutdownWasGraceful = true;

	// --- Property maps: state ---
	std::map<std::string, FenwixWString> mStringProperties;
	std::map<std::string, bool> mBoolProperties;
	std::map<std::string, int> mIntProperties;
	std::map<std::string, double> mDoubleProperties;
	std::map<std::string, std::vector<std::string>> mStringVectorProperties;
};

extern FenwixAppBase* gFenwixAppBase;

} // namespace Fenwix

#endif
