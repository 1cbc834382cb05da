/*
 * Converts counter ticks into milliseconds. tick() measures from the previous reading, restart()
 * starts from now, and step() caps the result.
 */
#include "core/FrameTimer.h"

#include "platform/Clock.h"

#include <algorithm>

FrameTimer::FrameTimer() : FrameTimer(platform::Clock::counter, platform::Clock::frequency()) {}

FrameTimer::FrameTimer(Counter counter, std::uint64_t frequency)
    : counter_(std::move(counter)), secondsPerTick_(frequency ? 1.0f / static_cast<float>(frequency) : 0.0f)
{
    restart();
}

void FrameTimer::restart() { last_ = counter_(); }

void FrameTimer::tick()
{
    std::uint64_t now = counter_();
    // Unsigned difference: a counter that wraps still gives the right step.
    std::uint64_t ticks = now - last_;
    last_ = now;
    // For example, 1,000,000 ticks at 10 MHz give 1e6 × 1e-7 × 1000 = 100 ms, which step() caps to
    // 30.
    lastMs_ = static_cast<float>(static_cast<double>(ticks) * secondsPerTick_ * 1000.0);
}

float FrameTimer::step() const { return std::min(lastMs_, kMaxStepMs); }
