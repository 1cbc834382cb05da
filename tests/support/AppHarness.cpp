#include "support/AppHarness.h"

#include "platform/Clock.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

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
    static bool started = false;
    if (started) return;
    started = true;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        freopen("/dev/null", "w", stderr);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
               // The test is often the only client: a server that reset each
               // time it left would refuse the next window for a moment.
               "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        waitpid(pid, nullptr, 0);
        return;   // no Xvfb: stay on the display we were given
    }
    privateDisplay.pid = pid;
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

bool shell(const std::string& command) { return std::system(command.c_str()) == 0; }

bool haveXdotool() { return shell("command -v xdotool >/dev/null 2>&1"); }

void AppTest::SetUp()
{
    usePrivateDisplay();
    log.clear();
    platform::Events::clear();
    app = Application::create("main");
    app->setCanvasSize(800, 600);
}

void AppTest::TearDown() { Application::destroyInstance(); }

void AppTest::windowed(int left, int top, int width, int height)
{
    ASSERT_TRUE(app->createWindow("Harness", left, top, width, height));
    // A loaded machine may hand over the focus late.
    for (int i = 0; i < 500 && !app->isActive(); ++i) {
        drain();
        platform::Clock::sleep(10);
    }
    drain();
    ASSERT_TRUE(app->isActive()) << "the new window did not get the focus";
}

void AppTest::restart()
{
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
    for (int i = 0; i < 300; ++i) {
        drain();
        if (std::find(log.begin(), log.end(), entry) != log.end()) return true;
        platform::Clock::sleep(10);
    }
    return false;
}
