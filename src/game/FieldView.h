#pragma once
#include "rules/Cell.h"
#include "rules/Field.h"

#include <vector>

// How the game shows a board beyond what its rules hold: the size each
// flower is drawn at (the magnifier's cell swells, the pointer's choice grows
// a little, the rest ease back to the board's size), the pulse and turning of
// the start flower whose turn it is, and the magnifier's cell under the held
// right button. Each flower's look is kept under the cell's own number, so it
// moves with the flower when the board shifts; a flower the view has not
// followed yet shows at rest. follow() runs at the end of each of the field's
// frames (its frame hook).
class FieldView {
public:
    // How one flower is drawn: `size` wide times `pulse`, turned `rotation` degrees.
    struct Look {
        float size = 0.0f;
        float pulse = 1.0f;
        float rotation = 0.0f;
        bool operator==(const Look&) const = default;
    };
    // The magnifier (right button held) works on boards of cells up to 48 units.
    static bool magnifierOn(float cellSize) { return cellSize <= 48.0f; }

    // A view of `field`, which outlives it.
    explicit FieldView(const Field& field);

    // Where the pointer is on the canvas and whether the right button (or the
    // magnifier's switch) holds the magnifier.
    void setPointer(float x, float y, bool rightHeld);
    // One frame of the field's, at its end: the flowers' pulse and turning by
    // the ticks their cells counted, the magnifier's cell, and the sizes.
    void follow();
    // The flower at (row, col) grows a little towards the pointer's choice;
    // holes and the flower whose turn it is keep their size.
    void grow(int row, int col);

    const Field& field() const { return field_; }
    // The magnifier's cell (invalid without one).
    Field::Position hover() const;
    // How the cell at (row, col) is drawn.
    Look look(int row, int col) const;
    // The cells whose look changed in the last frame followed (grow() adds
    // its cell), with the magnifier's old and new cell when it moved.
    const std::vector<Field::Position>& changedCells() const { return changed_; }

private:
    struct Entry {
        unsigned id = 0;
        Look look;
        float turnSpeed = 0.0f;
        bool operator==(const Entry&) const = default;
    };
    // A flower at rest: the board's size, no pulse, its own turning.
    Entry fresh(const Cell& cell) const;
    // The entry of the cell at (row, col), made afresh if the view has none yet.
    Entry& entry(int row, int col);
    // Puts every flower's entry at its cell's index (after a shift or a new board).
    void rearrange();
    void noteChanged(Field::Position p);

    const Field& field_;
    // By the grid's cell index; id 0 where no flower was followed.
    std::vector<Entry> entries_;
    float pointerX_ = -1.0f;
    float pointerY_ = -1.0f;
    bool rightHeld_ = false;
    Field::Position hover_;
    unsigned hoverId_ = 0;
    std::vector<Field::Position> changed_;
};
