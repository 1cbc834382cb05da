#pragma once
#include "rules/ColourMatrix.h"
#include "rules/Field.h"

#include <vector>

// The borders of both players' zones, along the edges between a zone's
// flowers and the cells outside it: the human's as an unbroken gold band,
// the computer's as a dashed silver one, both edged in dark ink, so that
// they differ in shape and lightness as well as in hue. Shown while the
// board is played (idle or settling); they change only when a zone does,
// so the game screen keeps them in its resting picture.
class ZoneOutline {
public:
    // One edge between two cells, in canvas units.
    struct Edge {
        float x0, y0, x1, y1;
        bool operator==(const Edge&) const = default;
    };
    // Marks of the two zones in Field::zoneMatrix().
    static constexpr int kHumanMark = -4;
    static constexpr int kComputerMark = -5;

    // The edges around the cells of `zones` marked `mark`: one for each side
    // a marked cell shares with a cell (or a place off the board) that is not.
    static std::vector<Edge> edges(const HexGrid& grid, const ColourMatrix& zones, int mark);
    // Takes the zones of the board as they are now (none while the board is
    // not played); true when the outlines changed.
    bool follow(const Field& field);
    // Counts the changes: equal revisions, equal outlines.
    unsigned revision() const { return revision_; }
    const std::vector<Edge>& human() const { return human_; }
    const std::vector<Edge>& computer() const { return computer_; }
    // Draws both outlines on the canvas; leaves the colour opaque white.
    void draw() const;

private:
    // Which zone each cell belongs to (0 none), row by row; empty while hidden.
    std::vector<signed char> owners_;
    std::vector<Edge> human_;
    std::vector<Edge> computer_;
    float width_ = 0.0f;
    unsigned revision_ = 0;
};
