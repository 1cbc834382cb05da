#pragma once
#include <cstdint>
#include <functional>

// Measures the time between frames on a tick counter.
class FrameTimer {
public:
    using Counter = std::function<std::uint64_t()>;
    // The longest step a frame passes on, in milliseconds: a stall or a slow
    // frame never makes the game jump further.
    static constexpr float kMaxStepMs = 30.0f;

    // Times with the platform's high-resolution counter.
    FrameTimer();
    // Times with another counter of the given rate (ticks per second).
    FrameTimer(Counter counter, std::uint64_t frequency);

    // Reads the counter; the time since the previous reading becomes the last frame time.
    void tick();
    // Starts measuring afresh from now.
    void restart();
    // The last frame time in milliseconds.
    float lastFrameMs() const { return lastMs_; }
    // The last frame time, at most kMaxStepMs.
    float step() const;

private:
    Counter counter_;
    std::uint64_t last_ = 0;
    float secondsPerTick_ = 0.0f;
    float lastMs_ = 0.0f;
};
