#include "core/AppPlatform.h"

#include <SDL.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

#if defined(__SANITIZE_ADDRESS__)
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace Fenwix
{

namespace
{

const int QUIT_SIGNALS[] = {SIGHUP, SIGINT, SIGTERM};
const int QUIT_SIGNAL_COUNT = sizeof(QUIT_SIGNALS) / sizeof(QUIT_SIGNALS[0]);

// Written by the handler, so it must be lock-free to be safe there.
std::atomic<bool> gQuitSignalled(false);
static_assert(std::atomic<bool>::is_always_lock_free, "the quit flag is set in a signal handler");

bool gHandlersInstalled = false;
struct sigaction gPreviousActions[QUIT_SIGNAL_COUNT];

void MarkQuitSignal(int)
{
	gQuitSignalled.store(true);
}

} // namespace

// SA_RESTART, so that a request arriving during a file read does not cut the read short.
void AppPlatform::InstallQuitSignalHandlers()
{
	if (gHandlersInstalled)
		return;
	gQuitSignalled.store(false);
	struct sigaction anAction = {};
	anAction.sa_handler = MarkQuitSignal;
	anAction.sa_flags = SA_RESTART;
	sigemptyset(&anAction.sa_mask);
	for (int i = 0; i < QUIT_SIGNAL_COUNT; i++)
		sigaction(QUIT_SIGNALS[i], &anAction, &gPreviousActions[i]);
	gHandlersInstalled = true;
}

void AppPlatform::RestoreQuitSignalHandlers()
{
	if (!gHandlersInstalled)
		return;
	for (int i = 0; i < QUIT_SIGNAL_COUNT; i++)
		sigaction(QUIT_SIGNALS[i], &gPreviousActions[i], nullptr);
	gHandlersInstalled = false;
}

bool AppPlatform::TakeQuitSignal()
{
	return gQuitSignalled.exchange(false);
}

uint32_t AppPlatform::GetTicks()
{
	return SDL_GetTicks();
}

void AppPlatform::Sleep(uint32_t theMilliseconds)
{
	timespec aRequest;
	aRequest.tv_sec = theMilliseconds / 1000;
	aRequest.tv_nsec = (long)(theMilliseconds % 1000) * 1000000L;
	timespec aRemaining;
	while (nanosleep(&aRequest, &aRemaining) == -1 && errno == EINTR)
		aRequest = aRemaining;
}

int AppPlatform::PollEvent(SDL_Event* theEvent)
{
	return SDL_PollEvent(theEvent);
}

#if defined(__SANITIZE_ADDRESS__)

namespace
{

// Mesa's drivers are the loaded objects named "..._dri.so"; a second opening with RTLD_NODELETE
// keeps one loaded through every later dlclose.
int KeepDriverLoaded(dl_phdr_info* theInfo, size_t, void*)
{
	if (theInfo->dlpi_name != nullptr && strstr(theInfo->dlpi_name, "_dri.so") != nullptr)
		dlopen(theInfo->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
	return 0;
}

} // namespace

AppPlatform::LibraryAllocations::LibraryAllocations()
{
	__lsan_disable();
}

AppPlatform::LibraryAllocations::~LibraryAllocations()
{
	__lsan_enable();
}

void AppPlatform::KeepGraphicsDriverLoaded()
{
	dl_iterate_phdr(KeepDriverLoaded, nullptr);
}

#else

AppPlatform::LibraryAllocations::LibraryAllocations()
{
}

AppPlatform::LibraryAllocations::~LibraryAllocations()
{
}

void AppPlatform::KeepGraphicsDriverLoaded()
{
}

#endif

} // namespace Fenwix
