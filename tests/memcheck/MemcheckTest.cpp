// The tintra program under Valgrind's memcheck: a first start (no state
// files) up to the running main menu, then Escape, with real input on a
// display of its own. Any invalid read or write, use of an uninitialised
// value or definite leak fails the run; the suppressions cover the system
// libraries behind the platform layer only (Mesa, X11, SDL, OpenAL, the
// dynamic loader), never the game's own code.
#include "platform/Clock.h"
#include "support/AppHarness.h"
#include "support/ChildProcess.h"
#include "support/Heap.h"
#include "support/PrivateDisplay.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The errors and leaks of a memcheck log, without the rest.
std::string reportOf(const std::string& log)
{
    std::string kept;
    std::istringstream lines(log);
    bool inReport = false;
    for (std::string line; std::getline(lines, line);) {
        const bool header = line.find("Invalid") != std::string::npos ||
                            line.find("uninitialised") != std::string::npos ||
                            line.find("definitely lost") != std::string::npos ||
                            line.find("ERROR SUMMARY") != std::string::npos;
        if (header) inReport = true;
        else if (line.find("== \n") != std::string::npos || line.size() < 12) inReport = false;
        if (inReport) kept += line + "\n";
    }
    return kept;
}

constexpr int kErrorExit = 99;

} // namespace

TEST(Memcheck, FirstStartToTheMainMenuAndQuit)
{
    if (testfiles::kSanitized) GTEST_SKIP() << "memcheck runs on the plain build";
    if (!shell("command -v valgrind >/dev/null 2>&1")) GTEST_SKIP() << "valgrind is missing";
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is missing";
    // A display of its own, as small as the canvas: the first start fills it.
    std::string display;
    const pid_t server = testfiles::startXvfb("800x600x24", display);
    if (server < 0) GTEST_SKIP() << "no Xvfb";
    const struct Stop {
        pid_t pid;
        ~Stop()
        {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    } stopServer{server};
    setenv("DISPLAY", display.c_str(), 1);
    // Mesa unloads its driver at exit, leaving its allocations without names
    // for the suppressions; loaded from the start it stays.
    std::string driver = testfiles::commandOutput("find /usr/lib -name swrast_dri.so 2>/dev/null | head -n 1");
    if (!driver.empty()) driver.pop_back();
    const fs::path dir = testfiles::freshDir("memcheck_first_start_" + std::to_string(getpid()));
    const fs::path home = dir / "home";
    fs::create_directories(home);
    const std::string log = (dir / "memcheck.log").string();
    const std::string suppressions = std::string(TINTRA_SOURCE_DIR) + "/scripts/sanitizers/valgrind.supp";

    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        if (!driver.empty()) setenv("LD_PRELOAD", driver.c_str(), 1);
        // Software drawing on the program's own thread: memcheck runs one
        // thread at a time, and the drawing threads' hand-overs crawl under it.
        setenv("LP_NUM_THREADS", "0", 1);
        const std::string logOption = "--log-file=" + log;
        const std::string suppressionOption = "--suppressions=" + suppressions;
        const std::string errorOption = "--error-exitcode=" + std::to_string(kErrorExit);
        execlp("valgrind", "valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
               "--errors-for-leak-kinds=definite", errorOption.c_str(), "--num-callers=40", "--track-origins=no",
               suppressionOption.c_str(), logOption.c_str(), TINTRA_GAME_DIR "/tintra", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);

    const std::string id =
        testfiles::commandOutput("timeout 120 xdotool search --sync --onlyvisible --name '^Tintra$' | head -n1");
    if (id.empty()) {
        EXPECT_NE(testfiles::waitForExit(pid, 1000), 0);
        FAIL() << "no window titled Tintra\n" << reportOf(testfiles::readBytes(log));
    }
    // The start-up picture stands still while the data loads; the menu
    // follows the mouse with its pointer. Two changes in a row: the menu runs.
    std::string previous;
    int changes = 0;
    for (int i = 0; i < 240 && changes < 2; ++i) {
        shell("xdotool mousemove " + std::to_string(300 + (i % 2) * 150) + " 300");
        platform::Clock::sleep(500);
        const std::string picture = testfiles::commandOutput("import -window root rgb:- 2>/dev/null | md5sum");
        changes = !previous.empty() && picture != previous ? changes + 1 : 0;
        previous = picture;
    }
    EXPECT_EQ(changes, 2) << "the main menu never ran";
    const double menuSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(shell("xdotool key Escape"));
    const int status = testfiles::waitForExit(pid, 120000);
    const std::string report = reportOf(testfiles::readBytes(log));
    std::printf("memcheck: main menu after %.0f s, ended after %.0f s\n", menuSeconds,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    EXPECT_EQ(status, 0) << (status == kErrorExit ? "memcheck found errors" : "the program did not end cleanly")
                         << " (log: " << log << ")\n"
                         << report;
    // The first start stored the player's state.
    for (const char* file : {"data/dx.cfg", "data/top7.tbl", "data/saved.dat"})
        EXPECT_TRUE(fs::exists(home / "tintra" / file)) << file;
}
