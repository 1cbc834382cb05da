// tintra-tool arena: whole games headless with the real rules, to see how the
// levels play and how long the computer thinks.
#include "ArgParser.h"
#include "Command.h"

#include "core/FileSystem.h"
#include "core/GameFolder.h"
#include "core/PropertyFile.h"
#include "core/Random.h"
#include "rules/AutoMatch.h"
#include "rules/ComputerPlayer.h"
#include "rules/Field.h"
#include "rules/GameSession.h"
#include "rules/GameType.h"
#include "rules/SoloGoal.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace {

// Plays games headless with the rules code and prints statistics in one of three modes chosen by
// the options. runArena parses the options and opens the level data, either a folder or a pack,
// behind one readFile function. It reads the level count from dat/game.txt and seeds a single
// Random that every game draws from. With --whole-game it runs runWholeGames through GameSession,
// and with type moving alone it runs runSoloGardens, which compares the gardener and a greedy
// player on identical boards. Otherwise AutoMatch plays each level in the range, and LevelStats
// gathers per-level wins, zones and decision times.
struct ArenaOptions {
    int type = 0;   // 0 classic, 1 advanced, 2 moving
    int firstLevel = 0;
    // Inclusive; parseOptions sets both ends from --levels and requires firstLevel <= lastLevel.
    int lastLevel = 19;
    int games = 10;
    unsigned seed = 1;
    // Accepted from 0 to 5 only, and used only by the AutoMatch mode.
    int humanStrength = 5;
    int wholeGame = 0;   // > 0: whole games through the game session, at most this many levels each
    // Empty means the pack path that defaultDataPath builds from the tool's folder.
    std::string data;
};

// Sums for one level over all games of the AutoMatch mode; averages are taken only when printing.
struct LevelStats {
    // The field width from the last game played at this level.
    int width = 0;
    int games = 0;
    int humanWins = 0;
    int computerWins = 0;
    // Matches that AutoMatch reported as not finished; they count toward neither side's wins.
    int unfinished = 0;
    // Both sides' moves added together.
    long moves = 0;
    long humanZone = 0;
    long computerZone = 0;
    // Every decision time of every game at this level, pooled so that the median and maximum cover
    // them all.
    std::vector<double> decisions;
};

const char* kUsage =
    "  tintra-tool arena [--type classic|advanced|moving] [--levels A-B] [--games N]\n"
    "                    [--seed S] [--human-strength K] [--data DIR|PACK]\n"
    "      plays whole games headless, the human's side played by the computer's own\n"
    "      search at strength K (default 5); prints per level the games won by each\n"
    "      side, the average moves and zone sizes and the computer's decision times\n"
    "      (processor time in microseconds, median and maximum)\n"
    "  tintra-tool arena --whole-game N [--type T] [--levels A[-B]] [--games G] [--seed S] [--data D]\n"
    "      plays G whole games from level A (at most N levels each) through the game's\n"
    "      own flow: lives, money, the bought last life, bonuses bought by a simple\n"
    "      policy and the score; the human takes the colour that grows its zone most;\n"
    "      prints each level's result and each game's final score\n"
    "  tintra-tool arena --type moving [--levels A-B] [--games N] [--seed S] [--data D]\n"
    "      plays each level of the solo garden N times on new boards through the game's\n"
    "      own flow and goal, once by the gardener that measures the par and once by a\n"
    "      greedy player that does not look past its move; prints per level the boards'\n"
    "      flowers, target, par and move limit, and for each player the levels won and\n"
    "      the average moves and points\n";

// Accepts only a whole decimal string from 0 to 1000000. "12x" fails because stol uses 2 of its 3
// characters, and "-1" fails the range check. Empty or non-numeric text makes stol throw, which is
// caught below. out is left untouched on failure.
bool parseInt(const std::string& text, int& out)
{
    try {
        size_t used = 0;
        const long v = std::stol(text, &used);
        if (used != text.size() || v < 0 || v > 1000000) return false;
        out = static_cast<int>(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads the options; a message on stderr and nullopt on bad usage.
std::optional<ArenaOptions> parseOptions(const CommandArgs& args)
{
    const ArgParser parser(args, {"--type", "--levels", "--games", "--seed", "--human-strength", "--data", "--whole-game"});
    // The arena takes no positional arguments; the first one is named in the message.
    if (!parser.error().empty() || !parser.positional().empty()) {
        ArgParser::fail(2, "arena", parser.error().empty() ? "unexpected argument " + parser.positional()[0] : parser.error());
        return std::nullopt;
    }
    ArenaOptions o;
    const std::string type = parser.last("--type", "classic");
    // -1 marks an unknown type so that the checks below reject it.
    o.type = type == "classic" ? 0 : type == "advanced" ? 1 : type == "moving" ? 2 : -1;
    const std::string levels = parser.last("--levels", "0-19");
    const size_t dash = levels.find('-');
    // Without a dash one number sets both ends, so "7" plays level 7 alone; "3-8" plays six levels
    // and "8-3" is refused.
    const bool levelsOk = dash == std::string::npos
        ? parseInt(levels, o.firstLevel) && parseInt(levels, o.lastLevel)
        : parseInt(levels.substr(0, dash), o.firstLevel) && parseInt(levels.substr(dash + 1), o.lastLevel) &&
              o.firstLevel <= o.lastLevel;
    // Read through an int because parseInt only fills ints, then cast to the unsigned seed.
    int seed = 1;
    // Every check is computed here, in this order, when the array is built; the loop below reports
    // only the first failure, quoting the option's last value.
    const struct { const char* option; bool ok; } checks[] = {
        {"--type", o.type >= 0},
        {"--levels", levelsOk},
        {"--games", parseInt(parser.last("--games", "10"), o.games) && o.games > 0},
        {"--seed", parseInt(parser.last("--seed", "1"), seed)},
        {"--human-strength", parseInt(parser.last("--human-strength", "5"), o.humanStrength) && o.humanStrength <= 5},
        {"--whole-game", parseInt(parser.last("--whole-game", "0"), o.wholeGame) &&
                             (o.wholeGame > 0 || !parser.has("--whole-game"))},
    };
    for (const auto& check : checks)
        if (!check.ok) {
            ArgParser::fail(2, "arena", std::string("bad value '") + parser.last(check.option, "") + "' for " + check.option);
            return std::nullopt;
        }
    o.seed = static_cast<unsigned>(seed);
    o.data = parser.last("--data", "");
    return o;
}

std::string defaultDataPath() { return GameFolder::packPath(toolFolder()); }

// Takes v by value so that sorting leaves the caller's samples alone. The index rounds q*(n-1) to
// the nearest whole number: for 4 samples and q 0.5 it is 1.5+0.5, truncated to 2, the upper of
// the two middle values. Empty input gives 0.
double percentile(std::vector<double> v, double q)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

// The allowed colour that grows the human's zone most (the lowest on a tie); -1 for none.
// Alone in the garden any colour but the zone's own is allowed.
int greediestColour(const Field& field, bool alone = false)
{
    const Field::Position h = field.humanStart();
    int best = -1;
    int bestSize = -1;
    for (int colour = 0; colour < Field::kColourCount; ++colour) {
        // In the garden only the zone's current colour is skipped; in a duel the field's
        // colourAllowed decides.
        if (alone ? colour == field.colourCode(h.row, h.col) : !field.colourAllowed(colour)) continue;
        // A fresh copy for each colour, so each trial starts from the same board and the field
        // itself stays unchanged.
        ColourMatrix m = field.colourMatrix();
        m.markFill(h.row, h.col, colour, ColourMatrix::kNone - 100);
        const int size = m.countFill(h.row, h.col, -7);
        if (size > bestSize) {
            best = colour;
            bestSize = size;
        }
    }
    // Stays -1 only when every colour was skipped.
    return best;
}

// The bonus policy: at each human turn the dearest of these that can be bought.
constexpr BonusEffect::Kind kBonusPolicy[] = {
    BonusEffect::kBackward6, BonusEffect::kBackward3, BonusEffect::kForward6, BonusEffect::kForward3,
    BonusEffect::kZoneRepaint, BonusEffect::kSingleRepaint,
};

// Returns null for events that are not a level's outcome, so the caller keeps the outcome it saw
// last.
const char* outcomeName(GameSession::Event e)
{
    switch (e) {
    case GameSession::Event::kLevelWon: return "won";
    case GameSession::Event::kLifeLost: return "lost, a life less";
    case GameSession::Event::kLifeBought: return "lost, the last life bought";
    case GameSession::Event::kGameOver: return "lost, game over";
    default: return nullptr;
    }
}

// Plays whole games through the session and prints each level and the final score.
int runWholeGames(const ArenaOptions& o, const GameSession::Config& config, Random& random)
{
    // o.type is 0 to 2 after parseOptions, so the index is in range.
    static const char* kTypes[3] = {"classic", "advanced", "moving"};
    std::printf("arena: whole games, %s, from level %d, at most %d levels, %d games, seed %u\n", kTypes[o.type],
                o.firstLevel, o.wholeGame, o.games, o.seed);
    // Long frames: every animation and flight ends within a few.
    constexpr float kStep = 5000.0f;
    // The number of frames allowed without a judged level before the game is abandoned; the count
    // restarts at each kLevelStarted event.
    constexpr int kFramesPerLevel = 20000;
    for (int game = 1; game <= o.games; ++game) {
        // Each game gets a new session restarted at firstLevel, and all games share the one
        // generator.
        GameSession session(o.type, config, random);
        session.restartAtLevel(o.firstLevel);
        int levels = 0;
        int frames = 0;
        int bought = 0;
        // Reset on each kSnapshot event. The first eligible frame after it tries to buy a bonus
        // and later frames play a colour, so at most one bonus is bought per snapshot.
        bool turnServed = false;
        const char* outcome = nullptr;
        bool over = false;
        // Ends on kGameEnded or once wholeGame levels have been judged.
        while (!over && levels < o.wholeGame) {
            session.highlightTurn();
            session.update(kStep);
            // All events of this frame are drained before the state is inspected.
            for (GameSession::Event e : session.takeEvents()) {
                if (const char* name = outcomeName(e)) outcome = name;
                if (e == GameSession::Event::kSnapshot) turnServed = false;
                if (e == GameSession::Event::kLevelStarted) frames = 0;
                if (e == GameSession::Event::kGameEnded) over = true;
            }
            // A level counts as done when the session awaits continue and the field is idle. The
            // result line is printed once, then startOutro moves on and the rest of this frame is
            // skipped.
            if (session.awaitsContinue() && session.field().state() == Field::kIdle) {
                ++levels;
                // The lives left for what follows (a lost level costs its life when it is played again).
                const int livesLeft = session.human()->lives - (session.lifeLost() ? 1 : 0);
                std::printf("game %d level %3d: %-28s human %4d computer %4d score %6d money %5d lives %d bonuses %d\n",
                            game, session.field().levelNumber(), outcome ? outcome : "finished", session.humanZone(),
                            session.computerZone(), session.totalScore(), session.human()->money, livesLeft, bought);
                // Cleared so that a later level with no outcome event prints "finished".
                outcome = nullptr;
                session.startOutro();
                continue;
            }
            const Player& human = *session.human();
            // The policy acts only while the human (player 0) is to move, bonuses are open and no
            // effect is still running.
            if (session.currentPlayer() == 0 && human.turnState == Player::kToMove && session.bonusesOpen() &&
                session.effects().empty()) {
                if (!turnServed) {
                    turnServed = true;
                    for (BonusEffect::Kind kind : kBonusPolicy)
                        if (session.buyBonus(kind)) {
                            ++bought;
                            break;
                        }
                } else if (session.effects().empty()) {
                    // The colour is picked on the session's current field at this frame.
                    session.playColour(greediestColour(session.field()));
                }
            }
            // The break leaves the game loop, so the final score below also reports a game that
            // was cut short.
            if (++frames > kFramesPerLevel) {
                std::printf("game %d level %3d: unfinished after %d frames\n", game, session.field().levelNumber(),
                            kFramesPerLevel);
                break;
            }
        }
        std::printf("game %d: final score %d after %d levels%s\n", game, session.totalScore(), levels,
                    session.isGameOver() ? ", game over" : "");
    }
    return 0;
}

// One solo garden level played through the session.
struct SoloRound {
    bool won = false;
    int moves = 0;
    int points = 0;
};

// Plays the session's level to its judgement, each move chosen by `choose`.
SoloRound playSoloLevel(GameSession& session, int (*choose)(const Field&))
{
    constexpr float kStep = 5000.0f;
    SoloRound round;
    // At most 5000 frames; if the level is never judged, the round comes back lost with zero moves
    // and points.
    for (int frame = 0; frame < 5000; ++frame) {
        session.highlightTurn();
        session.update(kStep);
        for (GameSession::Event e : session.takeEvents())
            if (e == GameSession::Event::kLevelWon) round.won = true;
        // The judgement is read as soon as the session awaits continue; points count only for a
        // won level.
        if (session.awaitsContinue()) {
            round.moves = session.soloMoves();
            round.points = round.won ? session.soloPoints() : 0;
            return round;
        }
        // choose is asked for a move on each frame where bonusesOpen holds.
        if (session.bonusesOpen()) session.playColour(choose(session.field()));
    }
    return round;
}

// Adapters that match playSoloLevel's function-pointer parameter.
int soloGardener(const Field& field) { return SoloGoal::gardenerColour(field); }
int soloGreedy(const Field& field) { return greediestColour(field, true); }

// Per-level sums over all boards; the g. columns are the gardener's and the e. columns the greedy
// player's.
struct SoloStats {
    int games = 0;
    long flowers = 0, target = 0, par = 0, limit = 0;
    int gardenerWins = 0, greedyWins = 0;
    long gardenerMoves = 0, greedyMoves = 0, gardenerPoints = 0, greedyPoints = 0;
};

// Each level of the solo garden on `games` new boards: the gardener and the
// greedy player each play the same board through the session.
int runSoloGardens(const ArenaOptions& o, const GameSession::Config& config, Random& random)
{
    const int levels = o.lastLevel - o.firstLevel + 1;
    std::vector<SoloStats> stats(static_cast<size_t>(levels));
    // One session serves every board; restartAtLevel builds each new board from the shared
    // generator.
    GameSession session(GameSession::kMoving, config, random);
    for (int game = 0; game < o.games; ++game) {
        for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
            SoloStats& s = stats[static_cast<size_t>(level - o.firstLevel)];
            // The same board for both players: the generator as it was before the board was built.
            const Random before = random;
            session.restartAtLevel(level);
            // The goal and board figures are read before the gardener plays.
            const SoloGoal goal = session.soloGoal();
            ++s.games;
            s.flowers += session.field().presentCellCount();
            s.target += goal.target;
            s.par += goal.par;
            s.limit += goal.limit();
            const SoloRound gardener = playSoloLevel(session, soloGardener);
            // After the gardener's round the generator is saved, rewound to rebuild the same board
            // for the greedy player, then restored, so the greedy round does not shift the boards
            // that follow.
            const Random after = random;
            random = before;
            session.restartAtLevel(level);
            const SoloRound greedy = playSoloLevel(session, soloGreedy);
            random = after;
            s.gardenerWins += gardener.won ? 1 : 0;
            s.gardenerMoves += gardener.moves;
            s.gardenerPoints += gardener.points;
            s.greedyWins += greedy.won ? 1 : 0;
            s.greedyMoves += greedy.moves;
            s.greedyPoints += greedy.points;
        }
    }
    std::printf("arena: solo garden, levels %d-%d, %d games, seed %u\n", o.firstLevel, o.lastLevel, o.games, o.seed);
    std::printf("%5s %7s %7s %6s %6s %6s %7s %7s %6s %7s %7s\n", "level", "flowers", "target", "par", "limit",
                "g.won", "g.moves", "g.pts", "e.won", "e.moves", "e.pts");
    for (int i = 0; i < levels; ++i) {
        const SoloStats& s = stats[static_cast<size_t>(i)];
        // Guards the division, although parseOptions requires at least one game.
        const double n = s.games > 0 ? s.games : 1;
        auto mean = [n](long sum) { return static_cast<double>(sum) / n; };
        std::printf("%5d %7.1f %7.1f %6.2f %6.2f %6d %7.2f %7.1f %6d %7.2f %7.1f\n", o.firstLevel + i,
                    mean(s.flowers), mean(s.target), mean(s.par), mean(s.limit), s.gardenerWins,
                    mean(s.gardenerMoves), mean(s.gardenerPoints), s.greedyWins, mean(s.greedyMoves),
                    mean(s.greedyPoints));
    }
    return 0;
}

int runArena(const CommandArgs& args)
{
    const std::optional<ArenaOptions> parsed = parseOptions(args);
    // parseOptions has already printed the message.
    if (!parsed) return 2;
    const ArenaOptions& o = *parsed;

    // The level masks: a folder of loose data files or a pack.
    const std::string dataPath = o.data.empty() ? defaultDataPath() : o.data;
    std::error_code ec;
    std::function<FileData(const std::string&)> readFile;
    // The error_code overload does not throw; a failed check counts as not a folder, and the path
    // is then tried as a pack.
    if (std::filesystem::is_directory(dataPath, ec)) {
        // Captures the path by value. A file that cannot be opened yields the default FileData
        // without found set.
        readFile = [dataPath](const std::string& name) {
            FileData fd;
            std::ifstream in(dataPath + "/" + name, std::ios::binary);
            if (!in) return fd;
            fd.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            fd.found = true;
            return fd;
        };
    } else {
        // Shared with the reader, which outlives this block.
        auto fs = std::make_shared<FileSystem>();
        // The pack password is set before the pack is opened.
        fs->setPassword(FileSystem::kPackPassword);
        if (!fs->openPack(dataPath)) {
            return ArgParser::fail(1, "arena", "no level data at " + dataPath + " (give --data DIR or PACK)");
        }
        readFile = [fs](const std::string& name) { return fs->read(name); };
    }

    const GameType& type = GameType::of(o.type);
    const FileData gameConfig = readFile("dat/game.txt");
    PropertyFile settings;
    settings.parse(gameConfig.data(), gameConfig.size(), true);
    int levelCount = type.levelCount(settings);
    // A non-positive level count from the settings falls back to 10.
    if (levelCount <= 0) levelCount = 10;

    RulesResources resources;
    resources.readFile = readFile;
    // Every game of the run draws from one sequence: a seed replays the whole run.
    Random random(o.seed);
    // --whole-game takes priority over the type. moving without it runs the solo garden
    // comparison, so only classic or advanced reach the AutoMatch loop below.
    if (o.wholeGame > 0 || o.type == GameSession::kMoving) {
        GameSession::Config config;
        config.levelCount = levelCount;
        config.resources = resources;
        config.prices = GameSession::readPrices(settings);
        const int status = o.wholeGame > 0 ? runWholeGames(o, config, random) : runSoloGardens(o, config, random);
        return status;
    }
    const int levels = o.lastLevel - o.firstLevel + 1;
    std::vector<LevelStats> stats(static_cast<size_t>(levels));
    for (int game = 0; game < o.games; ++game) {
        // A new field for each game, over the shared generator and reader.
        Field field(type.levelFolder, levelCount, type.duel, random, resources);
        for (int level = o.firstLevel; level <= o.lastLevel; ++level) {
            field.setLevel(level);
            // The computer's strength comes from the level, and the human side's from
            // --human-strength.
            const int strength = ComputerPlayer::strengthForLevel(level);
            const AutoMatch::Result r = AutoMatch::play(field, o.humanStrength, strength, false);
            LevelStats& s = stats[static_cast<size_t>(level - o.firstLevel)];
            s.width = field.width();
            ++s.games;
            // A tied zone count counts as a human win.
            if (!r.finished)
                ++s.unfinished;
            else if (r.humanZone >= r.computerZone)
                ++s.humanWins;
            else
                ++s.computerWins;
            s.moves += r.humanMoves + r.computerMoves;
            s.humanZone += r.humanZone;
            s.computerZone += r.computerZone;
            s.decisions.insert(s.decisions.end(), r.decisionMicros.begin(), r.decisionMicros.end());
        }
    }

    static const char* kTypes[3] = {"classic", "advanced", "moving"};
    std::printf("arena: %s, levels %d-%d, %d games, seed %u, human strength %d\n", kTypes[o.type], o.firstLevel,
                o.lastLevel, o.games, o.seed, o.humanStrength);
    std::printf("%5s %3s %3s %6s %6s %6s %7s %7s %7s %10s %10s\n", "level", "W", "str", "human", "comp", "unfin",
                "moves", "h.zone", "c.zone", "med.us", "max.us");
    for (int i = 0; i < levels; ++i) {
        const LevelStats& s = stats[static_cast<size_t>(i)];
        const int level = o.firstLevel + i;
        const double n = s.games > 0 ? s.games : 1;
        // The median and maximum are taken over the pooled samples; with no samples both print 0.
        const double maxTime = s.decisions.empty() ? 0.0 : *std::max_element(s.decisions.begin(), s.decisions.end());
        std::printf("%5d %3d %3d %6d %6d %6d %7.1f %7.1f %7.1f %10.1f %10.1f\n", level, s.width,
                    ComputerPlayer::strengthForLevel(level), s.humanWins, s.computerWins,
                    s.unfinished, static_cast<double>(s.moves) / n, static_cast<double>(s.humanZone) / n,
                    static_cast<double>(s.computerZone) / n, percentile(s.decisions, 0.5), maxTime);
    }
    return 0;
}

// Registers the command under "arena" with its usage text.
const CommandRegistration kArena({"arena", kUsage, runArena});

}
