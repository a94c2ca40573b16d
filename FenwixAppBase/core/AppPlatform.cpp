#include "core/AppPlatform.h"

#include <SDL.h>
#include <cerrno>
#include <ctime>

namespace Fenwix
{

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

} // namespace Fenwix
