#pragma once
#include "core/Vec3.h"

#include <cstdlib>
#include <utility>
#include <vector>

// The board's geometry: a hexagon of R rows (R odd) whose middle row holds W
// cells, each row above and below one cell shorter. Cells are addressed by
// (row, col), col counted from the left end of its own row. Also converts
// between cells and canvas points.
class HexGrid {
public:
    // Rows and columns the cell table can hold.
    static constexpr int kMaxRows = 120;
    static constexpr int kMaxCols = 120;

    // An empty grid (no rows).
    HexGrid() = default;
    // The grid of a board whose middle row holds `width` cells, laid out on the
    // 776 x 532 board area; width is clamped to 1..kMaxCols.
    explicit HexGrid(int width);

    int width() const { return width_; }
    int rows() const { return rows_; }
    int middle() const { return rows_ / 2; }
    float cellSize() const { return size_; }
    float halfSize() const { return half_; }
    float rowPitch() const { return pitch_; }
    const Vec3& origin() const { return origin_; }

    // Number of cells of a row (0 for a row outside the grid).
    int rowLength(int row) const { return row < 0 || row >= rows_ ? 0 : width_ - std::abs(middle() - row); }
    // True when (row, col) addresses a cell.
    bool valid(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < rowLength(row); }
    // Number of cells of the whole grid.
    int cellCount() const { return cellCount_; }
    // Position of (row, col) in row-by-row order (valid positions only).
    int index(int row, int col) const { return rowStart_[row] + col; }
    // First index of a row in row-by-row order.
    int rowStart(int row) const { return rowStart_[row]; }

    // The six neighbour positions of (row, col) in flood order: above, below,
    // left, right, then the two diagonals of its half. Some may be invalid.
    void neighbours(int row, int col, int outRow[6], int outCol[6]) const;

    // Centre of a cell on the canvas (also for positions just outside the grid).
    Vec3 centre(int row, int col) const;
    // Row under a canvas y (may be outside the grid).
    int rowAt(float y) const;
    // Column under a canvas point (may be outside the grid).
    int columnAt(float x, float y) const;

    // Runs a breadth-first pass from (row, col) with a first-in-first-out queue.
    // `take(row, col)` sees every position taken from the queue, valid or not
    // (validity is tested when a position is taken, not when it is queued),
    // and returns true to queue its six neighbours in flood order.
    template <class Take>
    void breadthFirst(int row, int col, Take&& take) const
    {
        std::vector<std::pair<int, int>> queue;
        queue.reserve(64);
        queue.emplace_back(row, col);
        int nr[6], nc[6];
        for (size_t head = 0; head < queue.size(); ++head) {
            const auto [r, c] = queue[head];
            if (!take(r, c)) continue;
            neighbours(r, c, nr, nc);
            for (int i = 0; i < 6; ++i) queue.emplace_back(nr[i], nc[i]);
        }
    }

private:
    int width_ = 0;
    int rows_ = 0;
    int cellCount_ = 0;
    float size_ = 0.0f;
    float half_ = 0.0f;
    float pitch_ = 0.0f;
    Vec3 origin_;
    int rowStart_[kMaxRows + 1] = {};
};
