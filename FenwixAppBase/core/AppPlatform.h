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
};

} // namespace Fenwix

#endif
