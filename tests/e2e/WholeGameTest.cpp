// A whole classic game played through the real program, as a player plays
// it: mouse and keys in, pictures of the window, the state files, the log and
// the sound out. Screens worth showing are kept in TINTRA_SCREENSHOT_DIR.
#include "e2e/BoardReader.h"
#include "e2e/Desktop.h"
#include "e2e/Looks.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <cctype>
#include <filesystem>
#include <fstream>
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
constexpr Point kClassic{472, 228}, kStart{536, 522};
constexpr Point kNameOk{144 + 368 + 64, 172 + 122 + 32};
// The fourth bonus button on the shelf: "Move forward for one cell" (5 cents).
constexpr Point kForwardBonus{6 + 3 * 51 + 24, 556 + 21};
// Where the mouse rests while the player looks at the board: on the shelf's
// legend, off the flowers (no marker) and off the buttons (no description).
constexpr Point kRest{700, 590};

// Key names of xdotool for the colours of the legend.
const char* const kColourKeys[6] = {"1", "2", "3", "4", "5", "6"};

bool haveTools()
{
    return std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null") ==
           0;
}

// The end-of-level message over the board, told apart by its lines: the
// second line ("you lost one life", "Your score : N") and the first line's
// width ("LEVEL NOT COMPLETED" is wider than "GAME OVER").
enum class Message { None, Completed, NotCompleted, GameOver };

// Columns of the band where the picture differs from `base` in at least two pixels.
void changedColumns(const Image& shot, const Image& base, int top, int bottom, int& first, int& last, int& count)
{
    first = -1;
    last = -1;
    count = 0;
    for (int x = 100; x < 700; ++x) {
        int hits = 0;
        for (int y = top; y < bottom; ++y)
            if (e2e::distance2(shot.at(x, y), base.at(x, y)) > 90 * 90) ++hits;
        if (hits >= 2) {
            if (first < 0) first = x;
            last = x;
            ++count;
        }
    }
}

// Pixels of the message band that are white now and were not on `base`.
int newWhite(const Image& shot, const Image& base)
{
    auto white = [](e2e::Rgb c) { return std::min(c.r, std::min(c.g, c.b)) > 235; };
    int count = 0;
    for (int y = 245; y < 460; ++y)
        for (int x = 100; x < 700; ++x)
            if (white(shot.at(x, y)) && !white(base.at(x, y))) ++count;
    return count;
}

Message readMessage(const Image& shot, const Image& base)
{
    int first, last, count;
    changedColumns(shot, base, 255, 300, first, last, count);
    if (count < 150) return Message::None;
    const int width = last - first;
    int first2, last2, count2;
    changedColumns(shot, base, 318, 348, first2, last2, count2);
    if (count2 < 100) return Message::Completed;
    return width > 400 ? Message::NotCompleted : Message::GameOver;
}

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
        // Reading the end-of-level message is not yet reliable on a loaded
        // machine (a "GAME OVER" has been taken for a replay), so the whole
        // game runs only when asked for: TINTRA_E2E=1, as scripts/screenshots does.
        if (!std::getenv("TINTRA_E2E")) GTEST_SKIP() << "set TINTRA_E2E=1 to play the whole game";
        if (!haveTools()) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick";
        scratch = testfiles::freshDir("e2e_whole_game_" + std::to_string(getpid()));
        const char* shots = std::getenv("TINTRA_SCREENSHOT_DIR");
        screenshots = shots && *shots ? std::filesystem::path(shots) : scratch / "screenshots";
        std::filesystem::create_directories(screenshots);
        sound = (scratch / "sound.wav").string();
        std::ofstream((scratch / "alsoft.conf").string())
            << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n"
            << "[wave]\nfile = " << sound << "\n";
        desktop = std::make_unique<e2e::Desktop>(800, 600);
        ASSERT_TRUE(desktop->ok()) << "no private X server";
    }

    std::unique_ptr<GameRun> newRun(const std::string& name)
    {
        return std::make_unique<GameRun>(TINTRA_GAME_DIR "/tintra", (scratch / "home").string(),
                                         (scratch / "alsoft.conf").string(), (scratch / (name + ".out")).string());
    }

    void keep(const Image& shot, const std::string& label)
    {
        // File names from labels such as "player's first turn": letters, digits and dashes only.
        std::string name = label;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
        EXPECT_TRUE(shot.savePng((screenshots / (name + ".png")).string())) << name;
    }

    // Waits for a screen; fails the test when it does not come.
    Image expectScreen(GameRun& game, bool (*looksRight)(const Image&), const char* what, int timeoutMs = kScreenTimeout)
    {
        Image shot = game.waitFor(looksRight, timeoutMs);
        if (shot.empty()) {
            keep(game.capture(), std::string("failed-") + what);
            ADD_FAILURE() << "the " << what << " did not show";
        }
        return shot;
    }

    // The next look at the board during play: the player's turn with the
    // board read the same twice in a row, or the level over (the board full,
    // or the end-of-level message coming up over it).
    struct Look {
        Image shot;
        Board board;
        bool myTurn = false;
        bool over = false;
    };
    Look nextLook(GameRun& game, int width, Look& last)
    {
        const auto start = std::chrono::steady_clock::now();
        while (e2e::elapsedMs(start) < 30000) {
            Look now;
            now.shot = game.capture();
            if (now.shot.empty()) continue;
            now.board = Board::read(now.shot, width);
            const bool open = looks::bonusesOpen(now.shot);
            // The game draws its pointer where the mouse was last pressed, so
            // one or two flowers may flicker under it.
            const bool same = now.board.complete(2) && last.board.complete(2) && now.board.differences(last.board) <= 2;
            if (open && same) {
                now.myTurn = true;
                return now;
            }
            if (!open && same && now.board.full()) {
                now.over = true;
                return now;
            }
            // The message's white letters hide flowers: the level is over
            // although the last whole reading may predate the last move.
            if (!open && !last.shot.empty() && newWhite(now.shot, last.shot) > 2500 &&
                readMessage(now.shot, last.shot) != Message::None) {
                last.over = true;
                return last;
            }
            if (now.board.complete(2)) last = std::move(now);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        return {};
    }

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
    keep(expectScreen(*game, looks::options, "options window"), "options");
    game->click(kOptionsHints.x, kOptionsHints.y);
    game->click(kOptionsBack.x, kOptionsBack.y);
    expectScreen(*game, looks::mainMenu, "main menu after the options");

    game->click(kHelp.x, kHelp.y);
    keep(expectScreen(*game, looks::help, "help window"), "help");
    game->click(kHelpBack.x, kHelpBack.y);
    expectScreen(*game, looks::mainMenu, "main menu after the help");

    // A new classic game at level 1; the preview shows the classic board.
    game->click(kPlay.x, kPlay.y);
    const Image advancedPreview = expectScreen(*game, looks::customLevel, "custom level window");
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

    // Play: win the first level with the best colour, then lose every level
    // with the worst until the game is over.
    int lives = 3, won = 0, lost = 0, expectedScore = 0, levels = 0;
    bool bought = false, over = false, scoreKnown = true;
    while (!over && levels < 12 && !HasFatalFailure()) {
        ++levels;
        // A new level: the board grows in, then the bonus buttons light up.
        Image first = expectScreen(*game, looks::bonusesOpen, "player's first turn", 30000);
        ASSERT_FALSE(first.empty());
        const int width = Board::read(first).width();
        const bool playToWin = won == 0;
        Look look, last;
        for (int moves = 0; moves < 400 && !look.over; ++moves) {
            look = nextLook(*game, width, last);
            if (!look.myTurn && !look.over) keep(game->capture(), "failed-look");
            ASSERT_TRUE(look.myTurn || look.over) << "neither the player's turn nor the level's end came";
            if (look.over) break;
            const Board& board = look.board;

            if (!bought) {
                // The description shows while the mouse rests on the button.
                game->moveTo(kForwardBonus.x, kForwardBonus.y);
                const Image described = game->waitFor(
                    [&](const Image& s) { return s.changedShare(look.shot, 160, 520, 480, 30, 60 * 60) > 0.2; }, 5000);
                ASSERT_FALSE(described.empty()) << "no bonus description under the mouse";
                keep(described, "game");
                const size_t before = board.zone(0).size();
                game->click(kForwardBonus.x, kForwardBonus.y);
                game->moveTo(kRest.x, kRest.y);
                // The bonus paints the next flower of the middle row in the player's colour.
                const Image grown = game->waitFor(
                    [&](const Image& s) {
                        const Board b = Board::read(s, width);
                        return b.complete(2) && b.zone(0).size() > before;
                    },
                    10000);
                ASSERT_FALSE(grown.empty()) << "the bought bonus did not grow the zone";
                bought = true;
                last = Look();
                continue;
            }

            // To win: the colour that grows the zone most. To lose without
            // dragging on: grow, but stay well behind the computer.
            int colour = board.choose(true);
            if (!playToWin) {
                const double limit = 0.6 * static_cast<double>(board.zone(1).size());
                if (board.grownZone(colour) > limit) colour = board.choose(false);
            }
            ASSERT_GE(colour, 0);
            // The key of the legend's flower; pressed again if the game was
            // still busy (a bonus flying off) and took no move.
            bool moved = false;
            for (int attempt = 0; attempt < 5 && !moved; ++attempt) {
                game->key(kColourKeys[colour]);
                moved = !game->waitFor([](const Image& s) { return !looks::bonusesOpen(s); }, 2000).empty();
            }
            if (!moved) keep(game->capture(), "failed-move");
            ASSERT_TRUE(moved) << "the colour key " << kColourKeys[colour] << " made no move";
            std::printf("level %d move %d: key %s, zone %zu, %.1f s\n", levels, moves, kColourKeys[colour],
                        board.zone(0).size(), e2e::elapsedMs(started) / 1000.0);
            last = Look();
        }
        const Board& end = look.board;
        const Image& endBase = look.shot;
        // The last whole reading shows the final board unless the message came too soon.
        scoreKnown = scoreKnown && end.full();
        std::printf("level %d over: %zu to %zu, %.1f s\n", levels, end.zone(0).size(), end.zone(1).size(),
                    e2e::elapsedMs(started) / 1000.0);

        // The judgement: the bigger zone wins, a tie counts as won.
        const int mine = static_cast<int>(end.zone(0).size());
        const int theirs = static_cast<int>(end.zone(1).size());
        expectedScore += mine;
        Message expected = Message::Completed;
        if (mine < theirs) expected = lives == 0 ? Message::GameOver : Message::NotCompleted;
        if (!end.full()) expected = playToWin ? Message::Completed : lives == 0 ? Message::GameOver : Message::NotCompleted;
        // Faded in completely: its white letters stop multiplying.
        int most = 0;
        auto mostTime = std::chrono::steady_clock::now();
        const Image message = game->waitFor(
            [&](const Image& s) {
                const int white = newWhite(s, endBase);
                if (white > most + most / 50) {
                    most = white;
                    mostTime = std::chrono::steady_clock::now();
                    return false;
                }
                return e2e::elapsedMs(mostTime) > 1000 && readMessage(s, endBase) != Message::None;
            },
            15000);
        ASSERT_FALSE(message.empty()) << "no end-of-level message";
        const Message shown = readMessage(message, endBase);
        // With no life left, a dollar in the purse buys one: the level is replayed.
        const bool lifeBought = expected == Message::GameOver && shown == Message::NotCompleted;
        if (lifeBought) expected = Message::NotCompleted;
        EXPECT_EQ(shown, expected) << "level " << levels << ": zones " << mine << " to " << theirs << ", lives "
                                   << lives;
        if (expected == Message::Completed) {
            ++won;
            if (won == 1) keep(message, "level-completed");
        } else {
            ++lost;
            if (expected == Message::GameOver) over = true;
            else if (!lifeBought) --lives;
        }
        game->click(400, 450);
        game->moveTo(kRest.x, kRest.y);
    }
    ASSERT_TRUE(over) << "the game did not end";
    EXPECT_EQ(won, 1);
    EXPECT_GE(lost, 4);
    EXPECT_TRUE(bought);

    // The score qualifies: the player enters a name.
    const std::string name = "Ada Lovelace";
    expectScreen(*game, looks::nameDialog, "enter-name dialog");
    game->type(name);
    game->click(kNameOk.x, kNameOk.y);
    const Image scores = expectScreen(*game, looks::highScores, "high-score window after the game");
    keep(scores, "high-scores");
    game->click(kTopBack.x, kTopBack.y);
    expectScreen(*game, looks::mainMenu, "main menu after the high scores");
    game->click(kQuit.x, kQuit.y);
    EXPECT_EQ(game->waitForExit(20000), 0);

    // What the player keeps: the result, the settings chosen, no game to
    // continue, the log and the sound played.
    auto table = game->decode("data/top7.tbl", "highscores");
    EXPECT_EQ(table["top7.rec_name000000"], name);
    if (scoreKnown) {
        EXPECT_EQ(table["top7.rec_points000000"], std::to_string(expectedScore));
    }
    EXPECT_GT(std::atoi(table["top7.rec_points000000"].c_str()), 0);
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
    expectScreen(*game, looks::mainMenu, "main menu after a restart", 30000);
    game->click(kTop.x, kTop.y);
    const Image again = expectScreen(*game, looks::highScores, "high-score window after a restart");
    // The first row reads as it did after the game (the dragons may fly over it).
    EXPECT_LT(again.changedShare(scores, 200, 195, 360, 30, 60 * 60), 0.1);
    game->key("Escape");
    expectScreen(*game, looks::mainMenu, "main menu after the restart's high scores");
    game->key("Escape");
    EXPECT_EQ(game->waitForExit(20000), 0);
    table = game->decode("data/top7.tbl", "highscores");
    EXPECT_EQ(table["top7.rec_name000000"], name);
    std::printf("whole game: %d levels in %.1f s\n", levels, e2e::elapsedMs(started) / 1000.0);
}

}  // namespace
