#include "rules/SoloGoal.h"
#include "support/Heap.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct ArenaRun {
    int status = -1;
    std::string out;
    std::string err;
};

ArenaRun arena(const fs::path& dir, const std::string& arguments)
{
    const fs::path out = dir / "arena.out";
    const fs::path err = dir / "arena.err";
    const std::string command = std::string("'") + TINTRA_GAME_DIR + "/tintra-tool' arena " + arguments + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testfiles::readBytes(out), testfiles::readBytes(err)};
}

// The table rows without the timing columns (the last two).
std::vector<std::string> results(const std::string& out)
{
    std::vector<std::string> rows;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string w; fields >> w;) f.push_back(w);
        if (f.size() != 11 || f[0].find_first_not_of("0123456789") != std::string::npos) continue;
        f.resize(9);
        std::string row;
        for (const std::string& w : f) row += w + " ";
        rows.push_back(row);
    }
    return rows;
}

// One row of the table: a level and how its games went.
struct LevelRow {
    int level = 0, width = 0, strength = 0, human = 0, computer = 0, unfinished = 0;
    double moves = 0.0, humanZone = 0.0, computerZone = 0.0;
};

LevelRow parseRow(const std::string& row)
{
    LevelRow r;
    std::istringstream fields(row);
    fields >> r.level >> r.width >> r.strength >> r.human >> r.computer >> r.unfinished >> r.moves >> r.humanZone >>
        r.computerZone;
    return r;
}

// Two masks: a ring of holes around the middle of the board, and a plain one.
void writeMasks(const fs::path& data)
{
    std::string ring(800 * 600, '\xff');
    for (int y = 150; y < 420; ++y)
        for (int x = 250; x < 550; ++x) {
            const bool edge = y < 170 || y >= 400 || x < 270 || x >= 530;
            if (edge) ring[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)] = '\0';
        }
    testfiles::writeBytes(data / "dat" / "levels_classic" / "lev000.raw", ring);
    testfiles::writeBytes(data / "dat" / "levels_classic" / "lev001.raw", std::string(800 * 600, '\x01'));
}
}

TEST(ToolArena, PlaysTheSameGamesFromAFolderAndFromAPack)
{
    const fs::path root = testfiles::freshDir("tool_arena");
    writeMasks(root / "data");
    const std::string pack = (root / "data.pk").string();
    const std::string make = std::string("'") + TINTRA_GAME_DIR + "/tintra-tool' pack create '" + pack + "' '" +
                             (root / "data").string() + "' --scramble '*.raw' >/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);

    const std::string options = "--type classic --levels 0-2 --games 3 --seed 4 --human-strength 5 --data ";
    const ArenaRun folder = arena(root, options + "'" + (root / "data").string() + "'");
    ASSERT_EQ(folder.status, 0) << folder.err;
    const std::vector<std::string> rows = results(folder.out);
    ASSERT_EQ(rows.size(), 3u) << folder.out;
    EXPECT_EQ(rows[0].substr(0, 9), "0 21 0 3 ");   // level 0: width 21, strength 0, three human wins
    const ArenaRun packed = arena(root, options + "'" + pack + "'");
    ASSERT_EQ(packed.status, 0) << packed.err;
    EXPECT_EQ(results(packed.out), rows);
    // Without the masks level 0 has no holes and plays differently.
    fs::create_directories(root / "empty");
    const ArenaRun bare = arena(root, options + "'" + (root / "empty").string() + "'");
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_NE(results(bare.out)[0], rows[0]);
}

TEST(ToolArena, BadUsageAndMissingData)
{
    const fs::path root = testfiles::freshDir("tool_arena_errors");
    const struct { const char* args; int status; } cases[] = {
        {"--type chess", 2}, {"--levels 9-3", 2}, {"--games", 2}, {"--human-strength 6", 2},
        {"--data /nonexistent/data.pk", 1},
    };
    for (const auto& c : cases) {
        const ArenaRun r = arena(root, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    }
}

// A few hundred short games on the real levels of every set: the tool runs
// them to the end and prints one row per level that accounts for every game.
// In the sanitizer build this is the soak of the rules: any report of
// AddressSanitizer, UndefinedBehaviorSanitizer or LeakSanitizer lands on
// stderr and fails the run.
TEST(ToolArena, HundredsOfGamesOnTheRealLevels)
{
    const fs::path pack = fs::path(TINTRA_GAME_DIR) / "data" / "data.pk";
    if (!fs::exists(pack)) GTEST_SKIP() << "no generated data at " << pack;
    const fs::path root = testfiles::freshDir("tool_arena_soak");
    // The solo garden has its own table and test below.
    const struct { const char* type; int first, last, games; } runs[] = {
        {"classic", 6, 11, 40}, {"advanced", 6, 7, 40},
    };
    for (const auto& run : runs) {
        const std::string args = std::string("--type ") + run.type + " --levels " + std::to_string(run.first) + "-" +
                                 std::to_string(run.last) + " --games " + std::to_string(run.games) +
                                 " --seed 11 --data '" + pack.string() + "'";
        const ArenaRun r = arena(root, args);
        ASSERT_EQ(r.status, 0) << args << "\n" << r.err;
        EXPECT_EQ(r.err, "") << args;
        EXPECT_EQ(r.out.rfind("arena: ", 0), 0u) << r.out;
        const std::vector<std::string> rows = results(r.out);
        ASSERT_EQ(rows.size(), static_cast<size_t>(run.last - run.first + 1)) << r.out;
        for (size_t i = 0; i < rows.size(); ++i) {
            const LevelRow row = parseRow(rows[i]);
            EXPECT_EQ(row.level, run.first + static_cast<int>(i)) << rows[i];
            EXPECT_EQ(row.human + row.computer + row.unfinished, run.games) << args << ": " << rows[i];
        }
    }
}

// One row of the solo garden's table: a level's boards, their goals, and how
// the gardener and the greedy player did on them.
struct SoloRow {
    int level = -1;
    double flowers = 0, target = 0, par = 0, limit = 0;
    int gardenerWins = -1;
    double gardenerMoves = 0, gardenerPoints = 0;
    int greedyWins = -1;
    double greedyMoves = 0, greedyPoints = 0;
};

std::vector<SoloRow> soloRows(const std::string& out)
{
    std::vector<SoloRow> rows;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        SoloRow r;
        if (std::sscanf(line.c_str(), "%d %lf %lf %lf %lf %d %lf %lf %d %lf %lf", &r.level, &r.flowers, &r.target,
                        &r.par, &r.limit, &r.gardenerWins, &r.gardenerMoves, &r.gardenerPoints, &r.greedyWins,
                        &r.greedyMoves, &r.greedyPoints) == 11)
            rows.push_back(r);
    }
    return rows;
}

// Every level of the solo garden on new boards for a few seeds, through the
// game's own flow and goal: the gardener that measured the par completes
// each in par; the targets ask for a garden of some size, never more than
// half the board, and a few moves on average; a seed replays the same boards.
TEST(ToolArena, TheGardenerCompletesEverySoloLevelInPar)
{
    const fs::path pack = fs::path(TINTRA_GAME_DIR) / "data" / "data.pk";
    if (!fs::exists(pack)) GTEST_SKIP() << "no generated data at " << pack;
    const fs::path root = testfiles::freshDir("tool_arena_solo");
    constexpr int kGames = 2;
    for (const unsigned seed : {3u, 11u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const std::string args = "--type moving --levels 0-9 --games " + std::to_string(kGames) + " --seed " +
                                 std::to_string(seed) + " --data '" + pack.string() + "'";
        const ArenaRun r = arena(root, args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("arena: solo garden", 0), 0u) << r.out;
        const std::vector<SoloRow> rows = soloRows(r.out);
        ASSERT_EQ(rows.size(), 10u) << r.out;
        double pars = 0;
        for (int i = 0; i < 10; ++i) {
            const SoloRow& row = rows[static_cast<size_t>(i)];
            SCOPED_TRACE(testing::Message() << "level " << i);
            EXPECT_EQ(row.level, i);
            EXPECT_EQ(row.gardenerWins, kGames) << r.out;
            EXPECT_DOUBLE_EQ(row.gardenerMoves, row.par) << "the gardener's line is the par";
            EXPECT_DOUBLE_EQ(row.gardenerPoints, SoloGoal::kParPoints);
            EXPECT_GE(row.par, 1.0);
            EXPECT_LE(row.par, SoloGoal::searchMoves(i));
            EXPECT_GE(row.target, 5.0) << "a garden of a few flowers is no goal";
            pars += row.par;
            EXPECT_LE(row.target, (row.flowers + 1) / 2);
            EXPECT_GE(row.limit, row.par + 5);
            EXPECT_GE(row.greedyWins, 0);
            EXPECT_LE(row.greedyWins, kGames);
        }
        EXPECT_GE(pars / 10, 3.0) << "the levels ask for a few moves each: " << r.out;
        EXPECT_EQ(arena(root, args).out, r.out) << "the same seed plays the same boards";
    }
}

// Whole games through the game's own flow: a seed replays them exactly;
// every level line reports the outcome, and the score is the sum of the
// human's zones; a game ends by its level limit or by a game over, with
// the lives running down to it.
TEST(ToolArena, WholeGamesReplayForASeedAndScoreTheirLevels)
{
    const fs::path pack = fs::path(TINTRA_GAME_DIR) / "data" / "data.pk";
    if (!fs::exists(pack)) GTEST_SKIP() << "no generated data at " << pack;
    const fs::path root = testfiles::freshDir("tool_arena_whole");
    const std::string args = "--whole-game 40 --games 3 --seed 11 --data '" + pack.string() + "'";
    const ArenaRun first = arena(root, args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(arena(root, args).out, first.out) << "the same seed plays the same games";
    EXPECT_NE(arena(root, "--whole-game 40 --games 3 --seed 12 --data '" + pack.string() + "'").out, first.out);

    std::istringstream lines(first.out);
    std::string line;
    int games = 0, levels = 0, sum = 0, lastLives = 3;
    bool sawGameOver = false;
    while (std::getline(lines, line)) {
        int game = 0, level = 0, human = 0, computer = 0, score = 0, money = 0, lives = 0, bonuses = 0;
        char outcome[64] = {};
        if (std::sscanf(line.c_str(), "game %d level %d: %63[^0-9] %*s", &game, &level, outcome) == 3) {
            const size_t at = line.find(" human ");
            ASSERT_NE(at, std::string::npos) << line;
            ASSERT_EQ(std::sscanf(line.c_str() + at, " human %d computer %d score %d money %d lives %d bonuses %d",
                                  &human, &computer, &score, &money, &lives, &bonuses), 6) << line;
            const std::string what = line.substr(line.find(": ") + 2, at - line.find(": ") - 2);
            const bool won = human >= computer;
            EXPECT_EQ(what.rfind(won ? "won" : "lost", 0), 0u) << line;
            sum += human;
            EXPECT_EQ(score, sum) << "the score is the sum of the human's zones: " << line;
            EXPECT_GE(money, 0) << line;
            EXPECT_GE(lives, 0) << line;
            EXPECT_LE(lives, lastLives) << "no lives come from nowhere: " << line;
            lastLives = lives;
            ++levels;
            continue;
        }
        int finalScore = 0, played = 0;
        if (std::sscanf(line.c_str(), "game %d: final score %d after %d levels", &game, &finalScore, &played) == 3) {
            ++games;
            EXPECT_EQ(finalScore, sum) << line;
            EXPECT_EQ(played, levels) << line;
            const bool over = line.find("game over") != std::string::npos;
            sawGameOver = sawGameOver || over;
            EXPECT_TRUE(over || played == 40) << line;
            levels = sum = 0;
            lastLives = 3;
        }
    }
    EXPECT_EQ(games, 3) << first.out;
    EXPECT_TRUE(sawGameOver) << "a game of forty levels ends before its last one: " << first.out;
}

// A thousand games in the sanitizer build, where every report of
// AddressSanitizer, UndefinedBehaviorSanitizer or LeakSanitizer fails the
// run: every level of the classic and of the advanced set, 25 games each.
// The moving game stays with the handful above (it is many times slower).
// The plain build has the few hundred games above.
class ToolArenaThousand : public ::testing::TestWithParam<const char*> {};

TEST_P(ToolArenaThousand, EveryLevelPlaysToTheEnd)
{
    if (!testfiles::kSanitized) GTEST_SKIP() << "the thousand games run in the sanitizer build";
    const fs::path pack = fs::path(TINTRA_GAME_DIR) / "data" / "data.pk";
    if (!fs::exists(pack)) GTEST_SKIP() << "no generated data at " << pack;
    const std::string type = GetParam();
    const fs::path root = testfiles::freshDir("tool_arena_thousand_" + type);
    constexpr int kGames = 25;
    const std::string args = "--type " + type + " --levels 0-19 --games " + std::to_string(kGames) +
                             " --seed 29 --data '" + pack.string() + "'";
    const ArenaRun r = arena(root, args);
    ASSERT_EQ(r.status, 0) << args << "\n" << r.err;
    EXPECT_EQ(r.err, "") << args;
    const std::vector<std::string> rows = results(r.out);
    ASSERT_EQ(rows.size(), 20u) << r.out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const LevelRow row = parseRow(rows[i]);
        SCOPED_TRACE(rows[i]);
        EXPECT_EQ(row.level, static_cast<int>(i));
        // Both sides play every game to the judgement, and the zones share a board of this width.
        EXPECT_EQ(row.human + row.computer, kGames);
        EXPECT_EQ(row.unfinished, 0);
        EXPECT_GT(row.moves, 2.0);
        EXPECT_GT(row.humanZone, 0.0);
        EXPECT_GT(row.computerZone, 0.0);
        EXPECT_LE(row.humanZone + row.computerZone, static_cast<double>(row.width * row.width));
    }
}

INSTANTIATE_TEST_SUITE_P(ClassicAndAdvanced, ToolArenaThousand, ::testing::Values("classic", "advanced"));
