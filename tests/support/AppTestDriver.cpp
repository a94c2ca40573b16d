#include "support/AppTestDriver.h"

#include "app/FenwixAppBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Fenwix
{
namespace Test
{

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
	while (!mScript.empty() && mApp != nullptr && mScript.front().mStep <= mApp->mUpdateCount)
	{
		ScriptEntry anEntry = mScript.front();
		mScript.pop_front();
		if (anEntry.mIsKeyState)
		{
			SDL_GetKeyState(nullptr)[anEntry.mKey] = anEntry.mIsHeld ? 1 : 0;
			continue;
		}
		*theEvent = anEntry.mEvent;
		return 1;
	}
	if (!mIgnoreSystemEvents)
		return SDL_PollEvent(theEvent);
	while (SDL_PollEvent(theEvent))
	{
	}
	return 0;
}

namespace
{

FenwixString gHomeFolder;

} // namespace

void AppTestDriver::PrepareEnvironment(const char* theTestName)
{
	const ::testing::TestInfo* aTest = ::testing::UnitTest::GetInstance()->current_test_info();
	FenwixString aName = theTestName != nullptr ? FenwixString(theTestName)
						 : aTest != nullptr		 ? FenwixString(aTest->test_suite_name()) + "." + aTest->name()
												 : FenwixString("none");
	if (getenv("DISPLAY") == nullptr)
		setenv("SDL_VIDEODRIVER", "dummy", 1);
	setenv("SDL_AUDIODRIVER", "dummy", 0);
	gHomeFolder = FenwixString(FENWIX_TEST_BINARY_DIR) + "/test-home/" + aName;
	std::error_code anError;
	std::filesystem::remove_all(gHomeFolder, anError);
	std::filesystem::create_directories(gHomeFolder, anError);
	setenv("HOME", gHomeFolder.c_str(), 1);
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

SDL_Event KeyEvent(Uint8 theType, SDLKey theKey)
{
	SDL_Event anEvent;
	memset(&anEvent, 0, sizeof(anEvent));
	anEvent.type = theType;
	anEvent.key.type = theType;
	anEvent.key.state = theType == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
	anEvent.key.keysym.sym = theKey;
	return anEvent;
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
	MouseMove(theStep, theX, theY);
	MouseDown(theStep, theX, theY, theButton);
	MouseUp(theStep, theX, theY, theButton);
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
	mPlatform.mShutdownAtUpdate = -1;
}

} // namespace Test
} // namespace Fenwix
