// The tintra program itself: its window, and the keys that end it.
#include "support/AppHarness.h"

#include "core/PropertyFile.h"
#include "platform/Clock.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

#include <unistd.h>

using testfiles::commandOutput;
using testfiles::waitForExit;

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
        // What the program says on stderr (a sanitizer's report among it) is
        // kept for the failure message.
        const std::filesystem::path errors = home / "stderr.txt";
        pid_t pid = fork();
        if (pid == 0) {
            setenv("XDG_DATA_HOME", home.c_str(), 1);
            if (!freopen(errors.c_str(), "w", stderr)) _exit(125);
            // Started from elsewhere: the program finds its own folder.
            if (chdir("/") != 0) _exit(126);
            execl(TINTRA_GAME_DIR "/tintra", "tintra", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        std::string id = commandOutput("timeout 20 xdotool search --sync --onlyvisible --name '^Tintra$' | head -n1");
        ASSERT_FALSE(id.empty()) << "no window titled Tintra";
        id.pop_back();
        std::string geometry = commandOutput("xdotool getwindowgeometry --shell " + id);
        EXPECT_NE(geometry.find("WIDTH=800\nHEIGHT=600"), std::string::npos) << geometry;
        platform::Clock::sleep(200);
        EXPECT_TRUE(shell("xdotool key " + std::string(key)));
        // A sanitized build on a busy machine takes its time over the leak
        // check at exit.
        EXPECT_EQ(waitForExit(pid, 30000), 0)
            << "what the program wrote on stderr:\n" << testfiles::readBytes(errors)
            << "\ngame.log:\n" << testfiles::readBytes(home / "tintra" / "game.log");
        // The player's state lands in the player's folder.
        for (const char* file : {"data/dx.cfg", "data/top7.tbl", "data/saved.dat", "game.log"})
            EXPECT_TRUE(std::filesystem::exists(home / "tintra" / file)) << file;
    }
}

TEST(Program, AStartWithoutADisplayLeavesTheSettingsUntouched)
{
    const std::filesystem::path home = testfiles::freshDir("app_program_nodisplay_" + std::to_string(getpid()));
    PropertyFile settings;
    settings.setInt("m_is_full_screen_loaded", 0);
    settings.setInt("m_window_width", 1024);
    settings.setInt("m_window_height", 768);
    settings.setInt("x", 123);
    settings.setInt("y", 45);
    settings.setInt("m_music_volume", 17);
    const std::filesystem::path cfg = home / "tintra" / "data" / "dx.cfg";
    std::filesystem::create_directories(cfg.parent_path());
    ASSERT_TRUE(settings.save(cfg.string(), PropertyFile::kSettingsKey));
    const std::string before = testfiles::readBytes(cfg);
    ASSERT_FALSE(before.empty());

    pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // The X11 back end alone: no other video driver may stand in for a display.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        execl(TINTRA_GAME_DIR "/tintra", "tintra", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitForExit(pid, 20000), 1) << "no window: the program ends with an error";
    EXPECT_EQ(testfiles::readBytes(cfg), before) << "dx.cfg is byte-identical";
}
