/*
 * Maps SDL key symbols to the game's key codes and reads the whole keyboard into a State of flags
 * indexed by those codes. read builds the state from SDL's scancode array through the current
 * layout, and isHeld reads a fresh state on every call. Modifier keys set both their general code
 * and their side-specific one.
 */
#include "platform/Keyboard.h"

#include <SDL.h>

namespace platform::Keyboard {

int fromSymbol(int sym)
{
    // SDL's 'a'..'z' become 'A'..'Z'; digit symbols are already their characters.
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return sym;
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return kF1 + (sym - SDLK_F1);
    // Keypad 1..9 follow kNumpad0: SDLK_KP_3 gives kNumpad0 + 3; keypad 0 lies outside this range
    // and is mapped in the switch.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return kNumpad0 + 1 + (sym - SDLK_KP_1);
    switch (sym) {
    case SDLK_BACKSPACE: return kBackspace;
    case SDLK_TAB: return kTab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return kEnter;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return kShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return kControl;
    case SDLK_LALT: case SDLK_RALT: return kAlt;
    case SDLK_PAUSE: return kPause;
    case SDLK_CAPSLOCK: return kCapsLock;
    case SDLK_ESCAPE: return kEscape;
    case SDLK_SPACE: return kSpace;
    case SDLK_PAGEUP: return kPageUp;
    case SDLK_PAGEDOWN: return kPageDown;
    case SDLK_END: return kEnd;
    case SDLK_HOME: return kHome;
    case SDLK_LEFT: return kLeft;
    case SDLK_UP: return kUp;
    case SDLK_RIGHT: return kRight;
    case SDLK_DOWN: return kDown;
    case SDLK_INSERT: return kInsert;
    case SDLK_DELETE: return kDelete;
    case SDLK_KP_0: return kNumpad0;
    default: return 0;
    }
}

namespace {
// The side-specific code of a modifier key, or 0.
int sideCode(int scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_LSHIFT: return kLeftShift;
    case SDL_SCANCODE_RSHIFT: return kRightShift;
    case SDL_SCANCODE_LCTRL: return kLeftControl;
    case SDL_SCANCODE_RCTRL: return kRightControl;
    case SDL_SCANCODE_LALT: return kLeftAlt;
    case SDL_SCANCODE_RALT: return kRightAlt;
    default: return 0;
    }
}
}

void read(State& state)
{
    // Clearing first makes keys let go since the last read come out false.
    state.fill(false);
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int sc = 0; sc < count; ++sc) {
        if (!keys[sc]) continue;
        // Going through the symbol lets the layout decide which letter a physical key is.
        int code = fromSymbol(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)));
        // Keys without a game code give 0 and are skipped.
        if (code <= 0) continue;
        state[static_cast<std::size_t>(code)] = true;
        // Left Shift, for example, sets both kShift and kLeftShift.
        if (int side = sideCode(sc)) state[static_cast<std::size_t>(side)] = true;
    }
}

bool isHeld(int keyCode)
{
    // Codes outside 0..255 answer false without reading the keyboard.
    if (keyCode < 0 || keyCode > 255) return false;
    State state;
    read(state);
    return state[static_cast<std::size_t>(keyCode)];
}

} // namespace platform::Keyboard
