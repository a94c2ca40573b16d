#ifndef TESTS_SUPPORT_GAMEFIXTURE_H
#define TESTS_SUPPORT_GAMEFIXTURE_H

// The real game, started in-process on a data folder and driven step by step through the
// application's own loop on a scripted clock: the one way game tests run the game.
//
//   class MenuTest : public GameFixture {};          // (the main menu is still to come)
//   TEST_F(MenuTest, QuitAsksFirst)
//   {
//       RunUntilBoard();                            // under a second: steps are not drawn
//       AnswerNextBox("Quit", BoxAnswer::Ok);       // answered by Enter when it opens
//       ClickObject("MainMenu", "Quit");            // the object manifest gives the centre
//       RunUntil([&] { return mApp->mShutdown; }, 500, "the game to quit");
//       EXPECT_EQ(Log().FindBox("Quit")->mAnswer, BoxAnswer::Ok);
//       SaveShot("after");                          // build/test-shots/MenuTest.QuitAsksFirst/after.png
//   }
//
// Starting: SetUp makes a fresh HOME (build/test-home/<test>), writes the options' settings into
// the settings store, changes into the data folder and runs GameApp::Init; the renderer and the
// display come from Options(). A test whose renderer or display cannot be had fails without a
// display (FENWIX_ALLOW_NO_DISPLAY=1 skips it) and is skipped on a display without OpenGL.
//
// Running: RunUntil, RunUntilBoard, RunUntilScreen and RunSteps run update steps (events,
// updates and, when the options say so, draws) at the top level. A wait that does not end within
// its steps fails the test: it throws WaitFailed, which gtest reports with the reason and the log,
// and the test stops there, so nothing after a failed wait runs on a missing screen. Steps that a
// modal wait of the game runs count too; a wait that runs out inside one shuts the game down to
// unwind it first.
//
// Code at a step: At, When and OnNextBox run test code from inside the game's loop at the step
// given, also inside the game's modal waits (a message box's, a dialog's), where the top-level
// test body cannot be. Input queued there (ClickAt, PressKey, TypeText) reaches the waiting box.
//
// Input: ClickAt, MoveMouseTo, PressKey, TypeText, ClickObject and CloseWindow queue SDL events
// for the next steps; they reach the game through its real event pump. Screens that lay out
// their buttons while drawing need a drawn frame (DrawFrame, ReadFrame or mDrawSteps) before a
// click finds them.
//
// Records: Log() holds every message box, tooltip, sound (asked for, and whether it played) and
// music operation the game made (GameLog.h); ReadFrame gives the frame as either renderer draws it;
// SaveShot writes it as a PNG.

#include "resources/ResourceManager.h"
#include "application/GameApp.h"
#include "support/AppTestDriver.h"
#include "support/Frame.h"
#include "gamesupport/GameLog.h"
#include "support/DataFolders.h"

#include "ObjectManifest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Fenwix
{

class DDImage;
class Puzzle;

namespace Test
{

enum class Renderer
{
	Game,	  // the game's own choice: OpenGL where there is a real display
	Software, // the setting "Is3D" written as 0
	OpenGL	  // the setting "Is3D" written as 1; needs a real display
};

// Parameterised tests show the renderer, not its bytes.
void PrintTo(Renderer theRenderer, std::ostream* theStream);

enum class Display
{
	Environment, // a real window when DISPLAY is set (under Xvfb), else SDL's dummy video driver
	Window,		 // needs a real display
	Dummy		 // SDL's dummy video driver even where a display is: software only
};

struct GameOptions_t
{
	Renderer mRenderer = Renderer::Game;
	Display mDisplay = Display::Environment;
	// Draw a frame after every step as the game does. Off, a frame is drawn only when the test
	// reads or saves one, which makes steps cheap (the title's 1,500 steps take well under a second).
	bool mDrawSteps = false;
	// RunUntilBoard waits for the loading thread before its first step, so the title sees the game
	// loaded from its first step and runs its phases step by step without waiting on the clock;
	// the board comes at the same step every run. Off, the steps run while the thread loads, as in
	// the game, for as long as it takes on the clock (at most a minute), and the step the board
	// comes at depends on the machine.
	bool mLoadFirst = true;
	// Empty for the generated sample set.
	std::string mDataFolder;
	// Entries of the settings store before the game starts (name, value), e.g. {"MusicVolume", "40"}.
	std::vector<std::pair<std::string, std::string>> mSettings;
};

// A wait that did not end in its steps: the test stops with this as its failure.
class WaitFailed : public std::runtime_error
{
public:
	explicit WaitFailed(const std::string& theWhat) : std::runtime_error(theWhat) {}
};

// The game application with the test's hooks: it counts the pictures it is asked to load by name
// (pictures given sizes here are blank images of that size instead of files), draws only when
// asked, runs the fixture's code after every update step, and plays music through a recording
// music interface.
class TestGameApp : public GameApp
{
public:
	// Counted on the loading thread too; read it once the loading is done.
	std::map<std::string, int> mImageRequests;
	std::mutex mImageRequestsLock;
	std::map<std::string, std::pair<int, int>> mPictureSizes;
	GameLog mLog;
	bool mDrawSteps = false;
	std::function<void()> mAfterStep;

	DDImage* GetImage(const FenwixString& theFileName, bool commitBits) override;
	bool DrawDirtyStuff() override;
	void UpdateFrames() override;
	MusicInterface* CreateMusicInterface() override;
};

class GameFixture : public ::testing::Test
{
protected:
	std::unique_ptr<TestGameApp> mApp;
	std::unique_ptr<AppTestDriver> mDriver;

	// The options SetUp starts the game with; a test overrides this to choose.
	virtual GameOptions_t Options() { return GameOptions_t(); }

	void SetUp() override;
	void TearDown() override;
	// Ends the running game (as the test's end would) and starts another with theOptions in the
	// same HOME, whose settings file the first one wrote: false, with the reason, when that
	// renderer or display cannot be had.
	bool RestartGame(const GameOptions_t& theOptions, std::string& theSkipReason);

	// --- Running ---
	// The number of update steps run so far.
	int Step() const { return mApp->mUpdateCount; }
	// Runs steps until thePredicate holds, at most theMaxSteps; throws WaitFailed, naming
	// theWhat and the screens showing, when it does not come.
	void RunUntil(const std::function<bool()>& thePredicate, int theMaxSteps, const std::string& theWhat);
	// The same, false instead of a failure. Steps that run out inside one of the game's modal waits
	// (a box nobody answers) shut the game down to unwind it and count as a failure even when the
	// predicate came to hold meanwhile.
	bool TryRunUntil(const std::function<bool()>& thePredicate, int theMaxSteps);
	void RunSteps(int theSteps);
	// Starts the loading thread (see mLoadFirst) and runs until the board has replaced the title:
	// beside the thread the steps run until it has finished, for at most a minute of real time,
	// and then at most theMaxSteps more.
	void RunUntilBoard(int theMaxSteps = 3000);
	// Runs until the screen of that name (NamedScreens.h) is showing.
	void RunUntilScreen(const std::string& theName, int theMaxSteps = 3000);
	// Runs until every queued input event has reached the game.
	void RunUntilInputDone(int theMaxSteps = 1000);
	// Loads the main group on the loading thread and counts the game as loaded, leaving the title
	// screen in place: screens that need the main group's resources can then run without the board.
	void LoadMainGroup();
	// Closes the window as a player would and runs the rest of the game's main loop: it ends, and
	// the settings file is written. Throws WaitFailed when the game does not stop.
	void QuitByClosingWindow(int theMaxSteps = 500);

	// --- Code at a step, also inside the game's modal waits ---
	// Runs theAction in the first update step at or after theStep.
	void At(int theStep, std::function<void()> theAction);
	// Runs theAction once, in the first update step after which thePredicate holds.
	void When(std::function<bool()> thePredicate, std::function<void()> theAction);
	// Runs theAction once the next message box whose caption is theCaption ("" for any) has
	// fully appeared, inside its wait; the box is mApp->MessageBox() then.
	void OnNextBox(const std::string& theCaption, std::function<void()> theAction);
	// Answers the next message box whose caption is theCaption ("" for any) as a player would:
	// Enter for OK, Escape for Cancel, pressed as it opens (the box applies it once it has fully
	// appeared).
	void AnswerNextBox(const std::string& theCaption, BoxAnswer theAnswer);

	// --- Input through the event pump, from the next step on ---
	void ClickAt(int x, int y, Uint8 theButton = SDL_BUTTON_LEFT);
	void MoveMouseTo(int x, int y);
	void PressKey(SDLKey theKey);
	// A character without a key on a US keyboard fails the test (WaitFailed).
	void TypeText(const std::string& theText);
	// Clicks the centre of the object of theScene whose type or display name is theName, as the
	// object manifest beside the data lists it; an object it does not list fails the test.
	void ClickObject(const std::string& theScene, const std::string& theName);
	// That centre.
	std::pair<int, int> ObjectCentre(const std::string& theScene, const std::string& theName);
	// The object manifest beside the data; fails the test (WaitFailed) when there is none.
	const DataGen::ObjectManifest& Objects();
	// Each piece of thePuzzle (a diary page's picture puzzle) lifted where it lies and laid on its
	// home, a click each, a few steps between clicks; a click that does not lift or lay its piece
	// fails the test (WaitFailed, naming the piece).
	void CarryPiecesHome(Puzzle& thePuzzle);
	// The event the window's close button sends.
	void CloseWindow();

	// --- What the game said and showed ---
	GameLog& Log() { return mApp->mLog; }
	// Draws every widget into a new frame and presents it.
	void DrawFrame();
	// DrawFrame, with the frame read back before it is presented.
	Frame ReadFrame();
	// ReadFrame saved as build/test-shots/<test>/<theName>.png; returns the frame.
	Frame SaveShot(const std::string& theName);
	// The renderer the game ended up with.
	bool IsOpenGL() const;
	// The data folder the game runs in.
	const std::string& DataFolder() const { return mDataFolder; }

private:
	struct StepAction
	{
		std::function<bool()> mWhen;
		std::function<void()> mAction;
	};
	struct BoxScript
	{
		std::string mCaption;
		std::function<void()> mAction;
		bool mAtOpen;
		bool mWaitingForAppearance;
	};

	// The loading thread's time on a machine loaded many times over, with the sanitizers.
	static constexpr std::chrono::seconds LOADING_TIME_LIMIT{60};

	bool StartGame(const GameOptions_t& theOptions, std::string& theSkipReason, bool isFreshHome);
	// Runs steps until the loading thread has finished; throws WaitFailed after LOADING_TIME_LIMIT.
	void RunWhileLoading();
	void StopGame();
	// Draws every widget, reads the frame into theFrame unless it is null, and presents it.
	void DrawAndPresent(Frame* theFrame);
	void AfterStep();
	void RunBoxScripts(bool isOpening);
	std::string Situation() const;
	[[noreturn]] void FailWait(const std::string& theWhat, int theSteps);

	std::string mDataFolder;
	bool mLoadFirst = true;
	std::string mOldFolder;
	std::string mOldVideoDriver;
	bool mChangedVideoDriver = false;
	std::unique_ptr<ShellRecorder> mRecorder;
	std::list<StepAction> mActions;
	std::list<BoxScript> mBoxScripts;
	// A wait runs out at this step (-1: no wait); inside a modal wait deeper than mWaitDepth the
	// game is then shut down to unwind it.
	int mWaitDeadline = -1;
	int mWaitDepth = 0;
	bool mWaitRanOut = false;
	std::string mRanOutSituation;
	std::unique_ptr<DataGen::ObjectManifest> mObjects;
};

} // namespace Test
} // namespace Fenwix

#endif
