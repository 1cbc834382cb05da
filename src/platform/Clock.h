#pragma once
#include <cstdint>

namespace platform {

// The monotonic high-resolution tick counter, and sleeping.
namespace Clock {
// The counter now.
std::uint64_t counter();
// Counter ticks per second.
std::uint64_t frequency();
// Gives up the processor for about this many milliseconds.
void sleep(int milliseconds);
}

} // namespace platform
