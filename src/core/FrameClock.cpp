#include "core/FrameClock.h"

#include <algorithm>
#include <climits>

bool FrameClock::advance(float dt)
{
    setElapsed(static_cast<long long>(elapsed_) + milliseconds_.advance(dt));
    if (elapsed_ <= frameTime_) return false;
    elapsed_ = 0;
    return true;
}

// Animation times of grids with millions of frames (a damaged description)
// stop at the largest int instead of overflowing.
void FrameClock::setElapsed(long long ms) { elapsed_ = static_cast<int>(std::clamp<long long>(ms, INT_MIN, INT_MAX)); }
