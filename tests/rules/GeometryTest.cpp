/*
 * Checks the hexagonal board geometry shared by HexGrid and Field: board width per level, row
 * lengths, neighbour order, mapping canvas points back to cells, and Field's answers for holes and
 * off-board positions. Most tests walk every cell of a real grid and compare the index arithmetic
 * with distances measured on the canvas.
 */
#include "RulesFixtures.h"

#include "rules/HexGrid.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fixtures;

TEST(Geometry, WidthByLevel)
{
    // Levels a hundred apart share a width here: 0 and 100 both give 21, 6 and 106 give 18, 89 and
    // 189 give 43.
    const struct { int level, width; } cases[] = {
        {0, 21}, {5, 26}, {6, 18}, {11, 23}, {12, 30}, {17, 35}, {18, 23}, {24, 20},
        {30, 32}, {89, 43}, {99, 31}, {100, 21}, {106, 18}, {189, 43},
    };
    for (const auto& c : cases) EXPECT_EQ(Field::levelWidth(c.level), c.width) << "level " << c.level;
}

TEST(Geometry, RowsAreOddAndShrinkTowardsTopAndBottom)
{
    for (int level = 0; level < 100; ++level) {
        const HexGrid g(Field::levelWidth(level));
        // An odd row count gives one middle row, the one that spans the full width.
        ASSERT_EQ(g.rows() % 2, 1) << "level " << level;
        const int m = g.middle();
        EXPECT_EQ(g.rowLength(m), g.width());
        // The top and bottom rows are shorter by the middle index: width 21 has 17 rows and middle
        // 8, so rows 0 and 16 hold 21 - 8 = 13 cells.
        EXPECT_EQ(g.rowLength(0), g.width() - m);
        EXPECT_EQ(g.rowLength(g.rows() - 1), g.width() - m);
        // The board fills its 532 units of height.
        EXPECT_NEAR(g.rows() * g.rowPitch(), 532.0f, g.rowPitch());
    }
    const HexGrid w21(21);
    EXPECT_EQ(w21.rows(), 17);
    EXPECT_EQ(w21.rowLength(0), 13);
    EXPECT_EQ(w21.rowLength(16), 13);
}

TEST(Geometry, MiddleRowNeighbours)
{
    const HexGrid g(21);
    const int m = g.middle();
    struct Case { int row, col; int extra[4]; };
    // The last two neighbours depend on the row's side of the middle. On the middle row both
    // diagonals step back a column (5 to 4). Above it the lower diagonal steps forward (5 to 6 on
    // row m), and below it the upper one does. Column 0 of the middle row thus gets column -1 for
    // both.
    const Case cases[] = {
        {m, 5, {m - 1, 4, m + 1, 4}},
        {m, 0, {m - 1, -1, m + 1, -1}},
        {m - 1, 5, {m - 2, 4, m, 6}},
        {m + 1, 5, {m, 6, m + 2, 4}},
    };
    for (const Case& c : cases) {
        int nr[6], nc[6];
        g.neighbours(c.row, c.col, nr, nc);
        EXPECT_EQ(nr[0], c.row - 1); EXPECT_EQ(nc[0], c.col);
        EXPECT_EQ(nr[1], c.row + 1); EXPECT_EQ(nc[1], c.col);
        EXPECT_EQ(nr[2], c.row);     EXPECT_EQ(nc[2], c.col - 1);
        EXPECT_EQ(nr[3], c.row);     EXPECT_EQ(nc[3], c.col + 1);
        EXPECT_EQ(nr[4], c.extra[0]); EXPECT_EQ(nc[4], c.extra[1]);
        EXPECT_EQ(nr[5], c.extra[2]); EXPECT_EQ(nc[5], c.extra[3]);
    }
    // Those -1 columns come back unclamped, so callers must filter neighbours through valid().
    int nr[6], nc[6];
    g.neighbours(m, 0, nr, nc);
    EXPECT_FALSE(g.valid(nr[4], nc[4]));
    EXPECT_FALSE(g.valid(nr[5], nc[5]));
}

// Every valid neighbour lies one cell size away on the canvas, and no other cell does.
TEST(Geometry, NeighboursAreTheAdjacentHexagons)
{
    // 18 and 43 are the narrowest and widest boards in the level table, and 21 is the first
    // level's.
    for (int width : {18, 21, 43}) {
        const HexGrid g(width);
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.rowLength(r); ++c) {
                const Vec3 p = g.centre(r, c);
                int nr[6], nc[6];
                g.neighbours(r, c, nr, nc);
                int validCount = 0;
                for (int k = 0; k < 6; ++k) {
                    if (!g.valid(nr[k], nc[k])) continue;
                    ++validCount;
                    const Vec3 q = g.centre(nr[k], nc[k]);
                    ASSERT_NEAR(std::hypot(q.x - p.x, q.y - p.y), g.cellSize(), g.cellSize() * 0.2f);
                }
                // Brute force over every cell: the count within 1.2 cell sizes must equal the
                // valid neighbours, so neighbours() neither misses an adjacent hexagon nor lists a
                // distant one.
                int close = 0;
                for (int rr = 0; rr < g.rows(); ++rr)
                    for (int cc = 0; cc < g.rowLength(rr); ++cc) {
                        const Vec3 q = g.centre(rr, cc);
                        const float d = std::hypot(q.x - p.x, q.y - p.y);
                        if (d > 0.0f && d < g.cellSize() * 1.2f) ++close;
                    }
                ASSERT_EQ(close, validCount) << width << " " << r << "," << c;
            }
    }
}

TEST(Geometry, PointToCell)
{
    const HexGrid g(21);
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.rowLength(r); ++c) {
            const Vec3 p = g.centre(r, c);
            ASSERT_EQ(g.rowAt(p.y), r);
            ASSERT_EQ(g.columnAt(p.x, p.y), c);
        }
    const int m = g.middle();
    const Vec3 left = g.centre(m, 0);
    const Vec3 top = g.centre(0, 3);
    const Vec3 right = g.centre(m, g.width() - 1);
    // Points just outside the board still resolve to the nearest edge row or column, except past
    // the right end, where the column is width(), one beyond the last valid index.
    const struct { float x, y; int row, col; } cases[] = {
        {left.x - g.halfSize() - 2.0f, left.y, m, 0},                     // slightly left of the board
        {top.x, top.y - g.rowPitch() * 0.5f - 2.0f, 0, 3},                // slightly above it
        {right.x + g.halfSize() + 1.0f, right.y, m, g.width()},           // right of the last cell
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g.rowAt(c.y), c.row);
        EXPECT_EQ(g.columnAt(c.x, c.y), c.col);
    }
    // (790, 590) is a far canvas corner, and it resolves to a position that valid() rejects.
    EXPECT_FALSE(g.valid(g.rowAt(590.0f), g.columnAt(790.0f, 590.0f)));
}

TEST(Geometry, HoleCodeAndInvalidPositions)
{
    MaskFiles masks;
    auto field = fixtures::makeField(masks, 0);
    // A hole reports code -3 whatever colour the cell still holds.
    Cell* cell = field->cell(3, 3);
    cell->isHole = true;
    for (int colour = 0; colour < 6; ++colour) {
        cell->setColour(colour);
        EXPECT_EQ(field->colourCode(3, 3), -3);
    }
    // One step past each edge, every query gives a neutral answer: code -1, no hole, no change,
    // zone 0, no cell.
    const struct { int row, col; } invalid[] = {{-1, 0}, {0, -1}, {field->rows(), 0}, {0, field->rowLength(0)}};
    for (const auto& p : invalid) {
        EXPECT_EQ(field->colourCode(p.row, p.col), -1);
        EXPECT_FALSE(field->isHole(p.row, p.col));
        EXPECT_FALSE(field->changed(p.row, p.col));
        EXPECT_EQ(field->zoneSize(p.row, p.col), 0);
        EXPECT_EQ(field->cell(p.row, p.col), nullptr);
    }
}

