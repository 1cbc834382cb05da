#pragma once
// The whole program run inside the test process: the real start-up and
// shutdown (GameProgram) over the built game folder, a scratch folder for the
// player's state files, and events queued as the window system would send
// them. Frames run one at a time, so every step is deterministic.
#include "core/Application.h"
#include "core/PropertyFile.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "support/AppHarness.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"
#include "menus/GameProgram.h"
#include "menus/MainMenuWindow.h"
#include "game/GameScreen.h"
#include "rules/Field.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A display of its own: programs of tests running side by side would
        // otherwise take the focus from each other.
        usePrivateDisplay();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        // A missing sound must not stop the test behind a modal box.
        MessageBox::setHandler([this](const std::string& title, const std::string& text) { messages.push_back(text); });
        std::filesystem::current_path(TINTRA_GAME_DIR);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        stateDir = testfiles::freshDir(std::string("program_") + info->test_suite_name() + "_" + info->name() + "_" +
                                       std::to_string(getpid()));
    }

    void TearDown() override
    {
        stop();
        MessageBox::setHandler(nullptr);
    }

    // Settings for a window of 800 x 600 (or the size given) at (left, top) instead of full
    // screen, without the game's tutorial hints (they hold the board until read).
    void windowedSettings(int left = 100, int top = 100, int volume = 40, int width = 800, int height = 600)
    {
        PropertyFile cfg;
        cfg.setInt("m_window_width", width);
        cfg.setInt("m_window_height", height);
        cfg.setInt("x", left);
        cfg.setInt("y", top);
        cfg.setInt("m_is_full_screen_loaded", 0);
        cfg.setInt("m_music_volume", volume);
        cfg.setInt("m_hints", 0);
        std::filesystem::create_directories(stateDir / "data");
        ASSERT_TRUE(cfg.save(path("data/dx.cfg"), PropertyFile::kSettingsKey));
    }

    std::string path(const std::string& file) const { return (stateDir / file).string(); }

    // Starts the program and waits until its window has the focus.
    void start()
    {
        platform::Events::clear();
        program = std::make_unique<GameProgram>(stateDir.string() + "/", gameSeed);
        ASSERT_TRUE(program->startUp());
        app = program->application();
        for (int i = 0; i < 300 && !app->isActive(); ++i) {
            drain();
            platform::Clock::sleep(10);
        }
        frames(2);
    }

    // Shuts the program down as the end of the frame loop does.
    void stop()
    {
        if (!program) return;
        program->shutDown();
        program.reset();
        app = nullptr;
    }

    MainMenuWindow& menu() const { return *program->mainMenu(); }
    AppSettings& settings() const { return program->settings(); }

    void drain()
    {
        while (app->handleNextEvent()) {}
    }
    void frames(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            drain();
            app->runFrame();
        }
    }
    // Runs frames until the condition holds (at most about ten seconds of frames).
    // Runs frames until the human may choose a colour on a settled board;
    // `skipIntro` is the player's way past a level's intro. The frames run
    // unpaced, a millisecond or so each, and the computer's turn animates for
    // well over a thousand of them: the bound only guards against a hang.
    bool humanToMove(GameScreen& game, const std::function<void()>& skipIntro)
    {
        return until(
            [&] {
                if (game.field().state() == Field::kIntro) skipIntro();
                return game.currentPlayer() == 0 && game.human() && game.human()->turnState == 1 &&
                       game.field().state() == Field::kIdle;
            },
            20000);
    }

    bool until(const std::function<bool()>& done, int maxFrames = 2000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames();
        }
        return done();
    }

    static void send(platform::Event::Type type, int x = 0, int y = 0, int key = 0, int flags = 0)
    {
        platform::Event e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.key = key;
        e.flags = flags;
        platform::Events::inject(e);
    }
    // A click at a point of the canvas, in window pixels (the canvas scaled to the client area).
    void click(float x, float y)
    {
        toPixels(x, y);
        const int px = static_cast<int>(x), py = static_cast<int>(y);
        send(platform::Event::Type::MouseMove, px, py);
        send(platform::Event::Type::LButtonDown, px, py, 0, platform::Events::kLeftButton);
        send(platform::Event::Type::LButtonUp, px, py);
        frames(3);
    }
    // Presses the left button at one canvas point, moves to another and lets go.
    void drag(float x0, float y0, float x1, float y1)
    {
        toPixels(x0, y0);
        toPixels(x1, y1);
        send(platform::Event::Type::LButtonDown, static_cast<int>(x0), static_cast<int>(y0), 0,
             platform::Events::kLeftButton);
        send(platform::Event::Type::MouseMove, static_cast<int>(x1), static_cast<int>(y1), 0,
             platform::Events::kLeftButton);
        send(platform::Event::Type::LButtonUp, static_cast<int>(x1), static_cast<int>(y1));
        frames(3);
    }
    void key(int code)
    {
        send(platform::Event::Type::KeyDown, 0, 0, code);
        frames(3);
    }
    // The centre of a control of the layout, in canvas units.
    static void centreOf(float left, float top, float width, float height, float& x, float& y)
    {
        x = left + width / 2.0f;
        y = top + height / 2.0f;
    }

    // A state file as tintra-tool decodes it.
    PropertyFile decode(const std::string& file, const char* key) const
    {
        PropertyFile props;
        const std::string command =
            std::string(TINTRA_GAME_DIR) + "/tintra-tool props decode '" + path(file) + "' --key " + key;
        std::string text;
        if (FILE* p = popen(command.c_str(), "r")) {
            char buf[512];
            size_t n;
            while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
            EXPECT_EQ(pclose(p), 0) << command;
        }
        props.parse(text.data(), text.size(), true);
        return props;
    }

    std::filesystem::path stateDir;
    std::vector<std::string> messages;
    std::unique_ptr<GameProgram> program;
    // The seed of the games' random sequence of each program started.
    uint32_t gameSeed = Random::clockSeed();
    Application* app = nullptr;

private:
    void toPixels(float& x, float& y) const
    {
        const double sx = app->clientRect().width() / 800.0;
        const double sy = app->clientRect().height() / 600.0;
        x = static_cast<float>(x * sx);
        y = static_cast<float>(y * sy);
    }
};
