// A whole game's flow without a display: judgement, lives, money, score,
// bonus purchases, the next level, and the saved game at every phase.
#include "RulesFixtures.h"

#include "core/PropertyFile.h"
#include "rules/GameSession.h"
#include "rules/SoloGoal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace fixtures;
using Event = GameSession::Event;

namespace {

// The last entry in the prices. Cases set money to this value plus or minus something to allow or
// refuse the purchase of a life.
constexpr int kLifePrice = 100;
// One frame: long enough for every animation and flight to finish in a few.
constexpr float kFrame = 5000.0f;

// Twenty levels and eleven prices, the last being kLifePrice. The resources come from the caller's
// MaskFiles, which must outlive the session.
GameSession::Config config(MaskFiles& masks)
{
    GameSession::Config c;
    c.levelCount = 20;
    c.prices = {1, 2, 3, 5, 10, 15, 25, 30, 40, 50, kLifePrice};
    c.resources = masks.resources();
    return c;
}

// Score, money and lives together.
struct Numbers {
    int score = 0, money = 0, lives = 0;
    // The defaulted comparison lets EXPECT_EQ compare all three numbers at once.
    bool operator==(const Numbers&) const = default;
};
// Fields in brace order are score, money, lives, so Numbers{0, 77, 2} means no score, 77 money and
// 2 lives.
Numbers numbersOf(const GameSession& s) { return {s.totalScore(), s.human()->money, s.human()->lives}; }

// A session with every event it reported, and what the game was at each
// start of a human turn (the moment the saved game changes).
struct Game {
    MaskFiles masks;
    Random random;
    std::unique_ptr<GameSession> session;
    std::vector<Event> events;
    // The field snapshot at the most recent kSnapshot event; a restore is expected to give back
    // exactly this board.
    std::string lastSnapshot;
    // Score, money and lives at that same moment, so later changes to them can be told apart.
    Numbers atSnapshot;

    explicit Game(int type = GameSession::kClassic, unsigned seed = 7)
    {
        // The generator is seeded before the session is constructed with it, so each Game with the
        // same seed starts alike.
        random.seed(seed);
        session = std::make_unique<GameSession>(type, config(masks), random);
    }
    void frame(float dt = kFrame)
    {
        // highlightTurn comes before update on every frame, in the same order each frame.
        session->highlightTurn();
        session->update(dt);
        for (Event e : session->takeEvents()) {
            events.push_back(e);
            // Both the board and the numbers are captured at once, so they describe the same
            // moment.
            if (e == Event::kSnapshot) {
                lastSnapshot = session->field().snapshot();
                atSnapshot = numbersOf(*session);
            }
        }
    }
    template <class Pred>
    bool runUntil(Pred done, int limit = 400)
    {
        // At most limit frames of kFrame each. done is checked again after the loop, so the result
        // reflects the last frame run.
        for (int i = 0; i < limit && !done(); ++i) frame();
        return done();
    }
    bool humanToMove() const
    {
        const GameSession& s = *session;
        return s.currentPlayer() == 0 && s.human()->turnState == Player::kToMove &&
               s.field().state() == Field::kIdle && !s.field().finished();
    }
    bool waitForHumanTurn() { return runUntil([&] { return humanToMove(); }); }
    // The human plays the first allowed colour.
    GameSession::MoveResult move()
    {
        // Tries colours in order and plays the lowest one the field allows; kIgnored is returned
        // only when none is allowed.
        for (int colour = 0; colour < Field::kColourCount; ++colour)
            if (session->field().colourAllowed(colour)) return session->playColour(colour);
        return GameSession::MoveResult::kIgnored;
    }
    void decide(int humanCells) { decideLevel(session->field(), humanCells); }
    // Half the middle row less one: with `share` -1 the human has fewer cells, 0 as many, 1 more.
    int share(int share) const { return (session->field().width() - 1) / 2 + share; }
    size_t count(Event e) const { return static_cast<size_t>(std::count(events.begin(), events.end(), e)); }
};

TEST(GameSession, JudgementLivesMoneyAndTheNextLevel)
{
    struct Case {
        const char* what;
        int share;
        int lives, money;
        Event outcome;
        bool lifeLost, gameOver;
        int levelAfter, livesAfter, moneyAfter;
    };
    // share picks loss, tie or win. lives and money are set before the level is decided, and the
    // last three fields give the level, lives and money after the next level starts. With no lives
    // and kLifePrice + 7, the loss buys a life and leaves 7.
    const Case cases[] = {
        {"won", 1, 3, 25, Event::kLevelWon, false, false, 1, 3, 25},
        {"a tie is won", 0, 3, 25, Event::kLevelWon, false, false, 1, 3, 25},
        {"lost with lives left", -1, 3, 25, Event::kLifeLost, true, false, 0, 2, 25},
        {"lost, the last life bought", -1, 0, kLifePrice + 7, Event::kLifeBought, true, false, 0, 0, 7},
        {"lost, game over", -1, 0, kLifePrice - 1, Event::kGameOver, false, true, 0, 0, kLifePrice - 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Game g;
        ASSERT_TRUE(g.waitForHumanTurn());
        // Set only after the first human turn has begun, so the session's own start values are
        // already in place.
        g.session->human()->lives = k.lives;
        g.session->human()->money = k.money;
        g.decide(g.share(k.share));
        ASSERT_TRUE(g.runUntil([&] { return g.session->awaitsContinue(); }));
        // Ten more frames, so an outcome reported a second time would be counted.
        for (int i = 0; i < 10; ++i) g.frame();
        EXPECT_EQ(g.session->totalScore(), g.share(k.share)) << "the score grows by the human's zone, won or lost";
        EXPECT_EQ(g.count(k.outcome), 1u) << "one outcome, once";
        EXPECT_EQ(g.session->lifeLost(), k.lifeLost);
        EXPECT_EQ(g.session->isGameOver(), k.gameOver);
        EXPECT_FALSE(g.session->bonusesOpen());

        g.session->startOutro();
        // A game that is over ends with kGameEnded and never starts another level, so the
        // next-level checks are skipped.
        if (k.gameOver) {
            ASSERT_TRUE(g.runUntil([&] { return g.count(Event::kGameEnded) > 0; }));
            continue;
        }
        ASSERT_TRUE(g.runUntil([&] { return g.count(Event::kLevelStarted) > 0; }));
        EXPECT_EQ(g.session->field().levelNumber(), k.levelAfter);
        EXPECT_EQ(g.session->human()->lives, k.livesAfter);
        EXPECT_EQ(g.session->human()->money, k.moneyAfter);
        EXPECT_FALSE(g.session->lifeLost());
        // The next level opens in its intro, with the lost-life flag cleared.
        EXPECT_EQ(g.session->field().state(), Field::kIntro);
    }
}

TEST(GameSession, MovesAreTakenAsCellsOrColours)
{
    Game g;
    ASSERT_TRUE(g.waitForHumanTurn());
    const Field& f = g.session->field();
    const Field::Position k = f.computerStart();
    // The computer's start holds the computer's colour, which the human may not play.
    EXPECT_EQ(g.session->playCell(k.row, k.col), GameSession::MoveResult::kNotAllowed) << "the computer's colour";
    EXPECT_EQ(g.session->playCell(-1, -1), GameSession::MoveResult::kIgnored) << "off the board";
    EXPECT_EQ(g.move(), GameSession::MoveResult::kMoved);
    // Right after a move the board is settling, so a second move in the same turn is ignored.
    EXPECT_EQ(g.move(), GameSession::MoveResult::kIgnored) << "the board settles: no second move";
    ASSERT_TRUE(g.runUntil([&] { return g.session->currentPlayer() == 1; }));
    EXPECT_EQ(g.move(), GameSession::MoveResult::kIgnored) << "the computer's turn";
    ASSERT_TRUE(g.waitForHumanTurn());
    // At least the first and second human turns each raised a snapshot event.
    EXPECT_GE(g.count(Event::kSnapshot), 2u) << "each human turn is a new saved game";
}

// Saves the game, restores it into a new session and checks that the
// restored game is the one at the start of the human's last turn.
void expectRestoresLastHumanTurn(Game& g, const char* phase)
{
    SCOPED_TRACE(phase);
    PropertyFile file;
    g.session->save(file);
    // A different game type and seed, so the equality checks can only pass if restore replaces
    // both.
    Game restored(GameSession::kAdvanced, 99);
    if (g.session->isGameOver()) {
        EXPECT_FALSE(restored.session->restore(file)) << "a game that is over is never offered";
        return;
    }
    ASSERT_TRUE(restored.session->restore(file));
    EXPECT_EQ(restored.session->gameType(), g.session->gameType());
    // The board must match the last turn's snapshot, not the board at the time of saving.
    EXPECT_EQ(restored.session->field().snapshot(), g.lastSnapshot);
    EXPECT_EQ(numbersOf(*restored.session), g.atSnapshot) << "score, money and lives of that moment";
    // A restored game always continues with the human to move.
    EXPECT_EQ(restored.session->currentPlayer(), 0);
    EXPECT_FALSE(restored.session->isGameOver());
    ASSERT_TRUE(restored.waitForHumanTurn());
}

TEST(GameSession, SavingAtEveryPhaseRestoresTheLastHumanTurn)
{
    Game g;
    // One 1 ms frame keeps the field in its intro, before any human turn.
    g.frame(1.0f);
    ASSERT_EQ(g.session->field().state(), Field::kIntro);
    {
        PropertyFile file;
        g.session->save(file);
        Game restored;
        EXPECT_FALSE(restored.session->restore(file)) << "no human turn yet: nothing to continue";
    }
    ASSERT_TRUE(g.waitForHumanTurn());
    // Money changed after the snapshot must not be restored; the restore gives the snapshot's
    // numbers instead.
    g.session->human()->money = 60;
    expectRestoresLastHumanTurn(g, "human to move");
    ASSERT_EQ(g.move(), GameSession::MoveResult::kMoved);
    // The same holds while the move is still settling.
    g.session->human()->money = 70;   // as if the move took a coin
    expectRestoresLastHumanTurn(g, "the human's move settling");
    ASSERT_TRUE(g.runUntil([&] { return g.session->currentPlayer() == 1; }));
    expectRestoresLastHumanTurn(g, "the computer's turn");
    ASSERT_TRUE(g.waitForHumanTurn());
    expectRestoresLastHumanTurn(g, "the second human turn");

    // The level won: the saved game must not carry its zone into the score
    // (continuing replays the last turn and would add the zone again).
    g.decide(g.share(1));
    ASSERT_TRUE(g.runUntil([&] { return g.session->awaitsContinue(); }));
    ASSERT_GT(g.session->totalScore(), 0);
    expectRestoresLastHumanTurn(g, "level completed");
    g.session->startOutro();
    g.frame(1.0f);
    expectRestoresLastHumanTurn(g, "level outro");
    ASSERT_TRUE(g.runUntil([&] { return g.count(Event::kLevelStarted) == 1; }));
    expectRestoresLastHumanTurn(g, "next level's intro");
    ASSERT_TRUE(g.waitForHumanTurn());
    expectRestoresLastHumanTurn(g, "next level, human to move");

    // Lost with lives left: the saved game keeps the life.
    g.decide(g.share(-1));
    ASSERT_TRUE(g.runUntil([&] { return g.session->awaitsContinue(); }));
    ASSERT_TRUE(g.session->lifeLost());
    expectRestoresLastHumanTurn(g, "level not completed");

    // Lost with no life and no money: over, and never saved again.
    g.session->startOutro();
    ASSERT_TRUE(g.runUntil([&] { return g.count(Event::kLevelStarted) == 2; }));
    ASSERT_TRUE(g.waitForHumanTurn());
    g.session->human()->lives = 0;
    g.session->human()->money = 0;
    g.decide(g.share(-1));
    // Runs until the session reports game over, which happens without waiting for the outro.
    ASSERT_TRUE(g.runUntil([&] { return g.session->isGameOver(); }));
    expectRestoresLastHumanTurn(g, "game over");
}

TEST(GameSession, HandEditedNegativeNumbersCountAsZero)
{
    Game g;
    ASSERT_TRUE(g.waitForHumanTurn());
    PropertyFile good;
    // The unedited save of the first human turn, with score 0, money 25 and lives 3, as the
    // expected numbers show.
    g.session->save(good);
    struct Case {
        const char* key;
        int value;
        Numbers expected;
    };
    // Each case edits one key to a negative value; only that number reads as 0 and the other two
    // stay as saved.
    const Case cases[] = {
        {"gamedata.playerlifes", -2, {0, 25, 0}},
        {"gamedata.playermoney", -5, {0, 0, 3}},
        {"gamedata.totalscore", -40, {0, 25, 3}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        PropertyFile edited = good;
        edited.setInt(k.key, k.value);
        Game restored;
        ASSERT_TRUE(restored.session->restore(edited));
        EXPECT_EQ(numbersOf(*restored.session), k.expected);
    }
    // No lives left is a real game state: losing then ends the game.
    PropertyFile noLives = good;
    // Both lives and money read as zero, so the loss below cannot be paid off with a bought life.
    noLives.setInt("gamedata.playerlifes", -1);
    noLives.setInt("gamedata.playermoney", -1);
    Game restored;
    ASSERT_TRUE(restored.session->restore(noLives));
    ASSERT_TRUE(restored.waitForHumanTurn());
    restored.decide(restored.share(-1));
    ASSERT_TRUE(restored.runUntil([&] { return restored.session->awaitsContinue(); }));
    EXPECT_TRUE(restored.session->isGameOver());
}

// The computer's zone holds a coin of a dollar; a bonus is bought, and when
// it has finished the board settles for both players.
TEST(GameSession, CoinsTheComputersZoneTakesWhileSettlingAreNotTheHumans)
{
    Game g;
    ASSERT_TRUE(g.waitForHumanTurn());
    Field& f = g.session->field();
    // Removes every coin (-1 is no coin), so the only coin is the one placed next.
    for (int r = 0; r < f.rows(); ++r)
        for (int c = 0; c < f.rowLength(r); ++c) f.setCoin(r, c, -1);
    const Field::Position k = f.computerStart();
    // Gives the cell left of the computer's start the start's colour, so it is part of the
    // computer's zone.
    f.setColour(k.row, k.col - 1, f.colourCode(k.row, k.col));
    f.setCoin(k.row, k.col - 1, 4);
    // Exactly the life price, so buying the life leaves the human with 0.
    g.session->human()->money = kLifePrice;
    ASSERT_TRUE(g.session->buyBonus(BonusEffect::kLife));
    ASSERT_TRUE(g.runUntil([&] { return g.session->effects().empty() && g.humanToMove(); }));
    EXPECT_EQ(f.cell(k.row, k.col - 1)->coin, -1) << "the computer's settle took the coin";
    // Buying the life took all the money and no coin was added to it afterwards.
    ASSERT_EQ(g.session->human()->money, 0);
    // No move can take a coin now: the board has none left.
    ASSERT_EQ(g.move(), GameSession::MoveResult::kMoved);
    EXPECT_EQ(g.session->human()->money, 0) << "the computer's coin was paid to the human";
}

TEST(GameSession, TheLevelEndWaitsForFlyingBonusesAndASkipEndsWithItsLevel)
{
    Game g;
    ASSERT_TRUE(g.waitForHumanTurn());
    // Enough money for both bonuses bought next.
    g.session->human()->money = 200;
    ASSERT_TRUE(g.session->buyBonus(BonusEffect::kSkipMove));
    ASSERT_TRUE(g.session->buyBonus(BonusEffect::kOpponentRandomize));
    EXPECT_FALSE(g.session->canBuy(BonusEffect::kSkipMove)) << "one skip a turn";
    g.decide(g.share(1));
    // Short frames: the insects are still on their way when the board is decided.
    for (int i = 0; i < 200 && !g.session->field().finished(); ++i) g.frame(1.0f);
    ASSERT_TRUE(g.session->field().finished());
    ASSERT_FALSE(g.session->effects().empty());
    EXPECT_FALSE(g.session->awaitsContinue()) << "no level-end click while bonuses fly";
    const std::vector<int> decided = codes(g.session->field());
    ASSERT_TRUE(g.runUntil([&] { return g.session->effects().empty(); }));
    EXPECT_EQ(codes(g.session->field()), decided) << "a bonus landing on a decided board changed it";
    ASSERT_TRUE(g.session->awaitsContinue());
    g.session->startOutro();
    ASSERT_TRUE(g.runUntil([&] { return g.count(Event::kLevelStarted) == 1; }));
    // The skip bought in the finished level does not carry into the next one.
    EXPECT_FALSE(g.session->opponentSkips()) << "the skip bought in the last level's turn";
    ASSERT_TRUE(g.waitForHumanTurn());
    ASSERT_EQ(g.move(), GameSession::MoveResult::kMoved);
    EXPECT_TRUE(g.runUntil([&] { return g.session->currentPlayer() == 1; })) << "the computer moves again";
}

// ---- the solo garden (the moving game) ----

// Plays the gardener's line until the level is decided; the moves it took.
int playSearchLine(Game& g)
{
    // Capped at 200 moves. The loop stops if the human's turn never comes or a move is not
    // accepted.
    int moves = 0;
    while (!g.session->field().finished() && moves < 200) {
        if (!g.waitForHumanTurn()) break;
        if (g.session->playColour(SoloGoal::gardenerColour(g.session->field())) != GameSession::MoveResult::kMoved) break;
        ++moves;
        // Waits until the next human turn or until the level is decided, whichever comes first.
        g.runUntil([&] { return g.humanToMove() || g.session->field().finished(); });
    }
    return moves;
}

TEST(SoloGarden, TheGardenersLineCompletesEachLevelInParForParPoints)
{
    struct Case {
        unsigned seed;
        int level;
    };
    // Pairs of seed and start level, each building a different solo board.
    const Case cases[] = {{7, 0}, {11, 3}, {23, 6}, {5, 9}, {31, 14}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << k.seed << ", level " << k.level);
        Game g(GameSession::kMoving, k.seed);
        g.session->restartAtLevel(k.level);
        const SoloGoal goal = g.session->soloGoal();
        // Half the present cells, rounded up.
        const int half = (g.session->field().presentCellCount() + 1) / 2;
        EXPECT_GE(goal.target, 1);
        EXPECT_LE(goal.target, half) << "never more than half the board";
        EXPECT_GE(goal.par, 1);
        EXPECT_LE(goal.par, SoloGoal::searchMoves(k.level));

        EXPECT_EQ(playSearchLine(g), goal.par) << "the par is the moves the gardener needs on this very board";
        ASSERT_TRUE(g.runUntil([&] { return g.session->awaitsContinue(); }));
        EXPECT_EQ(g.count(Event::kLevelWon), 1u);
        EXPECT_EQ(g.session->soloMoves(), goal.par);
        // Finishing exactly at par earns kParPoints, and that is the whole score.
        EXPECT_EQ(g.session->soloPoints(), SoloGoal::kParPoints);
        EXPECT_EQ(g.session->totalScore(), SoloGoal::kParPoints);
        EXPECT_EQ(g.session->currentPlayer(), 0) << "the computer never gets a turn";
        g.session->startOutro();
        ASSERT_TRUE(g.runUntil([&] { return g.count(Event::kLevelStarted) == 1; }));
        // Winning moves on to the next level and resets the move count.
        EXPECT_EQ(g.session->field().levelNumber(), k.level + 1);
        EXPECT_EQ(g.session->soloMoves(), 0);
    }
}

// Writing a file (the settings when a level is reached, the saved game, the
// high scores) never moves the game's random sequence: a game that wrote its
// files meanwhile builds the same next board as one that did not.
TEST(GameSession, WritingFilesLeavesTheGamesDrawsAsTheyWere)
{
    // Both games use the default seed 7, so they start with the same board and the same draws.
    Game quiet, writing;
    ASSERT_TRUE(quiet.waitForHumanTurn());
    ASSERT_TRUE(writing.waitForHumanTurn());
    PropertyFile file;
    file.setInt("m_music_volume", 70);
    for (std::string_view key : {PropertyFile::kSettingsKey, PropertyFile::kSavedGameKey, PropertyFile::kHighScoresKey})
        EXPECT_FALSE(file.bytes(key).empty());
    // The generators must still agree here, and again after each game moves one level on and
    // reaches its first human turn.
    EXPECT_EQ(writing.random.state(), quiet.random.state());
    for (Game* g : {&quiet, &writing}) {
        g->session->field().advanceLevel(1);
        ASSERT_TRUE(g->waitForHumanTurn());
    }
    // Equal snapshots show both games built the same next board.
    EXPECT_EQ(writing.lastSnapshot, quiet.lastSnapshot);
    EXPECT_EQ(writing.random.state(), quiet.random.state());
}

TEST(SoloGarden, GoalsAreMeasuredWithoutTouchingTheGamesGenerator)
{
    Game g(GameSession::kMoving, 13);
    // Measuring twice must leave the generator's state alone and give the same target and par each
    // time, matching the session's own goal.
    const uint32_t before = g.random.state();
    const SoloGoal a = SoloGoal::measure(g.session->field());
    EXPECT_EQ(g.random.state(), before);
    const SoloGoal b = SoloGoal::measure(g.session->field());
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.par, b.par);
    EXPECT_EQ(a.target, g.session->soloGoal().target);
    EXPECT_EQ(a.par, g.session->soloGoal().par);
}

TEST(SoloGarden, PointsAndTheMoveLimit)
{
    struct Case {
        int par, moves, points, limit;
    };
    // Each row is one par. At par the points are 100. With par 8, five moves give 160, ten give 60
    // and twenty give 10. The limits are 13 for par 8, 30 for par 20 and 6 for par 1.
    const Case cases[] = {
        {8, 8, 100, 13}, {8, 5, 160, 13}, {8, 10, 60, 13}, {8, 20, 10, 13}, {20, 20, 100, 30}, {1, 1, 100, 6},
    };
    for (const Case& k : cases) {
        SoloGoal goal;
        goal.par = k.par;
        EXPECT_EQ(goal.points(k.moves), k.points) << "par " << k.par << ", " << k.moves << " moves";
        EXPECT_EQ(goal.limit(), k.limit) << "par " << k.par;
    }
}

// The colour (not the zone's own) that grows the human's zone least.
int meanestColour(const GameSession& s)
{
    const Field& f = s.field();
    const Field::Position h = f.humanStart();
    // Starts above any possible size, so the first colour tried always replaces it.
    int best = -1, bestSize = 1 << 30;
    for (int colour = 0; colour < Field::kColourCount; ++colour) {
        // The zone's own colour is skipped, since playing it would not be a move.
        if (colour == f.colourCode(h.row, h.col)) continue;
        // A fresh copy for each colour, so trial fills never build on one another.
        ColourMatrix m = f.colourMatrix();
        m.markFill(h.row, h.col, colour, ColourMatrix::kNone - 100);
        const int size = m.countFill(h.row, h.col, -7);
        // Only a strictly smaller size replaces the best, so ties keep the lowest colour.
        if (size < bestSize) {
            best = colour;
            bestSize = size;
        }
    }
    return best;
}

TEST(SoloGarden, ALevelNotCompletedWithinItsLimitCostsALife)
{
    struct Case {
        const char* what;
        int lives, money;
        Event outcome;
    };
    const Case cases[] = {
        {"a life lost", 3, 25, Event::kLifeLost},
        {"the last life bought", 0, kLifePrice, Event::kLifeBought},
        {"game over", 0, 0, Event::kGameOver},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Game g(GameSession::kMoving, 17);
        g.session->human()->lives = k.lives;
        g.session->human()->money = k.money;
        // The limit is read before any move, from the level's measured goal.
        const int limit = g.session->soloGoal().limit();
        int moves = 0;
        while (!g.session->field().finished() && moves < 200) {
            ASSERT_TRUE(g.waitForHumanTurn());
            ASSERT_EQ(g.session->playColour(meanestColour(*g.session)), GameSession::MoveResult::kMoved);
            ++moves;
            g.runUntil([&] { return g.humanToMove() || g.session->field().finished(); });
        }
        ASSERT_EQ(g.count(Event::kLevelWon), 0u) << "the meanest colours reached the target";
        // The level ends after exactly the limit number of moves when the target is never reached.
        EXPECT_EQ(moves, limit);
        ASSERT_TRUE(g.runUntil([&] { return g.session->awaitsContinue(); }));
        EXPECT_EQ(g.count(k.outcome), 1u);
        // A level not completed adds nothing to the score.
        EXPECT_EQ(g.session->totalScore(), 0);
        EXPECT_EQ(g.session->isGameOver(), k.outcome == Event::kGameOver);
        g.session->startOutro();
        if (k.outcome == Event::kGameOver) {
            EXPECT_TRUE(g.runUntil([&] { return g.count(Event::kGameEnded) > 0; }));
            continue;
        }
        ASSERT_TRUE(g.runUntil([&] { return g.count(Event::kLevelStarted) == 1; }));
        EXPECT_EQ(g.session->field().levelNumber(), 0) << "the level is played again";
        // A bought last life leaves lives at 0; otherwise one life is gone.
        EXPECT_EQ(g.session->human()->lives, k.lives == 0 ? 0 : k.lives - 1);
    }
}

TEST(SoloGarden, BonusesThatActOnTheComputerAreNotSold)
{
    Game g(GameSession::kMoving);
    ASSERT_TRUE(g.waitForHumanTurn());
    // Plenty of money, so only the sale rule and hasTarget decide whether a bonus can be bought.
    g.session->human()->money = 10000;
    for (int kind = BonusEffect::kSingleRepaint; kind <= BonusEffect::kLife; ++kind) {
        const auto k = static_cast<BonusEffect::Kind>(kind);
        // The four kinds that act on the computer: the skip, both backward bonuses and the
        // opponent randomize.
        const bool onOpponent =
            k == BonusEffect::kSkipMove || k == BonusEffect::kBackward3 || k == BonusEffect::kBackward6 ||
            k == BonusEffect::kOpponentRandomize;
        EXPECT_EQ(g.session->canBuy(k), !onOpponent && BonusEffect::hasTarget(k, g.session->field())) << "bonus " << kind;
    }
    EXPECT_FALSE(g.session->buyBonus(BonusEffect::kBackward6));
    EXPECT_EQ(g.session->human()->money, 10000) << "nothing paid for a bonus not sold";
}

TEST(SoloGarden, MovesPayTheCoinsTheyTakeAndNeverCountAsWrongClicks)
{
    Game g(GameSession::kMoving);
    ASSERT_TRUE(g.waitForHumanTurn());
    Field& f = g.session->field();
    const Field::Position h = f.humanStart();
    // A 25-cent coin beside the start, in a colour that is not the zone's.
    const int colour = (f.colourCode(h.row, h.col) + 1) % Field::kColourCount;
    f.setColour(h.row, h.col + 1, colour);
    // Coin code 3 is placed on the cell next to the start, in the new colour.
    f.setCoin(h.row, h.col + 1, 3);
    const int money = g.session->human()->money;
    EXPECT_EQ(g.session->playCell(h.row, h.col), GameSession::MoveResult::kIgnored) << "the zone's own colour";
    EXPECT_EQ(g.session->playCell(h.row, h.col + 1), GameSession::MoveResult::kMoved);
    EXPECT_EQ(g.session->human()->money, money + 25);
    // The coin is counted both in money and in coinsTaken.
    EXPECT_EQ(g.session->human()->coinsTaken, 25);
    EXPECT_TRUE(g.session->human()->clicked);
    ASSERT_TRUE(g.waitForHumanTurn());
    const Field::Position k = f.computerStart();
    // Playing the computer's start cell is not refused as a wrong colour.
    EXPECT_NE(g.session->playCell(k.row, k.col), GameSession::MoveResult::kNotAllowed)
        << "alone in the garden every colour but the zone's own may be taken";
}

TEST(SoloGarden, ASavedGameContinuesWithTheSameBoardCountsAndRefills)
{
    Game g(GameSession::kMoving, 29);
    const SoloGoal goal = g.session->soloGoal();
    ASSERT_GE(goal.par, 3) << "the fixture needs a level of a few moves";
    // Values that differ from a fresh session's, so the restore must bring them back.
    g.session->human()->money = 77;
    g.session->human()->lives = 2;
    // Two gardener moves, so the saved game is two moves into its par.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(g.waitForHumanTurn());
        ASSERT_EQ(g.session->playColour(SoloGoal::gardenerColour(g.session->field())), GameSession::MoveResult::kMoved);
    }
    ASSERT_TRUE(g.waitForHumanTurn());
    PropertyFile file;
    g.session->save(file);

    // A classic game with another seed; restoring must switch it to the moving game with the saved
    // board.
    Game restored(GameSession::kClassic, 99);
    ASSERT_TRUE(restored.session->restore(file));
    ASSERT_TRUE(restored.waitForHumanTurn());
    EXPECT_EQ(restored.session->gameType(), GameSession::kMoving);
    EXPECT_EQ(restored.session->field().snapshot(), g.session->field().snapshot());
    EXPECT_EQ(restored.session->soloMoves(), 2);
    EXPECT_EQ(restored.session->soloGoal().par, goal.par);
    EXPECT_EQ(restored.session->soloGoal().target, goal.target);
    // Score 0, money 77, lives 2, as set before the two moves.
    EXPECT_EQ(numbersOf(*restored.session), (Numbers{0, 77, 2}));
    // The columns that come in are the same after the restore: the line still finishes in par.
    EXPECT_EQ(playSearchLine(restored), goal.par - 2);
    EXPECT_EQ(restored.session->soloPoints(), SoloGoal::kParPoints);
}

}  // namespace
