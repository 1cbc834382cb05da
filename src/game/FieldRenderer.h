#pragma once
#include "game/BoardSprites.h"
#include "game/FieldView.h"
#include "game/LayerCache.h"
#include "game/SpriteBatch.h"
#include "rules/Field.h"

#include <vector>

class FlyingSprite;

// Draws a board on the canvas with OpenGL, in the pictures of the board's
// sheets, from what the rules hold and how its view shows it: the flowers,
// their coins, the magnified hover cell, the coins flying in during a level's
// intro, and the outlined cells of a move preview. The game screen and the
// custom level window's preview each keep one. Expects the canvas projection
// and leaves the colour opaque white. Flowers and coins are drawn in one
// batch per sprite sheet; the batches are kept from frame to frame.
class FieldRenderer {
public:
    // The whole board, every flower at rest (no pointer, no turn): the
    // resting part, then the active part.
    void draw(const Field& field, const BoardSprites& sprites);
    // Gathers the resting part of the board without drawing it: every face
    // but those of the hover cell, the highlighted start cells and the cell
    // under the pointer (`pointer`, may be invalid), which the preview enlarges.
    void gatherResting(const FieldView& view, const BoardSprites& sprites, Field::Position pointer);
    // Draws what was gathered (it stays gathered until the next gathering).
    void drawResting(const BoardSprites& sprites) const;
    // The faces gathered, kFaceFloats numbers each (their corners, with
    // texture position and colour): two equal lists draw the same.
    const std::vector<float>& restingFaces() const { return resting_.vertices(); }
    static constexpr size_t kFaceFloats = SpriteBatch::kSpriteFloats;
    // The canvas rectangles in which two lists of faces of one board differ:
    // for each face that changed, the box around where it was and where it
    // is, one unit larger each way. Lists of different lengths differ everywhere.
    static std::vector<LayerCache::Area> changedAreas(const std::vector<float>& before, const std::vector<float>& now);
    // Draws the faces gathered that reach into `area`, in their order.
    void drawRestingWithin(const BoardSprites& sprites, const LayerCache::Area& area);
    // The active part over it: the cell under the pointer, the highlighted
    // start cells, every coin, the hover cell with its coin, then the coins in flight.
    void drawActive(const FieldView& view, const BoardSprites& sprites, Field::Position pointer);
    // Where drawActive draws: the box around each flower, coin and insect it
    // draws, `margin` units larger each way.
    std::vector<LayerCache::Area> activeAreas(const FieldView& view, const BoardSprites& sprites,
                                              Field::Position pointer, float margin) const;
    // Where drawFlying draws an insect, `margin` units larger each way.
    static LayerCache::Area flyingArea(const FlyingSprite& flight, const BoardSprites& sprites, float margin);
    // The cells a move in `colour` would add to the zone at `start`: those
    // joined by repainting the zone, holes left out, in row-by-row order.
    static std::vector<Field::Position> previewCells(const Field& field, Field::Position start, int colour);
    // Draws cells once more over the board, each outlined in black.
    void drawOutlined(const FieldView& view, const BoardSprites& sprites, const std::vector<Field::Position>& cells);
    // An insect: at its position, turned by its heading.
    void drawFlying(const FlyingSprite& flight, const BoardSprites& sprites);

private:
    // Draws what was added to the flowers' batch, then the coins'.
    void flushFlowersAndCoins(const BoardSprites& sprites);

    SpriteBatch resting_;    // the resting flowers, gathered once and drawn as often as needed
    SpriteBatch flowers_;    // the other flowers, drawn as soon as added
    SpriteBatch coins_;      // the coins and insects, drawn as soon as added
    mutable SpriteBatch measured_;   // what activeAreas measures; never drawn
};
