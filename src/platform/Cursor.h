#pragma once

namespace platform {

// The system mouse pointer.
namespace Cursor {
// Shows or hides the system pointer over the game's window.
void showSystem(bool show);
// The pointer's position on the desktop in pixels; false without a display.
bool desktopPosition(int& x, int& y);
}

} // namespace platform
