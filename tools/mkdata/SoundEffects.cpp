#include "SoundEffects.h"

#include "Synth.h"
#include "media/WavWriter.h"

#include <algorithm>
#include <cmath>

using namespace synth;

namespace {

constexpr double kRate = kSoundEffectRate;
constexpr double kPeak = 0.447;   // -7 dBFS: the effects sit with the music at its default volume

// One note of an effect. The tone is additive (partials) or, when fmIndex is
// set, a two-operator FM bell whose brightness dies away with fmTau.
struct Voice {
    double start = 0.0;        // seconds
    double hold = 0.2;         // seconds from start until the release begins
    double note = 69.0;        // MIDI note
    double gain = 1.0;
    std::vector<Partial> partials{{1, 1.0}};
    double fmRatio = 0.0;
    double fmIndex = 0.0;
    double fmTau = 0.1;
    double attack = 0.005;
    double tau = 0.0;          // exponential decay while held; 0 holds steady
    double release = 0.08;
    double glide = 0.0;        // semitones the pitch starts away from the note
    double glideTime = 0.03;
    double vibratoDepth = 0.0; // semitones
    double vibratoRate = 5.5;  // Hz
    double vibratoDelay = 0.15;
};

double envelope(const Voice& v, double t)
{
    if (t < 0.0)
        return 0.0;
    auto held = [&v](double u) {
        const double rise = std::min(1.0, u / v.attack);
        return v.tau > 0.0 ? rise * decay(u, v.tau) : rise;
    };
    if (t < v.hold)
        return held(t);
    return held(v.hold) * std::max(0.0, 1.0 - (t - v.hold) / v.release);
}

void render(std::vector<float>& buffer, const Voice& v)
{
    const size_t first = static_cast<size_t>(v.start * kRate);
    const size_t length = static_cast<size_t>((v.hold + v.release) * kRate) + 1;
    if (buffer.size() < first + length)
        buffer.resize(first + length, 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < length; ++i) {
        const double t = double(i) / kRate;
        double semis = v.note;
        if (v.glide != 0.0)
            semis += v.glide * std::max(0.0, 1.0 - t / v.glideTime);
        if (v.vibratoDepth > 0.0 && t > v.vibratoDelay)
            semis += v.vibratoDepth * std::min(1.0, (t - v.vibratoDelay) / 0.2) * std::sin(2 * kPi * v.vibratoRate * t);
        const double hz = noteHz(semis);
        double value;
        if (v.fmIndex > 0.0) {
            const double index = v.fmIndex * decay(t, v.fmTau);
            value = std::sin(2 * kPi * phase + index * std::sin(2 * kPi * v.fmRatio * phase));
        } else {
            value = 0.0;
            for (const Partial& p : v.partials)
                if (hz * p.harmonic < 0.45 * kRate)
                    value += p.amplitude * std::sin(2 * kPi * p.harmonic * phase);
        }
        buffer[first + i] += static_cast<float>(v.gain * envelope(v, t) * value);
        phase += hz / kRate;
        phase -= std::floor(phase);
    }
}

std::vector<float> mix(const std::vector<Voice>& voices)
{
    std::vector<float> buffer;
    for (const Voice& v : voices)
        render(buffer, v);
    return buffer;
}

// A chord of additive voices that share everything but the note.
void addChord(std::vector<Voice>& voices, Voice base, std::initializer_list<double> notes)
{
    for (double n : notes) {
        base.note = n;
        voices.push_back(base);
    }
}

// A run of notes of one voice, `spacing` seconds apart from `start` on.
void addLine(std::vector<Voice>& voices, Voice base, double start, double spacing, std::initializer_list<double> notes)
{
    for (double n : notes) {
        base.start = start;
        base.note = n;
        voices.push_back(base);
        start += spacing;
    }
}

// The clean-up every effect gets: no DC, no silent tail, soft edges, -7 dBFS.
std::vector<uint8_t> finish(std::vector<float> buffer, double fadeInMs = 2.0, double fadeOutMs = 15.0)
{
    removeDc(buffer, kRate);
    normalise(buffer, kPeak);
    trimTail(buffer, kRate, 0.002, 20.0);
    fadeEdges(buffer, kRate, fadeInMs, fadeOutMs);
    normalise(buffer, kPeak);
    return WavWriter::write(toPcm16(buffer), 1, static_cast<int>(kRate));
}

// A successful move: a soft bell that blooms upwards, a fifth above joining it.
std::vector<uint8_t> startPaint()
{
    Voice bell;
    bell.note = 79;   // G5
    bell.fmRatio = 2.0;
    bell.fmIndex = 1.1;
    bell.fmTau = 0.06;
    bell.attack = 0.008;
    bell.tau = 0.14;
    bell.hold = 0.4;
    bell.glide = -0.4;
    bell.glideTime = 0.04;
    Voice fifth = bell;
    fifth.start = 0.035;
    fifth.note = 86;   // D6
    fifth.gain = 0.45;
    fifth.hold = 0.33;
    Voice body;
    body.note = 67;    // G4
    body.partials = {{1, 1.0}, {2, 0.2}};
    body.attack = 0.012;
    body.tau = 0.18;
    body.hold = 0.4;
    body.gain = 0.35;
    return finish(mix({bell, fifth, body}));
}

// A refused colour: two soft, low, rounded thuds falling a semitone.
std::vector<uint8_t> wrongPaint()
{
    std::vector<Voice> voices;
    Voice thud;
    thud.note = 45;   // A2
    thud.partials = sawPartials(7, 1.2);
    thud.attack = 0.006;
    thud.tau = 0.07;
    thud.hold = 0.14;
    thud.release = 0.05;
    thud.glide = 2.0;
    thud.glideTime = 0.06;
    voices.push_back(thud);
    thud.start = 0.14;
    thud.note = 44;
    thud.hold = 0.18;
    thud.tau = 0.09;
    voices.push_back(thud);
    std::vector<float> buffer = mix(voices);
    OnePole soften(900.0, kRate);
    for (float& v : buffer)
        v = static_cast<float>(soften.lowPass(v));
    return finish(std::move(buffer));
}

// Level complete: a rising "da-da-da" pickup into a bright held major chord.
std::vector<uint8_t> levelComplete()
{
    std::vector<Voice> voices;
    Voice brass;
    brass.partials = sawPartials(10, 0.7);
    brass.attack = 0.012;
    brass.tau = 0.25;
    brass.hold = 0.08;
    brass.release = 0.04;
    brass.gain = 0.5;
    addLine(voices, brass, 0.0, 0.1, {67, 72, 76});   // G4 C5 E5
    brass.start = 0.3;
    brass.hold = 0.75;
    brass.tau = 0.0;
    brass.release = 0.35;
    brass.vibratoDepth = 0.12;
    brass.vibratoDelay = 0.2;
    brass.gain = 0.32;
    addChord(voices, brass, {72, 76, 79, 84});   // C major, C6 on top
    Voice sparkle;
    sparkle.start = 0.3;
    sparkle.note = 91;   // G6
    sparkle.fmRatio = 3.0;
    sparkle.fmIndex = 1.5;
    sparkle.fmTau = 0.1;
    sparkle.tau = 0.25;
    sparkle.hold = 0.8;
    sparkle.gain = 0.25;
    voices.push_back(sparkle);
    return finish(mix(voices));
}

// A life lost: a gentle descending minor line over a quiet A minor chord.
std::vector<uint8_t> lifeLost()
{
    std::vector<Voice> voices;
    Voice lead;
    lead.partials = squarePartials(9, 0.8);
    lead.attack = 0.02;
    lead.hold = 0.2;
    lead.release = 0.06;
    lead.gain = 0.5;
    addLine(voices, lead, 0.0, 0.22, {76, 72, 71});   // E5 C5 B4
    lead.start = 0.66;
    lead.note = 69;   // A4, sagging a little at the end
    lead.hold = 0.55;
    lead.release = 0.3;
    lead.vibratoDepth = 0.15;
    lead.vibratoDelay = 0.15;
    voices.push_back(lead);
    Voice pad;
    pad.partials = sawPartials(6, 1.5);
    pad.attack = 0.15;
    pad.hold = 1.0;
    pad.release = 0.45;
    pad.gain = 0.12;
    addChord(voices, pad, {57, 60, 64});   // A minor
    return finish(mix(voices));
}

// Game over: a falling line over iv - V - i in D minor, the last chord fading long.
std::vector<uint8_t> gameOver()
{
    std::vector<Voice> voices;
    Voice lead;
    lead.partials = {{1, 1.0}, {2, 0.35}, {3, 0.2}, {4, 0.08}};
    lead.attack = 0.03;
    lead.hold = 0.3;
    lead.release = 0.08;
    lead.gain = 0.45;
    lead.vibratoDepth = 0.1;
    addLine(voices, lead, 0.0, 0.36, {69, 67, 65, 64});   // A4 G4 F4 E4
    lead.start = 1.44;
    lead.note = 62;   // D4
    lead.hold = 1.1;
    lead.release = 0.7;
    lead.vibratoDelay = 0.3;
    voices.push_back(lead);

    Voice organ;
    organ.partials = {{1, 1.0}, {2, 0.5}, {4, 0.15}};
    organ.attack = 0.06;
    organ.release = 0.12;
    organ.gain = 0.14;
    struct Step { double start, hold; std::initializer_list<double> notes; };
    const Step steps[] = {
        {0.0, 0.66, {50, 53, 57}},            // D minor
        {0.72, 0.66, {46, 50, 55}},           // G minor over B flat
        {1.08, 0.3, {45, 49, 52}},            // A major
        {1.44, 1.2, {38, 50, 53, 57}},        // D minor, low D under it
    };
    for (const Step& s : steps) {
        organ.start = s.start;
        organ.hold = s.hold;
        organ.release = s.start > 1.4 ? 0.9 : 0.12;
        addChord(voices, organ, s.notes);
    }
    return finish(mix(voices), 3.0, 60.0);
}

// A bonus: a quick rising run of glassy bells and a few high glints after it.
std::vector<uint8_t> bonus()
{
    std::vector<Voice> voices;
    Voice bell;
    bell.fmRatio = 3.5;
    bell.fmIndex = 1.3;
    bell.fmTau = 0.08;
    bell.attack = 0.003;
    bell.tau = 0.18;
    bell.hold = 0.5;
    bell.gain = 0.5;
    addLine(voices, bell, 0.0, 0.045, {84, 88, 91, 96, 100});   // C6 E6 G6 C7 E7
    bell.fmRatio = 2.0;
    bell.fmIndex = 0.6;
    bell.tau = 0.09;
    bell.hold = 0.3;
    bell.gain = 0.22;
    addLine(voices, bell, 0.26, 0.07, {103, 98, 105, 100});
    return finish(mix(voices), 1.0, 30.0);
}

// A button click: a very short band-passed tick with a soft tonal core.
std::vector<uint8_t> buttonClick()
{
    const size_t length = static_cast<size_t>(0.04 * kRate);
    std::vector<float> buffer(length);
    Noise noise(0xC11C);
    BandPass band(2600.0, 1.5, kRate);
    for (size_t i = 0; i < length; ++i) {
        const double t = double(i) / kRate;
        const double tick = band.process(noise.next()) * decay(t, 0.003);
        const double tone = 0.6 * std::sin(2 * kPi * 1500.0 * t) * decay(t, 0.006);
        buffer[i] = static_cast<float>(tick + tone);
    }
    return finish(std::move(buffer), 0.4, 8.0);
}

}  // namespace

std::vector<std::pair<std::string, std::vector<uint8_t>>> makeSoundEffects()
{
    return {
        {"wav/start_paint.wav", startPaint()},
        {"wav/wrong_paint.wav", wrongPaint()},
        {"wav/lev_complete.wav", levelComplete()},
        {"wav/life_lost.wav", lifeLost()},
        {"wav/game_over.wav", gameOver()},
        {"wav/bonus.wav", bonus()},
        {"wav/btn_click.wav", buttonClick()},
    };
}
