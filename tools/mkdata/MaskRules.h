#pragma once
// What a level mask must give on every board size that uses it, judged on the
// board as the rules build it (HexGrid, Field::maskIndex): the mask generator
// repairs and checks its masks with it, the content tests check real fields.
#include "rules/ColourMatrix.h"
#include "rules/Field.h"
#include "rules/HexGrid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levels {

constexpr int kMaskWidth = 800;
constexpr int kMaskHeight = 600;

// The grid of a level's board.
HexGrid gridOf(int level);

// The colour codes a mask gives on a grid: kHole for holes, 0 for the rest.
ColourMatrix boardOf(const HexGrid& grid, const std::vector<uint8_t>& mask);

// Cells that must never be holes: both start cells and their neighbours (the
// level generation recolours the human's three) and the cell where the first
// coin of a game lands.
std::vector<Field::Position> keptOpen(const HexGrid& grid);

// Playable cells that no path of playable cells joins to the human's start:
// they could never be won, so the level could never end.
std::vector<Field::Position> cutOffCells(const ColourMatrix& board);

// Why a board (colour codes, kHole for holes) cannot serve as a level, or ""
// when it can: the kept-open cells are open, at least two thirds of the cells
// are playable and the playable cells are one connected piece.
std::string boardProblem(const ColourMatrix& board);

// boardProblem of the board a mask gives at a level, after checking its size.
std::string maskProblem(const std::vector<uint8_t>& mask, int level);

}  // namespace levels
