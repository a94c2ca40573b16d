#ifndef TESTS_SUPPORT_APPTESTDRIVER_H
#define TESTS_SUPPORT_APPTESTDRIVER_H

#include "core/AppPlatform.h"
#include "core/Common.h"

#include <SDL.h>
#include <cstdint>
#include <list>
#include <string>

namespace Fenwix
{

class FenwixAppBase;

namespace Test
{

// The main loop's platform under test: a clock that stands still until the loop sleeps or the test
// advances it, so the number of update steps in a run is exact, and an event queue that hands out
// scripted events once the application has run a given number of update steps, before SDL's own.
class ScriptedPlatform : public AppPlatform
{
public:
	uint32_t mNow = 1000;
	uint32_t mSleptMilliseconds = 0;
	FenwixAppBase* mApp = nullptr;
	// Reading the clock at or after this update count requests shutdown; -1 never.
	int mShutdownAtUpdate = -1;
	// When set, SDL's own events (the real pointer entering the window under X) are drained and
	// dropped, so that only the script reaches the application.
	bool mIgnoreSystemEvents = false;

public:
	uint32_t GetTicks() override;
	void Sleep(uint32_t theMilliseconds) override;
	int PollEvent(SDL_Event* theEvent) override;

	void Advance(uint32_t theMilliseconds) { mNow += theMilliseconds; }
	void Add(int theStep, const SDL_Event& theEvent);
	void AddKeyState(int theStep, SDLKey theKey, bool isHeld);
	bool HasPendingScript() const { return !mScript.empty(); }

private:
	struct ScriptEntry
	{
		int mStep;
		SDL_Event mEvent;
		bool mIsKeyState;
		SDLKey mKey;
		bool mIsHeld;
	};

	std::list<ScriptEntry> mScript;
};

// Drives an application object (the framework's or a game's) through its real loop on a scripted
// platform. Modal waits inside the application run the same steps, so scripted input reaches them.
class AppTestDriver
{
public:
	// Chooses SDL's dummy drivers where no display or audio device is given, and a fresh HOME
	// folder under the build tree, named after the running test unless a name is given; call
	// before the application is constructed.
	static void PrepareEnvironment(const char* theTestName = nullptr);
	// The HOME folder that PrepareEnvironment made.
	static FenwixString HomeFolder();
	// Whether windows, cursors and OpenGL are real (false on SDL's dummy video driver).
	static bool HasRealDisplay();
	// Whether a test that needs a real display may skip without one: only when the environment
	// sets FENWIX_ALLOW_NO_DISPLAY=1.
	static bool MaySkipWithoutDisplay();

	explicit AppTestDriver(FenwixAppBase* theApp);
	AppTestDriver(const AppTestDriver&) = delete;
	AppTestDriver& operator=(const AppTestDriver&) = delete;
	~AppTestDriver();

	ScriptedPlatform& Clock() { return mPlatform; }

	// Script: each event is handed out once mUpdateCount has reached theStep, in script order.
	void PushAt(int theStep, const SDL_Event& theEvent) { mPlatform.Add(theStep, theEvent); }
	void KeyDown(int theStep, SDLKey theKey);
	void KeyUp(int theStep, SDLKey theKey);
	void MouseMove(int theStep, int theX, int theY);
	void MouseDown(int theStep, int theX, int theY, Uint8 theButton = SDL_BUTTON_LEFT);
	void MouseUp(int theStep, int theX, int theY, Uint8 theButton = SDL_BUTTON_LEFT);
	// A move to the point, then a press and a release there.
	void Click(int theStep, int theX, int theY, Uint8 theButton = SDL_BUTTON_LEFT);
	void Quit(int theStep);
	// A key pressed and released: down at theStep, up at theStep + 1.
	void PressKey(int theStep, SDLKey theKey);
	// theText as a player types it on a US keyboard: a key down at theStep + 2i and up a step
	// later for character i, with shift held around capitals and shifted symbols; "\n" is Enter,
	// "\b" Backspace, "\t" Tab. Returns the step after the last key, or -1 (nothing scripted) when
	// a character has no key.
	int Type(int theStep, const std::string& theText);
	// A held key as SDL_GetKeyState reports it to the events that follow in the script.
	void SetKeyHeld(int theStep, SDLKey theKey, bool isHeld) { mPlatform.AddKeyState(theStep, theKey, isHeld); }

	// Runs single steps, as a modal wait does, until theUpdates more update steps have run;
	// false when a step refused to run because shutdown was requested.
	bool RunUpdates(int theUpdates);
	// Runs Start() (the main loop) and requests shutdown once theMaxUpdates update steps have run.
	void RunMainLoop(int theMaxUpdates);

private:
	FenwixAppBase* mApp;
	ScriptedPlatform mPlatform;
};

} // namespace Test
} // namespace Fenwix

// What a test that needs a real display does without one: it fails, so that a run whose X server
// did not start is not green with its display tests unrun; with FENWIX_ALLOW_NO_DISPLAY=1 set, it
// is skipped.
#define FENWIX_NO_DISPLAY()                                                                        \
	do                                                                                             \
	{                                                                                              \
		if (::Fenwix::Test::AppTestDriver::MaySkipWithoutDisplay())                                \
			GTEST_SKIP() << "needs a display";                                                     \
		FAIL() << "needs a display; set FENWIX_ALLOW_NO_DISPLAY=1 to skip the display tests";      \
	} while (false)

#endif
