/*
 * Touches the SDL pointer only once video is initialised; before that, showing does nothing and
 * the position reads 0, 0.
 */
#include "platform/Cursor.h"

#include <SDL.h>

namespace platform::Cursor {

void showSystem(bool show)
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool desktopPosition(int& x, int& y)
{
    x = y = 0;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_GetGlobalMouseState(&x, &y);
    return true;
}

} // namespace platform::Cursor
