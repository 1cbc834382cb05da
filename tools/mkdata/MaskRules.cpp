/*
 * Builds a level's board from its mask and decides whether that board can be played. boardOf turns
 * mask bytes of 0 into holes. keptOpen lists the cells that must stay open. cutOffCells floods
 * from the middle of the first column to find playable cells it cannot reach. boardProblem runs
 * these checks in that order and returns the first failure's message. maskProblem checks the byte
 * count first.
 */
#include "MaskRules.h"

#include <cstdio>

namespace levels {

HexGrid gridOf(int level) { return HexGrid(Field::levelWidth(level)); }

ColourMatrix boardOf(const HexGrid& grid, const std::vector<uint8_t>& mask)
{
    ColourMatrix board(grid, 0);
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.rowLength(r); ++c) {
            const long i = Field::maskIndex(grid, r, c);
            // A cell whose index falls outside the mask stays playable rather than becoming a
            // hole.
            if (i >= 0 && static_cast<size_t>(i) < mask.size() && mask[static_cast<size_t>(i)] == 0)
                board.set(r, c, ColourMatrix::kHole);
        }
    return board;
}

std::vector<Field::Position> keptOpen(const HexGrid& grid)
{
    const int m = grid.middle(), w = grid.width();
    std::vector<Field::Position> cells;
    for (const Field::Position start : {Field::Position{m, 0}, Field::Position{m, w - 1}}) {
        cells.push_back(start);
        int nr[6], nc[6];
        grid.neighbours(start.row, start.col, nr, nc);
        for (int i = 0; i < 6; ++i)
            if (grid.valid(nr[i], nc[i])) cells.push_back({nr[i], nc[i]});
    }
    // The list may name a cell twice, which only repeats a check.
    cells.push_back({grid.rows() / 3, 4});
    return cells;
}

std::vector<Field::Position> cutOffCells(const ColourMatrix& board)
{
    // The same flood the rules use to tell when the starts' zones cover the board.
    const HexGrid& grid = board.grid();
    // The copy keeps only holes and zeros, so the flood ignores the board's colours.
    ColourMatrix reach(grid);
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.rowLength(r); ++c)
            reach.set(r, c, board.get(r, c) == ColourMatrix::kHole ? ColourMatrix::kHole : 0);
    // After the fill, any cell still 0 is reported as cut off.
    reach.countFill(grid.middle(), 0, -4);
    std::vector<Field::Position> cut;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.rowLength(r); ++c)
            if (reach.get(r, c) == 0) cut.push_back({r, c});
    return cut;
}

std::string boardProblem(const ColourMatrix& board)
{
    const HexGrid& grid = board.grid();
    char buf[96];
    for (const Field::Position p : keptOpen(grid))
        if (board.get(p.row, p.col) == ColourMatrix::kHole) {
            std::snprintf(buf, sizeof buf, "cell (%d, %d) must not be a hole", p.row, p.col);
            return buf;
        }
    int open = 0;
    for (int v : board.values()) open += v == ColourMatrix::kHole ? 0 : 1;
    // The two-thirds test uses only integers: with 90 cells, 59 open gives 177 < 180 and fails,
    // while 60 open gives 180 and passes.
    if (open * 3 < grid.cellCount() * 2) {
        std::snprintf(buf, sizeof buf, "only %d of %d cells are playable", open, grid.cellCount());
        return buf;
    }
    const auto cut = cutOffCells(board);
    if (!cut.empty()) {
        // Only the count and the first cut-off cell are reported.
        std::snprintf(buf, sizeof buf, "%zu playable cells are cut off, e.g. (%d, %d)", cut.size(), cut[0].row,
                      cut[0].col);
        return buf;
    }
    return "";
}

std::string maskProblem(const std::vector<uint8_t>& mask, int level)
{
    if (mask.size() != static_cast<size_t>(kMaskWidth) * kMaskHeight) return "mask is not 800x600 bytes";
    const HexGrid grid = gridOf(level);
    return boardProblem(boardOf(grid, mask));
}

}  // namespace levels
