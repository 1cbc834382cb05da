#pragma once
// The process's share of one processor core while the application runs its
// own frame loop, paced as for a player; shared by the benchmarks that
// measure it.
#include "core/Application.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>

namespace bench {

// CPU time of the whole process (the software renderer draws on threads of
// its own), in milliseconds.
inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs the frame loop for `seconds` of wall time once per iteration and
// reports the CPU share in percent of one core, the frames per second and
// whether the buffer swap kept the display's pace by itself.
inline void reportCpuShare(benchmark::State& state, Application& app, double seconds = 10.0)
{
    using Clock = std::chrono::steady_clock;
    double cpuMs = 0.0;
    double wallMs = 0.0;
    const std::uint64_t framesBefore = app.framePacer().framesPresented();
    for (auto _ : state) {
        const double cpuStart = processCpuMs();
        const Clock::time_point start = Clock::now();
        const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < end && app.runPass()) {}
        cpuMs += processCpuMs() - cpuStart;
        wallMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.counters["cpu_percent"] = benchmark::Counter(100.0 * cpuMs / wallMs);
    const auto frames = static_cast<double>(app.framePacer().framesPresented() - framesBefore);
    state.counters["fps"] = benchmark::Counter(1000.0 * frames / wallMs);
    state.counters["vsync"] = app.framePacer().synchronised() ? 1 : 0;
    state.counters["refresh_ms"] = app.framePacer().periodMs();
}

}  // namespace bench
