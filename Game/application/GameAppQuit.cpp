#include "application/GameApp.h"

#include "application/Board.h"
#include "menus/MainMenu.h"
#include "resources/ResourceManager.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace Fenwix
{

namespace
{

const int QUIT_SIGNALS[] = {SIGHUP, SIGINT, SIGTERM};
const int QUIT_SIGNAL_COUNT = sizeof(QUIT_SIGNALS) / sizeof(QUIT_SIGNALS[0]);

// The last quit signal that came, 0 for none. The handler writes it on whichever thread the signal
// lands, so it is an atomic that needs no lock.
std::atomic<int> gQuitSignal(0);
static_assert(std::atomic<int>::is_always_lock_free, "the quit signal is noted in a signal handler");
// What the handlers replaced: the framework's, which turn a signal into the main loop's shutdown.
struct sigaction gFrameworkActions[QUIT_SIGNAL_COUNT];
bool gNoting = false;

void NoteQuitSignal(int theSignal)
{
	gQuitSignal = theSignal;
	for (int i = 0; i < QUIT_SIGNAL_COUNT; i++)
	{
		void (*aHandler)(int) = gFrameworkActions[i].sa_handler;
		if (QUIT_SIGNALS[i] == theSignal && aHandler != SIG_DFL && aHandler != SIG_IGN)
			aHandler(theSignal);
	}
}

} // namespace

// One application at a time notes the signals; a second would hand them on to the first's handler.
void GameApp::NoteQuitSignals()
{
	if (gNoting)
		return;
	gQuitSignal = 0;
	struct sigaction anAction = {};
	anAction.sa_handler = NoteQuitSignal;
	anAction.sa_flags = SA_RESTART;
	sigemptyset(&anAction.sa_mask);
	for (int i = 0; i < QUIT_SIGNAL_COUNT; i++)
		sigaction(QUIT_SIGNALS[i], &anAction, &gFrameworkActions[i]);
	gNoting = true;
}

void GameApp::ForgetQuitSignals()
{
	if (!gNoting)
		return;
	for (int i = 0; i < QUIT_SIGNAL_COUNT; i++)
		sigaction(QUIT_SIGNALS[i], &gFrameworkActions[i], nullptr);
	gNoting = false;
}

void GameApp::Shutdown()
{
	if (mShutdown || !IsMainThread())
		return FenwixAppBase::Shutdown();
	int aSignal = gQuitSignal.exchange(0);
	if (aSignal != 0)
	{
		mQuitSignal = aSignal;
		fprintf(stderr, "quillory: ending on SIG%s, without asking anything\n", sigabbrev_np(aSignal));
	}
	else if (mBoard != nullptr && !mBoard->mMenu->SaveBeforeQuitting())
	{
		mClosePending = true;
		return;
	}
	FenwixAppBase::Shutdown();
}

int GameApp::ExitStatus()
{
	if (mLoadingFailed)
	{
		FenwixString anError = mResourceManager->GetErrorText();
		fprintf(stderr, "Resource error: %s\n", anError.empty() ? "loading failed" : anError.c_str());
		return 1;
	}
	return mQuitSignal != 0 ? 128 + mQuitSignal : 0;
}

} // namespace Fenwix
