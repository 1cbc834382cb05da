/*
 * Holds one integer per grid cell and floods regions of equal entries through the grid's
 * breadthFirst, which spreads past a cell only when the callback returns true.
 */
#include "rules/ColourMatrix.h"

ColourMatrix::ColourMatrix(const HexGrid& grid, int value)
    : grid_(&grid), values_(static_cast<size_t>(grid.cellCount()), value)
{
}

bool ColourMatrix::markFill(int row, int col, int mark, int stop)
{
    if (!grid_->valid(row, col)) return false;
    const int target = values_[grid_->index(row, col)];
    bool touched = false;
    // A region already carrying the mark has nothing left to mark (and would never end).
    if (target == mark) return false;
    grid_->breadthFirst(row, col, [&](int r, int c) {
        if (!grid_->valid(r, c)) return false;
        int& v = values_[grid_->index(r, c)];
        // Stop entries are neither overwritten nor spread through; they only set the report.
        if (v == stop) {
            touched = true;
            return false;
        }
        if (v != target) return false;
        v = mark;
        return true;
    });
    return touched;
}

int ColourMatrix::countFill(int row, int col, int mark)
{
    const int target = get(row, col);
    // The mark must be negative: a target of 0..5 can then never equal it, and the flood ends.
    // With a non-negative mark nothing is written and the result is 0.
    if (target < 0 || mark >= 0) return 0;
    int count = 0;
    grid_->breadthFirst(row, col, [&](int r, int c) {
        if (!grid_->valid(r, c)) return false;
        int& v = values_[grid_->index(r, c)];
        if (v != target) return false;
        v = mark;
        ++count;
        return true;
    });
    return count;
}
