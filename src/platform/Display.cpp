#include "platform/Display.h"

#include <SDL.h>

namespace platform::Display {

bool open()
{
    // The program decides what a close request means itself, and the window
    // manager's close button must not also end the run behind its back.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A borderless game window must not blank the desktop when it loses focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void close()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool desktopSize(int& width, int& height)
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

} // namespace platform::Display
