/*
 * Wraps SDL's performance counter; sleep skips zero or negative waits instead of passing them to
 * SDL_Delay.
 */
#include "platform/Clock.h"

#include <SDL.h>

namespace platform::Clock {

std::uint64_t counter() { return SDL_GetPerformanceCounter(); }

std::uint64_t frequency() { return SDL_GetPerformanceFrequency(); }

void sleep(int milliseconds)
{
    if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

} // namespace platform::Clock
