// Rendering speed of the music replayer and mixer: 60 s of a busy 32-channel
// song (every channel sounding, with slides, vibrato and envelopes). The
// counter "audio_s_per_cpu_s" is seconds of music made per second of CPU;
// the target is at least 1000.
#include "media/xm/XmRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Builds the song in memory: one pattern of 64 rows by 32 channels, played eight times, and four
// looped sine-wave instruments. Rendering 60 s fits inside the song, so the renderer must not
// report it ended.
XmModule busySong()
{
    XmModule m;
    m.name = "mixer benchmark";
    m.channels = 32;
    m.speed = 6;
    m.bpm = 125;
    // 512 rows at 120 ms last 61.44 s.
    m.orders.assign(8, 0);   // 8 x 64 rows of 120 ms: just over a minute
    XmPattern& p = m.patterns.emplace_back(64, 32);
    const uint8_t effects[][2] = {{0x4, 0x46}, {0xA, 0x01}, {0x0, 0x37}, {0x1, 0x01}, {0x7, 0x44}, {0x0, 0x00}};
    for (int row = 0; row < 64; ++row) {
        for (int c = 0; c < 32; ++c) {
            XmCell& cell = p.at(row, c);
            // Each channel gets a new note every 8 rows, staggered by channel. For example,
            // channel 3 triggers on rows 5, 13, 21 and so on. Notes fall in 25..72, and the
            // instruments 1..4 match the four built below.
            if ((row + c) % 8 == 0) {
                cell.note = static_cast<uint8_t>(25 + (row * 7 + c * 5) % 48);
                cell.instrument = static_cast<uint8_t>(1 + c % 4);
            }
            // Every cell carries an effect, with or without a note. A channel keeps one table
            // entry for four rows, and neighbouring channels are offset by one entry. For example,
            // row 9 on channel 2 gives (2 + 2) % 6 = 4, the fifth entry.
            const auto& e = effects[static_cast<size_t>((row / 4 + c) % 6)];
            cell.effect = e[0];
            cell.param = e[1];
        }
    }
    for (int i = 0; i < 4; ++i) {
        XmInstrument& ins = m.instruments.emplace_back();
        XmSample& s = ins.samples.emplace_back();
        // Periods are 32, 48, 64 and 80 frames, and each sample holds 64 of them. The fundamental
        // plus its third harmonic peak at no more than 15000, within int16.
        const int period = 32 + 16 * i;
        for (int f = 0; f < period * 64; ++f)
            s.pcm.push_back(static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * f / period)
                                                 + 3000 * std::sin(6 * std::numbers::pi * f / period)));
        s.sixteenBit = true;
        // Odd instruments loop ping-pong and even ones forward. The loop skips the first 8 periods
        // and runs 56 more, up to the sample's end. For example, with period 32 the loop starts at
        // 256 and is 1792 long, ending at 2048.
        s.loop = i % 2 ? XmSample::kPingPong : XmSample::kForward;
        s.loopStart = static_cast<uint32_t>(period * 8);
        s.loopLength = static_cast<uint32_t>(period * 56);
        ins.volumeEnvelope.points = {{0, 64}, {20, 40}, {60, 48}};
        ins.volumeEnvelope.enabled = true;
        ins.vibratoDepth = 4;
        ins.vibratoRate = 20;
    }
    return m;
}

// The song is built once, outside the timed loop. The buffer has room for two samples per frame of
// one block.
void BM_Render60s(benchmark::State& state)
{
    const XmModule song = busySong();
    constexpr int kFrames = 60 * XmRenderer::kRate;
    constexpr int kBlock = 884;
    std::vector<int16_t> pcm(2 * kBlock);
    for (auto _ : state) {
        // Each iteration renders from a fresh copy of the song, so every run starts at its first
        // row.
        XmRenderer renderer{XmModule(song)};
        int sounding = 0;
        for (int done = 0; done < kFrames; done += kBlock) {
            renderer.render(pcm.data(), kBlock);
            // Keeps the peak number of active voices over all blocks. The check below needs that
            // peak to reach 32 and the song still running after the last block.
            sounding = std::max(sounding, renderer.mixer().activeSlots());
        }
        benchmark::DoNotOptimize(pcm.data());
        if (renderer.ended() || sounding < 32)
            state.SkipWithError("the song did not keep 32 voices busy for 60 s");
    }
    // As a rate, the counter is divided by the measured time. For example, one iteration taking 50
    // ms gives 60 / 0.05 = 1200.
    state.counters["audio_s_per_cpu_s"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Render60s)->Unit(benchmark::kMillisecond);

}  // namespace
