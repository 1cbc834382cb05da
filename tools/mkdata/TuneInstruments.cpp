#include "TuneInstruments.h"

#include <algorithm>
#include <cmath>

using namespace synth;

namespace tunes {
namespace {

// A sample played at note C-4 runs at this rate (XM's middle C), so a sample
// made at 8363 * 2^(r/12) Hz needs relative note r to sound as made.
constexpr double kMiddleCRate = 8363.0;

double rateFor(int relativeNote) { return kMiddleCRate * std::pow(2.0, relativeNote / 12.0); }

XmSample sampleFrom(std::vector<float> wave, const char* name, int relativeNote)
{
    normalise(wave, 0.9);
    XmSample s;
    s.name = name;
    s.pcm = toPcm16(wave);
    s.sixteenBit = true;
    s.relativeNote = static_cast<int8_t>(relativeNote);
    return s;
}

// A looped sample of `cycles` cycles of `cycleFrames` frames. `detune` adds two
// copies of the partials running one cycle more and one less over the loop,
// which beat slowly like a chorus; the loop still closes exactly.
XmSample loopedWave(const std::vector<Partial>& partials, int cycleFrames, int cycles, bool detune, const char* name)
{
    const int frames = cycleFrames * cycles;
    std::vector<float> wave(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double pos = double(i) / frames;   // 0..1 over the whole loop
        double v = additive(partials, pos * cycles);
        if (detune)
            v += 0.8 * additive(partials, pos * (cycles + 1) + 0.31) + 0.8 * additive(partials, pos * (cycles - 1) + 0.67);
        wave[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    // C-4 must sound at middle C (about 261.6 Hz): a 32-frame cycle needs no shift.
    const int relative = static_cast<int>(std::lround(12.0 * std::log2(cycleFrames / 32.0)));
    XmSample s = sampleFrom(std::move(wave), name, relative);
    s.loop = XmSample::kForward;
    s.loopStart = 0;
    s.loopLength = static_cast<uint32_t>(frames);
    return s;
}

// One cycle of a two-operator FM tone: a bell-like pluck once enveloped.
std::vector<Partial> bellCycle(double ratio, double index)
{
    // The harmonics of sin(x + I sin(r x)), measured over one cycle (r whole,
    // so the cycle closes); harmonics above the 16th are left out so that high
    // notes do not alias.
    std::vector<Partial> out;
    const int n = 256;
    for (int k = 1; k <= 16; ++k) {
        double re = 0.0, im = 0.0;
        for (int i = 0; i < n; ++i) {
            const double x = 2 * kPi * i / n;
            const double v = std::sin(x + index * std::sin(ratio * x));
            re += v * std::cos(k * x);
            im += v * std::sin(k * x);
        }
        const double amp = 2.0 * std::sqrt(re * re + im * im) / n;
        if (amp > 0.01)
            out.push_back({double(k), amp * (im >= 0 ? 1.0 : -1.0)});
    }
    return out;
}

XmEnvelope envelope(std::vector<XmEnvelopePoint> points)
{
    XmEnvelope e;
    e.points = std::move(points);
    e.enabled = true;
    return e;
}

XmInstrument instrument(const char* name, XmSample sample, uint8_t volume)
{
    XmInstrument ins;
    ins.name = name;
    sample.volume = volume;
    ins.samples.push_back(std::move(sample));
    return ins;
}

XmInstrument kick(double pitch)
{
    constexpr int kRelative = 12;
    const double rate = rateFor(kRelative);
    const size_t frames = static_cast<size_t>(0.32 * rate);
    std::vector<float> wave(frames);
    Noise noise(0xB00D);
    double phase = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double hz = pitch * (46.0 + 120.0 * decay(t, 0.03));
        phase += hz / rate;
        wave[i] = static_cast<float>(std::sin(2 * kPi * phase) * decay(t, 0.12) + 0.25 * noise.next() * decay(t, 0.002));
    }
    fadeEdges(wave, rate, 0.0, 20.0);
    return instrument("kick", sampleFrom(std::move(wave), "kick", kRelative), 56);
}

XmInstrument snare()
{
    constexpr int kRelative = 24;
    const double rate = rateFor(kRelative);
    const size_t frames = static_cast<size_t>(0.24 * rate);
    std::vector<float> wave(frames);
    Noise noise(0x5AE);
    OnePole bright(1800.0, rate);
    OnePole soft(9000.0, rate);
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double body = 0.55 * std::sin(2 * kPi * 190.0 * t) * decay(t, 0.045) + 0.3 * std::sin(2 * kPi * 340.0 * t) * decay(t, 0.03);
        const double rattle = soft.lowPass(bright.highPass(noise.next())) * decay(t, 0.065);
        wave[i] = static_cast<float>(body + 0.9 * rattle);
    }
    fadeEdges(wave, rate, 0.0, 20.0);
    return instrument("snare", sampleFrom(std::move(wave), "snare", kRelative), 40);
}

XmInstrument hat(bool open)
{
    constexpr int kRelative = 24;
    const double rate = rateFor(kRelative);
    const double tau = open ? 0.11 : 0.016;
    const size_t frames = static_cast<size_t>((open ? 0.4 : 0.07) * rate);
    std::vector<float> wave(frames);
    Noise noise(open ? 0x0BE7 : 0xC105);
    OnePole first(6500.0, rate), second(6500.0, rate);
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        wave[i] = static_cast<float>(second.highPass(first.highPass(noise.next())) * decay(t, tau));
    }
    fadeEdges(wave, rate, 0.0, open ? 40.0 : 10.0);
    const char* name = open ? "open hat" : "hat";
    return instrument(name, sampleFrom(std::move(wave), name, kRelative), open ? 22 : 26);
}

}  // namespace

std::vector<XmInstrument> makeInstruments(const TuneSound& sound)
{
    std::vector<XmInstrument> out;

    XmInstrument lead = instrument("lead", loopedWave(sound.lead, 64, 1, false, "lead"), sound.leadVolume);
    lead.volumeEnvelope = envelope({{0, 0}, {3, 64}, {14, 50}, {40, 46}});
    lead.volumeEnvelope.sustain = true;
    lead.volumeEnvelope.sustainPoint = 3;
    lead.fadeout = sound.leadFadeout;
    lead.vibratoType = 0;
    lead.vibratoSweep = 0x30;
    lead.vibratoDepth = sound.leadVibratoDepth;
    lead.vibratoRate = 0x0C;
    out.push_back(std::move(lead));

    XmInstrument bell = instrument("bell", loopedWave(bellCycle(sound.bellRatio, sound.bellIndex), 64, 1, false, "bell"), 40);
    bell.volumeEnvelope = envelope({{0, 64}, {6, 40}, {24, 18}, {64, 6}, {120, 0}});
    bell.fadeout = 0x600;
    out.push_back(std::move(bell));

    XmInstrument bass = instrument("bass", loopedWave(sound.bass, 256, 1, false, "bass"), 48);
    bass.volumeEnvelope = envelope({{0, 64}, {8, 50}, {40, 40}});
    bass.volumeEnvelope.sustain = true;
    bass.volumeEnvelope.sustainPoint = 2;
    bass.fadeout = 0x900;
    out.push_back(std::move(bass));

    // The pad swells in and then breathes gently on a looped envelope.
    XmInstrument pad = instrument("pad", loopedWave(sound.pad, 64, 128, true, "pad"), sound.padVolume);
    pad.volumeEnvelope = envelope({{0, 0}, {24, 44}, {48, 56}, {80, 46}, {112, 56}});
    pad.volumeEnvelope.loop = true;
    pad.volumeEnvelope.loopStart = 2;
    pad.volumeEnvelope.loopEnd = 4;
    pad.fadeout = 0x180;
    out.push_back(std::move(pad));

    out.push_back(kick(sound.kickPitch));
    out.push_back(snare());
    out.push_back(hat(false));
    out.push_back(hat(true));
    return out;
}

}  // namespace tunes
