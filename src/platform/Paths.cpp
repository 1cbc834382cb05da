#include "platform/Paths.h"

#include <SDL.h>

namespace platform::Paths {

namespace {
std::string take(char* path)
{
    if (!path) return {};
    std::string out(path);
    SDL_free(path);
    return out;
}
}

std::string executableDir() { return take(SDL_GetBasePath()); }

std::string userDataDir() { return take(SDL_GetPrefPath("", "tintra")); }

} // namespace platform::Paths
