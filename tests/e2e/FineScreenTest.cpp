// Full screen on a large desktop, as a player with a 1600 x 1200 screen sees
// it: the canvas drawn at twice its size with the pictures drawn at twice the
// pixels, so letters are as crisp as on a screen of the canvas's own size,
// and every button answers a click where it is drawn. Only the screen is
// looked at: the controls are found on the pictures, not in the layouts.
#include "core/PropertyFile.h"
#include "e2e/Desktop.h"
#include "e2e/Gardener.h"
#include "e2e/GameText.h"
#include "e2e/SoloCaption.h"
#include "e2e/Looks.h"
#include "e2e/Turn.h"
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
        // The start-up picture stands while the game loads (it may go by
        // between two looks).
        intro = Image();
        return await(
            [&](const Image& s) {
                if (intro.empty() && looks::intro(s.reduced(scale))) intro = s;
                return looks::mainMenu(s.reduced(scale));
            },
            "the main menu", false);
    }

    // Play, the main menu's first button (found on its picture `menu`): the
    // new-game window's picture, empty where it never came.
    Image openNewGame(const Image& menu)
    {
        const std::vector<Stretch> buttons = buttonsAcross(menu, 290 * scale, 150 * scale, 560 * scale, 20 * scale);
        if (buttons.empty()) {
            ADD_FAILURE() << "no buttons on the main menu";
            return {};
        }
        game->click(310 * scale, buttons.front().centre());
        rest();
        return await(looks::customLevel, "the new-game window");
    }

    // The mouse in the screen's top-right corner, over no control.
    void rest() const { game->moveTo(800 * scale - 4, 4); }

    // The next picture that looks like `screen` seen at the canvas's size
    // (or, with `reduce` false, as the screen shows it).
    Image await(const std::function<bool(const Image&)>& screen, const std::string& what, bool reduce = true)
    {
        const Image shot =
            game->waitFor([&](const Image& s) { return screen(reduce ? s.reduced(scale) : s); }, kScreenTimeout);
        if (shot.empty()) {
            const Image last = game->capture();
            last.savePng((scratch / ("failed-" + std::to_string(scale) + ".png")).string());
            ADD_FAILURE() << "waited in vain for " << what << " (last picture in " << scratch.string() << ")";
        }
        return shot;
    }

    // With TINTRA_SCREENSHOT_DIR set, keeps the picture there as NAME.png
    // (by default in 255 colours, a few hundred KB for a whole screen).
    static void keepForReadme(const Image& shot, const std::string& name, bool palette = true)
    {
        if (const char* dir = std::getenv("TINTRA_SCREENSHOT_DIR"); dir && *dir) {
            EXPECT_TRUE(shot.savePng(std::string(dir) + "/" + name + ".png", palette)) << name;
        }
    }

    std::filesystem::path scratch;
    std::unique_ptr<e2e::Desktop> desktop;
    std::unique_ptr<GameRun> game;
    int scale = 1;
    Image intro;  // the start-up picture, when a look caught it
};

// The caption of the main menu's first button, a rectangle of the canvas.
constexpr int kCaptionLeft = 300, kCaptionTop = 184, kCaptionWidth = 200, kCaptionHeight = 36;

double captionSharpness(const Image& s, int scale)
{
    return edgeSharpness(s, kCaptionLeft * scale, kCaptionTop * scale, kCaptionWidth * scale, kCaptionHeight * scale);
}

}  // namespace

// With TINTRA_SCREENSHOT_DIR set, the main menu and every window it opens
// are kept there, full screen at 1600 x 1200, as the README's pictures.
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
        const char* picture;                  // its name among the README's pictures
    };
    const Window windows[] = {
        {"the new-game window", looks::customLevel, 160, 480, 580, "custom-level"},
        {"the options window", looks::options, 350, 420, 540, "options"},
        {"the help window", looks::help, 350, 520, 600, "help"},
        {"the high-score window", looks::highScores, 350, 460, 580, "high-scores"},
    };
    keepForReadme(large, "main-menu-1600x1200");
    for (size_t i = 0; i < std::size(windows); ++i) {
        const Window& w = windows[i];
        SCOPED_TRACE(w.name);
        game->click(column + 20 * scale, buttons[i].centre());
        rest();
        const Image open = await(w.looks, w.name);
        ASSERT_FALSE(open.empty());
        keepForReadme(open, w.picture);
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
TEST_F(FineScreen, ALockedLevelShowsItsLockAndGreysStart)
{
    const Image menu = startOn(1600, 1200);
    ASSERT_FALSE(menu.empty());
    ASSERT_FALSE(openNewGame(menu).empty());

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
    keepForReadme(shot, "new-game-locked", false);

    game->click(440 * scale, 522 * scale);
    rest();
    // A game would have replaced the window by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const Image after = game->capture();
    EXPECT_TRUE(locked(after.reduced(scale)) && !looks::gameScreen(after.reduced(scale)))
        << "a click on the grey Start left the new-game window";
}

// A game in full screen at 1600 x 1200, played with the keys from the board
// read on the screen, to the end of its first level: the finer set draws the
// board, the shelf and the summary where a player's clicks and eyes find them.
// With TINTRA_SCREENSHOT_DIR set, the start-up, the game and the level's end
// are kept as the README's pictures.
TEST_F(FineScreen, AGameInFullScreenPlaysToTheEndOfALevel)
{
    e2e::GameText text;
    ASSERT_TRUE(text.load(TINTRA_GAME_DIR "/data/data.pk")) << "no game font in the game's pack";
    const Image menu = startOn(1600, 1200);
    ASSERT_FALSE(menu.empty());
    if (!intro.empty()) keepForReadme(intro, "intro");
    ASSERT_FALSE(openNewGame(menu).empty());
    // Start, at the right of the window's foot: the first level of the type shown.
    game->click(536 * scale, 522 * scale);
    rest();
    const Image first = await(looks::bonusesOpen, "the player's first turn");
    ASSERT_FALSE(first.empty());

    // The mouse on the shelf's fourth bonus shows its description over the board.
    const Image before = first.reduced(scale);
    game->moveTo((6 + 3 * 51 + 24) * scale, (556 + 21) * scale);
    const Image described =
        await([&](const Image& s) { return s.changedShare(before, 160, 520, 480, 30, 60 * 60) > 0.2; },
              "the bonus description under the mouse");
    ASSERT_FALSE(described.empty());
    keepForReadme(described, "game");
    rest();

    // The colour that grows the zone most, turn after turn, to the level's end.
    const int width = e2e::Board::read(before).width();
    ASSERT_GT(width, 0) << "no board read on the game screen";
    std::optional<e2e::Turn> turn;
    for (int moves = 0; moves < 200; ++moves) {
        turn = e2e::nextTurn(*game, text, width, scale, 30000);
        ASSERT_TRUE(turn) << "neither the player's turn nor the level's end after " << moves << " moves";
        ASSERT_FALSE(turn->nameDialog);
        if (turn->over) break;
        ASSERT_TRUE(e2e::chooseColour(*game, turn->board.choose(turn->board.flowers()), scale))
            << "the game took no move after " << moves << " moves";
    }
    ASSERT_TRUE(turn && turn->over) << "the level did not end";
    // The summary once it stands (read twice alike), at the screen's pixels.
    e2e::Message last = e2e::Message::None;
    const Image end = await(
        [&](const Image& s) {
            const e2e::Message now = text.readMessage(s.reduced(scale));
            const bool steady = now != e2e::Message::None && now == last;
            last = now;
            return steady;
        },
        "the level's summary", false);
    ASSERT_FALSE(end.empty());
    const e2e::Hud hud = text.readHud(end.reduced(scale));
    EXPECT_EQ(last, hud.myZone >= hud.theirZone ? e2e::Message::Completed : e2e::Message::NotCompleted)
        << hud.describe();
    if (last == e2e::Message::Completed) keepForReadme(end, "level-completed");
}

// The solo garden in full screen at 1600 x 1200: chosen in the new-game
// window's third box, its target in the top right corner, the board sliding
// one column to the left after each move while the target stands, under
// the solo garden's own caption; the player chooses the gardener's colours.
// With TINTRA_SCREENSHOT_DIR set, the garden after a few moves is kept as
// the README's picture of a solo game.
TEST_F(FineScreen, ASoloGardenShowsItsTargetWhileTheBoardSlides)
{
    e2e::GameText text;
    ASSERT_TRUE(text.load(TINTRA_GAME_DIR "/data/data.pk")) << "no game font in the game's pack";
    const Image menu = startOn(1600, 1200);
    ASSERT_FALSE(menu.empty());
    const Image classic = openNewGame(menu);
    ASSERT_FALSE(classic.empty());
    // The third box, under the classic and the advanced ones; the preview
    // changes to a solo board.
    game->click(472 * scale, 360 * scale);
    rest();
    const Image before = classic.reduced(scale);
    ASSERT_FALSE(await([&](const Image& s) { return s.changedShare(before, 176, 192, 204, 140, 40 * 40) > 0.05; },
                       "the solo garden's preview")
                     .empty());
    game->click(536 * scale, 522 * scale);
    rest();
    const Image first = await(looks::bonusesOpen, "the player's first turn");
    ASSERT_FALSE(first.empty());
    const int width = e2e::Board::read(first.reduced(scale)).width();
    ASSERT_GT(width, 0) << "no board read on the game screen";
    const e2e::Hud start = text.readHud(first.reduced(scale));
    ASSERT_GT(start.theirZone, start.myZone) << "the target should exceed the first garden; " << start.describe();
    EXPECT_EQ(e2e::soloCaptionMismatch(first, scale), 0) << "the target's plaque lacks the solo garden's caption";

    std::optional<e2e::Turn> turn;
    e2e::Board last;
    for (int moves = 0; moves < 3; ++moves) {
        turn = e2e::nextTurn(*game, text, width, scale, 30000);
        ASSERT_TRUE(turn) << "no turn after " << moves << " moves";
        if (turn->over) break;
        if (moves > 0) {
            // The colours moved one column to the left: most flowers differ from the last look.
            EXPECT_GT(turn->board.differences(last), turn->board.flowers() / 4) << "the board did not slide";
        }
        EXPECT_EQ(text.readHud(turn->shot).theirZone, start.theirZone) << "the target changed within the level";
        last = turn->board;
        // The gardener's colour: the garden it leaves stands once the board has slid.
        const int colour = e2e::gardenerColour(turn->board);
        ASSERT_GE(colour, 0) << "the gardener found no colour on the board read";
        ASSERT_TRUE(e2e::chooseColour(*game, colour, scale));
    }
    turn = e2e::nextTurn(*game, text, width, scale, 30000);
    ASSERT_TRUE(turn);
    if (!turn->over) keepForReadme(game->capture(), "solo-garden");
}

