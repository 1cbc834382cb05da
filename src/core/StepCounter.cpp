#include "core/StepCounter.h"

#include <cmath>
#include <limits>

int StepCounter::advance(float dt)
{
    if (!(dt > 0.0f)) return 0;
    const double total = static_cast<double>(carried_) + static_cast<double>(dt);
    const double steps = std::floor(total / static_cast<double>(stepMs_));
    // A frame of billions of steps (a test's "run until done") saturates.
    constexpr double kMost = static_cast<double>(std::numeric_limits<int>::max());
    if (steps >= kMost) {
        carried_ = 0.0f;
        return std::numeric_limits<int>::max();
    }
    int whole = static_cast<int>(steps);
    carried_ = static_cast<float>(total - steps * static_cast<double>(stepMs_));
    // A remainder a hair below a whole step may round up to one as a float.
    if (carried_ >= stepMs_) {
        carried_ = 0.0f;
        ++whole;
    }
    return whole;
}

float StepCounter::afterDelay(float& delay, float dt)
{
    if (delay <= 0.0f) {
        const float early = -delay;
        delay = 0.0f;
        return dt + early;
    }
    delay -= dt;
    if (delay > 0.0f) return 0.0f;
    const float rest = -delay;
    delay = 0.0f;
    return rest;
}
