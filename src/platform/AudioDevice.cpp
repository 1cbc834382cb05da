// First cut: no device; the sound work replaces this file.
#include "platform/AudioDevice.h"

namespace AudioDevice {
bool acquire() { return false; }
void release() {}
bool available() { return false; }
}
