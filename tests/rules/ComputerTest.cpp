#include "RulesFixtures.h"

#include "rules/AutoMatch.h"
#include "rules/ComputerPlayer.h"
#include "rules/Player.h"

#include <gtest/gtest.h>

using namespace fixtures;


TEST(Computer, StrengthByLevel)
{
    const struct { int level, strength; } cases[] = {
        {0, 0}, {1, 1}, {2, 0}, {5, 2}, {8, 3}, {10, 4}, {12, 5}, {13, 0}, {25, 5}, {29, 1},
        {30, 1}, {32, 2}, {35, 3}, {37, 4}, {39, 5}, {59, 5}, {60, 2}, {61, 4}, {62, 5}, {63, 5},
        {84, 2}, {85, 5}, {90, 5}, {400, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(ComputerPlayer::strengthForLevel(c.level), c.strength) << "level " << c.level;
}

TEST(Computer, DepthByStrengthAndTakenRatio)
{
    const struct { int strength; float ratio; int depth; } cases[] = {
        {0, 0.0f, 1}, {2, 0.05f, 1}, {3, 0.39f, 2}, {4, 0.4f, 1}, {5, 0.05f, 3},
        {5, 0.3999f, 3}, {5, 0.4f, 2}, {5, 0.69f, 2}, {5, 0.7f, 1}, {5, 0.95f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputerPlayer::depthFor(c.strength, c.ratio), c.depth) << c.strength << " " << c.ratio;
}

// Weak strengths compute one move in six (0), four (1) or two (3), starting
// with the first; the others compute every move. A random move draws from
// the board's generator, a computed one never does.
TEST(Computer, RandomPlayCadence)
{
    MaskFiles masks;
    auto field = fixtures::makeField(masks, 0);
    const Field::Position h = field->humanStart();
    const Field::Position k = field->computerStart();
    Player human(*field, h.row, h.col);
    const struct { int strength, period; } cases[] = {{0, 6}, {1, 4}, {2, 1}, {3, 2}, {4, 1}, {5, 1}};
    for (const auto& c : cases) {
        ComputerPlayer computer(*field, k.row, k.col, c.strength);
        for (int think = 0; think < 13; ++think) {
            computer.thinkCount = think;
            const uint32_t before = field.random->state();
            const int colour = computer.chooseColour();
            const bool drew = field.random->state() != before;
            EXPECT_EQ(drew, think % c.period > 0) << "strength " << c.strength << " think " << think;
            EXPECT_TRUE(field->colourAllowed(colour));
        }
    }
}

TEST(Computer, TieKeepsTheLowestColour)
{
    // Around the computer's start: the cells above and below, and the two to
    // its left, in two colours that each add two cells.
    const struct { int upDown, left; } cases[] = {{1, 3}, {3, 1}, {4, 2}};
    for (const auto& c : cases) {
        MaskFiles masks;
        auto field = fixtures::makeField(masks, kLevel);
        fixtures::paintBoard(*field, [&](int r, int col) {
            if (r == kMid && col == kLast) return 5;
            if (r == kMid && (col == kLast - 1 || col == kLast - 2)) return c.left;
            if ((r == kMid - 1 || r == kMid + 1) && col == kLast - 1) return c.upDown;
            if (r == kMid && col == 0) return 0;
            return kHole;
        });
        Player human(*field, kMid, 0);
        ComputerPlayer computer(*field, kMid, kLast, 2);
        EXPECT_EQ(computer.chooseColour(), std::min(c.upDown, c.left));
    }
}

TEST(Computer, HumanZoneIsNeverCountedInTheSearch)
{
    // Middle row: the human's zone (colour 0) up to the cell left of the
    // computer's start (3); above and below the start two cells of colour 4.
    // Unblocked, 3 then 0 would swallow the human's zone; blocked, 4 wins.
    MaskFiles masks;
    auto field = fixtures::makeField(masks, kLevel);
    fixtures::paintBoard(*field, [](int r, int c) {
        if (r <= 2) return 5;   // free ground far away, keeps the taken ratio low
        if (r == kMid) return c == kLast ? 1 : (c == kLast - 1 ? 3 : 0);
        if ((r == kMid - 1 || r == kMid + 1) && c == 16) return 4;
        return kHole;
    });
    Player human(*field, kMid, 0);
    ComputerPlayer computer(*field, kMid, kLast, 4);
    EXPECT_EQ(computer.chooseColour(), 4);
    EXPECT_EQ(computer.lastDepth(), 2);
}

TEST(Computer, StrongestStillMovesWhenEveryLineScoresNothing)
{
    // Only the board's right edge is ground: every cell there is as far from
    // the start horizontally as vertically, so every weight is 0. The
    // computer takes the colour with the largest plain zone (2 above it).
    MaskFiles masks;
    auto field = fixtures::makeField(masks, kLevel);
    fixtures::paintBoard(*field, [](int r, int c) {
        if (c != rowLength(r) - 1) return kHole;
        if (r == kMid) return 1;
        if (r == kMid - 1 || r == kMid - 2 || r == kMid - 3) return 2;
        if (r == kMid + 1) return 3;
        return (r % 2) ? 4 : 5;
    });
    ComputerPlayer computer(*field, kMid, kLast, 5);
    ASSERT_LT(computer.chooseColour(), 6);
    EXPECT_LT(computer.lastTakenRatio(), 0.1f);
    EXPECT_EQ(computer.chooseColour(), 2);
    computer.turnState = Player::kToMove;
    computer.update(16.0f);
    EXPECT_EQ(computer.turnState, Player::kMoved);
    EXPECT_EQ(field->colourCode(kMid, kLast), 2);
}

TEST(Computer, WholeLevelsPlayToTheEnd)
{
    const struct { int level, human, computer; unsigned seed; bool humanWins; } cases[] = {
        {0, 5, 0, 2024, true},
        {12, 0, 5, 77, false},
    };
    for (const auto& c : cases) {
        AutoMatch::Result runs[2];
        for (AutoMatch::Result& run : runs) {
            MaskFiles masks;
            Random random(c.seed);
            Field field("dat/levels_classic", 20, false, random, masks.resources());
            field.setLevel(c.level);
            run = AutoMatch::play(field, c.human, c.computer, false);
            EXPECT_TRUE(run.finished);
            EXPECT_TRUE(field.finished());
            EXPECT_EQ(run.humanZone + run.computerZone, field.presentCellCount());
        }
        EXPECT_EQ(runs[0].humanZone >= runs[0].computerZone, c.humanWins) << "level " << c.level;
        EXPECT_EQ(runs[0].humanZone, runs[1].humanZone);
        EXPECT_EQ(runs[0].humanMoves, runs[1].humanMoves);
        EXPECT_EQ(runs[0].computerMoves, runs[1].computerMoves);
    }
}
