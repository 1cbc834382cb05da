/*
 * Gives the tests a real Application to drive. The first SetUp in a process starts one private
 * Xvfb and points DISPLAY at it. A file-scope holder stops that server and reaps it when the
 * program exits. Each test gets a fresh Application with an 800x600 canvas, then queues events,
 * drains them, runs frames one at a time, and polls the shared log.
 */
#include "support/AppHarness.h"

#include "platform/Clock.h"
#include "support/PrivateDisplay.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Holds the Xvfb child for the whole process; its destructor runs at static destruction, sending
// SIGTERM and waiting so the server does not outlive the test program. With pid left at -1 nothing
// is signalled.
struct PrivateDisplay {
    pid_t pid = -1;
    ~PrivateDisplay()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};
PrivateDisplay privateDisplay;

}

void usePrivateDisplay()
{
    // The flag turns later calls into no-ops, so every test of the process shares one server, and
    // a failed start is not retried.
    static bool started = false;
    if (started) return;
    started = true;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    std::string display;
    const pid_t pid = testfiles::startXvfb("1600x1200x24", display);
    // DISPLAY is changed only after a server answered, so without Xvfb the tests run on whatever
    // display the environment had.
    if (pid < 0) return;   // no Xvfb: stay on the display we were given
    privateDisplay.pid = pid;
    setenv("DISPLAY", display.c_str(), 1);
}

bool shell(const std::string& command) { return std::system(command.c_str()) == 0; }

bool haveXdotool() { return shell("command -v xdotool >/dev/null 2>&1"); }

void AppTest::SetUp()
{
    usePrivateDisplay();
    log.clear();
    platform::Events::clear();
    app_ = std::make_unique<Application>();
    app = app_.get();
    app->setCanvasSize(800, 600);
}

void AppTest::TearDown()
{
    // The raw pointer is cleared before its owner is destroyed, so it never points at a freed
    // Application.
    app = nullptr;
    app_.reset();
}

void AppTest::windowed(int left, int top, int width, int height)
{
    ASSERT_TRUE(app->createWindow("Harness", left, top, width, height));
    // A loaded machine may hand over the focus late.
    for (int i = 0; i < 500 && !app->isActive(); ++i) {
        // Each round handles pending events before checking focus; 500 rounds of 10 ms bound the
        // wait at about five seconds.
        drain();
        platform::Clock::sleep(10);
    }
    drain();
    ASSERT_TRUE(app->isActive()) << "the new window did not get the focus";
}

void AppTest::restart()
{
    // TearDown and SetUp also empty the log and the queued platform events, so one table case
    // cannot leak entries into the next.
    TearDown();
    SetUp();
    windowed();
}

void AppTest::drain()
{
    while (app->handleNextEvent()) {}
}

void AppTest::frames(int n)
{
    for (int i = 0; i < n; ++i) {
        drain();
        app->runFrame();
    }
}

void AppTest::inject(platform::Event::Type type, int x, int y, bool altF4)
{
    platform::Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.altF4 = altF4;
    platform::Events::inject(e);
}

bool AppTest::waitForLog(const std::string& entry)
{
    // 300 rounds of 10 ms give about three seconds; each round drains first, so an entry written
    // while handling those events is seen at once.
    for (int i = 0; i < 300; ++i) {
        drain();
        if (std::find(log.begin(), log.end(), entry) != log.end()) return true;
        platform::Clock::sleep(10);
    }
    return false;
}
