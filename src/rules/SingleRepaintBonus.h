#pragma once
#include "rules/BonusEffect.h"

// Repaints one random free cell of another colour into the human's colour
// (recorded at purchase); the cell's coin is lost.
class SingleRepaintBonus : public BonusEffect {
public:
    explicit SingleRepaintBonus(Field& field);

protected:
    void apply() override;
    float exitDelay() const override { return 600.0f; }

    int humanColour = -1;
    int targetRow = -1;
    int targetCol = -1;
};
