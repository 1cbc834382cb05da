#pragma once
// The rules' gardener, the solo garden's player that measures each level's
// target and par, looking at a board read from the screen.
#include "e2e/BoardReader.h"

namespace e2e {

// The colour (0 to 5, the legend's order) the gardener chooses on this
// board: the one whose garden is largest after the move and once the board
// has shifted. The board is rebuilt as a field of the same shape, painted as
// it was read (a flower that could not be read counts as a hole); the column
// the shift brings in is the gardener's guess, not the game's. -1 when the
// board fits no level's shape or no colour grows the garden.
int gardenerColour(const Board& board);

}  // namespace e2e
