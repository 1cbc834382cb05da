/*
 * Checks Field's move rules on hand-painted level 6 boards: joining a colour, capturing enclosed
 * regions, refused moves, coin payment, settling and shifting. Each test builds a Game, whose
 * field is made and then painted from a function of row and column, puts a human player at the
 * middle row's first cell and usually a ComputerPlayer at its last. Moves go either straight to
 * Field::move or through a click at a cell's centre. The field then sits in its settling state,
 * and fixtures::settle steps its clock until it is idle before the board is checked.
 */
#include "RulesFixtures.h"

#include "rules/ComputerPlayer.h"
#include "rules/MovingPlayer.h"
#include "rules/Player.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// The human's zone is the left column (colour 0), the computer's start is
// colour 1 and joined by colour 1 along the top row (from column 4 on) and
// the right edge of the upper half. A pocket (0,1)=3, (0,2)=4 lies behind the
// cells (1,1)..(1,3) of colour 5; `topGate` is the code of (0,3). Everything
// else is colour 2.
int pocketBoard(int r, int c, int topGate)
{
    const int length = rowLength(r);
    if (c == 0) return 0;
    if (r == 0 && c == 1) return 3;
    if (r == 0 && c == 2) return 4;
    if (r == 1 && c >= 1 && c <= 3) return 5;
    if (r == 0 && c == 3) return topGate;
    if (r == 0 && c > 3) return 1;
    // Row 0 has 18 - 7 = 11 cells and row 7 has 18, so this paints (0,10) down to (7,17), which
    // links the top row's colour 1 with the computer's start cell.
    if (r <= kMid && c == length - 1) return 1;
    return 2;
}

// Owns the mask store and the field built on it; the field's callbacks write into masks, so tests
// read the reported events from g.masks.events.
struct Game {
    MaskFiles masks;
    fixtures::SeededField field;
    explicit Game(const std::function<int(int, int)>& board)
    {
        field = fixtures::makeField(masks, kLevel);
        fixtures::paintBoard(*field, board);
    }
    // Feeds the cell's centre to the player as a click, so the player's own hit test picks the
    // cell as it would for real input.
    void click(Player& p, int r, int c)
    {
        const Vec3 centre = field->centre(r, c);
        p.click(centre.x, centre.y);
    }
};
}

TEST(Move, EnclosedRegionsAreCapturedUnlessTheyTouchTheOpponent)
{
    // With a hole at (0,3), the pocket (0,1),(0,2) is walled by the zone, the colour-5 row and the
    // hole, so it is captured; with colour 1 there, (0,3) connects through (0,4) along the top row
    // to the computer's zone, which keeps the pocket free.
    const struct { const char* name; int gate; bool captured; } cases[] = {
        {"pocket closed by a hole", kHole, true},
        {"pocket touching the computer's zone at one cell", 1, false},
    };
    for (const auto& c : cases) {
        Game g([&](int r, int col) { return pocketBoard(r, col, c.gate); });
        Player human(*g.field, kMid, 0);
        ComputerPlayer computer(*g.field, kMid, kLast, 0);
        // Choosing 5 repaints the 15 column cells and joins the three colour-5 cells of row 1,
        // giving 18 before any capture.
        ASSERT_TRUE(g.field->move(kMid, 0, 5));
        fixtures::settle(*g.field);
        EXPECT_EQ(g.field->colourCode(0, 1) == 5, c.captured) << c.name;
        EXPECT_EQ(g.field->colourCode(0, 2) == 5, c.captured) << c.name;
        // 15 column cells + 3 joined + 2 captured gives 20 in the closed case and 18 in the open
        // one.
        EXPECT_EQ(g.field->zoneSize(kMid, 0), 15 + 3 + (c.captured ? 2 : 0)) << c.name;
        EXPECT_EQ(g.field->colourCode(2, 5), 2) << c.name;   // the open region stays free
        EXPECT_FALSE(g.field->finished());
    }
}

TEST(Move, ColourBorderingNothingOnlyRepaintsTheZone)
{
    // Colour 4 appears only at (0,2), which does not touch column 0, so the move finds nothing to
    // join.
    Game g([](int r, int c) { return pocketBoard(r, c, kHole); });
    Player human(*g.field, kMid, 0);
    ComputerPlayer computer(*g.field, kMid, kLast, 0);
    ASSERT_TRUE(g.field->move(kMid, 0, 4));
    fixtures::settle(*g.field);
    // The 15 shows that neither the pocket nor (0,2) was counted into the zone, even though every
    // column cell now has colour 4.
    EXPECT_EQ(g.field->zoneSize(kMid, 0), 15);
    EXPECT_EQ(g.field->colourCode(5, 0), 4);
    EXPECT_EQ(g.field->colourCode(0, 2), 4);   // not joined: it never touched the zone
}

TEST(Move, RegionWalledByHolesIsPaintedButNeverJoins)
{
    // Holes at (13,5),(13,6),(14,4),(14,6) wall in (14,5) on the last row, so that single colour-3
    // cell borders neither zone.
    const auto board = [](int r, int c) {
        if ((r == 13 && (c == 5 || c == 6)) || (r == 14 && (c == 4 || c == 6))) return kHole;
        if (r == 14 && c == 5) return 3;
        if (c == 0) return 0;
        return r == kMid && c == kLast ? 1 : 2;
    };
    Game g(board);
    Player human(*g.field, kMid, 0);
    ComputerPlayer computer(*g.field, kMid, kLast, 0);
    ASSERT_TRUE(g.field->move(kMid, 0, 2));
    fixtures::settle(*g.field);
    EXPECT_EQ(g.field->colourCode(14, 5), 2);
    // The walled cell takes the mover's colour 2 but counts in no zone: the two zones together
    // hold every present cell except that one, so the level is not finished.
    EXPECT_EQ(g.field->zoneSize(kMid, 0) + g.field->zoneSize(kMid, kLast), g.field->presentCellCount() - 1);
    EXPECT_FALSE(g.field->finished());
}

TEST(Move, CoveringTheBoardFinishesTheLevel)
{
    // Every cell except column 0 and the computer's start is colour 2, so one move to 2 takes all
    // but the computer's single cell.
    Game g([](int r, int c) { return c == 0 ? 0 : (r == kMid && c == kLast ? 1 : 2); });
    Player human(*g.field, kMid, 0);
    ComputerPlayer computer(*g.field, kMid, kLast, 0);
    ASSERT_TRUE(g.field->move(kMid, 0, 2));
    // The move itself only starts settling; finished() becomes true once the clock has run the
    // settle through.
    EXPECT_EQ(g.field->state(), Field::kSettling);
    EXPECT_FALSE(g.field->finished());
    fixtures::settle(*g.field);
    EXPECT_TRUE(g.field->finished());
    EXPECT_EQ(g.field->zoneSize(kMid, 0), g.field->presentCellCount() - 1);
}

TEST(Move, RefusedMovesChangeNothing)
{
    Game g([](int r, int c) { return pocketBoard(r, c, kHole); });
    Player human(*g.field, kMid, 0);
    const std::vector<int> before = fixtures::codes(*g.field);
    // In order: a row above the board, column 18 on a row of 18 cells (0..17), colour -1, the
    // zone's own colour 0, colour 6 beyond 0..5, and the hole at (0,3).
    const struct { int row, col, colour; } cases[] = {
        {-1, 0, 2}, {kMid, 18, 2}, {kMid, 0, -1}, {kMid, 0, 0}, {kMid, 0, 6}, {0, 3, 2} /* a hole */,
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(g.field->move(c.row, c.col, c.colour)) << c.row << "," << c.col << " " << c.colour;
        EXPECT_EQ(g.field->state(), Field::kIdle);
    }
    EXPECT_EQ(fixtures::codes(*g.field), before);
    // No attempt may mark the zone as changed.
    EXPECT_FALSE(g.field->changed(kMid, 0));
}

TEST(Move, HumanClickPaysTheCoinsItTakes)
{
    Game g([](int r, int c) { return pocketBoard(r, c, kHole); });
    Player human(*g.field, kMid, 0);
    ComputerPlayer computer(*g.field, kMid, kLast, 0);
    g.field->setCoin(1, 2, 3);    // joins the zone: 25 cents
    g.field->setCoin(0, 1, 4);    // captured with the pocket: 100 cents
    g.field->setCoin(5, 5, 2);    // stays free
    human.turnState = Player::kToMove;
    // Clicking (1,1) picks colour 5, so (1,2) joins and the pocket with (0,1) is captured, as in
    // the first test.
    g.click(human, 1, 1);
    EXPECT_EQ(human.turnState, Player::kMoved);
    // Beside the 25 and 100 of the two coins taken, one more 25 is expected, the same amount the
    // computer's move below earns while its coin is lost.
    EXPECT_EQ(human.money, 25 + 25 + 100);
    // The human's coins are paid at once, so none wait in collectedCoins.
    EXPECT_TRUE(g.field->collectedCoins().empty());
    EXPECT_EQ(g.masks.events, std::vector<BoardEvent>{BoardEvent::kPainted});
    // (5,5) lies outside the capture and keeps its coin, while (1,2)'s coin is removed and reads
    // -1.
    EXPECT_EQ(g.field->cell(5, 5)->coin, 2);
    EXPECT_EQ(g.field->cell(1, 2)->coin, -1);
    fixtures::settle(*g.field);
    human.update(16.0f);
    EXPECT_EQ(human.turnState, Player::kWaiting);

    // The computer's coins are lost.
    computer.turnState = Player::kToMove;
    // The computer moves inside update when it is to move; its move takes (5,5)'s coin off the
    // board without adding its value to the money.
    computer.update(16.0f);
    ASSERT_EQ(computer.turnState, Player::kMoved);
    EXPECT_EQ(g.field->cell(5, 5)->coin, -1);
    EXPECT_EQ(computer.money, 25);
    EXPECT_TRUE(g.field->collectedCoins().empty());
}

TEST(Move, ClicksThatAreNoMove)
{
    // turnState is a raw value: 1 where the click reaches the board, 0 where the player is not to
    // move. Refused colours sound kColourRefused and leave clicked false, while a click outside
    // the board or out of turn is silent and leaves clicked true.
    const struct { const char* name; int row, col; bool outside; int turnState; bool sound; bool clickedAfter; } cases[] = {
        {"computer's colour", kMid, kLast, false, 1, true, false},
        {"own colour", 4, 0, false, 1, true, false},
        {"hole", 0, 3, false, 1, true, false},
        {"outside the board", 0, 0, true, 1, false, true},
        {"not its turn", 1, 1, false, 0, false, true},
    };
    for (const auto& c : cases) {
        Game g([](int r, int col) { return pocketBoard(r, col, kHole); });
        Player human(*g.field, kMid, 0);
        ComputerPlayer computer(*g.field, kMid, kLast, 0);
        human.turnState = c.turnState;
        if (c.outside)
            human.click(790.0f, 590.0f);
        else
            g.click(human, c.row, c.col);
        EXPECT_EQ(g.masks.events, c.sound ? std::vector<BoardEvent>{BoardEvent::kColourRefused} : std::vector<BoardEvent>{})
            << c.name;
        EXPECT_EQ(human.clicked, c.clickedAfter) << c.name;
        EXPECT_EQ(human.turnState, c.turnState) << c.name;
        EXPECT_EQ(g.field->state(), Field::kIdle) << c.name;
    }
}

TEST(Move, MovingPlayerMayTakeTheComputerColour)
{
    Game g([](int r, int c) { return pocketBoard(r, c, kHole); });
    MovingPlayer human(*g.field, kMid, 0);
    ComputerPlayer computer(*g.field, kMid, kLast, 0);
    g.field->setCoin(1, 2, 3);
    g.field->setCoin(kMid - 1, 0, 3);   // in the zone the move repaints
    human.turnState = Player::kToMove;
    // Clicking the computer's start picks colour 1, which the plain Player refuses in
    // ClicksThatAreNoMove.
    g.click(human, kMid, kLast);
    EXPECT_EQ(human.turnState, Player::kMoved);
    EXPECT_EQ(g.field->colourCode(kMid, 0), 1);
    // Alone in the garden the coins the move takes are paid in and the paint is heard.
    EXPECT_EQ(human.money, 25 + 25);
    // Only the (6,0) coin's 25 is counted; (1,2) is colour 5, does not join the colour-1 zone, and
    // keeps its coin.
    EXPECT_EQ(human.coinsTaken, 25);
    EXPECT_EQ(g.masks.events, std::vector<BoardEvent>{BoardEvent::kPainted});
}

TEST(Move, SettleCapturesAfterBonusPaintAndTakesZoneCoins)
{
    Game g([](int r, int c) { return pocketBoard(r, c, kHole); });
    Player human(*g.field, kMid, 0);
    ComputerPlayer computer(*g.field, kMid, kLast, 0);
    g.field->setCoin(0, 2, 1);   // in the pocket
    g.field->setCoin(5, 0, 2);   // already in the zone
    // Painting row 1's cells 1..3 to the zone's colour 0 without a move closes the wall around the
    // pocket.
    for (int c = 1; c <= 3; ++c) g.field->repaintCell(1, c, 0, false);
    fixtures::settle(*g.field);
    EXPECT_EQ(g.field->colourCode(0, 1), 3);   // paint alone captures nothing

    // Settling from both start cells runs the capture, turning the pocket to 0 and putting the
    // field into its settling state.
    g.field->settle(kMid, 0);
    g.field->settle(kMid, kLast);
    EXPECT_EQ(g.field->state(), Field::kSettling);
    EXPECT_EQ(g.field->colourCode(0, 1), 0);
    EXPECT_EQ(g.field->colourCode(0, 2), 0);
    std::vector<int> kinds;
    // Both the pocket's kind-1 coin and the zone's kind-2 coin are queued as collected; sorting
    // makes the check independent of queue order.
    for (const Field::CollectedCoin& coin : g.field->collectedCoins()) kinds.push_back(coin.kind);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{1, 2}));
    fixtures::settle(*g.field);
    // 15 + 3 repainted cells now joined + 2 captured.
    EXPECT_EQ(g.field->zoneSize(kMid, 0), 15 + 3 + 2);
}

TEST(Move, ShiftSlidesColoursLeftAndKeepsHolesInPlace)
{
    Game g([](int r, int c) { return r == 3 && c == 4 ? kHole : (r + 2 * c) % 6; });
    const std::vector<int> before = fixtures::codes(*g.field);
    g.field->shift(1);
    EXPECT_EQ(g.field->state(), Field::kShifting);
    fixtures::settle(*g.field);
    const HexGrid& grid = g.field->grid();
    for (int r = 0; r < g.field->rows(); ++r)
        for (int c = 0; c + 1 < g.field->rowLength(r); ++c) {
            // Each cell takes its right neighbour's old code: (0,0) expects (0,1)'s, (0 + 2*1) % 6
            // = 2.
            const int was = before[static_cast<size_t>(grid.index(r, c + 1))];
            if (r == 3 && c == 4)
                ASSERT_EQ(g.field->colourCode(r, c), kHole);
            else if (r == 3 && c == 3)
                ASSERT_EQ(g.field->colourCode(r, c), 0);   // the colour the hole cell kept (paintBoard gives holes 0)
            else
                ASSERT_EQ(g.field->colourCode(r, c), was) << r << "," << c;
        }
    // The last cell of each row has nothing to its right and is not compared, but it must still
    // exist after the shift.
    for (int r = 0; r < g.field->rows(); ++r) ASSERT_NE(g.field->cell(r, g.field->rowLength(r) - 1), nullptr);
    EXPECT_EQ(g.field->state(), Field::kIdle);
}
