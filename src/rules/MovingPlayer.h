#pragma once
#include "rules/Player.h"

// The human of the moving game: plays alone, may take any colour (the
// computer's start colour included), makes no sound and collects no money.
class MovingPlayer : public Player {
public:
    MovingPlayer(Field& field, int row, int col) : Player(field, row, col) {}

    // The colour under the point is the move, whatever it is.
    void click(float x, float y) override;
};
