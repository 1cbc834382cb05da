#pragma once
#include "rules/BonusEffect.h"

// Shrinks the computer's zone: in every row the first `cellsPerRow` cells of
// the zone from the left (never its start) get random colours.
class BackwardBonus : public BonusEffect {
public:
    BackwardBonus(Field& field, int cellsPerRow);

protected:
    void apply() override;

private:
    int cellsPerRow_;
};
