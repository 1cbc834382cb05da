#pragma once

namespace platform {

// Puts input into the window system's own event queue, so that it reaches
// the game through the same translation as a player's (drivers of the whole
// program in tests). Every call returns false when the queue refused it.
namespace InputFeed {
// What happens to the window, as the window system would report it.
enum class WindowChange { FocusGained, FocusLost, Minimized, Restored };

// A key pressed and let go: key codes of platform/Keyboard.h (letters,
// digits, Space, Enter, Escape, Backspace, Tab, F1..F12); letters, digits
// and Space also type their character. False for a key without a symbol.
bool key(int keyCode);
// The pointer moved to (x, y), window pixels.
bool mouseMove(int x, int y);
// A mouse button went down or up at (x, y); left or right.
bool button(bool left, bool down, int x, int y);
// The mouse wheel turned by whole notches, away from the user when positive.
bool wheel(int notches);
// A change of the window's state.
bool window(WindowChange change);
}

} // namespace platform
