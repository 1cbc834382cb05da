#pragma once
#include "rules/Player.h"

// The human of the solo garden (the moving game): plays alone and may take
// any colour (the right-hand start's included); the coins it takes are paid
// in as in the other games.
class MovingPlayer : public Player {
public:
    MovingPlayer(Field& field, int row, int col) : Player(field, row, col) {}

    // Any colour but the zone's own is the move.
    void playColour(int colour) override;
};
