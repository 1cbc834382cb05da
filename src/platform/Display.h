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
}

} // namespace platform
