// One whole frame of the stand-in first screen (update, drawing, buffer swap)
// on Mesa's software renderer. Run it on a display, e.g.
//   xvfb-run -a -s "-screen 0 1600x1200x24" bench_frame
#include "app/PatternScreen.h"
#include "core/Application.h"
#include "platform/Events.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_PatternScreenFrame(benchmark::State& state)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    Application* app = Application::create("main");
    app->setCanvasSize(800, 600);
    if (!app->createWindow("Tintra", 0, 0, 800, 600)) {
        state.SkipWithError("no display");
        Application::destroyInstance();
        return;
    }
    // The frames must run as in the foreground: a window in the background sleeps.
    platform::Event focus;
    focus.type = platform::Event::Type::FocusGained;
    platform::Events::inject(focus);
    while (app->handleNextEvent()) {}

    PatternScreen screen;
    app->pushScreen(&screen);
    app->frameTimer().restart();
    for (auto _ : state) app->runFrame();

    app->destroyWindow();
    Application::destroyInstance();
}
BENCHMARK(BM_PatternScreenFrame)->Unit(benchmark::kMillisecond);
