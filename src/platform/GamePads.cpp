#include "platform/GamePads.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform::GamePads {

namespace {

// SDL's game controller system is started once for the process, and the pads
// it opens belong to the process: their state lives here as long as it does.
bool started = false;
std::vector<SDL_GameController*> pads;

} // namespace

bool start()
{
    if (started) return true;
    // Pads already connected are reported as connected by the next events.
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started;
}

void stop()
{
    if (!started) return;
    for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
    pads.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

int count() { return static_cast<int>(pads.size()); }

void open(int deviceIndex)
{
    if (!started || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    // Opening a pad twice hands out the same one.
    if (std::find(pads.begin(), pads.end(), pad) != pads.end()) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads.push_back(pad);
}

void close(int instanceId)
{
    auto gone = std::find_if(pads.begin(), pads.end(), [&](SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instanceId;
    });
    if (gone == pads.end()) return;
    SDL_GameControllerClose(*gone);
    pads.erase(gone);
}

} // namespace platform::GamePads
