// The README's two commands on a fresh clone in a new folder: no build
// folder, no player state. scripts/play builds and starts the game (ended
// with Escape once its window shows) and nothing of the tests; scripts/test
// builds and runs a short selection of the suite. The nested run skips this test (TINTRA_NESTED_CHECK).
#include "e2e/Desktop.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Starts `command` with bash in `dir`, output to `log`; its process id.
pid_t startScript(const std::string& dir, const std::string& command, const std::string& log)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        if (chdir(dir.c_str()) != 0) _exit(126);
        execl("/bin/bash", "bash", "-c", (command + " >" + log + " 2>&1").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The exit status of the script, or -1 when it overran (it is then ended with its children).
int finish(pid_t pid, int timeoutMs)
{
    const auto start = std::chrono::steady_clock::now();
    while (e2e::elapsedMs(start) < timeoutMs) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

TEST(FreshClone, ReadmeCommandsWorkInANewFolder)
{
    if (std::getenv("TINTRA_NESTED_CHECK")) GTEST_SKIP() << "this is the nested run";
    if (e2e::kSanitized) GTEST_SKIP() << "checked by the main suite";
    if (std::system("command -v git >/dev/null && command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "needs git, Xvfb and xdotool";
    const auto started = std::chrono::steady_clock::now();
    setvbuf(stdout, nullptr, _IONBF, 0);

    // The same folder every time, so the compiler cache serves a second run.
    const std::filesystem::path root = testfiles::freshDir("e2e_fresh_clone");
    const std::string clone = (root / "tintra").string();
    int status = 0;
    const std::string cloned = e2e::run("git clone -q '" TINTRA_SOURCE_DIR "' '" + clone + "' 2>&1", &status);
    ASSERT_EQ(status, 0) << cloned;
    ASSERT_FALSE(std::filesystem::exists(clone + "/build"));

    e2e::Desktop desktop(1024, 768);
    ASSERT_TRUE(desktop.ok());
    // A player's machine: no state yet, sound on the null back end; the
    // build folders are the clone's own.
    std::ofstream((root / "alsoft.conf").string()) << "[general]\ndrivers = null\n";
    setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
    setenv("ALSOFT_CONF", (root / "alsoft.conf").c_str(), 1);
    setenv("TINTRA_NESTED_CHECK", "1", 1);
    for (const char* name : {"TINTRA_BUILD_DIR", "TINTRA_SAN_BUILD_DIR", "TINTRA_TARGETS", "TINTRA_QUICK"})
        unsetenv(name);

    // scripts/play: builds, starts the game; Escape on the main menu ends it.
    const std::string playLog = (root / "play.log").string();
    const pid_t play = startScript(clone, "scripts/play", playLog);
    ASSERT_GT(play, 0);
    std::string window;
    while (window.empty() && e2e::elapsedMs(started) < 240000) {
        int alive = 0;
        if (waitpid(play, &alive, WNOHANG) == play) break;
        window = e2e::run("xdotool search --onlyvisible --name '^Tintra$' 2>/dev/null | head -n 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ASSERT_FALSE(window.empty()) << "scripts/play opened no game window:\n" << testfiles::readBytes(playLog);
    const long playBuilt = e2e::elapsedMs(started);
    int code = -1;
    for (int attempt = 0; attempt < 20 && code == -1; ++attempt) {
        // The menu takes keys once the game has loaded.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        e2e::run("xdotool key Escape");
        int st = 0;
        if (waitpid(play, &st, WNOHANG) == play) code = WIFEXITED(st) ? WEXITSTATUS(st) : -2;
    }
    if (code == -1) code = finish(play, 5000);
    EXPECT_EQ(code, 0) << testfiles::readBytes(playLog);
    EXPECT_TRUE(std::filesystem::exists(root / "home" / "tintra" / "data" / "dx.cfg"));
    // A player's build: the game, its tool and data, nothing that needs the test libraries.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(clone + "/build"))
        EXPECT_NE(entry.path().filename().string().rfind("test_", 0), 0u) << "scripts/play built " << entry.path();

    // scripts/test, kept short: the quick pass, only what a few tests need.
    const std::string testLog = (root / "test.log").string();
    const pid_t test = startScript(
        clone, "TINTRA_QUICK=1 TINTRA_TARGETS='tintra tintra-tool game_data test_core' scripts/test -R PropertyFile",
        testLog);
    ASSERT_GT(test, 0);
    EXPECT_EQ(finish(test, 240000), 0) << testfiles::readBytes(testLog);
    const std::string output = testfiles::readBytes(testLog);
    EXPECT_NE(output.find("100% tests passed"), std::string::npos) << output;
    std::printf("fresh clone: scripts/play built in %.1f s, whole check %.1f s\n", playBuilt / 1000.0,
                e2e::elapsedMs(started) / 1000.0);
}

}  // namespace
