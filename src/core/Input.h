#pragma once
#include "platform/Keyboard.h"

namespace platform { class Window; }

// Polled input beside the routed events: which keys are held, how far the
// mouse moved, where the pointer is. Key codes are those of the key events
// (platform/Keyboard.h). Game pads arrive as events (platform/GamePads.h);
// this only keeps whether one is in use.
class Input {
public:
    // Starts reading the devices for the window.
    void start(const platform::Window* window);
    // Stops reading; the last state stands.
    void stop();
    // Follows the window's focus: the keyboard is read only while it has it.
    void setActive(bool active);
    // Reads the keyboard (when active) and the mouse motion.
    void poll();

    // Whether the key was held at the last keyboard read; false before the first one.
    bool isKeyDown(int key) const;
    // The lowest held key code at the last read, or -1 (also before the first one).
    int firstKeyDown() const;
    // The pointer in client-area pixels (the canvas area of the window):
    // where the last mouse event over the window put it, or, before any,
    // where the desktop pointer is.
    void cursorPosition(int& x, int& y) const;
    // A mouse event at (x, y) window pixels: the pointer is there. Queries of
    // the desktop pointer stall while a button is held on some window
    // systems; the events keep coming.
    void notePointer(int x, int y);
    // Whether the pointer is over the window (the window system says when it
    // leaves and comes back); the drawn pointer shows only then.
    bool pointerInside() const { return pointerInside_; }
    void setPointerInside(bool inside) { pointerInside_ = inside; }
    // Whether a game pad was used since the mouse last moved (the drawn pointer hides meanwhile).
    bool padInUse() const { return padInUse_; }
    void setPadInUse(bool inUse) { padInUse_ = inUse; }
    // The pointer in desktop pixels.
    void cursorDesktopPosition(int& x, int& y) const;
    // Whether a mouse button (platform::Events::kRightButton ...) was held at the last poll.
    bool buttonHeld(int button) const { return (buttons_ & button) != 0; }
    // Mouse motion and wheel since the read before the last poll.
    void mouseMotion(float& x, float& y, float& wheel) const;

    // Where the client area starts inside the window, in pixels from its top-left corner.
    void setClientOrigin(int x, int y);

private:
    const platform::Window* window_ = nullptr;
    bool active_ = false;
    bool keyboardValid_ = false;
    platform::Keyboard::State keys_{};
    int motionX_ = 0;
    int motionY_ = 0;
    int wheel_ = 0;
    int buttons_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    bool pointerKnown_ = false;
    bool pointerInside_ = true;
    bool padInUse_ = false;
    int pointerX_ = 0;
    int pointerY_ = 0;
};
