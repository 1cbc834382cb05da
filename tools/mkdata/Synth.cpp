/*
 * Signal building blocks for the effects: pitch conversion, harmonic recipes for additive tones,
 * an envelope, seeded noise, one-pole and band-pass filters, and whole-buffer passes. Noise and
 * the filters keep state between calls, so each instance should process a single stream in order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Equal temperament from A4: note 69 gives 440 Hz and 81 gives 880 Hz.
double noteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

double additive(const std::vector<Partial>& partials, double phase)
{
    double v = 0.0;
    for (const Partial& p : partials)
        v += p.amplitude * std::sin(2.0 * kPi * p.harmonic * phase);
    return v;
}

// Amplitude is k^-(1 + tilt), so with tilt 1 the second harmonic gets 0.25.
std::vector<Partial> sawPartials(int count, double tilt)
{
    std::vector<Partial> out;
    for (int k = 1; k <= count; ++k)
        out.push_back({double(k), 1.0 / k * std::pow(k, -tilt)});
    return out;
}

// Only odd harmonics up to count, so count 9 yields 1, 3, 5, 7 and 9.
std::vector<Partial> squarePartials(int count, double tilt)
{
    std::vector<Partial> out;
    for (int k = 1; k <= count; k += 2)
        out.push_back({double(k), 1.0 / k * std::pow(k, -tilt)});
    return out;
}

// The sin(pi k duty) factor silences every harmonic that is a multiple of 1/duty; duty 0.5 leaves
// only the odd ones.
std::vector<Partial> pulsePartials(int count, double duty, double tilt)
{
    std::vector<Partial> out;
    for (int k = 1; k <= count; ++k)
        out.push_back({double(k), std::sin(kPi * k * duty) / k * std::pow(k, -tilt)});
    return out;
}

double Adsr::at(double t, double hold) const
{
    auto held = [this](double u) {
        if (u < attack)
            return u / attack;
        if (u < attack + decay)
            return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    // After hold the level falls linearly to zero over release seconds, starting from whatever
    // attack or decay had reached at hold.
    if (t < 0.0)
        return 0.0;
    if (t < hold)
        return held(t);
    return held(hold) * std::max(0.0, 1.0 - (t - hold) / release);
}

double decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

double Noise::next()
{
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits of the state divided by 2^23 span [0, 2), so the result lies in [-1, 1).
    return static_cast<double>(state_ >> 8) / double(1u << 23) - 1.0;
}

OnePole::OnePole(double cutoffHz, double rate) : a_(1.0 - std::exp(-2.0 * kPi * cutoffHz / rate)) {}

double OnePole::lowPass(double x)
{
    y_ += a_ * (x - y_);
    return y_;
}

BandPass::BandPass(double centreHz, double q, double rate)
{
    const double w0 = 2.0 * kPi * centreHz / rate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w0) / a0;
    a2_ = (1.0 - alpha) / a0;
}

double BandPass::process(double x)
{
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void removeDc(std::vector<float>& buffer, double rate)
{
    if (buffer.empty())
        return;
    double mean = 0.0;
    for (float v : buffer)
        mean += v;
    mean /= double(buffer.size());
    OnePole drift(20.0, rate);
    for (float& v : buffer)
        v = static_cast<float>(drift.highPass(v - mean));
}

void fadeEdges(std::vector<float>& buffer, double rate, double inMs, double outMs)
{
    const size_t n = buffer.size();
    const size_t in = std::min(n, static_cast<size_t>(rate * inMs / 1000.0));
    const size_t out = std::min(n, static_cast<size_t>(rate * outMs / 1000.0));
    for (size_t i = 0; i < in; ++i)
        buffer[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * double(i) / double(in)));
    for (size_t i = 0; i < out; ++i)
        buffer[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * double(i) / double(out)));
}

void normalise(std::vector<float>& buffer, double peak)
{
    float top = 0.0f;
    for (float v : buffer)
        top = std::max(top, std::fabs(v));
    // A silent buffer is left as it is rather than divided by zero.
    if (top <= 0.0f)
        return;
    const float gain = static_cast<float>(peak / top);
    for (float& v : buffer)
        v *= gain;
}

void trimTail(std::vector<float>& buffer, double rate, double floor, double tailMs)
{
    size_t last = 0;
    for (size_t i = 0; i < buffer.size(); ++i)
        if (std::fabs(buffer[i]) > floor)
            last = i;
    // Keeps tailMs past the last sample louder than floor; if no sample is louder, only the first
    // tailMs remain, 441 samples for 20 ms at 22050 Hz.
    buffer.resize(std::min(buffer.size(), last + static_cast<size_t>(rate * tailMs / 1000.0)));
}

std::vector<int16_t> toPcm16(const std::vector<float>& buffer)
{
    std::vector<int16_t> out(buffer.size());
    for (size_t i = 0; i < buffer.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(buffer[i] * 32767.0f, -32768.0f, 32767.0f)));
    return out;
}

}  // namespace synth
