#pragma once

namespace platform {

// One thing that happened to the game's window, in the game's own terms.
struct Event {
    enum class Type {
        None,
        KeyDown,      // key: key code (platform/Keyboard.h); repeats while held
        Char,         // ch: typed character code, repeat: repeat count
        MouseMove,    // x, y: window pixels; flags: held buttons and modifiers
        LButtonDown,
        LButtonUp,
        RButtonUp,
        Close,        // altF4: the close came from the Alt+F4 shortcut
        FocusGained,
        FocusLost,
        Minimized,
        Restored,
        Resized,      // x, y: the new size in pixels
        ToggleFullScreen, // the desktop's shortcut for it (Alt+Enter)
        PointerLeft,  // the pointer went off the window; flags as for mouse events
        PointerEntered,
        PadButton,    // key: a game pad's button (platform/GamePads.h); the stick gives directions
        Exposed       // the window system lost the window's picture: it must be presented whole
    };
    Type type = Type::None;
    int key = 0;
    int ch = 0;
    int repeat = 1;
    int x = 0;
    int y = 0;
    int flags = 0;
    bool altF4 = false;
    // The window the window system addressed the event to; 0: the current one
    // (injected events, and events of no particular window).
    unsigned window = 0;
};

// The event queue: the window system's events translated, plus injected ones.
namespace Events {
// Key-state flags of mouse events (the Windows MK_ values).
enum : int { kLeftButton = 1, kRightButton = 2, kShift = 4, kControl = 8, kMiddleButton = 16 };

// Takes the next event without waiting; false when there is none.
bool poll(Event& event);
// Waits up to timeoutMs (negative: for ever) for the next event.
bool wait(Event& event, int timeoutMs);
// Queues an event as if the window system had sent it (tests, and the
// program's own close request); queued events are taken in order, before
// whatever the window system sends next.
void inject(const Event& event);
// Drops every queued event, injected and pending.
void clear();
// Mouse motion and wheel steps since the previous call.
void takeMouseMotion(int& dx, int& dy, int& wheel);
// The mouse buttons held now (kLeftButton, kRightButton, kMiddleButton), as
// the events read so far left them: a press that no event is routed for
// (the right button's) counts too.
int heldButtons();
}

} // namespace platform
