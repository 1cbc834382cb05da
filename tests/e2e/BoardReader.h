#pragma once
// Reads the game board from a picture of the game screen, as a player looks
// at it: the six flower colours from the legend at the bottom right (in the
// order of the keys 1 to 6), the flowers on the hexagon lattice that fills
// the board area, and the two zones that grow from the ends of the middle row.
#include "e2e/Screen.h"

#include <array>
#include <vector>

namespace e2e {

class Board {
public:
    static constexpr int kHole = -3;     // no flower (a hole in the board)
    static constexpr int kUnknown = -1;  // hidden (an insect flies over it)

    // Reads the board; `width` is the middle row's length, 0 to find it.
    static Board read(const Image& screen, int width = 0);

    int width() const { return width_; }
    int rows() const { return static_cast<int>(rowLengths_.size()); }
    int rowLength(int row) const { return rowLengths_[static_cast<size_t>(row)]; }
    // The colour of a flower (0 to 5, the legend's order), kHole or kUnknown.
    int colour(int row, int col) const { return cells_[index(row, col)]; }
    // How sure the reading of the whole board is (share of flower pixels).
    double confidence() const { return confidence_; }
    // Every flower read but at most `hidden` (the mouse pointer may hide one).
    bool complete(int hidden = 0) const;
    // Cells read differently on the two boards.
    int differences(const Board& other) const;
    // Where a flower stands on the screen.
    void centre(int row, int col, double& x, double& y) const;

    // The cells of a side's zone: its start flower and every flower of its
    // colour joined to it. Side 0 the player (left), 1 the computer (right).
    std::vector<int> zone(int side) const;
    int zoneColour(int side) const;
    // The zones cover every flower: the level is over.
    bool full() const;
    // Flowers on the board (cells that are not holes).
    int flowers() const;
    // The player's zone size after choosing `colour` (the zone repainted and
    // the touching flowers of that colour taken in; captures not counted).
    int grownZone(int colour) const;
    // A colour on the board that neither start flower has: the one that grows
    // the player's zone most without making it larger than `atMost`, or the
    // one that grows it least when every colour would; -1 when there is none.
    int choose(int atMost) const;

private:
    int index(int row, int col) const { return rowStarts_[static_cast<size_t>(row)] + col; }
    void neighbours(int cell, std::vector<int>& out) const;
    std::vector<int> fill(const std::vector<int>& colours, int start) const;

    int width_ = 0;
    double size_ = 0, pitch_ = 0;
    std::vector<int> rowLengths_, rowStarts_;
    std::vector<int> cells_;
    std::vector<int> cellRow_, cellCol_;
    double confidence_ = 0;
};

// The kind of flower (red, orange, yellow, blue, purple, white: 0 to 5) each
// legend place shows, in the order of the keys 1 to 6.
std::array<int, 6> legendKinds(const Image& screen);

}  // namespace e2e
