#pragma once

namespace platform {

// Game controllers through SDL's GameController API: every pad connected,
// also while the game runs, is opened at once, and its buttons and left
// stick reach the game as PadButton events (platform/Events.h).
namespace GamePads {
// The pad's buttons in the game's own numbering (the key of a PadButton
// event); the D-pad and the left stick give the four directions.
enum Button : int { kA, kB, kX, kY, kBack, kStart, kLeftShoulder, kRightShoulder, kUp, kDown, kLeft, kRight };

// Starts the controller subsystem and opens the pads already connected; false when it cannot start.
bool start();
// Closes the pads and stops the subsystem.
void stop();
// How many pads are open.
int count();
// The window system reported a pad connected (its device index) or gone
// (its instance id); the event queue calls these.
void open(int deviceIndex);
void close(int instanceId);
}

} // namespace platform
