/*
 * Tests how Field builds, numbers, saves and restores its levels. Each test builds fields over the
 * MaskFiles fixture, which records the mask files requested and the level reports made, then
 * inspects holes, coin placement, the intro state and the snapshot string. The snapshot is a run
 * of space-terminated tokens that starts with the three-digit level. Save writes it together with
 * the set's file pattern, level number, level count and game type. Restore must either rebuild the
 * same board or fail and leave the current one as it was.
 */
#include "RulesFixtures.h"

#include "core/PropertyFile.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fixtures;

namespace {
// An 800 x 600 mask: `ground` everywhere, 0 inside the given canvas rectangle.
std::vector<uint8_t> maskWithHole(int x0, int y0, int x1, int y1, uint8_t ground = 255)
{
    // Row-major with 800 bytes per row, so pixel (x, y) sits at index y * 800 + x.
    std::vector<uint8_t> mask(800 * 600, ground);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) mask[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)] = 0;
    return mask;
}
}

TEST(Level, StartCellsNeverTakeTheComputerColour)
{
    MaskFiles masks;
    // Forty seeds at four levels: none of the four cells at and around the left end of the middle
    // row may start with the colour of the middle row's rightmost cell.
    for (int level : {0, 6, 12, 89}) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            Random random(seed);
            Field field("dat/levels_classic", 20, false, random, masks.resources());
            field.setLevel(level);
            const int m = field.grid().middle();
            const int computer = field.cell(m, field.width() - 1)->colour;
            for (auto [r, c] : {std::pair{m, 0}, {m, 1}, {m - 1, 0}, {m + 1, 0}})
                ASSERT_NE(field.cell(r, c)->colour, computer) << "level " << level << " seed " << seed;
        }
    }
}

TEST(Level, MaskFileByLevelNumber)
{
    MaskFiles masks;
    Random random(1);
    Field field("dat/levels_duel", 7, true, random, masks.resources());
    // The set has 7 mask files. The cases fit a file index taken from the level within its
    // hundred, modulo 7: 9 gives 2, 100 gives 0, and 113 gives 13 and then 6.
    const struct { int level; const char* file; } cases[] = {
        {0, "dat/levels_duel/lev000.raw"}, {9, "dat/levels_duel/lev002.raw"},
        {100, "dat/levels_duel/lev000.raw"}, {113, "dat/levels_duel/lev006.raw"},
    };
    for (const auto& c : cases) {
        // Cleared before each call so the check sees exactly one mask load per setLevel.
        masks.requested.clear();
        field.setLevel(c.level);
        ASSERT_EQ(masks.requested.size(), 1u);
        EXPECT_EQ(masks.requested[0], c.file);
    }
    field.setLevel(100);
    // Level 100 reuses level 0's width of 21.
    EXPECT_EQ(field.width(), 21);
}

TEST(Level, HolesFollowTheMaskAndMissingBytesArePlayable)
{
    MaskFiles masks;
    masks.files["dat/levels_classic/lev000.raw"] = maskWithHole(300, 200, 500, 360);
    auto field = fixtures::makeField(masks, 0);
    int holes = 0;
    for (int r = 0; r < field->rows(); ++r)
        for (int c = 0; c < field->rowLength(r); ++c) {
            const Vec3 p = field->centre(r, c);
            // A cell is a hole exactly when its centre falls inside the zeroed rectangle, so the
            // mask is read under each cell's centre.
            const bool inside = p.x >= 300 && p.x < 500 && p.y >= 200 && p.y < 360;
            ASSERT_EQ(field->isHole(r, c), inside) << r << "," << c;
            holes += inside;
        }
    EXPECT_GT(holes, 10);
    EXPECT_EQ(field->presentCellCount(), field->grid().cellCount() - holes);

    // A mask cut short above the board's lower half: the missing part is ground.
    std::vector<uint8_t> shortMask(800 * 300, 0);
    // The mask has only 300 rows, all of them zero. Cells centred above y = 300 become holes and
    // the rest stay ground.
    field->generateFromMask(shortMask.data(), shortMask.size());
    for (int r = 0; r < field->rows(); ++r)
        for (int c = 0; c < field->rowLength(r); ++c)
            ASSERT_EQ(field->isHole(r, c), field->centre(r, c).y < 300.0f) << r << "," << c;

    // A null mask of size 0 makes every cell present.
    field->generateFromMask(nullptr, 0);
    EXPECT_EQ(field->presentCellCount(), field->grid().cellCount());
}

TEST(Level, FirstCoinGoesToItsFixedCell)
{
    MaskFiles masks;
    Random random(3);
    Field field("dat/levels_classic", 20, false, random, masks.resources());
    // The fixed cell is row rows() / 3, column 4, and the first coin aimed there is kind 0.
    const int r = field.rows() / 3;
    ASSERT_FALSE(field.coinsInFlight().empty());
    const Vec3 t = field.coinsInFlight()[0].sprite->target;
    EXPECT_EQ(field.cellAt(t.x, t.y), (Field::Position{r, 4}));
    EXPECT_EQ(field.coinsInFlight()[0].kind, 0);

    // Only the field's first coin: the next level's coins fall anywhere.
    // When the fixed cell is a hole the coin looks elsewhere.
    const Vec3 c = field.centre(r, 4);
    // A 5 by 5 pixel zero patch around that centre makes that cell a hole, so every coin must aim
    // at some other, present cell.
    masks.files["dat/levels_classic/lev000.raw"] = maskWithHole(int(c.x) - 2, int(c.y) - 2, int(c.x) + 3, int(c.y) + 3);
    Random holedDraws(3);
    Field holed("dat/levels_classic", 20, false, holedDraws, masks.resources());
    ASSERT_TRUE(holed.isHole(r, 4));
    for (const Field::FlyingCoin& coin : holed.coinsInFlight()) {
        const Field::Position p = holed.cellAt(coin.sprite->target.x, coin.sprite->target.y);
        EXPECT_TRUE(holed.valid(p.row, p.col));
        EXPECT_FALSE(holed.isHole(p.row, p.col));
    }
}

// Ground only where no coin aims (right of x = 520): the level still gets
// built, without coins, and its intro ends.
TEST(Level, BoardWithNoGroundWhereCoinsAimIsBuiltWithoutCoins)
{
    MaskFiles masks;
    // Bytes are zero for x < 520 over the whole height, leaving ground only on the right.
    masks.files["dat/levels_classic/lev000.raw"] = maskWithHole(0, 0, 520, 600);
    Random random(3);
    Field field("dat/levels_classic", 20, false, random, masks.resources());
    EXPECT_GT(field.presentCellCount(), 0);
    EXPECT_TRUE(field.coinsInFlight().empty());
    fixtures::settle(field);
    EXPECT_EQ(field.state(), Field::kIdle);
}

TEST(Level, IntroLandsTheCoinsThenRests)
{
    MaskFiles masks;
    Random random(11);
    Field field("dat/levels_classic", 20, false, random, masks.resources());
    // Seed 11's intro flies between three and eight coins.
    const size_t flying = field.coinsInFlight().size();
    ASSERT_GE(flying, 3u);
    ASSERT_LE(flying, 8u);
    EXPECT_EQ(field.state(), Field::kIntro);
    // Up to 5000 steps of 16 ms, stopping as soon as the intro ends.
    for (int i = 0; i < 5000 && field.state() == Field::kIntro; ++i) field.update(16.0f);
    EXPECT_EQ(field.state(), Field::kIdle);
    // Every coin has landed; the insects that carried them may still be
    // leaving the screen, and are gone soon after.
    for (const Field::FlyingCoin& coin : field.coinsInFlight()) EXPECT_LT(coin.kind, 0);
    for (int i = 0; i < 200 && !field.coinsInFlight().empty(); ++i) field.update(16.0f);
    EXPECT_TRUE(field.coinsInFlight().empty());
    int coins = 0;
    for (int r = 0; r < field.rows(); ++r)
        for (int c = 0; c < field.rowLength(r); ++c) coins += field.cell(r, c)->coin >= 0;
    EXPECT_GE(coins, 1);
    EXPECT_LE(static_cast<size_t>(coins), flying);   // two coins may share a cell
    // Once at rest, the snapshot starts with level 000.
    EXPECT_EQ(field.snapshot().substr(0, 4), "000 ");

    // A press during the intro lands every coin at once.
    Random cutDraws(11);
    Field cut("dat/levels_classic", 20, false, cutDraws, masks.resources());
    // With the same seed, cutIntro lands as many coins as the full intro, but it leaves the state
    // at kIntro.
    cut.cutIntro();
    EXPECT_TRUE(cut.coinsInFlight().empty());
    int landed = 0;
    for (int r = 0; r < cut.rows(); ++r)
        for (int c = 0; c < cut.rowLength(r); ++c) landed += cut.cell(r, c)->coin >= 0;
    EXPECT_EQ(landed, coins);
    EXPECT_EQ(cut.state(), Field::kIntro);
}

TEST(Level, SameSeedSameBoard)
{
    MaskFiles masks;
    masks.files["dat/levels_classic/lev005.raw"] = maskWithHole(100, 100, 250, 300);
    // Seed 99 twice gives the same snapshot, and seed 100 must give a different board.
    auto a = fixtures::makeField(masks, 5, 99);
    auto b = fixtures::makeField(masks, 5, 99);
    EXPECT_EQ(a->snapshot(), b->snapshot());
    auto c = fixtures::makeField(masks, 5, 100);
    EXPECT_NE(a->snapshot(), c->snapshot());
}

TEST(Level, SnapshotTokens)
{
    MaskFiles masks;
    auto field = fixtures::makeField(masks, 7);
    // Colours run (r + c) % 6 with a hole at (0, 1). Cell (0, 2) is then recoloured 3 and given a
    // coin of kind 2.
    fixtures::paintBoard(*field, [](int r, int c) { return r == 0 && c == 1 ? fixtures::kHole : (r + c) % 6; });
    field->cell(0, 2)->setColour(3);
    field->setCoin(0, 2, 2);
    field->takeSnapshot();
    const std::string& s = field->snapshot();
    // Level 007, then the cells of row 0 in order. (0, 0) with colour 0 takes one token and the
    // hole at (0, 1) takes one. The coined (0, 2) takes three, then (0, 3) follows with colour 3.
    EXPECT_EQ(s.substr(0, 22), "007 00 50 60 03 02 03 ");
    size_t tokens = 0;
    for (char ch : s) tokens += ch == ' ';
    // Spaces count the tokens: one for the level, one per cell, and two more for the single coin.
    EXPECT_EQ(tokens, 1u + static_cast<size_t>(field->grid().cellCount()) + 2u);
    EXPECT_EQ(field->snapshotLevel(), 7);
}

TEST(Level, SaveAndRestoreRebuildTheBoard)
{
    MaskFiles masks;
    masks.files["dat/levels_duel/lev004.raw"] = maskWithHole(400, 100, 600, 250);
    Random random(5);
    // A duel field at level 4 with a holed mask, given a coin of kind 4 on (2, 2) after its intro.
    Field saved("dat/levels_duel", 20, true, random, masks.resources());
    saved.setLevel(4);
    fixtures::settle(saved);
    saved.setCoin(2, 2, 4);
    saved.takeSnapshot();
    PropertyFile file;
    saved.save(file);
    EXPECT_EQ(file.getString("gamedata.dir_pattern", ""), "dat/levels_duel/lev%03d.raw");
    EXPECT_EQ(file.getInt("gamedata.level_num", -1), 4);
    EXPECT_EQ(file.getInt("gamedata.levels_count", -1), 20);
    EXPECT_EQ(file.getInt("gamedata.m_game_type", -1), 1);

    Random restoredDraws(6);
    // The restoring field starts in the classic set with another seed, so the set, duel flag and
    // level must all come from the file.
    Field restored("dat/levels_classic", 20, false, restoredDraws, masks.resources());
    ASSERT_TRUE(restored.restore(file));
    EXPECT_TRUE(restored.isDuel());
    EXPECT_EQ(restored.levelNumber(), 4);
    EXPECT_TRUE(restored.coinsInFlight().empty());
    fixtures::settle(restored);
    EXPECT_EQ(restored.snapshot(), saved.snapshot());
    EXPECT_EQ(restored.cell(2, 2)->coin, 4);
}

TEST(Level, BrokenSnapshotsFailAndLeaveTheFieldUsable)
{
    MaskFiles masks;
    auto good = fixtures::makeField(masks, 1);
    const std::string full = good->snapshot();
    // Dropping the last three characters removes the final token and its space.
    const std::string shortOne = full.substr(0, full.size() - 3);
    std::string badColour = full;
    // Replaces the first cell's token with colour 07.
    badColour.replace(4, 2, "07");
    // Swaps the first cell's token for a coined cell whose kind is 9.
    std::string badCoin = full.substr(0, 4) + "60 03 09 " + full.substr(7);
    const struct { const char* name; std::string value; bool present; } cases[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"default marker", "kobaka", true},
        {"level only", "001 ", true},
        {"one token short", shortOne, true},
        {"garbage", "abc def", true},
        {"negative level", "-01 00 00", true},
        {"colour 7", badColour, true},
        {"coin kind 9", badCoin, true},
        {"coin token cut", full.substr(0, 4) + "60 03", true},
    };
    // Each case starts from a fresh level-3 field. A failed restore must keep its level, state and
    // snapshot, and the field must still accept a move.
    for (const auto& c : cases) {
        auto field = fixtures::makeField(masks, 3);
        const std::string before = field->snapshot();
        PropertyFile file;
        if (c.present) file.setString("gamedata.fieldstate", c.value);
        file.setInt("gamedata.level_num", 1);
        EXPECT_FALSE(field->restore(file)) << c.name;
        EXPECT_EQ(field->levelNumber(), 3) << c.name;
        EXPECT_EQ(field->state(), Field::kIdle) << c.name;
        field->takeSnapshot();
        EXPECT_EQ(field->snapshot(), before) << c.name;
        // Still a board to play on.
        const Field::Position h = field->humanStart();
        // The chosen colour differs from the start cell's current code.
        const int colour = (field->colourCode(h.row, h.col) + 1) % 6;
        EXPECT_TRUE(field->move(h.row, h.col, colour)) << c.name;
    }
}

// A hand-edited level number that does not fit the snapshot's board must not
// part the level from its board: the next saved game would not load.
TEST(Level, SavedLevelNumberMustFitTheSnapshot)
{
    MaskFiles masks;
    auto saved = fixtures::makeField(masks, 4);
    // Only 4 and 104 are kept. Every other value, including the largest int, a negative one and
    // 50, falls back to the snapshot's level 4.
    const struct { int levelNum, expected; } cases[] = {
        {4, 4}, {104, 104}, {2147483647, 4}, {50, 4}, {-3, 4}, {10000004, 4},
    };
    for (const auto& c : cases) {
        PropertyFile file;
        saved->save(file);
        file.setInt("gamedata.level_num", c.levelNum);
        auto field = fixtures::makeField(masks, 0);
        ASSERT_TRUE(field->restore(file)) << c.levelNum;
        EXPECT_EQ(field->levelNumber(), c.expected) << c.levelNum;
        field->takeSnapshot();
        PropertyFile again;
        field->save(again);
        auto reloaded = fixtures::makeField(masks, 0);
        // Saving again and reloading must still succeed and keep the saved board's width.
        EXPECT_TRUE(reloaded->restore(again)) << c.levelNum;
        EXPECT_EQ(reloaded->grid().width(), saved->grid().width()) << c.levelNum;
    }
}

TEST(Level, SavedPatternIsNeverAFormat)
{
    MaskFiles masks;
    auto field = fixtures::makeField(masks, 2);
    PropertyFile file;
    field->save(file);
    // Only the %03d in the pattern is filled in; the other percent signs come through as literal
    // text.
    file.setString("gamedata.dir_pattern", "%s%n%x/lev%03d.raw");
    ASSERT_TRUE(field->restore(file));
    EXPECT_EQ(masks.requested.back(), "%s%n%x/lev002.raw");
}

TEST(Level, AdvanceReportsTheLevelReachedInItsSet)
{
    MaskFiles masks;
    Random random(1);
    Field classic("dat/levels_classic", 20, false, random, masks.resources());
    classic.setLevel(4);
    classic.advanceLevel(1);
    EXPECT_EQ(classic.levelNumber(), 5);
    classic.changeLevelSet("dat/levels_duel", true);
    EXPECT_EQ(classic.levelNumber(), 5);
    EXPECT_EQ(masks.requested.back(), "dat/levels_duel/lev005.raw");
    classic.advanceLevel(0);
    classic.setLevel(1);
    classic.advanceLevel(0);
    // The solo garden's set reports its own type.
    Field solo("dat/levels_moving", 10, false, random, masks.resources());
    solo.setLevel(7);
    solo.advanceLevel(1);
    // Each report pairs one more than the level reached with the set's type. Classic level 4
    // advanced by 1 gives (6, 0). After switching to duel, advancing by 0 from level 5 gives (6,
    // 1), and from level 1 gives (2, 1). The moving set reports type 2, so level 7 advanced by 1
    // gives (9, 2).
    const std::vector<std::pair<int, int>> expected = {{6, 0}, {6, 1}, {2, 1}, {9, 2}};
    EXPECT_EQ(masks.reached, expected);
}

namespace {

// The tutorial's coin hint points at the first coin of the game's first
// board. The menu builds the field and then sets the chosen level: that
// board, the one played, must have its first coin there.
TEST(Level, TheFirstCoinOfTheBoardAGameStartsWithLiesWhereTheHintPoints)
{
    // The field is built first and the level set afterwards, as the menu does, so the coin checked
    // belongs to that later board, not to the constructor's board.
    for (int level : {0, 3, 9}) {
        for (unsigned seed : {1u, 2u, 3u, 7u}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            fixtures::MaskFiles masks;
            Random random(seed);
            Field field("dat/levels_classic", 20, false, random, masks.resources());
            field.setLevel(level);
            fixtures::settle(field);
            const Field::Position pointed{field.rows() / 3, 4};
            EXPECT_EQ(field.firstCoinCell(), pointed);
            EXPECT_GE(field.cell(pointed.row, pointed.col)->coin, 0) << "no coin where the hint points";
        }
    }
}

}  // namespace
