// The tintra program itself: its window, and the keys that end it.
#include "AppHarness.h"

#include "core/PropertyFile.h"
#include "platform/Clock.h"
#include "support/TestFiles.h"

#include <cstdio>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string output(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// Waits up to the timeout for the child; its exit status, or -1 (then it is killed).
int waitForExit(pid_t pid, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        platform::Clock::sleep(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

} // namespace

TEST(Program, OpensItsWindowAndEndsWithEscapeOrAltF4)
{
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is missing";
    usePrivateDisplay();
    for (const char* key : {"Escape", "alt+F4"}) {
        SCOPED_TRACE(key);
        // The player's folder, with settings for a window of 800 x 600.
        const std::filesystem::path home =
            testfiles::freshDir("app_program_" + std::to_string(getpid()) + "_" + std::to_string(key[0]));
        PropertyFile settings;
        settings.setInt("m_is_full_screen_loaded", 0);
        std::filesystem::create_directories(home / "tintra" / "data");
        ASSERT_TRUE(settings.save((home / "tintra" / "data" / "dx.cfg").string(), PropertyFile::kSettingsKey));
        pid_t pid = fork();
        if (pid == 0) {
            setenv("XDG_DATA_HOME", home.c_str(), 1);
            // Started from elsewhere: the program finds its own folder.
            if (chdir("/") != 0) _exit(126);
            execl(TINTRA_GAME_DIR "/tintra", "tintra", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        std::string id = output("timeout 20 xdotool search --sync --onlyvisible --name '^Tintra$' | head -n1");
        ASSERT_FALSE(id.empty()) << "no window titled Tintra";
        id.pop_back();
        std::string geometry = output("xdotool getwindowgeometry --shell " + id);
        EXPECT_NE(geometry.find("WIDTH=800\nHEIGHT=600"), std::string::npos) << geometry;
        platform::Clock::sleep(200);
        EXPECT_TRUE(shell("xdotool key " + std::string(key)));
        EXPECT_EQ(waitForExit(pid, 10000), 0);
        // The player's state lands in the player's folder.
        for (const char* file : {"data/dx.cfg", "data/top7.tbl", "data/saved.dat", "game.log"})
            EXPECT_TRUE(std::filesystem::exists(home / "tintra" / file)) << file;
    }
}
