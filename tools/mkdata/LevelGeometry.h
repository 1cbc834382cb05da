#pragma once
// Board geometry of a level and the rules a level mask must obey. Pure
// functions, shared by the mask generator and the tests that check its output.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace levels {

constexpr int kMaskWidth = 800;
constexpr int kMaskHeight = 600;

// Middle-row width of a level: three runs of six widths per block of 18 levels,
// each block two cells wider; levels repeat every 100.
inline int levelWidth(int level)
{
    const int l = level % 100;
    const int block = l / 18, sub = (l % 18) / 6, k = l % 6;
    static const int base[3] = {21, 18, 30};
    return base[sub] + k + 2 * block;
}

// Cell grid and screen placement of the board of one level.
struct Board {
    int width = 0;   // cells in the middle row
    int rows = 0;    // always odd
    double size = 0, half = 0, pitch = 0, originX = 0, originY = 282;

    explicit Board(int level)
        : width(levelWidth(level)), size(776.0 / width), half(size / 2), pitch(std::sqrt(3 * half * half))
    {
        rows = static_cast<int>(532.0 / pitch);
        if (rows % 2 == 0) {
            ++rows;
            pitch = 532.0 / rows;
        }
        originX = half + 12;
    }
    int mid() const { return rows / 2; }
    int rowLength(int r) const { return width - std::abs(mid() - r); }
    bool valid(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < rowLength(r); }
    double x(int r, int c) const { return originX + std::abs(r - mid()) * half + c * size; }
    double y(int r) const { return originY + (r - mid()) * pitch; }

    // The six neighbours of a cell (some may be outside the board).
    std::vector<std::pair<int, int>> neighbours(int r, int c) const
    {
        std::vector<std::pair<int, int>> n = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        if (r < mid()) {
            n.push_back({r - 1, c - 1});
            n.push_back({r + 1, c + 1});
        } else if (r == mid()) {
            n.push_back({r - 1, c - 1});
            n.push_back({r + 1, c - 1});
        } else {
            n.push_back({r - 1, c + 1});
            n.push_back({r + 1, c - 1});
        }
        return n;
    }

    // Index of the mask byte under a cell centre.
    size_t maskIndex(int r, int c) const
    {
        return static_cast<size_t>(static_cast<int>(y(r))) * kMaskWidth + static_cast<size_t>(static_cast<int>(x(r, c)));
    }

    // Cells that must never be holes: both start cells and their neighbours
    // (the generator recolours the human's three), and the cell where the
    // first coin of a game lands.
    std::vector<std::pair<int, int>> keptOpen() const
    {
        const int m = mid(), w = width;
        std::vector<std::pair<int, int>> cells = {{m, 0}, {m, 1}, {m - 1, 0}, {m + 1, 0}, {m, w - 1}};
        for (auto n : neighbours(m, w - 1))
            if (valid(n.first, n.second)) cells.push_back(n);
        cells.push_back({rows / 3, 4});
        return cells;
    }
};

// Hole flags of every cell of a level's board, row by row.
inline std::vector<std::vector<bool>> holes(const Board& b, const std::vector<uint8_t>& mask)
{
    std::vector<std::vector<bool>> h(b.rows);
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.rowLength(r); ++c) {
            const size_t i = b.maskIndex(r, c);
            h[r].push_back(i >= mask.size() || mask[i] == 0);
        }
    return h;
}

// Playable cells not reachable from the human's start through playable
// cells (such cells could never be won, so the level could never end).
inline std::vector<std::pair<int, int>> unreachableCells(const Board& b, const std::vector<std::vector<bool>>& h)
{
    std::vector<std::vector<bool>> seen(b.rows);
    for (int r = 0; r < b.rows; ++r) seen[r].assign(b.rowLength(r), false);
    std::vector<std::pair<int, int>> queue = {{b.mid(), 0}};
    seen[b.mid()][0] = true;
    for (size_t i = 0; i < queue.size(); ++i)
        for (auto [nr, nc] : b.neighbours(queue[i].first, queue[i].second))
            if (b.valid(nr, nc) && !h[nr][nc] && !seen[nr][nc]) {
                seen[nr][nc] = true;
                queue.push_back({nr, nc});
            }
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < b.rows; ++r)
        for (int c = 0; c < b.rowLength(r); ++c)
            if (!h[r][c] && !seen[r][c]) out.push_back({r, c});
    return out;
}

// Why a mask cannot serve a level, or "" when it can: the mask must have the
// right size, keep the start cells, their neighbours and the first coin's cell
// open, leave most of the board playable and keep it in one connected piece.
inline std::string maskProblem(const std::vector<uint8_t>& mask, int level)
{
    if (mask.size() != static_cast<size_t>(kMaskWidth) * kMaskHeight) return "mask is not 800x600 bytes";
    const Board b(level);
    const auto h = holes(b, mask);
    char buf[96];
    for (auto [r, c] : b.keptOpen())
        if (h[r][c]) {
            std::snprintf(buf, sizeof buf, "cell (%d, %d) must not be a hole", r, c);
            return buf;
        }
    int total = 0, open = 0;
    for (const auto& row : h)
        for (bool hole : row) {
            ++total;
            open += hole ? 0 : 1;
        }
    if (open * 3 < total * 2) {
        std::snprintf(buf, sizeof buf, "only %d of %d cells are playable", open, total);
        return buf;
    }
    const auto cut = unreachableCells(b, h);
    if (!cut.empty()) {
        std::snprintf(buf, sizeof buf, "%zu playable cells are cut off, e.g. (%d, %d)", cut.size(), cut[0].first,
                      cut[0].second);
        return buf;
    }
    return "";
}

}  // namespace levels
