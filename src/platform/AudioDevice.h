#pragma once
#include <cstdint>

// The process's one audio output device (OpenAL Soft underneath). The sound
// effects and the music share it; each acquires it and releases it when done.
// Without a device (no sound card, no server) acquire() is false and the game
// runs on silently.
namespace AudioDevice {
// Opens the device and its context on first use; false when there is none.
bool acquire();
// Drops one user; the last one closes the device.
void release();
// Whether a device is open now.
bool available();
// Whether the open device still works (false once unplugged or when none is open).
bool connected();
// The output rate of the open device in frames per second (0 without one).
int sampleRate();
// Nanoseconds of sound the device has mixed since it opened (-1 when unknown).
int64_t clockNanoseconds();
}
