// Full screen on a large desktop, as a player with a 1600 x 1200 screen sees
// it: the canvas drawn at twice its size with the pictures drawn at twice the
// pixels, so letters are as crisp as on a screen of the canvas's own size,
// and every button answers a click where it is drawn. Only the screen is
// looked at: the controls are found on the pictures, not in the layouts.
#include "core/PropertyFile.h"
#include "e2e/Desktop.h"
#include "e2e/Looks.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using e2e::GameRun;
using e2e::Image;
namespace looks = e2e::looks;

constexpr int kScreenTimeout = 20000;

// A stretch of a screen column: its first and last row.
struct Stretch {
    int top, bottom;
    int centre() const { return (top + bottom) / 2; }
};

// The buttons a column of the screen crosses between two rows: the
// stretches of green face at least `minLength` pixels long.
std::vector<Stretch> buttonsAcross(const Image& s, int x, int top, int bottom, int minLength)
{
    std::vector<Stretch> runs;
    int start = -1;
    for (int y = top; y <= bottom + 1; ++y) {
        const bool green = y <= bottom && looks::buttonGreen(s.at(x, y));
        if (green && start < 0) start = y;
        if (!green && start >= 0) {
            if (y - start >= minLength) runs.push_back({start, y - 1});
            start = -1;
        }
    }
    return runs;
}

// How sharp the edges of a rectangle of the screen are: for each pixel row
// the largest step in brightness between neighbouring pixels, averaged over
// the rows. A letter drawn at the screen's pixels steps from its outline to
// its face within one pixel; magnified twice, in two steps of half the height.
double edgeSharpness(const Image& s, int left, int top, int width, int height)
{
    double sum = 0;
    for (int y = top; y < top + height; ++y) {
        int largest = 0;
        for (int x = left; x + 1 < left + width; ++x) {
            const e2e::Rgb a = s.at(x, y), b = s.at(x + 1, y);
            largest = std::max(largest, std::abs(a.r + a.g + a.b - b.r - b.g - b.b));
        }
        sum += largest / 3.0;
    }
    return height > 0 ? sum / height : 0.0;
}

class FineScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (e2e::kSanitized) GTEST_SKIP() << "run by the main suite";
        if (!e2e::haveDesktopTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
        scratch = testfiles::freshDir("e2e_fine_screen_" + std::to_string(getpid()));
        std::ofstream((scratch / "alsoft.conf").string()) << "[general]\ndrivers = null\n";
    }

    void TearDown() override
    {
        game.reset();
        desktop.reset();
        if (!HasFailure() && !IsSkipped() && !scratch.empty()) std::filesystem::remove_all(scratch);
    }

    // A desktop of `width` x `height` and the game started on it in full
    // screen, without dragons (they fly over the buttons), at its main menu
    // with the mouse in a corner; the main menu's picture at the screen's size.
    Image startOn(int width, int height)
    {
        game.reset();
        desktop.reset();
        const std::string name = std::to_string(width);
        std::filesystem::create_directories(scratch / ("screen" + name));
        desktop = std::make_unique<e2e::Desktop>(width, height, (scratch / ("screen" + name)).string());
        if (!desktop->ok()) {
            ADD_FAILURE() << "no private X server";
            return {};
        }
        const auto home = scratch / ("home" + name);
        std::filesystem::create_directories(home / "tintra" / "data");
        PropertyFile settings;
        settings.setInt("m_is_full_screen_loaded", 1);
        settings.setInt("m_show_dragons", 0);
        settings.setInt("m_hints", 0);
        EXPECT_TRUE(settings.save((home / "tintra" / "data" / "dx.cfg").string(), PropertyFile::kSettingsKey));
        game = std::make_unique<GameRun>(TINTRA_GAME_DIR "/tintra", home.string(), (scratch / "alsoft.conf").string(),
                                         (scratch / (name + ".out")).string(), desktop->screenFile());
        if (!game->start()) {
            ADD_FAILURE() << "the game did not show its window on the desktop of " << width << " x " << height;
            return {};
        }
        scale = width / 800;
        rest();
        return await(looks::mainMenu, "the main menu");
    }

    // The mouse in the screen's top-right corner, over no control.
    void rest() const { game->moveTo(800 * scale - 4, 4); }

    // The next picture that looks like `screen` seen at the canvas's size.
    Image await(const std::function<bool(const Image&)>& screen, const std::string& what)
    {
        const Image shot = game->waitFor([&](const Image& s) { return screen(s.reduced(scale)); }, kScreenTimeout);
        if (shot.empty()) {
            const Image last = game->capture();
            last.savePng((scratch / ("failed-" + std::to_string(scale) + ".png")).string());
            ADD_FAILURE() << "waited in vain for " << what << " (last picture in " << scratch.string() << ")";
        }
        return shot;
    }

    std::filesystem::path scratch;
    std::unique_ptr<e2e::Desktop> desktop;
    std::unique_ptr<GameRun> game;
    int scale = 1;
};

// The caption of the main menu's first button, a rectangle of the canvas.
constexpr int kCaptionLeft = 300, kCaptionTop = 184, kCaptionWidth = 200, kCaptionHeight = 36;

double captionSharpness(const Image& s, int scale)
{
    return edgeSharpness(s, kCaptionLeft * scale, kCaptionTop * scale, kCaptionWidth * scale, kCaptionHeight * scale);
}

}  // namespace

TEST_F(FineScreen, LettersAreAsSharpAsOnACanvasSizedScreenAndEveryButtonIsHitWhereItIsDrawn)
{
    // The canvas's own size: the main set, one pixel a unit.
    const Image small = startOn(800, 600);
    ASSERT_FALSE(small.empty());
    const double smallSharpness = captionSharpness(small, 1);
    game->key("Escape");
    EXPECT_EQ(game->waitForExit(10000), 0);

    const Image large = startOn(1600, 1200);
    ASSERT_FALSE(large.empty());
    ASSERT_EQ(large.width(), 1600);
    const double largeSharpness = captionSharpness(large, 2);
    EXPECT_GE(largeSharpness, 0.9 * smallSharpness)
        << "the letters on 1600 x 1200 are softer than on 800 x 600 (" << largeSharpness << " against "
        << smallSharpness << "): the main set magnified, not the finer one";

    // The main menu's buttons as drawn, top to bottom, crossed by a column
    // near their left ends (clear of the captions), and what each opens.
    const int column = 290 * scale;
    const std::vector<Stretch> buttons = buttonsAcross(large, column, 150 * scale, 560 * scale, 20 * scale);
    ASSERT_EQ(buttons.size(), 5u) << "the main menu's five buttons are not where the main menu stands";
    struct Window {
        const char* name;
        bool (*looks)(const Image&);
        int backColumn, backTop, backBottom;  // where its way back is looked for, canvas units
    };
    const Window windows[] = {
        {"the new-game window", looks::customLevel, 160, 480, 580},
        {"the options window", looks::options, 350, 420, 540},
        {"the help window", looks::help, 350, 520, 600},
        {"the high-score window", looks::highScores, 350, 460, 580},
    };
    for (size_t i = 0; i < std::size(windows); ++i) {
        const Window& w = windows[i];
        SCOPED_TRACE(w.name);
        game->click(column + 20 * scale, buttons[i].centre());
        rest();
        const Image open = await(w.looks, w.name);
        ASSERT_FALSE(open.empty());
        const std::vector<Stretch> back =
            buttonsAcross(open, w.backColumn * scale, w.backTop * scale, w.backBottom * scale, 16 * scale);
        ASSERT_EQ(back.size(), 1u) << "no button back to the menu is drawn in " << w.name;
        game->click(w.backColumn * scale + 10 * scale, back.front().centre());
        rest();
        ASSERT_FALSE(await(looks::mainMenu, "the main menu again").empty());
    }
    // The last button quits.
    game->click(column + 20 * scale, buttons.back().centre());
    EXPECT_EQ(game->waitForExit(15000), 0) << "the game did not end on a click on Quit";
}

// A level beyond the furthest reached, in full screen: the new-game window
// shows the lock over the dimmed preview and a grey Start that starts nothing.
// With TINTRA_SCREENSHOT_DIR set, the picture is kept there for the README.
TEST_F(FineScreen, ALockedLevelShowsItsLockAndGreysStart)
{
    const Image menu = startOn(1600, 1200);
    ASSERT_FALSE(menu.empty());
    const std::vector<Stretch> buttons = buttonsAcross(menu, 290 * scale, 150 * scale, 560 * scale, 20 * scale);
    ASSERT_FALSE(buttons.empty());
    game->click(310 * scale, buttons.front().centre());
    rest();
    ASSERT_FALSE(await(looks::customLevel, "the new-game window").empty());

    // The level bar's thumb stands at its left end (the first level); half
    // way along lies a level not reached on a first run.
    game->drag(151 * scale, 439 * scale, 400 * scale, 439 * scale);
    rest();
    // The padlock's golden body in the middle of the preview (on a picture at the canvas's size).
    const auto locked = [](const Image& s) {
        const e2e::Rgb body = s.mean(258, 266, 12, 28);
        return body.r > 190 && body.g > 130 && body.b < 110 && body.r > body.b + 100;
    };
    ASSERT_FALSE(await(locked, "the lock over the preview").empty());
    // The preview's garden grows in under the lock, the pointer goes to its corner.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    const Image shot = game->capture();
    ASSERT_TRUE(locked(shot.reduced(scale)));
    // Start, right of Cancel, has no green face: it is greyed.
    EXPECT_TRUE(buttonsAcross(shot, 430 * scale, 480 * scale, 580 * scale, 16 * scale).empty());
    EXPECT_EQ(buttonsAcross(shot, 160 * scale, 480 * scale, 580 * scale, 16 * scale).size(), 1u)
        << "Cancel is not drawn";
    if (const char* dir = std::getenv("TINTRA_SCREENSHOT_DIR"); dir && *dir) {
        EXPECT_TRUE(shot.savePng(std::string(dir) + "/new-game-locked.png", false));
    }

    game->click(440 * scale, 522 * scale);
    rest();
    // A game would have replaced the window by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const Image after = game->capture();
    EXPECT_TRUE(locked(after.reduced(scale)) && !looks::gameScreen(after.reduced(scale)))
        << "a click on the grey Start left the new-game window";
}
