/*
 * Builds SDL events by hand and pushes them onto SDL's own queue, so Events::poll translates them
 * exactly like a player's input. Key codes are mapped back to SDL symbols, every event is zeroed
 * first and addressed to the focused window, and key pushes its press, typed text and release in
 * that order.
 */
#include "platform/InputFeed.h"

#include "platform/Keyboard.h"

#include <SDL.h>

#include <cstring>

namespace platform::InputFeed {

namespace {

// The SDL key symbol of a key code, or 0.
SDL_Keycode symbolOf(int code)
{
    // Letter codes are upper case but SDL's letter symbols are lower case: 'C' gives SDLK_a + 2,
    // SDLK_c. Digit symbols equal their characters, so digits pass unchanged.
    if (code >= 'A' && code <= 'Z') return SDLK_a + (code - 'A');
    if (code >= '0' && code <= '9') return code;
    if (code >= Keyboard::kF1 && code < Keyboard::kF1 + 12) return SDLK_F1 + (code - Keyboard::kF1);
    switch (code) {
    case Keyboard::kSpace: return SDLK_SPACE;
    case Keyboard::kEnter: return SDLK_RETURN;
    case Keyboard::kEscape: return SDLK_ESCAPE;
    case Keyboard::kBackspace: return SDLK_BACKSPACE;
    case Keyboard::kTab: return SDLK_TAB;
    default: return 0;
    }
}

// The window events are addressed to: the one with the keyboard focus, else any.
Uint32 windowId()
{
    // Without a focused window the id is 0, which Events reads as the current window.
    SDL_Window* w = SDL_GetKeyboardFocus();
    return w ? SDL_GetWindowID(w) : 0;
}

// SDL_PushEvent returns 1 only when the event was queued; a filtered or failed push gives false.
bool push(SDL_Event& event) { return SDL_PushEvent(&event) == 1; }

bool keyEvent(Uint32 type, SDL_Keycode symbol)
{
    SDL_Event e;
    // Zeroing leaves repeat 0 and no modifiers, so Events never takes an injected key for an Alt
    // chord.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.windowID = windowId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = symbol;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(symbol);
    return push(e);
}

} // namespace

bool key(int keyCode)
{
    const SDL_Keycode symbol = symbolOf(keyCode);
    // If the press cannot be queued nothing else is pushed.
    if (symbol == 0 || !keyEvent(SDL_KEYDOWN, symbol)) return false;
    // Printable keys type their character after the press, as text input does.
    const bool printable = (keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9') ||
                           keyCode == Keyboard::kSpace;
    if (printable) {
        SDL_Event text;
        std::memset(&text, 0, sizeof text);
        text.type = SDL_TEXTINPUT;
        text.text.windowID = windowId();
        // One character, lower-cased for letters ('Q' types "q"); the zeroed byte after it ends
        // the string.
        text.text.text[0] = static_cast<char>(keyCode >= 'A' && keyCode <= 'Z' ? keyCode - 'A' + 'a' : keyCode);
        // A failed text push returns before the release, so the press stays queued without a
        // key-up.
        if (!push(text)) return false;
    }
    return keyEvent(SDL_KEYUP, symbol);
}

bool wheel(int notches)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId();
    // Events turns each notch into 120 wheel units.
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return push(e);
}

bool mouseMove(int x, int y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId();
    e.motion.x = x;
    e.motion.y = y;
    return push(e);
}

bool button(bool left, bool down, int x, int y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId();
    // Only left and right exist here; Events queues a down only for the left button, so a right
    // press reaches the game just through heldButtons.
    e.button.button = static_cast<Uint8>(left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return push(e);
}

bool window(WindowChange change)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    switch (change) {
    case WindowChange::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    case WindowChange::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    case WindowChange::Minimized: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
    case WindowChange::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
    }
    return push(e);
}

} // namespace platform::InputFeed
