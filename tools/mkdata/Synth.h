#pragma once
// Small synthesis kit for the game's sound effects and the samples of its
// tunes: oscillators, envelopes, filters and the clean-up every sound gets
// (no DC, soft edges, a fixed peak). Everything is plain float maths on
// vectors, so the same program always makes the same samples.
#include <cstdint>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;

// Frequency of a MIDI-style note number (69 = A 440 Hz).
double noteHz(double midiNote);

// One partial of an additive tone: harmonic number (1 = fundamental) and amplitude.
struct Partial {
    double harmonic;
    double amplitude;
};

// Value at phase 0..1 of the additive waveform made of these partials (sine phase).
double additive(const std::vector<Partial>& partials, double phase);

// Band-limited saw (1/k) or square (odd 1/k) partial lists with `count` harmonics,
// each amplitude further multiplied by k^-tilt (tilt > 0 darkens the sound).
std::vector<Partial> sawPartials(int count, double tilt = 0.0);
std::vector<Partial> squarePartials(int count, double tilt = 0.0);
// Pulse of the given duty cycle (0..1) with `count` harmonics.
std::vector<Partial> pulsePartials(int count, double duty, double tilt = 0.0);

// Attack-decay-sustain-release envelope in seconds; the note is held for `hold`
// seconds (attack and decay included) and then released.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
    // Level 0..1 at time t after the note started.
    double at(double t, double hold) const;
};

// Exponential decay: 1 at t = 0, 1/e after `tau` seconds.
double decay(double t, double tau);

// Deterministic white noise in -1..1 (a fixed linear congruential sequence).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double next();

private:
    uint32_t state_;
};

// One-pole low-pass and high-pass filters, cut-off in Hz.
class OnePole {
public:
    OnePole(double cutoffHz, double rate);
    double lowPass(double x);
    double highPass(double x) { return x - lowPass(x); }

private:
    double a_;
    double y_ = 0.0;
};

// Resonant two-pole band-pass (constant peak gain), centre in Hz.
class BandPass {
public:
    BandPass(double centreHz, double q, double rate);
    double process(double x);

private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Removes the mean and any slow drift (a 20 Hz high-pass run forwards).
void removeDc(std::vector<float>& buffer, double rate);
// Fades the first and last milliseconds in and out with raised-cosine ramps.
void fadeEdges(std::vector<float>& buffer, double rate, double inMs, double outMs);
// Scales the buffer so that its largest magnitude equals `peak` (0..1).
void normalise(std::vector<float>& buffer, double peak);
// Cuts the buffer after the last value louder than `floor`, keeping `tailMs`.
void trimTail(std::vector<float>& buffer, double rate, double floor, double tailMs);
// Rounds to signed 16-bit with clipping.
std::vector<int16_t> toPcm16(const std::vector<float>& buffer);

}  // namespace synth
