#pragma once
#include "rules/Field.h"

#include <vector>

class Cell;
class FlyingSprite;

// Draws a board on the 800 x 600 canvas with OpenGL: the flowers, their
// coins, the magnified hover cell, the coins flying in during a level's
// intro, and the outlined cells of a move preview. Used by the game screen
// and by the custom level window's preview. Expects the canvas projection
// and leaves the colour opaque white.
class FieldRenderer {
public:
    // The whole board: every face (the highlighted start cell over its
    // neighbours), every coin, the hover cell last, then the coins in flight.
    static void draw(Field& field);
    // The cells a move in `colour` would add to the zone at `start`: those
    // joined by repainting the zone, holes left out, in row-by-row order.
    static std::vector<Field::Position> previewCells(const Field& field, Field::Position start, int colour);
    // Draws cells once more over the board, each outlined in black.
    static void drawOutlined(Field& field, const std::vector<Field::Position>& cells);
    // An insect: at its position, turned by its heading.
    static void drawFlying(const FlyingSprite& flight);

private:
    // A cell's flower, opacity its scale; bind false keeps the bound sheet.
    static void drawFace(Cell& cell, bool bind, float extraSize = 0.0f);
    // A cell's coin and the coin it just lost (fading).
    static void drawCoins(const Cell& cell);
};
