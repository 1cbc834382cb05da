// The program's start-up up to the first frame of the main menu (intro
// picture, sound, game resources, menu resources, saved game), and its
// shutdown, on Mesa's software renderer, in a window of 800 x 600 (the main
// picture set) and of 1600 x 1200 (the set drawn at twice the pixels). The
// target is under one second with either. BM_MainMenuCpuShare runs the main
// menu's frame loop for 10 s as a player's and reports the process's share of
// one core (target: at most 35 %). BM_QuitWhileTheMusicPlays times the end
// from the player's Quit (target: at most half a second). Run it on a display, e.g.
//   xvfb-run -a -s "-screen 0 1600x1200x24" bench_startup
#include "CpuShare.h"
#include "core/Application.h"
#include "core/PropertyFile.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "menus/GameProgram.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Every run draws on Mesa's software renderer and, without a sound server,
// plays its music to OpenAL's null device. OpenAL reads its back end once per
// process, so each benchmark asks for the same one before the first of them
// opens a device: the quit's fade is measured also when it runs after the others.
void useSoftwareDevices()
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
}

// A player's folder with windowed settings, as on a desktop, the window
// `width` pixels wide. A sound the data lacks must not stop the run behind a
// message box.
std::string stateFolder(int width)
{
    MessageBox::setHandler([](const std::string&, const std::string&) {});
    const auto dir = std::filesystem::temp_directory_path() / ("tintra_bench_startup_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "data");
    PropertyFile settings;
    settings.setInt("m_is_full_screen_loaded", 0);
    settings.setInt("m_window_width", width);
    settings.setInt("m_window_height", width * 3 / 4);
    settings.setInt("x", 0);
    settings.setInt("y", 0);
    settings.save((dir / "data" / "dx.cfg").string(), PropertyFile::kSettingsKey);
    return dir.string() + "/";
}

}  // namespace

// Start-up to the first frame of the main menu; with shutDownTimed the
// shutdown (storing the three state files) counts too.
static void startUpAndShutDown(benchmark::State& state, bool shutDownTimed)
{
    useSoftwareDevices();
    std::filesystem::current_path(TINTRA_GAME_DIR);
    const std::string folder = stateFolder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GameProgram program(folder);
        if (!program.startUp()) {
            state.SkipWithError("no display");
            break;
        }
        program.application()->runFrame();
        if (!shutDownTimed) state.PauseTiming();
        program.shutDown();
        if (!shutDownTimed) state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}

static void BM_StartUpToMainMenu(benchmark::State& state) { startUpAndShutDown(state, false); }
BENCHMARK(BM_StartUpToMainMenu)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_StartUpAndShutDown(benchmark::State& state) { startUpAndShutDown(state, true); }
BENCHMARK(BM_StartUpAndShutDown)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond)->Iterations(5);

// The process's share of a core over 10 s of the frame loop at the main
// menu, paced as for a player (target: at most 35 % of one core).
static void BM_MainMenuCpuShare(benchmark::State& state)
{
    useSoftwareDevices();
    std::filesystem::current_path(TINTRA_GAME_DIR);
    const std::string folder = stateFolder(800);
    {
        GameProgram program(folder);
        if (!program.startUp()) {
            state.SkipWithError("no display");
        } else {
            // The frames must run as in the foreground: a window in the background sleeps.
            platform::Event focus;
            focus.type = platform::Event::Type::FocusGained;
            platform::Events::inject(focus);
            bench::reportCpuShare(state, *program.application());
            program.shutDown();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MainMenuCpuShare)->Unit(benchmark::kSecond)->Iterations(1);

// From the player's Quit to the program's end while the menu's tune plays:
// the music fades out, the three state files are stored and everything is
// let go (target: at most half a second). The tune gets two seconds to be
// under way first.
static void BM_QuitWhileTheMusicPlays(benchmark::State& state)
{
    useSoftwareDevices();
    std::filesystem::current_path(TINTRA_GAME_DIR);
    const std::string folder = stateFolder(800);
    for (auto _ : state) {
        state.PauseTiming();
        GameProgram program(folder);
        if (!program.startUp()) {
            state.SkipWithError("no display");
            break;
        }
        Application& app = *program.application();
        platform::Event focus;
        focus.type = platform::Event::Type::FocusGained;
        platform::Events::inject(focus);
        const auto playing = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < playing && app.runPass()) {}
        const bool musicPlaying = app.music().isSongPlaying();
        state.ResumeTiming();
        program.shutDown();
        if (!musicPlaying) {
            state.SkipWithError("no music played: the fade was not measured");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_QuitWhileTheMusicPlays)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
