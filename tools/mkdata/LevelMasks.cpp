#include "LevelMasks.h"

#include "MaskRules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

using levels::kMaskHeight;
using levels::kMaskWidth;

constexpr double kPi = 3.14159265358979323846;
constexpr double kCx = 400, kCy = 282;  // board centre; designs are drawn relative to it

// Paints holes into a mask. Coordinates are pixels relative to the board centre;
// every shape is mirrored left-right, so both players face the same board.
class MaskPainter {
public:
    MaskPainter() : px_(static_cast<size_t>(kMaskWidth) * kMaskHeight, 255) {}

    // A round pond.
    void disc(double x, double y, double r)
    {
        fill(x - r, y - r, x + r, y + r, [=](double px, double py) { return hyp(px - x, py - y) <= r; });
    }
    // An ellipse.
    void oval(double x, double y, double rx, double ry)
    {
        fill(x - rx, y - ry, x + rx, y + ry, [=](double px, double py) {
            return hyp((px - x) / rx, (py - y) / ry) <= 1.0;
        });
    }
    // A wall with round ends from (x0, y0) to (x1, y1).
    void wall(double x0, double y0, double x1, double y1, double r)
    {
        fill(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
             [=](double px, double py) { return segmentDistance(px, py, x0, y0, x1, y1) <= r; });
    }
    // A chain of walls through the points.
    void path(const std::vector<std::pair<double, double>>& pts, double r)
    {
        for (size_t i = 1; i < pts.size(); ++i) wall(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, r);
    }
    // A ring between radii r0 and r1 with openings: {centre angle, width}, in
    // degrees, 0 pointing right, 90 pointing down.
    void ring(double x, double y, double r0, double r1, const std::vector<std::pair<double, double>>& gaps)
    {
        fill(x - r1, y - r1, x + r1, y + r1, [=](double px, double py) {
            const double d = hyp(px - x, py - y);
            if (d < r0 || d > r1) return false;
            const double a = std::atan2(py - y, px - x) * 180 / kPi;
            for (auto [centre, width] : gaps)
                if (std::fabs(std::remainder(a - centre, 360.0)) <= width / 2) return false;
            return true;
        });
    }
    // A regular polygon or star: n points, outer radius r, inner radius ri
    // (ri = r cos(pi/n) gives a plain polygon), first point at angle a0.
    void star(double x, double y, int n, double r, double ri, double a0)
    {
        std::vector<std::pair<double, double>> poly;
        for (int i = 0; i < 2 * n; ++i) {
            const double a = (a0 + i * 180.0 / n) * kPi / 180, rr = (i % 2) ? ri : r;
            poly.push_back({x + rr * std::cos(a), y + rr * std::sin(a)});
        }
        fill(x - r, y - r, x + r, y + r, [poly](double px, double py) {
            bool in = false;
            for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                const auto [xi, yi] = poly[i];
                const auto [xj, yj] = poly[j];
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
            }
            return in;
        });
    }
    // A heart, point down, of half width r.
    void heart(double x, double y, double r)
    {
        disc(x - r * 0.5, y - r * 0.25, r * 0.55);
        disc(x + r * 0.5, y - r * 0.25, r * 0.55);
        star(x, y + r * 0.1, 3, r * 0.95, r * 0.95 * 0.5, 90);
    }

    // Makes a screen rectangle playable again (absolute screen coordinates).
    void open(int x0, int y0, int x1, int y1)
    {
        for (int y = std::max(0, y0); y <= std::min(kMaskHeight - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(kMaskWidth - 1, x1); ++x)
                px_[static_cast<size_t>(y) * kMaskWidth + x] = 255;
    }

    std::vector<uint8_t>& pixels() { return px_; }

private:
    static double hyp(double a, double b) { return std::sqrt(a * a + b * b); }
    static double segmentDistance(double px, double py, double x0, double y0, double x1, double y1)
    {
        const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        return hyp(px - (x0 + t * dx), py - (y0 + t * dy));
    }
    // Marks as holes the pixels of the bounding box that the shape covers, and
    // the same shape mirrored about the vertical centre line.
    void fill(double x0, double y0, double x1, double y1, const std::function<bool(double, double)>& inside)
    {
        const int ya = std::max(0, static_cast<int>(std::floor(kCy + y0)));
        const int yb = std::min(kMaskHeight - 1, static_cast<int>(std::ceil(kCy + y1)));
        for (int y = ya; y <= yb; ++y)
            for (int x = 0; x < kMaskWidth; ++x) {
                const double dx = x + 0.5 - kCx, dy = y + 0.5 - kCy;
                if ((dx >= x0 && dx <= x1 && inside(dx, dy)) || (-dx >= x0 && -dx <= x1 && inside(-dx, dy)))
                    px_[static_cast<size_t>(y) * kMaskWidth + x] = 0;
            }
    }

    std::vector<uint8_t> px_;
};

using Design = std::function<void(MaskPainter&)>;

// Classic boards: open meadows. Ponds and flower beds only, each small and
// standing apart from the others, so no row is ever walled off; the
// advanced boards have the walls.
std::vector<Design> classicDesigns()
{
    return {
        [](MaskPainter& p) { p.disc(0, 0, 34); },
        [](MaskPainter& p) { p.disc(0, -120, 30); p.disc(0, 120, 30); },
        [](MaskPainter& p) { p.disc(150, 0, 30); p.disc(0, -135, 28); p.disc(0, 135, 28); },
        [](MaskPainter& p) { p.disc(0, 0, 40); p.disc(130, -110, 26); p.disc(130, 110, 26); },
        [](MaskPainter& p) {
            p.disc(0, 0, 32);
            for (int a = 0; a < 360; a += 60) p.disc(115 * std::cos(a * kPi / 180), 115 * std::sin(a * kPi / 180), 24);
        },
        [](MaskPainter& p) { p.oval(0, 0, 50, 30); p.disc(170, -100, 26); p.disc(170, 100, 26); },
        [](MaskPainter& p) { p.star(0, 0, 5, 50, 25, -90); p.disc(180, 0, 24); },
        [](MaskPainter& p) {
            for (int a = 30; a < 360; a += 60) p.disc(160 * std::cos(a * kPi / 180), 160 * std::sin(a * kPi / 180), 30);
            p.star(0, 0, 6, 40, 20, -90);
        },
        [](MaskPainter& p) { p.heart(0, 0, 45); p.disc(200, -130, 22); p.disc(200, 130, 22); },
        [](MaskPainter& p) { p.disc(190, 0, 36); p.disc(0, 0, 20); },
        [](MaskPainter& p) {
            for (double x : {60.0, 180.0})
                for (double y : {-90.0, 90.0}) p.disc(x, y, 22);
        },
        [](MaskPainter& p) {
            for (double x : {0.0, 185.0})
                for (double y : {-110.0, 110.0}) p.disc(x, y, 26);
        },
        [](MaskPainter& p) { p.disc(0, 0, 30); p.oval(0, -165, 50, 26); p.oval(0, 165, 50, 26); },
        [](MaskPainter& p) {
            p.star(0, 0, 5, 60, 28, -90);
            p.disc(230, -120, 24); p.disc(230, 120, 24);
        },
        [](MaskPainter& p) {
            p.disc(0, 0, 26); p.disc(100, 0, 20); p.disc(0, -100, 20); p.disc(0, 100, 20);
            p.disc(190, -170, 22); p.disc(190, 170, 22);
        },
        [](MaskPainter& p) { p.oval(70, -125, 45, 22); p.oval(70, 125, 45, 22); p.disc(0, 0, 24); },
        [](MaskPainter& p) {
            for (int j = -2; j <= 2; ++j)
                for (int i = -4; i <= 4; ++i) {
                    const double x = i * 110 + ((j % 2) ? 55 : 0), y = j * 96.0;
                    if (std::fabs(x) < 300 - std::fabs(y) * 0.57 && !(j == 0 && std::fabs(x) > 250)) p.disc(x, y, 17);
                }
        },
        [](MaskPainter& p) {
            p.star(0, 0, 6, 55, 55 * std::cos(kPi / 6), -90);
            for (int a = 0; a < 360; a += 60) p.disc(170 * std::cos(a * kPi / 180), 170 * std::sin(a * kPi / 180), 22);
        },
        [](MaskPainter& p) {
            p.oval(95, -75, 48, 32); p.oval(75, 65, 40, 28);
            p.disc(250, -160, 20); p.disc(250, 160, 20);
        },
        [](MaskPainter& p) {
            p.disc(100, -175, 24); p.disc(100, 175, 24);
            p.oval(165, -62, 50, 22); p.oval(165, 62, 50, 22); p.disc(0, 0, 22);
        },
    };
}

// Advanced boards: walls, gates and moats that make where you grow matter.
std::vector<Design> duelDesigns()
{
    constexpr double w = 22;  // walls this thick stop every row of every board size
    return {
        [](MaskPainter& p) { p.wall(0, -220, 0, -55, w); p.wall(0, 55, 0, 220, w); },
        [](MaskPainter& p) { p.wall(0, -70, 0, 70, w); p.wall(0, -250, 0, -185, w); p.wall(0, 185, 0, 250, w); },
        [](MaskPainter& p) { p.wall(0, -85, 260, -85, w); p.wall(0, 85, 260, 85, w); },
        [](MaskPainter& p) { p.ring(0, 0, 84, 120, {{90, 60}, {270, 60}}); p.disc(0, 0, 24); },
        [](MaskPainter& p) {
            p.wall(60, -150, 190, -40, w); p.wall(60, 150, 190, 40, w);
        },
        [](MaskPainter& p) {
            for (double s : {-1.0, 1.0}) {
                p.wall(60, s * 50, 115, s * 50, w);
                p.wall(235, s * 50, 262, s * 50, w);
            }
            p.disc(0, -150, 30); p.disc(0, 150, 30);
        },
        [](MaskPainter& p) {
            for (int j = -1; j <= 1; ++j)
                for (int i = 0; i <= 2; ++i) {
                    const double x = i * 130 + (j ? 65 : 0), y = j * 135.0;
                    if (x < 270) p.disc(x, y, 32);
                }
        },
        [](MaskPainter& p) { p.wall(70, -70, 220, -215, w); p.wall(70, 70, 220, 215, w); },
        [](MaskPainter& p) { p.ring(175, 0, 64, 100, {{180, 70}, {0, 70}}); p.disc(0, 0, 26); },
        [](MaskPainter& p) {
            for (double x : {0.0, 200.0}) p.wall(x, -270, x, -45, w);
            for (double x : {100.0}) p.wall(x, 270, x, 45, w);
        },
        [](MaskPainter& p) {
            p.ring(0, 0, 64, 100, {{0, 80}, {180, 80}});
            p.ring(0, 0, 170, 206, {{90, 34}, {270, 34}, {0, 50}, {180, 50}});
        },
        [](MaskPainter& p) { p.ring(0, 0, 160, 196, {{45, 32}, {135, 32}, {225, 32}, {315, 32}}); p.disc(0, 0, 36); },
        [](MaskPainter& p) {
            p.wall(0, -52, 190, -52, w); p.wall(0, 52, 190, 52, w);
            p.wall(110, -170, 260, -170, w); p.wall(110, 170, 260, 170, w);
        },
        [](MaskPainter& p) {
            p.path({{110, -150}, {40, 0}, {110, 150}}, w);
            p.disc(250, -150, 26); p.disc(250, 150, 26);
        },
        [](MaskPainter& p) {
            for (auto [x, y] : std::vector<std::pair<double, double>>{{0, -150}, {0, 150}, {150, -75}, {150, 75}, {0, 0}})
                p.star(x, y, 4, 40, 40 * std::cos(kPi / 4), 0);
        },
        [](MaskPainter& p) {
            p.wall(0, -255, 0, -140, w); p.wall(0, -70, 0, 70, w); p.wall(0, 140, 0, 255, w);
            p.wall(60, 0, 130, 0, w); p.wall(230, 0, 260, 0, w);
        },
        [](MaskPainter& p) {
            p.path({{45, -60}, {45, -190}, {230, -190}}, w); p.path({{45, 60}, {45, 190}, {230, 190}}, w);
            p.wall(160, -100, 160, -60, w); p.wall(160, 100, 160, 60, w);
        },
        [](MaskPainter& p) {
            p.disc(0, 0, 110);
            for (int a = 30; a < 360; a += 60) p.disc(200 * std::cos(a * kPi / 180), 200 * std::sin(a * kPi / 180), 20);
        },
        [](MaskPainter& p) {
            p.wall(170, -265, 70, -110, w); p.wall(170, 265, 70, 110, w);
            p.disc(0, 0, 30);
        },
        [](MaskPainter& p) {
            p.wall(0, -210, 120, -210, w); p.wall(0, 210, 120, 210, w);
            p.wall(80, -120, 230, -120, w); p.wall(80, 120, 230, 120, w);
            p.wall(0, -45, 0, 45, w);
            p.wall(120, -40, 120, 40, w);
        },
    };
}

// Moving boards: the field slides under fixed holes, so stones and short
// bars that the colours flow around.
std::vector<Design> movingDesigns()
{
    return {
        [](MaskPainter& p) { p.disc(0, -110, 26); p.disc(0, 110, 26); },
        [](MaskPainter& p) { p.wall(50, -100, 150, -100, 16); p.wall(50, 100, 150, 100, 16); },
        [](MaskPainter& p) { for (int i = 0; i < 3; ++i) p.disc(40 + i * 90, -170 + i * 80, 22); },
        [](MaskPainter& p) { p.ring(0, 0, 60, 84, {{0, 90}, {180, 90}}); },
        [](MaskPainter& p) { p.heart(0, -10, 70); },
        [](MaskPainter& p) { for (double y : {-180.0, -60.0, 60.0, 180.0}) p.disc(std::fabs(y) < 100 ? 150 : 60, y, 24); },
        [](MaskPainter& p) { p.star(0, 0, 5, 90, 40, -90); },
        [](MaskPainter& p) { p.wall(0, -200, 0, -90, 18); p.wall(0, 90, 0, 200, 18); p.wall(150, -20, 150, 20, 18); },
        [](MaskPainter& p) { p.oval(0, -130, 110, 30); p.oval(0, 130, 110, 30); },
        [](MaskPainter& p) {
            p.ring(170, 0, 40, 62, {{0, 100}, {180, 100}});
            p.disc(0, -150, 22); p.disc(0, 150, 22);
        },
    };
}

// Opens the hole cells on a shortest path from the reachable part of the board
// to one cut-off cell; returns how many cells it opened.
int joinOneCutOffCell(std::vector<uint8_t>& mask, const HexGrid& grid)
{
    const ColourMatrix board = levels::boardOf(grid, mask);
    const auto cut = levels::cutOffCells(board);
    if (cut.empty()) return 0;
    ColourMatrix isCut(grid, 0);
    for (const Field::Position p : cut) isCut.set(p.row, p.col, 1);
    // Breadth-first through the board from the cut-off cell until a reachable
    // cell; `from` holds the cell each was reached from.
    std::vector<Field::Position> from(static_cast<size_t>(grid.cellCount()), {-2, -2});
    auto fromOf = [&](Field::Position p) -> Field::Position& {
        return from[static_cast<size_t>(grid.index(p.row, p.col))];
    };
    std::vector<Field::Position> queue = {cut[0]};
    fromOf(cut[0]) = {-1, -1};
    for (size_t i = 0; i < queue.size(); ++i) {
        int nr[6], nc[6];
        grid.neighbours(queue[i].row, queue[i].col, nr, nc);
        for (int k = 0; k < 6; ++k) {
            const Field::Position n{nr[k], nc[k]};
            if (!grid.valid(n.row, n.col) || fromOf(n).row != -2) continue;
            fromOf(n) = queue[i];
            if (board.get(n.row, n.col) != ColourMatrix::kHole && isCut.get(n.row, n.col) == 0) {
                int opened = 0;
                for (Field::Position p = fromOf(n); board.get(p.row, p.col) == ColourMatrix::kHole; p = fromOf(p)) {
                    const long at = Field::maskIndex(grid, p.row, p.col);
                    mask[static_cast<size_t>(at)] = 255;
                    ++opened;
                }
                return opened;
            }
            queue.push_back(n);
        }
    }
    throw std::logic_error("a cut-off cell has no way back to the board");
}

// Draws one mask and makes it valid for every level 0-99 that uses it.
std::vector<uint8_t> makeMask(const Design& design, int index, int count, int& cellsOpened)
{
    MaskPainter p;
    design(p);
    // The starts and their neighbours stay open on every board size.
    p.open(0, 222, 118, 342);
    p.open(682, 222, kMaskWidth - 1, 342);
    std::vector<uint8_t>& mask = p.pixels();
    std::vector<int> users;
    for (int level = index; level < 100; level += count) users.push_back(level);
    for (int level : users) {
        const HexGrid grid = levels::gridOf(level);
        for (const Field::Position cell : levels::keptOpen(grid)) {
            const long at = Field::maskIndex(grid, cell.row, cell.col);
            const int x = static_cast<int>(at % kMaskWidth), y = static_cast<int>(at / kMaskWidth);
            p.open(x - 2, y - 2, x + 2, y + 2);
        }
    }
    // Opening a cell for one board size can strand a cell of another, so
    // repeat until every board size is one connected piece.
    for (bool changed = true; changed;) {
        changed = false;
        for (int level : users) {
            const HexGrid grid = levels::gridOf(level);
            while (const int n = joinOneCutOffCell(mask, grid)) {
                cellsOpened += n;
                changed = true;
            }
        }
    }
    for (int level : users) {
        const std::string problem = levels::maskProblem(mask, level);
        if (!problem.empty())
            throw std::runtime_error("mask " + std::to_string(index) + " at level " + std::to_string(level) + ": " + problem);
    }
    return mask;
}

LevelSet makeSet(const std::string& directory, const std::vector<Design>& designs)
{
    LevelSet set{directory, {}, 0};
    const int count = static_cast<int>(designs.size());
    for (int i = 0; i < count; ++i) set.masks.push_back(makeMask(designs[i], i, count, set.cellsOpened));
    return set;
}

}  // namespace

std::vector<LevelSet> makeLevelSets()
{
    return {makeSet("dat/levels_classic", classicDesigns()), makeSet("dat/levels_duel", duelDesigns()),
            makeSet("dat/levels_moving", movingDesigns())};
}
