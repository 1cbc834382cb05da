// The whole program played by a random player for thousands of frames:
// clicks (mostly on the board and on the controls of whatever is on top),
// drags, keys, every menu path, bonus purchases, the window losing and
// regaining the focus, minimised and restored, and now and then a quit and a
// fresh start over the state files it left. The input goes through the window
// system's own queue. It must never crash (in the sanitizer build any report
// fails the run), never hang (a watchdog ends the run with the frame, the
// seed, the last actions and the main thread's stack), and the live heap of
// the last thousand frames must not exceed that of the first thousand after
// the warm-up. TINTRA_SOAK_SEED and TINTRA_SOAK_FRAMES replay or stretch a
// run; TINTRA_SOAK_TRACE prints every action.
#include "program/ProgramFixture.h"

#include "core/FrameTimer.h"
#include "game/BonusPanel.h"
#include "game/GameScreen.h"
#include "media/CSoundManager.h"
#include "platform/InputFeed.h"
#include "platform/Keyboard.h"
#include "rules/Field.h"
#include "rules/Player.h"
#include "support/Heap.h"
#include "menus/ContinueDialog.h"
#include "menus/CustomLevelWindow.h"
#include "game/EnterNameDialog.h"
#include "menus/HelpWindow.h"
#include "menus/HighScoreWindow.h"
#include "menus/OptionsWindow.h"
#include "widgets/UiButton.h"
#include "widgets/UiCheckBox.h"
#include "widgets/UiDialog.h"
#include "widgets/UiTrackBar.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <numeric>
#include <pthread.h>
#include <random>
#include <thread>

#ifdef TINTRA_TEST_ASAN
#include <sanitizer/common_interface_defs.h>
#else
#include <execinfo.h>
#endif

namespace {

namespace Keyboard = platform::Keyboard;
using platform::InputFeed::WindowChange;

// The last actions, for the report of a crash or a hang.
class ActionLog {
public:
    static constexpr size_t kKept = 40;

    void add(std::string line)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(std::move(line));
        if (lines_.size() > kKept) lines_.pop_front();
    }
    std::string tail() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string text;
        for (const std::string& l : lines_) text += "  " + l + "\n";
        return text;
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
};

ActionLog actionLog;
unsigned runSeed = 0;
std::atomic<long> currentFrame{0};
pthread_t mainThread;

void printTail()
{
    std::fprintf(stderr, "soak: seed %u (TINTRA_SOAK_SEED replays it), frame %ld, last actions:\n%s", runSeed,
                 currentFrame.load(), actionLog.tail().c_str());
}

// Runs on the main thread when the watchdog finds it stuck: where it was.
void printStackAndExit(int)
{
#ifdef TINTRA_TEST_ASAN
    __sanitizer_print_stack_trace();
#else
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), 2);
#endif
    std::_Exit(3);
}

// Ends the process when a frame takes longer than the limit.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : limit_(limit)
    {
        mainThread = pthread_self();
        std::signal(SIGUSR2, printStackAndExit);
        thread_ = std::thread([this] { watch(); });
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        std::signal(SIGUSR2, SIG_DFL);
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        long seen = currentFrame.load();
        auto since = std::chrono::steady_clock::now();
        while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stop_; })) {
            const long now = currentFrame.load();
            if (now != seen) {
                seen = now;
                since = std::chrono::steady_clock::now();
                continue;
            }
            if (std::chrono::steady_clock::now() - since < limit_) continue;
            std::fprintf(stderr, "soak: frame %ld has run for more than %lld s\n", now,
                         static_cast<long long>(limit_.count()));
            printTail();
            pthread_kill(mainThread, SIGUSR2);
            std::this_thread::sleep_for(std::chrono::seconds(5));
            std::_Exit(3);
        }
    }

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

unsigned envNumber(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

class Soak : public ProgramTest {
protected:
    // Starts the program with a frame counter in its frame hook and a
    // frame timer that the player's dice drive.
    void launch()
    {
        start();
        ASSERT_NE(app, nullptr);
        app->setFrameHook([this] {
            program->sound()->update();
            ++framesRun_;
        });
        app->frameTimer() = FrameTimer([this] { return clockMs_; }, 1000);
        app->frameTimer().restart();
    }

    // Handles the waiting events and runs one frame, as the program's loop
    // does; false when the program ended instead.
    bool frame()
    {
        clockMs_ += pick({4, 16, 16, 16, 25, 45});
        const long before = framesRun_;
        while (framesRun_ == before)
            if (!app->runPass()) return false;
        ++currentFrame;
        if (!app->isActive() || app->isMinimized()) ++idleFrames_;
        // Full screen holds far larger drawing buffers: the heap is compared in windowed frames only.
        if (app->isFullScreen()) ++fullScreenFrames_;
        else heap_.push_back(testfiles::liveHeapBytes());
        return true;
    }

    int pick(std::initializer_list<int> values)
    {
        std::uniform_int_distribution<size_t> d(0, values.size() - 1);
        return values.begin()[d(dice_)];
    }
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice_); }
    bool chance(int percent) { return upTo(100) < percent; }

    // What is on top: the name the action log uses.
    std::string where() const
    {
        const MainMenuWindow& m = menu();
        const WindowSlots* top = app->topWindow() ? app->topWindow() : app->topScreen();
        if (top == &m) return "menu";
        if (top == m.gameScreen()) return "game";
        if (top == m.continueDialog()) return "continue";
        if (top == m.customLevelWindow()) return "custom";
        if (top == m.optionsWindow()) return "options";
        if (top == m.helpWindow()) return "help";
        if (top == m.highScoreWindow()) return "scores";
        if (m.gameScreen() && top == m.gameScreen()->nameDialog()) return "name";
        return "?";
    }

    void note(const std::string& what)
    {
        const std::string line = "frame " + std::to_string(currentFrame.load()) + " [" + where() +
                                 (app->isFullScreen() ? ", full screen" : "") + "] " + what;
        if (trace_) std::printf("%s\n", line.c_str());
        actionLog.add(line);
    }

    // Canvas units to window pixels.
    void toPixels(float x, float y, int& px, int& py) const
    {
        px = static_cast<int>(x * static_cast<float>(app->clientRect().width()) / 800.0f);
        py = static_cast<int>(y * static_cast<float>(app->clientRect().height()) / 600.0f);
    }

    void clickAt(float x, float y, bool left = true)
    {
        int px = 0, py = 0;
        toPixels(x, y, px, py);
        note(std::string(left ? "click " : "right click ") + std::to_string(px) + "," + std::to_string(py));
        platform::InputFeed::mouseMove(px, py);
        platform::InputFeed::button(left, true, px, py);
        platform::InputFeed::button(left, false, px, py);
    }

    void dragFrom(float x, float y, float dx)
    {
        int px = 0, py = 0, qx = 0, qy = 0;
        toPixels(x, y, px, py);
        toPixels(x + dx, y, qx, qy);
        note("drag " + std::to_string(px) + "," + std::to_string(py) + " to " + std::to_string(qx));
        platform::InputFeed::button(true, true, px, py);
        platform::InputFeed::mouseMove((px + qx) / 2, py);
        platform::InputFeed::mouseMove(qx, qy);
        platform::InputFeed::button(true, false, qx, qy);
    }

    void press(int key)
    {
        note("key " + std::to_string(key));
        platform::InputFeed::key(key);
    }

    // A control of the top window that the player may use, as a point on the
    // canvas; false when there is none. The main menu's quit and web page
    // buttons stay untouched: the run quits on purpose elsewhere, and a
    // browser has no place in a test.
    bool controlPoint(float& x, float& y)
    {
        auto* top = dynamic_cast<UiWindow*>(app->topWindow() ? app->topWindow() : app->topScreen());
        if (!top) return false;
        std::vector<const UiControl*> usable;
        for (const UiControl* c : top->controls()) {
            if (!c->isVisible() || !c->texture()) continue;
            if (top == &menu() && (c == menu().button(MainMenuWindow::kQuit) || c == menu().button(MainMenuWindow::kSite) ||
                                   c == menu().button(MainMenuWindow::kGifts)))
                continue;
            // Full screen draws four times the pixels: the player seldom asks for it.
            if (top == menu().optionsWindow() && c == static_cast<const UiControl*>(menu().optionsWindow()->fullScreenBox()) && !chance(15)) continue;
            usable.push_back(c);
        }
        if (usable.empty()) return false;
        const UiControl* c = usable[static_cast<size_t>(upTo(static_cast<int>(usable.size())))];
        const auto* dialog = dynamic_cast<const UiDialog*>(top);
        // A track bar's picture is its thumb, which the player takes hold of.
        const auto* bar = dynamic_cast<const UiTrackBar*>(c);
        x = (bar ? bar->thumbLeft() : c->position().x) +
            UiControl::textureWidth(c->texture()) * (0.2f + 0.6f * static_cast<float>(upTo(100)) / 100.0f) +
            (dialog ? dialog->x() : 0.0f);
        y = c->position().y + UiControl::bandHeight(c->texture(), 4) / 2.0f + (dialog ? dialog->y() : 0.0f);
        return true;
    }

    // One move of the random player.
    void act()
    {
        // Full screen draws four times the pixels: after a while the player
        // heads back to the main menu and leaves it there with Enter.
        if (app->isFullScreen() && currentFrame.load() - fullScreenSince_ > 60) {
            press(where() == "menu" ? Keyboard::kEnter : Keyboard::kEscape);
            return;
        }
        if (!app->isFullScreen()) fullScreenSince_ = currentFrame.load();
        GameScreen* game = menu().gameScreen();
        const bool inGame = game && app->topScreen() == game && !app->topWindow();
        const int roll = upTo(100);
        float x = 0.0f, y = 0.0f;
        if (inGame && roll < 45) {
            // A flower, seldom a hole or a place beside the board.
            const Field& f = game->field();
            for (int tries = 0; tries < 8 && f.rows() > 0 && f.width() > 0; ++tries) {
                const int r = upTo(f.rows()), c = upTo(f.width());
                if (f.colourCode(r, c) < 0 && tries < 7) continue;
                const Vec3 p = f.centre(r, c);
                clickAt(p.x, p.y);
                break;
            }
        } else if (inGame && roll < 55) {
            press('1' + upTo(6));
        } else if (inGame && roll < 62) {
            // A bonus, now and then with the money for it.
            if (game->human() && chance(30)) {
                note("money +100");
                game->human()->money += 100;
            }
            const UiButton& b = game->bonusPanel().bonusButton(static_cast<BonusEffect::Kind>(upTo(BonusPanel::kBonusCount)));
            clickAt(b.position().x + UiControl::textureWidth(b.texture()) / 2.0f,
                    b.position().y + UiControl::bandHeight(b.texture(), 4) / 2.0f);
        } else if (roll < 75 || (!inGame && roll < 80)) {
            if (controlPoint(x, y)) {
                if (chance(15)) dragFrom(x, y, static_cast<float>(upTo(300) - 150));
                else clickAt(x, y);
            }
        } else if (roll < 83) {
            clickAt(static_cast<float>(upTo(800)), static_cast<float>(upTo(600)), chance(80));
        } else if (roll < 86) {
            int px = 0, py = 0;
            toPixels(static_cast<float>(upTo(800)), static_cast<float>(upTo(600)), px, py);
            platform::InputFeed::mouseMove(px, py);
        } else if (roll < 95) {
            static constexpr int kKeys[] = {Keyboard::kEnter, Keyboard::kEscape, Keyboard::kBackspace, Keyboard::kSpace,
                                            'A', 'N', 'Z', '7', Keyboard::kF1 + 10};
            const int key = kKeys[upTo(static_cast<int>(std::size(kKeys)))];
            // Escape on the main menu is the quit, which has a turn of its own.
            if (!(key == Keyboard::kEscape && where() == "menu")) press(key);
        } else if (roll < 99) {
            switchAway();
        } else if (where() == "menu" && chance(50)) {
            note("quit");
            platform::InputFeed::key(Keyboard::kEscape);
        }
    }

    // The player switches to another program or minimises this one and comes back a few frames later.
    void switchAway()
    {
        const bool minimise = chance(40);
        note(minimise ? "minimise" : "focus lost");
        platform::InputFeed::window(minimise ? WindowChange::Minimized : WindowChange::FocusLost);
        returnAt_ = currentFrame.load() + 1 + upTo(3);
        returnChange_ = minimise ? WindowChange::Restored : WindowChange::FocusGained;
    }

    void comeBack()
    {
        // Enter on the main menu minimises the program: the player comes back to it too.
        if (returnAt_ < 0 && app->isMinimized()) {
            returnAt_ = currentFrame.load() + 1 + upTo(3);
            returnChange_ = WindowChange::Restored;
        }
        if (returnAt_ < 0 || currentFrame.load() < returnAt_) return;
        note(returnChange_ == WindowChange::Restored ? "restore" : "focus gained");
        platform::InputFeed::window(returnChange_);
        returnAt_ = -1;
    }

    const bool trace_ = std::getenv("TINTRA_SOAK_TRACE") != nullptr;
    std::mt19937 dice_;
    std::vector<size_t> heap_;
    long framesRun_ = 0;
    std::uint64_t clockMs_ = 0;
    long returnAt_ = -1;
    long idleFrames_ = 0;
    long fullScreenFrames_ = 0;
    long fullScreenSince_ = 0;
    WindowChange returnChange_ = WindowChange::FocusGained;
};

double meanOf(const std::vector<size_t>& v, size_t from, size_t count)
{
    return std::accumulate(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(from + count), 0.0) /
           static_cast<double>(count);
}

TEST_F(Soak, RandomPlayerThroughTheWholeProgram)
{
    // The run belongs to the sanitizer build; elsewhere it runs on request.
    if (!testfiles::kSanitized && !std::getenv("TINTRA_SOAK_FRAMES"))
        GTEST_SKIP() << "the soak runs in the sanitizer build (or with TINTRA_SOAK_FRAMES)";
    constexpr unsigned kWarmUp = 1000;
    constexpr unsigned kWindow = 1000;
    const unsigned total = std::max(envNumber("TINTRA_SOAK_FRAMES", 5000), kWarmUp + 2 * kWindow);
    runSeed = envNumber("TINTRA_SOAK_SEED", 20261212);
    std::printf("soak: seed %u, %u frames\n", runSeed, total);
    std::fflush(stdout);
    dice_.seed(runSeed);
    gameSeed = runSeed;
#ifdef TINTRA_TEST_ASAN
    __sanitizer_set_death_callback(printTail);
#endif
    Watchdog watchdog(std::chrono::seconds(10));

    windowedSettings();
    launch();
    if (HasFatalFailure()) return;
    int restarts = 0;
    std::map<std::string, int> visits;
    std::string last;
    // Full screen frames come on top, within limits.
    while (heap_.size() < total && currentFrame.load() < 2 * static_cast<long>(total)) {
        comeBack();
        act();
        for (int i = 1 + upTo(3); i > 0 && !app->quitRequested(); --i) {
            if (!frame()) break;
        }
        if (app->quitRequested()) {
            // The program ended: start it again over the state it stored.
            ++restarts;
            returnAt_ = -1;
            stop();
            launch();
            if (HasFatalFailure()) return;
        }
        const std::string here = where();
        if (here != last) ++visits[here];
        last = here;
    }
#ifdef TINTRA_TEST_ASAN
    __sanitizer_set_death_callback(nullptr);
#endif
    std::string seen;
    for (const auto& [name, count] : visits) seen += " " + name + " " + std::to_string(count);
    ASSERT_GE(heap_.size(), size_t{kWarmUp + 2 * kWindow}) << "too few windowed frames";
    const double first = meanOf(heap_, kWarmUp, kWindow);
    const double lastMean = meanOf(heap_, heap_.size() - kWindow, kWindow);
    std::printf("soak: %ld frames (%ld full screen, %ld in the background or minimised), %d restarts; "
                "screens visited:%s\n",
                currentFrame.load(), fullScreenFrames_, idleFrames_, restarts, seen.c_str());
    std::printf("soak: live heap of the windowed frames, mean of %u..%u: %.0f bytes; of the last %u: %.0f bytes\n",
                kWarmUp, kWarmUp + kWindow - 1, first, kWindow, lastMean);
    // Each screen visited more than once, so that every path was walked.
    for (const char* screen : {"menu", "game", "custom", "options", "help", "scores", "continue"})
        EXPECT_GE(visits[screen], 2) << screen;
    EXPECT_LE(lastMean, first * 1.05 + 512.0 * 1024.0) << "the live heap grew";
    if (HasFailure()) printTail();
}

}  // namespace
