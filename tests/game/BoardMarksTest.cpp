// What the board tells a player at a glance: both zones outlined (the
// human's in gold, unbroken; the computer's dashed), kept in the resting
// picture; the legend greying out the colours that cannot be chosen; and a
// refused choice marked on the legend, also with the hints off.
#include "GameHarness.h"

#include "core/AppSettings.h"
#include "game/ColourLegend.h"
#include "game/ZoneOutline.h"
#include "rules/BonusEffect.h"
#include "rules/Cell.h"
#include "rules/FlyingSprite.h"
#include "rules/ColourMatrix.h"
#include "rules/HexGrid.h"
#include "rules/Player.h"
#include "rules/RulesFixtures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// ---- the outline's geometry ----

struct OutlineCase {
    const char* name;
    std::vector<Field::Position> zone;
    size_t edges;
};

TEST(ZoneOutline, EdgesCloseAroundEveryZone)
{
    const HexGrid grid(18);
    const int m = grid.middle();
    const OutlineCase cases[] = {
        {"one flower inside", {{m, 5}}, 6},
        {"two neighbours", {{m, 5}, {m, 6}}, 10},
        {"the human's start alone, at the edge", {{m, 0}}, 6},
        {"a row of three above the middle", {{m - 2, 3}, {m - 2, 4}, {m - 2, 5}}, 14},
        {"a flower with its six neighbours", {{m, 5}, {m, 4}, {m, 6}, {m - 1, 4}, {m - 1, 5}, {m + 1, 4}, {m + 1, 5}},
         18},
    };
    const float side = grid.cellSize() / std::sqrt(3.0f);
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ColourMatrix zones(grid, 0);
        for (const Field::Position& p : c.zone) zones.set(p.row, p.col, ZoneOutline::kHumanMark);
        const std::vector<ZoneOutline::Edge> edges = ZoneOutline::edges(grid, zones, ZoneOutline::kHumanMark);
        ASSERT_EQ(edges.size(), c.edges);
        // Each side is about a hexagon's side long (rows may stand a little
        // closer than a regular lattice's), and the sides join: every corner
        // is the end of exactly two of them.
        std::vector<std::pair<float, float>> ends;
        for (const ZoneOutline::Edge& e : edges) {
            EXPECT_NEAR(std::hypot(e.x1 - e.x0, e.y1 - e.y0), side, side * 0.15f);
            ends.push_back({e.x0, e.y0});
            ends.push_back({e.x1, e.y1});
        }
        for (const auto& [x, y] : ends) {
            int same = 0;
            for (const auto& [x2, y2] : ends) same += std::hypot(x - x2, y - y2) < 0.01f;
            EXPECT_EQ(same, 2) << "a corner at " << x << "," << y << " is not closed";
        }
    }
}

// ---- on the game screen ----

class BoardMarks : public GameHarness {
protected:
    // The colour of one canvas pixel.
    std::array<int, 3> pixel(int x, int y) const
    {
        const std::vector<unsigned char> p = readPixels(x, y, 1, 1);
        return {p[0], p[1], p[2]};
    }
    static bool gold(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 150 && p[2] < 110; }
    // A board of two colours split down the middle column: the human's start
    // colour left of it, the computer's right of it; the rest as `other`.
    void splitBoard(int humanColour, int computerColour, int other)
    {
        Field& f = screen->field();
        const int m = f.grid().middle();
        fixtures::paintBoard(f, [&](int r, int c) {
            if (r == m && c <= 2) return humanColour;
            if (r == m && c >= f.rowLength(r) - 3) return computerColour;
            return other;
        });
    }
    // The middle of the side between two neighbouring cells.
    Vec3 between(Field::Position a, Field::Position b) const
    {
        const Vec3 p = screen->field().centre(a.row, a.col);
        const Vec3 q = screen->field().centre(b.row, b.col);
        return {(p.x + q.x) / 2.0f, (p.y + q.y) / 2.0f, 0.0f};
    }
};

TEST_F(BoardMarks, BothZonesAreOutlinedInTheRestingPicture)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    splitBoard(0, 1, 2);
    step();
    step();
    const Field& f = screen->field();
    const int m = f.grid().middle();
    const int last = f.rowLength(m) - 1;
    EXPECT_EQ(screen->zoneOutline().human().size(), 14u) << "three flowers in a row";
    EXPECT_EQ(screen->zoneOutline().computer().size(), 14u);

    // The side between the human's third flower and the next cell is gold;
    // the computer's border is not gold at all (a dashed pale band).
    // The pointer off the board: no preview covers the border.
    inject(platform::Event::Type::MouseMove, 400, 595);
    step();
    step();
    ASSERT_TRUE(screen->layerPictureKept());
    const Vec3 humanSide = between({m, 2}, {m, 3});
    const Vec3 computerSide = between({m, last - 2}, {m, last - 3});
    EXPECT_TRUE(gold(pixel(static_cast<int>(humanSide.x), static_cast<int>(humanSide.y))));
    const std::array<int, 3> c = pixel(static_cast<int>(computerSide.x), static_cast<int>(computerSide.y));
    EXPECT_FALSE(gold(c));
    EXPECT_GT(c[0] + c[1] + c[2], 600) << "the computer's band is pale, whatever the flowers' colours";

    // After a move the outline follows the new zone, in the kept picture again.
    ASSERT_EQ(screen->session().playColour(2), GameSession::MoveResult::kMoved);
    ASSERT_TRUE(waitForHumanTurn());
    step();
    step();
    EXPECT_TRUE(screen->layerPictureKept());
    EXPECT_FALSE(gold(pixel(static_cast<int>(humanSide.x), static_cast<int>(humanSide.y))))
        << "the old border is gone: the zone took the whole field of colour 2";
}

TEST_F(BoardMarks, TheLegendGreysOutTheStartColoursAndTheAbsentOnes)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    // Colours 0 and 1 are the start colours, colour 5 lies nowhere.
    Field& f = screen->field();
    const int m = f.grid().middle();
    fixtures::paintBoard(f, [&](int r, int c) {
        if (r == m && c == 0) return 0;
        if (r == m && c == f.rowLength(r) - 1) return 1;
        return 2 + (r + c) % 3;
    });
    step();
    step();
    using E = ColourLegend::Entry;
    EXPECT_EQ(screen->legendEntries(), (ColourLegend::Entries{E::kForbidden, E::kForbidden, E::kOpen, E::kOpen,
                                                              E::kOpen, E::kAbsent}));
    // The open entries keep their colour; the greyed ones lost it.
    for (int k = 0; k < Field::kColourCount; ++k) {
        const Vec3 p = screen->legend().flowerCentre(k);
        const std::array<int, 3> petal = pixel(static_cast<int>(p.x) + 6, static_cast<int>(p.y) - 1);
        const int spread = std::max({petal[0], petal[1], petal[2]}) - std::min({petal[0], petal[1], petal[2]});
        // The white daisy has no hue to lose: it darkens.
        if (k == 5) EXPECT_LT(petal[0] + petal[1] + petal[2], 3 * 150) << "the absent white daisy looks open";
        else if (k >= 2) EXPECT_GT(spread, 90) << "open colour " << k << " looks greyed";
        else EXPECT_LT(spread, 60) << "colour " << k << " still shows its hue";
    }
}

TEST_F(BoardMarks, ARefusedChoiceIsMarkedWithTheHintsOff)
{
    ASSERT_FALSE(settings.showHints);
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    Field& f = screen->field();
    const int m = f.grid().middle();
    fixtures::paintBoard(f, [&](int r, int c) {
        if (r == m && c == f.rowLength(r) - 1) return 1;
        if (r == m && c == 0) return 0;
        return r == m && c == 5 ? 1 : 2 + (r + c) % 3;
    });
    step();
    // A click on a flower of the computer's colour, and the key of a colour
    // no flower has: neither is a move, both are marked on the legend.
    struct Refusal {
        const char* how;
        std::function<void()> act;
        int colour;
    };
    int x = 0, y = 0;
    cellPoint({m, 5}, x, y);
    const Refusal refusals[] = {
        {"click on the computer's colour", [&] { click(x, y); }, 1},
        {"key of an absent colour", [&] { screen->onKeyDown('6'); }, 5},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.how);
        const Vec3 entry = screen->legend().flowerCentre(r.colour);
        for (int i = 0; i < 40; ++i) step(30.0f, false);
        step();
        const std::vector<unsigned char> quiet = readPixels(static_cast<int>(entry.x) - 16, 555, 32, 30);
        r.act();
        EXPECT_EQ(screen->human()->turnState, Player::kToMove);
        EXPECT_EQ(screen->legend().refusedColour(), r.colour);
        step();
        const std::vector<unsigned char> marked = readPixels(static_cast<int>(entry.x) - 16, 555, 32, 30);
        int red = 0;
        for (size_t i = 0; i + 2 < marked.size(); i += 3)
            red += marked[i] > 180 && marked[i + 1] < 60 && marked[i + 2] < 60 &&
                   !(quiet[i] > 180 && quiet[i + 1] < 60 && quiet[i + 2] < 60);
        EXPECT_GT(red, 30) << "no mark on the legend";
        // The mark goes again within a second.
        for (int i = 0; i < 35; ++i) step(30.0f, false);
        EXPECT_EQ(screen->legend().refusedColour(), -1);
    }
}

// A bonus on its way shows where it will land; once it lands, the flowers
// it changed are ringed for a moment; a skip bought shows at the computer's start.
TEST_F(BoardMarks, ABonusShowsWhereItLandsAndWhatItChanged)
{
    startGame(GameScreen::kClassic);
    ASSERT_TRUE(waitForHumanTurn());
    screen->human()->money = 200;
    const float size = screen->field().grid().cellSize();
    ASSERT_TRUE(screen->session().buyBonus(BonusEffect::kFreeRandomize));
    step();
    ASSERT_FALSE(screen->session().effects().empty());
    const BonusEffect& effect = *screen->session().effects().front();
    ASSERT_FALSE(effect.applied());
    const Vec3 target = effect.flight().target;
    const int ringX = static_cast<int>(target.x + size * 0.55f), ringY = static_cast<int>(target.y);
    const std::array<int, 3> before = pixel(ringX, ringY);
    EXPECT_TRUE(before[0] > 200 && before[1] > 200 && before[2] > 200) << "no ring where the bonus will land";

    // The flowers it changed, away from the insect that sits on its target.
    ASSERT_TRUE(runUntil([&] { return screen->session().effects().front()->applied(); }, 4000));
    step(10.0f);
    const Field& f = screen->field();
    int ringed = 0, changedCells = 0;
    for (int r = 0; r < f.rows(); ++r)
        for (int col = 0; col < f.rowLength(r); ++col) {
            const Vec3 p = f.centre(r, col);
            if (!f.changed(r, col) || std::hypot(p.x - target.x, p.y - target.y) < size * 2.0f) continue;
            ++changedCells;
            const std::array<int, 3> ring = pixel(static_cast<int>(p.x + size * 0.5f), static_cast<int>(p.y));
            ringed += ring[0] > 200 && ring[1] > 150 && ring[2] < 140;
        }
    ASSERT_GT(changedCells, 10);
    EXPECT_GT(ringed, changedCells * 2 / 3) << "the changed flowers are not ringed";

    ASSERT_TRUE(runUntil([&] { return screen->session().effects().empty(); }));
    ASSERT_TRUE(waitForHumanTurn());
    const Field::Position k = screen->field().computerStart();
    const Vec3 c = screen->field().centre(k.row, k.col);
    const auto quiet = readPixels(static_cast<int>(c.x) - 100, static_cast<int>(c.y - size * 0.8f) - 18, 100, 20);
    ASSERT_TRUE(screen->session().buyBonus(BonusEffect::kSkipMove));
    step();
    const auto told = readPixels(static_cast<int>(c.x) - 100, static_cast<int>(c.y - size * 0.8f) - 18, 100, 20);
    // The words are pale blue.
    auto paleBlue = [](const std::vector<unsigned char>& rgb) {
        int n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            n += rgb[i] > 150 && rgb[i] < 215 && rgb[i + 1] > 200 && rgb[i + 2] > 235;
        return n;
    };
    EXPECT_LT(paleBlue(quiet), 10);
    EXPECT_GT(paleBlue(told), 40) << "the skipped turn is not shown";
}

}  // namespace
