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
    // A window leaves the compositor alone (full screen may bypass it), and
    // the screensaver is the desktop's to run until full screen says otherwise.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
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

bool primaryArea(int& left, int& top, int& width, int& height)
{
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return false;
    left = bounds.x;
    top = bounds.y;
    width = bounds.w;
    height = bounds.h;
    return true;
}

bool onSomeMonitor(int left, int top, int width, int height)
{
    const SDL_Rect place{left, top, width, height};
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&place, &bounds)) return true;
    }
    return false;
}

void allowScreenSaver(bool allow)
{
    if (allow) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

bool screenSaverAllowed() { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }

} // namespace platform::Display
