#pragma once
#include <cstdint>

// The game's one pseudo-random generator: the classic linear congruential
// generator of the C runtime (seed * 214013 + 2531011, 15-bit results).
// Every random draw of the rules and of the scrambler goes through the shared
// instance, so one seed replays a whole game.
class Random {
public:
    explicit Random(uint32_t seed = 1) : state_(seed) {}

    // Restarts the sequence from this seed.
    void seed(uint32_t seed) { state_ = seed; }
    // Next value in 0..32767.
    int next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }
    // Current internal state (for saving or comparing sequences).
    uint32_t state() const { return state_; }

    // The process-wide generator (seeded from the clock at start-up).
    static Random& shared();
    // Seeds the shared generator from the current time.
    static void seedFromClock();

private:
    uint32_t state_;
};

// Draw from the shared generator: the equivalent of the C runtime's rand().
inline int gameRand() { return Random::shared().next(); }
