// Whole games played through the real program, as a player plays them (a
// classic game, and a game in the solo garden): mouse and keys in, pictures
// of the window, the state files, the log and the sound out. Screens worth
// showing are kept in TINTRA_SCREENSHOT_DIR.
#include "core/PropertyFile.h"
#include "e2e/BoardReader.h"
#include "e2e/Desktop.h"
#include "e2e/GameText.h"
#include "e2e/Looks.h"
#include "e2e/Turn.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

using e2e::Board;
using e2e::GameRun;
using e2e::Image;
namespace looks = e2e::looks;

constexpr int kScreenTimeout = 15000;

// Canvas points of the controls the player uses (centres of their pictures).
struct Point {
    int x, y;
};
constexpr Point kPlay{400, 202}, kOptions{400, 278}, kHelp{400, 354}, kTop{400, 430}, kQuit{400, 506};
constexpr Point kOptionsHints{202, 352}, kOptionsBack{400, 472}, kHelpBack{400, 562}, kTopBack{400, 510};
constexpr Point kClassic{472, 228}, kSolo{472, 360}, kStart{536, 522};
constexpr Point kNameOk{144 + 368 + 64, 172 + 122 + 32};
// The fourth bonus button on the shelf: "Move forward for one cell" (5 cents).
constexpr Point kForwardBonus{6 + 3 * 51 + 24, 556 + 21};
// Where the mouse rests while the player looks at the board: on the shelf's
// legend, off the flowers (no marker) and off the buttons (no description).
constexpr Point kRest{700, 590};

// A WAV file's 16-bit samples (the wave back end's output).
std::vector<int16_t> wavSamples(const std::string& path)
{
    const std::string bytes = testfiles::readBytes(path);
    std::vector<int16_t> samples;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return samples;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        uint32_t size;
        std::memcpy(&size, bytes.data() + pos + 4, 4);
        if (bytes.compare(pos, 4, "data") == 0) {
            const size_t n = std::min<size_t>(size, bytes.size() - pos - 8) / 2;
            samples.resize(n);
            std::memcpy(samples.data(), bytes.data() + pos + 8, n * 2);
            break;
        }
        pos += 8 + size;
    }
    return samples;
}

class WholeGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (e2e::kSanitized) GTEST_SKIP() << "played by the main suite";
        if (!e2e::haveDesktopTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
        scratch = testfiles::freshDir("e2e_whole_game_" + std::to_string(getpid()));
        const char* shots = std::getenv("TINTRA_SCREENSHOT_DIR");
        screenshots = shots && *shots ? std::filesystem::path(shots) : scratch / "screenshots";
        std::filesystem::create_directories(screenshots);
        sound = (scratch / "sound.wav").string();
        std::ofstream((scratch / "alsoft.conf").string())
            << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n"
            << "[wave]\nfile = " << sound << "\n";
        std::filesystem::create_directories(scratch / "screen");
        desktop = std::make_unique<e2e::Desktop>(800, 600, (scratch / "screen").string());
        ASSERT_TRUE(desktop->ok()) << "no private X server";
        ASSERT_TRUE(text.load(TINTRA_GAME_DIR "/data/data.pk")) << "no game font in the game's pack";
    }

    void TearDown() override
    {
        // A passed game leaves nothing behind (its sound file alone is many
        // megabytes); a failed one keeps its output, pictures and state files.
        desktop.reset();
        if (!HasFailure() && !IsSkipped() && !scratch.empty()) std::filesystem::remove_all(scratch);
    }

    std::unique_ptr<GameRun> newRun(const std::string& name)
    {
        return std::make_unique<GameRun>(TINTRA_GAME_DIR "/tintra", (scratch / "home").string(),
                                         (scratch / "alsoft.conf").string(), (scratch / (name + ".out")).string(),
                                         desktop->screenFile());
    }

    void keep(const Image& shot, const std::string& label)
    {
        // File names from labels such as "player's first turn": letters, digits and dashes only.
        std::string name = label;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
        EXPECT_TRUE(shot.savePng((screenshots / (name + ".png")).string())) << name;
    }

    // What a picture shows, for a failure message: the screen it looks like,
    // the end-of-level message and the numbers of the heads-up display.
    std::string seen(const Image& shot) const
    {
        if (shot.empty()) return "no picture of the window";
        std::string screen = "an unknown screen";
        if (looks::mainMenu(shot)) screen = "the main menu";
        else if (looks::nameDialog(shot)) screen = "the enter-name dialog";
        else if (looks::bonusesOpen(shot)) screen = "the game, the player's turn";
        else if (looks::gameScreen(shot)) screen = "the game, not the player's turn";
        else if (looks::highScores(shot)) screen = "the high-score window";
        else if (looks::customLevel(shot)) screen = "the custom level window";
        return screen + ", message: " + e2e::describe(text.readMessage(shot)) + ", " + text.readHud(shot).describe();
    }

    // Fails the test: what was awaited, what the window showed last; that
    // picture is kept as failed-<what>.png.
    void failWaiting(GameRun& game, const std::string& what)
    {
        const Image shot = game.capture();
        keep(shot, "failed-" + what);
        ADD_FAILURE() << "waited in vain for " << what << "; last seen: " << seen(shot) << " (picture in "
                      << screenshots.string() << ")";
    }

    // Takes pictures until one satisfies `done`; fails the test when none
    // does in time.
    Image await(GameRun& game, const std::function<bool(const Image&)>& done, const std::string& what,
                int timeoutMs = kScreenTimeout)
    {
        Image shot = game.waitFor(done, timeoutMs);
        if (shot.empty()) failWaiting(game, what);
        return shot;
    }

    // The heads-up display read the same on two pictures in a row (a number
    // may be changing, or an insect flying over it); `shot` gets the second.
    e2e::Hud steadyHud(GameRun& game, const std::string& what, Image* shot = nullptr)
    {
        e2e::Hud last;
        Image steady = await(
            game,
            [&](const Image& s) {
                const e2e::Hud now = text.readHud(s);
                const bool same = now.complete() && now == last;
                last = now;
                return same;
            },
            "a steady heads-up display " + what, 10000);
        if (shot) *shot = steady;
        return steady.empty() ? e2e::Hud() : last;
    }

    // A level's first turn: the board grown in, the bonus buttons lit (or,
    // with an empty purse, the board at rest), and a
    // steady heads-up display showing the level, the lives and the score the
    // test has counted (the reader may take a 6 for an 8: the screen must
    // still show the test's own sum). `first` is empty where no turn came.
    e2e::Hud awaitLevelStart(GameRun& game, int level, int lives, int score, Image& first)
    {
        bool nameDialog = false;
        e2e::RestingBoard board;
        first = await(
            game,
            [&](const Image& s) {
                nameDialog = looks::nameDialog(s);
                if (nameDialog || looks::bonusesOpen(s)) return true;
                if (!e2e::emptyPurseShows(s, text)) {
                    board.forget();
                    return false;
                }
                return board.same(s, 0) && board.restingMs() >= e2e::kEmptyPurseRestMs;
            },
            "the player's first turn of level " + std::to_string(level), 30000);
        EXPECT_FALSE(nameDialog) << "the enter-name dialog showed where level " << level << " was due";
        if (nameDialog) first = Image();
        if (first.empty()) return e2e::Hud();
        Image shot;
        const e2e::Hud start = steadyHud(game, "at the start of a level", &shot);
        EXPECT_EQ(start.level, level) << start.describe();
        EXPECT_EQ(start.lives, lives) << start.describe();
        EXPECT_TRUE(start.score == score || text.showsScore(shot, score))
            << "the score should be " << score << "; " << start.describe();
        return start;
    }

    // The end-of-level message once it has faded in completely: the same
    // message and the same numbers on three pictures in a row.
    struct Ending {
        e2e::Message message = e2e::Message::None;
        e2e::Hud hud;
        Image shot;
    };
    Ending awaitEnding(GameRun& game)
    {
        Ending last;
        int same = 0;
        const Image shot = await(
            game,
            [&](const Image& s) {
                Ending now{text.readMessage(s), text.readHud(s), Image()};
                same = now.message != e2e::Message::None && now.hud.complete() && now.message == last.message &&
                               now.hud == last.hud
                           ? same + 1
                           : 0;
                last = std::move(now);
                return same >= 2;
            },
            "the end-of-level message", 20000);
        last.shot = shot;
        return last;
    }

    // The next look at the board during play; a failure when none came.
    e2e::Turn nextLook(GameRun& game, int width)
    {
        std::optional<e2e::Turn> turn = e2e::nextTurn(game, text, width, 1, 30000);
        if (!turn) failWaiting(game, "the player's turn or the level's end");
        return turn ? *turn : e2e::Turn();
    }

    e2e::GameText text;
    std::filesystem::path scratch, screenshots;
    std::string sound;
    std::unique_ptr<e2e::Desktop> desktop;
};

TEST_F(WholeGame, ClassicGameFromTheMenuToTheHighScores)
{
    const auto started = std::chrono::steady_clock::now();
    setvbuf(stdout, nullptr, _IONBF, 0);
    auto game = newRun("first");
    ASSERT_TRUE(game->start()) << "the game's window did not open";

    // The start-up picture stands while the game loads, then the menu comes.
    bool sawIntro = false;
    Image menu = game->waitFor(
        [&](const Image& s) {
            if (!sawIntro && looks::intro(s)) {
                sawIntro = true;
                keep(s, "intro");
            }
            return looks::mainMenu(s);
        },
        30000);
    ASSERT_FALSE(menu.empty()) << "no main menu";
    if (!sawIntro) std::printf("note: the start-up picture went by between two looks\n");
    keep(menu, "main-menu");

    // Options: switch the tutorial hints off (the board is free at once).
    game->click(kOptions.x, kOptions.y);
    keep(await(*game, looks::options, "options window"), "options");
    game->click(kOptionsHints.x, kOptionsHints.y);
    game->click(kOptionsBack.x, kOptionsBack.y);
    await(*game, looks::mainMenu, "main menu after the options");

    game->click(kHelp.x, kHelp.y);
    keep(await(*game, looks::help, "help window"), "help");
    game->click(kHelpBack.x, kHelpBack.y);
    await(*game, looks::mainMenu, "main menu after the help");

    // A new classic game at level 1; the preview shows the classic board.
    game->click(kPlay.x, kPlay.y);
    const Image advancedPreview = await(*game, looks::customLevel, "custom level window");
    game->click(kClassic.x, kClassic.y);
    Image previous = advancedPreview;
    const Image custom = game->waitFor(
        [&](const Image& s) {
            // The preview has settled on another board than the advanced one.
            const bool settled = s.changedShare(previous, 176, 192, 204, 140, 40 * 40) < 0.01 &&
                                 s.changedShare(advancedPreview, 176, 192, 204, 140, 40 * 40) > 0.05;
            previous = s;
            return looks::customLevel(s) && settled;
        },
        kScreenTimeout);
    ASSERT_FALSE(custom.empty()) << "the preview did not change to the classic board";
    keep(custom, "custom-level");
    game->click(kStart.x, kStart.y);
    game->moveTo(kRest.x, kRest.y);

    // Play: win the first level with the colour that grows the zone most,
    // then lose every level until the game is over. What the game says is
    // checked against its own heads-up display: zone sizes, money, lives,
    // score and level are read from the screen, never inferred.
    int lives = 3, level = 1, won = 0, lost = 0, score = 0, levels = 0;
    int replayMoney = -1;  // the money left after a bought life, for the replay
    bool bought = false, over = false;
    while (!over && levels < 12 && !HasFatalFailure()) {
        ++levels;
        const auto levelStarted = std::chrono::steady_clock::now();
        Image first;
        const e2e::Hud start = awaitLevelStart(*game, level, lives, score, first);
        ASSERT_FALSE(first.empty()) << "level " << level << " never came to the player's first turn";
        if (levels == 1) {
            EXPECT_EQ(start.money, 25) << "a new game's purse; " << start.describe();
        }
        if (replayMoney >= 0) {
            EXPECT_EQ(start.money, replayMoney) << "the replay after a bought life; " << start.describe();
        }
        replayMoney = -1;
        const int width = Board::read(first).width();
        const bool playToWin = won == 0;
        e2e::Turn look;
        int moves = 0;
        for (; moves < 400 && !look.over; ++moves) {
            look = nextLook(*game, width);
            ASSERT_FALSE(looks::nameDialog(look.shot)) << "the enter-name dialog showed during level " << level;
            ASSERT_TRUE(look.myTurn || look.over);
            if (look.over) break;
            const Board& board = look.board;

            if (!bought) {
                // The description shows while the mouse rests on the button.
                game->moveTo(kForwardBonus.x, kForwardBonus.y);
                const Image described = await(
                    *game, [&](const Image& s) { return s.changedShare(look.shot, 160, 520, 480, 30, 60 * 60) > 0.2; },
                    "the bonus description under the mouse", 5000);
                ASSERT_FALSE(described.empty());
                keep(described, "game");
                const size_t before = board.zone(0).size();
                const int money = steadyHud(*game, "before buying a bonus").money;
                game->click(kForwardBonus.x, kForwardBonus.y);
                game->moveTo(kRest.x, kRest.y);
                // The bonus paints the next flower of the middle row in the player's colour.
                const Image grown = await(
                    *game,
                    [&](const Image& s) {
                        const Board b = Board::read(s, width);
                        return b.complete(2) && b.zone(0).size() > before;
                    },
                    "the bought bonus growing the zone", 10000);
                ASSERT_FALSE(grown.empty());
                EXPECT_EQ(steadyHud(*game, "after buying a bonus").money, money - 5) << "the bonus costs 5 cents";
                bought = true;
                continue;
            }

            // To win: the colour that grows the zone most. To lose without
            // dragging on: grow as the computer grows, a little behind it
            // (a region the zone closes in on is taken as well).
            const int colour = board.choose(playToWin ? board.flowers() : static_cast<int>(board.zone(1).size()) * 4 / 5);
            ASSERT_GE(colour, 0);
            const bool moved = e2e::chooseColour(*game, colour, 1);
            if (!moved) failWaiting(*game, "a move after the colour key " + std::to_string(colour + 1));
            ASSERT_TRUE(moved);
        }

        // The judgement, read when the message stands: the bigger zone wins,
        // a tie counts as won; a lost level costs a life, and with none left
        // a dollar buys one, else the game is over.
        const Ending end = awaitEnding(*game);
        ASSERT_NE(end.message, e2e::Message::None);
        const e2e::Hud& hud = end.hud;
        std::printf("level %d (%d) over after %d moves in %.1f s: %s, %s; %.1f s in all\n", levels, level, moves,
                    e2e::elapsedMs(levelStarted) / 1000.0, e2e::describe(end.message), hud.describe().c_str(),
                    e2e::elapsedMs(started) / 1000.0);
        // The score grows by the zone, won or lost. It is kept as the test's
        // own sum: the reader can take a small 8 for a 5, but the screen
        // must show the sum.
        score += hud.myZone;
        EXPECT_TRUE(hud.score == score || text.showsScore(end.shot, score))
            << "the score should be " << score << ", read " << hud.score;
        e2e::Message expected = e2e::Message::Completed;
        bool lifeBought = false;
        if (hud.myZone < hud.theirZone) {
            expected = e2e::Message::NotCompleted;
            if (lives == 0) {
                // A bought life shows as one life until the replay spends it.
                lifeBought = hud.lives == 1;
                if (lifeBought) {
                    EXPECT_GE(hud.money + 100, start.money) << "a life costs a dollar; " << hud.describe();
                } else {
                    EXPECT_LT(hud.money, 100) << "a dollar would have bought a life; " << hud.describe();
                    expected = e2e::Message::GameOver;
                }
            } else {
                EXPECT_EQ(hud.lives, lives) << "the life is taken on the replay; " << hud.describe();
            }
        }
        if (end.message != expected) keep(end.shot, "failed-level-" + std::to_string(levels));
        EXPECT_EQ(e2e::describe(end.message), std::string(e2e::describe(expected))) << "level " << level << ": " << hud.describe();
        if (end.message == e2e::Message::Completed) {
            ++won;
            ++level;
            if (won == 1) keep(end.shot, "level-completed");
        } else {
            ++lost;
            if (end.message == e2e::Message::GameOver) {
                over = true;
                EXPECT_GT(text.match(end.shot, "Your score : " + std::to_string(score), 30, 400, 350, {255, 255, 255},
                                     {150, 310, 500, 45}),
                          0.8)
                    << "the final score under GAME OVER";
            } else if (lifeBought) {
                replayMoney = hud.money;
            } else {
                --lives;
            }
        }
        game->click(400, 450);
        game->moveTo(kRest.x, kRest.y);
    }
    ASSERT_TRUE(over) << "the game did not end";
    EXPECT_GE(won, 1);
    EXPECT_GE(lost, 4);
    EXPECT_TRUE(bought);

    // The score qualifies: the player enters a name.
    const std::string name = "Ada Lovelace";
    await(*game, looks::nameDialog, "enter-name dialog");
    game->type(name);
    game->click(kNameOk.x, kNameOk.y);
    const Image scores = await(*game, looks::highScores, "high-score window after the game");
    keep(scores, "high-scores");
    game->click(kTopBack.x, kTopBack.y);
    await(*game, looks::mainMenu, "main menu after the high scores");
    game->click(kQuit.x, kQuit.y);
    EXPECT_EQ(game->waitForExit(20000), 0);

    // What the player keeps: the result, the settings chosen, no game to
    // continue, the log and the sound played.
    auto table = game->decode("data/top7.tbl", "highscores");
    EXPECT_EQ(table["top7.rec_name000000"], name);
    EXPECT_EQ(table["top7.rec_points000000"], std::to_string(score));
    EXPECT_EQ(table["top7.rec_name000001"], "Nemo");
    auto settings = game->decode("data/dx.cfg", "settings");
    EXPECT_EQ(settings["m_hints"], "0");
    EXPECT_EQ(settings["m_is_full_screen_loaded"], "1");
    auto saved = game->decode("data/saved.dat", "savedgame");
    EXPECT_FALSE(saved.empty());
    for (const auto& [key, value] : saved) EXPECT_NE(key.rfind("gamedata.", 0), 0u) << key << " = " << value;
    const std::string log = testfiles::readBytes(game->playerFolder() + "game.log");
    EXPECT_FALSE(log.empty());
    const std::vector<int16_t> samples = wavSamples(sound);
    EXPECT_GT(samples.size(), 44100u * 2 * 5) << "less than five seconds of sound";
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 2000) << "the game played no audible sound";

    // The next day: the name is still on the table.
    game = newRun("second");
    ASSERT_TRUE(game->start());
    game->moveTo(kRest.x, kRest.y);
    await(*game, looks::mainMenu, "main menu after a restart", 30000);
    game->click(kTop.x, kTop.y);
    const Image again = await(*game, looks::highScores, "high-score window after a restart");
    // The first row reads as it did after the game (the dragons may fly over it).
    EXPECT_LT(again.changedShare(scores, 200, 195, 360, 30, 60 * 60), 0.1);
    game->key("Escape");
    await(*game, looks::mainMenu, "main menu after the restart's high scores");
    game->key("Escape");
    EXPECT_EQ(game->waitForExit(20000), 0);
    table = game->decode("data/top7.tbl", "highscores");
    EXPECT_EQ(table["top7.rec_name000000"], name);
    std::printf("whole game: %d levels in %.1f s\n", levels, e2e::elapsedMs(started) / 1000.0);
}

// The solo garden, from the new-game window to its own page of high scores:
// the first level won with the colour that grows the garden most, the others
// lost by standing still until the game is over. The summary at each level's
// end is checked against the player's own count of moves and the target the
// heads-up display showed: the par it names decides the move limit and the
// level's points.
TEST_F(WholeGame, SoloGardenFromTheMenuToItsOwnHighScores)
{
    const auto started = std::chrono::steady_clock::now();
    setvbuf(stdout, nullptr, _IONBF, 0);
    // A player who knows the game: no tutorial hints, no dragons flying over the summary.
    const std::filesystem::path data = scratch / "home" / "tintra" / "data";
    std::filesystem::create_directories(data);
    PropertyFile settings;
    settings.setInt("m_hints", 0);
    settings.setInt("m_show_dragons", 0);
    ASSERT_TRUE(settings.save((data / "dx.cfg").string(), PropertyFile::kSettingsKey));
    auto game = newRun("solo");
    ASSERT_TRUE(game->start()) << "the game's window did not open";
    game->moveTo(kRest.x, kRest.y);
    ASSERT_FALSE(await(*game, looks::mainMenu, "the main menu", 30000).empty());

    // The new-game window opens on the classic game; its third box is the
    // solo garden, and the preview changes to a solo board.
    game->click(kPlay.x, kPlay.y);
    const Image classicPreview = await(*game, looks::customLevel, "the new-game window");
    ASSERT_FALSE(classicPreview.empty());
    game->click(kSolo.x, kSolo.y);
    Image previous = classicPreview;
    const Image custom = await(
        *game,
        [&](const Image& s) {
            const bool settled = s.changedShare(previous, 176, 192, 204, 140, 40 * 40) < 0.01 &&
                                 s.changedShare(classicPreview, 176, 192, 204, 140, 40 * 40) > 0.05;
            previous = s;
            return looks::customLevel(s) && settled;
        },
        "the solo garden's preview");
    ASSERT_FALSE(custom.empty());
    game->click(kStart.x, kStart.y);
    game->moveTo(kRest.x, kRest.y);

    int lives = 3, level = 1, won = 0, score = 0, levels = 0;
    bool over = false;
    while (!over && levels < 10 && !HasFatalFailure()) {
        ++levels;
        const auto levelStarted = std::chrono::steady_clock::now();
        Image first;
        const e2e::Hud start = awaitLevelStart(*game, level, lives, score, first);
        ASSERT_FALSE(first.empty()) << "level " << level << " never came to the player's first turn";
        // Alone in the garden the right-hand corner shows the target, more
        // than the garden the level starts with.
        const int target = start.theirZone;
        EXPECT_GT(target, start.myZone) << start.describe();

        const int width = Board::read(first).width();
        const bool playToWin = won == 0;
        e2e::Turn look;
        int moves = 0;
        while (moves < 60) {
            look = nextLook(*game, width);
            ASSERT_FALSE(look.nameDialog) << "the enter-name dialog showed during level " << level;
            ASSERT_TRUE(look.myTurn || look.over);
            if (look.over) break;
            // The garden after a few moves: the board has shifted under it.
            if (levels == 1 && moves == 3) keep(look.shot, "solo-garden");
            const Board& board = look.board;
            const int garden = static_cast<int>(board.zone(0).size());
            const int colour = board.choose(playToWin ? board.flowers() : garden);
            ASSERT_GE(colour, 0);
            const bool moved = e2e::chooseColour(*game, colour, 1);
            if (!moved) failWaiting(*game, "a move after the colour key " + std::to_string(colour + 1));
            ASSERT_TRUE(moved);
            ++moves;
        }
        ASSERT_TRUE(look.over) << "level " << level << " went on for " << moves << " moves";

        // The summary: the garden against its target, the moves against the
        // par; the par sets the limit and the points.
        const Ending end = awaitEnding(*game);
        ASSERT_NE(end.message, e2e::Message::None);
        const e2e::Hud& hud = end.hud;
        const bool gameOver = end.message == e2e::Message::GameOver;
        int par = -1;
        double best = 0.8;
        for (int p = 1; p <= 40; ++p) {
            const double m = text.matchSummaryFigure(end.shot, 1, std::to_string(moves) + " (par " + std::to_string(p) + ")", gameOver);
            if (m > best) {
                best = m;
                par = p;
            }
        }
        std::printf("solo level %d (%d) over after %d moves (par %d, target %d) in %.1f s: %s, %s; %.1f s in all\n",
                    levels, level, moves, par, target, e2e::elapsedMs(levelStarted) / 1000.0,
                    e2e::describe(end.message), hud.describe().c_str(), e2e::elapsedMs(started) / 1000.0);
        if (par < 0) keep(end.shot, "failed-solo-summary-" + std::to_string(levels));
        ASSERT_GT(par, 0) << "the summary names no par beside the " << moves << " moves the player made";
        const std::string garden = std::to_string(hud.myZone) + " (target " + std::to_string(target) + ")";
        EXPECT_GT(text.matchSummaryFigure(end.shot, 0, garden, gameOver), 0.8) << "the summary's garden: " << garden;
        const int limit = par + std::max(5, par / 2);
        if (end.message == e2e::Message::Completed) {
            EXPECT_GE(hud.myZone, target) << hud.describe();
            EXPECT_LE(moves, limit);
            const int points = std::max(10, 100 + 20 * (par - moves));
            EXPECT_GT(text.matchSummaryFigure(end.shot, 3, std::to_string(points), false), 0.8)
                << "the level's points should be " << points;
            score += points;
            EXPECT_TRUE(hud.score == score || text.showsScore(end.shot, score))
                << "the score should be " << score << ", read " << hud.score;
            ++won;
            ++level;
        } else {
            // A level is lost on its last allowed move, without points.
            EXPECT_EQ(moves, limit) << "par " << par;
            EXPECT_LT(hud.myZone, target) << hud.describe();
            EXPECT_TRUE(hud.score == score || text.showsScore(end.shot, score))
                << "the score should still be " << score << ", read " << hud.score;
            if (gameOver) {
                over = true;
                EXPECT_EQ(lives, 0) << "the game ended with lives left";
                EXPECT_GT(text.match(end.shot, "Your score : " + std::to_string(score), 30, 400, 350, {255, 255, 255},
                                     {150, 310, 500, 45}),
                          0.8)
                    << "the final score under GAME OVER";
            } else if (lives == 0) {
                // A dollar from the coins bought the last life.
                EXPECT_EQ(hud.lives, 1) << hud.describe();
            } else {
                EXPECT_GT(text.matchSummaryFigure(end.shot, 3, "0", false), 0.8) << "a lost level earns no points";
                --lives;
            }
        }
        game->click(400, 450);
        game->moveTo(kRest.x, kRest.y);
    }
    ASSERT_TRUE(over) << "the game did not end";
    EXPECT_GE(won, 1);

    // The score goes to the solo garden's own table, on its own page.
    const std::string name = "Grace Hopper";
    await(*game, looks::nameDialog, "the enter-name dialog");
    game->type(name);
    game->click(kNameOk.x, kNameOk.y);
    const Image scores = await(*game, looks::highScores, "the high-score window after the game");
    ASSERT_FALSE(scores.empty());
    const e2e::Box heading{150, 115, 500, 45};
    EXPECT_GT(text.match(scores, "SOLO GARDEN", 22 * 1.4f, 400, 155, {255, 255, 255}, heading), 0.8)
        << "the window does not open on the solo garden's page";
    const std::string points = std::to_string(score);
    EXPECT_GT(text.match(scores, points, 22, 520 + text.textWidth(points, 22) / 2, 222, {255, 255, 255},
                         {500, 196, 120, 32}),
              0.8)
        << "the first row does not show the score " << score;
    game->click(kTopBack.x, kTopBack.y);
    await(*game, looks::mainMenu, "the main menu after the high scores");
    game->click(kQuit.x, kQuit.y);
    EXPECT_EQ(game->waitForExit(20000), 0);

    // The third table holds the result; the first two are as they were.
    auto table = game->decode("data/top7.tbl", "highscores");
    EXPECT_EQ(table["top7.rec_name002000"], name);
    EXPECT_EQ(table["top7.rec_points002000"], points);
    EXPECT_EQ(table["top7.rec_name000000"], "Nemo");
    EXPECT_EQ(table["top7.rec_name001000"], "Nemo");
    const auto saved = game->decode("data/saved.dat", "savedgame");
    for (const auto& [key, value] : saved) EXPECT_NE(key.rfind("gamedata.", 0), 0u) << key << " = " << value;
    std::printf("solo game: %d levels in %.1f s\n", levels, e2e::elapsedMs(started) / 1000.0);
}

}  // namespace
