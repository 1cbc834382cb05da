#pragma once
#include "rules/HexGrid.h"

#include <vector>

// One integer per cell of the grid, row by row: the colour codes of a board
// (0..5 a colour, -1 no cell, -3 a hole) and the temporary marks the rule
// algorithms write into their own copy. Never shared with the cells.
class ColourMatrix {
public:
    // Colour codes of invalid positions and holes.
    static constexpr int kNone = -1;
    static constexpr int kHole = -3;

    // A matrix of `grid`'s shape filled with `value`. The grid must outlive it.
    explicit ColourMatrix(const HexGrid& grid, int value = kNone);

    const HexGrid& grid() const { return *grid_; }
    // The entry at (row, col), or kNone when the position is not valid.
    int get(int row, int col) const { return grid_->valid(row, col) ? values_[grid_->index(row, col)] : kNone; }
    // Sets the entry; ignored when the position is not valid.
    void set(int row, int col, int value)
    {
        if (grid_->valid(row, col)) values_[grid_->index(row, col)] = value;
    }
    // Entries in row-by-row order.
    std::vector<int>& values() { return values_; }
    const std::vector<int>& values() const { return values_; }

    // Flood from (row, col) over the entries equal to the one found there,
    // writing `mark`; entries equal to `stop` end the flood there and report
    // that the region touched them. Returns that report (false when the
    // position is not valid).
    bool markFill(int row, int col, int mark, int stop);
    // Writes `mark` over the region like markFill and returns how many entries
    // it marked; 0 when the entry at (row, col) is not a colour (0..5).
    int countFill(int row, int col, int mark);

private:
    const HexGrid* grid_;
    std::vector<int> values_;
};
