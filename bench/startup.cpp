// The program's start-up up to the first frame of the main menu (intro
// picture, sound, game resources, menu resources, saved game), and its
// shutdown, on Mesa's software renderer. The target is under one second.
// Run it on a display, e.g.
//   xvfb-run -a -s "-screen 0 1600x1200x24" bench_startup
#include "core/Application.h"
#include "core/PropertyFile.h"
#include "ui/GameProgram.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// A player's folder with windowed settings, as on a desktop.
std::string stateFolder()
{
    const auto dir = std::filesystem::temp_directory_path() / ("tintra_bench_startup_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "data");
    PropertyFile settings;
    settings.setInt("m_is_full_screen_loaded", 0);
    settings.save((dir / "data" / "dx.cfg").string(), PropertyFile::kSettingsKey);
    return dir.string() + "/";
}

}  // namespace

static void BM_StartUpToMainMenu(benchmark::State& state)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::filesystem::current_path(TINTRA_GAME_DIR);
    const std::string folder = stateFolder();
    for (auto _ : state) {
        GameProgram program(folder);
        if (!program.startUp()) {
            state.SkipWithError("no display");
            break;
        }
        Application::instance()->runFrame();
        state.PauseTiming();
        program.shutDown();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_StartUpAndShutDown(benchmark::State& state)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::filesystem::current_path(TINTRA_GAME_DIR);
    const std::string folder = stateFolder();
    for (auto _ : state) {
        GameProgram program(folder);
        if (!program.startUp()) {
            state.SkipWithError("no display");
            break;
        }
        Application::instance()->runFrame();
        program.shutDown();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpAndShutDown)->Unit(benchmark::kMillisecond)->Iterations(5);
