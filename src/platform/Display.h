#pragma once

namespace platform {

// The video system and the desktop the game's window lives on.
namespace Display {
// Starts the video system (counted: every open needs a close); false without a display.
bool open();
// Drops one user of the video system; the last one shuts it down.
void close();
// The desktop's size in pixels (first display); false when it cannot be read.
bool desktopSize(int& width, int& height);
// The primary monitor's area on the desktop; false when it cannot be read.
bool primaryArea(int& left, int& top, int& width, int& height);
// Whether any part of the rectangle lies on a monitor.
bool onSomeMonitor(int left, int top, int width, int height);
// Lets the screensaver and display sleep come (true) or holds them off.
void allowScreenSaver(bool allow);
// Whether the screensaver may come now.
bool screenSaverAllowed();
}

} // namespace platform
