// Peak memory of the whole program with each picture set: start-up to the
// main menu in a window of 800 x 600 (the main set) or 1600 x 1200 (the set
// drawn at twice the pixels), a hundred menu frames, then a game on the
// widest board for a hundred frames. Each run is a child process of its own,
// so its peak resident size (counter peak_rss_mb) is its own. Targets: under
// 200 MB with the main set, under 300 MB with the finer one. Run it on a
// display large enough for the window, e.g.
//   xvfb-run -a -s "-screen 0 1600x1200x24" bench_memory
#include "core/Application.h"
#include "core/PropertyFile.h"
#include "core/Random.h"
#include "game/GameScreen.h"
#include "media/PictureSet.h"
#include "platform/MessageBox.h"
#include "menus/GameProgram.h"
#include "rules/HighScoreTable.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kWidestLevel = 89;
constexpr int kFrames = 100;

// A player's folder with a window of this size at the desktop's corner.
std::string stateFolder(int width, int height)
{
    const auto dir = std::filesystem::temp_directory_path() / ("tintra_bench_memory_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "data");
    PropertyFile settings;
    settings.setInt("m_is_full_screen_loaded", 0);
    settings.setInt("m_window_width", width);
    settings.setInt("m_window_height", height);
    settings.setInt("x", 0);
    settings.setInt("y", 0);
    settings.setInt("m_hints", 0);
    settings.save((dir / "data" / "dx.cfg").string(), PropertyFile::kSettingsKey);
    return dir.string() + "/";
}

// The child: the program's run; exits with the picture set in use, or 0
// when the program did not start.
[[noreturn]] void run(const std::string& folder)
{
    MessageBox::setHandler([](const std::string&, const std::string&) {});
    std::filesystem::current_path(TINTRA_GAME_DIR);
    int set = 0;
    {
        GameProgram program(folder);
        if (program.startUp()) {
            Application* app = program.application();
            for (int i = 0; i < kFrames; ++i) app->runFrame();
            HighScoreTable scores;
            Random random(kWidestLevel);
            GameScreen game(GameScreen::kClassic, &scores, random, *program.gameResources(), program.settings(),
                            *program.ui());
            app->pushScreen(&game);
            game.restartAtLevel(kWidestLevel);
            for (int i = 0; i < kFrames; ++i) app->runFrame();
            app->removeScreen(&game);
            set = program.pictures().scale();
        }
        program.shutDown();
    }
    _exit(set);
}

void BM_PeakMemory(benchmark::State& state)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
    const std::string folder = stateFolder(width, height);
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) run(folder);
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) == 0) {
            state.SkipWithError("the program did not run (no display?)");
            break;
        }
        state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["picture_set"] = WEXITSTATUS(status);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

// The program never starts its video system in this process, only in the children.
BENCHMARK(BM_PeakMemory)->Arg(800)->Arg(1600)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
