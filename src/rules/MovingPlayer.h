#pragma once
#include "rules/Player.h"

// The human of the moving game: plays alone, may take any colour (the
// computer's start colour included), makes no sound and collects no money.
class MovingPlayer : public Player {
public:
    MovingPlayer(Field& field, int row, int col) : Player(field, row, col) {}

    // Any colour but the zone's own is the move.
    void playColour(int colour) override;
};
