/*
 * Starts the game inside the test process, advances it by update steps and lets test code act
 * between and within them. StartGame settles display and renderer, hangs the recording hooks on
 * the application and then calls Init. Update steps pass through TestGameApp::UpdateFrames, which
 * calls back into AfterStep, where queued actions and box scripts run. TryRunUntil carries the
 * waits counted in steps and shares mWaitDeadline and mWaitDepth with AfterStep, so a wait stuck
 * in a nested loop can still be ended. StopGame puts back the working directory, the video driver
 * and the shell observer, which belong to the whole process, so one game must stop before the next
 * starts.
 */
#include "gamesupport/GameFixture.h"

#include "sound/SDLMixerSoundManager.h"
#include "display/DDImage.h"
#include "display/DDInterface.h"
#include "diary/Puzzle.h"
#include "shell/BigMessage.h"
#include "gamesupport/NamedScreens.h"
#include "widgets/WidgetManager.h"

#include "Output.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace Fenwix
{
namespace Test
{

// A name listed in mPictureSizes needs no file: an entry of {64, 32} makes Create get 64 and 32.
// Requests are counted before that choice, so blank pictures count as well.
DDImage* TestGameApp::GetImage(const FenwixString& theFileName, bool commitBits)
{
	{
		// The lock covers the count alone and is released before any picture is loaded, so a slow
		// load does not hold up other threads asking for images.
		std::lock_guard<std::mutex> aLock(mImageRequestsLock);
		mImageRequests[theFileName]++;
	}
	std::map<std::string, std::pair<int, int>>::const_iterator aSize = mPictureSizes.find(theFileName);
	if (aSize == mPictureSizes.end())
		return GameApp::GetImage(theFileName, commitBits);
	DDImage* anImage = new DDImage(mDDInterface);
	anImage->Create(aSize->second.first, aSize->second.second);
	return anImage;
}

// Without drawn steps the pending frame is dropped: the widgets stay dirty for the next frame a
// test asks for.
bool TestGameApp::DrawDirtyStuff()
{
	if (mDrawSteps)
		return GameApp::DrawDirtyStuff();
	mHasPendingDraw = false;
	return false;
}

void TestGameApp::UpdateFrames()
{
	// The game's own update comes first, so the hook sees the state this step left behind.
	GameApp::UpdateFrames();
	if (mAfterStep)
		mAfterStep();
}

MusicInterface* TestGameApp::CreateMusicInterface()
{
	return new RecordingMusicInterface(GameApp::CreateMusicInterface(), mLog);
}

void PrintTo(Renderer theRenderer, std::ostream* theStream)
{
	*theStream << (theRenderer == Renderer::Game ? "Game" : theRenderer == Renderer::Software ? "Software" : "OpenGL");
}

// A false from StartGame means two things. Without a real display it goes to FENWIX_NO_DISPLAY;
// with one, the reason is set and the test is skipped. Either way TearDown still runs, and
// StopGame copes with a game that was never created.
void GameFixture::SetUp()
{
	std::string aSkipReason;
	if (!StartGame(Options(), aSkipReason, true) && !AppTestDriver::HasRealDisplay())
		FENWIX_NO_DISPLAY();
	if (!aSkipReason.empty())
		GTEST_SKIP() << aSkipReason;
}

bool GameFixture::RestartGame(const GameOptions_t& theOptions, std::string& theSkipReason)
{
	// The old game goes first, while its working directory and video driver can still be restored.
	// Actions and scripts left over from it are dropped so they cannot fire in the new game, and
	// the manifest is dropped because theOptions may name another data folder.
	StopGame();
	mActions.clear();
	mBoxScripts.clear();
	mObjects.reset();
	return StartGame(theOptions, theSkipReason, false);
}

// Returns false from two places: before anything but the HOME was touched, when display and
// renderer cannot go together, and after Init, when OpenGL did not start. In the second case the
// game exists and StopGame has to clear it away.
bool GameFixture::StartGame(const GameOptions_t& theOptions, std::string& theSkipReason, bool isFreshHome)
{
	if (isFreshHome)
		AppTestDriver::PrepareEnvironment();
	bool hasDisplay = AppTestDriver::HasRealDisplay();
	// OpenGL is refused with Display::Dummy even on a machine with a display, since the dummy
	// driver is software only.
	if (theOptions.mDisplay == Display::Window && !hasDisplay)
		theSkipReason = "needs a display (run under xvfb-run)";
	else if (theOptions.mRenderer == Renderer::OpenGL && (!hasDisplay || theOptions.mDisplay == Display::Dummy))
		theSkipReason = "OpenGL needs a real display (run under xvfb-run)";
	if (!theSkipReason.empty())
		return false;
	if (theOptions.mDisplay == Display::Dummy && hasDisplay)
	{
		// An unset variable and an empty one are both remembered as "", and StopGame unsets it for
		// either.
		const char* anOld = getenv("SDL_VIDEODRIVER");
		mOldVideoDriver = anOld != nullptr ? anOld : "";
		mChangedVideoDriver = true;
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		// From here the game counts as having no display, so Renderer::Game resolves to software
		// drawing below.
		hasDisplay = false;
	}
	mLoadFirst = theOptions.mLoadFirst;
	mDataFolder = theOptions.mDataFolder.empty() ? SampleDataFolder() : theOptions.mDataFolder;
	char aBuffer[4096];
	// The "." fallback keeps mOldFolder non-empty, which is StopGame's sign that there is a
	// directory to go back to.
	mOldFolder = getcwd(aBuffer, sizeof(aBuffer)) != nullptr ? aBuffer : ".";
	if (chdir(mDataFolder.c_str()) != 0)
		throw std::runtime_error("cannot change into the data folder " + mDataFolder);

	mApp.reset(new TestGameApp());
	mApp->mIsWindowed = true;
	mApp->mDrawSteps = theOptions.mDrawSteps;
	// Log entries take their step numbers from the application's own update count, so they can be
	// compared directly with Step() and with the steps given to At.
	mApp->mLog.mStepCounter = [this] { return mApp->mUpdateCount; };
	mApp->mAfterStep = [this] { AfterStep(); };
	mApp->mSoundManager = new RecordingSoundManager(new SDLMixerSoundManager(), mApp->mLog);
	mRecorder.reset(new ShellRecorder(mApp->mLog));
	mRecorder->mOnBoxShown = [this](const MessageBoxRecord&) { RunBoxScripts(true); };
	gShellObserver = mRecorder.get();
	// The renderer is the player's setting; without a display only software drawing can work.
	bool wantsOpenGL = theOptions.mRenderer == Renderer::OpenGL || (theOptions.mRenderer == Renderer::Game && hasDisplay);
	// The setting is written only when the test or the lack of a display forces the choice.
	// Renderer::Game on a display leaves whatever the store holds.
	if (theOptions.mRenderer != Renderer::Game || !hasDisplay)
		mApp->RegistryWriteBoolean("Is3D", wantsOpenGL);
	// The settings have to be in the store before Init runs, as the game is meant to start with
	// them.
	for (const std::pair<std::string, std::string>& aSetting : theOptions.mSettings)
		mApp->RegistryWriteString(aSetting.first, aSetting.second);
	mDriver.reset(new AppTestDriver(mApp.get()));
	// Parallel tests share one X display and its pointer: the input a test gives is its script's
	// alone, never the pointer some other window moved.
	mDriver->Clock().mIgnoreSystemEvents = true;
	mApp->Init();
	// Asking for OpenGL does not guarantee it, so the renderer the game really ended up with is
	// checked after Init.
	if (wantsOpenGL && !IsOpenGL())
	{
		theSkipReason = "OpenGL could not be started on this display";
		return false;
	}
	return true;
}

void GameFixture::TearDown()
{
	StopGame();
}

// May run twice, as when RestartGame is followed by TearDown: each part checks or clears its own
// state. The driver goes before the application because it was built on a pointer to it.
void GameFixture::StopGame()
{
	mDriver.reset();
	mApp.reset();
	if (gShellObserver == mRecorder.get())
		gShellObserver = nullptr;
	mRecorder.reset();
	if (!mOldFolder.empty())
	{
		EXPECT_EQ(chdir(mOldFolder.c_str()), 0);
		mOldFolder.clear();
	}
	if (mChangedVideoDriver)
	{
		if (mOldVideoDriver.empty())
			unsetenv("SDL_VIDEODRIVER");
		else
			setenv("SDL_VIDEODRIVER", mOldVideoDriver.c_str(), 1);
		mChangedVideoDriver = false;
	}
}

// Runs after every update step, at whatever depth of the game's loops it comes.
void GameFixture::AfterStep()
{
	// Steps of the wait's own loop run one level below mWaitDepth and are ended by TryRunUntil
	// itself. Anything deeper is a modal wait that TryRunUntil cannot leave: with mWaitDepth 0,
	// depth 1 is left alone and depth 2 is shut down once the deadline is reached.
	if (mWaitDeadline >= 0 && mApp->mUpdateCount >= mWaitDeadline && mApp->mUpdateAppDepth > mWaitDepth + 1)
	{
		mWaitRanOut = true;
		// The situation is taken before the shutdown, while the box or screen that blocked the
		// wait is still there to be named.
		mRanOutSituation = Situation();
		mApp->Shutdown();
		return;
	}
	RunBoxScripts(false);
	// An action may run a modal wait of its own, whose steps run further actions, so each is
	// taken off the list before it runs.
	for (;;)
	{
		// The search starts again from the front after each action, because actions may add or
		// remove entries. Due actions run in the order they were queued, and one queued here that
		// is already due runs in this same step, so an action must not keep queueing due ones.
		std::list<StepAction>::iterator aDue =
			std::find_if(mActions.begin(), mActions.end(), [](const StepAction& theAction) { return theAction.mWhen(); });
		if (aDue == mActions.end())
			return;
		std::function<void()> anAction = std::move(aDue->mAction);
		mActions.erase(aDue);
		anAction();
	}
}

// A box that opens takes the first script waiting for its caption of each kind: the one that acts
// as it opens and the one that acts once it has fully appeared.
void GameFixture::RunBoxScripts(bool isOpening)
{
	BigMessage* aBox = mApp->MessageBox();
	if (aBox == nullptr)
		return;
	if (isOpening)
	{
		bool hasOpenScript = false, hasShownScript = false;
		for (std::list<BoxScript>::iterator it = mBoxScripts.begin(); it != mBoxScripts.end();)
		{
			// The reference picks the flag of this script's kind, so one opening takes at most one
			// script of each. With OnNextBox, AnswerNextBox and OnNextBox queued for "Quit", the
			// first box marks the first entry, runs the second and leaves the third for the next
			// box.
			bool& isTaken = it->mAtOpen ? hasOpenScript : hasShownScript;
			if (isTaken || it->mWaitingForAppearance || (!it->mCaption.empty() && it->mCaption != aBox->big_message_caption))
			{
				++it;
				continue;
			}
			isTaken = true;
			if (!it->mAtOpen)
			{
				it->mWaitingForAppearance = true;
				++it;
				continue;
			}
			// The script is off the list before it runs, so it cannot fire twice. The list's
			// iterators survive additions at the end, so the action may queue more scripts.
			std::function<void()> anAction = std::move(it->mAction);
			it = mBoxScripts.erase(it);
			anAction();
		}
		return;
	}
	// Called again after each step, this returns until the box has fully appeared; only then does
	// the script marked at its opening run.
	if (aBox->mAppearState != 1)
		return;
	std::list<BoxScript>::iterator aWaiting = std::find_if(
		mBoxScripts.begin(), mBoxScripts.end(), [](const BoxScript& theScript) { return theScript.mWaitingForAppearance; });
	if (aWaiting == mBoxScripts.end())
		return;
	std::function<void()> anAction = std::move(aWaiting->mAction);
	mBoxScripts.erase(aWaiting);
	anAction();
}

// The predicate is tested before the first step, so a condition that already holds costs no steps.
// The limit is a step number and not a count of loop turns: at step 120 with 500 allowed the wait
// ends at 620, however many steps one turn ran.
bool GameFixture::TryRunUntil(const std::function<bool()>& thePredicate, int theMaxSteps)
{
	// An action run from AfterStep may start a wait of its own; the outer wait's deadline and
	// depth are put back when it ends.
	int anOldDeadline = mWaitDeadline;
	int anOldDepth = mWaitDepth;
	mWaitDeadline = mApp->mUpdateCount + theMaxSteps;
	mWaitDepth = mApp->mUpdateAppDepth;
	mWaitRanOut = false;
	bool isMet = thePredicate();
	while (!isMet && !mWaitRanOut && mApp->mUpdateCount < mWaitDeadline)
	{
		bool isRunning = mApp->UpdateAppStep(nullptr);
		// Tested before leaving the loop, so a condition met by the very step that stopped the
		// game still counts.
		isMet = thePredicate();
		if (!isRunning)
			break;
	}
	mWaitDeadline = anOldDeadline;
	mWaitDepth = anOldDepth;
	return isMet && !mWaitRanOut;
}

void GameFixture::RunUntil(const std::function<bool()>& thePredicate, int theMaxSteps, const std::string& theWhat)
{
	int aStart = mApp->mUpdateCount;
	if (!TryRunUntil(thePredicate, theMaxSteps))
		FailWait(theWhat, mApp->mUpdateCount - aStart);
}

void GameFixture::RunSteps(int theSteps)
{
	// The target equals the deadline TryRunUntil sets. From step 40, two steps give 42 for both,
	// and the predicate is tested before the deadline ends the loop, so reaching 42 is a success.
	int aTarget = mApp->mUpdateCount + theSteps;
	RunUntil([this, aTarget] { return mApp->mUpdateCount >= aTarget; }, theSteps, std::to_string(theSteps) + " steps");
}

void GameFixture::RunUntilBoard(int theMaxSteps)
{
	mApp->StartLoadingThread();
	if (mLoadFirst)
		mApp->WaitForLoadingThread();
	else
		RunWhileLoading();
	RunUntil([this] { return mApp->mBoard != nullptr; }, theMaxSteps, "the board");
}

// The loading thread runs in real time and the steps do not: a machine under load takes longer in
// seconds, never in steps, so the wait is bounded by the clock. The steps yield to leave the
// thread the processor, as the game's frames do while it loads.
void GameFixture::RunWhileLoading()
{
	const std::chrono::steady_clock::time_point anEnd = std::chrono::steady_clock::now() + LOADING_TIME_LIMIT;
	// The loop also ends when the game stops running; RunUntilBoard's wait for the board then
	// reports the failure.
	while (!mApp->mLoadingThreadCompleted && mApp->UpdateAppStep(nullptr))
	{
		if (std::chrono::steady_clock::now() > anEnd)
			throw WaitFailed("waited " + std::to_string(LOADING_TIME_LIMIT.count()) +
							 " s for the loading thread in vain; " + Situation() + "\nlog:\n" + Log().Text());
		std::this_thread::yield();
	}
}

void GameFixture::RunUntilScreen(const std::string& theName, int theMaxSteps)
{
	const NamedScreen* aScreen = FindScreen(theName);
	if (aScreen == nullptr)
		throw WaitFailed("no screen is named '" + theName + "' in NamedScreens.cpp");
	RunUntil([this, aScreen] { return aScreen->mIsShowing(*mApp); }, theMaxSteps, "the screen '" + theName + "'");
}

void GameFixture::RunUntilInputDone(int theMaxSteps)
{
	RunUntil([this] { return !mDriver->Clock().HasPendingScript(); }, theMaxSteps, "the queued input to be handled");
}

void GameFixture::LoadMainGroup()
{
	mApp->StartLoadingThread();
	mApp->WaitForLoadingThread();
	// The failure flag is read only after the thread has been waited for, and mLoaded is set only
	// when it is clear.
	if (mApp->mLoadingFailed)
		throw WaitFailed("the main group did not load: " + mApp->mResourceManager->GetErrorText());
	mApp->mLoaded = true;
}

void GameFixture::QuitByClosingWindow(int theMaxSteps)
{
	CloseWindow();
	// Taken before the main loop advances the count. From step 200 with 500 allowed the limit is
	// 700: a game that stops at 350 passes, and one that reaches 700 is reported as not having
	// quit.
	int aLimit = mApp->mUpdateCount + theMaxSteps;
	mDriver->RunMainLoop(theMaxSteps);
	if (mApp->mUpdateCount >= aLimit)
		FailWait("the game to quit after its window was closed", theMaxSteps);
}

std::string GameFixture::Situation() const
{
	std::string aText = "showing: " + ScreensShowing(*mApp);
	if (mApp->MessageBox() != nullptr)
		aText += " (message box '" + mApp->MessageBox()->big_message_caption + "' open)";
	return aText;
}

void GameFixture::FailWait(const std::string& theWhat, int theSteps)
{
	std::string aText = "waited " + std::to_string(theSteps) + " steps for " + theWhat + " in vain; " + Situation();
	if (mWaitRanOut)
		aText += "; the steps ran out inside a modal wait of the game (" + mRanOutSituation + "), which was shut down";
	if (mApp->mLoadingFailed)
		aText += "; loading failed: " + mApp->mResourceManager->GetErrorText();
	throw WaitFailed(aText + "\nlog:\n" + Log().Text());
}

void GameFixture::At(int theStep, std::function<void()> theAction)
{
	// A step already past is not an error: the action runs after the next update step.
	mActions.push_back(StepAction{[this, theStep] { return mApp->mUpdateCount >= theStep; }, std::move(theAction)});
}

void GameFixture::When(std::function<bool()> thePredicate, std::function<void()> theAction)
{
	mActions.push_back(StepAction{std::move(thePredicate), std::move(theAction)});
}

void GameFixture::OnNextBox(const std::string& theCaption, std::function<void()> theAction)
{
	mBoxScripts.push_back(BoxScript{theCaption, std::move(theAction), false, false});
}

void GameFixture::AnswerNextBox(const std::string& theCaption, BoxAnswer theAnswer)
{
	// Any answer other than Cancel presses Enter.
	SDLKey aKey = theAnswer == BoxAnswer::Cancel ? SDLK_ESCAPE : SDLK_RETURN;
	mBoxScripts.push_back(BoxScript{theCaption, [this, aKey] { PressKey(aKey); }, true, false});
}

void GameFixture::ClickAt(int x, int y, Uint8 theButton)
{
	mDriver->Click(Step(), x, y, theButton);
}

void GameFixture::CarryPiecesHome(Puzzle& thePuzzle)
{
	// The page places its puzzle as it is drawn (a drawing with other fonts flows it elsewhere):
	// the pieces are clicked where a frame as the player sees it shows them.
	DrawFrame();
	// Pointers are collected up front because indices into the puzzle's objects may shift when a
	// piece is moved to the top. Pieces already dark are left out.
	std::vector<ScnObject*> aPieces;
	for (const auto& anObject : thePuzzle.objects)
	{
		if (anObject->bPuzzleElement && !anObject->bDark)
			aPieces.push_back(anObject.get());
	}
	for (size_t i = 0; i < aPieces.size(); i++)
	{
		ScnObject& aPiece = *aPieces[i];
		const std::string aWhich = "piece " + std::to_string(i + 1) + " of " + std::to_string(aPieces.size());
		// The pieces may overlap: the one on top is lifted where it alone lies.
		thePuzzle.MoveToTop(&aPiece);
		ClickAt(static_cast<int>(aPiece.x) + thePuzzle.mOffsetX, static_cast<int>(aPiece.y) + thePuzzle.mOffsetY);
		RunUntilInputDone();
		RunSteps(2);
		const int aLifted = thePuzzle.mSelectedObject;
		// A negative index means nothing is lifted. Otherwise the object is compared by address,
		// which catches a click that lifted a neighbouring piece.
		if (aLifted < 0 || thePuzzle.objects[static_cast<size_t>(aLifted)].get() != &aPiece)
			throw WaitFailed("the click on " + aWhich + " did not lift it");
		ClickAt(static_cast<int>(aPiece.ox) + thePuzzle.mOffsetX, static_cast<int>(aPiece.oy) + thePuzzle.mOffsetY);
		RunUntilInputDone();
		RunSteps(2);
		if (!aPiece.bDark)
			throw WaitFailed("the click on the home of " + aWhich + " did not lay it there");
	}
}

void GameFixture::MoveMouseTo(int x, int y)
{
	mDriver->MouseMove(Step(), x, y);
}

void GameFixture::PressKey(SDLKey theKey)
{
	mDriver->PressKey(Step(), theKey);
}

void GameFixture::TypeText(const std::string& theText)
{
	if (mDriver->Type(Step(), theText) < 0)
		throw WaitFailed("'" + theText + "' has a character no key of a US keyboard types");
}

const DataGen::ObjectManifest& GameFixture::Objects()
{
	// Loaded on first use and kept until RestartGame, after which references returned earlier no
	// longer hold.
	if (mObjects == nullptr)
	{
		mObjects.reset(new DataGen::ObjectManifest());
		if (!mObjects->Load(mDataFolder + "/" + DataGen::OBJECT_MANIFEST_PATH))
			throw WaitFailed("no object manifest: " + DataGen::LastError());
	}
	return *mObjects;
}

std::pair<int, int> GameFixture::ObjectCentre(const std::string& theScene, const std::string& theName)
{
	const DataGen::ObjectEntry_t* anObject = Objects().Find(theScene, theName);
	if (anObject == nullptr)
		throw WaitFailed("the object manifest lists no object '" + theName + "' in the scene '" + theScene + "'");
	return {anObject->mX, anObject->mY};
}

void GameFixture::ClickObject(const std::string& theScene, const std::string& theName)
{
	std::pair<int, int> aCentre = ObjectCentre(theScene, theName);
	ClickAt(aCentre.first, aCentre.second);
}

void GameFixture::CloseWindow()
{
	mDriver->Quit(Step());
}

void GameFixture::DrawAndPresent(Frame* theFrame)
{
	// Steps that were not drawn leave only parts of the screen dirty, so everything is marked to
	// get a complete frame.
	mApp->mWidgetManager->MarkAllDirty();
	mApp->mWidgetManager->DrawScreen();
	if (theFrame != nullptr)
		*theFrame = ReadDisplay(*mApp->mDDInterface);
	mApp->mDDInterface->Redraw(nullptr);
}

void GameFixture::DrawFrame()
{
	DrawAndPresent(nullptr);
}

Frame GameFixture::ReadFrame()
{
	Frame aFrame;
	DrawAndPresent(&aFrame);
	return aFrame;
}

Frame GameFixture::SaveShot(const std::string& theName)
{
	Frame aFrame = ReadFrame();
	std::string aPath = ShotPath(theName);
	// A file that cannot be written marks the test as failed but does not stop it; the caller
	// still gets the frame.
	EXPECT_TRUE(SaveFrame(aFrame, aPath)) << aPath;
	return aFrame;
}

bool GameFixture::IsOpenGL() const
{
	return mApp->mDDInterface != nullptr && mApp->mDDInterface->mIs3D;
}

} // namespace Test
} // namespace Fenwix
