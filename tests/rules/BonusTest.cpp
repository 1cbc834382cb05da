/*
 * Tests each bonus kind on a painted, seeded board. A Table builds the field, paints it with a
 * colour function, puts the human at the left end of the middle row and the computer at its right
 * end, and creates effects for the human. untilApplied runs an effect in 30 ms frames until it
 * reports applied and then collects the cells the field flags as changed. finish instead runs the
 * effect to its end while draining coins and updating the field, and then settles both starts.
 * Most tests compare the flagged cells or colour codes with sets built from the zone layout.
 */
#include "RulesFixtures.h"

#include "rules/BonusEffect.h"
#include "rules/ComputerPlayer.h"
#include "rules/Player.h"

#include <gtest/gtest.h>

#include <set>

using namespace fixtures;

namespace {

// The human's zone: the two left cells of every row (colour 0); the
// computer's: the three right cells of every row (colour 1); free cells
// between them in colours 2..5.
int zonesBoard(int r, int c)
{
    if (c <= 1) return 0;
    // Measured from each row's own length, so the computer's three cells sit against the right
    // edge however wide the row is.
    if (c >= rowLength(r) - 3) return 1;
    // Adding r and c before the modulo makes neighbours in the same row or column differ, since
    // either step changes the sum by one.
    return 2 + (r + c) % 4;
}

using Cells = std::set<std::pair<int, int>>;

// One board with both players, rebuilt for each case so no test sees another's changes.
struct Table {
    MaskFiles masks;
    fixtures::SeededField field;
    std::unique_ptr<Player> human;
    std::unique_ptr<ComputerPlayer> computer;

    // The computer is created with strength 0, and the default seed 7 gives every test the same
    // draws unless a test passes its own.
    explicit Table(const std::function<int(int, int)>& board, unsigned seed = 7)
    {
        field = fixtures::makeField(masks, kLevel, seed);
        fixtures::paintBoard(*field, board);
        human = std::make_unique<Player>(*field, kMid, 0);
        computer = std::make_unique<ComputerPlayer>(*field, kMid, kLast, 0);
    }
    // The caller owns the returned effect and must drive it with update until it finishes.
    std::unique_ptr<BonusEffect> buy(BonusEffect::Kind kind) { return BonusEffect::create(kind, *field, *human); }
    // Flies the effect until it has made its change; returns the cells it flagged.
    Cells untilApplied(BonusEffect& effect)
    {
        // The cap is 5000 frames of 30 ms, so an effect that never applies ends the loop instead
        // of hanging. The field itself is not updated here, so its change flags still show only
        // what the effect did.
        for (int i = 0; i < 5000 && !effect.applied(); ++i) effect.update(30.0f);
        Cells changed;
        for (int r = 0; r < field->rows(); ++r)
            for (int c = 0; c < field->rowLength(r); ++c)
                if (field->changed(r, c)) changed.insert({r, c});
        return changed;
    }
    // Runs the frames until the effect has finished, then settles as the game screen does.
    void finish(BonusEffect& effect)
    {
        bool done = false;
        // Each frame also drains collected coins and advances the field, so the effect's repaint
        // plays out as it would in play.
        for (int i = 0; i < 5000 && !done; ++i) {
            done = effect.update(30.0f);
            field->drainCollectedCoins();
            field->update(30.0f);
        }
        // ASSERT_TRUE only returns from finish, so the calling test goes on after this failure.
        ASSERT_TRUE(done);
        // Settles from the human's start at column 0 first, then from the computer's start at
        // kLast.
        field->settle(kMid, 0);
        field->settle(kMid, kLast);
        fixtures::settle(*field);
    }
};
}

TEST(Bonus, ForwardPaintsAlongTheMiddleRow)
{
    // hole puts a hole in the middle row at that column, and computerFrom gives the computer's
    // colour from that column on (-1 means neither). painted lists the columns expected to end as
    // colour 0.
    const struct { const char* name; int cells; int hole; int computerFrom; std::vector<int> painted; } cases[] = {
        {"one cell", 1, -1, -1, {2}},
        {"three cells", 3, -1, -1, {2, 3, 4}},
        {"stops at a hole", 3, 4, -1, {2, 3}},
        {"never the computer's zone", 3, -1, 3, {2}},
    };
    for (const auto& c : cases) {
        Table t([&](int r, int col) {
            if (r == kMid && col == c.hole) return kHole;
            if (r == kMid && c.computerFrom >= 0 && col >= c.computerFrom) return 1;
            return zonesBoard(r, col);
        });
        ASSERT_TRUE(t.field->canAdvance()) << c.name;
        // The one-cell case buys the short forward bonus and the others buy the long one. For
        // example, "stops at a hole" with a hole at column 4 expects only columns 2 and 3.
        auto effect = t.buy(c.cells == 1 ? BonusEffect::kForward3 : BonusEffect::kForward6);
        const std::vector<int> before = fixtures::codes(*t.field);
        t.finish(*effect);
        // Every middle-row column between the human's zone and the computer's start either became
        // 0 or kept the code it had before.
        for (int col = 2; col < kLast; ++col) {
            const bool painted = std::count(c.painted.begin(), c.painted.end(), col) > 0;
            const int was = before[static_cast<size_t>(t.field->grid().index(kMid, col))];
            EXPECT_EQ(t.field->colourCode(kMid, col), painted ? 0 : was) << c.name << " col " << col;
        }
    }
}

TEST(Bonus, CanAdvanceOnlyIntoFreeGround)
{
    // Column 2 is the only cell the human could enter, because everything right of it is the
    // computer's colour. A free colour allows the move; a hole or colour 1 does not.
    const struct { int next; bool can; } cases[] = {{3, true}, {kHole, false}, {1, false}};
    for (const auto& c : cases) {
        Table t([&](int r, int col) {
            if (r == kMid && col == 2) return c.next;
            if (r == kMid && col > 2) return 1;
            return zonesBoard(r, col);
        });
        EXPECT_EQ(t.field->canAdvance(), c.can) << c.next;
        // For the forward bonus, hasTarget must answer exactly as canAdvance does.
        EXPECT_EQ(BonusEffect::hasTarget(BonusEffect::kForward3, *t.field), c.can);
    }
}

TEST(Bonus, BackwardTakesTheFirstCellsOfEachRowButNeverTheStart)
{
    // n is 2 for the short backward bonus and 4 for the long one.
    for (int n : {2, 4}) {
        Table t(zonesBoard);
        auto effect = t.buy(n == 2 ? BonusEffect::kBackward3 : BonusEffect::kBackward6);
        const Cells changed = t.untilApplied(*effect);
        Cells expected;
        for (int r = 0; r < t.field->rows(); ++r) {
            const int first = rowLength(r) - 3;
            // std::min caps the count at the zone's width of 3. With n=2 the cells at len-3 and
            // len-2 are taken; with n=4 all three are.
            for (int c = first; c < first + std::min(n, 3); ++c)
                if (!(r == kMid && c == kLast)) expected.insert({r, c});
        }
        EXPECT_EQ(changed, expected) << n;
        // Once applied, the field is expected to be settling rather than idle.
        EXPECT_EQ(t.field->state(), Field::kSettling);
        t.finish(*effect);
        // The untouched start keeps colour 1 after the full run and settle.
        EXPECT_EQ(t.field->colourCode(kMid, kLast), 1);
    }
}

TEST(Bonus, OpponentRandomizeTakesTheWholeZoneButItsStart)
{
    Table t(zonesBoard);
    // Puts a coin at the right edge of row 3, inside the computer's zone.
    t.field->setCoin(3, rowLength(3) - 1, 2);
    auto effect = t.buy(BonusEffect::kOpponentRandomize);
    const Cells changed = t.untilApplied(*effect);
    Cells expected;
    for (int r = 0; r < t.field->rows(); ++r)
        for (int c = rowLength(r) - 3; c < rowLength(r); ++c)
            if (!(r == kMid && c == kLast)) expected.insert({r, c});
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(t.field->cell(3, rowLength(3) - 1)->coin, 2);   // coins stay where they lie
}

TEST(Bonus, SelfRepaintNeverPicksAStartColour)
{
    // Thirty seeds, so the check holds across thirty different boards and draws rather than one.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        Table t(zonesBoard, seed);
        auto effect = t.buy(BonusEffect::kSelfRepaint);
        t.finish(*effect);
        const int colour = t.field->colourCode(kMid, 0);
        EXPECT_NE(colour, 0) << seed;
        EXPECT_NE(colour, 1) << seed;
        EXPECT_GE(t.field->zoneSize(kMid, 0), 30);
    }
}

TEST(Bonus, FreeRandomizeRepaintsTheFreeCellsOnly)
{
    Table t(zonesBoard);
    t.field->setCoin(2, 5, 3);   // free
    t.field->setCoin(2, 0, 1);   // in the human's zone
    auto effect = t.buy(BonusEffect::kFreeRandomize);
    const Cells changed = t.untilApplied(*effect);
    Cells expected;
    for (int r = 0; r < t.field->rows(); ++r)
        for (int c = 2; c < rowLength(r) - 3; ++c) expected.insert({r, c});
    EXPECT_EQ(changed, expected);
    // The coin that lay in the human's zone is gone afterwards.
    EXPECT_EQ(t.field->cell(2, 0)->coin, -1);
    // The free cell's coin may only vanish if the cell's new colour is 0 and it has joined the
    // human's zone. That zone is recognised by having the same size as the zone at the human's
    // start.
    const bool joined = t.field->colourCode(2, 5) == 0 && t.field->zoneSize(2, 5) == t.field->zoneSize(kMid, 0);
    EXPECT_EQ(t.field->cell(2, 5)->coin, joined ? -1 : 3);
}

TEST(Bonus, SingleRepaintTakesOneCellIntoTheHumanColour)
{
    Table t(zonesBoard);
    for (int r = 0; r < t.field->rows(); ++r)
        for (int c = 2; c < rowLength(r) - 3; ++c) t.field->setCoin(r, c, 0);
    const std::vector<int> before = fixtures::codes(*t.field);
    auto effect = t.buy(BonusEffect::kSingleRepaint);
    const Cells changed = t.untilApplied(*effect);
    ASSERT_EQ(changed.size(), 1u);
    const auto [r, c] = *changed.begin();
    EXPECT_GE(c, 2);
    EXPECT_LT(c, rowLength(r) - 3);
    EXPECT_EQ(t.field->colourCode(r, c), 0);
    EXPECT_EQ(t.field->cell(r, c)->coin, -1);
    std::vector<int> after = fixtures::codes(*t.field);
    // Putting back the code of the one changed cell must give the old board, which proves no other
    // code moved.
    after[static_cast<size_t>(t.field->grid().index(r, c))] = before[static_cast<size_t>(t.field->grid().index(r, c))];
    EXPECT_EQ(after, before);
}

TEST(Bonus, ZoneRepaintTakesTheTargetsRegion)
{
    // Free ground in two regions of colours 2 and 3, split along the rows.
    Table t([](int r, int c) { return c <= 1 ? 0 : c >= rowLength(r) - 3 ? 1 : (r < kMid ? 2 : 3); });
    auto effect = t.buy(BonusEffect::kZoneRepaint);
    t.finish(*effect);
    // Reads which region was taken from cell (0,5), which lies in the upper one.
    const bool upper = t.field->colourCode(0, 5) == 0;
    for (int r = 0; r < t.field->rows(); ++r)
        for (int c = 2; c < rowLength(r) - 3; ++c) {
            const bool inUpper = r < kMid;
            EXPECT_EQ(t.field->colourCode(r, c), inUpper == upper ? 0 : (inUpper ? 2 : 3)) << r << "," << c;
        }
}

TEST(Bonus, RepaintsWithoutATargetCannotBeBoughtAndChangeNothing)
{
    // The free ground has the human's colour but lies behind a wall of holes.
    Table t([](int r, int c) { return c == 2 ? kHole : zonesBoard(r, c) >= 2 ? 0 : zonesBoard(r, c); });
    EXPECT_FALSE(BonusEffect::hasTarget(BonusEffect::kSingleRepaint, *t.field));
    EXPECT_FALSE(BonusEffect::hasTarget(BonusEffect::kZoneRepaint, *t.field));
    // Free randomize still has a target: free ground exists even though the human's zone cannot
    // reach it.
    EXPECT_TRUE(BonusEffect::hasTarget(BonusEffect::kFreeRandomize, *t.field));
    const std::vector<int> before = fixtures::codes(*t.field);
    for (auto kind : {BonusEffect::kSingleRepaint, BonusEffect::kZoneRepaint}) {
        auto effect = t.buy(kind);
        EXPECT_TRUE(t.untilApplied(*effect).empty());
        bool done = false;
        // Without a target the effect must still finish by itself, even with no field updates.
        for (int i = 0; i < 5000 && !done; ++i) done = effect->update(30.0f);
        EXPECT_TRUE(done);
        EXPECT_EQ(fixtures::codes(*t.field), before);
        EXPECT_EQ(t.field->state(), Field::kIdle);
    }

    // Columns up to 8 are the human's colour and the rest the computer's, so there is no free
    // ground at all.
    Table full([](int r, int c) { return c <= 8 ? 0 : 1; });
    EXPECT_FALSE(BonusEffect::hasTarget(BonusEffect::kFreeRandomize, *full.field));
}

TEST(Bonus, SkipMovePutsTheComputerToSleep)
{
    Table t(zonesBoard);
    auto effect = t.buy(BonusEffect::kSkipMove);
    t.untilApplied(*effect);
    // The skip clears the awake flag of the computer's start cell.
    EXPECT_FALSE(t.field->cell(kMid, kLast)->awake);
    EXPECT_EQ(t.masks.events, std::vector<BoardEvent>{BoardEvent::kBonusLanded});
}

TEST(Bonus, LifeAddsExactlyOneLife)
{
    Table t(zonesBoard);
    const std::vector<int> before = fixtures::codes(*t.field);
    auto effect = t.buy(BonusEffect::kLife);
    t.finish(*effect);
    EXPECT_EQ(t.human->lives, 4);
    // The life bonus leaves every colour code and the idle state unchanged.
    EXPECT_EQ(fixtures::codes(*t.field), before);
    EXPECT_EQ(t.field->state(), Field::kIdle);
}

namespace {

// An insect that arrives once its level has been decided, in the outro or
// in the next level's intro leaves the board alone, and so does one that
// flies on over the board (the forward bonus paints on its way out): it
// would repaint a decided board or vanished cells, and stop the intro's
// coins in their flight.
TEST(Bonus, AnEffectArrivingAfterItsLevelChangesNothing)
{
    const struct {
        const char* when;
        int state;
    } cases[] = {{"decided", Field::kIdle}, {"outro", Field::kOutro}, {"next intro", Field::kIntro}};
    for (const auto& k : cases) {
        // Every kind from kSingleRepaint up to, but not including, kLife.
        for (int i = BonusEffect::kSingleRepaint; i < BonusEffect::kLife; ++i) {
            const auto kind = static_cast<BonusEffect::Kind>(i);
            SCOPED_TRACE(std::string(k.when) + " " + std::to_string(kind));
            Table t(zonesBoard);
            std::unique_ptr<BonusEffect> effect = t.buy(kind);
            if (k.state == Field::kOutro) {
                t.field->startOutro();
            } else if (k.state == Field::kIntro) {
                t.field->setLevel(kLevel);
                paintBoard(*t.field, zonesBoard);
            } else {
                // Decides the level with 5 cells for the human, then settles until the field
                // reports it finished.
                decideLevel(*t.field, 5);
                fixtures::settle(*t.field);
                ASSERT_TRUE(t.field->finished());
            }
            const std::vector<int> before = codes(*t.field);
            bool done = false;
            // Only the effect is updated, so any change to the board could only come from the
            // effect.
            for (int frame = 0; frame < 5000 && !done; ++frame) done = effect->update(30.0f);
            ASSERT_TRUE(done);
            EXPECT_EQ(t.field->state(), k.state);
            EXPECT_EQ(codes(*t.field), before);
            const Field::Position s = t.field->computerStart();
            // A late skip-move must not put the computer's start to sleep.
            EXPECT_TRUE(t.field->cell(s.row, s.col)->awake);
        }
    }
}

}  // namespace
