#pragma once
#include "rules/BonusEffect.h"

// Gives every cell of the computer's zone but its start a random colour, in a
// wave spreading from the computer's start.
class OpponentRandomizeBonus : public BonusEffect {
public:
    explicit OpponentRandomizeBonus(Field& field);

protected:
    void apply() override;
};
