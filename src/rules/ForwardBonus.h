#pragma once
#include "rules/BonusEffect.h"

#include <memory>

// Pushes the human's zone along the middle row: after landing on the zone's
// frontier the insect flies on to the right and repaints up to `cells` cells
// it passes in the human's colour, stopping at a hole or the board's edge and
// never painting the computer's zone.
class ForwardBonus : public BonusEffect {
public:
    ForwardBonus(Field& field, int cells);

    bool update(float dt) override;

protected:
    float exitHeight() override { return flight().position.y; }

private:
    int humanColour_ = -1;
    int frontierRow_ = -1;
    int frontierCol_ = -1;
    int currentCol_ = -1;
    int cellsAllowed_ = 0;
    std::unique_ptr<ColourMatrix> zones_;
    bool painting_ = true;
};
