/*
 * Runs an application on scripted input and a scripted clock, so that a test decides at which
 * update step an event arrives. The driver's input calls append entries to its platform's script,
 * and the application's polling takes them out again as its update count reaches their steps. The
 * driver puts its platform into the application when constructed and takes it out when destroyed,
 * so the application must outlive the driver. The environment has to be prepared before that, as
 * SDL picks its video and audio drivers from it when it starts.
 */
#include "support/AppTestDriver.h"

#include "app/FenwixAppBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace Fenwix
{
namespace Test
{

// Reading the clock moves no time, but it is where a limited run ends: from the limit on, each
// read requests shutdown again until the limit is back at -1.
uint32_t ScriptedPlatform::GetTicks()
{
	if (mApp != nullptr && mShutdownAtUpdate >= 0 && mApp->mUpdateCount >= mShutdownAtUpdate)
		mApp->Shutdown();
	return mNow;
}

void ScriptedPlatform::Sleep(uint32_t theMilliseconds)
{
	mNow += theMilliseconds;
	mSleptMilliseconds += theMilliseconds;
}

void ScriptedPlatform::Add(int theStep, const SDL_Event& theEvent)
{
	mScript.push_back(ScriptEntry{theStep, theEvent, false, SDLK_UNKNOWN, false});
}

void ScriptedPlatform::AddKeyState(int theStep, SDLKey theKey, bool isHeld)
{
	mScript.push_back(ScriptEntry{theStep, SDL_Event(), true, theKey, isHeld});
}

// Held-key changes due before the next scripted event are applied as it is handed out.
int ScriptedPlatform::PollEvent(SDL_Event* theEvent)
{
	// Only the front entry is examined and the script is not sorted, so an entry holds back those
	// added after it. Steps 5 and 3, added in that order, both come out at update 5.
	while (!mScript.empty() && mApp != nullptr && mScript.front().mStep <= mApp->mUpdateCount)
	{
		ScriptEntry anEntry = mScript.front();
		mScript.pop_front();
		if (anEntry.mIsKeyState)
		{
			// SDL returns its own key table here, not a copy, so writing to it changes what the
			// application reads from then on.
			SDL_GetKeyState(nullptr)[anEntry.mKey] = anEntry.mIsHeld ? 1 : 0;
			continue;
		}
		*theEvent = anEntry.mEvent;
		return 1;
	}
	if (!mIgnoreSystemEvents)
		return SDL_PollEvent(theEvent);
	// The caller's event serves as scratch space: it may be overwritten although 0 is returned.
	while (SDL_PollEvent(theEvent))
	{
	}
	return 0;
}

namespace
{

FenwixString gHomeFolder;
// The X connection held open for the whole test run.
void* gKeptDisplay = nullptr;

// Every application closes its X connection at exit; an X server left without clients resets
// and refuses the next application for a moment. One connection held for the whole run keeps it.
void KeepDisplayOpen()
{
	if (gKeptDisplay != nullptr)
		return;
	// Loaded at run time, so the tests need not link to X11. If the library, the symbol or the
	// connection is not to be had, gKeptDisplay stays null and the next call tries again.
	void* aLibrary = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
	void* anOpen = aLibrary != nullptr ? dlsym(aLibrary, "XOpenDisplay") : nullptr;
	if (anOpen != nullptr)
		gKeptDisplay = reinterpret_cast<void* (*)(const char*)>(anOpen)(getenv("DISPLAY"));
}

} // namespace

void AppTestDriver::PrepareEnvironment(const char* theTestName)
{
	const ::testing::TestInfo* aTest = ::testing::UnitTest::GetInstance()->current_test_info();
	FenwixString aName = theTestName != nullptr ? FenwixString(theTestName)
						 : aTest != nullptr		 ? FenwixString(aTest->test_suite_name()) + "." + aTest->name()
												 : FenwixString("none");
	// Without a display the dummy video driver replaces any setting, while the audio line below,
	// with its last argument 0, leaves a driver that is already set.
	if (getenv("DISPLAY") == nullptr)
		setenv("SDL_VIDEODRIVER", "dummy", 1);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	gHomeFolder = FenwixString(FENWIX_TEST_BINARY_DIR) + "/test-home/" + aName;
	std::error_code anError;
	// Files left by an earlier run of the same test must not reach this one. The error_code
	// overloads keep a failure from throwing.
	std::filesystem::remove_all(gHomeFolder, anError);
	std::filesystem::create_directories(gHomeFolder, anError);
	setenv("HOME", gHomeFolder.c_str(), 1);
	// Comes after the video driver is chosen, because HasRealDisplay reads that variable.
	if (HasRealDisplay())
		KeepDisplayOpen();
}

FenwixString AppTestDriver::HomeFolder()
{
	return gHomeFolder;
}

bool AppTestDriver::HasRealDisplay()
{
	const char* aDriver = getenv("SDL_VIDEODRIVER");
	return getenv("DISPLAY") != nullptr && (aDriver == nullptr || strcmp(aDriver, "dummy") != 0);
}

bool AppTestDriver::MaySkipWithoutDisplay()
{
	const char* anAllow = getenv("FENWIX_ALLOW_NO_DISPLAY");
	return anAllow != nullptr && strcmp(anAllow, "1") == 0;
}

AppTestDriver::AppTestDriver(FenwixAppBase* theApp) : mApp(theApp)
{
	mPlatform.mApp = theApp;
	mApp->SetPlatform(&mPlatform);
}

AppTestDriver::~AppTestDriver()
{
	mApp->SetPlatform(nullptr);
}

namespace
{

SDL_Event KeyEvent(Uint8 theType, SDLKey theKey, bool isShifted = false, char theChar = 0)
{
	SDL_Event anEvent;
	memset(&anEvent, 0, sizeof(anEvent));
	anEvent.type = theType;
	anEvent.key.type = theType;
	anEvent.key.state = theType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
	anEvent.key.keysym.sym = theKey;
	anEvent.key.keysym.mod = isShifted ? KMOD_LSHIFT : KMOD_NONE;
	// The cast through unsigned char prevents sign extension: 0xE9 becomes 0x00E9 rather than
	// 0xFFE9 where char is signed. A release carries no character.
	anEvent.key.keysym.unicode = theType == SDL_KEYDOWN ? static_cast<Uint16>(static_cast<unsigned char>(theChar)) : 0;
	return anEvent;
}

struct TypedKey
{
	SDLKey mKey;
	bool mIsShifted;
};

// The key of a character on a US keyboard; SDLK_UNKNOWN when there is none.
TypedKey KeyOf(char theChar)
{
	// PLAIN, SHIFTED and PUNCTUATION are parallel and must keep the same order and length: '?' is
	// at index 9 of SHIFTED, which gives SDLK_SLASH with shift.
	static const char PLAIN[] = "-=[]\\;',./`";
	static const char SHIFTED[] = "_+{}|:\"<>?~";
	static const SDLKey PUNCTUATION[] = {SDLK_MINUS,	 SDLK_EQUALS, SDLK_LEFTBRACKET, SDLK_RIGHTBRACKET,
										 SDLK_BACKSLASH, SDLK_SEMICOLON, SDLK_QUOTE,	SDLK_COMMA,
										 SDLK_PERIOD,	 SDLK_SLASH,  SDLK_BACKQUOTE};
	// The index is the digit on the same key: '@' at index 2 gives SDLK_2 with shift.
	static const char SHIFTED_DIGITS[] = ")!@#$%^&*(";
	if (theChar >= 'a' && theChar <= 'z')
		return {static_cast<SDLKey>(SDLK_a + (theChar - 'a')), false};
	if (theChar >= 'A' && theChar <= 'Z')
		return {static_cast<SDLKey>(SDLK_a + (theChar - 'A')), true};
	if (theChar >= '0' && theChar <= '9')
		return {static_cast<SDLKey>(SDLK_0 + (theChar - '0')), false};
	switch (theChar)
	{
	case ' ': return {SDLK_SPACE, false};
	case '\n': return {SDLK_RETURN, false};
	case '\b': return {SDLK_BACKSPACE, false};
	case '\t': return {SDLK_TAB, false};
	default: break;
	}
	for (int i = 0; i < 10; i++)
	{
		if (SHIFTED_DIGITS[i] == theChar)
			return {static_cast<SDLKey>(SDLK_0 + i), true};
	}
	for (size_t i = 0; i < sizeof(PUNCTUATION) / sizeof(PUNCTUATION[0]); i++)
	{
		if (PLAIN[i] == theChar)
			return {PUNCTUATION[i], false};
		if (SHIFTED[i] == theChar)
			return {PUNCTUATION[i], true};
	}
	return {SDLK_UNKNOWN, false};
}

SDL_Event ButtonEvent(Uint8 theType, int theX, int theY, Uint8 theButton)
{
	SDL_Event anEvent;
	memset(&anEvent, 0, sizeof(anEvent));
	anEvent.type = theType;
	anEvent.button.type = theType;
	anEvent.button.state = theType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
	anEvent.button.button = theButton;
	anEvent.button.x = (Uint16)theX;
	anEvent.button.y = (Uint16)theY;
	return anEvent;
}

} // namespace

void AppTestDriver::KeyDown(int theStep, SDLKey theKey)
{
	PushAt(theStep, KeyEvent(SDL_KEYDOWN, theKey));
}

void AppTestDriver::KeyUp(int theStep, SDLKey theKey)
{
	PushAt(theStep, KeyEvent(SDL_KEYUP, theKey));
}

void AppTestDriver::MouseMove(int theStep, int theX, int theY)
{
	SDL_Event anEvent;
	memset(&anEvent, 0, sizeof(anEvent));
	anEvent.type = SDL_MOUSEMOTION;
	anEvent.motion.type = SDL_MOUSEMOTION;
	anEvent.motion.x = (Uint16)theX;
	anEvent.motion.y = (Uint16)theY;
	PushAt(theStep, anEvent);
}

void AppTestDriver::MouseDown(int theStep, int theX, int theY, Uint8 theButton)
{
	PushAt(theStep, ButtonEvent(SDL_MOUSEBUTTONDOWN, theX, theY, theButton));
}

void AppTestDriver::MouseUp(int theStep, int theX, int theY, Uint8 theButton)
{
	PushAt(theStep, ButtonEvent(SDL_MOUSEBUTTONUP, theX, theY, theButton));
}

void AppTestDriver::Click(int theStep, int theX, int theY, Uint8 theButton)
{
	// All three share one step and rely on script order, so the pointer is at the point before the
	// button goes down.
	MouseMove(theStep, theX, theY);
	MouseDown(theStep, theX, theY, theButton);
	MouseUp(theStep, theX, theY, theButton);
}

void AppTestDriver::PressKey(int theStep, SDLKey theKey)
{
	KeyDown(theStep, theKey);
	// The later step makes the application run an update with the key down before it sees the
	// release.
	KeyUp(theStep + 1, theKey);
}

int AppTestDriver::Type(int theStep, const std::string& theText)
{
	// Checks the whole text before scripting any of it, since entries once added are not taken
	// back.
	for (char aChar : theText)
	{
		if (KeyOf(aChar).mKey == SDLK_UNKNOWN)
			return -1;
	}
	int aStep = theStep;
	// "Ab" from step 10 puts shift and A down at 10 and up at 11, b down at 12 and up at 13, and
	// returns 14. An empty text returns theStep.
	for (char aChar : theText)
	{
		TypedKey aKey = KeyOf(aChar);
		if (aKey.mIsShifted)
		{
			// The held state goes in ahead of the key events, so that shift already reads as held
			// when they are handled; it is cleared behind shift's release, before the next event
			// is handed out.
			SetKeyHeld(aStep, SDLK_LSHIFT, true);
			PushAt(aStep, KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT, true));
		}
		PushAt(aStep, KeyEvent(SDL_KEYDOWN, aKey.mKey, aKey.mIsShifted, aChar));
		PushAt(aStep + 1, KeyEvent(SDL_KEYUP, aKey.mKey, aKey.mIsShifted));
		if (aKey.mIsShifted)
		{
			PushAt(aStep + 1, KeyEvent(SDL_KEYUP, SDLK_LSHIFT));
			SetKeyHeld(aStep + 1, SDLK_LSHIFT, false);
		}
		aStep += 2;
	}
	return aStep;
}

void AppTestDriver::Quit(int theStep)
{
	SDL_Event anEvent;
	memset(&anEvent, 0, sizeof(anEvent));
	anEvent.type = SDL_QUIT;
	PushAt(theStep, anEvent);
}

bool AppTestDriver::RunUpdates(int theUpdates)
{
	// The target is a count of updates, not of calls: a modal wait inside a step raises the count
	// too, so the run may end beyond the target.
	int aTarget = mApp->mUpdateCount + theUpdates;
	while (mApp->mUpdateCount < aTarget)
	{
		if (!mApp->UpdateAppStep(nullptr))
			return false;
	}
	return true;
}

void AppTestDriver::RunMainLoop(int theMaxUpdates)
{
	mPlatform.mShutdownAtUpdate = mApp->mUpdateCount + theMaxUpdates;
	mApp->Start();
	// Start returns only after the loop has ended; without this reset, later clock reads would
	// request shutdown again.
	mPlatform.mShutdownAtUpdate = -1;
}

} // namespace Test
} // namespace Fenwix
