// Frames of the game screen (update, drawing, presenting) on the widest
// board (level 89, 43 flowers across) under Mesa's software renderer, as the
// program draws them: where the swap keeps no pace (as under Xvfb) a frame
// after which only time passed is drawn and presented in parts (the counter
// parts_share tells how many were); with the resting board from its kept
// picture, and drawn afresh (every frame whole), and the per-frame update alone. The mouse rests on a flower whose colour
// may be chosen, so the move preview and the marker are drawn as well. Each
// runs in a window of 800 x 600 with the main pictures and of 1600 x 1200
// with the pictures drawn at twice the pixels; BM_PictureSetSwitch loads
// every picture of the menus and the game again as a switch between full
// screen and a window does when it crosses from one set to the other.
// BM_RestingGameScreenCpuShare runs the frame loop for 10 s as a player's,
// paced to the display, and reports the process's share of one core
// (target: at most 35 %).
// Run it on a display, e.g.
//   xvfb-run -a -s "-screen 0 1600x1200x24" bench_game_screen
#include "CpuShare.h"
#include "core/AppSettings.h"
#include "core/Application.h"
#include "core/FileSystem.h"
#include "core/FramePacer.h"
#include "core/Random.h"
#include "game/FieldRenderer.h"
#include "game/GameResources.h"
#include "game/GameScreen.h"
#include "media/CSoundManager.h"
#include "media/PictureSet.h"
#include "media/TextureManager.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "rules/Field.h"
#include "rules/Player.h"
#include "rules/HighScoreTable.h"
#include "widgets/MenuCursor.h"
#include "widgets/UiContext.h"
#include "widgets/UiResources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidestLevel = 89;
constexpr int kWarmUpFrames = 60;

// The application with the generated pack and a game on the widest board,
// waiting for the human's move with the mouse on a flower it could choose.
class GameScreenBench {
public:
    // A window `width` pixels wide, with the picture set its pixels call for.
    bool start(int width)
    {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        app_ = std::make_unique<Application>();
        app_->setCanvasSize(800, 600);
        if (!app_->createWindow("Tintra", 0, 0, width, width * 3 / 4)) return false;
        // The frames must run as in the foreground: a window in the background sleeps.
        platform::Event focus;
        focus.type = platform::Event::Type::FocusGained;
        platform::Events::inject(focus);
        while (app_->handleNextEvent()) {}

        MessageBox::setHandler([](const std::string&, const std::string&) {});
        FileSystem* fs = &files_;
        fs->setPassword(FileSystem::kPackPassword);
        if (!fs->openPack(std::string(TINTRA_GAME_DIR) + "/data/data.pk")) return false;
        FileSystem* fine = &finePictures_;
        if (!fine->openPack(std::string(TINTRA_GAME_DIR) + "/" + PictureSet::kFinePack)) return false;
        pictures_.offer(fs, fine, 2);
        pictures_.select(app_->windowWidth(), app_->windowHeight(), 800, 600);
        textures_ = std::make_unique<TextureManager>(fs, pictures_);
        ui_ = std::make_unique<UiResources>();
        ui_->load(*textures_);
        context_ = std::make_unique<UiContext>(*ui_, cursor_, sound_, app_.get());
        settings_.showHints = false;
        resources_ = std::make_unique<GameResources>(settings_, sound_, *fs, pictures_);
        screen_ = std::make_unique<GameScreen>(GameScreen::kClassic, &scores_, random_, *resources_, settings_,
                                               *context_);
        app_->pushScreen(screen_.get());
        screen_->restartAtLevel(kWidestLevel);
        for (int i = 0; i < 500 && screen_->field().state() != Field::kIdle; ++i) screen_->update(30.0f);
        // The frame loop as a player's until the pacer has told whether the
        // swap keeps the pace; where it does not, frames are drawn in parts.
        for (int i = 0; i < 4 * FramePacer::kProbeFrames && app_->framePacer().probing(); ++i) app_->runPass();

        const Field& f = screen_->field();
        for (int k = 0; k < Field::kColourCount; ++k) {
            if (!f.colourAllowed(k)) continue;
            const auto cells = FieldRenderer::previewCells(f, f.humanStart(), k);
            if (cells.empty()) continue;
            const Vec3 c = f.centre(cells.front().row, cells.front().col);
            screen_->onMouseMove(static_cast<int>(c.x), static_cast<int>(c.y), 0);
            break;
        }
        return f.width() == 43;
    }
    ~GameScreenBench()
    {
        if (app_ && screen_) app_->removeScreen(screen_.get());
        screen_.reset();
        resources_.reset();
        context_.reset();
        ui_.reset();
        textures_.reset();
        if (app_) app_->destroyWindow();
        app_.reset();
        MessageBox::setHandler({});
    }
    Application& app() { return *app_; }
    GameScreen& screen() { return *screen_; }
    PictureSet& pictures() { return pictures_; }

private:
    std::unique_ptr<Application> app_;
    HighScoreTable scores_;
    Random random_{89};
    AppSettings settings_;
    CSoundManager sound_;
    FileSystem files_;
    FileSystem finePictures_;
    PictureSet pictures_;
    std::unique_ptr<TextureManager> textures_;
    std::unique_ptr<UiResources> ui_;
    MenuCursor cursor_;
    std::unique_ptr<UiContext> context_;
    std::unique_ptr<GameResources> resources_;
    std::unique_ptr<GameScreen> screen_;
};

// `afresh`: every frame draws all its layers, as while the board moves;
// otherwise the resting board comes from its kept picture, as while the
// player thinks.
void frames(benchmark::State& state, bool afresh)
{
    GameScreenBench bench;
    if (!bench.start(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no display or no game data");
        return;
    }
    state.counters["picture_set"] = bench.pictures().scale();
    bench.screen().setLayerCache(!afresh);
    // The first frames compile the renderer's shaders and let the board settle.
    for (int i = 0; i < kWarmUpFrames; ++i) bench.app().runFrame();
    bench.app().frameTimer().restart();
    const double cpuStart = bench::processCpuMs();
    const unsigned partsBefore = bench.app().partialFrames();
    for (auto _ : state) bench.app().runFrame();
    state.counters["process_cpu_ms"] =
        benchmark::Counter((bench::processCpuMs() - cpuStart) / static_cast<double>(state.iterations()));
    state.counters["parts_share"] =
        static_cast<double>(bench.app().partialFrames() - partsBefore) / static_cast<double>(state.iterations());
}

void BM_GameScreenFrame(benchmark::State& state) { frames(state, false); }
void BM_GameScreenFrameAfresh(benchmark::State& state) { frames(state, true); }

// Frames while the board animates: the players move in turn (the human plays
// the first colour it may) and every frame of the capture waves, while
// flowers change colour, is timed; a decided level starts again. `afresh`
// draws every frame's layers afresh; otherwise the changed flowers' areas
// are drawn again into the kept picture. Reports the median frame.
void animatingFrames(benchmark::State& state, bool afresh)
{
    GameScreenBench bench;
    if (!bench.start(static_cast<int>(state.range(0)))) {
        state.SkipWithError("no display or no game data");
        return;
    }
    bench.screen().setLayerCache(!afresh);
    for (int i = 0; i < kWarmUpFrames; ++i) bench.app().runFrame();
    std::vector<double> times;
    double cpuMs = 0.0;
    unsigned inParts = 0;
    const unsigned patchedBefore = bench.screen().patchedFrames();
    for (auto _ : state) {
        for (;;) {
            GameSession& session = bench.screen().session();
            Field& field = session.field();
            if (field.finished()) {
                bench.screen().restartAtLevel(kWidestLevel);
            } else if (session.currentPlayer() == 0 && session.human()->turnState == Player::kToMove &&
                       field.state() == Field::kIdle) {
                int colour = 0;
                while (colour < Field::kColourCount && !field.colourAllowed(colour)) ++colour;
                session.playColour(colour);
            }
            const bool animating = field.state() == Field::kSettling;
            const unsigned partsBefore = bench.app().partialFrames();
            const double cpuStart = bench::processCpuMs();
            const auto start = std::chrono::steady_clock::now();
            bench.app().runFrame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!animating) continue;
            inParts += bench.app().partialFrames() - partsBefore;
            cpuMs += bench::processCpuMs() - cpuStart;
            times.push_back(ms);
            state.SetIterationTime(ms / 1000.0);
            break;
        }
    }
    if (times.empty()) return;
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["process_cpu_ms"] = cpuMs / static_cast<double>(times.size());
    state.counters["patched_frames"] = bench.screen().patchedFrames() - patchedBefore;
    state.counters["parts_share"] = static_cast<double>(inParts) / static_cast<double>(times.size());
}

void BM_GameScreenFrameAnimating(benchmark::State& state) { animatingFrames(state, false); }
void BM_GameScreenFrameAnimatingAfresh(benchmark::State& state) { animatingFrames(state, true); }

// The process's share of a core over 10 s of the frame loop, paced as for a
// player, while the board rests and the mouse lies on a flower.
void BM_RestingGameScreenCpuShare(benchmark::State& state)
{
    GameScreenBench bench;
    if (!bench.start(800)) {
        state.SkipWithError("no display or no game data");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) bench.app().runFrame();
    bench::reportCpuShare(state, bench.app());
}

void BM_GameScreenUpdate(benchmark::State& state)
{
    GameScreenBench bench;
    if (!bench.start(800)) {
        state.SkipWithError("no display or no game data");
        return;
    }
    for (auto _ : state) bench.screen().update(16.0f);
}

// One switch of the picture set with the menus' and the game's pictures
// loaded, in turn to the finer set and back; each must stay well under the
// 300 ms a player would see as a stall.
void BM_PictureSetSwitch(benchmark::State& state)
{
    GameScreenBench bench;
    if (!bench.start(1600)) {
        state.SkipWithError("no display or no game data");
        return;
    }
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench.pictures().select(side == 1600 ? 800 : 1600, side == 1600 ? 600 : 1200, 800, 600);
        TextureManager::uploadAll();
        state.ResumeTiming();
        bench.pictures().select(side, side * 3 / 4, 800, 600);
        TextureManager::uploadAll();
        bench.app().runFrame();
    }
    state.counters["picture_set"] = bench.pictures().scale();
}

}  // namespace

BENCHMARK(BM_GameScreenFrame)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameScreenFrameAfresh)
    ->Arg(800)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_GameScreenFrameAnimating)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_GameScreenFrameAnimatingAfresh)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_RestingGameScreenCpuShare)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GameScreenUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PictureSetSwitch)->Arg(1600)->Arg(800)->Unit(benchmark::kMillisecond)->Iterations(5);
