#ifndef FENWIX_CORE_APPPLATFORM_H
#define FENWIX_CORE_APPPLATFORM_H

#include <SDL.h>
#include <cstdint>

namespace Fenwix
{

// The millisecond clock, the sleep and the event queue of the main loop. The application reaches
// them only through this, so a test can run the loop on a clock that advances when the loop sleeps
// and on scripted input.
class AppPlatform
{
public:
	virtual ~AppPlatform() {}

	// SDL_GetTicks.
	virtual uint32_t GetTicks();
	// nanosleep for the given number of milliseconds.
	virtual void Sleep(uint32_t theMilliseconds);
	// SDL_PollEvent.
	virtual int PollEvent(SDL_Event* theEvent);

	// The system's requests to end: SIGHUP (the terminal closed), SIGINT and SIGTERM. Once the
	// handlers are installed each only marks the request, which the main loop takes as it takes the
	// window's close button. Installed before SDL starts, so SDL keeps its own off them; restoring
	// puts back what was there before. A second install before the restore changes nothing.
	static void InstallQuitSignalHandlers();
	static void RestoreQuitSignalHandlers();
	// Whether a quit signal came since the last call.
	static bool TakeQuitSignal();

	// Sanitizer builds only (nothing in others), so that the leak checker reports our leaks alone:
	// while one lives, what is allocated on this thread is the library's that the caller calls, and
	// not reported (sdl12-compat keeps its video surface past SDL_Quit and SDL loses a little per
	// window it remakes). Only around calls into libraries that call nothing of ours back.
	class LibraryAllocations
	{
	public:
		LibraryAllocations();
		~LibraryAllocations();
		LibraryAllocations(const LibraryAllocations&) = delete;
		LibraryAllocations& operator=(const LibraryAllocations&) = delete;
	};
	// Sanitizer builds only: Mesa's driver stays loaded through SDL_Quit. Unloaded, it would take
	// its pointers to what it allocated along and leave the checker unnamed blocks.
	static void KeepGraphicsDriverLoaded();
};

} // namespace Fenwix

#endif
