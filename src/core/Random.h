#pragma once
#include <cstdint>

// The game's pseudo-random generator: the classic linear congruential
// generator of the C runtime (seed * 214013 + 2531011, 15-bit results).
// There is no shared instance: whoever owns a random sequence owns its
// generator and hands it to what draws from it, so one seed replays a whole
// game and nothing else moves the game's sequence.
class Random {
public:
    explicit Random(uint32_t seed = 1) : state_(seed) {}

    // The current time in seconds: the seed of a sequence nobody chose.
    static uint32_t clockSeed();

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

private:
    uint32_t state_;
};
