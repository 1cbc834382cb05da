// The mixer's ramps: note starts, stops and volume jumps must not click.
#include "XmTestSongs.h"
#include "media/xm/XmRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

TEST(XmMixer, NoteStartsStopsAndVolumeJumpsDoNotClick)
{
    XmModule m = xmtest::simpleSong(1, 10);
    // A low sine (130 Hz at C-4) whose own steps are small next to a click.
    m.instruments[0].samples[0] = xmtest::sineSample(64, 16, true, 30000);
    const XmCell rows[] = {
        {49, 1, 0, 0, 0},            // note on
        {0, 0, 0, 0xC, 0x00},        // volume 64 -> 0
        {0, 0, 0, 0xC, 0x40},        // 0 -> 64
        {49, 1, 0, 0, 0},            // retrigger mid-wave
        {0, 0, 0, 0xE, 0xC3},        // note cut
        {49, 1, 0, 0x9, 0x01},       // start at an offset, mid-wave
        {XmCell::kKeyOff, 0, 0, 0, 0},   // key-off without envelope: silent at once
        {49, 1, 0, 0xC, 0x40},
        {0, 0, 0, 0x8, 0x00},        // pan hard left
        {0, 0, 0, 0x8, 0xFF},        // and hard right
    };
    for (int r = 0; r < 10; ++r)
        m.patterns[0].at(r, 0) = rows[r];
    XmRenderer renderer(m);
    std::vector<float> out(2 * 10 * 6 * 882);
    renderer.renderFloat(out.data(), static_cast<int>(out.size() / 2));

    float peak = 0, step = 0;
    for (size_t i = 2; i < out.size(); ++i) {
        peak = std::max(peak, std::fabs(out[i]));
        step = std::max(step, std::fabs(out[i] - out[i - 2]));
    }
    ASSERT_GT(peak, 0.1f);
    // The sine alone moves at most 2 pi / 338 of its peak per frame; a click would jump by the peak.
    EXPECT_LT(step, 0.05f * peak);
}

TEST(XmMixer, PingPongLoopsPlayForwardThenBack)
{
    // A ramp 0..7 looped ping-pong over 2..5: 2 3 4 5 5 4 3 2, a cycle of 8
    // frames (a forward loop would repeat every 4), played at C-4 = 8363 Hz.
    XmModule m = xmtest::simpleSong(1, 4);
    XmSample& s = m.instruments[0].samples[0];
    s.pcm.clear();
    for (int i = 0; i < 8; ++i)
        s.pcm.push_back(static_cast<int16_t>(i * 1000));
    s.loop = XmSample::kPingPong;
    s.loopStart = 2;
    s.loopLength = 4;
    m.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    XmRenderer renderer(m);
    constexpr int kFrames = 44100 / 5;
    std::vector<float> out(2 * kFrames);
    renderer.renderFloat(out.data(), kFrames);
    // Skip the start (fade-in, and the run up to the loop); count cycles by rising crossings of the middle.
    float low = 1, high = 0;
    for (int i = 1000; i < kFrames; ++i) {
        low = std::min(low, out[2 * static_cast<size_t>(i)]);
        high = std::max(high, out[2 * static_cast<size_t>(i)]);
    }
    const float middle = (low + high) / 2;
    int cycles = 0;
    for (int i = 1001; i < kFrames; ++i)
        cycles += out[2 * static_cast<size_t>(i) - 2] < middle && out[2 * static_cast<size_t>(i)] >= middle;
    const double seconds = (kFrames - 1001) / 44100.0;
    EXPECT_NEAR(cycles, 8363.0 / 8 * seconds, 3);
    EXPECT_NEAR(low / high, 2.0f / 5.0f, 0.05f);
}

TEST(XmMixer, ASongEndsWithAReleaseNotADeadStop)
{
    // A sine held to the last row: at the song's end it is still sounding at
    // full level. What follows the end fades to silence in 150 to 300 ms,
    // its loudness falling from one 10 ms window to the next, with no step.
    XmModule m = xmtest::simpleSong(1, 8);
    m.instruments[0].samples[0] = xmtest::sineSample(64, 16, true, 30000);
    m.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    XmRenderer renderer(m);
    std::vector<int16_t> pcm;
    std::vector<int16_t> block(2 * 441);
    while (!renderer.ended() && pcm.size() < 2u * 10 * XmRenderer::kRate) {
        renderer.render(block.data(), 441);
        pcm.insert(pcm.end(), block.begin(), block.end());
    }
    ASSERT_TRUE(renderer.ended());
    renderer.render(block.data(), 441);
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](int16_t v) { return v == 0; })) << "silence after the release";

    const size_t end = static_cast<size_t>(renderer.songFrames());
    auto rms = [&](size_t from, size_t frames) {
        double sum = 0;
        for (size_t i = from; i < from + frames && i < pcm.size() / 2; ++i)
            sum += double(pcm[2 * i]) * pcm[2 * i];
        return std::sqrt(sum / double(frames));
    };
    const double before = rms(end - 441, 441);
    ASSERT_GT(before, 3000.0) << "the note sounds up to the end";
    size_t last = pcm.size() / 2;
    while (last > end && std::abs(pcm[2 * (last - 1)]) < 64)
        --last;
    const double releaseMs = double(last - end) * 1000 / XmRenderer::kRate;
    EXPECT_GE(releaseMs, 150.0);
    EXPECT_LE(releaseMs, 300.0);
    double previous = before * 1.01;
    for (size_t at = end; at + 441 <= last; at += 441) {
        const double now = rms(at, 441);
        EXPECT_LT(now, previous) << "at " << (at - end) * 1000 / XmRenderer::kRate << " ms into the release";
        previous = now;
    }
    // The sine moves at most 2 pi / 338 of its peak per frame; a click would jump by far more.
    int peak = 0, step = 0;
    for (size_t i = 2 * (end - 441); i + 2 < pcm.size(); i += 2) {
        peak = std::max(peak, std::abs(int(pcm[i])));
        step = std::max(step, std::abs(pcm[i + 2] - pcm[i]));
    }
    EXPECT_LT(step, 0.05 * peak);
}

}  // namespace
