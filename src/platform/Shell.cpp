#include "platform/Shell.h"

#include <SDL.h>

namespace platform::Shell {

bool openUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

} // namespace platform::Shell
