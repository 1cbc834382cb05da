/*
 * Derives the hexagon board's geometry from the middle row's width: cell size, row pitch, an odd
 * row count and each row's first index. It then maps cells to canvas points and back, and lists a
 * cell's six neighbours. centre, rowAt and columnAt all measure from origin_, the middle row's
 * first cell, using half_, size_ and pitch_.
 */
#include "rules/HexGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// Truncates towards zero; points far off the canvas (or not numbers) give -1
// instead of an out-of-range conversion.
int truncated(float v)
{
    return std::isfinite(v) && std::fabs(v) < 1.0e6f ? static_cast<int>(v) : -1;
}
}

HexGrid::HexGrid(int width)
{
    width_ = std::clamp(width, 1, kMaxCols);
    // For width 10: size 77.6, half 38.8, pitch sqrt(3 × 38.8²) ≈ 67.2, and 532 / 67.2 truncates
    // to 7 rows, which is already odd.
    size_ = 776.0f / static_cast<float>(width_);
    half_ = size_ / 2.0f;
    pitch_ = std::sqrt(3.0f * half_ * half_);
    rows_ = static_cast<int>(532.0f / pitch_);
    // An even count becomes odd so that there is a single middle row, and the pitch shrinks so
    // that the extra row still fits in 532.
    if (rows_ % 2 == 0) {
        ++rows_;
        pitch_ = 532.0f / static_cast<float>(rows_);
    }
    // A narrow board would otherwise give rows of no cells.
    rows_ = std::min({rows_, 2 * width_ - 1, kMaxRows - (kMaxRows % 2 == 0 ? 1 : 0)});
    origin_ = {half_ + 12.0f, 282.0f, 0.0f};
    rowStart_[0] = 0;
    // rowStart_ holds rows_ + 1 prefix sums. For width 10 and 7 rows the lengths are 7, 8, 9, 10,
    // 9, 8, 7, so cellCount_ is 58.
    for (int r = 0; r < rows_; ++r) rowStart_[r + 1] = rowStart_[r] + rowLength(r);
    cellCount_ = rowStart_[rows_];
}

void HexGrid::neighbours(int row, int col, int outRow[6], int outCol[6]) const
{
    const int m = middle();
    outRow[0] = row - 1; outCol[0] = col;
    outRow[1] = row + 1; outCol[1] = col;
    outRow[2] = row;     outCol[2] = col - 1;
    outRow[3] = row;     outCol[3] = col + 1;
    // Rows shrink away from the middle. Above it the diagonals are col - 1 upward and col + 1
    // downward. On the middle row both are col - 1. Below it they are col + 1 upward and col - 1
    // downward.
    if (row < m) {
        outRow[4] = row - 1; outCol[4] = col - 1;
        outRow[5] = row + 1; outCol[5] = col + 1;
    } else if (row == m) {
        outRow[4] = row - 1; outCol[4] = col - 1;
        outRow[5] = row + 1; outCol[5] = col - 1;
    } else {
        outRow[4] = row - 1; outCol[4] = col + 1;
        outRow[5] = row + 1; outCol[5] = col - 1;
    }
}

Vec3 HexGrid::centre(int row, int col) const
{
    // Each row is indented half a cell for every row it lies from the middle.
    const int d = std::abs(row - middle());
    return {origin_.x + static_cast<float>(d) * half_ + static_cast<float>(col) * size_,
            origin_.y + static_cast<float>(row - middle()) * pitch_, 0.0f};
}

int HexGrid::rowAt(float y) const
{
    // Measures from the grid's top edge: rows_ / 2 pitches above the middle row's centre, for
    // example 3.5 pitches for 7 rows.
    const float top = std::trunc(y - origin_.y + (static_cast<float>(rows_) / 2.0f) * pitch_);
    return truncated(top / pitch_);
}

int HexGrid::columnAt(float x, float y) const
{
    const int row = rowAt(y);
    const int length = width_ - std::abs(middle() - row);
    // Removes the row's indentation and adds half a cell, so column 0 spans 0 up to size_.
    const float left = std::trunc(x - origin_.x - static_cast<float>(width_ - length) * half_ + half_);
    return truncated(left / size_);
}
