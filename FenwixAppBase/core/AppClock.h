#ifndef FENWIX_CORE_APPCLOCK_H
#define FENWIX_CORE_APPCLOCK_H

#include <cstdint>

namespace Fenwix
{

// The millisecond clock and the sleep of the main loop. The application reads time only through
// this, so a test can replace it with a clock that advances when the loop sleeps.
class AppClock
{
public:
	virtual ~AppClock() {}

	// SDL_GetTicks.
	virtual uint32_t GetTicks();
	// nanosleep for the given number of milliseconds.
	virtual void Sleep(uint32_t theMilliseconds);
};

} // namespace Fenwix

#endif
