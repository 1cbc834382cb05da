// Time from CSoundManager::play to the moment the mixer has put the first
// sample of the effect into the output, on OpenAL Soft's wave back end
// (which mixes in real time). Target: under 30 ms.
#include "../tests/sound/WavFixture.h"
#include "../tests/soundwave/WaveBackEnd.h"
#include "media/CSoundManager.h"
#include "platform/AudioDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// One poll: the wall time, and how many frames the device clock says have been mixed.
struct Poll {
    Clock::time_point when;
    int64_t mixedFrames;
};

void BM_EffectLatency(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / ("tintra-latency-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string output = (dir / "out.wav").string();
    const std::string effect = (dir / "click.wav").string();
    wavebackend::configure((dir / "alsoft.conf").string(), output);
    wavfixture::writeFile(effect, wavfixture::pcmWav(1, 16, 22050, wavfixture::tone(1000, 22050, 2205, 0.5)));

    double worst = 0, total = 0;
    int64_t period = 0;
    int runs = 0;
    for (auto _ : state) {
        std::vector<Poll> polls;
        Clock::time_point pressed;
        {
            CSoundManager sm;
            if (!sm.init() || !sm.load(effect, CSoundManager::kButtonClick)) {
                state.SkipWithError("no wave device");
                break;
            }
            // Clicks come at any moment of the mixer's cycle.
            std::this_thread::sleep_for(std::chrono::microseconds(2000 + (runs * 3700) % 23000));
            pressed = Clock::now();
            sm.play(CSoundManager::kButtonClick);
            // Polls for 80 ms every 200 µs. Nanoseconds times kRate over 1e9 gives the frames
            // mixed.
            while (Clock::now() - pressed < std::chrono::milliseconds(80)) {
                polls.push_back({Clock::now(), AudioDevice::clockNanoseconds() * wavebackend::kRate / 1000000000});
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }   // the manager goes: the last user closes the device, completing the file

        wavebackend::Channels out;
        // first is the index of the click's first audible frame in the left channel, or -1 when
        // the file could not be read.
        const long first = wavebackend::readOutput(output, out) ? wavebackend::firstAudible(out.left) : -1;
        // The first poll whose mixed count passes that frame is taken as the moment the click
        // reached the output. Its precision is bounded by the polling step and the mixer's block.
        auto mixed = std::find_if(polls.begin(), polls.end(), [&](const Poll& p) { return p.mixedFrames > first; });
        if (first < 0 || polls.empty() || polls.front().mixedFrames < 0 || mixed == polls.end()) {
            state.SkipWithError("the effect never reached the output");
            break;
        }
        // The largest jump between consecutive polls, across all runs, measures the mixer's block
        // and is reported in milliseconds.
        for (size_t i = 1; i < polls.size(); ++i)
            period = std::max(period, polls[i].mixedFrames - polls[i - 1].mixedFrames);
        const double seconds = std::chrono::duration<double>(mixed->when - pressed).count();
        // With manual time, each iteration's reported time is this latency.
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        total += seconds;
        ++runs;
    }
    // Reached after a break as well, so the scratch folder is removed either way.
    std::filesystem::remove_all(dir);
    if (runs > 0) {
        state.counters["mean_ms"] = total / runs * 1000;
        state.counters["worst_ms"] = worst * 1000;
        state.counters["mix_period_ms"] = static_cast<double>(period) * 1000 / wavebackend::kRate;
    }
}
BENCHMARK(BM_EffectLatency)->UseManualTime()->Iterations(25)->Unit(benchmark::kMillisecond);

}
